"""The equation's own phase equilibrium from Python: scalar and array calls,
NaN and notices outside the range, the defining equalities checked through
the low-level pressure function, and the critical point."""

import numpy as np
import pytest

import fluidprop


def test_scalar_and_array_calls_agree(fluid):
    c = fluid.equation_critical_point
    ttp = fluid.triple_point_temperature
    T = np.array([[ttp, 0.5 * (ttp + c.T)], [0.99 * c.T, c.T * (1 - 1e-6)]])
    e = fluid.equilibrium(T=T)
    assert e.shape == (2, 2) and e.ok.all()
    for name in ("P", "T", "D_liquid", "D_vapour"):
        assert getattr(e, name).shape == (2, 2) and getattr(e, name).dtype == np.float64
    assert (e.notices == "").all()
    np.testing.assert_array_equal(e.T, T)
    for i in np.ndindex(T.shape):
        s = fluid.equilibrium(T=float(T[i]))
        assert type(s.P) is float and s.notices == "" and s.ok
        assert (s.P, s.D_liquid, s.D_vapour) == (e.P[i], e.D_liquid[i], e.D_vapour[i])
    by_p = fluid.equilibrium(P=e.P)
    np.testing.assert_array_equal(by_p.P, e.P)
    np.testing.assert_allclose(by_p.T, e.T, rtol=1e-12)


def test_equal_pressure_and_gibbs_energy(fluid):
    """Through pressure_function: mu = A_res + P/D + R T ln D with A_res the
    selector-5 difference; R from the pressure of a dilute gas. The liquid's
    pressure relative to the larger of P and D dP/dD (at a tiny triple-point
    pressure p(D_liquid) is not known to 1e-10 of P)."""
    c = fluid.equation_critical_point
    ttp = fluid.triple_point_temperature
    T = ttp + (c.T * (1 - 1e-5) - ttp) * (1 - (1 - np.linspace(0, 1, 50)) ** 2.5)
    e = fluid.equilibrium(T=T)
    R = fluid.pressure_function(1e-14, 300.0, 1) / (1e-14 * 300.0)
    pf = fluid.pressure_function

    def mu(D):
        return pf(D, T, 5) - pf(0.0, T, 5) + pf(D, T, 1) / D + R * T * np.log(D)

    assert np.all(np.abs(pf(e.D_vapour, T, 1) - e.P) <= 1e-10 * e.P)
    scale = np.maximum(e.P, e.D_liquid * pf(e.D_liquid, T, 2))
    assert np.all(np.abs(pf(e.D_liquid, T, 1) - e.P) <= 1e-10 * scale)
    assert np.all(np.abs(mu(e.D_liquid) - mu(e.D_vapour)) <= 1e-10 * R * T)
    assert np.all(e.D_vapour < c.D) and np.all(e.D_liquid > c.D)


def test_outside_the_range(argon):
    c = argon.equation_critical_point
    assert isinstance(c, fluidprop.CriticalPoint) and c.T > argon.critical_temperature
    e = argon.equilibrium(T=[80.0, 100.0, c.T, np.nan])
    np.testing.assert_array_equal(e.ok, [False, True, False, False])
    assert np.isnan(e.D_liquid[[0, 2, 3]]).all() and e.notices[1] == ""
    assert "from the triple point 83.8 K" in e.notices[0]
    assert "not included" in e.notices[2]
    assert "not a finite number" in e.notices[3]
    with pytest.raises(ValueError, match="critical temperature 150.9509334 K"):
        argon.equilibrium(T=151.0)
    with pytest.raises(ValueError, match="critical pressure"):
        argon.equilibrium(P=c.P)
    with pytest.raises(TypeError):
        argon.equilibrium(T=100.0, P=1.0)
    with pytest.raises(AttributeError):
        argon.equilibrium(T=100.0).P = 1.0


def test_vapour_pressure_equation_against_the_equilibrium(argon):
    """What the equilibrium is for: the fluid's vapour-pressure equation is
    within 0.0045 % of it (data/README.md), the saturation call's vapour
    pressure with it."""
    T = np.linspace(84.0, 150.0, 12)
    e = argon.equilibrium(T=T)
    sat = argon.saturation(T=T)
    assert np.max(np.abs(sat.vapour.P / e.P - 1)) < 4.6e-5
