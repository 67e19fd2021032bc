// Thermal conductivity: background limits and the dilute-gas forms.
#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "eos/ideal_gas.h"
#include "transport/conductivity.h"
#include "transport/dilute_gas.h"
#include "transport/viscosity.h"

using namespace fluidprop::detail;

namespace {

constexpr double kR = 8.31434;
const double kTemperatures[] = {100.0, 200.0, 400.0, 600.0};

// At zero density only the dilute gas is left (the density terms and the
// critical enhancement vanish there): the general family's power sum of
// TRN(10..18), the hydrocarbon family's modified Eucken form
// (15R/4 + (b1 + b2/T*)(Cp0 - 5R/2)) eta0/M with b1, b2 = TRN(10), TRN(11).
TEST(Conductivity, ZeroDensityIsTheDiluteGas) {
  for (int fluid : {1, 2, 3, 4, 5, 8}) {
    const Coefficients& f = test_fluid(fluid);
    for (double T : kTemperatures) {
      const dilute_gas::Sum want = dilute_gas::power_sum(f.TRN + 9, T);
      EXPECT_NEAR(thermal_conductivity(f, 0.0, T), want.value, 1e-14 * want.scale)
          << fluid << " " << T;
    }
  }
  for (int fluid : {6, 7, 9, 10, 11}) {
    const Coefficients& f = test_fluid(fluid);
    for (double T : kTemperatures) {
      const dilute_gas::Sum eta0 = dilute_gas::chapman_enskog_viscosity(f, T);
      const double cp0 = ideal_gas_function(f, T, 1);
      const double g = (f.TRN[10] + f.TRN[11] * f.HCX[2] / T) * (cp0 - 2.5 * kR);
      const double per_eta = (3.75 * kR + g) / (f.HCX[1] * 1e-3);
      const double scale = (3.75 * kR + std::fabs(g)) / (f.HCX[1] * 1e-3) * eta0.scale * 1e-6;
      EXPECT_NEAR(thermal_conductivity(f, 0.0, T), per_eta * eta0.value * 1e-6, 1e-13 * scale)
          << fluid << " " << T;
    }
  }
}

// Without the heat-capacity term the modified Eucken form is the monatomic
// value 15R/4 eta0/M.
TEST(Conductivity, HydrocarbonDiluteGasMonatomicLimit) {
  for (int fluid : {6, 7, 9, 10, 11}) {
    Coefficients f = test_fluid(fluid);
    f.TRN[10] = 0.0;
    f.TRN[11] = 0.0;
    for (double T : kTemperatures) {
      const double eta0 = low_density_viscosity_hc(f, 0.0, T) * 1e-6;  // Pa s
      const double expected = 15.0 * kR / 4.0 * eta0 / (f.HCX[1] * 1e-3);
      EXPECT_NEAR(dilute_conductivity_hc(f, T), expected, 1e-14 * expected) << fluid << " " << T;
    }
  }
}

}  // namespace
