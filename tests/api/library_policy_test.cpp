// The library's states against independent numbers: bisection roots of the
// equation, the equal Gibbs energies of its phase equilibrium, the lever
// rule, and the published transport values.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/reference.h"
#include "fluidprop/fluidprop.h"

namespace {

using fluidprop::Error;
using fluidprop::Fluid;
using fluidprop::Phase;
using fluidprop::State;

// The gas constant of the caloric functions, J/(mol K).
constexpr double kR = 8.31434;

std::vector<Fluid> all_fluids() {
  std::vector<Fluid> fluids;
  const int count = static_cast<int>(fluidprop::fluid_names().size());
  for (int n = 1; n <= count; ++n) fluids.push_back(Fluid::from_menu_number(n));
  return fluids;
}

double p_of(const Fluid& f, double D, double T) { return f.pressure_function(D, T, 1); }

// The root of p(D, T) = P between lo (p below P) and hi (p above), bisected
// to adjacent doubles.
double bisect(const Fluid& f, double P, double T, double lo, double hi) {
  for (;;) {
    const double mid = 0.5 * (lo + hi);
    if (!(mid > lo && mid < hi)) break;
    (p_of(f, mid, T) < P ? lo : hi) = mid;
  }
  return std::fabs(p_of(f, lo, T) - P) <= std::fabs(p_of(f, hi, T) - P) ? lo : hi;
}

// The density of (P, T) on its branch of the equation's equilibrium: the
// liquid from the saturated liquid up, the vapour from zero to the
// saturated vapour, above the critical temperature the one root.
double independent_density(const Fluid& f, double P, double T) {
  const fluidprop::CriticalPoint c = f.equation_critical_point();
  double lo = 1e-14, hi = 0.0;
  if (T >= f.triple_point_temperature() && T < c.T) {
    const fluidprop::Equilibrium e = f.equilibrium_t(T);
    if (P > e.P)
      lo = e.D_liquid;
    else
      hi = e.D_vapour;
  }
  if (hi == 0.0) {
    hi = lo > 1e-14 ? lo : 1.0;
    while (p_of(f, hi, T) <= P) hi *= 1.0005;
  }
  return bisect(f, P, T, lo, hi);
}

TEST(LibraryExactness, DensityOfPressureAndTemperatureIsTheRootOfTheEquation) {
  for (const Fluid& f : all_fluids()) {
    SCOPED_TRACE(f.name());
    const fluidprop::CriticalPoint c = f.equation_critical_point();
    const double T0 = f.min_temperature(), T1 = f.max_temperature();
    for (int i = 0; i <= 14; ++i) {
      const double T = T0 + (T1 - T0) * std::pow(i / 14.0, 2.0);
      for (int k = 0; k <= 14; ++k) {
        const double P = f.max_pressure() * std::pow(1e-6, k / 14.0);
        if (std::fabs(T / c.T - 1.0) < 0.02 && std::fabs(P / c.P - 1.0) < 0.2) continue;
        State s;
        try {
          s = f.state_pt(P, T);
        } catch (const Error& e) {
          // The range and the melting curve only: every accepted (P, T)
          // away from the critical point has a stable density.
          EXPECT_EQ(e.kind(), Error::Kind::OutOfRange) << e.what();
          EXPECT_EQ(std::string(e.what()).find("no stable density"), std::string::npos) << e.what();
          continue;
        }
        const double root = independent_density(f, P, T);
        EXPECT_NEAR(s.D, root, 1e-12 * root) << "P=" << P << " T=" << T;
        EXPECT_GT(f.pressure_function(s.D, T, 2), 0.0) << "P=" << P << " T=" << T;
        EXPECT_TRUE(std::isnan(s.Q));
      }
    }
  }
}


// The saturation is the equation's equilibrium: both phases at one pressure
// that the equation gives at both densities, and equal Gibbs energies
// g = h - T s. Oxygen and nitrogen trifluoride agree to about 5e-4 R T only:
// their caloric functions take the built-in gas constant 8.31434 while
// their equations' R is 8.31411 and 8.31441.
TEST(LibrarySaturation, EqualPressureAndGibbsEnergy) {
  for (const Fluid& f : all_fluids()) {
    SCOPED_TRACE(f.name());
    const double tol = (f.name() == "oxygen" || f.name() == "nitrogen trifluoride") ? 5e-4 : 1e-6;
    const double Ttp = f.triple_point_temperature(), Tc = f.equation_critical_point().T;
    for (int i = 0; i <= 40; ++i) {
      const double T = Ttp + (Tc - Ttp) * (i / 40.0) * 0.999;
      const fluidprop::Saturation s = f.saturation_t(T);
      EXPECT_EQ(s.liquid.P, s.vapour.P);
      for (const State* phase : {&s.liquid, &s.vapour}) {
        // The equation's pressure at each density is P to the resolution of
        // the equilibrium's densities (1e-12, nitrogen trifluoride 5e-11).
        const double slope = f.pressure_function(phase->D, T, 2);
        const double dD = (f.name() == "nitrogen trifluoride" ? 1e-10 : 2e-12) * phase->D;
        EXPECT_NEAR(p_of(f, phase->D, T), phase->P, 1e-9 * phase->P + dD * std::fabs(slope)) << T;
      }
      const double gl = s.liquid.H - T * s.liquid.S, gv = s.vapour.H - T * s.vapour.S;
      EXPECT_NEAR(gl, gv, tol * kR * T) << T;
      EXPECT_EQ(s.liquid.phase, Phase::SaturatedLiquid);
      EXPECT_EQ(s.vapour.phase, Phase::SaturatedVapour);
      const fluidprop::Saturation by_p = f.saturation_p(s.vapour.P);
      EXPECT_NEAR(by_p.vapour.T, T, 1e-9 * T);
    }
  }
}

// At the equation's critical point, and as close to it as the equilibrium
// resolves, dP/dD is zero to rounding: CP has no finite value there (what
// the rounding leaves is a huge number of either sign), so it is NaN with
// the flag; a saturated phase below that is stable, with CP > 0.
TEST(LibrarySaturation, CriticalPointHasNoHeatCapacity) {
  for (const Fluid& f : all_fluids()) {
    SCOPED_TRACE(f.name());
    const fluidprop::CriticalPoint c = f.equation_critical_point();
    for (const fluidprop::Saturation& s : {f.saturation_t(c.T), f.saturation_p(c.P)})
      for (const State* phase : {&s.liquid, &s.vapour}) {
        EXPECT_NE(phase->status & fluidprop::status::AtCriticalPoint, 0u);
        EXPECT_EQ(phase->D, c.D);
        EXPECT_TRUE(std::isnan(phase->CP)) << phase->CP;
        EXPECT_GT(phase->CV, 0.0);
      }
    for (double gap : {1e-13, 1e-12, 1e-11, 1e-9, 1e-7, 1e-5}) {
      const fluidprop::Saturation s = f.saturation_t(c.T * (1.0 - gap));
      for (const State* phase : {&s.liquid, &s.vapour}) {
        const bool at_critical = (phase->status & fluidprop::status::AtCriticalPoint) != 0;
        if (at_critical) {
          EXPECT_TRUE(std::isnan(phase->CP)) << gap << " " << phase->CP;
        } else {
          EXPECT_GT(phase->CP, 0.0) << gap;
        }
      }
    }
  }
}

// A density of the equilibrium's liquid or vapour is that phase; one between
// them a mixture whose E, H, S follow the lever rule and which has no heat
// capacities, speed of sound or transport properties; the same mixture by
// (P, D).
TEST(LibraryTwoPhase, RoundTripsAndLeverRule) {
  for (const Fluid& f : all_fluids()) {
    SCOPED_TRACE(f.name());
    const double Ttp = f.triple_point_temperature(), Tc = f.equation_critical_point().T;
    for (double x : {0.05, 0.4, 0.8, 0.99}) {
      const double T = Ttp + x * (Tc - Ttp);
      const fluidprop::Saturation s = f.saturation_t(T);
      const State l = f.state_dt(s.liquid.D, T), v = f.state_dt(s.vapour.D, T);
      EXPECT_EQ(l.phase, Phase::Liquid) << T;
      EXPECT_EQ(v.phase, Phase::Vapour) << T;
      EXPECT_EQ(l.D, s.liquid.D);
      EXPECT_EQ(l.H, s.liquid.H) << "the same state, the same numbers";
      EXPECT_NEAR(l.P, s.liquid.P, 1e-9 * s.liquid.P + 1e-13);
      for (double q : {0.0001, 0.3, 0.9}) {
        const double D = 1.0 / ((1.0 - q) / s.liquid.D + q / s.vapour.D);
        for (const State& m : {f.state_dt(D, T), f.state_pd(s.vapour.P, D)}) {
          EXPECT_EQ(m.phase, Phase::TwoPhase) << T << " " << q;
          EXPECT_NE(m.status & fluidprop::status::TwoPhase, 0u);
          EXPECT_NEAR(m.Q, q, 1e-9);
          EXPECT_EQ(m.D, D);
          EXPECT_NEAR(m.T, T, 1e-9 * T);
          const double H = (1.0 - q) * s.liquid.H + q * s.vapour.H;
          const double S = (1.0 - q) * s.liquid.S + q * s.vapour.S;
          EXPECT_NEAR(m.H, H, 1e-9 * std::fabs(s.vapour.H - s.liquid.H) + 1e-9);
          EXPECT_NEAR(m.S, S, 1e-9 * std::fabs(s.vapour.S - s.liquid.S) + 1e-12);
          for (double undefined : {m.CV, m.CP, m.SOUND}) EXPECT_TRUE(std::isnan(undefined));
          if (m.VISC) {
            EXPECT_TRUE(std::isnan(*m.VISC));
          }
          if (m.COND) {
            EXPECT_TRUE(std::isnan(*m.COND));
          }
        }
      }
    }
  }
}

// Inside the spinodal near the critical point (between the published and
// the equation's critical temperature for argon): a mixture, or a stable
// state, never one with a negative heat capacity. The nitrogen liquid of the
// saturation returns as that liquid, not as the vapour.
TEST(LibraryTwoPhase, UnstableInputsAreMixtures) {
  struct Case {
    const char* fluid;
    double D, T;
  };
  const Case cases[] = {{"argon", 13.85, 150.93}, {"methane", 10.15, 190.53}};
  for (const Case& c : cases) {
    const State s = Fluid(c.fluid).state_dt(c.D, c.T);
    EXPECT_EQ(s.phase, Phase::TwoPhase) << c.fluid;
    EXPECT_GT(s.Q, 0.0);
    EXPECT_LT(s.Q, 1.0);
  }
  const Fluid n2("nitrogen");
  const State liquid = n2.state_dt(n2.saturation_t(100.0).liquid.D, 100.0);
  EXPECT_EQ(liquid.phase, Phase::Liquid);
  EXPECT_GT(liquid.D, 20.0);
}

// No single-phase state with dP/dD <= 0 anywhere near the critical point.
TEST(LibraryTwoPhase, NoUnstableSinglePhaseNearTheCriticalPoint) {
  for (const Fluid& f : all_fluids()) {
    SCOPED_TRACE(f.name());
    const fluidprop::CriticalPoint c = f.equation_critical_point();
    const double Tlow = std::min(c.T, f.critical_temperature());
    for (int i = 0; i <= 30; ++i)
      for (int k = 0; k <= 30; ++k) {
        const double T = Tlow * (0.995 + 0.01 * i / 30.0);
        const double D = c.D * (0.6 + 0.8 * k / 30.0);
        State s;
        try {
          s = f.state_dt(D, T);
        } catch (const Error& e) {
          EXPECT_EQ(e.kind(), Error::Kind::OutOfRange) << e.what();
          continue;
        }
        if (s.phase == Phase::TwoPhase) continue;
        EXPECT_GT(f.pressure_function(D, T, 2), 0.0) << "D=" << D << " T=" << T;
        EXPECT_GT(s.CP, 0.0) << "D=" << D << " T=" << T;
        EXPECT_TRUE(std::isnan(s.Q));
      }
  }
}

// (P, D) on a grid over the whole range: the equation's pressure at the
// returned (D, T) is P: T is the bisection root of the isochore to 1e-12,
// or the state is rejected. Nitrogen trifluoride's pressure is a difference
// of terms so much larger in its dense liquid that it scatters by about
// 1.5e-10 MPa there: p - P changes sign over some 2.4e-12 T (127 times at
// 0.889 MPa, 25.344 mol/L), and any of those is the root to the rounding.
TEST(LibraryExactness, TemperatureOfPressureAndDensityGivesThePressure) {
  for (const Fluid& f : all_fluids()) {
    SCOPED_TRACE(f.name());
    const double tol = f.name() == "nitrogen trifluoride" ? 5e-12 : 1e-12;
    for (int i = 0; i <= 24; ++i)
      for (int k = 0; k <= 24; ++k) {
        const double P = f.max_pressure() * std::pow(1e-7, i / 24.0);
        const double D = 1e-3 + (f.critical_density() * 3.2 - 1e-3) * k / 24.0;
        State s;
        try {
          s = f.state_pd(P, D);
        } catch (const Error& e) {
          EXPECT_EQ(e.kind(), Error::Kind::OutOfRange) << e.what();
          continue;
        }
        if (s.phase == Phase::TwoPhase) {
          EXPECT_EQ(s.P, P);
          continue;
        }
        // The root of the isochore bisected in a window around T.
        double lo = s.T * (1 - 1e-7), hi = s.T * (1 + 1e-7);
        ASSERT_LT(p_of(f, D, lo), P) << "P=" << P << " D=" << D << " T=" << s.T;
        ASSERT_GT(p_of(f, D, hi), P) << "P=" << P << " D=" << D << " T=" << s.T;
        for (;;) {
          const double mid = 0.5 * (lo + hi);
          if (!(mid > lo && mid < hi)) break;
          (p_of(f, D, mid) < P ? lo : hi) = mid;
        }
        EXPECT_NEAR(s.T, lo, tol * s.T) << "P=" << P << " D=" << D;
        EXPECT_GT(f.pressure_function(D, s.T, 2), 0.0) << "P=" << P << " D=" << D;
      }
  }
}

// A compressed liquid by (P, D): Newton on the isochore reaches the rounding
// of the liquid's pressure (a difference of much larger terms, where its
// steps stop shrinking short of the last place) and is the state, without
// the bracketing search; T is a sign change of p - P.
TEST(LibraryExactness, CompressedLiquidByPressureAndDensityIsNewtonsRoot) {
  struct Case {
    const char* fluid;
    double P, D;
  };
  const Case cases[] = {
      {"parahydrogen", 0.2272, 38.24}, {"nitrogen", 1.893, 30.97},  {"oxygen", 3.849, 40.88},
      {"argon", 3.208, 35.52},         {"methane", 2.498, 28.19},   {"ethane", 3.599, 21.68},
      {"ethylene", 3.296, 23.4},       {"propane", 5.141, 16.64},   {"isobutane", 1.799, 12.75},
      {"normal butane", 3.599, 12.66}, {"nitrogen trifluoride", 1.001, 26.29},
  };
  for (const Case& c : cases) {
    const Fluid f(c.fluid);
    const State s = f.state_pd(c.P, c.D);
    EXPECT_EQ(s.status & fluidprop::status::SolverFellBack, 0u) << c.fluid;
    EXPECT_LT(p_of(f, c.D, s.T * (1 - 1e-11)), c.P) << c.fluid;
    EXPECT_GT(p_of(f, c.D, s.T * (1 + 1e-11)), c.P) << c.fluid;
  }
}

// A (P, D) rejected as having no temperature has none: on its isochore,
// scanned over the whole range of temperatures, every crossing of p = P is
// unstable (dP/dD <= 0) or inside the equation's equilibrium at that
// temperature.
TEST(LibraryExactness, PressureAndDensityRejectedHaveNoStableTemperature) {
  for (const Fluid& f : all_fluids()) {
    SCOPED_TRACE(f.name());
    const double Ttp = f.triple_point_temperature(), Tc = f.equation_critical_point().T;
    const double T0 = f.min_temperature(), T1 = f.max_temperature();
    auto stable = [&](double D, double T) {
      if (!(f.pressure_function(D, T, 2) > 0.0)) return false;
      if (T < Ttp || T >= Tc) return true;
      const fluidprop::Equilibrium e = f.equilibrium_t(T);
      return !(e.D_vapour < D && D < e.D_liquid);
    };
    for (int i = 0; i <= 12; ++i)
      for (int k = 0; k <= 12; ++k) {
        const double P = f.max_pressure() * std::pow(1e-9, i / 12.0);
        const double D = f.critical_density() * (0.01 + 3.2 * k / 12.0);
        try {
          f.state_pd(P, D);
          continue;
        } catch (const Error& e) {
          if (std::string(e.what()).find("no temperature") != 0) {
            continue;
          }
        }
        const int steps = 3000;
        double below = p_of(f, D, T0) - P;
        for (int j = 1; j <= steps; ++j) {
          const double T = T0 + (T1 - T0) * j / steps, here = p_of(f, D, T) - P;
          if ((below <= 0.0) != (here <= 0.0)) {
            EXPECT_FALSE(stable(D, T) && stable(D, T - (T1 - T0) / steps))
                << "P=" << P << " D=" << D << " crosses near T=" << T;
          }
          below = here;
        }
      }
  }
}

// The examples of states that a Newton run out of passes gave as valid:
// rejected, or exact.
TEST(LibraryExactness, PressureAndDensityWhereNewtonRunsOut) {
  struct Case {
    const char* fluid;
    double P, D;
  };
  const Case cases[] = {{"nitrogen", 1e-6, 36.5}, {"nbutane", 1e-5, 16.0},
                        {"isobutane", 1e-6, 17.0}};
  for (const Case& c : cases) {
    const Fluid f(c.fluid);
    try {
      const State s = f.state_pd(c.P, c.D);
      EXPECT_NEAR(p_of(f, c.D, s.T), c.P, 1e-9 * c.P) << c.fluid;
      if (s.COND) {
        EXPECT_GT(*s.COND, 0.0);
      }
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::OutOfRange) << c.fluid;
      EXPECT_NE(std::string(e.what()).find("no temperature"), std::string::npos) << e.what();
    }
  }
}

