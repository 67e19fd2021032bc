"""The fits of the recomposition that need the equation of state (literature README, "Fits and
choices"), and the program's own formulas they are judged with (vapour_pressure.cpp,
saturated_density.cpp, dielectric.cpp, critical_enhancement.cpp)."""

import itertools
import math

import numpy as np
from scipy import optimize

from .fixedcol import round_sig

# ------------------------------------------------------------------ program formulas


def vapour_pressure(vp, T):
    """vp = {i: VP(i)}; vapour_pressure.cpp."""
    T = np.asarray(T, dtype=float)
    x = (1.0 - vp[7] / T) / (1.0 - vp[7] / vp[8])
    base = 1.0 - x
    last = np.where(base > 0.0, np.abs(base) ** vp[6], 0.0)
    s = vp[1] * x + vp[2] * x * x + vp[3] * x * x * x + vp[4] * x * x * x * x + vp[5] * x * last
    return vp[9] * np.exp(s)


def _general_form(T, TC, TTP, DC, anchor, D, first, last):
    T = np.asarray(T, dtype=float)
    n = math.trunc(TC)
    te = np.where(T > n, n, T)
    x = (te - TC) / (TTP - TC)
    with np.errstate(all="ignore"):
        s = D[first] * np.log(x)
        num = -3
        for k in range(first + 1, last + 1):
            s = s + D[k] * (1.0 - x ** (num / 3.0))
            num += 1
            if num == 0:
                num += 1
        rho = DC + (anchor - DC) * np.exp(s)
        rho = np.where(T > n, rho - (rho - DC) * (T - n), rho)
    return np.where(T >= 0.99999 * TC, DC, rho)


def saturated_liquid_density(f, T):
    """f: dict of element values (DSAT(k), DLTP, DC, VP(7), VP(8)); saturated_density.cpp."""
    D = {k: f.get("DSAT(%d)" % k, 0.0) for k in range(1, 23)}
    TC, TTP, DC = f["VP(8)"], f["VP(7)"], f["DC"]
    if f["IHC"]:
        T = np.asarray(T, dtype=float)
        x = (T - TC) / (TTP - TC)
        with np.errstate(all="ignore"):
            s = (D[7] * np.log(x) + D[8] * (1.0 - 1.0 / x) + D[9] * (1.0 - x ** (-2.0 / 3.0))
                 + D[10] * (1.0 - x ** (-1.0 / 3.0)) + D[11] * (1.0 - x ** (1.0 / 3.0))
                 + D[12] * (1.0 - x ** (2.0 / 3.0)) + D[13] * (1.0 - x))
            rho = DC + (f["DLTP"] - DC) * np.exp(s)
        return np.where(T >= TC, DC, rho)
    return _general_form(T, TC, TTP, DC, f["DLTP"], D, 14, 20)


def saturated_vapour_density(f, T):
    D = {k: f.get("DSAT(%d)" % k, 0.0) for k in range(1, 23)}
    TC, TTP, DC = f["VP(8)"], f["VP(7)"], f["DC"]
    if f["IHC"]:
        T = np.asarray(T, dtype=float)
        with np.errstate(all="ignore"):
            L = math.log(DC / D[21])
            tau = (TC - T) / (TC - TTP)
            w = TC * tau / T
            s = (D[1] * w + D[2] * tau ** D[22] + D[3] * tau
                 + D[4] * tau ** (4.0 / 3.0) + D[5] * tau ** (5.0 / 3.0) + D[6] * tau * tau)
            rho = DC * np.exp(-L * s)
        return np.where(T >= TC, DC, rho)
    return _general_form(T, TC, TTP, DC, D[21], D, 1, 13)


def dielectric_constant(f, p, rho, T):
    c = f
    if f["IHC"]:
        cc = (c["DIEL(1)"] + c["DIEL(2)"] * rho + c["DIEL(3)"] * (rho * rho)
              + c["DIEL(4)"] * np.log(f["VP(8)"] / T + 1.0) + c["DIEL(5)"] * p)
    else:
        cc = (c["DIEL(1)"] + c["DIEL(2)"] * rho + c["DIEL(3)"] * (rho * rho)
              + c["DIEL(4)"] * (rho * rho * rho) + c["DIEL(5)"] * p + c["DIEL(6)"] * T)
    return (2.0 * rho * cc + 1.0) / (1.0 - rho * cc)


