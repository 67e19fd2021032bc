// The engineering units of the report and of the inputs against the
// definitions of the units (the pound, foot, inch, standard gravity, the
// atmosphere and the thermochemical calorie). Each factor of the program is
// a rounded figure: it must agree with its definition to the digits it is
// written with, so that a slip in any of them is seen.
#include <gtest/gtest.h>

#include <cmath>

#include "common/unit_definitions.h"
#include "fluidprop/fluidprop.h"
#include "report/units.h"

using namespace fluidprop::detail;
namespace ud = unit_definitions;

namespace {

struct FactorCase {
  const char* what;
  double program;     // the program's conversion of 1 (per unit of molar mass)
  double definition;  // the same from the definitions of the units
  double tolerance;   // relative: the rounding of the program's written factor
};

TEST(EngineeringUnits, FactorsAgreeWithTheDefinitionsOfTheUnits) {
  // Every property 2 in metric units, for a molar mass of 40 g/mol.
  const double M = 40.0;
  const Properties two{2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0};
  const Properties e = engineering_row(two, M);
  const FactorCase cases[] = {
      // 14.695949 psi per atmosphere: 14.69594878 to 8 digits.
      {"P, psia per MPa", e.P / 2.0, 1.0 / ud::kPsi, 0.5e-6 / 14.7},
      // 16.01846371 g/L per lb/ft3: the definition's 16.01846337 to 8 digits
      // only; its last two digits are the program's own (they never reach a
      // printed digit).
      {"D, lb/ft3 per mol/L", e.D / 2.0, M / ud::kPoundPerCubicFoot, 0.5e-6 / 16.0},
      // 2.324445 J/g per Btu/lb: 4.184 / 1.8 = 2.3244444 within a unit of
      // its 7th digit (it is 4.184001 / 1.8).
      {"E, Btu/lb per J/mol", e.E / 2.0, 1.0 / (M * ud::kBtuPerPound), 1.0e-6 / 2.32},
      {"H, Btu/lb per J/mol", e.H / 2.0, 1.0 / (M * ud::kBtuPerPound), 1.0e-6 / 2.32},
      // 4.184001 J/(g K) per Btu/(lb F): the calorie, one unit above in its
      // 7th digit.
      {"S, Btu/(lb F) per J/(mol K)", e.S / 2.0, 1.0 / (M * ud::kBtuPerPoundF), 1.5e-6 / 4.18},
      {"CV, Btu/(lb F) per J/(mol K)", e.CV / 2.0, 1.0 / (M * ud::kBtuPerPoundF), 1.5e-6 / 4.18},
      {"CP, Btu/(lb F) per J/(mol K)", e.CP / 2.0, 1.0 / (M * ud::kBtuPerPoundF), 1.5e-6 / 4.18},
      // 3.28084 ft per m: 3.2808399 to 6 digits.
      {"SOUND, ft/s per m/s", e.SOUND / 2.0, 1.0 / ud::kFoot, 0.5e-5 / 3.28},
      // 0.067196897 (1e-5 lb/(ft s)) per micro-Pa s: 0.0671968975 cut after
      // its 9th decimal.
      {"VISC, 1e-5 lb/(ft s) per micro-Pa s", e.VISC / 2.0, 0.1 / ud::kPoundPerFootSecond,
       1.0e-9 / 0.0672},
      // 0.578176 Btu/(ft h F) per W/(m K), the thermochemical Btu:
      // 0.57817598 to 6 digits.
      {"COND, Btu/(ft h F) per W/(m K)", e.COND / 2.0, 1.0 / ud::kBtuPerFootHourF, 0.5e-6 / 0.578},
      {"DIEL, unchanged", e.DIEL / 2.0, 1.0, 0.0},
      // The inputs and the limits of the messages.
      {"input psia to MPa", fluidprop::psia_to_mpa(1.0), ud::kPsi, 0.5e-6 / 14.7},
      {"input lb/ft3 to mol/L", fluidprop::lbft3_to_moll(1.0, M), ud::kPoundPerCubicFoot / M,
       0.5e-6 / 16.0},
      {"input step F to K", fluidprop::degf_step_to_k(1.0), 1.0 / ud::kRankine, 1e-15},
      {"limit MPa to psia", mpa_to_psia(1.0), 1.0 / ud::kPsi, 0.5e-6 / 14.7},
  };
  for (const FactorCase& c : cases)
    EXPECT_NEAR(c.program / c.definition, 1.0, c.tolerance)
        << c.what << ": " << c.program << " for " << c.definition;
}

// Degrees F and K by the definition of the scales: F = (K - 273.15) 1.8 + 32.
TEST(EngineeringUnits, TemperaturesAreTheScalesDefinitions) {
  const double kelvins[] = {0.0, 13.8033, 90.0, 255.3722222222222, 273.15, 300.0, 1900.0};
  for (double K : kelvins) {
    const Properties row{1.0, K, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_NEAR(engineering_row(row, 28.0).T, ud::fahrenheit(K), 1e-12 * (1.0 + K)) << K;
    EXPECT_NEAR(k_to_degf(K), ud::fahrenheit(K), 1e-12 * (1.0 + K)) << K;
    const double F = ud::fahrenheit(K);
    EXPECT_NEAR(fluidprop::degf_to_k(F), ud::kelvin(F), 1e-12 * (1.0 + K)) << F;
  }
  EXPECT_NEAR(fluidprop::degf_to_k(32.0), 273.15, 1e-12);
  EXPECT_NEAR(fluidprop::degf_to_k(-459.67), 0.0, 1e-12);
}

}  // namespace