// Viscosity and conductivity wherever the data carry them: the published
// values through the library's states (single phase by (P, T), saturation
// by the equation's equilibrium), to the table's digits and half a unit of
// the program's printed digit.
TEST(LibraryTransport, PublishedValues) {
  for (const ReferenceValue& r : reference_values()) {
    if (r.quantity != "viscosity" && r.quantity != "conductivity") continue;
    const Fluid f = Fluid::from_menu_number(menu_number(r.file));
    SCOPED_TRACE(r.file + " T=" + std::to_string(r.T) + " P=" + std::to_string(r.P) + " " +
                 r.phase + " " + r.quantity);
    State s;
    if (r.phase == "single") {
      s = f.state_pt(r.P, r.T);
    } else {
      const fluidprop::Saturation sat = f.saturation_t(r.T);
      s = r.phase == "liquid" ? sat.liquid : sat.vapour;
    }
    const std::optional<double> value = r.quantity == "viscosity" ? s.VISC : s.COND;
    ASSERT_TRUE(value.has_value());
    const double printed = r.quantity == "viscosity" ? 0.05 : 0.05e-3;
    EXPECT_NEAR(*value, r.value, r.half_unit() + printed);
  }
}

// Which correlations each fluid's data carry, as the README's table says.
TEST(LibraryTransport, AvailabilityPerFluid) {
  struct Row {
    const char* fluid;
    bool visc, cond, diel;
  };
  const Row rows[] = {
      {"parahydrogen", false, false, true}, {"nitrogen", true, true, true},
      {"oxygen", true, true, true},         {"argon", true, true, true},
      {"nitrogen trifluoride", false, false, false}, {"methane", true, true, true},
      {"ethane", true, true, true},         {"ethylene", true, false, true},
      {"propane", true, true, true},        {"isobutane", true, true, true},
      {"normal butane", true, true, true},
  };
  for (const Row& r : rows) {
    const Fluid f(r.fluid);
    EXPECT_EQ(f.has_viscosity(), r.visc) << r.fluid;
    EXPECT_EQ(f.has_conductivity(), r.cond) << r.fluid;
    EXPECT_EQ(f.has_dielectric(), r.diel) << r.fluid;
    const State s = f.state_pt(0.1, 0.5 * (f.min_temperature() + f.max_temperature()));
    EXPECT_EQ(s.VISC.has_value(), r.visc) << r.fluid;
    EXPECT_EQ(s.COND.has_value(), r.cond) << r.fluid;
    EXPECT_EQ(s.DIEL.has_value(), r.diel) << r.fluid;
    EXPECT_EQ((s.status & fluidprop::status::NoViscosity) != 0, !r.visc) << r.fluid;
    EXPECT_EQ((s.status & fluidprop::status::NoConductivity) != 0, !r.cond) << r.fluid;
    EXPECT_EQ((s.status & fluidprop::status::NoDielectric) != 0, !r.diel) << r.fluid;
  }
}

