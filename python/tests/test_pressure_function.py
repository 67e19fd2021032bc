"""The low-level pressure function: the library's own pressure, each
selector's quantity (derivatives and density antiderivatives, checked by
central differences), its shapes and its argument checks."""

import numpy as np
import pytest

import fluidprop


def grid(f):
    D, T = np.meshgrid(np.geomspace(0.05, 2.8, 9) * f.critical_density,
                       np.linspace(f.triple_point_temperature, f.max_temperature, 7))
    return D, T


def test_selector_1_is_the_pressure_of_a_state_by_density(fluid):
    # Single-phase (D, T) states take their pressure from the equation.
    D, T = grid(fluid)
    s = fluid.state(D=D, T=T)
    single = s.ok & (s.phase != fluidprop.Phase.TWO_PHASE)
    assert single.sum() >= 10
    np.testing.assert_array_equal(fluid.pressure_function(D, T, 1)[single], s.P[single])


def test_selectors_are_the_derivatives_and_antiderivatives(fluid):
    D, T = grid(fluid)
    pf = fluid.pressure_function
    R = pf(1e-9, T, 1) / (1e-9 * T)  # the equation's gas constant, the low-density limit
    P, dPdD, dPdT = pf(D, T, 1), pf(D, T, 2), pf(D, T, 3)
    hT = 1e-4 * T
    d2PdT2 = (pf(D, T + hT, 3) - pf(D, T - hT, 3)) / (2 * hT)

    def close(got, expected, scale):
        assert np.all(np.abs(got - expected) <= 1e-6 * (np.abs(expected) + scale))

    def d_dD(selector):
        h = 1e-4 * D
        return (pf(D + h, T, selector) - pf(D - h, T, selector)) / (2 * h)

    close(dPdD, d_dD(1), np.abs(P) / D)
    close(dPdT, (pf(D, T + hT, 1) - pf(D, T - hT, 1)) / (2 * hT), np.abs(P) / T)
    close(d_dD(4), -(dPdT - R * D) / D**2, np.abs(pf(D, T, 4)) / D)
    close(d_dD(5), (P - R * D * T) / D**2, np.abs(pf(D, T, 5)) / D)
    close(d_dD(6), T * d2PdT2 / D**2, np.abs(pf(D, T, 6)) / D)


def test_shapes_scalars_and_arguments(argon):
    D = np.array([[1.0, 10.0, 30.0]])
    T = np.array([[100.0], [200.0]])
    for selector in range(1, 7):
        out = argon.pressure_function(D, T, selector)
        assert out.shape == (2, 3) and out.dtype == np.float64
        for i in np.ndindex(out.shape):
            one = argon.pressure_function(D[0, i[1]], float(T[i[0], 0]), selector)
            assert type(one) is float and one == out[i]
    assert argon.pressure_function(0.0 * np.asarray(2.0), 120.0, 5) == argon.pressure_function(
        0.0, 120.0, 5)
    assert argon.pressure_function(np.zeros((0,)), 120.0, 1).shape == (0,)
    # No range checks: T <= 0 gives 0.
    assert argon.pressure_function([1.0, 2.0], [0.0, -5.0], 1).tolist() == [0.0, 0.0]
    for bad in (0, 7, -1):
        with pytest.raises(ValueError, match="selector"):
            argon.pressure_function(1.0, 100.0, bad)
    with pytest.raises(TypeError):
        argon.pressure_function(1.0, 100.0, 1.5)
    with pytest.raises(ValueError):
        argon.pressure_function([1.0, 2.0], [100.0, 110.0, 120.0], 1)
