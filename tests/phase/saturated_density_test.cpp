#include "phase/saturated_density.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "phase/density_solver.h"
#include "phase/vapour_pressure.h"

using namespace fluidprop::detail;

namespace {

constexpr int kGeneral[] = {1, 2, 3, 4, 5, 8};
constexpr int kHydrocarbon[] = {6, 7, 9, 10, 11};

TEST(SaturatedDensity, TriplePointAnchors) {
  for (int n : kGeneral) {
    const Coefficients& f = test_fluid(n);
    EXPECT_DOUBLE_EQ(saturated_liquid_density(f, f.TTP()), f.DLTP()) << n;
    // DC + (DSAT(21) - DC): exact but for the rounding of the two sums.
    EXPECT_NEAR(saturated_vapour_density(f, f.TTP()), f.DSAT[21], 1e-15 * f.DC()) << n;
  }
  for (int n : kHydrocarbon) {
    const Coefficients& f = test_fluid(n);
    EXPECT_DOUBLE_EQ(saturated_liquid_density(f, f.TTP()), f.DLTP()) << n;
    EXPECT_DOUBLE_EQ(saturated_liquid_density_hc(f, f.TTP()), f.DLTP()) << n;
    // The fit is constrained to the triple-point vapour density.
    EXPECT_NEAR(saturated_vapour_density(f, f.TTP()), f.DSAT[21], 1e-6 * f.DSAT[21]) << n;
  }
}

TEST(SaturatedDensity, CriticalThresholds) {
  for (int n : kGeneral) {
    const Coefficients& f = test_fluid(n);
    const double t = 0.99999 * f.TC();
    EXPECT_EQ(saturated_liquid_density(f, t), f.DC());
    EXPECT_EQ(saturated_vapour_density(f, t), f.DC());
    EXPECT_GT(saturated_liquid_density(f, std::nextafter(t, 0.0)), f.DC());
  }
  for (int n : kHydrocarbon) {
    const Coefficients& f = test_fluid(n);
    EXPECT_EQ(saturated_liquid_density(f, f.TC()), f.DC());
    EXPECT_EQ(saturated_vapour_density(f, f.TC()), f.DC());
    EXPECT_EQ(saturated_vapour_density(f, f.TC() + 10), f.DC());
    const double t = 0.99999 * f.TC();  // the hydrocarbon threshold is TC itself
    EXPECT_LT(saturated_vapour_density(f, t), f.DC());
  }
}

// Between N = int(TC) and 0.99999 TC the general forms follow the straight
// line from the value at N toward DC at N + 1.
TEST(SaturatedDensity, IntegerPartBlend) {
  for (int n : {2, 3, 4, 8}) {  // TC not a whole number
    const Coefficients& f = test_fluid(n);
    const double N = std::floor(f.TC());
    for (auto density : {saturated_liquid_density, saturated_vapour_density}) {
      const double at_n = density(f, N);
      for (double T : {N + 0.1, N + 0.5 * (0.99999 * f.TC() - N)}) {
        EXPECT_NEAR(density(f, T), at_n + (f.DC() - at_n) * (T - N), 1e-12 * f.DC())
            << n << " " << T;
      }
    }
  }
  const Coefficients& nf3 = test_fluid(5);  // TC = 234 exactly, no blend below 0.99999 TC
  EXPECT_EQ(std::trunc(nf3.TC()), nf3.TC());
}

// The estimates are fits of the equation's own saturated densities: within a
// few per cent of the densities solved at the saturation pressure, liquid on
// the dense side of DC and vapour on the other.
TEST(SaturatedDensity, CloseToTheSolvedSaturatedDensities) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    for (int i = 0; i < 20; ++i) {
      // Up to 0.98 TC, and to N for the general forms (the blend above N
      // is only a rough bridge to DC).
      const double top =
          f.IHC() == 1 ? 0.98 * f.TC() : std::fmin(0.98 * f.TC(), std::floor(f.TC()));
      const double T = f.TTP() + (top - f.TTP()) * i / 19.0;
      const double ps = vapour_pressure(f, T);
      const double rl = density_from_pt(f, ps * (1 + 1e-6), T).rho;
      const double rv = density_from_pt(f, ps * (1 - 1e-6), T).rho;
      EXPECT_NEAR(saturated_liquid_density(f, T), rl, 0.02 * rl) << n << " " << T;
      EXPECT_NEAR(saturated_vapour_density(f, T), rv, 0.05 * rv) << n << " " << T;
      EXPECT_GT(saturated_liquid_density(f, T), f.DC());
      EXPECT_LT(saturated_vapour_density(f, T), f.DC());
    }
  }
}

}  // namespace
