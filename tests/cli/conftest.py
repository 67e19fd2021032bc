"""Shared set-up of the command line's Python tests."""

import pathlib
import tempfile

import pytest


@pytest.fixture
def tmp_path():
    """A directory of the test's own, removed when it ends (pytest's own are kept)."""
    with tempfile.TemporaryDirectory(prefix="fluidprop-cli-") as d:
        yield pathlib.Path(d)
