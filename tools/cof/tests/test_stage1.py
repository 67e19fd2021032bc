"""Stage 1 (no equation of state): published values, rules, melting fits and anchoring, the
para-hydrogen ideal-gas fit, against the committed files."""

import os

import numpy as np
import pytest

from cof import compose, fixedcol, idealgas, layout, literature, melting

STEMS = literature.STEMS


def committed(stem):
    lit = literature.load(stem)
    return lit, fixedcol.read_file(os.path.join(literature.DATA, stem + ".COF"), lit["IHC"])


@pytest.mark.parametrize("stem", STEMS)
def test_published_and_constant_fields_identical(stem):
    """Tolerance: none. Every published_to_file element (ops applied) and every const element is
    written exactly as the committed field (text and value)."""
    lit, (vals, texts) = committed(stem)
    fo = layout.field_of(lit["IHC"])
    items = list(literature.published_values(lit).items()) + list(literature.const_rules(lit).items())
    assert items
    for name, (v, _) in items:
        ln, j, w, d = fo[name]
        assert fixedcol.format_value(v, w, ln == 89) == texts[name], name


@pytest.mark.parametrize("stem", STEMS)
def test_copy_rules_hold(stem):
    lit, (vals, texts) = committed(stem)
    for r in lit["rules"]:
        if r["rule"] in ("copy", "same"):
            for d, s in zip(layout.expand(r["elements"]), layout.expand(r["from"])):
                assert vals[d] == vals[s], (d, s)


@pytest.mark.parametrize("stem", ["N2", "O2", "C3H8", "ISOB", "NORB"])
def test_exact_rewrite(stem):
    lit = literature.load(stem)
    e = lit["melting"]["exact_rewrite"]
    assert melting.exact_rewrite(lit) == (e["a_MPa"], e["b"], e["c"])


@pytest.mark.parametrize("stem", ["O2", "METH", "C2H6", "C3H8", "ISOB", "NORB", "N2", "ARGON"])
def test_triple_point_anchoring_exact(stem):
    """Tolerance: none. MELT(1) = PTP - MELT(2) TTP^MELT(3) (14 digits) from the committed
    VP(9), VP(7), MELT(2), MELT(3) gives the committed MELT(1) field text."""
    lit, (v, texts) = committed(stem)
    a = melting.anchored_melt1(v["VP(9)"], v["VP(7)"], v["MELT(2)"], v["MELT(3)"])
    assert fixedcol.format_melt_anchor(a) == texts["MELT(1)"]


def test_nf3_chosen_curve_exact():
    lit, (v, texts) = committed("NF3")
    r = literature.rule(lit, "melt_power_law")
    a, b, c = melting.nf3_choice(v["VP(9)"], v["VP(7)"], r["A"], r["c"])
    assert (a, b, c) == (v["MELT(1)"], v["MELT(2)"], v["MELT(3)"])


def _objective(lit, Tt, PMAX, abc):
    pub = melting.Published(lit)
    ps = np.linspace(max(float(pub.p(Tt)), 0.0), 1.2 * PMAX, 60)
    Ts = np.array([pub.T(p, 0.5 * Tt, 3 * Tt) for p in ps])
    r = (abc[0] + abc[1] * Ts ** abc[2] - ps) / pub.dpdT(Ts)
    return float(r @ r)


