// States by two of P, T, D, E, H, S, Q. The states the round trips start
// from are built without any solver of the flash: single phases by (rho, T)
// on the stable side of the equilibrium (the equilibrium's own search, not
// the flash's Newton), two-phase states by the lever rule between that
// equilibrium's phases. Every pair built from a state's own values must give
// the state back; inputs without a state give the reachable range, computed
// here by bisection roots of the equation.
#include "phase/flash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "eos/pressure_function.h"
#include "phase/equilibrium.h"
#include "phase/state_check.h"

using namespace fluidprop::detail;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const char* const kNames[] = {"",        "para-hydrogen", "nitrogen", "oxygen",
                              "argon",   "NF3",           "methane",  "ethane",
                              "ethylene", "propane",      "isobutane", "n-butane"};

// A fluid with its critical point and triple-point equilibrium, solved once.
struct Fluid {
  const Coefficients* f;
  CriticalPoint c;
  Equilibrium tp;
  FlashFluid ff() const { return {*f, c, tp}; }
};

const Fluid& fluid(int n) {
  static Fluid fluids[12];
  static bool ready[12] = {};
  if (!ready[n]) {
    fluids[n].f = &test_fluid(n);
    fluids[n].c = equation_critical_point(*fluids[n].f);
    fluids[n].tp = equilibrium_at_temperature(*fluids[n].f, fluids[n].c, fluids[n].f->TTP());
    ready[n] = true;
  }
  return fluids[n];
}

double rel(double a, double b) { return std::fabs(a / b - 1.0); }

// A state of the range and every value a pair may be built from.
struct Known {
  double P, T, D, E, H, S, Q;  // Q NaN for a single phase
  double rl = kNaN, rv = kNaN;
  std::string where;
};

Known single(const Coefficients& f, double rho, double T, const std::string& where) {
  const PhaseProperties p = phase_properties(f, rho, T);
  return {p.P, T, rho, p.E, p.H, p.S, kNaN, kNaN, kNaN, where};
}

// The lever rule between the equilibrium's phases: v, e, h, s linear in Q.
Known mixture(const Coefficients& f, const Equilibrium& e, double Q, const std::string& where) {
  const PhaseProperties l = phase_properties(f, e.rho_liquid, e.T);
  const PhaseProperties v = phase_properties(f, e.rho_vapour, e.T);
  Known k;
  k.P = e.p;
  k.T = e.T;
  k.Q = Q;
  k.D = 1.0 / ((1.0 - Q) / e.rho_liquid + Q / e.rho_vapour);
  k.E = l.E + Q * (v.E - l.E);
  k.H = l.H + Q * (v.H - l.H);
  k.S = l.S + Q * (v.S - l.S);
  k.rl = e.rho_liquid;
  k.rv = e.rho_vapour;
  k.where = where;
  return k;
}

// The density of p(rho, T) = P between lo and hi (p(lo) < P < p(hi)) by
// bisection to adjacent doubles.
double bisect_density(const Coefficients& f, double P, double T, double lo, double hi) {
  for (int i = 0; i < 2000; ++i) {
    const double m = 0.5 * (lo + hi);
    if (!(m > lo && m < hi)) break;
    (pressure_value(f, m, T, 1) < P ? lo : hi) = m;
  }
  return 0.5 * (lo + hi);
}

