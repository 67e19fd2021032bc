"""The Python face of the module: broadcasting, scalar and array results,
NaN and notices for elements without a state, the exceptions and their
messages in plain words, the fluid's constants and columns, the two-phase
state and its status."""

import decimal
import fractions
import math
import re

import numpy as np
import pytest

import fluidprop
from conftest import DATA_DIR


COLUMNS = fluidprop.COLUMNS


@pytest.mark.parametrize("P, T, shape", [
    (np.array([0.1, 1.0, 10.0]), 300.0, (3,)),
    (1.0, [[200.0], [300.0]], (2, 1)),
    (np.array([[0.1, 1.0, 10.0]]), np.array([[200.0], [250.0], [300.0], [350.0]]), (4, 3)),
    ([1.0], 300.0, (1,)),
    (np.zeros((0, 2)), 300.0, (0, 2)),
    (np.array([[1.0, 2.0], [3.0, 4.0]]).T, [300.0, 310.0], (2, 2)),  # not C-contiguous
    (np.array([1, 2, 5]), np.int32(300), (3,)),                        # integers
])
def test_inputs_broadcast_together(argon, P, T, shape):
    s = argon.state(P=P, T=T)
    assert s.shape == shape
    Pb, Tb = np.broadcast_arrays(np.asarray(P, float), np.asarray(T, float))
    for c in COLUMNS:
        assert s[c].shape == shape and s[c].dtype == np.float64
    assert s.phase.shape == shape and s.phase.dtype == np.int8
    assert s.notices.shape == shape and s.notices.dtype == object
    np.testing.assert_array_equal(s.P, Pb)
    np.testing.assert_array_equal(s.T, Tb)
    for i in np.ndindex(shape):
        assert s.H[i] == argon.state(P=float(Pb[i]), T=float(Tb[i])).H


def test_shapes_that_do_not_broadcast_are_a_value_error(argon):
    with pytest.raises(ValueError):
        argon.state(P=[1.0, 2.0], T=[300.0, 310.0, 320.0])


@pytest.mark.parametrize("P, T", [(1.0, 300.0), (np.float64(1.0), 300), (np.array(1.0), np.array(300.0))])
def test_scalar_inputs_give_a_scalar_state(argon, P, T):
    s = argon.state(P=P, T=T)
    assert s.shape == ()
    for c in COLUMNS:
        assert type(s[c]) is float
    # 300 K is above argon's critical temperature, 1 MPa below its pressure.
    assert s.phase is fluidprop.Phase.SUPERCRITICAL_GAS and s.phase_name == "supercritical gas"
    assert s.notices == "" and s.ok is True and s.status == 0 and math.isnan(s.Q)
    assert dict(s.items())["D"] == s.D
    assert list(s) == list(COLUMNS) + ["phase", "notices", "status"]
    with pytest.raises(AttributeError):
        s.P = 2.0


def test_out_of_range_elements_are_nan_with_their_message(argon):
    P = np.array([1.0, 150.0, 1.0, 90.0, 1.0, np.nan])
    T = np.array([300.0, 300.0, 350.0, 84.0, 200.0, 300.0])
    s = argon.state(P=P, T=T)
    bad = [1, 3, 5]
    assert s.ok.tolist() == [True, False, True, False, True, False]
    for c in COLUMNS[:12]:  # Q is NaN for every single phase
        assert np.isnan(s[c][bad]).all() and np.isfinite(s[c][[0, 2, 4]]).all()
    assert s.phase[bad].tolist() == [-1, -1, -1]
    assert s.phase_name[bad].tolist() == ["", "", ""]
    for i in bad:
        with pytest.raises(ValueError) as e:
            argon.state(P=float(P[i]), T=float(T[i]))
        assert s.notices[i] == str(e.value) != ""
    assert s.notices[[0, 2, 4]].tolist() == ["", "", ""]
    # The good elements are those of their own calls.
    for i in (0, 2, 4):
        assert s.CP[i] == argon.state(P=P[i], T=T[i]).CP


def g(v):
    """A number in the library's messages: ten significant digits."""
    return "%.10g" % v


