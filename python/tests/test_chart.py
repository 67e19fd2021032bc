"""examples/chart.py draws a temperature-entropy chart to a PNG, headless."""

import os
import subprocess
import sys

import matplotlib.image
import numpy as np
import pytest

from conftest import SOURCE_DIR

SCRIPT = SOURCE_DIR / "examples" / "chart.py"


def run(*args):
    env = dict(os.environ, MPLBACKEND="Agg")
    env.pop("DISPLAY", None)
    return subprocess.run([sys.executable, str(SCRIPT), *args], env=env, capture_output=True,
                          text=True, timeout=120)


@pytest.mark.parametrize("name", ["nitrogen", "propane"])
def test_chart_writes_a_png(tmp_path, name):
    out = tmp_path / "chart.png"
    done = run(name, "-o", str(out))
    assert done.returncode == 0, done.stderr
    data = out.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and len(data) > 20000
    image = matplotlib.image.imread(str(out))
    # The dome in black and six isobars in their own colours on white.
    colours = {tuple(px) for px in (image[..., :3] * 255).round().astype(int).reshape(-1, 3)}
    assert len(colours) > 50
    assert np.mean(image[..., :3] < 0.2) > 0.002  # the black dome and text


def test_chart_of_an_unknown_fluid_is_an_error(tmp_path):
    out = tmp_path / "chart.png"
    done = run("water", "-o", str(out))
    assert done.returncode == 1 and 'unknown fluid "water"' in done.stderr
    assert not out.exists()