// The densities of a temperature's states: the vapour from a thousandth of
// the saturated vapour's density up to just below it, the liquid from just
// above the saturated liquid's to where p reaches PMAX or the melting
// pressure; above the critical temperature from the gas to that pressure.
std::vector<Known> isotherm_states(const Fluid& fl, double T, const std::string& tag) {
  const Coefficients& f = *fl.f;
  std::vector<Known> out;
  const double p_top = std::min(f.PMAX(), melting_pressure(f, T));
  // A single phase of the range, on the stable side of the equilibrium
  // pressure p_eq (NaN: none at T): the vapour below it, the liquid above.
  auto keep = [&](double rho, const char* what, double p_eq = kNaN, bool liquid = false) {
    Known k = single(f, rho, T, tag + " " + what);
    if (!(pressure_value(f, rho, T, 2) > 0.0) || !check_state(f, k.P, T).accepted()) return;
    if (liquid ? !(k.P > p_eq) : k.P >= p_eq) return;
    out.push_back(k);
  };
  // The density where p = p_top: from lo upwards by 1 % to the crossing.
  auto top_density = [&](double lo) {
    double hi = lo;
    for (int i = 0; i < 5000 && pressure_value(f, hi, T, 1) < p_top; ++i) hi *= 1.01;
    return bisect_density(f, p_top, T, lo, hi);
  };
  if (T < fl.c.T && T >= f.TTP()) {
    const Equilibrium e = equilibrium_at_temperature(f, fl.c, T);
    for (double x : {1e-3, 0.1, 0.5, 0.9, 0.999}) keep(x * e.rho_vapour, "vapour", e.p);
    const double top = top_density(e.rho_liquid);
    for (double x : {1e-4, 0.01, 0.3, 0.7, 1.0})
      keep(e.rho_liquid + x * (top - e.rho_liquid), "liquid", e.p, true);
    for (double Q : {0.0, 1e-3, 0.25, 0.5, 0.9, 1.0}) out.push_back(mixture(f, e, Q, tag + " two-phase"));
  } else if (T >= fl.c.T) {
    const double top = top_density(0.01 * f.DC());
    for (double x : {1e-4, 0.05, 0.3, 0.6, 0.9, 1.0}) keep(x * top, "supercritical");
  }
  return out;
}

// The states of a fluid's range for the round trips: isotherms from the
// triple point to TMAX (the critical isotherm excluded), within 0.1 K of
// saturation on both sides, and the range limits.
std::vector<Known> range_states(int n) {
  const Fluid& fl = fluid(n);
  const Coefficients& f = *fl.f;
  std::vector<Known> states;
  auto add = [&](const std::vector<Known>& more) { states.insert(states.end(), more.begin(), more.end()); };
  const double Tc = fl.c.T, T0 = std::max(f.TTP(), f.TMIN());
  add(isotherm_states(fl, T0, "triple point"));
  for (double x : {0.1, 0.3, 0.6, 0.85, 0.95})
    add(isotherm_states(fl, T0 + x * (Tc - T0), "T below Tc"));
  for (double x : {1.02, 1.2, 1.6})
    add(isotherm_states(fl, std::min(x * Tc, f.TMAX()), "T above Tc"));
  add(isotherm_states(fl, f.TMAX(), "TMAX"));
  // Within 0.1 K of saturation: on the isobar of the equilibrium at T, the
  // liquid 0.05 K below and the vapour 0.05 K above.
  for (double x : {0.2, 0.7}) {
    const Equilibrium e = equilibrium_at_temperature(f, fl.c, T0 + x * (Tc - T0));
    const double Tl = e.T - 0.05, Tv = e.T + 0.05;
    states.push_back(single(f, bisect_density(f, e.p, Tl, e.rho_liquid, 1.2 * e.rho_liquid), Tl,
                            "0.05 K below saturation"));
    states.push_back(single(f, bisect_density(f, e.p, Tv, 0.5 * e.rho_vapour, e.rho_vapour), Tv,
                            "0.05 K above saturation"));
  }
  return states;
}

// The inputs of a pair from a state.
struct PairCase {
  FlashPair pair;
  double Known::*a;
  double Known::*b;
  bool two_phase_only;
};
const PairCase kPairs[] = {
    {FlashPair::PH, &Known::P, &Known::H, false}, {FlashPair::PS, &Known::P, &Known::S, false},
    {FlashPair::PE, &Known::P, &Known::E, false}, {FlashPair::HS, &Known::H, &Known::S, false},
    {FlashPair::TS, &Known::T, &Known::S, false}, {FlashPair::DH, &Known::D, &Known::H, false},
    {FlashPair::DS, &Known::D, &Known::S, false}, {FlashPair::DE, &Known::D, &Known::E, false},
    {FlashPair::TQ, &Known::T, &Known::Q, true},  {FlashPair::PQ, &Known::P, &Known::Q, true},
    {FlashPair::TH, &Known::T, &Known::H, false},
};

