"""Every use of the equation of state by the recomposition: the project's Python module
`fluidprop` on a (provisional) coefficient file. The module gives the six selectors of the
pressure function, the equation's own phase equilibrium and its critical point; the isotherm
segments, the roots on them and the caloric residuals below are built on the pressure function.

The module is built with the project (target fluidprop_python, into <build>/python); the
recompose script puts <root>/build/python on the path, any other build is named by PYTHONPATH.
"""

import math
import os

import numpy as np
from scipy import optimize

from . import fixedcol

try:
    import fluidprop
except ImportError as e:  # no point in going on: every fit needs the equation
    raise ImportError("the recomposition needs the project's Python module fluidprop: build it "
                      "(cmake --build <build> --target fluidprop_python) and put <build>/python "
                      "on PYTHONPATH") from e
if not hasattr(fluidprop.Fluid, "equilibrium"):
    raise ImportError("the fluidprop module at %s predates the equation's phase equilibrium: "
                      "rebuild it (target fluidprop_python)" % fluidprop.__file__)

R_BUILTIN_J = 8.31434   # J/(mol K): ideal-gas functions
R_BUILTIN_EOS = 0.00831434  # MPa L/(mol K): the caloric functions' own constant
P0 = 0.101325           # MPa, reference pressure of S0
_RTOL = 4 * np.finfo(float).eps  # the smallest relative tolerance brentq accepts


def backend():
    return "fluidprop module %s (%s)" % (fluidprop.__version__, fluidprop.__file__)


class Equation:
    """The equation of state of one coefficient set (a .COF path)."""

    def __init__(self, path):
        self.path = os.path.abspath(path)
        self._fluid = fluidprop.Fluid(self.path)
        self.R = fixedcol.read_file(self.path)[0]["R"]  # MPa L/(mol K), the equation's own

    # -- the six selectors
    def pressure_function(self, rho, T, selector):
        return self._fluid.pressure_function(rho, T, selector)

    def p(self, rho, T):
        return self.pressure_function(rho, T, 1)

    def dpdrho(self, rho, T):
        return self.pressure_function(rho, T, 2)

    def a_res(self, rho, T):
        """Residual Helmholtz energy, kJ/mol: X5(rho) - X5(0)."""
        zero = 0.0 * np.asarray(rho)
        return self.pressure_function(rho, T, 5) - self.pressure_function(zero, T, 5)

    def s_res(self, rho, T):
        """Residual entropy, kJ/(mol K): X4(rho) - X4(0)."""
        zero = 0.0 * np.asarray(rho)
        return self.pressure_function(rho, T, 4) - self.pressure_function(zero, T, 4)

    def mu(self, rho, T):
        """Chemical potential without its ideal-gas function of T alone, kJ/mol:
        residual Helmholtz energy + p/rho + R T ln rho (R of the equation)."""
        return self.a_res(rho, T) + self.p(rho, T) / rho + self.R * T * np.log(rho)

    # -- isotherms
    def isotherm(self, T, top):
        """Rising segments of the isotherm at T on [0, top]: (rho_sv, rho_sl, rho_end) = end
        of the first rising segment (the vapour spinodal, or where a single rising segment ends),
        start of the last rising segment (the liquid spinodal; None when the isotherm has one
        rising segment only) and its end (a local maximum, or top)."""
        DC = self._fluid.critical_density
        grid = np.concatenate([np.geomspace(1e-10 * DC, 0.5 * DC, 1500)[:-1],
                               np.linspace(0.5 * DC, top, 8000)])
        d = self.dpdrho(grid, T)
        rising = d > 0.0
        f = lambda r: self.dpdrho(r, T)
        n = len(grid)

        def end_of_run(i):  # i: last rising index of a run
            if i == n - 1:
                return top
            return optimize.brentq(f, grid[i], grid[i + 1], xtol=1e-300, rtol=_RTOL, maxiter=500)

        if rising.all():
            return top, None, top
        i0 = int(np.argmax(~rising))          # first grid point that does not rise
        rho_sv = end_of_run(i0 - 1)
        j = n - 1
        while j >= 0 and not rising[j]:      # falling tail beyond the high-density maximum
            j -= 1
        if j < i0:                            # one rising segment only
            return rho_sv, None, rho_sv
        rho_end = end_of_run(j)
        k = j
        while k >= 0 and rising[k]:
            k -= 1
        rho_sl = optimize.brentq(f, grid[k], grid[k + 1], xtol=1e-300, rtol=_RTOL, maxiter=500)
        return rho_sv, rho_sl, rho_end

    def _root(self, p, T, lo, hi):
        """Density between lo and hi where p(rho, T) = p (p monotonic there)."""
        g = lambda r: self.p(r, T) - p
        flo, fhi = g(lo), g(hi)
        if flo == 0.0:
            return lo
        if fhi == 0.0:
            return hi
        if (flo > 0) == (fhi > 0):
            raise ValueError("no root of p = %r at T = %r in [%r, %r]" % (p, T, lo, hi))
        r = optimize.brentq(g, lo, hi, xtol=1e-300, rtol=_RTOL, maxiter=500)
        # Newton polish (dp/drho > 0 on a rising segment)
        for _ in range(3):
            d = self.dpdrho(r, T)
            if not d > 0:
                break
            rn = r - g(r) / d
            if not (lo <= rn <= hi) or rn == r:
                break
            r = rn
        return r

    def equilibrium(self, T):
        """(p, rho_liquid, rho_vapour) of the equation's own phase equilibrium at T (the
        module's: equal pressure and chemical potential, the vapour on the first rising segment
        of the isotherm, the liquid on the last one). ValueError outside TTP <= T < the
        equation's critical temperature."""
        e = self._fluid.equilibrium(T=float(T))
        return e.P, e.D_liquid, e.D_vapour

    def equilibria(self, T):
        """The equilibrium at each of the temperatures T: arrays (p, rho_liquid, rho_vapour)."""
        e = self._fluid.equilibrium(T=np.asarray(T, dtype=float))
        if not np.all(e.ok):
            raise ValueError("; ".join(sorted(set(n for n in np.ravel(e.notices) if n))))
        return e.P, e.D_liquid, e.D_vapour

    def critical_point(self):
        """(T, rho, p) of the equation's critical point (dp/drho = d2p/drho2 = 0)."""
        c = self._fluid.equation_critical_point
        return c.T, c.D, c.P

    # -- caloric functions (caloric.cpp), ideal-gas parts supplied by the caller
    def enthalpy_residual_J(self, p, rho, T):
        """1000 [T S_res + A_res + (p/rho - R T)] (J/mol), caloric.cpp enthalpy without H0."""
        return (T * self.s_res(rho, T) * 1000.0 + self.a_res(rho, T) * 1000.0
                + (p / rho - T * R_BUILTIN_EOS) * 1000.0)

    def entropy_residual_J(self, rho, T):
        """1000 S_res - R ln(rho R T/P0) (J/(mol K)), caloric.cpp entropy without S0."""
        return (self.s_res(rho, T) * 1000.0
                - math.log(rho * T * R_BUILTIN_EOS / P0) * R_BUILTIN_EOS * 1000.0)


_CACHE = {}


def equation(path):
    """The Equation of a coefficient file (cached by path and modification time)."""
    key = (os.path.abspath(path), os.path.getmtime(path))
    if key not in _CACHE:
        _CACHE[key] = Equation(path)
    return _CACHE[key]
