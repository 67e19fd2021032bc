#include "phase/saturated_density.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "fluids/blocks.h"
#include "phase/density_solver.h"
#include "phase/vapour_pressure.h"

namespace {

constexpr int kGeneral[] = {1, 2, 3, 4, 5, 8};
constexpr int kHydrocarbon[] = {6, 7, 9, 10, 11};

TEST(SaturatedDensity, TriplePointAnchors) {
  for (int n : kGeneral) {
    load_fluid(n);
    EXPECT_DOUBLE_EQ(saturated_liquid_density(TTP()), DLTP()) << n;
    // DC + (DSAT(21) - DC): exact but for the rounding of the two sums.
    EXPECT_NEAR(saturated_vapour_density(TTP()), DSAT[21], 1e-15 * DC()) << n;
  }
  for (int n : kHydrocarbon) {
    load_fluid(n);
    EXPECT_DOUBLE_EQ(saturated_liquid_density(TTP()), DLTP()) << n;
    EXPECT_DOUBLE_EQ(saturated_liquid_density_hc(TTP()), DLTP()) << n;
    // The fit is constrained to the triple-point vapour density.
    EXPECT_NEAR(saturated_vapour_density(TTP()), DSAT[21], 1e-6 * DSAT[21]) << n;
  }
}

TEST(SaturatedDensity, CriticalThresholds) {
  for (int n : kGeneral) {
    load_fluid(n);
    const double t = 0.99999 * TC();
    EXPECT_EQ(saturated_liquid_density(t), DC());
    EXPECT_EQ(saturated_vapour_density(t), DC());
    EXPECT_GT(saturated_liquid_density(std::nextafter(t, 0.0)), DC());
  }
  for (int n : kHydrocarbon) {
    load_fluid(n);
    EXPECT_EQ(saturated_liquid_density(TC()), DC());
    EXPECT_EQ(saturated_vapour_density(TC()), DC());
    EXPECT_EQ(saturated_vapour_density(TC() + 10), DC());
    const double t = 0.99999 * TC();  // the hydrocarbon threshold is TC itself
    EXPECT_LT(saturated_vapour_density(t), DC());
  }
}

// Between N = int(TC) and 0.99999 TC the general forms follow the straight
// line from the value at N toward DC at N + 1.
TEST(SaturatedDensity, IntegerPartBlend) {
  for (int n : {2, 3, 4, 8}) {  // TC not a whole number
    load_fluid(n);
    const double N = std::floor(TC());
    for (auto f : {saturated_liquid_density, saturated_vapour_density}) {
      const double at_n = f(N);
      for (double T : {N + 0.1, N + 0.5 * (0.99999 * TC() - N)}) {
        EXPECT_NEAR(f(T), at_n + (DC() - at_n) * (T - N), 1e-12 * DC()) << n << " " << T;
      }
    }
  }
  load_fluid(5);  // NF3: TC = 234 exactly, no blend below 0.99999 TC
  EXPECT_EQ(std::trunc(TC()), TC());
}

// The estimates are fits of the equation's own saturated densities: within a
// few per cent of the densities solved at the saturation pressure, liquid on
// the dense side of DC and vapour on the other.
TEST(SaturatedDensity, CloseToTheSolvedSaturatedDensities) {
  for (int n = 1; n <= 11; ++n) {
    load_fluid(n);
    StringConsole quiet;
    for (int i = 0; i < 20; ++i) {
      // Up to 0.98 TC, and to N for the general forms (the blend above N
      // is only a rough bridge to DC).
      const double top = IHC() == 1 ? 0.98 * TC() : std::fmin(0.98 * TC(), std::floor(TC()));
      const double T = TTP() + (top - TTP()) * i / 19.0;
      const double ps = vapour_pressure(T);
      const double rl = density_from_pt(ps * (1 + 1e-6), T);
      const double rv = density_from_pt(ps * (1 - 1e-6), T);
      EXPECT_NEAR(saturated_liquid_density(T), rl, 0.02 * rl) << n << " " << T;
      EXPECT_NEAR(saturated_vapour_density(T), rv, 0.05 * rv) << n << " " << T;
      EXPECT_GT(saturated_liquid_density(T), DC());
      EXPECT_LT(saturated_vapour_density(T), DC());
    }
  }
}

}  // namespace
