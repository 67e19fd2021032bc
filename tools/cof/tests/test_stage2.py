"""Stage 2: the whole recomposition (equation of state through cof.eos, the project's Python
module) against the committed files and the targets of the literature README.

Every test reads the session's recomposition of the eleven files (the fixture `runs` of
conftest.py)."""

import os

import numpy as np
import pytest

from cof import fixedcol, literature, melting

STEMS = literature.STEMS


def lit_of(stem):
    return literature.load(stem)


def committed(stem):
    lit = lit_of(stem)
    return fixedcol.read_file(os.path.join(literature.DATA, stem + ".COF"), lit["IHC"])


@pytest.mark.parametrize("stem", STEMS)
def test_published_fields_identical(runs, stem):
    """Tolerance: none, for every published, constant and copied field of the written file."""
    r = runs[stem]
    vals, texts = fixedcol.read_file(r["path"], lit_of(stem)["IHC"])
    cv, ct = committed(stem)
    for name, o in r["origin"].items():
        fitted_copy = name.startswith("CPIG(") and (stem == "PH2" or name.split(",")[0] in (
            "CPIG(10", "CPIG(11"))  # copies of fitted values: compared in their own tests
        if o in ("published", "const", "same/copy", "published:exact rewrite") or (
                o in ("copy", "same") and not fitted_copy):
            assert texts[name] == ct[name], (name, o, texts[name], ct[name])


@pytest.mark.parametrize("stem", STEMS)
def test_critical_point_and_triple_point_equilibrium(runs, stem):
    """Critical point (min dp/drho = 0) against the literature: T to 1e-10, p to 1e-9, rho to
    1e-6 (the minimum is flat in rho). Triple-point equilibrium VP(9), DSAT(21) within 1e-10 and
    DLTP within 1e-12 of the committed values (the committed states are in equilibrium to
    |mu_l - mu_v|/RT <= 5e-11, their rounding to 15 digits included); the recomposed
    equilibria satisfy |mu_l - mu_v|/RT <= 1e-10 on all 160 temperatures (the rounding of the
    selector-5 antiderivative: 2e-11 for NF3, whose constant of integration is 8e4 RT at its
    triple point, below 1e-11 for the others)."""
    r = runs[stem]
    cp = lit_of(stem)["equation_of_state"]["equation_critical_point"]
    T, rho, p = r["crit"]
    assert abs(T / cp["T_K"] - 1) < 1e-10
    assert abs(p / cp["p_MPa"] - 1) < 1e-9
    assert abs(rho / cp["rho_molL"] - 1) < 1e-6
    cv, _ = committed(stem)
    v = r["values"]
    assert abs(v["VP(9)"] / cv["VP(9)"] - 1) < 1e-10
    assert abs(v["DSAT(21)"] / cv["DSAT(21)"] - 1) < 1e-10
    assert abs(v["DLTP"] / cv["DLTP"] - 1) < 1e-12
    assert r["quality"]["equilibrium_max_dmu_over_RT"] < 1e-10


@pytest.mark.parametrize("stem", STEMS)
def test_vapour_pressure(runs, stem):
    """Definition: minimax by linear programming, eps scanned, constraint and low-pressure
    weight as the README says. Tolerances: eps, constraint and weight identical to the
    literature; the largest deviations (>= 1 kPa, below) equal the literature's four-digit
    figures to 0.2 % of their value (LP tolerance and rounding of the coefficients)."""
    r = runs[stem]
    q = r["quality"]["VP"]
    L = lit_of(stem)["fitted_and_chosen"]["vapour_pressure"]
    assert q["eps"] == L["eps"]
    assert (q["constraint"] == "PC") == L["critical_constraint"]
    assert q["weight"] == L["low_pressure_weight"]
    for mine, theirs in ((q["max_rel_dev_ge_1kPa"], L["max_rel_dev_p_ge_1kPa"]),
                         (q["max_rel_dev_lt_1kPa"], L["max_rel_dev_p_lt_1kPa"])):
        if theirs is None:
            assert mine is None
        else:
            assert abs(mine / theirs - 1) < 2e-3, (mine, theirs)


def _liquid_objective(stem, r, D):
    lit = lit_of(stem)
    v = r["values"]
    T, rl = r["sat_T"], r["sat_rl"]
    sel = T <= r["Tfit"]
    T, rl = T[sel], rl[sel]
    DC, TC, TTP = v["DC"], v["VP(8)"], v["VP(7)"]
    x = (T - TC) / (TTP - TC)
    first = 7 if lit["IHC"] else 14
    cols = [np.log(x)] + [1 - x ** e for e in (-1, -2 / 3, -1 / 3, 1 / 3, 2 / 3, 1)]
    A = np.column_stack(cols)
    c = np.array([D["DSAT(%d)" % (first + i)] for i in range(7)])
    y = np.log((rl - DC) / (v["DLTP"] - DC))
    w = np.abs(rl - DC) / rl
    return float(np.sum((w * (A @ c - y)) ** 2))