def melting_pressure(f, T):
    if f["IPH2"] == 1 and T >= 22.0:
        return f["MELT(4)"] + f["MELT(5)"] * T ** f["MELT(6)"]
    return f["MELT(1)"] + f["MELT(2)"] * T ** f["MELT(3)"]


# ------------------------------------------------------------------ equilibrium grid


def equilibrium_temperatures(Tt, Tc, Tcrit, n=160):
    Tend = (1.0 - 1e-4) * min(Tc, Tcrit)
    s = np.linspace(0.0, 1.0, n)
    return Tt + (Tend - Tt) * (1.0 - (1.0 - s) ** 2.5)


# ------------------------------------------------------------------ vapour pressure

EPS_GRID = [round(0.50 + 0.05 * k, 2) for k in range(71)]
WEIGHTS = [0.3, 0.1, 0.03, 0.01, 0.003, 0.001]
VP_TARGET = 2e-4
LOW_P = 0.001  # MPa (1 kPa)


def _vp_lp(x, y, eps, w, constraint):
    """Minimax of w (A a - y) by linear programming; returns (t, a)."""
    base = np.where(1.0 - x > 0.0, np.abs(1.0 - x) ** eps, 0.0)
    A = np.column_stack([x, x ** 2, x ** 3, x ** 4, x * base])
    m = len(y)
    # variables a1..a5, t; minimise t
    c = np.zeros(6)
    c[5] = 1.0
    WA = w[:, None] * A
    Aub = np.vstack([np.hstack([WA, -np.ones((m, 1))]), np.hstack([-WA, -np.ones((m, 1))])])
    bub = np.concatenate([w * y, -w * y])
    Aeq = beq = None
    if constraint is not None:
        Aeq = np.array([[1.0, 1.0, 1.0, 1.0, 0.0, 0.0]])
        beq = np.array([constraint])
    res = optimize.linprog(c, A_ub=Aub, b_ub=bub, A_eq=Aeq, b_eq=beq,
                           bounds=[(None, None)] * 6, method="highs",
                           options={"primal_feasibility_tolerance": 1e-10,
                                    "dual_feasibility_tolerance": 1e-10})
    if not res.success:
        return math.inf, None
    return res.x[5], res.x[:5]


def fit_vapour_pressure(T, p, Tt, Tc, pt, constraint):
    """VP(1..6) by minimax (see README). T, p: points (equilibria, plus the critical point).
    constraint: ln(PC/pt) or None. Returns dict with a, eps, weight."""
    T = np.asarray(T, dtype=float)
    p = np.asarray(p, dtype=float)
    x = (1.0 - Tt / T) / (1.0 - Tt / Tc)
    y = np.log(p / pt)
    low = p < LOW_P

    def scan(wlow):
        w = np.where(low, wlow, 1.0)
        best = None
        for eps in EPS_GRID:
            t, a = _vp_lp(x, y, eps, w, constraint)
            if a is not None and (best is None or t < best[0]):
                best = (t, eps, a)
        return best

    def devs(eps, a):
        vp = {1: a[0], 2: a[1], 3: a[2], 4: a[3], 5: a[4], 6: eps, 7: Tt, 8: Tc, 9: pt}
        d = np.abs(vapour_pressure(vp, T) / p - 1.0)
        return d

    t, eps, a = scan(1.0)
    d = devs(eps, a)
    chosen = {"a": a, "eps": eps, "weight": None}
    if d.max() > VP_TARGET:
        for wlow in WEIGHTS:
            t2, eps2, a2 = scan(wlow)
            d2 = devs(eps2, a2)
            if d2[~low].max() <= VP_TARGET:
                chosen = {"a": a2, "eps": eps2, "weight": wlow}
                break
    return chosen


# ------------------------------------------------------------------ least squares helpers


def lsi(E, f, G, h):
    """min ||E c - f|| subject to G c >= h (Lawson & Hanson: LSI -> LDP -> NNLS)."""
    Q, Rm = np.linalg.qr(E)
    Rinv = np.linalg.inv(Rm)
    fq = Q.T @ f
    Gh = G @ Rinv
    hh = h - Gh @ fq
    n = E.shape[1]
    Ep = np.vstack([Gh.T, hh[None, :]])
    fp = np.zeros(n + 1)
    fp[n] = 1.0
    u, _ = optimize.nnls(Ep, fp, maxiter=50 * Ep.shape[1])
    r = Ep @ u - fp
    if np.linalg.norm(r) < 1e-14:
        raise ValueError("side conditions incompatible")
    z = -r[:n] / r[n]
    return Rinv @ (z + fq)


