"""The configure step without one dependency at a time (hidden from CMake's
find_package): a plain configure leaves that part out and says which Debian
package it lacks, so that the program itself still builds; the test
command's configure (FLUIDPROP_REQUIRE_DEPENDENCIES) stops, naming it."""

import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(__file__).resolve().parents[2]

# (the name find_package is given, the Debian package named)
HIDDEN = [("GTest", "libgtest-dev"), ("benchmark", "libbenchmark-dev"),
          ("pybind11", "pybind11-dev")]


def configure(tmp_path, package, *options):
    return subprocess.run(
        ["cmake", "-S", str(SOURCE), "-B", str(tmp_path / "build"),
         f"-DCMAKE_DISABLE_FIND_PACKAGE_{package}=ON", *options],
        capture_output=True, text=True, timeout=300)


@pytest.mark.parametrize("package,debian", HIDDEN)
@pytest.mark.parametrize("required", [False, True], ids=["plain", "required"])
def test_missing_dependency(tmp_path, package, debian, required):
    r = configure(tmp_path, package, f"-DFLUIDPROP_REQUIRE_DEPENDENCIES={'ON' if required else 'OFF'}")
    assert debian in r.stdout + r.stderr
    assert (r.returncode != 0) == required, r.stderr