// Just above the equation's equilibrium pressure a (P, T) state is its
// liquid, just below its vapour, whatever the vapour-pressure correlation
// says there (the two differ by up to a few tenths of a per cent near the
// critical point).
TEST(LibraryExactness, BranchOfTheEquationsEquilibrium) {
  for (const Fluid& f : all_fluids()) {
    SCOPED_TRACE(f.name());
    const double Ttp = f.triple_point_temperature(), Tc = f.equation_critical_point().T;
    for (double x : {0.1, 0.5, 0.9, 0.99, 0.998}) {
      const double T = Ttp + x * (Tc - Ttp);
      const fluidprop::Equilibrium e = f.equilibrium_t(T);
      const State above = f.state_pt(e.P * (1 + 1e-6), T), below = f.state_pt(e.P * (1 - 1e-6), T);
      EXPECT_EQ(above.phase, Phase::Liquid) << T;
      EXPECT_EQ(below.phase, Phase::Vapour) << T;
      EXPECT_NEAR(above.D, e.D_liquid, 1e-3 * e.D_liquid) << T;
      EXPECT_NEAR(below.D, e.D_vapour, 1e-3 * e.D_vapour) << T;
    }
  }
}

// CP against the central difference of H along the isobar (dT = 0.01 K):
// with densities at the rounding of the equation the difference quotient
// holds to about 1e-7; nitrogen at 999 MPa, 1053 K among the states.
TEST(LibraryExactness, HeatCapacityIsTheSlopeOfTheEnthalpy) {
  struct Case {
    const char* fluid;
    double P, T;
  };
  const Case cases[] = {{"nitrogen", 999.0, 1053.0}, {"nitrogen", 0.1, 300.0},
                        {"argon", 10.0, 120.0},      {"methane", 5.0, 250.0},
                        {"propane", 0.01, 300.0},    {"normal butane", 60.0, 400.0},
                        {"parahydrogen", 1.0, 100.0}, {"nitrogen trifluoride", 2.0, 200.0}};
  for (const Case& c : cases) {
    const Fluid f(c.fluid);
    const double h = 0.01;
    const double dHdT = (f.state_pt(c.P, c.T + h).H - f.state_pt(c.P, c.T - h).H) / (2 * h);
    const double CP = f.state_pt(c.P, c.T).CP;
    EXPECT_NEAR(dHdT, CP, 1e-6 * CP) << c.fluid << " " << c.P << " MPa " << c.T << " K";
  }
}

// A table row is the state of its (P, T), to the last bit.
TEST(LibraryExactness, IsobarRowsAreStates) {
  const Fluid n2("nitrogen");
  for (const State& row : n2.isobar(999.0, 1000.0, 1060.0, 7.0)) {
    const State s = n2.state_pt(999.0, row.T);
    EXPECT_EQ(row.D, s.D);
    EXPECT_EQ(row.H, s.H);
  }
}

}  // namespace
