// Critical enhancement of the thermal conductivity: region bounds, limits and
// the values chosen where the correlation is not defined.
#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "eos/pressure_function.h"
#include "transport/conductivity.h"
#include "transport/critical_enhancement.h"
#include "transport/dielectric.h"
#include "transport/viscosity.h"

using namespace fluidprop::detail;

namespace {

const int kGeneralWithTerm[] = {2, 3, 4};        // N2, O2, argon
const int kHydrocarbons[] = {6, 7, 9, 10, 11};

// The scaled branch is recognised by its amplitude: K* is proportional to
// 1/E1, so quadrupling E1 halves the general-family enhancement and scales
// the hydrocarbon one by 4^-m; the equation-of-state branch does not move.
double general_ratio(const Coefficients& f, double rho_m, double T) {
  Coefficients g = f;
  g.SCAL[4] *= 4.0;
  return critical_enhancement(g, rho_m, T) / critical_enhancement(f, rho_m, T);
}

double hc_ratio(const Coefficients& f, double rho, double T) {
  Coefficients g = f;
  g.HCCRIT[6] *= 4.0;
  return critical_enhancement_hc(g, rho, T) / critical_enhancement_hc(f, rho, T);
}

TEST(CriticalEnhancement, GeneralRegionBoundsAreInclusive) {
  Coefficients f = test_fluid(2);
  // Critical constants near nitrogen's for which the edge distances are
  // exact: |128.125 - 125|/125 = 0.025, |0.390625 - 0.3125|/0.3125 = 0.25.
  f.FCON[4] = 125.0;
  f.FCON[5] = 0.3125;
  const double up = INFINITY, down = 0.0;
  struct Case {
    double rho_m, T;
    bool scaled;
  } cases[] = {
      {0.390625, 128.125, true},
      {0.234375, 121.875, true},
      {0.390625, 121.875, true},
      {0.3125, 125.0, true},
      {std::nextafter(0.390625, up), 128.125, false},
      {std::nextafter(0.234375, down), 121.875, false},
      {0.390625, std::nextafter(128.125, up), false},
      {0.234375, std::nextafter(121.875, down), false},
      {0.3125, 140.0, false},
  };
  for (const Case& c : cases) {
    const double ratio = general_ratio(f, c.rho_m, c.T);
    if (c.scaled)
      EXPECT_NEAR(ratio, 0.5, 1e-12) << c.rho_m << " " << c.T;
    else
      EXPECT_EQ(ratio, 1.0) << c.rho_m << " " << c.T;
  }
}

TEST(CriticalEnhancement, HydrocarbonRegionBounds) {
  Coefficients f = test_fluid(6);
  // |193.125 - 187.5|/187.5 = 0.03 and |12.5 - 10|/10 = 0.25 exactly.
  f.TC() = 187.5;
  f.DC() = 10.0;
  const double up = INFINITY, down = 0.0;
  struct Case {
    double rho, T;
    bool scaled;
  } cases[] = {
      {12.5, std::nextafter(193.125, down), true},  // drho = 0.25 inclusive
      {7.5, std::nextafter(181.875, up), true},
      {12.5, 193.125, false},  // dT = 0.03 exclusive
      {7.5, 181.875, false},
      {std::nextafter(12.5, up), 190.0, false},
      {10.0, 375.0, true},  // critical isochore: power law at any temperature
      {10.0, 187.5 * 1.02, true},
      {std::nextafter(10.0, up), 375.0, false},
  };
  const double m = f.HCCRIT[11];
  for (const Case& c : cases) {
    const double ratio = hc_ratio(f, c.rho, c.T);
    if (c.scaled)
      EXPECT_NEAR(ratio, std::pow(4.0, -m), 1e-12) << c.rho << " " << c.T;
    else
      EXPECT_EQ(ratio, 1.0) << c.rho << " " << c.T;
  }
}

// On the critical isochore the scaled equation takes its limit d -> 0.
TEST(CriticalEnhancement, CriticalIsochoreIsTheLimitOfTheScaledForm) {
  for (int fluid : kGeneralWithTerm) {
    const Coefficients& f = test_fluid(fluid);
    for (double dt : {-0.02, 1e-6, 1e-3, 0.01, 0.025}) {
      const double T = f.FCON[4] * (1.0 + dt);
      const double on = scaled_compressibility(f, f.FCON[5], T);
      const double near = scaled_compressibility(f, f.FCON[5] * (1.0 + 1e-9), T);
      EXPECT_NEAR(on / near, 1.0, 1e-6) << fluid << " dT " << dt;
    }
  }
  for (int fluid : kHydrocarbons) {
    const Coefficients& f = test_fluid(fluid);
    for (double dt : {-0.02, 1e-6, 1e-3, 0.01, 0.029}) {
      const double T = f.TC() * (1.0 + dt);
      const double on = critical_enhancement_hc(f, f.DC(), T);
      const double near = critical_enhancement_hc(f, f.DC() * (1.0 + 1e-9), T);
      EXPECT_NEAR(on / near, 1.0, 1e-6) << fluid << " dT " << dt;
    }
  }
}

// Zero density gives no enhancement, and the enhancement vanishes there:
// general family as rho^0.5 (K_T ~ 1/(rho R T), l ~ rho^0.5), hydrocarbon
// family as rho^m (chi* ~ rho).
TEST(CriticalEnhancement, VanishesAtZeroDensity) {
  const double r = 1e-10;
  for (int fluid : kGeneralWithTerm) {
    const Coefficients& f = test_fluid(fluid);
    const double T = f.FCON[4] * 1.5;
    EXPECT_EQ(critical_enhancement(f, 0.0, T), 0.0);
    EXPECT_NEAR(critical_enhancement(f, 4.0 * r, T) / critical_enhancement(f, r, T), 2.0, 1e-5);
  }
  for (int fluid : kHydrocarbons) {
    const Coefficients& f = test_fluid(fluid);
    const double T = f.TC() * 1.5;
    EXPECT_EQ(critical_enhancement_hc(f, 0.0, T), 0.0);
    EXPECT_NEAR(critical_enhancement_hc(f, 4.0 * r, T) / critical_enhancement_hc(f, r, T),
                std::pow(4.0, f.HCCRIT[11]), 1e-5);
  }
}

// Mechanically unstable states (dP/drho < 0, inside the spinodal) outside the
// near-critical region still give a finite, positive enhancement.
TEST(CriticalEnhancement, UnstableStatesStayFinite) {
  {
    const Coefficients& f = test_fluid(2);
    const double T = 0.9 * f.FCON[4];
    const double rho_m = f.FCON[5] * 1.1;
    ASSERT_LT(pressure_value(f, rho_m * 1000.0 / f.WM(), T, 2), 0.0);
    const double v = critical_enhancement(f, rho_m, T);
    EXPECT_TRUE(std::isfinite(v) && v > 0.0) << v;
  }
  {
    const Coefficients& f = test_fluid(6);
    const double T = 0.9 * f.TC();
    const double rho = f.DC() * 1.1;
    ASSERT_LT(pressure_value(f, rho, T, 2), 0.0);
    const double v = critical_enhancement_hc(f, rho, T);
    EXPECT_TRUE(std::isfinite(v) && v > 0.0) << v;
  }
}

// The critical point itself: the enhancement diverges there; a large finite
// value comes back, larger than anywhere near it.
TEST(CriticalEnhancement, FiniteAtTheCriticalPoint) {
  for (int fluid : kGeneralWithTerm) {
    const Coefficients& f = test_fluid(fluid);
    const double v = critical_enhancement(f, f.FCON[5], f.FCON[4]);
    EXPECT_TRUE(std::isfinite(v)) << fluid;
    EXPECT_GT(v, critical_enhancement(f, f.FCON[5], f.FCON[4] * (1.0 + 1e-9))) << fluid;
    EXPECT_TRUE(std::isfinite(scaled_compressibility(f, f.FCON[5], f.FCON[4])));
  }
  for (int fluid : kHydrocarbons) {
    const Coefficients& f = test_fluid(fluid);
    const double v = critical_enhancement_hc(f, f.DC(), f.TC());
    EXPECT_TRUE(std::isfinite(v)) << fluid;
    EXPECT_GT(v, critical_enhancement_hc(f, f.DC(), f.TC() * (1.0 + 1e-9))) << fluid;
  }
}

// A dense grid around each fluid's critical point (both the equation's and
// the critical term's, exact values included): everything finite, the
// enhancement never negative.
TEST(CriticalEnhancement, FiniteOnADenseGridAroundTheCriticalPoint) {
  for (int fluid = 1; fluid <= kFluidCount; ++fluid) {
    const Coefficients& f = test_fluid(fluid);
    const bool hc = f.IHC() == 1;
    const double tcs[] = {f.TC(), f.FCON[4] > 0.0 ? f.FCON[4] : f.TC()};
    const double dcs[] = {f.DC(), f.FCON[5] > 0.0 ? f.FCON[5] * 1000.0 / f.WM() : f.DC()};
    int bad = 0;
    for (double tc : tcs)
      for (double dc : dcs)
        for (int i = -40; i <= 40; ++i)
          for (int j = 0; j <= 100; ++j) {
            const double T = tc * (1.0 + 0.0025 * i);
            const double rho = dc * 0.025 * j;
            const double lc = hc ? critical_enhancement_hc(f, rho, T)
                                 : critical_enhancement(f, rho * f.WM() / 1000.0, T);
            const double p = pressure_value(f, rho, T, 1);
            const double eta = viscosity(f, rho, T);
            const double lambda = thermal_conductivity(f, rho, T);
            const double eps = dielectric_constant(f, p, rho, T);
            if (!(std::isfinite(lc) && lc >= 0.0 && std::isfinite(eta) &&
                  std::isfinite(lambda) && std::isfinite(eps))) {
              if (++bad <= 5)
                ADD_FAILURE() << "fluid " << fluid << " rho " << rho << " T " << T << ": " << lc
                              << " " << eta << " " << lambda << " " << eps;
            }
          }
    if (!hc) {
      EXPECT_TRUE(std::isfinite(critical_enhancement(f, f.FCON[5], f.FCON[4]))) << fluid;
      EXPECT_TRUE(std::isfinite(scaled_compressibility(f, f.FCON[5], f.FCON[4]))) << fluid;
    }
    EXPECT_EQ(bad, 0) << "fluid " << fluid;
  }
}

// The scaled form is symmetric in the temperature distance: below Tc on the
// two-phase side (where a signed distance would give y <= 0) it is the value
// at the mirrored temperature above Tc.
TEST(CriticalEnhancement, ScaledFormIsSymmetricAboutTc) {
  for (int fluid : kGeneralWithTerm) {
    const Coefficients& f = test_fluid(fluid);
    for (double d : {-0.2, -0.01, 0.01, 0.2})
      for (double t : {1e-4, 0.01, 0.02}) {
        const double rho_m = f.FCON[5] * (1.0 + d);
        const double below = scaled_compressibility(f, rho_m, f.FCON[4] * (1.0 - t));
        const double above = scaled_compressibility(f, rho_m, f.FCON[4] * (1.0 + t));
        EXPECT_TRUE(std::isfinite(below) && below > 0.0) << fluid;
        EXPECT_NEAR(below / above, 1.0, 1e-9) << fluid << " " << d << " " << t;
      }
  }
}

// Para-hydrogen and nitrogen trifluoride carry no critical term, ethylene no
// correlation length: no enhancement, and no scaled equation to evaluate.
TEST(CriticalEnhancement, NoCriticalTermGivesNoEnhancement) {
  for (int fluid : {1, 5, 8}) {
    const Coefficients& f = test_fluid(fluid);
    for (double rho_m : {0.0, 0.05, 0.3})
      for (double T : {30.0, 150.0, 282.34, 400.0})
        EXPECT_EQ(critical_enhancement(f, rho_m, T), 0.0) << fluid << " " << rho_m << " " << T;
  }
  EXPECT_EQ(scaled_compressibility(test_fluid(1), 0.03, 33.0), 0.0);
  EXPECT_EQ(scaled_compressibility(test_fluid(2), 0.0, test_fluid(2).FCON[4]), 0.0);
}

// Damping. General family: exp(z), z = -18.66 t^2 - 4.25 r^4 with the signed
// distances t = (T - Tcf)/Tcf, r = (rho_m - rho_mc)/rho_mc, never below -100.
// Outside the near-critical region only the damping reads FCON(4), FCON(5),
// so moving them scales the result by exp(z - z_ref).
TEST(CriticalEnhancement, GeneralDampingAndItsBound) {
  const double rho_m = 0.6, T = 200.0;  // dT >= 0.1 in every case: no scaled form
  const struct {
    double t, r, z;
  } cases[] = {
      {0.1, 0.0, -0.1866},
      {-0.1, 0.0, -0.1866},
      {0.1, 0.5, -0.1866 - 0.265625},
      {0.1, -0.5, -0.1866 - 0.265625},
      {2.0, 0.0, -74.64},
      {2.5, 0.0, -100.0},  // -116.625 unbounded
      {0.1, 2.5, -100.0},  // -166.2 unbounded
  };
  const auto at = [&](double t, double r) {
    Coefficients f = test_fluid(2);
    f.FCON[4] = T / (1.0 + t);
    f.FCON[5] = rho_m / (1.0 + r);
    return critical_enhancement(f, rho_m, T);
  };
  const double ref = at(cases[0].t, cases[0].r);
  ASSERT_GT(ref, 0.0);
  for (const auto& c : cases)
    EXPECT_NEAR(at(c.t, c.r) / ref, std::exp(c.z - cases[0].z),
                1e-12 * std::exp(c.z - cases[0].z))
        << c.t << " " << c.r;
}

// Hydrocarbon family: exp(-z), z = cT |dT|^4 + crho |drho|^4 with cT =
// HCCRIT(9), crho = HCCRIT(10), never above 100.
TEST(CriticalEnhancement, HydrocarbonDampingAndItsBound) {
  Coefficients f = test_fluid(6);
  const struct {
    double rho, T;
  } states[] = {{0.5 * f.DC(), 1.2 * f.TC()}, {2.4 * f.DC(), 0.8 * f.TC()}};
  for (const auto& s : states) {
    ASSERT_GT(pressure_value(f, s.rho, s.T, 2), 0.0);
    const double dt4 = std::pow(std::fabs(s.T - f.TC()) / f.TC(), 4);
    const double dr4 = std::pow(std::fabs(s.rho - f.DC()) / f.DC(), 4);
    const struct {
      double ct, crho, z;
    } cases[] = {
        {10.0, 0.0, 10.0 * dt4},
        {0.0, 10.0, 10.0 * dr4},
        {10.0, 10.0, 10.0 * (dt4 + dr4)},
        {1e7, 0.0, 100.0},
        {0.0, 1e7, 100.0},
    };
    f.HCCRIT[9] = 0.0;
    f.HCCRIT[10] = 0.0;
    const double undamped = critical_enhancement_hc(f, s.rho, s.T);
    ASSERT_GT(undamped, 0.0);
    for (const auto& c : cases) {
      f.HCCRIT[9] = c.ct;
      f.HCCRIT[10] = c.crho;
      EXPECT_NEAR(critical_enhancement_hc(f, s.rho, s.T) / undamped, std::exp(-c.z),
                  1e-12 * std::exp(-c.z))
          << s.rho << " " << s.T << " " << c.ct << " " << c.crho;
    }
  }
}

// Amplitudes: the correlation length l = FCON6 sqrt(FCON2) FCON3^2.5 (...)
// divides, FCON(7) divides K* inside the scaled form only; A1 = HCCRIT(5) and
// A2 = HCCRIT(12) multiply, xi0 = HCCRIT(8) divides.
TEST(CriticalEnhancement, AmplitudeRoles) {
  const struct {
    int fluid;
    bool hccrit;  // the element is HCCRIT(k), else FCON(k)
    int k;
    double factor, scaled_ratio, eos_ratio;
  } cases[] = {
      {2, false, 6, 2.0, 0.5, 0.5},
      {2, false, 2, 4.0, 0.5, 0.5},
      {2, false, 3, 2.0, std::pow(2.0, -2.5), std::pow(2.0, -2.5)},
      {2, false, 7, 4.0, 0.5, 1.0},
      {6, true, 5, 2.0, 2.0, 2.0},
      {6, true, 12, 2.0, 2.0, 2.0},
      {6, true, 8, 2.0, 0.5, 0.5},
  };
  for (const auto& c : cases) {
    const Coefficients& f = test_fluid(c.fluid);
    Coefficients changed = f;
    (c.hccrit ? changed.HCCRIT[c.k] : changed.FCON[c.k]) *= c.factor;
    const bool hc = f.IHC() == 1;
    const auto value = [hc](const Coefficients& g, double rho, double T) {
      return hc ? critical_enhancement_hc(g, rho, T) : critical_enhancement(g, rho, T);
    };
    // One state inside the near-critical region, one outside it.
    const double tc = hc ? f.TC() : f.FCON[4];
    const double dc = hc ? f.DC() : f.FCON[5];
    const double states[2][2] = {{1.1 * dc, 1.01 * tc}, {1.6 * dc, 1.3 * tc}};
    for (int i = 0; i < 2; ++i) {
      const double ratio =
          value(changed, states[i][0], states[i][1]) / value(f, states[i][0], states[i][1]);
      const double expected = i == 0 ? c.scaled_ratio : c.eos_ratio;
      EXPECT_NEAR(ratio, expected, 1e-12) << c.fluid << " element " << c.k << " state " << i;
    }
  }
}

}  // namespace
