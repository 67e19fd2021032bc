"""The recomposed files in the program: the published-value tests of the C++ suite (the
published table values of tests/data/reference.txt: single-phase and saturated properties,
transport, vapour pressures, the equation's own equilibrium) pass with them as they do with the
committed files.

The C++ test programs are run in the directory of the recomposed files, which the program
searches first for a coefficient file (FLUIDPROP_DATA names it as well). A control run with one
file spoiled shows that the files read are those. FLUIDPROP_TEST_BIN_DIR names the directory of
the built test programs (CTest sets it)."""

import os
import re
import shutil
import subprocess

import pytest

from cof import fixedcol, layout, literature

BIN = os.environ.get("FLUIDPROP_TEST_BIN_DIR", "")
BIN = os.path.abspath(BIN) if BIN else ""
pytestmark = pytest.mark.skipif(not BIN, reason="FLUIDPROP_TEST_BIN_DIR is not set")

# program, the tests of published values in it
PUBLISHED_VALUE_TESTS = [
    ("test_eos", "PublishedValues.*:"
                 "PressureFunction.SelectorsConsistentAtPublishedStatesOfEveryFluid"),
    ("test_transport", "TransportReference.*"),
    ("test_phase", "DensityFromPT.Published*:VapourPressure.PublishedSaturationPressures:"
                   "EquationEquilibrium.Published*"),
]


def run_tests(program, filter_, data_dir):
    env = dict(os.environ, FLUIDPROP_DATA=data_dir)
    r = subprocess.run([os.path.join(BIN, program), "--gtest_filter=" + filter_], cwd=data_dir,
                       env=env, capture_output=True, text=True, timeout=600)
    ran = re.search(r"\[==========\] (\d+) tests? from .* ran", r.stdout)
    return r.returncode, int(ran.group(1)) if ran else 0, r.stdout + r.stderr


@pytest.fixture(scope="module")
def recomposed_dir(runs):
    d = os.path.dirname(runs["ARGON"]["path"])
    assert sorted(f for f in os.listdir(d) if f.endswith(".COF")) == sorted(
        s + ".COF" for s in literature.STEMS)
    return d


@pytest.mark.parametrize("program, filter_", PUBLISHED_VALUE_TESTS)
def test_published_values_with_the_recomposed_files(recomposed_dir, program, filter_):
    code, ran, out = run_tests(program, filter_, recomposed_dir)
    assert ran > 0, out
    assert code == 0, out


def test_the_files_read_are_the_recomposed_ones(recomposed_dir, tmp_path):
    """Argon's equation with G(1) one per cent off: its published densities fail."""
    for f in os.listdir(recomposed_dir):
        if f.endswith(".COF"):
            shutil.copy(os.path.join(recomposed_dir, f), tmp_path / f)
    path = str(tmp_path / "ARGON.COF")
    values, _ = fixedcol.read_file(path, 0)
    values["G(1)"] *= 1.01
    fixedcol.write_file(path, {n: values[n] for n in layout.elements(0)}, 0)
    code, ran, out = run_tests("test_eos", "PublishedValues.*", str(tmp_path))
    assert ran > 0 and code != 0, out
    assert "ARGON" in out
