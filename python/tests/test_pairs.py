"""States by any two of P T D E H S Q from Python: each pair's states, scalar
and array, equal to the last bit to the command line's (the C++ API by
another road: its CSV carries each double in its shortest exact form), in
every unit system; a state in one system is the molar state converted by
the definitions of the units; unsupported pairs are refused with the list
of pairs."""

import csv
import io
import math
import os
import subprocess

import numpy as np
import pytest

import fluidprop

PAIRS = ["PT", "DT", "PD", "PH", "PS", "PE", "HS", "TS", "DH", "DS", "DE", "TQ", "PQ", "TH"]
DERIVED = ["Z", "G", "A", "JT", "KT", "BETA", "KAPPA", "PRANDTL", "NU", "ALPHA"]


def command_line(args):
    """The command line's CSV answer as a list of {name: cell} records."""
    program = os.environ.get("FLUIDPROP_BIN", "")
    if not program:
        pytest.fail("FLUIDPROP_BIN names no program (ctest sets it)")
    p = subprocess.run([program, *args, "--format", "csv"], capture_output=True, text=True,
                       timeout=60)
    assert p.returncode == 0, (args, p.stderr)
    rows = list(csv.reader(io.StringIO(p.stdout, newline="")))
    names = [h.split(" [")[0] for h in rows[0]]
    return [dict(zip(names, r)) for r in rows[1:]], rows[0]


# A pressure in MPa and a temperature in K in each system, by the
# definitions of the units (a psi is a pound-force, 4.4482216152605 N, per
# square inch).
PSI = 4.4482216152605 / 0.0254 ** 2 / 1e6  # MPa
PRESSURE = {"molar": 1.0, "mass": 1.0, "si": 1e6, "engineering": 1.0 / PSI}


def temperature(T, units):
    return T * 1.8 - 459.67 if units == "engineering" else T


def sources(molar, f, units):
    """States of each kind in f's system: liquid, gas, supercritical, and
    mixtures, by (P, T) and (T, Q) from molar values."""
    c = molar.equation_critical_point
    out = [f.state(P=x * c.P * PRESSURE[units], T=temperature(y * c.T, units))
           for x, y in ((2.0, 0.8), (0.2, 1.1), (3.0, 1.5))]
    out += [f.state(T=temperature(0.85 * c.T, units), Q=q) for q in (0.2, 0.7)]
    return out


def short(v):
    """v to 20 significant bits: its shortest decimal (7 digits at most)
    reads back as the same double in any reader that scales its digits
    once, as the command line's does."""
    m, e = math.frexp(float(v))
    return math.ldexp(round(m * 2 ** 20), e - 20)


def same(cell, value, what):
    if cell in ("", "nan"):
        assert math.isnan(value), what
    else:
        assert float(cell) == value, (what, cell, value)


@pytest.mark.parametrize("units", ["molar", "mass", "si", "engineering"])
@pytest.mark.parametrize("name", ["argon", "nitrogen"])
def test_every_pair_is_the_command_lines_state(name, units):
    molar = fluidprop.Fluid(name)
    f = fluidprop.Fluid(name, units=units)
    for src_u in sources(molar, f, units):
        two_phase = src_u.phase == fluidprop.Phase.TWO_PHASE
        for pair in PAIRS:
            if (pair == "PT") == two_phase or (pair[1] == "Q" and not two_phase):
                continue
            a, b = pair
            kw = {a: short(getattr(src_u, a)), b: short(getattr(src_u, b))}
            s = f.state(**kw)
            arr = f.state(**{k: np.array([v, v]) for k, v in kw.items()})
            records, _ = command_line(["state", name, "--units", units] +
                                      ["--%s=%r" % (k, v) for k, v in kw.items()])
            what = (name, units, pair)
            assert s.units == units
            for column in fluidprop.COLUMNS:
                same(records[0][column], s[column], what + (column,))
                assert np.array_equal(arr[column], [s[column]] * 2, equal_nan=True), what


# The size of one unit of each system in molar units, by definition, for a
# fluid of molar mass M g/mol.
def sizes(units, M):
    if units == "mass":
        return {"P": 1.0, "D": 1.0 / M, "H": M, "S": M, "JT": 1.0, "NU": 1.0}
    return {"P": 1e-6, "D": 1.0 / M, "H": M / 1000.0, "S": M / 1000.0, "JT": 1e6, "NU": 1.0}


