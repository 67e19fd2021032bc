// Every accepted (p, T) state of every fluid, on a grid from TMIN to TMAX and
// from far below the triple-point pressure to PMAX, plus states just off the
// saturation curve: the density solver returns a positive, stable root of
// the equation of state on the right branch, without a failure.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/fluid_fixture.h"
#include "phase/density_solver.h"
#include "phase/state_check.h"
#include "phase/vapour_pressure.h"
#include "phase_helpers.h"

using namespace fluidprop::detail;

namespace {

// Whether p(rho, T) - p changes sign on a fine grid of [lo, hi].
bool root_between(const Coefficients& f, double p, double T, double lo, double hi) {
  const int n = 4000;
  const double first = eos_pressure(f, lo, T) - p;
  for (int i = 1; i <= n; ++i) {
    const double e = eos_pressure(f, lo + (hi - lo) * i / n, T) - p;
    if ((e < 0) != (first < 0)) return true;
  }
  return false;
}

std::vector<double> temperatures(const Coefficients& f) {
  std::vector<double> t;
  const int n = 40;
  for (int i = 0; i <= n; ++i) t.push_back(f.TMIN() + (f.TMAX() - f.TMIN()) * i / n);
  for (double x : {0.9, 0.97, 0.99, 0.999, 0.99999, 1.0, 1.00001, 1.001, 1.01, 1.05})
    if (x * f.TC() >= f.TMIN() && x * f.TC() <= f.TMAX()) t.push_back(x * f.TC());
  return t;
}

std::vector<double> pressures(const Coefficients& f, double T) {
  std::vector<double> p;
  const double lo = std::log(1e-3 * f.PTP()), hi = std::log(f.PMAX());
  const int n = 40;
  for (int i = 0; i <= n; ++i) p.push_back(std::exp(lo + (hi - lo) * i / n));
  p.push_back(f.PTP());
  p.push_back(f.PC());
  p.push_back(f.PMAX());
  if (T <= 0.99999 * f.VP(8)) {
    const double ps = vapour_pressure(f, T);
    for (double x : {1e-2, 1e-4, 1e-7}) {
      p.push_back(ps * (1 - x));
      p.push_back(ps * (1 + x));
    }
    p.push_back(ps);
  }
  return p;
}

TEST(DensitySweep, EveryAcceptedStateOfEveryFluid) {
  for (int fluid = 1; fluid <= kFluidCount; ++fluid) {
    const Coefficients& f = test_fluid(fluid);
    int states = 0;
    for (double T : temperatures(f)) {
      for (double p : pressures(f, T)) {
        if (!check_state(f, p, T).accepted()) continue;
        ++states;
        const DensitySolution s = density_from_pt(f, p, T);
        const double rho = s.rho;
        SCOPED_TRACE(testing::Message() << "fluid " << fluid << " p " << p << " T " << T
                                        << " rho " << rho);
        EXPECT_FALSE(s.failed());
        ASSERT_GT(rho, 0.0);
        // The equation holds to 1e-5 p, or, on a steep liquid isotherm where
        // Newton stops on a density step of 1e-7 rho, the density is within
        // 1e-6 rho of the root.
        const double dp = std::fabs(eos_pressure(f, rho, T) - p);
        EXPECT_TRUE(dp <= 1e-5 * p || dp / eos_dpdrho(f, rho, T) <= 1e-6 * rho)
            << "pressure error " << dp;
        EXPECT_GT(eos_dpdrho(f, rho, T), 0.0);
        // Below TC the vapour lies below DC and the liquid above it, unless
        // that side of the isotherm has no root at all (within 1e-5 of TC,
        // where the loop of the isotherm is flatter than the fitted
        // vapour pressure's distance from the equation's own).
        if (T <= 0.99999 * f.VP(8)) {
          const bool vapour = p <= vapour_pressure(f, T);
          if (vapour ? rho > f.DC() : rho < f.DC()) {
            EXPECT_GT(T, 0.9999 * f.TC());
            EXPECT_FALSE(root_between(f, p, T, vapour ? 1e-9 : f.DC(), vapour ? f.DC() : f.DLTP()));
          }
        }
      }
    }
    EXPECT_GT(states, 500) << fluid;
  }
}

}  // namespace