# The library's messages from the fluid's constants: what, the value, the
# limit and its unit (inputs, expected message or a pattern).
def messages(f):
    name = re.escape(f.name)
    tc = f.equation_critical_point.T
    return [
        (dict(P=1.01 * f.max_pressure, T=f.max_temperature),
         "pressure %s MPa is above the upper limit %s MPa of %s"
         % (g(1.01 * f.max_pressure), g(f.max_pressure), f.name)),
        (dict(P=-1.0, T=f.max_temperature), "pressure -1 MPa is not positive"),
        (dict(P=1.0, T=1.01 * f.max_temperature),
         "temperature %s K is above the upper limit %s K of %s"
         % (g(1.01 * f.max_temperature), g(f.max_temperature), f.name)),
        (dict(P=1.0, T=0.99 * f.min_temperature),
         "temperature %s K is below the lower limit %s K of %s"
         % (g(0.99 * f.min_temperature), g(f.min_temperature), f.name)),
        (dict(P=0.9 * f.max_pressure, T=f.min_temperature),
         re.compile(r"pressure %s MPa at temperature %s K is above the melting pressure "
                    r"[-\d.e+]+ MPa of %s: a solid \(it melts at [\d.]+ K at this pressure\)\Z"
                    % (re.escape(g(0.9 * f.max_pressure)), re.escape(g(f.min_temperature)),
                       name))),
        (dict(T=f.critical_temperature + 1.0),
         "temperature %s K is above the equation's critical temperature %s K of %s"
         % (g(f.critical_temperature + 1.0), g(tc), f.name)),
        (dict(P=1.1 * f.critical_pressure),
         re.compile(r"pressure %s MPa is outside the saturation range of %s: from [\d.e+-]+ MPa "
                    r"at the triple point up to the equation's critical pressure [\d.]+ MPa\Z"
                    % (re.escape(g(1.1 * f.critical_pressure)), name))),
        (dict(P=1.0, T=math.nan), "temperature is not a finite number"),
        (dict(D=0.0, T=300.0), "density must be positive"),
    ]


INVALID_INPUT = ("temperature is not a finite number", "density must be positive")


def test_scalar_out_of_range_raises_the_reason_in_plain_words(fluid):
    for inputs, expected in messages(fluid):
        call = fluid.saturation if len(inputs) == 1 else fluid.state
        with pytest.raises(fluidprop.Error) as e:
            call(**inputs)
        assert isinstance(e.value, ValueError) and not isinstance(e.value, OSError)
        assert e.value.kind == ("invalid_input" if expected in INVALID_INPUT else "out_of_range")
        if isinstance(expected, str):
            assert str(e.value) == expected, inputs
        else:
            assert expected.match(str(e.value)), (inputs, str(e.value))
        # The same message for that element in an array call.
        arrays = {k: np.array([v]) for k, v in inputs.items()}
        result = call(**arrays)
        for s in (result.liquid, result.vapour) if len(inputs) == 1 else (result,):
            assert s.notices[0] == str(e.value) and np.isnan(s.D[0])


def test_dialogue_saturation_range_in_plain_words(fluid):
    f = fluid
    with pytest.raises(ValueError) as e:
        f.dialogue_saturation(T=f.critical_temperature + 1.0)
    assert str(e.value) == (
        "temperature %s K is outside the range of the dialogue's saturation of %s: from the "
        "triple point %s K to the critical temperature %s K"
        % (g(f.critical_temperature + 1.0), f.name, g(f.triple_point_temperature),
           g(f.critical_temperature)))
    with pytest.raises(ValueError) as e:
        f.dialogue_saturation(P=0.5 * f.triple_point_pressure)
    assert str(e.value) == (
        "pressure %s MPa is outside the range of the dialogue's saturation of %s: from the "
        "triple-point pressure %s MPa to the critical pressure %s MPa"
        % (g(0.5 * f.triple_point_pressure), f.name, g(f.triple_point_pressure),
           g(f.critical_pressure)))


def test_unknown_fluid_and_unreadable_files(tmp_path):
    with pytest.raises(fluidprop.Error, match='unknown fluid "water"') as e:
        fluidprop.Fluid("water")
    assert e.value.kind == "unknown_fluid" and isinstance(e.value, ValueError)
    assert not isinstance(e.value, OSError)
    missing = tmp_path / "NONE.COF"
    with pytest.raises(fluidprop.FileError,
                       match="cannot open coefficient file " + re.escape(str(missing))) as e:
        fluidprop.Fluid(str(missing))
    # One error type with its kind; a file's error is also an OSError.
    assert e.value.kind == "file" and str(e.value) == e.value.args[0]
    assert isinstance(e.value, fluidprop.Error) and isinstance(e.value, ValueError)
    assert isinstance(e.value, OSError)
    lines = (DATA_DIR / "ARGON.COF").read_text().splitlines(keepends=True)
    short = tmp_path / "SHORT.COF"
    short.write_text("".join(lines[:10]))
    with pytest.raises(OSError, match=re.escape(str(short)) + " ends at line"):
        fluidprop.Fluid(short)
    bad = tmp_path / "BAD.COF"
    bad.write_text("".join(lines[:5]) + "x" * len(lines[5]) + "\n" + "".join(lines[6:]))
    with pytest.raises(OSError, match=re.escape(str(bad)) + ", line 6: a field is not a number"):
        fluidprop.Fluid(bad)
    with pytest.raises(TypeError):
        fluidprop.Fluid(4)


