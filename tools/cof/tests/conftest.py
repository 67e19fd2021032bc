"""Shared set-up of the recomposition tests: the package on the path, and one recomposition of
the eleven files per test session (two worker processes; about 20 s on 2 cores). Set
COF_STAGE2_DIR to a directory to keep that run there (files + summaries.pickle) and to reuse
it in later sessions."""

import multiprocessing
import os
import pathlib
import pickle
import sys
import tempfile

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "..")))  # tools/ -> import cof

from cof import compose, literature  # noqa: E402


@pytest.fixture
def tmp_path():
    """A directory of the test's own, removed when it ends (pytest's own are kept)."""
    with tempfile.TemporaryDirectory(prefix="fluidprop-cof-") as d:
        yield pathlib.Path(d)


def recompose_all(out):
    """{stem: summary of its recomposition (compose.recompose_to)}, the files written to out."""
    os.makedirs(out, exist_ok=True)
    with multiprocessing.get_context("fork").Pool(2) as pool:
        res = pool.map(compose.recompose_to, [(s, out, 2) for s in literature.STEMS], chunksize=1)
    runs = {r["stem"]: r for r in res}
    with open(os.path.join(out, "summaries.pickle"), "wb") as f:
        pickle.dump(runs, f)
    return runs


@pytest.fixture(scope="session")
def runs():
    """{stem: summary of its recomposition}, the files in one directory: COF_STAGE2_DIR, kept,
    or a temporary one removed at the end of the session."""
    d = os.environ.get("COF_STAGE2_DIR")
    if d and os.path.exists(os.path.join(d, "summaries.pickle")):
        with open(os.path.join(d, "summaries.pickle"), "rb") as f:
            yield pickle.load(f)
    elif d:
        yield recompose_all(d)
    else:
        with tempfile.TemporaryDirectory(prefix="fluidprop-stage2-") as out:
            yield recompose_all(out)
