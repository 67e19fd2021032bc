"""The module gives the library's numbers: the same states through the array
calls, the scalar calls and the plain C++ library loop are equal to the last
bit, for every fluid; and they agree with published table values."""

import functools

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


@pytest.mark.parametrize("kind", KINDS)
def test_array_call_equals_the_library_loop(fluid, kind):
    f, a, b, s = grid_states(fluid.name, kind)
    values, phases, notices, _ = fluidprop._cpp_loop(f, kind, a.ravel(), b.ravel())
    assert s.shape == a.shape
    for k, column in enumerate(COLUMNS):
        assert s[column].dtype == np.float64
        np.testing.assert_array_equal(s[column].ravel(), values[:, k], err_msg=column)
    assert s.phase.ravel().tolist() == phases
    assert s.notices.ravel().tolist() == notices
    # The grid has states and states out of the range.
    assert (s.phase == fluidprop.Phase.NONE).any() and s.ok.any()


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
def test_saturation_equals_the_library_loop(fluid, by):
    x = saturation_inputs(fluid, by)
    sat = fluid.saturation(**{by: x})
    values, phases, notices, _ = fluidprop._cpp_loop(fluid, "sat" + by, x)
    for side, offset in ((sat.liquid, 0), (sat.vapour, len(COLUMNS))):
        for k, column in enumerate(COLUMNS):
            np.testing.assert_array_equal(side[column], values[:, offset + k], err_msg=column)
    assert list(zip(sat.liquid.phase.tolist(), sat.vapour.phase.tolist())) == phases
    assert list(zip(sat.liquid.notices, sat.vapour.notices)) == notices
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
