// Every accepted (p, T) state of every fluid, on a grid from TMIN to TMAX and
// from far below the triple-point pressure to PMAX, plus states just off the
// saturation curve: the density solver returns a positive, stable root of
// the equation of state on the right branch, without a message.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/fluid_fixture.h"
#include "fluids/blocks.h"
#include "phase/density_solver.h"
#include "phase/state_check.h"
#include "phase/vapour_pressure.h"
#include "phase_helpers.h"

namespace {

// Whether p(rho, T) - p changes sign on a fine grid of [lo, hi].
bool root_between(double p, double T, double lo, double hi) {
  const int n = 4000;
  const double first = eos_pressure(lo, T) - p;
  for (int i = 1; i <= n; ++i) {
    const double f = eos_pressure(lo + (hi - lo) * i / n, T) - p;
    if ((f < 0) != (first < 0)) return true;
  }
  return false;
}

std::vector<double> temperatures() {
  std::vector<double> t;
  const int n = 40;
  for (int i = 0; i <= n; ++i) t.push_back(TMIN() + (TMAX() - TMIN()) * i / n);
  for (double f : {0.9, 0.97, 0.99, 0.999, 0.99999, 1.0, 1.00001, 1.001, 1.01, 1.05})
    if (f * TC() >= TMIN() && f * TC() <= TMAX()) t.push_back(f * TC());
  return t;
}

std::vector<double> pressures(double T) {
  std::vector<double> p;
  const double lo = std::log(1e-3 * PTP()), hi = std::log(PMAX());
  const int n = 40;
  for (int i = 0; i <= n; ++i) p.push_back(std::exp(lo + (hi - lo) * i / n));
  p.push_back(PTP());
  p.push_back(PC());
  p.push_back(PMAX());
  if (T <= 0.99999 * VP(8)) {
    const double ps = vapour_pressure(T);
    for (double f : {1e-2, 1e-4, 1e-7}) {
      p.push_back(ps * (1 - f));
      p.push_back(ps * (1 + f));
    }
    p.push_back(ps);
  }
  return p;
}

TEST(DensitySweep, EveryAcceptedStateOfEveryFluid) {
  for (int fluid = 1; fluid <= 11; ++fluid) {
    load_fluid(fluid);
    int states = 0;
    for (double T : temperatures()) {
      for (double p : pressures(T)) {
        int status;
        {
          StringConsole quiet;
          check_state(p, T, status);
        }
        if (status != 1) continue;
        ++states;
        StringConsole c;
        const double rho = density_from_pt(p, T);
        SCOPED_TRACE(testing::Message() << "fluid " << fluid << " p " << p << " T " << T
                                        << " rho " << rho);
        EXPECT_EQ(c.output(), "");
        ASSERT_GT(rho, 0.0);
        // The equation holds to 1e-5 p, or, on a steep liquid isotherm where
        // Newton stops on a density step of 1e-7 rho, the density is within
        // 1e-6 rho of the root.
        const double dp = std::fabs(eos_pressure(rho, T) - p);
        EXPECT_TRUE(dp <= 1e-5 * p || dp / eos_dpdrho(rho, T) <= 1e-6 * rho)
            << "pressure error " << dp;
        EXPECT_GT(eos_dpdrho(rho, T), 0.0);
        // Below TC the vapour lies below DC and the liquid above it, unless
        // that side of the isotherm has no root at all (within 1e-5 of TC,
        // where the loop of the isotherm is flatter than the fitted
        // vapour pressure's distance from the equation's own).
        if (T <= 0.99999 * VP(8)) {
          const bool vapour = p <= vapour_pressure(T);
          if (vapour ? rho > DC() : rho < DC()) {
            EXPECT_GT(T, 0.9999 * TC());
            EXPECT_FALSE(root_between(p, T, vapour ? 1e-9 : DC(), vapour ? DC() : DLTP()));
          }
        }
      }
    }
    EXPECT_GT(states, 500) << fluid;
  }
}

}  // namespace