std::string describe(const Known& k, const PairCase& c, const FlashResult& r) {
  std::ostringstream os;
  os.precision(12);
  os << pair_name(c.pair) << " from " << k.where << " P " << k.P << " T " << k.T << " D " << k.D
     << " Q " << k.Q << " -> " << outcome_name(r.outcome) << " T " << r.T << " D " << r.D
     << " Q " << r.Q << (r.ambiguous ? " (another state has this H)" : "");
  return os.str();
}

// Whether r is the state k: T and D to tol relative, Q to tol absolute; a
// saturated phase (Q 0 or 1) may come back as that single phase. In
// two-phase the volume 1/D is compared on the scale of the vapour's, 1/rv:
// Q to tol moves it by that much (at the triple point of propane 1e8 times
// the liquid's volume).
bool same_state(const Known& k, const FlashResult& r, double tol) {
  if (!r.converged() || !(rel(r.T, k.T) <= tol)) return false;
  auto saturated = [tol](double Q) { return std::fabs(Q) <= tol || std::fabs(Q - 1.0) <= tol; };
  if (std::isnan(k.Q) || std::isnan(r.Q)) {
    if (!(rel(r.D, k.D) <= tol)) return false;
    // A single phase at its saturation to rounding may come back saturated.
    return std::isnan(k.Q) ? (std::isnan(r.Q) || saturated(r.Q)) : saturated(k.Q);
  }
  if (!(std::fabs(1.0 / r.D - 1.0 / k.D) <= tol / k.rv)) return false;
  return std::fabs(r.Q - k.Q) <= tol;
}

// H of a flash's state: the lever rule in two-phase.
double enthalpy_of(const Coefficients& f, const FlashResult& r) {
  if (!r.two_phase()) return phase_properties(f, r.D, r.T).H;
  const double hl = phase_properties(f, r.rho_liquid, r.T).H;
  return hl + r.Q * (phase_properties(f, r.rho_vapour, r.T).H - hl);
}

double entropy_of(const Coefficients& f, const FlashResult& r) {
  if (!r.two_phase()) return phase_properties(f, r.D, r.T).S;
  const double sl = phase_properties(f, r.rho_liquid, r.T).S;
  return sl + r.Q * (phase_properties(f, r.rho_vapour, r.T).S - sl);
}

// What the rounding of H (1e-13 of |H| + R T) leaves uncertain in the
// density at constant T, relative: 1e-13 (|H| + R T) / |rho dH/drho|, the
// slope by a central difference.
double density_uncertainty_by_h(const Coefficients& f, const Known& k) {
  if (!std::isnan(k.Q)) return 0.0;
  const double h = 1e-6 * k.D;
  const double slope = (phase_properties(f, k.D + h, k.T).H - phase_properties(f, k.D - h, k.T).H) / (2 * h);
  return 1e-13 * (std::fabs(k.H) + 8.314 * k.T) / std::fabs(k.D * slope);
}

class FlashRoundTrip : public ::testing::TestWithParam<int> {};

