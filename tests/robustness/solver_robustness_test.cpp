// The solvers on inputs no accepted state reaches: a pressure or temperature
// that is not a number, infinite, negative, zero, far beyond the limits or
// below the smallest normal double. Each call returns (the uncounted density
// searches are bounded), and so does the rendering of whatever messages the
// dialogue would print for it; a NaN pressure or temperature gives a NaN
// density and no message.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/fluid_fixture.h"
#include "phase/density_solver.h"
#include "phase/state_check.h"
#include "phase/two_phase.h"
#include "phase/vapour_pressure.h"
#include "report/messages.h"

using namespace fluidprop::detail;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kOdd[] = {kNaN, kInf, -kInf, -1.0, 0.0, 1e-310, 1e-300, 1e-30, 1e30, 1e300};

// The messages of a completed point, as the dialogue prints them.
void render(const Completion& c) {
  (void)message_text(failure_message(c.vapour, c.vapour_p, c.test_T));
  (void)message_text(failure_message(c.liquid, c.liquid_p, c.test_T));
  (void)message_text(coexistence_message(c));
}

}  // namespace

TEST(Solvers, ReturnForEveryOddPressureAndTemperature) {
  for (int fluid = 1; fluid <= kFluidCount; ++fluid) {
    const Coefficients& f = test_fluid(fluid);
    const double usual[] = {1.0, 300.0};
    for (double odd : kOdd) {
      SCOPED_TRACE("fluid " + std::to_string(fluid) + ", value " + std::to_string(odd));
      for (double p : {odd, usual[0]}) {
        for (double T : {odd, usual[1]}) {
          DensitySolution s = density_from_pt(f, p, T);
          (void)message_text(failure_message(s, p, T));
          s = density_newton(f, p, T, 1.0);
          (void)message_text(failure_message(s, p, T));
          s = density_bracket(f, p, T, s.rho);
          (void)message_text(failure_message(s, p, T));
          const StateVerdict v = check_state(f, p, T);
          EXPECT_TRUE(!v.accepted() || (p > 0 && p <= f.PMAX() && T >= f.TMIN() && T <= f.TMAX()));
          EXPECT_EQ(static_cast<bool>(verdict_message(f, v)), !v.accepted());
          (void)message_text(verdict_message(f, v));
          render(pressure_from_dt(f, odd, T));
          render(temperature_from_pd(f, p, 10.0));
        }
      }
      (void)vapour_pressure(f, odd);
      (void)saturation_temperature(f, odd);
    }
  }
}

TEST(Solvers, NotANumberGivesNotANumberSilently) {
  const Coefficients& f = test_fluid(2);
  const struct {
    DensitySolution s;
    double p, T;
  } cases[] = {{density_from_pt(f, kNaN, 300.0), kNaN, 300.0},
               {density_from_pt(f, 1.0, kNaN), 1.0, kNaN},
               {density_newton(f, kNaN, 300.0, 1.0), kNaN, 300.0}};
  for (const auto& k : cases) {
    EXPECT_TRUE(std::isnan(k.s.rho));
    EXPECT_EQ(k.s.outcome, DensityOutcome::NotANumber);
    EXPECT_FALSE(failure_message(k.s, k.p, k.T));
  }
}
