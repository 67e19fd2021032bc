"""Ideal-gas functions of the program (src/eos/ideal_gas.cpp) and the para-hydrogen piecewise fit.

c = CPIG(1..9, column) as a list indexed 1..9 (c[0] unused)."""

import math

import numpy as np

R = 8.31434  # J/(mol K), built in


def cp0_over_R(c, T):
    T = np.asarray(T, dtype=float)
    x = c[9] / T
    E = np.exp(x)
    cp = c[8] * x * x * E / ((E - 1.0) ** 2)
    for i in range(1, 8):
        cp = cp + c[i] * T ** (i - 4)
    return cp


def h_integral(c, T):
    """h(T), antiderivative of Cp0/R (ideal_gas.cpp enthalpy_integral)."""
    x = c[9] / T
    E = math.exp(x)
    lnT = math.log(T)
    return (c[8] * T * x / (E - 1.0) - c[1] / (2.0 * T * T) - c[2] / T + c[3] * lnT + c[4] * T
            + c[5] * T * T / 2.0 + c[6] * T * T * T / 3.0 + c[7] * T * T * T * T / 4.0)


def s_integral(c, T):
    """s(T), antiderivative of Cp0/(R T) (ideal_gas.cpp entropy_integral)."""
    x = c[9] / T
    E = math.exp(x)
    lnT = math.log(T)
    T4inv = 1.0 / (T * T * T * T)
    return (c[8] * (x / (E - 1.0) - math.log(1.0 - 1.0 / E)) - c[1] * T * T4inv / 3.0
            - c[2] * T * T * T4inv / 2.0 - c[3] / T + c[4] * lnT + c[5] * T + c[6] * T * T / 2.0
            + c[7] * T * T * T / 3.0)


def H0_without_constant(c, T):
    return R * h_integral(c, T)


def S0_without_constant(c, T):
    return R * s_integral(c, T)


# ------------------------------------------------------------------ para-hydrogen

def ph2_reference_cp0_over_R(ph2, T):
    """Current reference ideal-gas Cp0/R of para-hydrogen: a0 + sum a_k y^2 e^y/(e^y - 1)^2."""
    T = np.asarray(T, dtype=float)
    out = ph2["a0"] + 0 * T
    for a, v in zip(ph2["a_k"], ph2["v_k_K"]):
        y = v / T
        E = np.exp(y)
        out = out + a * y * y * E / (E - 1.0) ** 2
    return out


def _basis(T, u):
    T = np.asarray(T, dtype=float)
    x = u / T
    E = np.exp(x)
    cols = [T ** (i - 4) for i in range(1, 8)] + [x * x * E / (E - 1.0) ** 2]
    return np.column_stack(cols)


def _rel_lsq(T, target, u):
    """Rows 1-8 minimising the relative Cp0 deviation (weights 1/Cp0) at fixed u; columns
    scaled for the solve."""
    A = _basis(T, u) / target[:, None]
    scale = np.sqrt((A * A).sum(axis=0))
    sol, *_ = np.linalg.lstsq(A / scale, np.ones_like(target), rcond=None)
    coef = sol / scale
    dev = np.max(np.abs(_basis(T, u) @ coef / target - 1.0))
    return coef, dev


def fit_ph2(lit):
    """Column 2 rows 1-8 (140..450 K, 320 T) and column 3 rows 1-8 (40..140 K, 300 T) with a
    shared u scanned 300..2000 K by 10 K; kept: the u with the smallest larger-of-the-two
    largest relative deviations. Returns (u, col2[1..8], col3[1..8], maxdev, at_T)."""
    ph2 = lit["para_hydrogen_ideal_gas"]
    T2 = np.linspace(140.0, 450.0, 320)
    T3 = np.linspace(40.0, 140.0, 300)
    y2 = ph2_reference_cp0_over_R(ph2, T2)
    y3 = ph2_reference_cp0_over_R(ph2, T3)
    best = None
    for k in range(0, 171):
        u = 300.0 + 10.0 * k
        c2, d2 = _rel_lsq(T2, y2, u)
        c3, d3 = _rel_lsq(T3, y3, u)
        m = max(d2, d3)
        if best is None or m < best[0]:
            best = (m, u, c2, c3)
    m, u, c2, c3 = best
    # where the largest deviation is reached
    r2 = np.abs(_basis(T2, u) @ c2 / y2 - 1.0)
    r3 = np.abs(_basis(T3, u) @ c3 / y3 - 1.0)
    at = T2[np.argmax(r2)] if r2.max() >= r3.max() else T3[np.argmax(r3)]
    return u, [float(x) for x in c2], [float(x) for x in c3], float(m), float(at)


def ph2_max_dev(lit, col2, col3):
    """Largest relative deviation of the two sets (lists c[1..9]) from the reference Cp0 on the
    fit grids."""
    ph2 = lit["para_hydrogen_ideal_gas"]
    T2 = np.linspace(140.0, 450.0, 320)
    T3 = np.linspace(40.0, 140.0, 300)
    d2 = np.abs(cp0_over_R(col2, T2) / ph2_reference_cp0_over_R(ph2, T2) - 1).max()
    d3 = np.abs(cp0_over_R(col3, T3) / ph2_reference_cp0_over_R(ph2, T3) - 1).max()
    return float(max(d2, d3))