// Every pair from every state of the range, single- and two-phase, gives
// the state back: T and D to 1e-9 relative, Q to 1e-9. (T, H) gives the
// lowest-density state of that H at T and says so where there is another.
TEST_P(FlashRoundTrip, EveryPairGivesItsStateBack) {
  const int n = GetParam();
  const FlashFluid ff = fluid(n).ff();
  int failures = 0;
  for (const Known& k : range_states(n)) {
    for (const PairCase& c : kPairs) {
      if (c.two_phase_only && std::isnan(k.Q)) continue;
      const FlashResult r = flash(ff, c.pair, k.*(c.a), k.*(c.b));
      bool ok = same_state(k, r, 1e-9);
      if (!ok && c.pair == FlashPair::TH && r.converged()) {
        // Another state of the same H at lower density: the one returned;
        // or a gas whose H differs from the ideal gas's by so little that
        // the rounding of H leaves its density that uncertain.
        const bool other = r.D < k.D && r.ambiguous && rel(enthalpy_of(ff.f, r), k.H) <= 1e-9;
        ok = other || same_state(k, r, std::max(1e-9, density_uncertainty_by_h(ff.f, k)));
      }
      if (!ok && c.pair == FlashPair::HS && r.converged()) {
        // Along an isenthalp s changes with p by (ds/dln p)_h = -1000 p v/T;
        // where that is below 1e-2 J/(mol K) (a liquid or nearly liquid
        // mixture at a low pressure) the rounding of S leaves p, and so
        // T and Q, uncertain beyond 1e-9: the state returned must then have
        // the given H and S to their rounding.
        const bool weak = 1000.0 * k.P / (k.D * k.T) < 1e-2;
        ok = weak && std::fabs(enthalpy_of(ff.f, r) - k.H) <= 1e-11 * (std::fabs(k.H) + 8.314 * k.T) &&
             std::fabs(entropy_of(ff.f, r) - k.S) <= 1e-11 * (std::fabs(k.S) + 8.314);
      }
      if (!ok && ++failures <= 12) ADD_FAILURE() << kNames[n] << ": " << describe(k, c, r);
    }
  }
  EXPECT_EQ(failures, 0) << kNames[n];
}

INSTANTIATE_TEST_SUITE_P(AllFluids, FlashRoundTrip, ::testing::Range(1, 12));

// The equilibrium of the flashes against the equilibrium's own search, from
// the triple point to within 1e-6 of the critical temperature (the last
// 2e-3 by that search itself): equal to 1e-10 (nitrogen trifluoride, whose
// densities the search gives to 5e-11, to 2e-10).
TEST(FlashEquilibrium, AgreesWithTheEquilibriumSearch) {
  for (int n = 1; n <= 11; ++n) {
    const Fluid& fl = fluid(n);
    const Coefficients& f = *fl.f;
    const double tol = n == 5 ? 2e-10 : 1e-10;
    for (double x : {0.0, 0.05, 0.2, 0.5, 0.8, 0.95, 0.99, 0.998, 0.9995, 0.999999}) {
      const double T = f.TTP() + x * (fl.c.T - f.TTP());
      const Equilibrium ref = equilibrium_at_temperature(f, fl.c, T);
      const Equilibrium byT = fast_equilibrium_at_temperature(fl.ff(), T);
      ASSERT_TRUE(ref.converged() && byT.converged()) << kNames[n] << " T " << T;
      EXPECT_LE(rel(byT.p, ref.p), tol) << kNames[n] << " T " << T;
      EXPECT_LE(rel(byT.rho_liquid, ref.rho_liquid), tol) << kNames[n] << " T " << T;
      EXPECT_LE(rel(byT.rho_vapour, ref.rho_vapour), tol) << kNames[n] << " T " << T;
      if (x > 0.99) continue;  // by pressure: T is fixed less well where p_sat(T) flattens
      const Equilibrium byP = fast_equilibrium_at_pressure(fl.ff(), ref.p);
      ASSERT_TRUE(byP.converged()) << kNames[n] << " P " << ref.p;
      EXPECT_LE(rel(byP.T, T), tol) << kNames[n] << " P " << ref.p;
      EXPECT_LE(rel(byP.rho_liquid, ref.rho_liquid), 10 * tol) << kNames[n] << " P " << ref.p;
      EXPECT_LE(rel(byP.rho_vapour, ref.rho_vapour), 10 * tol) << kNames[n] << " P " << ref.p;
    }
  }
}

