// The solvers on inputs no accepted state reaches: a pressure or temperature
// that is not a number, infinite, negative, zero, far beyond the limits or
// below the smallest normal double. Each call returns (the uncounted density
// searches are bounded), whatever it prints; a NaN pressure or temperature
// gives a NaN density without a message.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/fluid_fixture.h"
#include "phase/density_solver.h"
#include "phase/state_check.h"
#include "phase/two_phase.h"
#include "phase/vapour_pressure.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kOdd[] = {kNaN, kInf, -kInf, -1.0, 0.0, 1e-310, 1e-300, 1e-30, 1e30, 1e300};

}  // namespace

TEST(Solvers, ReturnForEveryOddPressureAndTemperature) {
  for (int fluid = 1; fluid <= 11; ++fluid) {
    load_fluid(fluid);
    StringConsole c;  // solver messages
    const double usual[] = {1.0, 300.0};
    for (double odd : kOdd) {
      SCOPED_TRACE("fluid " + std::to_string(fluid) + ", value " + std::to_string(odd));
      for (double p : {odd, usual[0]}) {
        for (double T : {odd, usual[1]}) {
          double rho = density_from_pt(p, T);
          rho = density_newton(p, T, 1.0);
          density_bracket(p, rho, T);
          int status = -1;
          check_state(p, T, status);
          EXPECT_TRUE(status == 0 || status == 1);
          double r = odd;
          (void)pressure_from_dt(r, T);
          r = 10.0;
          (void)temperature_from_pd(p, r);
        }
      }
      (void)vapour_pressure(odd);
      (void)saturation_temperature(odd);
    }
  }
}

TEST(Solvers, NotANumberGivesNotANumberSilently) {
  load_fluid(2);
  StringConsole c;
  EXPECT_TRUE(std::isnan(density_from_pt(kNaN, 300.0)));
  EXPECT_TRUE(std::isnan(density_from_pt(1.0, kNaN)));
  EXPECT_TRUE(std::isnan(density_newton(kNaN, 300.0, 1.0)));
  EXPECT_EQ(c.output(), "");
}
