"""Shared set-up of the recomposition tests: the package on the path, and one recomposition of
the eleven files per test session (two worker processes; about 20 s on 2 cores). Set
COF_STAGE2_DIR to a directory to keep that run there (files + summaries.pickle) and to reuse
it in later sessions."""

import multiprocessing
import os
import pickle
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "..")))  # tools/ -> import cof

from cof import compose, literature  # noqa: E402


@pytest.fixture(scope="session")
def runs(tmp_path_factory):
    """{stem: summary of its recomposition (compose.recompose_to)}, the files in one directory."""
    d = os.environ.get("COF_STAGE2_DIR")
    if d and os.path.exists(os.path.join(d, "summaries.pickle")):
        with open(os.path.join(d, "summaries.pickle"), "rb") as f:
            return pickle.load(f)
    out = d or str(tmp_path_factory.mktemp("stage2"))
    os.makedirs(out, exist_ok=True)
    with multiprocessing.get_context("fork").Pool(2) as pool:
        res = pool.map(compose.recompose_to, [(s, out, 2) for s in literature.STEMS], chunksize=1)
    runs = {r["stem"]: r for r in res}
    with open(os.path.join(out, "summaries.pickle"), "wb") as f:
        pickle.dump(runs, f)
    return runs