// (P, H) inside the dome against the lever rule between the phases of
// equilibrium_at_pressure: Q to 1e-9, T and both saturated densities to
// 1e-10, the mixture's volume on the lever; the phases the result carries
// are those phases' own values.
TEST(FlashLeverRule, PressureAndEnthalpyInsideTheDome) {
  for (int n = 1; n <= 11; ++n) {
    const Fluid& fl = fluid(n);
    const Coefficients& f = *fl.f;
    for (double x : {1e-3, 0.3, 0.7, 0.95}) {
      const double P = std::exp(std::log(fl.tp.p) + x * (std::log(fl.c.p) - std::log(fl.tp.p)));
      const Equilibrium e = equilibrium_at_pressure(f, fl.c, fl.tp, P);
      ASSERT_TRUE(e.converged()) << kNames[n] << " P " << P;
      const PhaseProperties l = phase_properties(f, e.rho_liquid, e.T);
      const PhaseProperties v = phase_properties(f, e.rho_vapour, e.T);
      for (double Q : {0.0, 0.01, 0.5, 0.99, 1.0}) {
        const FlashResult r = flash_ph(fl.ff(), P, (1.0 - Q) * l.H + Q * v.H);
        ASSERT_TRUE(r.converged() && r.two_phase()) << kNames[n] << " P " << P << " Q " << Q;
        EXPECT_NEAR(r.Q, Q, 1e-9) << kNames[n] << " P " << P;
        EXPECT_LE(rel(r.T, e.T), 1e-10) << kNames[n] << " P " << P;
        EXPECT_LE(rel(r.rho_liquid, e.rho_liquid), 1e-10) << kNames[n] << " P " << P;
        EXPECT_LE(rel(r.rho_vapour, e.rho_vapour), 1e-10) << kNames[n] << " P " << P;
        EXPECT_LE(rel(1.0 / r.D, (1.0 - r.Q) / r.rho_liquid + r.Q / r.rho_vapour), 1e-15);
        EXPECT_LE(rel(r.liquid.H, l.H), 1e-10) << kNames[n] << " P " << P;
        EXPECT_LE(rel(r.vapour.S, v.S), 1e-10) << kNames[n] << " P " << P;
        EXPECT_EQ(r.P, P);
      }
    }
  }
}

// The density of the branch at (P, T) by bisection between the saturated
// density of the equilibrium at T and the far end (the gas's zero or the
// liquid's 6 DC), or over (0, 6 DC] from the critical temperature up.
double branch_root(const Fluid& fl, double P, double T) {
  const Coefficients& f = *fl.f;
  double lo = 1e-12 * f.DC(), hi = 6.0 * f.DC();
  if (T < fl.c.T && T >= f.TTP()) {
    const Equilibrium e = equilibrium_at_temperature(f, fl.c, T);
    (P > e.p ? lo : hi) = P > e.p ? e.rho_liquid : e.rho_vapour;
    if (P > e.p) {
      hi = lo;
      while (pressure_value(f, hi, T, 1) < P) hi *= 1.01;
    }
  }
  return bisect_density(f, P, T, lo, hi);
}

