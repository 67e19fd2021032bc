"""Melting curves: the published curves, their exact rewrite p = a + b T^c, the two-term fit
(ARGON, METH, C2H6, C2H4), the NF3 choice and the triple-point anchoring of MELT(1)."""

import math
import re

import numpy as np
from scipy import optimize

from .fixedcol import round_sig


class Published:
    """The published melting curve of a fluid: p(T) in MPa, dp/dT, T(p)."""

    def __init__(self, lit):
        self.pub = lit["melting"].get("published")
        if self.pub is None:
            raise ValueError("no published melting curve")
        pub = self.pub
        if "branches" in pub:  # 'T < X K: p = A (1 + B ((T/C)^D - 1))' (Pa)
            pat = re.compile(r"T (<|>=) ([0-9.eE+-]+) K: p = ([0-9.eE+-]+) \(1 \+ ([0-9.eE+-]+) "
                             r"\(\(T/([0-9.eE+-]+)\)\^([0-9.eE+-]+) - 1\)\)")
            self.branches = []
            for b in pub["branches"]:
                m = pat.match(b)
                if not m:
                    raise ValueError("cannot read branch %r" % b)
                self.branches.append((m.group(1), float(m.group(2))) +
                                     tuple(float(m.group(k)) for k in (3, 4, 5, 6)))
            self.kind = "branches"
        elif "coefficients" in pub:  # PH2: two pieces p = a + b T^c (MPa), split at 22 K
            self.kind = "pieces"
            self.c = pub["coefficients"]
        else:
            self.kind = "reduced"

    def p(self, T):
        T = np.asarray(T, dtype=float)
        if self.kind == "reduced":
            pub = self.pub
            th = T / pub["Tref_K"]
            S = pub.get("a0", 0.0) + 0 * th
            for a, t in zip(pub.get("a1", []), pub.get("t1", [])):
                S = S + a * th ** t
            for a, t in zip(pub.get("a2", []), pub.get("t2", [])):
                S = S + a * (th ** t - 1.0)
            pa = pub["Pref_Pa"] * S if pub["type"] == 1 else pub["Pref_Pa"] + S
            return pa / 1e6
        if self.kind == "pieces":
            a1, b1, c1, a2, b2, c2 = self.c
            return np.where(T < 22.0, a1 + b1 * T ** c1, a2 + b2 * T ** c2)
        out = np.zeros_like(T)
        for op, x, A, B, C, D in self.branches:
            sel = (T < x) if op == "<" else (T >= x)
            out = np.where(sel, A * (1.0 + B * ((T / C) ** D - 1.0)) / 1e6, out)
        return out

    def dpdT(self, T, h=1e-6):
        T = np.asarray(T, dtype=float)
        return (self.p(T * (1 + h)) - self.p(T * (1 - h))) / (2 * h * T)

    def T(self, p, lo, hi):
        """Melting temperature at pressure p (MPa), between lo and hi K."""
        f = lambda t: float(self.p(t)) - p
        while f(hi) < 0:
            hi *= 1.5
        return optimize.brentq(f, lo, hi, xtol=1e-14, rtol=4 * np.finfo(float).eps)


def exact_rewrite(lit):
    """(a, b, c) in MPa of a published curve with one temperature term, exactly:
    S = a0 + a1 theta^t: type 1 a = Pref a0, b = Pref a1/Tref^t; type 2 a = Pref + a0, b = a1/Tref^t;
    S = a0 + a2 (theta^t - 1): type 1 a = Pref (a0 - a2), b = Pref a2/Tref^t; type 2
    a = Pref + a0 - a2, b = a2/Tref^t (all divided by 1e6); b rounded to 15 digits."""
    pub = lit["melting"]["published"]
    a1, a2 = pub.get("a1", []), pub.get("a2", [])
    if len(a1) + len(a2) != 1:
        raise ValueError("not a single power law")
    Tref, Pref, a0 = pub["Tref_K"], pub["Pref_Pa"], pub.get("a0", 0.0)
    if a1:
        k, c, shift = a1[0], pub["t1"][0], 0.0
    else:
        k, c, shift = a2[0], pub["t2"][0], a2[0]
    if pub["type"] == 1:
        a, b = Pref * (a0 - shift) / 1e6, Pref * k / Tref ** c / 1e6
    else:
        a, b = (Pref + a0 - shift) / 1e6, k / Tref ** c / 1e6
    return round_sig(a, 15), round_sig(b, 15), float(c)


