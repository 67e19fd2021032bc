"""Shared set-up of the Python module's tests: the module under test and the
source tree (coefficient files, the example script)."""

import pathlib
import tempfile

import pytest

import fluidprop

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
DATA_DIR = SOURCE_DIR / "data"
NAMES = fluidprop.fluid_names()


@pytest.fixture
def tmp_path():
    """A directory of the test's own, removed when it ends (pytest's own are kept)."""
    with tempfile.TemporaryDirectory(prefix="fluidprop-py-") as d:
        yield pathlib.Path(d)


def pytest_report_header(config):
    return "fluidprop module: %s" % fluidprop.__file__


@pytest.fixture(scope="session", params=NAMES)
def fluid(request):
    """Each fluid of the menu in turn."""
    return fluidprop.Fluid(request.param)


@pytest.fixture(scope="session")
def argon():
    return fluidprop.Fluid("argon")
