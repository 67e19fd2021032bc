"""Shared set-up of the tests of the project's scripts."""

import pathlib
import tempfile

import pytest


@pytest.fixture
def tmp_path():
    """A directory of the test's own, removed when it ends (pytest's own are kept)."""
    with tempfile.TemporaryDirectory(prefix="fluidprop-scripts-") as d:
        yield pathlib.Path(d)