def fit(lit, Tt, PMAX, npts=60, c_start=1.8):
    """a, b, c of p = a + b T^c by least squares in temperature to the published curve:
    60 pressures equally spaced from max(p(Tt), 0) to 1.2 PMAX, residual (a + b T^c - p)/(dp/dT)
    with the published slope at each point. For fixed c, a and b are linear; c is found by a
    Levenberg-Marquardt fit of the three started at c = 1.8 (a, b from the linear fit), then c
    polished by a one-dimensional minimisation with a, b solved linearly."""
    pub = Published(lit)
    p0 = max(float(pub.p(Tt)), 0.0)
    ps = np.linspace(p0, 1.2 * PMAX, npts)
    Ts = np.array([pub.T(p, 0.5 * Tt, 3 * Tt) for p in ps])
    w = 1.0 / pub.dpdT(Ts)

    def ab(c):
        A = np.column_stack([w, w * Ts ** c])
        sol, *_ = np.linalg.lstsq(A, w * ps, rcond=None)
        return sol

    def ss(c):
        a, b = ab(c)
        r = w * (a + b * Ts ** c - ps)
        return float(r @ r)

    a, b = ab(c_start)
    r = optimize.least_squares(lambda x: w * (x[0] + x[1] * Ts ** x[2] - ps), [a, b, c_start],
                               xtol=1e-15, ftol=1e-15, gtol=1e-15,
                               x_scale=[abs(a), abs(b), c_start], method="lm")
    c = r.x[2]
    # polish: the exact minimum in c with a, b solved linearly (variable projection)
    # (kept only when the minimum lies inside the bracket: for C2H4, whose published curve
    # has a kink, the objective keeps falling towards small c and the result is that of the
    # Levenberg-Marquardt path from c = 1.8)
    res = optimize.minimize_scalar(ss, bounds=(c * 0.99, c * 1.01), method="bounded",
                                   options={"xatol": 1e-13 * c})
    if abs(res.x / c - 1.0) < 0.009 and res.fun <= ss(c):
        c = res.x
        a, b = ab(c)
    else:
        a, b = r.x[0], r.x[1]
    return float(a), float(b), float(c), {"T": Ts, "p": ps}


def anchored_melt1(PTP, TTP, b, c):
    """MELT(1) := PTP - MELT(2) TTP^MELT(3) with 14 significant digits, so that p_m(TTP) = PTP."""
    return round_sig(PTP - b * TTP ** c, 14)


def nf3_choice(pt, Tt, A, c):
    """NF3: p = pt + A ((T/Tt)^c - 1): MELT(1) = pt - A, MELT(2) = A/Tt^c, MELT(3) = c."""
    return round_sig(pt - A, 15), round_sig(A / Tt ** c, 15), float(c)


def max_dT(lit, melt, Tt, PMAX, n=400):
    """Largest |T_file(p) - T_published(p)| (K) from Tt to the PMAX temperature, and the value
    at PMAX: melt = (a, b, c) (MELT(1..3))."""
    pub = Published(lit)
    a, b, c = melt
    p_lo = max(float(pub.p(Tt)), a + b * Tt ** c, 1e-12)
    ps = np.linspace(p_lo, PMAX, n)
    Tpub = np.array([pub.T(p, 0.5 * Tt, 3 * Tt) for p in ps])
    Tfile = ((ps - a) / b) ** (1.0 / c)
    d = Tfile - Tpub
    i = int(np.argmax(np.abs(d)))
    return float(d[i]), float(d[-1])
