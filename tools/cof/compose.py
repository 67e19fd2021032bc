"""The recomposition of one coefficient file from its published inputs (literature README,
"Recomposing"): published values and rules, then the fits in the order of the README.

stage 1: no equation of state. The values that need it (VP(1..6), VP(9), DLTP, DSAT, CPIG rows
10-11, SCAL/HCCRIT fitted, DIEL) are carried from the committed file (origin 'carried'), so the
file can be written; the melting fits, the NF3 curve, the anchoring, the para-hydrogen
ideal-gas fit, published values, constants and copies are recomputed.
stage 2: everything recomputed (the equation through eos.py, the project's Python module).
"""

import math
import os
import tempfile

import numpy as np

from . import eos, fits, fixedcol, idealgas, layout, literature, melting
from .fixedcol import round_sig

EOS_DEPENDENT_PREFIXES = ("VP(", "DSAT(", "DLTP", "DIEL(")


class Recomposition:
    def __init__(self, stem, stage=2, sources=literature.SOURCES, committed=literature.DATA,
                 workdir=None, log=None):
        self.stem = stem
        self.stage = stage
        self.lit = literature.load(stem, sources)
        self.ihc = self.lit["IHC"]
        self.iph2 = self.lit["IPH2"]
        self.committed_path = os.path.join(committed, stem + ".COF")
        self.values = {}   # element -> value as read back from its field (used by every step)
        self.raw = {}      # element -> value before writing (what the writer formats)
        self.origin = {}
        self.texts = {}
        self.quality = {}
        self.workdir = workdir or tempfile.mkdtemp(prefix="cof-" + stem + "-")
        self.log = log or (lambda *a: None)
        self._committed = None

    # ---------------------------------------------------------------- helpers
    def committed(self):
        if self._committed is None:
            self._committed = fixedcol.read_file(self.committed_path, self.ihc)[0]
        return self._committed

    def set(self, name, v, origin):
        """Store v for writing and, for all later steps, the value it takes once written and
        read back."""
        self.raw[name] = float(v)
        self.values[name] = fixedcol.settle(name, v, self.ihc)
        self.origin[name] = origin

    def f(self):
        """Element values plus IHC, IPH2 (for the program formulas in fits)."""
        d = dict(self.values)
        d["IHC"] = self.ihc
        d["IPH2"] = self.iph2
        return d

    def carry(self, names):
        c = self.committed()
        for n in names:
            self.values[n] = self.raw[n] = c[n]
            self.origin[n] = "carried"

    def provisional(self):
        """Write a provisional .COF of the current values (unknown elements 0) for the equation."""
        vals = {n: self.values.get(n, 0.0) for n in layout.elements(self.ihc)}
        path = os.path.join(self.workdir, "%s.provisional.COF" % self.stem)
        fixedcol.write_file(path, vals, self.ihc)
        return path

    # ---------------------------------------------------------------- steps
    def published(self):
        for name, (v, entry) in literature.published_values(self.lit).items():
            self.set(name, v, "published")
        for name, (v, r) in literature.const_rules(self.lit).items():
            self.set(name, v, "const")
        # rules whose sources are published (FCON(7) = PC of O2) apply at once
        for n in literature.apply_copy_rules(self.lit, self.values, available_only=True):
            self.origin[n] = "same/copy"
        literature.apply_copy_rules(self.lit, self.raw, available_only=True)

    def equation(self):
        self.eq = eos.equation(self.provisional())
        self.top = 6.0 * self.values["DC"]
        v = self.values
        Tc, rc, pc = self.eq.critical_point()
        self.crit = (Tc, rc, pc)
        self.quality["equation_critical_point"] = self.crit
        Ts = fits.equilibrium_temperatures(v["VP(7)"], v["VP(8)"], Tc)
        self.sat_T = Ts
        self.sat_p, self.sat_rl, self.sat_rv = self.eq.equilibria(Ts)
        self.set("VP(9)", round_sig(float(self.sat_p[0]), 15), "equilibrium")
        self.set("DLTP", round_sig(float(self.sat_rl[0]), 15), "equilibrium")
        self.set("DSAT(21)", round_sig(float(self.sat_rv[0]), 15), "equilibrium")
        # equilibrium residuals (equal mu, in units of RT)
        dmu = [(self.eq.mu(rl, T) - self.eq.mu(rv, T)) / (self.eq.R * T)
               for T, rl, rv in zip(Ts, self.sat_rl, self.sat_rv)]
        self.quality["equilibrium_max_dmu_over_RT"] = float(np.max(np.abs(dmu)))

    def vapour_pressure(self):
        v = self.values
        Tt, Tc, pt, PC = v["VP(7)"], v["VP(8)"], v["VP(9)"], v["PC"]
        Tcr, rcr, pcr = self.crit
        T, p = list(self.sat_T), list(self.sat_p)
        if Tcr <= Tc:
            T.append(Tcr)
            p.append(pcr)
            p_at = pcr
        elif Tcr - Tc <= 1e-6 * Tc:
            p_at = pcr  # Tc within 1e-6 of the critical point: no loop resolvable there
        else:
            p_at = self.eq.equilibrium(Tc)[0]
        constrained = abs(p_at / PC - 1.0) <= 2e-4
        res = fits.fit_vapour_pressure(T, p, Tt, Tc, pt, math.log(PC / pt) if constrained else None)
        for i in range(5):
            self.set("VP(%d)" % (i + 1), round_sig(float(res["a"][i]), 15), "fit:VP")
        self.set("VP(6)", res["eps"], "fit:VP")
        vp = {i: self.values["VP(%d)" % i] for i in range(1, 10)}
        T, p = np.array(T), np.array(p)
        d = np.abs(fits.vapour_pressure(vp, T) / p - 1.0)
        low = p < fits.LOW_P
        self.quality["VP"] = {
            "eps": res["eps"], "constraint": "PC" if constrained else "free",
            "weight": res["weight"],
            "max_rel_dev_ge_1kPa": float(d[~low].max()) if (~low).any() else None,
            "max_rel_dev_lt_1kPa": float(d[low].max()) if low.any() else None,
            "VP_Tc_over_PC_minus_1": float(fits.vapour_pressure(vp, Tc) / PC - 1.0),
            "equation_p_at_min_Tc_Tcrit": float(p_at)}

    def saturated_densities(self):
        v = self.values
        Tc, Tcr = v["VP(8)"], self.crit[0]
        Tfit = (1.0 - 2e-3) * min(Tc, Tcr)
        if not self.ihc:
            Tfit = min(Tfit, math.trunc(Tc))
        self.Tfit = float(self.sat_T[self.sat_T <= Tfit].max())
        d, info = fits.fit_saturated_densities(self.f(), self.sat_T, self.sat_rl, self.sat_rv,
                                               Tfit)
        for k in range(1, 21):
            self.set("DSAT(%d)" % k, d.get("DSAT(%d)" % k, 0.0), "fit:DSAT")
        if self.ihc:
            self.set("DSAT(22)", d["DSAT(22)"], "fit:DSAT")
        q = fits.dsat_deviations(self.f(), self.sat_T, self.sat_rl, self.sat_rv, Tfit)
        q["fit_T_max"] = self.Tfit
        q["terms"] = info
        self.quality["DSAT"] = q

    def ideal_gas(self):
        if self.iph2:
            u, c2, c3, m, at = idealgas.fit_ph2(self.lit)
            for i in range(8):
                self.set("CPIG(%d,2)" % (i + 1), round_sig(c2[i], 15), "fit:PH2 ideal gas")
                self.set("CPIG(%d,3)" % (i + 1), round_sig(c3[i], 15), "fit:PH2 ideal gas")
            self.set("CPIG(9,2)", u, "fit:PH2 ideal gas")
            col2 = [0] + [self.values["CPIG(%d,2)" % i] for i in range(1, 10)]
            col3 = [0] + [self.values["CPIG(%d,3)" % i] for i in range(1, 9)] + [u]
            self.quality["PH2_ideal_gas"] = {"u": u, "max_rel_dev": idealgas.ph2_max_dev(
                self.lit, col2, col3), "at_T": at}

    def reference_state(self):
        col = 2 if self.iph2 else 1
        rs = self.lit["ideal_gas"]["reference_state"]
        T, P = float(rs["Tref_K"]), float(rs["Pref_MPa"])
        c = [0] + [self.values["CPIG(%d,%d)" % (i, col)] for i in range(1, 10)]
        seg = self.eq.isotherm(T, self.top)
        rho = self.eq._root(P, T, 1e-300, seg[0])
        hres = float(self.eq.enthalpy_residual_J(P, rho, T))
        sres = float(self.eq.entropy_residual_J(rho, T))
        h0 = idealgas.H0_without_constant(c, T)
        s0 = idealgas.S0_without_constant(c, T)
        self.set("CPIG(10,%d)" % col, round_sig(rs["h_J_per_mol"] - h0 - hres, 15), "fit:reference")
        self.set("CPIG(11,%d)" % col, round_sig(rs["s_J_per_molK"] - s0 - sres, 15), "fit:reference")
        h = h0 + self.values["CPIG(10,%d)" % col] + hres
        s = s0 + self.values["CPIG(11,%d)" % col] + sres
        self.quality["reference_state"] = {"rho": rho, "h_error": h - rs["h_J_per_mol"],
                                           "s_error": s - rs["s_J_per_molK"]}

    def melting_curve(self):
        """MELT before the anchoring (exact rewrite, fit or NF3 choice)."""
        rel = self.lit["melting"]["relation"]
        v = self.values
        nf3 = literature.rule(self.lit, "melt_power_law")
        if nf3:
            a, b, c = melting.nf3_choice(v["VP(9)"], v["VP(7)"], nf3["A"], nf3["c"])
            self.set("MELT(1)", a, "chosen:NF3")
            self.set("MELT(2)", b, "chosen:NF3")
            self.set("MELT(3)", c, "chosen:NF3")
            return
        if rel.startswith("fitted"):
            a, b, c, _ = melting.fit(self.lit, v["VP(7)"], v["PMAX"])
            self.set("MELT(1)", round_sig(a, 15), "fit:MELT")
            self.set("MELT(2)", round_sig(b, 15), "fit:MELT")
            self.set("MELT(3)", round_sig(c, 15), "fit:MELT")
            self.quality["MELT_fit_max_dT"] = melting.max_dT(self.lit, (a, b, c), v["VP(7)"],
                                                             v["PMAX"])[0]
        elif "exact_rewrite" in self.lit["melting"]:
            a, b, c = melting.exact_rewrite(self.lit)
            self.set("MELT(1)", a, "published:exact rewrite")
            if "MELT(2)" not in self.values:
                self.set("MELT(2)", b, "published:exact rewrite")
                self.set("MELT(3)", c, "published:exact rewrite")

    def anchor(self):
        if not literature.rule(self.lit, "melt_anchor"):
            return
        v = self.values
        self.quality["MELT_before_anchor"] = v["MELT(1)"]
        a = melting.anchored_melt1(v["VP(9)"], v["VP(7)"], v["MELT(2)"], v["MELT(3)"])
        t = fixedcol.format_melt_anchor(a)
        self.values["MELT(1)"] = self.raw["MELT(1)"] = fixedcol.read_field(t, 13)
        self.texts["MELT(1)"] = t
        self.origin["MELT(1)"] = "anchored"
        pm = v["MELT(1)"] + v["MELT(2)"] * v["VP(7)"] ** v["MELT(3)"]
        self.quality["MELT_anchor"] = {"p_m(TTP) - PTP": pm - v["VP(9)"],
                                       "shift": v["MELT(1)"] - self.quality["MELT_before_anchor"]}

    def melting_quality(self):
        v = self.values
        if self.lit["melting"].get("published") is None:
            pm = v["MELT(1)"] + v["MELT(2)"] * v["VP(7)"] ** v["MELT(3)"]
            self.quality["MELT_tp"] = pm - v["VP(9)"]
            return
        if self.iph2:
            self.quality["MELT_tp"] = fits.melting_pressure(self.f(), v["VP(7)"]) - v["VP(9)"]
            return
        self.quality["MELT_file_vs_published_dT"] = melting.max_dT(
            self.lit, (v["MELT(1)"], v["MELT(2)"], v["MELT(3)"]), v["VP(7)"], v["PMAX"])
        self.quality["MELT_tp"] = v["MELT(1)"] + v["MELT(2)"] * v["VP(7)"] ** v["MELT(3)"] - v["VP(9)"]

    def scaled_equation(self):
        v = self.values
        if self.ihc:
            Tc, rhoc, Pc, dTe = v["VP(8)"], v["DC"], v["PC"], 0.03
            if v.get("HCCRIT(2)", 0.0) == 0.0:
                return
        else:
            if v.get("SCAL(1)", 0.0) == 0.0:
                return
            Tc, rhoc, Pc, dTe = v["FCON(4)"], v["FCON(5)"] * 1000.0 / v["FCON(1)"], v["FCON(7)"], 0.025
        pts = []
        for rho, T in fits.edge_points(Tc, rhoc, dTe):
            d = float(self.eq.dpdrho(rho, T))
            if not d > 0.0:
                continue
            if T < self.crit[0]:
                try:
                    _, rl, rv = self.eq.equilibrium(float(T))
                except ValueError:  # too close to the critical point to have a loop
                    rl = rv = None
                if rl is not None and rv < rho < rl:
                    continue
            pts.append((rho, T, d))
        rho = np.array([q[0] for q in pts])
        T = np.array([q[1] for q in pts])
        d = np.array([q[2] for q in pts])
        if self.ihc:
            logK = np.log(rho * Pc / (rhoc * rhoc * d))
            dT = np.abs(T - Tc) / Tc
            dr = np.abs(rho - rhoc) / rhoc
            model = lambda x0, E1, E2: np.log(fits.scaled_chi_hc(x0, E1, E2, dT, dr))
        else:
            logK = np.log(Pc / (rho * d))
            rs = rho / rhoc
            tau = np.abs(T - Tc) / Tc
            dd = np.abs(rho - rhoc) / rhoc
            model = lambda x0, E1, E2: np.log(fits.scaled_K_general(x0, E1, E2, rs, tau, dd))
        x0, E1, E2 = fits.fit_scaled(model, logK, fits.SCALED_STARTS)
        if self.ihc:
            self.set("HCCRIT(1)", round_sig(E2, 8), "fit:scaled")
            self.set("HCCRIT(6)", round_sig(E1, 8), "fit:scaled")
            self.set("HCCRIT(7)", round_sig(x0, 8), "fit:scaled")
            x0, E1, E2 = v["HCCRIT(7)"], v["HCCRIT(6)"], v["HCCRIT(1)"]
        else:
            self.set("SCAL(2)", round_sig(x0, 8), "fit:scaled")
            self.set("SCAL(4)", round_sig(E1, 8), "fit:scaled")
            self.set("SCAL(5)", round_sig(E2, 8), "fit:scaled")
            x0, E1, E2 = v["SCAL(2)"], v["SCAL(4)"], v["SCAL(5)"]
        mis = np.abs(np.exp(model(x0, E1, E2) - logK) - 1.0)
        self.quality["scaled_edge"] = {"max_rel_mismatch": float(mis.max()), "points": len(pts)}

    def dielectric(self):
        pub = self.lit["dielectric"].get("published")
        if not pub:
            return
        v = self.values
        f = self.f()
        states = []
        for i in range(0, len(self.sat_T), 8):
            T = float(self.sat_T[i])
            states.append((float(self.sat_p[i]), float(self.sat_rl[i]), T))
            states.append((float(self.sat_p[i]), float(self.sat_rv[i]), T))
        vp = {i: v["VP(%d)" % i] for i in range(1, 10)}
        for T in np.linspace(v["VP(7)"] + 1e-3, v["TMAX"], 25):
            T = float(T)
            seg = self.eq.isotherm(T, self.top)
            for frac in (0.002, 0.02, 0.1, 0.25, 0.5, 0.75, 1.0):
                p = frac * v["PMAX"]
                if p > fits.melting_pressure(f, T):
                    continue
                try:
                    if seg[1] is None:
                        rho = self.eq._root(p, T, 1e-300, seg[0])
                    elif T < v["VP(8)"] and p <= float(fits.vapour_pressure(vp, T)):
                        rho = self.eq._root(p, T, 1e-300, seg[0])
                    else:
                        rho = self.eq._root(p, T, seg[1], seg[2])
                except ValueError:
                    continue
                states.append((p, rho, T))
        d = fits.fit_dielectric(f, pub, states)
        for k, val in d.items():
            self.set(k, val, "fit:DIEL")
        self.quality["DIEL"] = {"states": len(states),
                                "max_abs_dev": fits.dielectric_max_dev(self.f(), pub, states)}
        self.diel_states = states

    def copies(self):
        literature.apply_copy_rules(self.lit, self.values)
        literature.apply_copy_rules(self.lit, self.raw)
        for r in self.lit["rules"]:
            if r["rule"] in ("copy", "same"):
                for n in layout.expand(r["elements"]):
                    self.origin[n] = r["rule"]

    # ---------------------------------------------------------------- the whole procedure
    def run(self):
        self.published()
        if self.stage >= 2:
            self.equation()
            self.vapour_pressure()
            self.saturated_densities()
        else:
            eosdep = [n for n in layout.elements(self.ihc) if n not in self.values and (
                n.startswith(EOS_DEPENDENT_PREFIXES) or n.startswith("CPIG(1")
                and n.split(",")[0] in ("CPIG(10", "CPIG(11")
                or n in ("SCAL(2)", "SCAL(4)", "SCAL(5)", "HCCRIT(1)", "HCCRIT(6)", "HCCRIT(7)"))]
            self.carry([n for n in eosdep if not n.startswith("MELT(")])
        self.ideal_gas()
        if self.stage >= 2:
            self.reference_state()
        self.melting_curve()
        if self.stage >= 2:
            self.scaled_equation()
            self.dielectric()
        self.anchor()
        self.copies()
        missing = [n for n in layout.elements(self.ihc) if n not in self.values]
        if missing:
            raise RuntimeError("%s: no value for %s" % (self.stem, ", ".join(missing)))
        self.melting_quality()
        return self

    def write(self, path):
        raw = {n: self.raw.get(n, self.values[n]) for n in self.values}
        fixedcol.write_file(path, raw, self.ihc, self.texts)
        back, _ = fixedcol.read_file(path, self.ihc)
        bad = [n for n in back if back[n] != self.values[n]]
        if bad:
            raise RuntimeError("read-back mismatch in %s: %s" % (path, bad))
        return path


def recompose_to(args):
    """(stem, outdir, stage) -> picklable summary of a recomposition written to outdir (used by
    the tests and by `recompose --jobs`)."""
    stem, outdir, stage = args
    r = Recomposition(stem, stage=stage).run()
    path = r.write(os.path.join(outdir, stem + ".COF"))
    out = {"stem": stem, "path": path, "values": dict(r.values), "origin": dict(r.origin),
           "quality": r.quality, "texts": dict(r.texts)}
    if stage >= 2:
        out.update({"sat_T": r.sat_T, "sat_p": r.sat_p, "sat_rl": r.sat_rl, "sat_rv": r.sat_rv,
                    "Tfit": r.Tfit, "crit": r.crit})
    return out