def check_grid(Tt, Tc):
    """400 T from Tt to 0.999 Tc plus 40 T up to Tc (1 - 1e-6)."""
    return np.concatenate([np.linspace(Tt, 0.999 * Tc, 400),
                           np.linspace(0.999 * Tc, Tc * (1 - 1e-6), 41)[1:]])


def _sane(rho, DC, liquid):
    if not np.all(np.isfinite(rho)):
        return False
    d = np.diff(rho)
    if liquid:
        return bool(np.all(rho >= DC) and np.all(d <= 0.0))
    return bool(np.all(rho <= DC) and np.all(d >= 0.0))


def fit_saturated_densities(f, T, rl, rv, Tfit):
    """DSAT by subsets (README). f: element values with VP(7), VP(8), DC, DLTP, DSAT(21), IHC.
    T, rl, rv: equilibria. Returns (dict DSAT(k) -> value, info)."""
    TC, TTP, DC = f["VP(8)"], f["VP(7)"], f["DC"]
    sel = T <= Tfit
    T, rl, rv = T[sel], rl[sel], rv[sel]
    grid = check_grid(TTP, TC)
    x = (T - TC) / (TTP - TC)
    out = {}
    info = {}

    def rounded(d):
        return {k: round_sig(v, 15) for k, v in d.items()}

    # ---- liquid (both families): ln x always; power terms
    if f["IHC"]:
        names = ["DSAT(%d)" % k for k in range(7, 14)]
        powers = [-1.0, -2.0 / 3.0, -1.0 / 3.0, 1.0 / 3.0, 2.0 / 3.0, 1.0]
    else:
        names = ["DSAT(%d)" % k for k in range(14, 21)]
        powers = [-1.0, -2.0 / 3.0, -1.0 / 3.0, 1.0 / 3.0, 2.0 / 3.0, 1.0]
    cols = [np.log(x)] + [1.0 - x ** e for e in powers]
    y = np.log((rl - DC) / (f["DLTP"] - DC))
    w = np.abs(rl - DC) / rl
    best = None
    for r in range(0, len(powers) + 1):
        for sub in itertools.combinations(range(1, len(powers) + 1), r):
            idx = [0] + list(sub)
            A = np.column_stack([cols[i] for i in idx])
            # the side condition at Tt (x = 1: every term 0) is met by construction: the form
            # gives DLTP there, the equilibrium density rounded to 15 digits
            cons = x != 1.0
            try:
                c = lsi(w[:, None] * A, w * y, A[cons], y[cons])
            except (ValueError, np.linalg.LinAlgError):
                continue
            d = {n: 0.0 for n in names}
            for i, ci in zip(idx, c):
                d[names[i]] = float(ci)
            trial = dict(f)
            trial.update(rounded(d))
            est = saturated_liquid_density(trial, T)
            dev = float(np.max(np.abs(est / rl - 1.0)))
            if not _sane(saturated_liquid_density(trial, grid), DC, True):
                continue
            if best is None or dev < best[0]:
                best = (dev, d, idx)
    if best is None:
        raise RuntimeError("no sane liquid subset")
    out.update(best[1])
    info["liquid_terms"] = best[2]

    # ---- vapour
    if f["IHC"]:
        L = math.log(DC / f["DSAT(21)"])
        tau = (TC - T) / (TC - TTP)
        Sdat = np.log(DC / rv) / L
        tauTt = 1.0
        other = [("DSAT(1)", lambda tt, TT: TC * tt / TT), ("DSAT(3)", lambda tt, TT: tt),
                 ("DSAT(4)", lambda tt, TT: tt ** (4.0 / 3.0)),
                 ("DSAT(5)", lambda tt, TT: tt ** (5.0 / 3.0)), ("DSAT(6)", lambda tt, TT: tt * tt)]
        bestv = None
        for k22 in range(25, 60):
            e22 = round(0.01 * k22, 2)
            for r in range(1, 6):
                for sub in itertools.combinations(range(5), r):
                    A = np.column_stack([tau ** e22] + [other[i][1](tau, T) for i in sub])
                    a0 = np.array([tauTt ** e22] + [other[i][1](tauTt, TTP) for i in sub])
                    # least squares of L (A s - Sdat) with a0 . s = 1 (KKT system)
                    n = A.shape[1]
                    K = np.zeros((n + 1, n + 1))
                    K[:n, :n] = A.T @ A
                    K[:n, n] = a0
                    K[n, :n] = a0
                    rhs = np.concatenate([A.T @ Sdat, [1.0]])
                    try:
                        sol = np.linalg.solve(K, rhs)[:n]
                    except np.linalg.LinAlgError:
                        continue
                    d = {"DSAT(%d)" % k: 0.0 for k in range(1, 7)}
                    d["DSAT(2)"] = float(sol[0])
                    for i, si in zip(sub, sol[1:]):
                        d[other[i][0]] = float(si)
                    trial = dict(f)
                    trial.update(rounded(d))
                    trial["DSAT(22)"] = e22
                    est = saturated_vapour_density(trial, T)
                    dev = float(np.max(np.abs(est / rv - 1.0)))
                    if not _sane(saturated_vapour_density(trial, grid), DC, False):
                        continue
                    if bestv is None or dev < bestv[0]:
                        bestv = (dev, d, e22, sub)
        if bestv is None:
            raise RuntimeError("no sane vapour subset")
        out.update(bestv[1])
        out["DSAT(22)"] = bestv[2]
        info["vapour_terms"] = bestv[3]
        info["DSAT(22)"] = bestv[2]
    else:
        names = ["DSAT(%d)" % k for k in range(1, 14)]
        powers = [-1.0, -2.0 / 3.0, -1.0 / 3.0] + [k / 3.0 for k in range(1, 10)]
        colsv = [np.log(x)] + [1.0 - x ** e for e in powers]
        y = np.log((rv - DC) / (f["DSAT(21)"] - DC))
        w = np.abs(rv - DC) / rv
        best = None
        for r in range(0, len(powers) + 1):
            for sub in itertools.combinations(range(1, len(powers) + 1), r):
                idx = [0] + list(sub)
                A = np.column_stack([colsv[i] for i in idx])
                c, *_ = np.linalg.lstsq(w[:, None] * A, w * y, rcond=None)
                d = {n: 0.0 for n in names}
                for i, ci in zip(idx, c):
                    d[names[i]] = float(ci)
                trial = dict(f)
                trial.update(rounded(d))
                est = saturated_vapour_density(trial, T)
                dev = float(np.max(np.abs(est / rv - 1.0)))
                if best is not None and dev >= best[0]:
                    continue
                if not _sane(saturated_vapour_density(trial, grid), DC, False):
                    continue
                best = (dev, d, idx)
        if best is None:
            raise RuntimeError("no sane vapour subset")
        out.update(best[1])
        info["vapour_terms"] = best[2]
    return rounded(out), info


