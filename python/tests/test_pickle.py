"""A Fluid by name or by path survives copy, deepcopy and pickle (also into
another process, with another working directory) with results identical
bit for bit."""

import copy
import pathlib
import pickle
import shutil
import subprocess
import sys

import numpy as np
import pytest

import fluidprop
from conftest import DATA_DIR


def fingerprint(fluid):
    """Every column of a few states of each kind, as bytes."""
    P = np.geomspace(0.01, 0.9 * fluid.max_pressure, 7)
    T = np.linspace(fluid.min_temperature, fluid.max_temperature, 7)
    s = fluid.state(P=P[:, None], T=T[None, :])
    sat = fluid.saturation(T=np.linspace(fluid.triple_point_temperature,
                                         fluid.critical_temperature, 5))
    parts = [getattr(x, c).tobytes() for x in (s, sat.liquid, sat.vapour)
             for c in fluidprop.COLUMNS]
    return b"".join(parts) + fluid.name.encode()


def fluids(tmp_path):
    copied = tmp_path / "METH.COF"
    shutil.copy(DATA_DIR / "METH.COF", copied)
    other = tmp_path / "MYFLUID.COF"
    shutil.copy(DATA_DIR / "ARGON.COF", other)
    return [fluidprop.Fluid("nitrogen"), fluidprop.Fluid("Ar"),
            fluidprop.Fluid(str(copied)), fluidprop.Fluid(copied), fluidprop.Fluid(other)]


def test_copies_and_pickles_compute_the_same(tmp_path):
    for fluid in fluids(tmp_path):
        want = fingerprint(fluid)
        for other in (copy.copy(fluid), copy.deepcopy(fluid),
                      pickle.loads(pickle.dumps(fluid)),
                      pickle.loads(pickle.dumps(fluid, protocol=0))):
            assert isinstance(other, fluidprop.Fluid)
            assert fingerprint(other) == want, fluid
            assert other.columns == fluid.columns


def test_a_pickled_fluid_loads_in_another_process_elsewhere(tmp_path, monkeypatch):
    # A relative path, pickled here and read in a process whose working
    # directory is another one: the same file is read.
    work = tmp_path / "here"
    work.mkdir()
    shutil.copy(DATA_DIR / "C3H8.COF", work / "C3H8.COF")
    monkeypatch.chdir(work)
    fluid = fluidprop.Fluid("./C3H8.COF")
    blob = tmp_path / "fluid.pickle"
    blob.write_bytes(pickle.dumps(fluid))
    code = ("import pickle, sys; sys.path.insert(0, %r); import test_pickle, fluidprop; "
            "f = pickle.loads(open(%r, 'rb').read()); "
            "sys.stdout.buffer.write(test_pickle.fingerprint(f))"
            % (str(pathlib.Path(__file__).parent), str(blob)))
    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, check=True,
                         cwd=elsewhere)
    assert out.stdout == fingerprint(fluid)


def test_an_unreadable_file_stays_an_error_after_the_pickle(tmp_path):
    path = tmp_path / "GONE.COF"
    shutil.copy(DATA_DIR / "N2.COF", path)
    blob = pickle.dumps(fluidprop.Fluid(path))
    path.unlink()
    with pytest.raises(OSError):
        pickle.loads(blob)