@pytest.mark.parametrize("units", ["mass", "si"])
def test_a_state_in_a_system_is_the_molar_state_converted(units):
    molar = fluidprop.Fluid("methane")
    f = fluidprop.Fluid("methane", units=units)
    z = sizes(units, molar.molar_mass)
    P = np.array([0.1, 2.0, 30.0])
    T = np.array([300.0, 150.0, 200.0])
    m = molar.state(P=P, T=T)
    s = f.state(P=P / z["P"], T=T)
    # A per-call override gives the same as a fluid in that system.
    o = molar.state(P=P / z["P"], T=T, units=units)
    for column, size in (("P", "P"), ("D", "D"), ("H", "H"), ("E", "H"), ("G", "H"),
                         ("S", "S"), ("CP", "S"), ("JT", "JT"), ("NU", "NU")):
        np.testing.assert_allclose(s[column] * z[size], m[column], rtol=1e-12)
        assert np.array_equal(o[column], s[column], equal_nan=True)
    np.testing.assert_allclose(s.T, m.T, rtol=1e-13)
    h = molar.state(P=2.0, H=m.H[1])
    hs = f.state(P=2.0 / z["P"], H=m.H[1] / z["H"])
    assert math.isclose(hs.T, h.T, rel_tol=1e-11)
    assert f.critical_pressure * z["P"] == pytest.approx(molar.critical_pressure, rel=1e-15)
    assert fluidprop.units(units)["P"] == ("MPa" if units == "mass" else "Pa")
    assert fluidprop.units(units)["D"] == "kg/m3"


def test_units_of_every_column_in_every_system():
    for units in ("molar", "mass", "si", "engineering"):
        table = fluidprop.units(units)
        assert set(fluidprop.COLUMNS) <= set(table), units
    assert fluidprop.units("molar")["H"] == "J/mol"
    assert fluidprop.units("engineering")["T"] == "F"
    with pytest.raises(ValueError, match="molar, mass, si and engineering"):
        fluidprop.units("imperial")
    with pytest.raises(ValueError, match="molar, mass, si and engineering"):
        fluidprop.Fluid("argon", units="imperial")


@pytest.mark.parametrize("kw", [{"E": 1.0, "T": 100.0}, {"E": 1.0, "H": 2.0},
                                {"S": 1.0, "Q": 0.5}, {"D": 1.0, "Q": 0.5}])
def test_an_unsupported_pair_lists_the_pairs(argon, kw):
    with pytest.raises(ValueError) as e:
        argon.state(**kw)
    for pair in ("(P, H)", "(T, Q)", "(D, E)"):
        assert pair in str(e.value)


def test_broadcast_and_a_two_phase_mixture(argon):
    sat = argon.saturation(P=1.0)
    Q = np.array([0.0, 0.25, 0.5, 1.0])
    H = (1 - Q) * sat.liquid.H + Q * sat.vapour.H
    P = np.array([[1.0], [1.0]])
    s = argon.state(P=P, H=H)
    assert s.shape == (2, 4)
    np.testing.assert_allclose(s.Q[0, 1:3], Q[1:3], atol=1e-9)
    assert s.phase[0, 1] == fluidprop.Phase.TWO_PHASE
    assert np.isnan(s.JT[0, 1]) and np.isnan(s.CP[0, 1]) and s.Z[0, 1] > 0
    # A throttling valve: nitrogen from 20 MPa and 160 K to 0.1 MPa.
    n2 = fluidprop.Fluid("nitrogen", units="mass")
    out = n2.state(P=0.1, H=n2.state(P=20.0, T=160.0).H)
    assert out.phase == fluidprop.Phase.TWO_PHASE
    assert 1 - out.Q == pytest.approx(0.1175, abs=5e-5)


def test_derived_columns(argon):
    gas = argon.state(P=0.1, T=300.0)
    for name in DERIVED:
        assert name in fluidprop.COLUMNS
    assert gas.Z == pytest.approx(1.0, abs=0.001)
    assert gas.KAPPA == pytest.approx(5.0 / 3.0, rel=0.002)  # a monatomic gas
    s = argon.state(P=1.0, T=300.0)
    dP = 1e-4
    jt = (argon.state(P=1.0 + dP, H=s.H).T - argon.state(P=1.0 - dP, H=s.H).T) / (2 * dP)
    assert s.JT == pytest.approx(jt, rel=1e-6)