@pytest.mark.parametrize("call, error", [
    (lambda f: f.state(P=1.0), TypeError),
    (lambda f: f.state(P=1.0, D=1.0, T=300.0), TypeError),
    (lambda f: f.state(1.0, 300.0), TypeError),
    (lambda f: f.state(P="high", T=300.0), TypeError),
    (lambda f: f.state(P=1j, T=300.0), TypeError),
    (lambda f: f.pressure_function(1.0, 300.0, 7), ValueError),
    (lambda f: f.saturation(), TypeError),
    (lambda f: f.saturation(T=100.0, P=1.0), TypeError),
])
def test_malformed_calls(argon, call, error):
    with pytest.raises(error):
        call(argon)


# Only real numbers are numbers: NumPy alone would read "1" as 1.0, keep the
# real part of a complex number with a warning, and compute masked
# elements from whatever they hold.
@pytest.mark.parametrize("P", [
    "1", b"1", ["1", "2"], np.array(["1.5"]), [1.0, "2"],
    1 + 0j, np.complex128(1.0), np.array([1.0, 2.0], dtype=complex),
    True, np.array([True, False]),
    np.ma.masked_array([1.0, 2.0], mask=[False, True]),
    None, [1.0, None], np.datetime64("2026-01-01"),
], ids=repr)
def test_inputs_that_are_not_real_numbers_are_a_type_error(argon, P):
    for call in (lambda: argon.state(P=P, T=300.0), lambda: argon.state(T=300.0, D=P),
                 lambda: argon.saturation(P=P), lambda: argon.equilibrium(P=P),
                 lambda: argon.pressure_function(P, 300.0, 1)):
        with pytest.raises(TypeError):
            call()


@pytest.mark.parametrize("P, expected", [
    (fractions.Fraction(1, 2), 0.5),
    (decimal.Decimal("0.5"), 0.5),
    (np.float32(0.5), 0.5),
    ([np.int64(1), 2.0], [1.0, 2.0]),
    (np.ma.masked_array([1.0, 2.0]), [1.0, 2.0]),                # nothing masked
    (np.ma.masked_array([1.0, 2.0], mask=[False, False]), [1.0, 2.0]),
])
def test_real_numbers_of_any_type_are_numbers(argon, P, expected):
    s = argon.state(P=P, T=300.0)
    np.testing.assert_array_equal(s.P, expected)
    np.testing.assert_array_equal(s.D, argon.state(P=np.asarray(expected), T=300.0).D)


def test_a_state_has_no_length_but_a_shape(argon):
    for P, shape in ((1.0, ()), ([1.0, 2.0, 3.0], (3,)), (np.ones((2, 5)), (2, 5))):
        s = argon.state(P=P, T=300.0)
        assert s.shape == shape
        with pytest.raises(TypeError):
            len(s)


def test_the_public_surface_has_no_internals(argon):
    # The compiled calls are the module's own, not methods of Fluid (its one
    # private attribute is the source that pickling rebuilds it from); the
    # benchmark's baseline loop is not part of the module.
    private = [n for n in dir(argon) if n.startswith("_") and not n.startswith("__")]
    assert [n for n in private if callable(getattr(argon, n))] == []
    assert not hasattr(fluidprop, "_cpp_loop")
    assert set(fluidprop.__all__) >= {"Error", "FileError", "Fluid", "State"}
    assert issubclass(fluidprop.Error, ValueError)
    assert issubclass(fluidprop.FileError, fluidprop.Error)
    assert issubclass(fluidprop.FileError, OSError)