// Inputs that no state of the range has: NoState with the reachable range
// of the second value at the first, its ends from bisection roots of the
// equation at the ends of the range (the isobar's lowest temperature and
// TMAX; the isotherm's highest pressure; the isochore's mixture at the
// triple point and gas at TMAX; the vapour fraction's 0 and 1).
TEST(FlashNoState, GivesTheReachableRange) {
  for (int n = 1; n <= 11; ++n) {
    const Fluid& fl = fluid(n);
    const Coefficients& f = *fl.f;
    for (double P : {0.5 * fl.c.p, 3.0 * fl.c.p}) {
      const double T_lo = std::max(f.TMIN(), melting_temperature(f, P) * (1.0 + 1e-12));
      const double T_lo_ok = check_state(f, P, T_lo).accepted() ? T_lo : T_lo * (1.0 + 1e-9);
      const PhaseProperties a = phase_properties(f, branch_root(fl, P, T_lo_ok), T_lo_ok);
      const PhaseProperties b = phase_properties(f, branch_root(fl, P, f.TMAX()), f.TMAX());
      struct Case {
        FlashPair pair;
        double lo, hi;
      };
      for (const Case& c : {Case{FlashPair::PH, a.H, b.H}, Case{FlashPair::PS, a.S, b.S},
                            Case{FlashPair::PE, a.E, b.E}}) {
        for (double beyond : {c.lo - 0.1 * std::fabs(c.hi - c.lo), c.hi + 0.1 * std::fabs(c.hi - c.lo)}) {
          const FlashResult r = flash(fl.ff(), c.pair, P, beyond);
          ASSERT_EQ(r.outcome, FlashOutcome::NoState) << kNames[n] << " " << pair_name(c.pair);
          EXPECT_NEAR(r.lo, c.lo, 1e-6 * std::fabs(c.hi - c.lo)) << kNames[n] << " " << pair_name(c.pair);
          EXPECT_NEAR(r.hi, c.hi, 1e-9 * std::fabs(c.hi - c.lo)) << kNames[n] << " " << pair_name(c.pair);
        }
      }
    }
    // Along an isotherm s falls with the density: below the entropy at the
    // highest pressure of the range there is none.
    const double T = 0.7 * fl.c.T;
    const double p_top = std::min(f.PMAX(), melting_pressure(f, T));
    const double S_top = phase_properties(f, branch_root(fl, p_top, T), T).S;
    const FlashResult r = flash_ts(fl.ff(), T, S_top - 1.0);
    ASSERT_EQ(r.outcome, FlashOutcome::NoState) << kNames[n];
    EXPECT_NEAR(r.lo, S_top, 1e-8 * std::fabs(S_top)) << kNames[n];
    EXPECT_GT(r.hi, S_top + 10.0) << kNames[n];
    // Along a gas isochore (0.1 DC) h rises with T from the two-phase
    // mixture at the lowest temperature of the range to the gas at TMAX.
    const double D = 0.1 * f.DC(), T0 = std::max(f.TTP(), f.TMIN());
    const Equilibrium e0 = equilibrium_at_temperature(f, fl.c, T0);
    const double Q0 = (1.0 / D - 1.0 / e0.rho_liquid) / (1.0 / e0.rho_vapour - 1.0 / e0.rho_liquid);
    const double H_lo = mixture(f, e0, Q0, "").H, H_hi = phase_properties(f, D, f.TMAX()).H;
    for (double beyond : {H_lo - 100.0, H_hi + 100.0}) {
      const FlashResult d = flash_dh(fl.ff(), D, beyond);
      ASSERT_EQ(d.outcome, FlashOutcome::NoState) << kNames[n] << " D " << D;
      EXPECT_NEAR(d.lo, H_lo, 1e-6 * (H_hi - H_lo)) << kNames[n];
      EXPECT_NEAR(d.hi, H_hi, 1e-12 * (H_hi - H_lo)) << kNames[n];
    }
    for (double Q : {-1e-6, 1.5}) {
      for (const FlashResult& q : {flash_tq(fl.ff(), T, Q), flash_pq(fl.ff(), 0.5 * fl.c.p, Q)}) {
        EXPECT_EQ(q.outcome, FlashOutcome::NoState) << kNames[n];
        EXPECT_EQ(q.lo, 0.0);
        EXPECT_EQ(q.hi, 1.0);
      }
    }
  }
}

