"""examples/dask_grid.py on a local cluster of two worker processes: the
grid computed block by block on the workers equals one direct call here bit
for bit (the script's --check), and its summary counts the states."""

import os
import subprocess
import sys

import pytest

from conftest import SOURCE_DIR

SCRIPT = SOURCE_DIR / "examples" / "dask_grid.py"

pytest.importorskip("distributed")


def test_grid_on_two_workers_equals_the_direct_call(tmp_path):
    out = subprocess.run([sys.executable, str(SCRIPT), "--fluid", "methane", "--pressures", "45",
                          "--temperatures", "38", "--chunk", "10", "--workers", "2",
                          "--columns", "D,H,CP,SOUND,VISC", "--check"],
                         capture_output=True, text=True, cwd=tmp_path, timeout=300,
                         env=dict(os.environ, FLUIDPROP_THREADS="2"))
    assert out.returncode == 0, out.stdout + out.stderr
    assert "check against one direct call: identical" in out.stdout
    assert "methane: 45 x 38 (P, T) states in blocks of 10 x 10" in out.stdout


def test_the_stored_grid_is_the_direct_call(tmp_path):
    np = pytest.importorskip("numpy")
    import dask.array as da

    import fluidprop

    out = subprocess.run([sys.executable, str(SCRIPT), "--fluid", "argon", "--pressures", "20",
                          "--temperatures", "12", "--chunk", "8", "--workers", "2",
                          "--columns", "D,S", "--output", str(tmp_path / "grid")],
                         capture_output=True, text=True, cwd=tmp_path, timeout=300)
    assert out.returncode == 0, out.stdout + out.stderr
    stored = da.from_npy_stack(str(tmp_path / "grid")).compute()
    argon = fluidprop.Fluid("argon")
    P = np.exp(np.linspace(np.log(0.01), np.log(argon.max_pressure), 20))
    T = np.linspace(argon.min_temperature, argon.max_temperature, 12)
    s = argon.state(P=P[:, None], T=T[None, :])
    assert stored.shape == (2, 20, 12)
    assert stored.tobytes() == np.stack([s.D, s.S]).tobytes()


def test_an_unknown_column_is_a_usage_error(tmp_path):
    out = subprocess.run([sys.executable, str(SCRIPT), "--columns", "D,ZZ"],
                         capture_output=True, text=True, cwd=tmp_path, timeout=60)
    assert out.returncode == 2
    assert "unknown column ZZ" in out.stderr
