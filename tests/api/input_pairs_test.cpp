// States by every input pair through the public API: round trips from
// states of each fluid's range, two-phase states against the lever rule of
// the equation's own equilibrium, the unit systems against the definitions
// of their units, the derived properties against differences of the API's
// own states, and the errors of inputs no state has.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "fluidprop/fluidprop.h"

namespace {

using fluidprop::Error;
using fluidprop::Fluid;
using fluidprop::InputPair;
using fluidprop::Phase;
using fluidprop::State;
using fluidprop::UnitSystem;

// The value of a state for one letter of a pair.
double value_of(const State& s, char letter) {
  switch (letter) {
    case 'P': return s.P;
    case 'T': return s.T;
    case 'D': return s.D;
    case 'E': return s.E;
    case 'H': return s.H;
    case 'S': return s.S;
    default: return s.Q;
  }
}

// Which states a pair fixes: (P, T) neither a mixture nor a saturated
// phase (its pressure is the equilibrium's: either phase has it); Q only a
// mixture.
struct Pair {
  InputPair pair;
  bool single_phase, saturated, mixture;
};
const Pair kPairs[] = {
    {InputPair::PT, true, false, false}, {InputPair::DT, true, true, true},
    {InputPair::PD, true, true, true},   {InputPair::PH, true, true, true},
    {InputPair::PS, true, true, true},   {InputPair::PE, true, true, true},
    {InputPair::HS, true, true, true},   {InputPair::TS, true, true, true},
    {InputPair::DH, true, true, true},   {InputPair::DS, true, true, true},
    {InputPair::DE, true, true, true},   {InputPair::TQ, false, false, true},
    {InputPair::PQ, false, false, true}, {InputPair::TH, true, true, true},
};

// A state and where it lies. The saturated phases are the ends of the
// dome: by their rounding either a single phase or a mixture of quality 0
// or 1 to 1e-15.
struct Source {
  State s;
  bool saturated, liquid;
};

// States of a fluid's range: a (P, T) grid over its limits (the limits
// themselves among them), states 0.05 K either side of the equilibrium at
// several temperatures, the triple point's liquid and vapour, and mixtures
// of quality 0.01 .. 0.99 between the triple point and 0.99 Tc.
std::vector<Source> states_of(const Fluid& f) {
  std::vector<Source> out;
  bool saturated = false, liquid = false;
  auto add = [&](auto make) {
    try {
      out.push_back({make(), saturated, liquid});
    } catch (const Error&) {  // a corner of the grid that is solid or out of range
    }
  };
  const fluidprop::CriticalPoint c = f.equation_critical_point();
  const double Tlo = f.min_temperature(), Thi = f.max_temperature(), Pmax = f.max_pressure();
  for (double t : {0.0, 0.1, 0.3, 0.6, 1.0})
    for (double p : {1e-3, 0.02, 0.3, 1.0})
      add([&] { return f.state_pt(Pmax * p, Tlo + t * (Thi - Tlo)); });
  add([&] { return f.state_pt(0.5 * c.P, 1.05 * c.T); });  // supercritical gas
  add([&] { return f.state_pt(2.0 * c.P, 1.01 * c.T); });  // supercritical, dense
  const double Ttp = f.triple_point_temperature();
  for (double x : {0.0, 0.3, 0.7, 0.95}) {
    const double T = Ttp + x * (c.T - Ttp);
    const fluidprop::Equilibrium e = f.equilibrium_t(T);
    if (x > 0.0) {
      add([&] { return f.state_pt(e.P, T + 0.05); });  // vapour by the curve
      add([&] { return f.state_pt(e.P, T - 0.05); });  // liquid
    }
    saturated = liquid = true;
    add([&] { return f.state_dt(e.D_liquid, T); });  // the saturated phases
    liquid = false;
    add([&] { return f.state_dt(e.D_vapour, T); });
    saturated = false;
    for (double Q : {0.01, 0.5, 0.99})
      add([&] { return f.state_dt(1.0 / ((1.0 - Q) / e.D_liquid + Q / e.D_vapour), T); });
  }
  return out;
}

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// Every pair built from a state's own values gives that state back: T and
// D to 1e-9 relative, Q to 1e-9. TH may give the other state of the same
// enthalpy, which then is the less dense one and says so.
TEST(InputPairs, EveryPairGivesItsStateBack) {
  for (const std::string& name : fluidprop::fluid_names()) {
    const Fluid f(name);
    const fluidprop::CriticalPoint c = f.equation_critical_point();
    for (const Source& from : states_of(f)) {
      const State& s = from.s;
      const bool mixture = s.phase == Phase::TwoPhase;
      for (const Pair& p : kPairs) {
        if (!(from.saturated ? p.saturated : mixture ? p.mixture : p.single_phase)) continue;
        const char* letters = fluidprop::input_pair_name(p.pair);
        const double a = value_of(s, letters[0]), b = value_of(s, letters[1]);
        SCOPED_TRACE(name + " " + letters + " from P " + std::to_string(s.P) + " T " +
                     std::to_string(s.T) + " D " + std::to_string(s.D) + " Q " +
                     std::to_string(s.Q));
        State r;
        try {
          r = f.state(p.pair, a, b);
        } catch (const Error& e) {
          ADD_FAILURE() << e.what();
          continue;
        }
        if (p.pair == InputPair::TH && (r.status & fluidprop::status::Ambiguous) &&
            rel(r.D, s.D) > 1e-9) {
          EXPECT_LT(r.D, s.D);
          EXPECT_NEAR(r.H, s.H, 1e-9 * std::fabs(s.H) + 1e-9);
          continue;
        }
        EXPECT_LE(rel(r.T, s.T), 1e-9);
        if (from.saturated && r.phase == Phase::TwoPhase) {
          // The end of the dome by the rounding of the second value: a
          // quality of 1e-16 is 1e-16 of the vapour's volume, which next
          // to the triple point is 1e8 times the liquid's.
          EXPECT_NEAR(r.Q, from.liquid ? 0.0 : 1.0, 1e-9);
          continue;
        }
        if (p.pair == InputPair::HS && s.P < 0.05 * c.P) {
          // At low pressure s hardly changes along the isenthalp: the state
          // is that of the given H and S to their rounding.
          EXPECT_LE(rel(r.H, s.H), 1e-11);
          EXPECT_LE(rel(r.S, s.S), 1e-11);
          continue;
        }
        EXPECT_LE(rel(r.D, s.D), 1e-9);
        if (from.saturated) {
        } else if (mixture) {
          EXPECT_EQ(r.phase, Phase::TwoPhase);
          EXPECT_NEAR(r.Q, s.Q, 1e-9);
        } else {
          EXPECT_NE(r.phase, Phase::TwoPhase);
        }
      }
    }
  }
}

// Inside the dome a (P, H) state is the equation's equilibrium at P, its
// quality the lever rule between the saturated phases' enthalpies, its
// density the mixture's volume; it has no CP, SOUND or derivative, but Z.
TEST(InputPairs, TwoPhasePressureEnthalpyIsTheLeverRule) {
  for (const char* name : {"argon", "nitrogen", "methane", "propane", "normal butane"}) {
    const Fluid f(name);
    const fluidprop::CriticalPoint c = f.equation_critical_point();
    const double ptp = f.equilibrium_t(f.triple_point_temperature()).P;
    for (double x : {0.0, 0.2, 0.6, 0.9}) {
      const double P = std::exp(std::log(ptp) + x * (std::log(c.P) - std::log(ptp))) *
                       (x == 0.0 ? 1.000001 : 1.0);
      const fluidprop::Equilibrium e = f.equilibrium_p(P);
      const fluidprop::Saturation sat = f.saturation_p(P);
      for (double Q : {0.05, 0.3, 0.75}) {
        SCOPED_TRACE(std::string(name) + " P " + std::to_string(P) + " Q " + std::to_string(Q));
        const double H = (1.0 - Q) * sat.liquid.H + Q * sat.vapour.H;
        const State s = f.state(InputPair::PH, P, H);
        EXPECT_EQ(s.phase, Phase::TwoPhase);
        EXPECT_TRUE(s.status & fluidprop::status::TwoPhase);
        EXPECT_NEAR(s.Q, Q, 1e-9);
        EXPECT_LE(rel(s.T, e.T), 1e-11);
        EXPECT_LE(rel(s.D, 1.0 / ((1.0 - Q) / e.D_liquid + Q / e.D_vapour)), 1e-9);
        EXPECT_LE(rel(s.S, (1.0 - Q) * sat.liquid.S + Q * sat.vapour.S), 1e-9);
        EXPECT_TRUE(std::isnan(s.CP) && std::isnan(s.SOUND) && std::isnan(s.JT) &&
                    std::isnan(s.KT) && std::isnan(s.KAPPA));
        EXPECT_NEAR(s.G, s.H - s.T * s.S, 1e-9 * std::fabs(s.H));
        EXPECT_GT(s.Z, 0.0);
      }
    }
  }
}

// The sizes of the units of each system in the library's molar units, by
// definition, for a fluid of molar mass M g/mol.
struct Sizes {
  double P, D, E, S, VISC, JT, NU;  // one unit of the system in molar units
  double T_scale, T_offset;         // T_molar = T_scale * (T + T_offset)
};
Sizes sizes(UnitSystem u, double M) {
  const double lb = 0.45359237, ft = 0.3048, psi = lb * 9.80665 / (0.0254 * 0.0254) * 1e-6;
  const double btu_lb = 4.184 / 1.8;  // the thermochemical Btu per pound, kJ/kg
  switch (u) {
    case UnitSystem::Mass: return {1.0, 1.0 / M, M, M, 1.0, 1.0, 1.0, 1.0, 0.0};
    case UnitSystem::SI: return {1e-6, 1.0 / M, M / 1000.0, M / 1000.0, 1e6, 1e6, 1.0, 1.0, 0.0};
    case UnitSystem::Engineering:
      return {psi,          lb / (ft * ft * ft) / M,
              btu_lb * M,   4.184 * M,
              1e6 * 1e-5 * lb / ft,
              1.0 / 1.8 / psi,
              ft * ft,      1.0 / 1.8,
              459.67};
    default: return {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0};
  }
}

// A state asked for in mass, si or engineering units is the molar state,
// its inputs and results converted by the definitions of the units (the
// engineering system carries the dialogue's factors: 7 digits).
TEST(InputPairs, UnitSystemsAreTheMolarStateConverted) {
  const Fluid molar("nitrogen");
  const double M = molar.molar_mass();
  const std::vector<State> from = {molar.state_pt(0.1, 300.0), molar.state_pt(20.0, 160.0),
                                   molar.state_pt(5.0, 80.0), molar.state(InputPair::TQ, 90.0, 0.3)};
  for (UnitSystem u : {UnitSystem::Mass, UnitSystem::SI, UnitSystem::Engineering}) {
    const Fluid f("nitrogen", u);
    const Sizes z = sizes(u, M);
    // The engineering factors carry 7 digits (the dialogue's): a relative
    // error e of H is one of about e H / CP in T, e H / (Hv - Hl) in Q. Its
    // (D, S), which turns the error of S into one of P by (dP/dT)_D of a
    // liquid, is left out.
    const bool eng = u == UnitSystem::Engineering;
    const double tol = eng ? 2e-6 : 1e-11, Q_tol = eng ? 1e-6 : 1e-9;
    for (const State& m : from) {
      for (InputPair pair : {InputPair::PT, InputPair::PH, InputPair::DS, InputPair::PQ}) {
        if (eng && pair == InputPair::DS) continue;
        if ((pair == InputPair::PQ) != (pair == InputPair::PT) &&
            (pair == InputPair::PQ) != (m.phase == Phase::TwoPhase))
          continue;  // PQ only of a mixture, PT not of one
        SCOPED_TRACE(std::string(fluidprop::unit_system_name(u)) + " " +
                     fluidprop::input_pair_name(pair) + " T " + std::to_string(m.T));
        auto given = [&](char c) {
          switch (c) {
            case 'P': return m.P / z.P;
            case 'T': return m.T / z.T_scale - z.T_offset;
            case 'D': return m.D / z.D;
            case 'H': return m.H / z.E;
            case 'S': return m.S / z.S;
            default: return m.Q;
          }
        };
        const char* l = fluidprop::input_pair_name(pair);
        const State s = f.state(pair, given(l[0]), given(l[1]));
        EXPECT_EQ(s.units, u);
        EXPECT_LE(rel(s.P * z.P, m.P), tol);
        EXPECT_LE(rel(z.T_scale * (s.T + z.T_offset), m.T), tol);
        EXPECT_LE(rel(s.D * z.D, m.D), tol);
        EXPECT_LE(rel(s.H * z.E, m.H), tol);
        EXPECT_LE(rel(s.G * z.E, m.G), tol);
        EXPECT_LE(rel(s.S * z.S, m.S), tol);
        if (m.phase == Phase::TwoPhase) {
          EXPECT_NEAR(s.Q, m.Q, Q_tol);
          continue;
        }
        EXPECT_LE(rel(s.CP * z.S, m.CP), tol);
        EXPECT_LE(rel(*s.VISC * z.VISC, *m.VISC), tol);
        EXPECT_LE(rel(s.JT * z.JT, m.JT), tol);
        EXPECT_LE(rel(s.NU * z.NU, m.NU), tol);
        EXPECT_LE(rel(s.Z, m.Z), tol);
      }
    }
    // The fluid's constants are in its units too.
    EXPECT_LE(rel(f.critical_pressure() * z.P, molar.critical_pressure()), tol);
    EXPECT_LE(rel(f.equilibrium_t(molar.state_pt(0.1, 90.0).T / z.T_scale - z.T_offset).D_liquid *
                      z.D,
                  molar.equilibrium_t(90.0).D_liquid),
              tol);
  }
}

// The derived properties of the API's states against central differences
// of other states of the API: JT along the isenthalp by (P, H), KT and BETA
// along the isotherm and isobar by (P, T), KAPPA along the isentrope by
// (D, S); in si units, where NU and ALPHA are VISC/D and COND/(D CP).
TEST(InputPairs, DerivedPropertiesAreDifferencesOfStates) {
  for (const char* name : {"nitrogen", "methane", "argon", "propane"}) {
    const Fluid f(name);
    const fluidprop::CriticalPoint c = f.equation_critical_point();
    for (auto [p, t] : {std::pair{0.05, 1.5}, {3.0, 1.2}, {2.0, 0.7}, {0.3, 0.9}}) {
      const double P = p * c.P, T = t * c.T;
      SCOPED_TRACE(std::string(name) + " P " + std::to_string(P) + " T " + std::to_string(T));
      const State s = f.state_pt(P, T);
      const double dP = 1e-4 * P, dT = 1e-4 * T, dD = 1e-4 * s.D;
      const double jt = (f.state(InputPair::PH, P + dP, s.H).T -
                         f.state(InputPair::PH, P - dP, s.H).T) / (2 * dP);
      EXPECT_NEAR(s.JT, jt, 1e-6 * (std::fabs(jt) + 1.0 / c.P));
      const double kt = (f.state_pt(P + dP, T).D - f.state_pt(P - dP, T).D) / (2 * dP) / s.D;
      EXPECT_NEAR(s.KT, kt, 1e-6 * kt);
      const double beta = -(f.state_pt(P, T + dT).D - f.state_pt(P, T - dT).D) / (2 * dT) / s.D;
      EXPECT_NEAR(s.BETA, beta, 1e-6 * std::fabs(beta) + 1e-9 / T);
      const double kappa = (f.state(InputPair::DS, s.D + dD, s.S).P -
                            f.state(InputPair::DS, s.D - dD, s.S).P) / (2 * dD) * s.D / P;
      EXPECT_NEAR(s.KAPPA, kappa, 1e-6 * kappa);
      const State si = f.in_units(UnitSystem::SI).state_pt(P * 1e6, T);
      if (f.has_transport()) {
        EXPECT_NEAR(si.NU, *si.VISC / si.D, 1e-13 * si.NU);
        EXPECT_NEAR(si.ALPHA, *si.COND / (si.D * si.CP), 1e-13 * si.ALPHA);
        EXPECT_NEAR(si.PRANDTL, si.NU / si.ALPHA, 1e-13 * si.PRANDTL);
      }
    }
  }
}

struct Rejected {
  InputPair pair;
  double a, b;
  std::vector<const char*> words;  // the message holds each
};

// An input no state has is an error naming the property, its value and the
// limit or reachable range, in the fluid's units.
TEST(InputPairs, InputsWithoutAStateSayWhy) {
  const Fluid f("argon");
  const std::vector<Rejected> cases = {
      {InputPair::PH, 1.0, 1e6, {"enthalpy 1000000 J/mol", "pressure 1 MPa", "from "}},
      {InputPair::PS, 1.0, -1e4, {"entropy -10000 J/(mol K)", "pressure 1 MPa"}},
      {InputPair::PH, 2000.0, 0.0, {"pressure 2000 MPa", "upper limit"}},
      {InputPair::PH, -1.0, 0.0, {"pressure -1 MPa", "not positive"}},
      {InputPair::TS, 5000.0, 100.0, {"temperature 5000 K", "range of argon"}},
      {InputPair::TQ, 200.0, 0.5, {"temperature 200 K", "two-phase range", "critical"}},
      {InputPair::TQ, 100.0, 1.5, {"quality 1.5", "from 0 to 1"}},
      {InputPair::PQ, 10.0, 0.5, {"pressure 10 MPa", "two-phase range"}},
      {InputPair::DH, 1e4, 0.0, {"density 10000 mol/L", "densest"}},
  };
  for (const Rejected& c : cases) {
    SCOPED_TRACE(std::string(fluidprop::input_pair_name(c.pair)) + " " + std::to_string(c.a) +
                 " " + std::to_string(c.b));
    try {
      f.state(c.pair, c.a, c.b);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::OutOfRange);
      for (const char* w : c.words) EXPECT_NE(std::string(e.what()).find(w), std::string::npos)
          << e.what() << " lacks " << w;
    }
  }
  for (InputPair pair : {InputPair::PH, InputPair::HS, InputPair::DE, InputPair::TQ})
    for (double bad : {std::nan(""), double(INFINITY)}) {
      EXPECT_THROW(f.state(pair, bad, 1.0), Error);
      EXPECT_THROW(f.state(pair, 1.0, bad), Error);
    }
  EXPECT_THROW(f.state(InputPair::DH, -1.0, 0.0), Error);
  // In mass units the words are in mass units.
  try {
    Fluid("argon", UnitSystem::Mass).state(InputPair::PH, 1.0, 1e5);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("enthalpy 100000 kJ/kg"), std::string::npos) << e.what();
  }
}

