// Thermal conductivity: background limits and the dilute-gas forms.
#include <gtest/gtest.h>

#include "common/fluid_fixture.h"
#include "fluids/blocks.h"
#include "transport/conductivity.h"
#include "transport/viscosity.h"

namespace {

const double kTemperatures[] = {100.0, 200.0, 400.0, 600.0};

TEST(Conductivity, ZeroDensityIsTheDiluteGas) {
  for (int fluid : {1, 2, 3, 4, 5, 8}) {
    load_fluid(fluid);
    for (double T : kTemperatures)
      EXPECT_EQ(thermal_conductivity(0.0, T), dilute_conductivity(T)) << fluid << " " << T;
  }
  for (int fluid : {6, 7, 9, 10, 11}) {
    load_fluid(fluid);
    for (double T : kTemperatures)
      EXPECT_EQ(thermal_conductivity(0.0, T), dilute_conductivity_hc(T)) << fluid << " " << T;
  }
}

// Without the heat-capacity term the modified Eucken form is the monatomic
// value 15R/4 eta0/M.
TEST(Conductivity, HydrocarbonDiluteGasMonatomicLimit) {
  for (int fluid : {6, 7, 9, 10, 11}) {
    load_fluid(fluid);
    TRN[10] = 0.0;
    TRN[11] = 0.0;
    for (double T : kTemperatures) {
      const double eta0 = low_density_viscosity_hc(T, 0.0) * 1e-6;  // Pa s
      const double expected = 15.0 * 8.31434 / 4.0 * eta0 / (HCX[1] * 1e-3);
      EXPECT_NEAR(dilute_conductivity_hc(T), expected, 1e-14 * expected) << fluid << " " << T;
    }
  }
}

}  // namespace
