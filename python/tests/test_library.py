"""The module gives the library's numbers: the same states through the array
calls, the scalar calls and the command line (the C++ API by another road:
its CSV carries each double in its shortest exact form) are equal to the
last bit, for every fluid; and they agree with published table values."""

import concurrent.futures
import csv
import functools
import io
import math
import os
import subprocess

import numpy as np
import pytest

import fluidprop
from conftest import DATA_DIR, SOURCE_DIR

COLUMNS = fluidprop.COLUMNS
KINDS = ["PT", "DT", "PD"]


def axes(f, kind):
    """Inputs across the range of the equation and past each of its ends
    (and zero, negative, NaN): the two axes of a grid."""
    P = np.concatenate([np.geomspace(f.triple_point_pressure, f.max_pressure, 13),
                        [1.5 * f.max_pressure, 0.0, -1.0]])
    T = np.concatenate([np.linspace(f.min_temperature, f.max_temperature, 13),
                        [0.9 * f.min_temperature, 1.1 * f.max_temperature, np.nan]])
    D = np.concatenate([np.geomspace(1e-3 * f.critical_density, 3.2 * f.critical_density, 13),
                        [10.0 * f.critical_density, 0.0, -1.0]])
    return {"P": P, "T": T, "D": D}[kind[0]], {"P": P, "T": T, "D": D}[kind[1]]


@functools.lru_cache(maxsize=None)
def grid_states(name, kind):
    f = fluidprop.Fluid(name)
    a, b = np.meshgrid(*axes(f, kind))
    return f, a, b, f.state(**{kind[0]: a, kind[1]: b})


def one_line(message):
    """A message as the command line prints it: its lines without their outer
    blanks, "; " between them, a blank only after a line ending a sentence."""
    joined = ""
    for line in message.split("\n"):
        line = line.strip(" ")
        if line:
            joined += ("" if not joined else " " if joined.endswith(".") else "; ") + line
    return joined


def command_line(args):
    """The command line's answer: (status, CSV records without the header,
    standard error)."""
    program = os.environ.get("FLUIDPROP_BIN", "")
    if not program:
        pytest.fail("FLUIDPROP_BIN names no program (ctest sets it)")
    p = subprocess.run([program, *args, "--format", "csv"], capture_output=True, text=True,
                       timeout=60)
    return p.returncode, list(csv.reader(io.StringIO(p.stdout, newline="")))[1:], p.stderr


def answers(requests):
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(command_line, requests))


def assert_same_state(record, s, i, what):
    """A CSV record of the command line against element i of a State."""
    assert record[0] == s.phase_name[i], what
    for k, column in enumerate(COLUMNS[:12]):
        cell, value = record[k + 1], s[column][i]
        if cell == "":
            assert math.isnan(value), (what, column)  # a correlation the data lack
        elif cell == "nan":
            assert math.isnan(value), (what, column)  # no speed of sound
        else:
            assert float(cell) == value, (what, column, cell, value)
    # The quality where there is one, the status flags by name, the notice.
    q = s.Q[i]
    assert (record[13] == "") if math.isnan(q) else (float(record[13]) == q), what
    flags = fluidprop.Status(int(s.status[i]))
    names = [name for name, bit in sorted(fluidprop._core.STATUS_FLAGS.items(),
                                          key=lambda item: item[1]) if flags & bit]
    assert record[14] == " ".join(names), what
    assert record[15] == one_line(s.notices[i]), what


@pytest.mark.parametrize("kind", KINDS)
def test_array_call_equals_the_command_line(fluid, kind):
    f, a, b, s = grid_states(fluid.name, kind)
    assert s.shape == a.shape and all(s[c].dtype == np.float64 for c in COLUMNS)
    # The grid has states and states out of the range.
    assert (s.phase == fluidprop.Phase.NONE).any() and s.ok.any()
    # Every seventh element of the grid, not-a-number inputs left out (the
    # command line takes none).
    picked = [i for i in list(np.ndindex(a.shape))[::7]
              if np.isfinite(a[i]) and np.isfinite(b[i])]
    requests = [["state", fluid.name, "--%s=%r" % (kind[0], float(a[i])),
                 "--%s=%r" % (kind[1], float(b[i]))] for i in picked]
    for i, request, (status, records, err) in zip(picked, requests, answers(requests)):
        if s.phase[i] == fluidprop.Phase.NONE:
            # Out of the range: the same message; a density that is not
            # positive: a usage error in the command line's own words.
            assert status in (1, 2) and records == [] and s.notices[i], request
            if status == 1:
                assert err == "fluidprop state: %s\n" % one_line(s.notices[i]), request
            continue
        assert status == 0 and err == "" and len(records) == 1, (request, err)
        assert_same_state(records[0], s, i, request)


@pytest.mark.parametrize("kind", KINDS)
def test_scalar_calls_equal_the_array_elements(fluid, kind):
    f, a, b, s = grid_states(fluid.name, kind)
    for i in np.ndindex(a.shape):
        inputs = {kind[0]: a[i].item(), kind[1]: b[i].item()}
        if s.phase[i] == fluidprop.Phase.NONE:
            with pytest.raises(ValueError) as e:
                f.state(**inputs)
            assert str(e.value) == s.notices[i], inputs
            continue
        one = f.state(**inputs)
        got = np.array([one[c] for c in COLUMNS])
        assert np.array_equal(got, [s[c][i] for c in COLUMNS], equal_nan=True), inputs
        assert one.phase is fluidprop.Phase(s.phase[i])
        assert one.phase_name == s.phase_name[i]
        assert one.notices == s.notices[i]


