"""tools/cof/recompose OUTDIR [STEM ...] [--stage 1|2] [--compare]: writes the recomposed
coefficient files into OUTDIR and prints per fluid the quality each fit reached."""

import argparse
import os
import sys
import time

from . import compare, eos, literature
from .compose import Recomposition


def pct(x, digits=4):
    return "-" if x is None else ("%.*f" % (digits, 100.0 * x))


def report(r, out=sys.stdout):
    q = r.quality
    w = lambda s: print("  " + s, file=out)
    print("%s (%s family)" % (r.stem, "hydrocarbon" if r.ihc else "general"), file=out)
    if "equation_critical_point" in q:
        T, rho, p = q["equation_critical_point"]
        w("equation critical point: T %.3f K, rho %.4f mol/L, p %.5f MPa" % (T, rho, p))
        v = r.values
        w("triple point (equilibrium at Tt): pt %.6g MPa, DLTP %.10g, DSAT(21) %.10g; largest "
          "|mu_l - mu_v|/RT on the 160 temperatures %.1e" % (v["VP(9)"], v["DLTP"], v["DSAT(21)"],
                                                           q["equilibrium_max_dmu_over_RT"]))
    if "VP" in q:
        vp = q["VP"]
        w("VP: eps %.2f, %s%s; max dev %% >= 1 kPa %s / below %s; VP(Tc)/PC - 1 %+.3f %%"
          % (vp["eps"], vp["constraint"], "" if vp["weight"] is None else ", w %g" % vp["weight"],
             pct(vp["max_rel_dev_ge_1kPa"]), pct(vp["max_rel_dev_lt_1kPa"]),
             100 * vp["VP_Tc_over_PC_minus_1"]))
    if "DSAT" in q:
        d = q["DSAT"]
        w("DSAT: liquid / vapour max dev %% %s / %s (T <= %.2f K); to the end %s / %s; liquid "
          "smallest signed dev %.1e" % (pct(d["liquid_max"], 3), pct(d["vapour_max"], 3),
                                        d["fit_T_max"], pct(d["liquid_max_to_end"], 3),
                                        pct(d["vapour_max_to_end"], 3), d["liquid_min_signed"]))
    if "PH2_ideal_gas" in q:
        g = q["PH2_ideal_gas"]
        w("PH2 ideal gas: u %.0f K, max rel dev %.5f %% (at %.0f K)" % (g["u"], 100 * g["max_rel_dev"],
                                                                      g["at_T"]))
    if "reference_state" in q:
        g = q["reference_state"]
        w("reference state: h error %.1e J/mol, s error %.1e J/(mol K)" % (g["h_error"], g["s_error"]))
    if "MELT_fit_max_dT" in q:
        w("MELT fit: max |dT| of the fit alone %.4f K" % abs(q["MELT_fit_max_dT"]))
    if "MELT_anchor" in q:
        a = q["MELT_anchor"]
        w("MELT anchoring: shift %+.6f MPa, p_m(TTP) - PTP %.1e MPa" % (a["shift"], a["p_m(TTP) - PTP"]))
    if "MELT_file_vs_published_dT" in q:
        d = q["MELT_file_vs_published_dT"]
        w("MELT file vs published curve: max dT %+.4f K, at PMAX %+.4f K" % d)
    if "MELT_tp" in q:
        w("melting pressure at TTP - PTP: %+.6g MPa" % q["MELT_tp"])
    if "DIEL" in q:
        w("DIEL: max abs dev in eps %.2e (%d states)" % (q["DIEL"]["max_abs_dev"], q["DIEL"]["states"]))
    if "scaled_edge" in q:
        s = q["scaled_edge"]
        w("scaled edge: max mismatch %.0f %% (%d points)" % (100 * s["max_rel_mismatch"], s["points"]))


def main(argv=None):
    ap = argparse.ArgumentParser(prog="tools/cof/recompose", description=__doc__)
    ap.add_argument("outdir")
    ap.add_argument("stems", nargs="*", help="fluids (default: all eleven)")
    ap.add_argument("--stage", type=int, default=2, choices=(1, 2),
                    help="1: no equation of state (its values carried from data/); 2: all")
    ap.add_argument("--compare", action="store_true",
                    help="also compare each file with the committed one, field by field")
    a = ap.parse_args(argv)
    os.makedirs(a.outdir, exist_ok=True)
    print("equation of state: %s" % eos.backend())
    for stem in a.stems or literature.STEMS:
        t0 = time.time()
        r = Recomposition(stem, stage=a.stage).run()
        path = r.write(os.path.join(a.outdir, stem + ".COF"))
        report(r)
        if a.compare:
            rows = compare.compare(path, r.committed_path, r.ihc, r.origin)
            print("  vs committed: " + compare.summary(rows))
            for row in rows:
                if not row["same_value"]:
                    print("    %-11s %-22s %s | %s  rel %.1e" % (
                        row["element"], row["origin"], row["recomposed_text"],
                        row["committed_text"], row["rel"]))
        print("  (%.1f s) -> %s" % (time.time() - t0, path))
    return 0