def dsat_deviations(f, T, rl, rv, Tfit):
    sel = T <= Tfit
    dl = saturated_liquid_density(f, T) / rl - 1.0
    dv = saturated_vapour_density(f, T) / rv - 1.0
    return {"liquid_max": float(np.max(np.abs(dl[sel]))), "vapour_max": float(np.max(np.abs(dv[sel]))),
            "liquid_min_signed": float(np.min(dl[sel])),
            "liquid_max_to_end": float(np.max(np.abs(dl))), "vapour_max_to_end": float(np.max(np.abs(dv)))}


# ------------------------------------------------------------------ dielectric


def published_dielectric(pub, rho, T):
    rc = np.asarray(rho, dtype=float) / 1000.0
    T0 = pub["T0_K"]
    A = pub["a0_a1"][0] + pub["a0_a1"][1] * (T / T0 - 1.0)
    B = pub["b0_b1"][0] + pub["b0_b1"][1] * (T0 / T - 1.0)
    C = pub["c0_c1"][0] + pub["c0_c1"][1] * (T0 / T - 1.0)
    Pm = A + pub["Au"] / T + B * rc + C * rc ** pub["D"]
    x = rc * Pm
    if pub["form"] == 1:
        return (1.0 + 2.0 * x) / (1.0 - x)
    return (1.0 + 9.0 * x + 3.0 * np.sqrt(9.0 * x * x + 2.0 * x + 1.0)) / 4.0