def test_constants_and_columns(fluid):
    assert fluid.name == fluidprop.fluid_names()[fluid.menu_number - 1]
    assert fluidprop.Fluid(str(fluid.menu_number)).name == fluid.name
    assert fluid.triple_point_temperature < fluid.critical_temperature < fluid.max_temperature
    assert fluid.min_temperature < fluid.critical_temperature
    assert 0 < fluid.triple_point_pressure < fluid.critical_pressure < fluid.max_pressure
    assert fluid.critical_density > 0 and fluid.molar_mass > 0
    # Columns the fluid's data carry are numbers, the others NaN (and Q of a
    # single phase), with the status saying which.
    T = min(1.2 * fluid.critical_temperature, fluid.max_temperature)
    s = fluid.state(P=2.0 * fluid.critical_pressure, T=[T])
    assert s.ok.all() and np.isnan(s.Q).all()
    for c in COLUMNS:
        if c != "Q":
            assert np.isfinite(s[c]).all() == (c in fluid.columns), c
    # The derived transport numbers go with the correlations they need.
    assert set(COLUMNS) - set(fluid.columns) == (
        (set() if fluid.has_viscosity else {"VISC", "NU", "PRANDTL"})
        | (set() if fluid.has_conductivity else {"COND", "ALPHA", "PRANDTL"})
        | (set() if fluid.has_dielectric else {"DIEL"}))
    flags = fluidprop.Status(int(s.status[0]))
    assert (fluidprop.Status.NO_VISCOSITY in flags) == (not fluid.has_viscosity)
    assert (fluidprop.Status.NO_CONDUCTIVITY in flags) == (not fluid.has_conductivity)
    assert (fluidprop.Status.NO_DIELECTRIC in flags) == (not fluid.has_dielectric)
    assert fluid.has_transport == (fluid.has_viscosity and fluid.has_conductivity)


def test_argon_constants(argon):
    # Line 2 and the range of ARGON.COF.
    assert (argon.name, argon.menu_number) == ("argon", 4)
    assert argon.molar_mass == 39.948 and argon.critical_pressure == 4.9058
    assert argon.critical_temperature == 150.86 and argon.critical_density == 13.41
    assert argon.triple_point_temperature == 83.8 and argon.min_temperature == 83.8
    assert argon.max_temperature == 400.0 and argon.max_pressure == 100.0
    assert argon.has_transport and argon.has_dielectric


def test_input_inside_the_dome_is_a_two_phase_mixture(argon):
    sat = argon.saturation(T=120.0)
    assert sat.liquid.P == sat.vapour.P
    D = (sat.liquid.D + sat.vapour.D) / 2
    s = argon.state(D=[D, sat.liquid.D * 1.01, sat.liquid.D], T=120.0)
    assert s.phase.tolist() == [fluidprop.Phase.TWO_PHASE, fluidprop.Phase.LIQUID,
                                fluidprop.Phase.LIQUID]
    # The lever rule on the specific volume and on H.
    q = (1 / D - 1 / sat.liquid.D) / (1 / sat.vapour.D - 1 / sat.liquid.D)
    assert s.Q[0] == pytest.approx(q, rel=1e-12) and np.isnan(s.Q[1:]).all()
    assert s.H[0] == pytest.approx((1 - q) * sat.liquid.H + q * sat.vapour.H, rel=1e-12)
    assert s.D[0] == D and s.P[0] == sat.vapour.P
    assert np.isnan([s.CV[0], s.CP[0], s.SOUND[0], s.VISC[0], s.COND[0]]).all()
    assert fluidprop.Status.TWO_PHASE in fluidprop.Status(int(s.status[0]))
    assert s.status[1] == 0 and s.notices.tolist() == ["", "", ""]
    # The saturated liquid's own density is that liquid, at its pressure.
    assert s.P[2] == sat.liquid.P and s.H[2] == sat.liquid.H


def test_the_module_docstring_example_runs():
    import doctest
    assert doctest.testmod(fluidprop).failed == 0


def test_a_stray_coefficient_file_in_the_working_directory_is_not_read(tmp_path, monkeypatch):
    """A damaged ARGON.COF where the program runs changes nothing for a name (the
    library's data directories only); given as a path it is read, and its error says so.
    (The command line's side is tests/cli/test_formats.py.)"""
    reference = fluidprop.Fluid("argon").state(P=1.0, T=300.0)
    lines = (DATA_DIR / "ARGON.COF").read_text().splitlines(keepends=True)
    (tmp_path / "ARGON.COF").write_text("".join(lines[:50]))
    monkeypatch.chdir(tmp_path)
    for name in ("argon", "Ar", "4"):
        s = fluidprop.Fluid(name).state(P=1.0, T=300.0)
        assert float(s.D) == float(reference.D) and float(s.H) == float(reference.H)
    with pytest.raises(OSError, match="ends at line 51"):
        fluidprop.Fluid("./ARGON.COF")


def test_dialogue_saturation_is_the_correlation_with_its_offset(argon):
    d, e = argon.dialogue_saturation(T=120.0), argon.saturation(T=120.0)
    assert d.liquid.P == pytest.approx(d.vapour.P + 1e-5, abs=1e-12)
    assert d.vapour.P == pytest.approx(e.vapour.P, rel=2e-3) and d.vapour.P != e.vapour.P
