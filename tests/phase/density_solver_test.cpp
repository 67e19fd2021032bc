#include "phase/density_solver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "common/reference.h"
#include "phase/saturated_density.h"
#include "phase/state_check.h"
#include "phase/two_phase.h"
#include "phase/vapour_pressure.h"
#include "phase_helpers.h"

using namespace fluidprop::detail;

namespace {

TEST(DensityFromPT, PublishedSinglePhaseDensities) {
  int n = 0;
  for (const auto& r : reference_values()) {
    if (r.phase != "single" || r.quantity != "rho") continue;
    const Coefficients& f = test_fluid(menu_number(r.file));
    const DensitySolution s = density_from_pt(f, r.P, r.T);
    EXPECT_NEAR(s.rho, r.value, r.half_unit() * 1.0001) << r.file << " " << r.P << " " << r.T;
    EXPECT_FALSE(s.failed()) << r.file << " " << r.P << " " << r.T;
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
    const Coefficients& f = test_fluid(menu_number(r.file));
    const double ps = vapour_pressure(f, r.T);
    const bool liquid = r.phase == "liquid";
    const DensitySolution s = density_from_pt(f, ps * (liquid ? 1 + 1e-9 : 1 - 1e-9), r.T);
    EXPECT_NEAR(s.rho, r.value, r.half_unit() + (liquid ? 1e-4 : 5e-3) * r.value)
        << r.file << " " << r.T << " " << r.phase;
    EXPECT_FALSE(s.failed()) << r.file << " " << r.T << " " << r.phase;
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
    const Coefficients& f = test_fluid(h.fluid);
    const DensitySolution s = density_from_pt(f, h.p, h.T);
    SCOPED_TRACE(testing::Message() << "fluid " << h.fluid << " p " << h.p << " T " << h.T);
    EXPECT_FALSE(s.failed());
    if (h.tol > 0) {
      EXPECT_NEAR(s.rho, h.rho, h.tol);
    }
    EXPECT_NEAR(eos_pressure(f, s.rho, h.T), h.p, 1e-6 * h.p);
    EXPECT_GT(eos_dpdrho(f, s.rho, h.T), 0.0);
  }
}

// Para-hydrogen close to TC: the liquid side must give the liquid (19.16),
// not the vapour-like 11.9 mol/L root.
TEST(DensityFromPT, LiquidBranchStaysLiquidNearTc) {
  const Coefficients& f = test_fluid(1);
  const double T = 32.75, ps = vapour_pressure(f, T);
  const DensitySolution rl = density_from_pt(f, ps * (1 + 1e-7), T);
  EXPECT_NEAR(rl.rho, 19.16, 0.01);
  EXPECT_FALSE(rl.failed());
  const DensitySolution rv = density_from_pt(f, ps * (1 - 1e-7), T);
  EXPECT_LT(rv.rho, f.DC());
  EXPECT_FALSE(rv.failed());
}

TEST(DensityFromPT, EstimateThatAlreadyFitsIsReturnedUnchanged) {
  const Coefficients& f = test_fluid(4);
  const double T = 100.0;
  const double rl = saturated_liquid_density(f, T);
  const DensitySolution s = density_from_pt(f, eos_pressure(f, rl, T), T);
  EXPECT_EQ(s.rho, rl);
  EXPECT_EQ(s.outcome, DensityOutcome::Converged);
  // Above TC, beyond 2 PC and below 2.5 TC the first estimate is DLTP.
  const double T2 = 1.5 * f.VP(8);
  EXPECT_EQ(density_from_pt(f, eos_pressure(f, f.DLTP(), T2), T2).rho, f.DLTP());
}

TEST(DensityFromPT, SaturationPressureItselfIsVapour) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    for (double frac : {0.0, 0.5, 0.9}) {
      const double T = f.TTP() + frac * (f.TC() - f.TTP());
      const double rho = density_from_pt(f, vapour_pressure(f, T), T).rho;
      EXPECT_LT(rho, f.DC()) << n << " " << T;
    }
  }
}

// No gas root at a negative pressure: the search fails, and the dialogue's
// notice names the state in the format's fields.
TEST(DensityFromPT, SearchFailedAndItsMessage) {
  const Coefficients& f = test_fluid(4);
  const DensitySolution s = density_from_pt(f, -1.0, 100.0);
  EXPECT_EQ(s.outcome, DensityOutcome::SearchFailed);
  EXPECT_TRUE(s.failed());
  const std::vector<std::string> expect = {"REGULA FAILED AT P= -.1000E+01 AND T= 100.00"};
  EXPECT_EQ(shown_message(failure_message(s, -1.0, 100.0)), expect);
  EXPECT_EQ(message_text(failure_message(s, -1.0, 100.0)), expect[0]);
}

