"""examples/chart.py draws a temperature-entropy and a pressure-enthalpy chart
to two PNGs, headless."""

import os
import subprocess
import sys

import matplotlib.image
import numpy as np
import pytest

import fluidprop
from conftest import SOURCE_DIR

SCRIPT = SOURCE_DIR / "examples" / "chart.py"
sys.path.insert(0, str(SOURCE_DIR / "examples"))
import chart  # noqa: E402


def run(*args, cwd=None):
    # The module this test imports, also from another working directory.
    package_dir = os.path.dirname(os.path.dirname(os.path.abspath(fluidprop.__file__)))
    env = dict(os.environ, MPLBACKEND="Agg", PYTHONPATH=package_dir)
    env.pop("DISPLAY", None)
    return subprocess.run([sys.executable, str(SCRIPT), *args], env=env, capture_output=True,
                          text=True, timeout=120, cwd=cwd)


def colours_of(path):
    image = matplotlib.image.imread(str(path))
    pixels = (image[..., :3] * 255).round().astype(int).reshape(-1, 3)
    return image, {tuple(px) for px in pixels}


@pytest.mark.parametrize("name", ["nitrogen", "propane", "para-hydrogen"])
def test_chart_writes_both_pngs(tmp_path, name):
    done = run(name, "-o", str(tmp_path / "chart.png"))
    assert done.returncode == 0, done.stderr
    outputs = [tmp_path / "chart-ts.png", tmp_path / "chart-ph.png"]
    assert done.stdout.split() == ["wrote", str(outputs[0]), "wrote", str(outputs[1])]
    images = []
    for out in outputs:
        data = out.read_bytes()
        assert data[:8] == b"\x89PNG\r\n\x1a\n" and len(data) > 20000
        image, colours = colours_of(out)
        # The dome in black, six lines in their own colours, the critical
        # point in red, on white.
        assert len(colours) > 50
        assert np.mean(image[..., :3] < 0.2) > 0.002
        red = (image[..., 0] > 0.9) & (image[..., 1] < 0.1) & (image[..., 2] < 0.1)
        assert red.sum() > 20
        images.append(image)
    assert not np.array_equal(images[0], images[1])


def test_default_output_in_the_current_directory(tmp_path):
    done = run("argon", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    assert sorted(p.name for p in tmp_path.iterdir()) == ["chart-ph.png", "chart-ts.png"]


def test_chart_of_an_unknown_fluid_is_an_error(tmp_path):
    done = run("water", "-o", str(tmp_path / "chart"))
    assert done.returncode == 1 and 'unknown fluid "water"' in done.stderr
    assert list(tmp_path.iterdir()) == []


# The dome's states, which the script takes along the isotherm from a dilute
# state, against the library's own states where it reports them as they are
# (a liquid and a gas away from the dome), and its lines in mass units
# against the molar ones.
@pytest.mark.parametrize("name, D, T", [("nitrogen trifluoride", 10.0, 300.0),
                                        ("para-hydrogen", 40.0, 30.0),
                                        ("propane", 14.0, 200.0),
                                        ("oxygen", 0.5, 300.0)])
def test_states_along_the_isotherm(name, D, T):
    fluid = fluidprop.Fluid(name)
    s = fluid.state(D=D, T=T)
    assert s.notices == ""
    molar = chart.Chart(fluid, "molar")
    H, S = molar.at_density(np.array([D]), np.array([T]))
    assert H[0] == pytest.approx(s.H, rel=1e-12, abs=1e-9)
    assert S[0] == pytest.approx(s.S, rel=1e-12, abs=1e-12)
    mass = chart.Chart(fluid, "mass")
    Hm, Sm = mass.at_density(np.array([D]), np.array([T]))
    assert Hm[0] == pytest.approx(s.H / fluid.molar_mass, rel=1e-12, abs=1e-12)
    assert Sm[0] == pytest.approx(s.S / fluid.molar_mass, rel=1e-12)


# The dome is the equation's: the two phases at each temperature have one
# Gibbs energy H - T S (the caloric gas constant of the entropy shifts it for
# oxygen and nitrogen trifluoride, whose equations have their own R: see the
# derived properties' tests).
@pytest.mark.parametrize("name", ["argon", "methane", "propane", "para-hydrogen"])
def test_dome_has_equal_gibbs_energy(name):
    c = chart.Chart(fluidprop.Fluid(name), "molar")
    (h_l, s_l), (h_v, s_v) = c.liquid, c.vapour
    G_l, G_v = h_l - c.T_sat * s_l, h_v - c.T_sat * s_v
    assert np.max(np.abs(G_l - G_v) / (8.31434 * c.T_sat)) < 1e-8
