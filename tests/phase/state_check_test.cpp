/*
 * Checks how a pressure and temperature are accepted or rejected, and the melting curve behind the
 * solid-phase verdict. Most tests call check_state, then pass the verdict with the same
 * coefficients through verdict_message and shown_message, so the kind and the printed lines are
 * tested together. The last test calls melting_pressure and its inverse melting_temperature
 * directly and compares them with the formula written out from the MELT coefficients.
 */
#include "phase/state_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "field_text.h"
#include "phase_helpers.h"
#include "report/messages.h"

using namespace fluidprop::detail;

namespace {

using Lines = std::vector<std::string>;

const Lines kArgonPressure = {"THE INPUT PRESSURE IS OUT OF THE RANGE OF THIS EQUATION ",
                              "THE PRESSURE MUST BE BELOW   100. MPA OR  14504. PSIA"};
// The Fahrenheit limits follow from the kelvin ones: (83.8 - 273.15) * 1.8 + 32 = -308.83, and 400
// K gives 260.33, shown as 260.
const Lines kArgonTemperature = {"THE INPUT TEMPERATURE IS OUT OF RANGE",
                                 "THE RANGE FOR THIS EQUATION IS   83.80 K   TO   400. K",
                                 std::string(26, ' ') + " OR  -308.83 F   TO   260. F"};

TEST(CheckState, RangeLimitsAndMessages) {
  const Coefficients& f = test_fluid(4);
  struct Case {
    double p, T;
    StateVerdict::Kind kind;
    // Null for an accepted state, which must print nothing.
    const Lines* lines;
  } cases[] = {
      {100.0, 300.0, StateVerdict::Accepted, nullptr},  // p = PMAX passes
      {std::nextafter(100.0, 200.0), 300.0, StateVerdict::PressureOutOfRange, &kArgonPressure},
      {0.01, 83.8, StateVerdict::Accepted, nullptr},    // T = TMIN passes
      {1.0, 400.0, StateVerdict::Accepted, nullptr},    // T = TMAX passes
      {0.01, std::nextafter(83.8, 0.0), StateVerdict::TemperatureOutOfRange, &kArgonTemperature},
      {1.0, 400.5, StateVerdict::TemperatureOutOfRange, &kArgonTemperature},
      {150.0, 500.0, StateVerdict::PressureOutOfRange, &kArgonPressure},  // the pressure decides
      {0.0, 300.0, StateVerdict::PressureOutOfRange, &kArgonPressure},    // no state at p <= 0
      {-2.0, 300.0, StateVerdict::PressureOutOfRange, &kArgonPressure},
      {double(NAN), 300.0, StateVerdict::PressureOutOfRange, &kArgonPressure},
      {1.0, double(NAN), StateVerdict::TemperatureOutOfRange, &kArgonTemperature},
  };
  for (const auto& k : cases) {
    const StateVerdict v = check_state(f, k.p, k.T);
    EXPECT_EQ(v.kind, k.kind) << k.p << " " << k.T;
    EXPECT_EQ(v.accepted(), k.kind == StateVerdict::Accepted) << k.p << " " << k.T;
    EXPECT_EQ(shown_message(verdict_message(f, v)), k.lines ? *k.lines : Lines{})
        << k.p << " " << k.T;
  }
}

// The psia limit uses single-precision constants: with this PMAX the double
// constants would give 14503.49999 and show 14503.
TEST(CheckState, PsiaLimitWithSinglePrecisionConstants) {
  // A copy, so the changed PMAX stays inside this test.
  Coefficients f = test_fluid(4);
  f.PMAX() = 99.99844360450875;
  // 101 MPa lies above the changed limit, so the message that prints PMAX is chosen.
  const StateVerdict v = check_state(f, 101.0, 300.0);
  EXPECT_EQ(v.kind, StateVerdict::PressureOutOfRange);
  const Lines lines = shown_message(verdict_message(f, v));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "THE PRESSURE MUST BE BELOW   100. MPA OR  14504. PSIA");
}

TEST(CheckState, MeltingCurve) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    const double T = f.TMIN() + 5.0;
    const double pm = melting_pressure(f, T);
    // Where melting already takes PMAX or more, no pressure can be both solid and in range, so the
    // fluid is skipped; the negated test skips a NaN too.
    if (!(pm < f.PMAX())) continue;
    SCOPED_TRACE(n);
    const StateVerdict on = check_state(f, pm, T);  // on the curve: accepted
    EXPECT_EQ(on.kind, StateVerdict::Accepted);
    EXPECT_TRUE(shown_message(verdict_message(f, on)).empty());
    // Capped at PMAX because the pressure range is judged first: with pm = 80 and PMAX = 100, 1.5
    // * pm = 120 would be out of range, while 100 is still above the curve.
    const double p = std::fmin(f.PMAX(), 1.5 * pm);
    const StateVerdict solid = check_state(f, p, T);
    EXPECT_EQ(solid.kind, StateVerdict::SolidPhase);
    const double tm = melting_temperature(f, p);
    // Exact equality: the verdict must carry the melting temperature at the input pressure, not at
    // the curve point pm.
    EXPECT_EQ(solid.melting_temperature, tm);
    EXPECT_NEAR(melting_pressure(f, tm), p, 1e-9 * p);
    const Lines expect = {"SOLID PHASE DETECTED.",
                          "FOR THIS PRESSURE,  TEMP SHOULD EXCEED " + f_field(tm, 8, 3) + " K, OR" +
                              f_field((tm - 273.15) * 1.8 + 32, 9, 3) + " F"};
    EXPECT_EQ(shown_message(verdict_message(f, solid)), expect);
  }
}

// Para-hydrogen switches to its second melting-curve set at 22 K and, in the
// inverse, at 31.64 MPa.
TEST(MeltingCurve, ParaHydrogenSwitches) {
  const Coefficients& f = test_fluid(1);
  auto first = [&f](double T) { return f.MELT(1) + f.MELT(2) * std::pow(T, f.MELT(3)); };
  auto second = [&f](double T) { return f.MELT(4) + f.MELT(5) * std::pow(T, f.MELT(6)); };
  // The switch temperature itself belongs to the second set; 21.999 K still uses the first.
  EXPECT_DOUBLE_EQ(melting_pressure(f, 22.0), second(22.0));
  EXPECT_DOUBLE_EQ(melting_pressure(f, 21.999), first(21.999));
  EXPECT_DOUBLE_EQ(melting_pressure(f, 30.0), second(30.0));
  // The inverse of p = a + b * T^c is T = ((p - a) / b)^(1 / c), and 31.64 MPa itself already
  // takes the second set.
  EXPECT_DOUBLE_EQ(melting_temperature(f, 31.64),
                   std::pow((31.64 - f.MELT(4)) / f.MELT(5), 1 / f.MELT(6)));
  EXPECT_DOUBLE_EQ(melting_temperature(f, 31.6),
                   std::pow((31.6 - f.MELT(1)) / f.MELT(2), 1 / f.MELT(3)));
  // The tolerance is as wide as 0.05 K because one direction switches on temperature and the other
  // on pressure, so near the switch the two need not pick the same set.
  for (double T : {14.0, 18.0, 21.9, 22.5, 30.0}) {
    EXPECT_NEAR(melting_temperature(f, melting_pressure(f, T)), T, 0.05) << T;
  }
  const Coefficients& n2 = test_fluid(2);  // other fluids: the first set only
  EXPECT_DOUBLE_EQ(melting_pressure(n2, 70.0),
                   n2.MELT(1) + n2.MELT(2) * std::pow(70.0, n2.MELT(3)));
}

}  // namespace
