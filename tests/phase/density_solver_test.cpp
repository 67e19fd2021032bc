#include "phase/density_solver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "common/reference.h"
#include "fluids/blocks.h"
#include "phase/saturated_density.h"
#include "phase/state_check.h"
#include "phase/two_phase.h"
#include "phase/vapour_pressure.h"
#include "phase_helpers.h"

namespace {

TEST(DensityFromPT, PublishedSinglePhaseDensities) {
  int n = 0;
  for (const auto& r : reference_values()) {
    if (r.phase != "single" || r.quantity != "rho") continue;
    load_fluid(menu_number(r.file));
    StringConsole c;
    const double rho = density_from_pt(r.P, r.T);
    EXPECT_NEAR(rho, r.value, r.half_unit() * 1.0001) << r.file << " " << r.P << " " << r.T;
    EXPECT_EQ(c.output(), "");
    ++n;
  }
  EXPECT_GT(n, 50);
}

// Saturated densities from the solver just above and below p_sat(T); the
// tables' vapour pressure differs slightly from the fit, which moves the
// vapour density in proportion (at most 0.5 %).
TEST(DensityFromPT, PublishedSaturatedDensities) {
  int n = 0;
  for (const auto& r : reference_values()) {
    if ((r.phase != "liquid" && r.phase != "vapour") || r.quantity != "rho") continue;
    load_fluid(menu_number(r.file));
    StringConsole c;
    const double ps = vapour_pressure(r.T);
    const bool liquid = r.phase == "liquid";
    const double rho = density_from_pt(ps * (liquid ? 1 + 1e-9 : 1 - 1e-9), r.T);
    EXPECT_NEAR(rho, r.value, r.half_unit() + (liquid ? 1e-4 : 5e-3) * r.value)
        << r.file << " " << r.T << " " << r.phase;
    ++n;
  }
  EXPECT_GT(n, 5);
}

// States where the bare search floor, the 50 mol/L ceiling, a mechanically
// unstable root or a root on the wrong side of DC went wrong; the expected
// densities are the stable roots of the isotherm.
struct Hard {
  int fluid;
  double p, T, rho, tol;
};
const Hard kHard[] = {
    {4, 0.001, 143.0, 0.001 / (0.00831434 * 143.0), 1e-6},  // gas far below PTP
    {4, 1e-5, 90.0, 1e-5 / (0.00831434 * 90.0), 1e-8},
    {9, 1e-9, 100.0, 1e-9 / (0.00831434 * 100.0), 1e-14},  // below propane's PTP
    {4, 100.0, 118.85, 36.68, 0.01},                        // not 49.4 (dp/drho < 0)
    {1, 120.0, 46.0, 51.2, 0.05},                           // above the ceiling
    {3, 5.02765, 154.5037, 0.0, 0.0},                       // vapour branch short of p_sat
};

TEST(DensityFromPT, HardStatesFindTheStableRoot) {
  for (const auto& h : kHard) {
    load_fluid(h.fluid);
    StringConsole c;
    const double rho = density_from_pt(h.p, h.T);
    SCOPED_TRACE(testing::Message() << "fluid " << h.fluid << " p " << h.p << " T " << h.T);
    EXPECT_EQ(c.output(), "");
    if (h.tol > 0) {
      EXPECT_NEAR(rho, h.rho, h.tol);
    }
    EXPECT_NEAR(eos_pressure(rho, h.T), h.p, 1e-6 * h.p);
    EXPECT_GT(eos_dpdrho(rho, h.T), 0.0);
  }
}

// Para-hydrogen close to TC: the liquid side must give the liquid (19.16),
// not the vapour-like 11.9 mol/L root.
TEST(DensityFromPT, LiquidBranchStaysLiquidNearTc) {
  load_fluid(1);
  StringConsole c;
  const double T = 32.75, ps = vapour_pressure(T);
  const double rl = density_from_pt(ps * (1 + 1e-7), T);
  EXPECT_NEAR(rl, 19.16, 0.01);
  const double rv = density_from_pt(ps * (1 - 1e-7), T);
  EXPECT_LT(rv, DC());
  EXPECT_EQ(c.output(), "");
}

TEST(DensityFromPT, EstimateThatAlreadyFitsIsReturnedUnchanged) {
  load_fluid(4);
  const double T = 100.0;
  const double rl = saturated_liquid_density(T);
  EXPECT_EQ(density_from_pt(eos_pressure(rl, T), T), rl);
  // Above TC, beyond 2 PC and below 2.5 TC the first estimate is DLTP.
  const double T2 = 1.5 * VP(8);
  EXPECT_EQ(density_from_pt(eos_pressure(DLTP(), T2), T2), DLTP());
}

TEST(DensityFromPT, SaturationPressureItselfIsVapour) {
  for (int n = 1; n <= 11; ++n) {
    load_fluid(n);
    for (double f : {0.0, 0.5, 0.9}) {
      const double T = TTP() + f * (TC() - TTP());
      const double rho = density_from_pt(vapour_pressure(T), T);
      EXPECT_LT(rho, DC()) << n << " " << T;
    }
  }
}

TEST(DensityFromPT, RegulaFailedMessage) {
  load_fluid(4);
  StringConsole c;
  density_from_pt(-1.0, 100.0);  // no gas root at a negative pressure
  const auto lines = shown_lines(c.output());
  ASSERT_EQ(lines.size(), 1u) << c.output();
  EXPECT_EQ(lines[0], "REGULA FAILED AT P= -.1000E+01 AND T= 100.00");
}

TEST(DensityFromPT, NotANumberInIsNotANumberOut) {
  load_fluid(4);
  StringConsole c;
  EXPECT_TRUE(std::isnan(density_from_pt(NAN, 100.0)));
  EXPECT_TRUE(std::isnan(density_from_pt(1.0, NAN)));
  double rho = 7.0;
  density_bracket(NAN, rho, 100.0);
  EXPECT_EQ(rho, 7.0);
  EXPECT_EQ(c.output(), "");
}

TEST(DensityNewton, AnyEstimateGivesTheSolversRoot) {
  struct Case {
    int fluid;
    double p, T;
  } cases[] = {{4, 0.1, 100.0}, {4, 5.0, 100.0}, {4, 20.0, 300.0}, {9, 0.01, 250.0}, {1, 10.0, 25.0}};
  for (const auto& k : cases) {
    load_fluid(k.fluid);
    StringConsole c;
    const double ref = density_from_pt(k.p, k.T);
    for (double r0 : {1e-4, 0.1, 3.0, 12.0, 25.0, 45.0, -3.0, 200.0, double(NAN)}) {
      const double rho = density_newton(k.p, k.T, r0);
      EXPECT_NEAR(rho, ref, 1e-6 * ref) << k.fluid << " " << k.p << " " << k.T << " from " << r0;
    }
    EXPECT_EQ(c.output(), "");
  }
}

// Along an isobar the previous row's density is the estimate; the result is
// the root density_from_pt finds, also where the isobar crosses saturation.
TEST(DensityNewton, IsobarRowsFollowTheStableBranch) {
  load_fluid(2);
  StringConsole c;
  const double p = 1.0;
  double rho = density_from_pt(p, 70.0);
  for (double T = 70.0; T <= 200.0; T += 2.5) {
    rho = density_newton(p, T, rho);
    EXPECT_NEAR(rho, density_from_pt(p, T), 1e-6 * rho) << T;
  }
  EXPECT_EQ(c.output(), "");
}

TEST(DensityBracket, SolvesFromItsOwnStart) {
  struct Case {
    int fluid;
    double p, T;
  } cases[] = {{4, 0.05, 100.0}, {4, 10.0, 100.0}, {4, 10.0, 200.0}, {4, 1.0, 400.0},
               {6, 50.0, 150.0}, {6, 0.5, 190.53}};
  for (const auto& k : cases) {
    load_fluid(k.fluid);
    StringConsole c;
    double rho = -1.0;
    density_bracket(k.p, rho, k.T);
    EXPECT_NEAR(eos_pressure(rho, k.T), k.p, 1e-5 * k.p) << k.fluid << " " << k.p << " " << k.T;
    EXPECT_EQ(c.output(), "");
  }
}

}  // namespace


namespace {

// Any pair of numbers, however meaningless, returns from every solver of
// this folder (bounded loops, no unbounded re-entry).
TEST(PhaseSolvers, ExtremeInputsReturn) {
  const double values[] = {-1e300, -1.0, 0.0, 1e-300, 1e-20, 0.5, 100.0, 1e300,
                           INFINITY, -INFINITY, NAN};
  for (int fluid : {1, 9}) {
    load_fluid(fluid);
    StringConsole c;
    for (double p : values) {
      for (double T : values) {
        const double rho = density_from_pt(p, T);
        density_newton(p, T, rho);
        double r = p;
        pressure_from_dt(r, T);
        r = T;
        temperature_from_pd(p, r);
        saturation_temperature(p);
        int status = -1;
        check_state(p, T, status);
        EXPECT_TRUE(status == 0 || (p > 0 && p <= PMAX() && T >= TMIN() && T <= TMAX()));
      }
    }
  }
}

}  // namespace
