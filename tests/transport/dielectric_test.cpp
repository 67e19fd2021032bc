// Dielectric constant from the Clausius-Mossotti relation.
#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "transport/dielectric.h"

using namespace fluidprop::detail;

namespace {

// (eps - 1)/((eps + 2) rho): the Clausius-Mossotti function that eps encodes.
double cm_function(double eps, double rho) { return (eps - 1.0) / ((eps + 2.0) * rho); }

// f with DIEL(k) = value and the other five zero.
Coefficients only_coefficient(const Coefficients& f, int k, double value) {
  Coefficients g = f;
  for (int i = 1; i <= 6; ++i) g.DIEL(i) = 0.0;
  g.DIEL(k) = value;
  return g;
}

TEST(Dielectric, ZeroDensityIsVacuum) {
  for (int fluid = 1; fluid <= kFluidCount; ++fluid) {
    const Coefficients& f = test_fluid(fluid);
    for (double T : {100.0, 300.0})
      for (double p : {0.0, 0.1, 50.0}) EXPECT_EQ(dielectric_constant(f, p, 0.0, T), 1.0) << fluid;
  }
}

// With a known c the relation inverts exactly: general form with a constant
// c, hydrocarbon form with c = ln(TC/T + 1).
TEST(Dielectric, ClausiusMossottiInverts) {
  const Coefficients general = only_coefficient(test_fluid(2), 1, 0.0075);
  for (double rho : {0.01, 1.0, 10.0, 30.0})
    EXPECT_NEAR(cm_function(dielectric_constant(general, 1.0, rho, 100.0), rho), 0.0075,
                1e-12 * 0.0075);
  const Coefficients hc = only_coefficient(test_fluid(6), 4, 0.01);
  for (double T : {100.0, 190.0, 500.0})
    for (double rho : {0.01, 1.0, 25.0})
      EXPECT_NEAR(cm_function(dielectric_constant(hc, 1.0, rho, T), rho),
                  0.01 * std::log(hc.TC() / T + 1.0), 1e-14);
}

// One coefficient at a time: general c = D1 + D2 rho + D3 rho^2 + D4 rho^3 +
// D5 p + D6 T; hydrocarbon c = D1 + D2 rho + D3 rho^2 + D4 ln(TC/T + 1) + D5 p,
// D6 not read.
TEST(Dielectric, CoefficientRoles) {
  const double p = 3.0, rho = 2.0, T = 150.0;
  for (int fluid : {2, 6}) {
    const Coefficients& f = test_fluid(fluid);
    const double general[7] = {0.0, 1.0, rho, rho * rho, rho * rho * rho, p, T};
    const double hydrocarbon[7] = {0.0, 1.0, rho, rho * rho, std::log(f.TC() / T + 1.0), p, 0.0};
    const double* term = f.IHC() == 1 ? hydrocarbon : general;
    for (int k = 1; k <= 6; ++k) {
      const Coefficients g = only_coefficient(f, k, 1e-4);
      EXPECT_NEAR(cm_function(dielectric_constant(g, p, rho, T), rho), 1e-4 * term[k],
                  1e-15 * (1.0 + term[k]))
          << fluid << " DIEL(" << k << ")";
    }
  }
}

// The pressure enters c linearly (second difference zero) in both forms.
TEST(Dielectric, PressureEntersLinearly) {
  for (int fluid : {2, 3, 4, 8, 6, 7, 9, 10, 11}) {
    const Coefficients& f = test_fluid(fluid);
    const double rho = f.DC(), T = 1.1 * f.TC();
    const double c1 = cm_function(dielectric_constant(f, 1.0, rho, T), rho);
    const double c2 = cm_function(dielectric_constant(f, 11.0, rho, T), rho);
    const double c3 = cm_function(dielectric_constant(f, 21.0, rho, T), rho);
    EXPECT_NEAR(c3 - 2.0 * c2 + c1, 0.0, 1e-14) << fluid;
    EXPECT_NEAR(c2 - c1, 10.0 * f.DIEL(5), 1e-14) << fluid;
  }
}

// Where rho c reaches 1 the relation has no finite value; the result stays
// finite, never falls as rho c grows, and holds one large value beyond.
TEST(Dielectric, VanishingDenominatorIsHeldFinite) {
  for (int fluid : {2, 6}) {
    const Coefficients f = only_coefficient(test_fluid(fluid), 1, 0.125);  // rho c = rho/8
    double previous = 1.0;
    for (double rho : {4.0, 7.0, 8.0 - 1e-9, 8.0 - 1e-15, 8.0, 12.0, 16.0, 1e300}) {
      const double eps = dielectric_constant(f, 0.1, rho, 300.0);
      EXPECT_TRUE(std::isfinite(eps)) << fluid << " " << rho;
      EXPECT_GE(eps, previous) << fluid << " " << rho;
      previous = eps;
    }
    EXPECT_EQ(dielectric_constant(f, 0.1, 8.0, 300.0), dielectric_constant(f, 0.1, 16.0, 300.0));
    EXPECT_GT(dielectric_constant(f, 0.1, 8.0, 300.0), 1e15);
  }
}

}  // namespace