def fit_dielectric(f, pub, states):
    """states: list of (p, rho, T). Least squares of (eps - 1)/((eps + 2) rho), weights rho."""
    p = np.array([s[0] for s in states])
    rho = np.array([s[1] for s in states])
    T = np.array([s[2] for s in states])
    eps = published_dielectric(pub, rho, T)
    target = (eps - 1.0) / ((eps + 2.0) * rho)
    if f["IHC"]:
        A = np.column_stack([np.ones_like(rho), rho, rho ** 2, np.log(f["VP(8)"] / T + 1.0), p])
    else:
        A = np.column_stack([np.ones_like(rho), rho, rho ** 2, rho ** 3, p, T])
    c, *_ = np.linalg.lstsq(rho[:, None] * A, rho * target, rcond=None)
    d = {"DIEL(%d)" % (i + 1): round_sig(float(ci), 15) for i, ci in enumerate(c)}
    if f["IHC"]:
        d["DIEL(6)"] = 0.0
    return d


def dielectric_max_dev(f, pub, states):
    p = np.array([s[0] for s in states])
    rho = np.array([s[1] for s in states])
    T = np.array([s[2] for s in states])
    return float(np.max(np.abs(dielectric_constant(f, p, rho, T) - published_dielectric(pub, rho, T))))


# ------------------------------------------------------------------ scaled equation

BETA, GAMMA_C, DELTA = 0.355, 1.19, 4.3521127


def scaled_K_general(x0, E1, E2, rs, tau, d, beta=BETA, gamma=GAMMA_C, delta=DELTA):
    """K* = 1/(rs^2 q) of critical_enhancement.cpp scaled_compressibility (d > 0)."""
    x = tau / d ** (1.0 / beta)
    y = (x0 + x) / x0
    yy = y ** (beta * 2.0)
    u = E2 * yy + 1.0
    w = u ** ((gamma - 1.0) / (beta * 2.0))
    h = (E1 * y) * w
    hp = (E1 / x0) * w + ((((gamma - 1.0) / x0) * E1) * E2) * u ** (
        ((gamma - 1.0) - beta * 2.0) / (beta * 2.0)) * yy
    q = (delta * h - (x / beta) * hp) * d ** (delta - 1.0)
    return 1.0 / ((rs * rs) * q)


def scaled_chi_hc(x0, E1, E2, dT, dr, beta=BETA, gamma=GAMMA_C, delta=DELTA):
    """chi of critical_enhancement.cpp critical_enhancement_hc, inside the region (dr > 0)."""
    x = dT / dr ** (1.0 / beta)
    y = (x0 + x) / x0
    yy = y ** (beta * 2.0)
    w = ((E2 + 1.0) / (E2 * yy + 1.0)) ** ((gamma - 1.0) / (beta * 2.0))
    return (w * dr ** (-gamma / beta)) / (
        E1 * (delta + ((y - 1.0) * ((delta - 1.0 / beta) + E2 * yy)) / (E2 * yy + 1.0)))


def edge_points(Tc, rhoc, dTe):
    pts = []
    for k in range(-10, 11):
        if k == 0:
            continue
        pts.append((rhoc * (1.0 + 0.025 * k), Tc * (1.0 + dTe)))
    for T in np.linspace(Tc * (1.0 - dTe), Tc * (1.0 + dTe), 21):
        pts.append((rhoc * 0.75, T))
        pts.append((rhoc * 1.25, T))
    return pts


def fit_scaled(model, logK, starts):
    """model(x0, E1, E2) -> ln K* array; least squares in the logarithms of the parameters."""
    best = None
    for x0s, E2s in starts:
        p0 = np.log([x0s, 1.0, E2s])
        fun = lambda q: model(*np.exp(q)) - logK
        try:
            r = optimize.least_squares(fun, p0, xtol=1e-15, ftol=1e-15, gtol=1e-15, max_nfev=5000)
        except (ValueError, FloatingPointError):
            continue
        if np.all(np.isfinite(r.fun)) and (best is None or r.cost < best.cost):
            best = r
    x0, E1, E2 = np.exp(best.x)
    return float(x0), float(E1), float(E2)


SCALED_STARTS = [(x0, e2) for x0 in (0.05, 0.1, 0.2, 0.5) for e2 in (0.1, 1.0, 5.0)]