def saturation_inputs(f, by):
    if by == "T":
        lo, hi = f.triple_point_temperature, f.critical_temperature
        return np.concatenate([np.linspace(lo, hi, 20), [lo - 0.5, hi + 0.5, np.nan]])
    lo, hi = f.triple_point_pressure, f.critical_pressure
    return np.concatenate([np.geomspace(lo, hi, 20), [0.5 * lo, 1.1 * hi]])


@pytest.mark.parametrize("by", ["T", "P"])
def test_saturation_equals_the_command_line(fluid, by):
    x = saturation_inputs(fluid, by)
    sat = fluid.saturation(**{by: x})
    picked = [i for i, xi in enumerate(x) if np.isfinite(xi)]
    requests = [["sat", fluid.name, "--%s=%r" % (by, float(x[i]))] for i in picked]
    for i, request, (status, records, err) in zip(picked, requests, answers(requests)):
        if not sat.vapour.ok[i]:
            assert status == 1 and records == [], request
            assert err == "fluidprop sat: %s\n" % one_line(sat.vapour.notices[i]), request
            continue
        assert status == 0 and err == "" and len(records) == 2, (request, err)
        assert_same_state(records[0], sat.liquid, i, request)
        assert_same_state(records[1], sat.vapour, i, request)


@pytest.mark.parametrize("by", ["T", "P"])
def test_saturation_scalar_calls_equal_the_array_elements(fluid, by):
    x = saturation_inputs(fluid, by)
    sat = fluid.saturation(**{by: x})
    for i, xi in enumerate(x):
        if not sat.vapour.ok[i]:
            with pytest.raises(ValueError) as e:
                fluid.saturation(**{by: xi})
            assert str(e.value) == sat.vapour.notices[i]
            continue
        one = fluid.saturation(**{by: float(xi)})
        assert one.liquid.phase is fluidprop.Phase.SATURATED_LIQUID
        assert one.vapour.phase is fluidprop.Phase.SATURATED_VAPOUR
        for side, arrays in ((one.liquid, sat.liquid), (one.vapour, sat.vapour)):
            got = np.array([side[c] for c in COLUMNS])
            assert np.array_equal(got, [arrays[c][i] for c in COLUMNS], equal_nan=True)
            assert side.notices == arrays.notices[i]


def test_a_coefficient_file_by_path_is_the_catalogue_fluid(argon):
    # By str path, by os.PathLike, and a renamed copy: the general family
    # without the catalogue fluid's transport columns.
    P, T = np.meshgrid([0.1, 1.0, 10.0], [90.0, 150.0, 300.0])
    expected = argon.state(P=P, T=T)
    for f in (fluidprop.Fluid(str(DATA_DIR / "ARGON.COF")), fluidprop.Fluid(DATA_DIR / "ARGON.COF")):
        assert f.name == "argon" and f.columns == argon.columns
        s = f.state(P=P, T=T)
        for c in COLUMNS:
            np.testing.assert_array_equal(s[c], expected[c])


def test_a_file_outside_the_catalogue_has_the_correlations_its_data_carry(argon, tmp_path):
    copy = tmp_path / "my_argon.dat"
    copy.write_bytes((DATA_DIR / "ARGON.COF").read_bytes())
    f = fluidprop.Fluid(copy)
    assert f.menu_number == 0 and f.columns == argon.columns == COLUMNS
    s, expected = f.state(P=1.0, T=[100.0, 200.0]), argon.state(P=1.0, T=[100.0, 200.0])
    for c in COLUMNS[:12]:
        np.testing.assert_array_equal(s[c], expected[c])


# Published table values (tests/data/reference.txt): single-phase states at
# the tabulated P and T agree with the table to half a unit of its last digit
# (transport: plus half a unit of the program's printed digit). Para-hydrogen
# has known misses of its ideal-gas set-up, tested with the library.
QUANTITY = {"rho": "D", "u": "E", "h": "H", "s": "S", "cv": "CV", "cp": "CP", "w": "SOUND",
            "viscosity": "VISC", "conductivity": "COND"}
PRINTED_HALF_UNIT = {"viscosity": 0.05, "conductivity": 0.05e-3}


def reference_points():
    points = {}
    with open(SOURCE_DIR / "tests" / "data" / "reference.txt") as lines:
        for line in lines:
            file, T, P, phase, quantity, value, decimals = line.split()
            if phase == "single" and file != "PH2.COF":
                points.setdefault((file, float(T), float(P)), []).append(
                    (quantity, float(value), int(decimals)))
    return points


def test_published_single_phase_values():
    points = reference_points()
    by_file = {}
    for (file, T, P), values in points.items():
        by_file.setdefault(file, []).append((T, P, values))
    assert len(by_file) == 10
    for file, rows in by_file.items():
        f = fluidprop.Fluid(file[:-len(".COF")])  # the file stem names the fluid
        s = f.state(P=[P for _, P, _ in rows], T=[T for T, _, _ in rows])
        assert s.ok.all(), file
        for i, (T, P, values) in enumerate(rows):
            for quantity, value, decimals in values:
                if QUANTITY[quantity] not in f.columns:
                    continue
                allowed = 0.5 * 10.0 ** -decimals * (1 + 1e-9) + PRINTED_HALF_UNIT.get(quantity, 0)
                got = s[QUANTITY[quantity]][i]
                assert abs(got - value) <= allowed, (file, T, P, quantity, got, value)