TEST(DensityFromPT, NotANumberInIsNotANumberOut) {
  const Coefficients& f = test_fluid(4);
  for (const DensitySolution& s : {density_from_pt(f, NAN, 100.0), density_from_pt(f, 1.0, NAN)}) {
    EXPECT_TRUE(std::isnan(s.rho));
    EXPECT_EQ(s.outcome, DensityOutcome::NotANumber);
    EXPECT_FALSE(s.failed());
    EXPECT_FALSE(failure_message(s, NAN, 100.0));  // nothing to tell
  }
  const DensitySolution b = density_bracket(f, NAN, 100.0, 7.0);
  EXPECT_EQ(b.rho, 7.0);
  EXPECT_EQ(b.outcome, DensityOutcome::NotANumber);
}

TEST(DensityNewton, AnyEstimateGivesTheSolversRoot) {
  struct Case {
    int fluid;
    double p, T;
  } cases[] = {{4, 0.1, 100.0}, {4, 5.0, 100.0}, {4, 20.0, 300.0}, {9, 0.01, 250.0}, {1, 10.0, 25.0}};
  for (const auto& k : cases) {
    const Coefficients& f = test_fluid(k.fluid);
    const DensitySolution ref = density_from_pt(f, k.p, k.T);
    EXPECT_FALSE(ref.failed());
    for (double r0 : {1e-4, 0.1, 3.0, 12.0, 25.0, 45.0, -3.0, 200.0, double(NAN)}) {
      SCOPED_TRACE(testing::Message() << k.fluid << " " << k.p << " " << k.T << " from " << r0);
      const DensitySolution s = density_newton(f, k.p, k.T, r0);
      EXPECT_NEAR(s.rho, ref.rho, 1e-6 * ref.rho);
      EXPECT_FALSE(s.failed());
    }
  }
}

// Along an isobar the previous row's density is the estimate; the result is
// the root density_from_pt finds, also where the isobar crosses saturation.
TEST(DensityNewton, IsobarRowsFollowTheStableBranch) {
  const Coefficients& f = test_fluid(2);
  const double p = 1.0;
  double rho = density_from_pt(f, p, 70.0).rho;
  for (double T = 70.0; T <= 200.0; T += 2.5) {
    const DensitySolution s = density_newton(f, p, T, rho);
    rho = s.rho;
    EXPECT_NEAR(rho, density_from_pt(f, p, T).rho, 1e-6 * rho) << T;
    EXPECT_FALSE(s.failed()) << T;
  }
}

TEST(DensityBracket, SolvesFromItsOwnStart) {
  struct Case {
    int fluid;
    double p, T;
  } cases[] = {{4, 0.05, 100.0}, {4, 10.0, 100.0}, {4, 10.0, 200.0}, {4, 1.0, 400.0},
               {6, 50.0, 150.0}, {6, 0.5, 190.53}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.fluid << " " << k.p << " " << k.T);
    const Coefficients& f = test_fluid(k.fluid);
    const DensitySolution s = density_bracket(f, k.p, k.T, -1.0);
    EXPECT_NEAR(eos_pressure(f, s.rho, k.T), k.p, 1e-5 * k.p);
    EXPECT_FALSE(s.failed());
  }
}

// The downward searches stop at a floor of 0.1 PTP read as a density, or at
// a tenth of the ideal-gas density where that is lower. A gas whose density
// lies below 0.1 PTP is then still enclosed by the search and closed by the
// secant, not left to the isotherm march; with the bare 0.1 PTP floor the
// search stops short and only the march finds it. The cases take the
// vapour branch below TC and the downward branch above it.
TEST(DensityBracket, DownwardSearchReachesGasBelowTheTriplePointFloor) {
  struct Case {
    int fluid;
    double p, T;
  } cases[] = {{4, 0.001, 143.0}, {4, 1e-5, 90.0}, {4, 1e-4, 300.0}, {2, 1e-4, 70.0},
               {2, 1e-4, 1000.0}};
  for (const auto& k : cases) {
    const Coefficients& f = test_fluid(k.fluid);
    const double ideal = k.p / (f.R() * k.T);
    SCOPED_TRACE(testing::Message() << "fluid " << k.fluid << " p " << k.p << " T " << k.T);
    ASSERT_LT(ideal, 0.1 * f.PTP());  // below the bare floor
    const DensitySolution s = density_bracket(f, k.p, k.T, -1.0);
    EXPECT_EQ(s.outcome, DensityOutcome::Converged);
    // The secant ends within 1e-5 of p; a gas this dilute is ideal to 1e-3.
    EXPECT_NEAR(eos_pressure(f, s.rho, k.T), k.p, 1e-5 * k.p);
    EXPECT_NEAR(s.rho, ideal, 1e-3 * ideal);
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
    const Coefficients& f = test_fluid(fluid);
    for (double p : values) {
      for (double T : values) {
        const DensitySolution s = density_from_pt(f, p, T);
        density_newton(f, p, T, s.rho);
        pressure_from_dt(f, p, T);
        temperature_from_pd(f, p, T);
        saturation_temperature(f, p);
        const StateVerdict v = check_state(f, p, T);
        EXPECT_TRUE(!v.accepted() ||
                    (p > 0 && p <= f.PMAX() && T >= f.TMIN() && T <= f.TMAX()))
            << p << " " << T;
      }
    }
  }
}

}  // namespace
