"""Reference values of the equation of state's own phase equilibrium and
critical point, solved in 60-digit arithmetic (mpmath) from the coefficients
of data/*.COF, for tests/phase/equilibrium_test.cpp:

    PYTHONPATH=<build>/python /usr/bin/python3 tests/data/make_equilibrium_reference.py

Prints the C++ rows of the tables kCritical and kEquilibria. The fluidprop
module gives the starting values only; every value printed is the converged
high-precision solution (equal pressure and chemical potential to 1e-40):
pressure p = R rho T + sum G_k rho^n T^e + exp(GAMMA rho^2) sum G_k rho^n / T^m,
residual Helmholtz energy its density integral of (p - R rho T)/rho^2 in
closed form, mu = A_res + p/rho + R T ln rho; the critical point where
dp/drho = d2p/drho2 = 0.
"""

import os
import sys

import mpmath as mp

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from cof import fixedcol  # noqa: E402  (the project's reader of the fixed-column files)
import fluidprop  # noqa: E402

mp.mp.dps = 60
POLY = [(2, 1), (2, mp.mpf(1) / 2), (2, 0), (2, -1), (2, -2), (3, 1), (3, 0), (3, -1), (3, -2),
        (4, 1), (4, 0), (4, -1), (5, 0), (6, -1), (6, -2), (7, -1), (8, -1), (8, -2), (9, -2)]
EXPO = [(3, 2), (3, 3), (5, 2), (5, 4), (7, 2), (7, 3), (9, 2), (9, 4), (11, 2), (11, 3),
        (13, 2), (13, 3), (13, 4)]
FILES = [("PH2", 0), ("N2", 0), ("O2", 0), ("ARGON", 0), ("NF3", 0), ("METH", 1), ("C2H6", 1),
         ("C2H4", 0), ("C3H8", 1), ("ISOB", 1), ("NORB", 1)]


class Equation:
    def __init__(self, path, ihc):
        v, _ = fixedcol.read_file(path, ihc)
        self.G = [None] + [mp.mpf(v["G(%d)" % k]) for k in range(1, 33)]
        self.R, self.gam = mp.mpf(v["R"]), mp.mpf(v["GAMMA"])
        self.TTP = v["VP(7)"]

    def p(self, r, T):
        s = self.R * r * T + sum(self.G[k] * r ** n * T ** e for k, (n, e) in enumerate(POLY, 1))
        F = mp.exp(self.gam * r * r)
        return s + sum(self.G[k] * r ** n * F / T ** m for k, (n, m) in enumerate(EXPO, 20))

    def dp(self, r, T):
        s = self.R * T + sum(self.G[k] * n * r ** (n - 1) * T ** e
                             for k, (n, e) in enumerate(POLY, 1))
        F = mp.exp(self.gam * r * r)
        return s + sum(self.G[k] * (n * r ** (n - 1) + 2 * self.gam * r ** (n + 1)) * F / T ** m
                       for k, (n, m) in enumerate(EXPO, 20))

    def a_res(self, r, T):
        s = sum(self.G[k] * r ** (n - 1) * T ** e / (n - 1) for k, (n, e) in enumerate(POLY, 1))
        g = self.gam

        def integrals(x):  # int_0^x r^(2j-1) exp(g r^2) dr + const, j = 1..6
            F = mp.exp(g * x * x)
            out = [None, F / (2 * g)]
            for j in range(2, 7):
                out.append((F * x ** (2 * j - 2) - (2 * j - 2) * out[j - 1]) / (2 * g))
            return out
        a, z = integrals(r), integrals(mp.mpf(0))
        return s + sum(self.G[k] * (a[(n - 1) // 2] - z[(n - 1) // 2]) / T ** m
                       for k, (n, m) in enumerate(EXPO, 20))

    def mu(self, r, T):
        return self.a_res(r, T) + self.p(r, T) / r + self.R * T * mp.log(r)

    def equilibrium(self, T, rl, rv):
        """Newton on both densities: J = [[p'_l, -p'_v], [p'_l/rl, -p'_v/rv]]."""
        T, rl, rv = mp.mpf(T), mp.mpf(rl), mp.mpf(rv)
        for _ in range(60):
            F1 = self.p(rl, T) - self.p(rv, T)
            F2 = self.mu(rl, T) - self.mu(rv, T)
            y = (F1 / rl - F2) / (1 / rl - 1 / rv)
            x = y - F1
            rl, rv = rl + x / self.dp(rl, T), rv + y / self.dp(rv, T)
        F1 = self.p(rl, T) - self.p(rv, T)
        F2 = self.mu(rl, T) - self.mu(rv, T)
        assert abs(F1) < mp.mpf(10) ** -40 and abs(F2) < mp.mpf(10) ** -40 and rv < rl
        return self.p(rv, T), rl, rv

    def critical(self, T, rho):
        f = lambda r, t: [mp.diff(lambda x: self.p(x, t), r, 1),
                          mp.diff(lambda x: self.p(x, t), r, 2)]
        r, t = mp.findroot(f, (mp.mpf(rho), mp.mpf(T)))
        return t, r, self.p(r, t)


def main():
    crit, rows = [], []
    for stem, ihc in FILES:
        eq = Equation(os.path.join(ROOT, "data", stem + ".COF"), ihc)
        fl = fluidprop.Fluid(stem)
        c = fl.equation_critical_point
        Tc, rc, pc = eq.critical(c.T, c.D)
        crit.append('    {"%s", %s, %s, %s},' % (stem, mp.nstr(Tc, 17), mp.nstr(rc, 17),
                                                  mp.nstr(pc, 17)))
        Tc = float(Tc)
        temps = [eq.TTP, round(0.5 * (eq.TTP + Tc), 2), round(Tc * (1 - 1e-3), 3),
                 round(Tc * (1 - 1e-6), 6)]
        for T in temps:
            e = fl.equilibrium(T=T)
            p, rl, rv = eq.equilibrium(T, e.D_liquid, e.D_vapour)
            rows.append('    {"%s", %r, %s, %s, %s},' % (stem, T, mp.nstr(p, 17), mp.nstr(rl, 17),
                                                       mp.nstr(rv, 17)))
    print("// T K, D mol/L, P MPa")
    print("\n".join(crit))
    print("// T K, P MPa, D_liquid, D_vapour mol/L")
    print("\n".join(rows))


if __name__ == "__main__":
    main()