@pytest.mark.parametrize("stem", STEMS)
def test_saturated_densities(runs, stem):
    """Definitions: vapour forms least squares (general: weighted; hydrocarbon: S(TTP) = 1),
    liquid forms weighted least squares with the side condition, subsets by the smallest
    largest deviation among sane ones. Tolerances: vapour largest deviation equal to the
    literature's figure to 0.5 %; liquid: the side condition holds to -1e-8 (relative), the
    same terms are used as in the committed file, and the least-squares objective is not above
    that of the committed coefficients (which are not the exact optimum of the side-condition
    problem; their largest deviation is lower: see the report)."""
    r = runs[stem]
    q = r["quality"]["DSAT"]
    L = lit_of(stem)["fitted_and_chosen"]["saturated_densities"]
    assert abs(q["vapour_max"] / L["vapour_max_rel_dev"] - 1) < 5e-3, (q["vapour_max"], L["vapour_max_rel_dev"])
    assert q["liquid_min_signed"] >= -1e-8
    cv, _ = committed(stem)
    nz = sorted(int(n[5:-1]) for n in r["values"] if n.startswith("DSAT(") and
                n not in ("DSAT(21)", "DSAT(22)") and r["values"][n] != 0.0)
    assert nz == L["nonzero_DSAT_1_20"]
    mine = _liquid_objective(stem, r, r["values"])
    theirs = _liquid_objective(stem, r, cv)
    assert mine <= theirs * (1 + 1e-9), (mine, theirs)


@pytest.mark.parametrize("stem", STEMS)
def test_reference_state(runs, stem):
    """CPIG(10), CPIG(11): the full model gives the published h, s to 1e-9; against the
    committed constants within 1e-9 (not PH2, whose fitted ideal-gas set differs in the
    coefficients and so in its integration constants)."""
    r = runs[stem]
    q = r["quality"]["reference_state"]
    assert abs(q["h_error"]) < 1e-9 and abs(q["s_error"]) < 1e-9
    if stem != "PH2":
        cv, _ = committed(stem)
        assert abs(r["values"]["CPIG(10,1)"] - cv["CPIG(10,1)"]) < 1e-9
        assert abs(r["values"]["CPIG(11,1)"] - cv["CPIG(11,1)"]) < 1e-9


@pytest.mark.parametrize("stem", [s for s in STEMS if s != "NF3"])
def test_dielectric(runs, stem):
    """Definition: linear least squares over the states of the README. Tolerances: number of
    states within 2 of the literature's (N2 206 for 207, C2H6 208 for 210: at Tt + 1e-3 K the
    not yet anchored melting curve lies below every isotherm pressure here), largest deviation
    in eps equal to the literature's figure to 6 % (C2H6 4.0e-4 for 4.2e-4; the others to 1 %;
    the fit is ill-conditioned: its coefficients are not compared)."""
    q = runs[stem]["quality"]["DIEL"]
    L = lit_of(stem)["fitted_and_chosen"]["dielectric"]
    assert abs(q["states"] - L["states"]) <= 2
    if stem == "C2H6":
        assert abs(q["max_abs_dev"] / L["max_abs_dev_eps"] - 1) < 6e-2
        return
    assert abs(q["max_abs_dev"] / L["max_abs_dev_eps"] - 1) < 1e-2


@pytest.mark.parametrize("stem", ["N2", "O2", "ARGON", "C2H4", "METH", "C2H6", "C3H8", "ISOB", "NORB"])
def test_scaled_equation(runs, stem):
    """Definition: least squares in ln K on the region edges. Tolerances: the same number of
    edge points, the largest mismatch equal to the literature's to 0.005, and the three
    parameters (8 digits) within 1e-5 relative of the committed ones (optimizer tolerance)."""
    r = runs[stem]
    q = r["quality"]["scaled_edge"]
    L = lit_of(stem)["fitted_and_chosen"]["scaled_equation"]
    assert q["points"] == L["edge_points"]
    assert abs(q["max_rel_mismatch"] - L["max_rel_mismatch"]) < 5e-3
    cv, _ = committed(stem)
    names = ("HCCRIT(1)", "HCCRIT(6)", "HCCRIT(7)") if lit_of(stem)["IHC"] else ("SCAL(2)", "SCAL(4)", "SCAL(5)")
    for n in names:
        assert abs(r["values"][n] / cv[n] - 1) < 1e-5, n


@pytest.mark.parametrize("stem", STEMS)
def test_melting_anchoring_in_recomposed_file(runs, stem):
    """Tolerance: none. The anchored MELT(1) of the recomposed file is the rule applied to its
    own VP(9), VP(7), MELT(2), MELT(3); with the committed inputs it is the committed field (see
    test_stage1). The melting pressure at TTP equals PTP to 1e-11 MPa."""
    r = runs[stem]
    lit = lit_of(stem)
    v = r["values"]
    if literature.rule(lit, "melt_anchor"):
        a = melting.anchored_melt1(v["VP(9)"], v["VP(7)"], v["MELT(2)"], v["MELT(3)"])
        assert r["texts"]["MELT(1)"] == fixedcol.format_melt_anchor(a)
        assert abs(r["quality"]["MELT_tp"]) < 1e-11
    if stem == "NF3":
        rr = literature.rule(lit, "melt_power_law")
        assert (v["MELT(1)"], v["MELT(2)"], v["MELT(3)"]) == melting.nf3_choice(
            v["VP(9)"], v["VP(7)"], rr["A"], rr["c"])