// Every pair with a value that is not a number, infinite or absurd in
// either place, the other a value of a real state: no state and no hang,
// each an outcome other than Converged. A first value outside its range
// (P, T, D, a Q-pair's T or P) is OutOfRange.
TEST(FlashGarbage, NoStateAndNoHang) {
  const Fluid& fl = fluid(2);
  const Known k = single(*fl.f, 10.0, 100.0, "nitrogen");
  const double bad[] = {kNaN, kInf, -kInf, 1e300, -1e300};
  for (const PairCase& c : kPairs) {
    const double a = k.*(c.a), b = c.two_phase_only ? 0.5 : k.*(c.b);
    for (double x : bad) {
      for (const FlashResult& r : {flash(fl.ff(), c.pair, x, b), flash(fl.ff(), c.pair, a, x)})
        EXPECT_NE(r.outcome, FlashOutcome::Converged) << pair_name(c.pair) << " with " << x;
    }
    const FlashResult nan_in = flash(fl.ff(), c.pair, kNaN, b);
    EXPECT_EQ(nan_in.outcome, FlashOutcome::NotANumber) << pair_name(c.pair);
  }
  for (FlashPair pair : {FlashPair::PH, FlashPair::TS, FlashPair::DH, FlashPair::TQ, FlashPair::PQ})
    for (double x : {0.0, -1.0, 1e300})
      EXPECT_EQ(flash(fl.ff(), pair, x, 0.5).outcome, FlashOutcome::OutOfRange) << pair_name(pair) << " " << x;
}

// Close to the critical point (T within 1e-2 .. 1e-4 of it, densities 0.8
// to 1.25 of the critical one, and two-phase states 1e-2 .. 1e-4 below it):
// T and D come back to 1e-9 by every pair but (H, S); Q to 1e-8 (the
// lever's Q moves by dQ/dT times the rounding of T, which grows there).
// (H, S) gives the state or says it did not converge, never another state.
TEST(FlashNearCritical, WhatHolds) {
  for (int n = 1; n <= 11; ++n) {
    const Fluid& fl = fluid(n);
    const Coefficients& f = *fl.f;
    std::vector<Known> states;
    for (double d : {1e-2, 1e-3, 1e-4}) {
      for (double x : {0.8, 1.0, 1.25}) states.push_back(single(f, x * fl.c.rho, fl.c.T * (1.0 + d), "near Tc"));
      const Equilibrium e = equilibrium_at_temperature(f, fl.c, fl.c.T * (1.0 - d));
      for (double Q : {0.2, 0.5, 0.8}) states.push_back(mixture(f, e, Q, "near Tc two-phase"));
    }
    for (const Known& k : states) {
      for (const PairCase& c : kPairs) {
        if (c.two_phase_only && std::isnan(k.Q)) continue;
        const FlashResult r = flash(fl.ff(), c.pair, k.*(c.a), k.*(c.b));
        if (c.pair == FlashPair::HS && r.outcome == FlashOutcome::NotConverged) continue;
        ASSERT_TRUE(r.converged()) << kNames[n] << ": " << describe(k, c, r);
        EXPECT_LE(rel(r.T, k.T), 1e-9) << kNames[n] << ": " << describe(k, c, r);
        if (std::isnan(k.Q)) {
          EXPECT_LE(rel(r.D, k.D), 1e-9) << kNames[n] << ": " << describe(k, c, r);
        } else {
          EXPECT_NEAR(r.Q, k.Q, 1e-8) << kNames[n] << ": " << describe(k, c, r);
        }
      }
    }
  }
}

// The zero-density integrals a caller keeps change no result.
TEST(FlashFluidIntegrals, SameResultsWithAndWithout) {
  const Fluid& fl = fluid(6);
  const ZeroDensityIntegrals z = zero_density_integrals(*fl.f);
  const FlashFluid with{*fl.f, fl.c, fl.tp, &z};
  for (const Known& k : range_states(6)) {
    for (const PairCase& c : kPairs) {
      if (c.two_phase_only && std::isnan(k.Q)) continue;
      const FlashResult a = flash(fl.ff(), c.pair, k.*(c.a), k.*(c.b));
      const FlashResult b = flash(with, c.pair, k.*(c.a), k.*(c.b));
      EXPECT_TRUE((a.T == b.T || (a.T != a.T && b.T != b.T)) && (a.D == b.D || (a.D != a.D && b.D != b.D)))
          << describe(k, c, a);
    }
  }
}

}  // namespace