@pytest.mark.parametrize("stem", ["ARGON", "METH", "C2H6", "C2H4"])
def test_melting_fit(stem):
    """Definition: least squares in temperature from c = 1.8. Tolerances: MELT(2), MELT(3)
    within 1e-7 relative (the committed fits stopped at their optimizer tolerance, about
    1e-9..1e-8) and the melting temperature within 1e-3 K of the committed curve (literature
    README), for the curve before anchoring; the least-squares objective not above the
    committed one. C2H4: its published curve has a kink inside the range and the objective
    falls towards c -> 0.26 without an interior minimum, so only the objective and the largest
    deviation from the published curve (0.051 K) are compared."""
    lit, (v, texts) = committed(stem)
    Tt, PMAX = v["VP(7)"], v["PMAX"]
    a, b, c, _ = melting.fit(lit, Tt, PMAX)
    if stem == "C2H4":
        file_abc = (v["MELT(1)"], v["MELT(2)"], v["MELT(3)"])
    else:
        file_abc = tuple(lit["melting"]["fit_result"]["a_b_c_before_shift"][:1]) + (v["MELT(2)"], v["MELT(3)"])
    assert _objective(lit, Tt, PMAX, (a, b, c)) <= _objective(lit, Tt, PMAX, file_abc) * (1 + 1e-9)
    mine = melting.max_dT(lit, (a, b, c), Tt, PMAX)
    theirs = melting.max_dT(lit, file_abc, Tt, PMAX)
    if stem == "C2H4":
        assert abs(mine[0]) <= abs(theirs[0]) + 1e-3
        return
    assert abs(b / v["MELT(2)"] - 1) < 1e-7 and abs(c / v["MELT(3)"] - 1) < 1e-7
    ps = np.linspace(max(a + b * Tt ** c, 1e-9), PMAX, 200)
    T1 = ((ps - a) / b) ** (1 / c)
    T2 = ((ps - file_abc[0]) / file_abc[1]) ** (1 / file_abc[2])
    assert np.max(np.abs(T1 - T2)) < 1e-3
    assert abs(abs(mine[0]) - lit["melting"]["fit_result"]["max_dT_K_of_fit"]) < 1e-4


def test_para_hydrogen_ideal_gas():
    """Definition: relative least squares, u scanned. Tolerances: u identical; largest deviation
    0.016332 % (literature) to 1e-9; Cp0 of both recomposed columns within 1e-11 (relative) of
    the committed ones (the coefficients themselves differ by up to 3e-9 relative: the
    polynomial basis is ill-conditioned)."""
    lit, (v, texts) = committed("PH2")
    u, c2, c3, m, at = idealgas.fit_ph2(lit)
    assert u == v["CPIG(9,2)"] == 600.0 and at == 140.0
    assert abs(m - lit["para_hydrogen_ideal_gas"]["result"]["max_rel_dev_40_450K"]) < 1e-8
    C2 = [0] + [fixedcol.round_sig(x, 15) for x in c2] + [u]
    C3 = [0] + [fixedcol.round_sig(x, 15) for x in c3] + [u]
    F2 = [0] + [v["CPIG(%d,2)" % i] for i in range(1, 10)]
    F3 = [0] + [v["CPIG(%d,3)" % i] for i in range(1, 10)]
    T2, T3 = np.linspace(140, 450, 320), np.linspace(40, 140, 300)
    assert np.max(np.abs(idealgas.cp0_over_R(C2, T2) / idealgas.cp0_over_R(F2, T2) - 1)) < 1e-11
    assert np.max(np.abs(idealgas.cp0_over_R(C3, T3) / idealgas.cp0_over_R(F3, T3) - 1)) < 1e-11


@pytest.mark.parametrize("stem", STEMS)
def test_stage1_file(stem, tmp_path):
    """The stage-1 file: every field that is published, constant, copied or (exact-rewrite or
    NF3) melting identical to the committed file; the file reads back as written."""
    r = compose.Recomposition(stem, stage=1).run()
    path = r.write(str(tmp_path / (stem + ".COF")))
    vals, texts = fixedcol.read_file(path, r.ihc)
    cv, ct = fixedcol.read_file(r.committed_path, r.ihc)
    for name in layout.elements(r.ihc):
        o = r.origin[name]
        exact = o in ("published", "const", "copy", "same", "same/copy", "carried",
                      "published:exact rewrite", "chosen:NF3") or (
            o == "anchored" and "exact_rewrite" in r.lit["melting"])
        if stem == "PH2" and name.startswith("CPIG(") and name.split(",")[0] != "CPIG(9":
            exact = False  # fitted ideal-gas rows (test_para_hydrogen_ideal_gas)
        if exact:
            assert vals[name] == cv[name], (name, o)
            if o != "carried":
                assert texts[name] == ct[name], (name, o)