// The reachable range an error names is the range: its ends are states
// (up to rounding) and a value just beyond each is not.
TEST(InputPairs, TheRangeAnErrorNamesIsReachable) {
  const Fluid f("nitrogen");
  for (double P : {0.1, 2.0, 50.0}) {
    std::string text;
    try {
      f.state(InputPair::PH, P, 1e7);
    } catch (const Error& e) {
      text = e.what();
    }
    const std::size_t from = text.find("from ");
    ASSERT_NE(from, std::string::npos) << text;
    const double lo = std::stod(text.substr(from + 5));
    const double hi = std::stod(text.substr(text.find(" to ", from) + 4));
    SCOPED_TRACE(text);
    EXPECT_NO_THROW(f.state(InputPair::PH, P, lo + 1e-9 * std::fabs(lo)));
    EXPECT_NO_THROW(f.state(InputPair::PH, P, hi - 1e-9 * std::fabs(hi)));
    EXPECT_THROW(f.state(InputPair::PH, P, lo - 1e-6 * std::fabs(lo) - 1e-3), Error);
    EXPECT_THROW(f.state(InputPair::PH, P, hi + 1e-6 * std::fabs(hi) + 1e-3), Error);
  }
}

// Random values of every pair over and beyond each fluid's range: each call
// ends, either with a state that has the two values asked for or with an
// OutOfRange error; never another error, never a state with other values.
TEST(InputPairs, AnyValuesGiveTheirStateOrSayWhy) {
  std::mt19937_64 rng(19);
  for (const std::string& name : fluidprop::fluid_names()) {
    const Fluid f(name);
    // Draws of each property over about its range and beyond it.
    const State lo = f.state_pt(f.max_pressure() * 1e-4, f.min_temperature() + 1.0);
    const State hi = f.state_pt(f.max_pressure() * 0.5, f.max_temperature());
    auto draw = [&](char c) {
      std::uniform_real_distribution<double> u(0.0, 1.0);
      const double x = u(rng);
      switch (c) {
        case 'P': return f.max_pressure() * std::pow(10.0, -7.0 + 7.3 * x);
        case 'T': return f.min_temperature() * 0.9 + x * 1.2 * f.max_temperature();
        case 'D': return 1.2 * f.critical_density() * 3.0 * std::pow(x, 2.0) + 1e-6;
        case 'E': return lo.E - 0.1 * std::fabs(lo.E) + x * 1.2 * (hi.E - lo.E);
        case 'H': return lo.H - 0.1 * std::fabs(lo.H) + x * 1.2 * (hi.H - lo.H);
        case 'S': return lo.S - 0.2 * std::fabs(lo.S) + x * 1.4 * (hi.S + 50.0 - lo.S);
        default: return -0.1 + 1.2 * x;
      }
    };
    for (const Pair& p : kPairs) {
      const char* l = fluidprop::input_pair_name(p.pair);
      for (int i = 0; i < 40; ++i) {
        const double a = draw(l[0]), b = draw(l[1]);
        SCOPED_TRACE(name + " " + l + " " + std::to_string(a) + " " + std::to_string(b));
        try {
          const State s = f.state(p.pair, a, b);
          EXPECT_LE(rel(value_of(s, l[0]), a), 1e-9);
          if (l[1] == 'Q')
            EXPECT_NEAR(s.Q, b, 1e-9);
          else
            EXPECT_NEAR(value_of(s, l[1]), b, 1e-9 * std::fabs(b) + 1e-9);
        } catch (const Error& e) {
          EXPECT_EQ(e.kind(), Error::Kind::OutOfRange) << e.what();
        }
      }
    }
  }
}

