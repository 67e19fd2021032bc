#include "phase/state_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "fluids/blocks.h"
#include "field_text.h"
#include "phase_helpers.h"

namespace {

using Lines = std::vector<std::string>;

// Runs check_state and returns its status and the lines shown.
int check(double p, double T, Lines* lines) {
  StringConsole c;
  int status = -7;
  check_state(p, T, status);
  *lines = c.output().empty() ? Lines{} : shown_lines(c.output());
  return status;
}

const Lines kArgonPressure = {"THE INPUT PRESSURE IS OUT OF THE RANGE OF THIS EQUATION ",
                              "THE PRESSURE MUST BE BELOW   100. MPA OR  14504. PSIA"};
const Lines kArgonTemperature = {"THE INPUT TEMPERATURE IS OUT OF RANGE",
                                 "THE RANGE FOR THIS EQUATION IS   83.80 K   TO   400. K",
                                 std::string(26, ' ') + " OR  -308.83 F   TO   260. F"};

TEST(CheckState, RangeLimitsAndMessages) {
  load_fluid(4);
  struct Case {
    double p, T;
    int status;
    const Lines* lines;
  } cases[] = {
      {100.0, 300.0, 1, nullptr},                     // p = PMAX passes
      {std::nextafter(100.0, 200.0), 300.0, 0, &kArgonPressure},
      {0.01, 83.8, 1, nullptr},                       // T = TMIN passes
      {1.0, 400.0, 1, nullptr},                       // T = TMAX passes
      {0.01, std::nextafter(83.8, 0.0), 0, &kArgonTemperature},
      {1.0, 400.5, 0, &kArgonTemperature},
      {150.0, 500.0, 0, &kArgonPressure},             // both out: the pressure decides
      {0.0, 300.0, 0, &kArgonPressure},               // no state at p <= 0
      {-2.0, 300.0, 0, &kArgonPressure},
      {double(NAN), 300.0, 0, &kArgonPressure},
      {1.0, double(NAN), 0, &kArgonTemperature},
  };
  for (const auto& k : cases) {
    Lines lines;
    EXPECT_EQ(check(k.p, k.T, &lines), k.status) << k.p << " " << k.T;
    EXPECT_EQ(lines, k.lines ? *k.lines : Lines{}) << k.p << " " << k.T;
  }
}

// The psia limit uses single-precision constants: with this PMAX the double
// constants would give 14503.49999 and show 14503.
TEST(CheckState, PsiaLimitWithSinglePrecisionConstants) {
  load_fluid(4);
  PMAX() = 99.99844360450875;
  Lines lines;
  EXPECT_EQ(check(101.0, 300.0, &lines), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "THE PRESSURE MUST BE BELOW   100. MPA OR  14504. PSIA");
}

TEST(CheckState, MeltingCurve) {
  for (int n = 1; n <= 11; ++n) {
    load_fluid(n);
    const double T = TMIN() + 5.0;
    const double pm = melting_pressure(T);
    if (!(pm < PMAX())) continue;
    SCOPED_TRACE(n);
    Lines lines;
    EXPECT_EQ(check(pm, T, &lines), 1);  // on the curve: accepted
    EXPECT_TRUE(lines.empty());
    const double p = std::fmin(PMAX(), 1.5 * pm);
    EXPECT_EQ(check(p, T, &lines), 0);
    const double tm = melting_temperature(p);
    EXPECT_NEAR(melting_pressure(tm), p, 1e-9 * p);
    const Lines expect = {"SOLID PHASE DETECTED.",
                          "FOR THIS PRESSURE,  TEMP SHOULD EXCEED " + f_field(tm, 8, 3) + " K, OR" +
                              f_field((tm - 273.15) * 1.8 + 32, 9, 3) + " F"};
    EXPECT_EQ(lines, expect);
  }
}

// Para-hydrogen switches to its second melting-curve set at 22 K and, in the
// inverse, at 31.64 MPa.
TEST(MeltingCurve, ParaHydrogenSwitches) {
  load_fluid(1);
  auto first = [](double T) { return MELT(1) + MELT(2) * std::pow(T, MELT(3)); };
  auto second = [](double T) { return MELT(4) + MELT(5) * std::pow(T, MELT(6)); };
  EXPECT_DOUBLE_EQ(melting_pressure(22.0), second(22.0));
  EXPECT_DOUBLE_EQ(melting_pressure(21.999), first(21.999));
  EXPECT_DOUBLE_EQ(melting_pressure(30.0), second(30.0));
  EXPECT_DOUBLE_EQ(melting_temperature(31.64),
                   std::pow((31.64 - MELT(4)) / MELT(5), 1 / MELT(6)));
  EXPECT_DOUBLE_EQ(melting_temperature(31.6),
                   std::pow((31.6 - MELT(1)) / MELT(2), 1 / MELT(3)));
  for (double T : {14.0, 18.0, 21.9, 22.5, 30.0}) {
    EXPECT_NEAR(melting_temperature(melting_pressure(T)), T, 0.05) << T;
  }
  load_fluid(2);  // other fluids: the first set only
  EXPECT_DOUBLE_EQ(melting_pressure(70.0), MELT(1) + MELT(2) * std::pow(70.0, MELT(3)));
}

}  // namespace