// Along nitrogen's 300 K isotherm H falls with pressure to a minimum (near
// 50 MPa) and rises again: a gas's H is met again by a denser state, found
// here by bisection of H(P) on the isotherm above the minimum. (T, H) gives
// the gas, flagged; an H above the gas's highest is the dense state alone.
TEST(InputPairs, TemperatureEnthalpyGivesTheLessDenseOfTwoStates) {
  const Fluid f("nitrogen");
  const double T = 300.0;
  for (double P : {1.0, 5.0, 15.0}) {
    const State gas = f.state_pt(P, T);
    double lo = 50.0, hi = 1000.0;  // H(lo) < gas.H < H(hi)
    ASSERT_LT(f.state_pt(lo, T).H, gas.H);
    ASSERT_GT(f.state_pt(hi, T).H, gas.H);
    for (int i = 0; i < 100; ++i) {
      const double mid = 0.5 * (lo + hi);
      (f.state_pt(mid, T).H < gas.H ? lo : hi) = mid;
    }
    const State dense = f.state_pt(hi, T);
    const State s = f.state(InputPair::TH, T, gas.H);
    SCOPED_TRACE(P);
    EXPECT_TRUE(s.status & fluidprop::status::Ambiguous);
    EXPECT_LE(rel(s.D, gas.D), 1e-9);
    EXPECT_GT(dense.D, 1.5 * s.D);
  }
  const State alone = f.state_pt(800.0, T);
  const State s = f.state(InputPair::TH, T, alone.H);
  EXPECT_FALSE(s.status & fluidprop::status::Ambiguous);
  EXPECT_LE(rel(s.D, alone.D), 1e-9);
}

// A quality of 0 or 1 is the saturated phase with all its properties.
TEST(InputPairs, QualityAtTheEndsIsTheSaturatedPhase) {
  const Fluid f("methane");
  const fluidprop::Saturation sat = f.saturation_t(150.0);
  const State l = f.state(InputPair::TQ, 150.0, 0.0), v = f.state(InputPair::TQ, 150.0, 1.0);
  EXPECT_EQ(l.phase, Phase::SaturatedLiquid);
  EXPECT_EQ(v.phase, Phase::SaturatedVapour);
  EXPECT_LE(rel(l.D, sat.liquid.D), 1e-12);
  EXPECT_LE(rel(v.D, sat.vapour.D), 1e-12);
  EXPECT_TRUE(std::isfinite(l.CP) && std::isfinite(v.SOUND) && std::isfinite(l.JT));
  EXPECT_EQ(l.Q, 0.0);
  EXPECT_EQ(v.Q, 1.0);
}

}  // namespace
