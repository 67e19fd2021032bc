// Viscosity and the general-family term families.
#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "fluids/blocks.h"
#include "transport/conductivity.h"
#include "transport/viscosity.h"

namespace {

const double kTemperatures[] = {65.0, 120.0, 300.0, 1000.0};

TEST(Viscosity, ZeroDensityIsTheDiluteGas) {
  for (int fluid : {1, 2, 3, 4, 8}) {  // ethylene is a general-family fluid
    load_fluid(fluid);
    ASSERT_NE(IHC(), 1);
    for (double T : kTemperatures) EXPECT_EQ(viscosity(0.0, T), dilute_viscosity(T)) << fluid;
  }
  for (int fluid : {6, 7, 9, 10, 11}) {
    load_fluid(fluid);
    for (double T : kTemperatures) {
      EXPECT_EQ(viscosity(0.0, T), low_density_viscosity_hc(T, 0.0)) << fluid;
      EXPECT_EQ(viscosity_hc(0.0, T), low_density_viscosity_hc(T, 0.0)) << fluid;
    }
  }
}

// S(T) = sum c_i T^((i-4)/3): one unit coefficient at a time picks one power,
// in both members.
TEST(Viscosity, DiluteGasSumPowers) {
  load_fluid(2);
  for (int k = 1; k <= 9; ++k) {
    for (int i = 1; i <= 18; ++i) TRN[i] = 0.0;
    TRN[k] = 1.0;
    TRN[9 + k] = 2.0;
    for (double T : kTemperatures) {
      const double expected = std::pow(T, (k - 4) / 3.0);
      EXPECT_NEAR(dilute_viscosity(T), expected, 1e-13 * expected) << k << " " << T;
      EXPECT_NEAR(dilute_conductivity(T), 2.0 * expected, 2e-13 * expected) << k << " " << T;
    }
  }
}

// The viscosity and conductivity members of each term family are one formula:
// with the same coefficients they give the same numbers.
TEST(Viscosity, TermFamilyMembersShareOneFormula) {
  load_fluid(2);
  for (int i = 1; i <= 9; ++i) TRN[9 + i] = TRN[i];
  for (int i = 1; i <= 4; ++i) TRN[22 + i] = TRN[18 + i];
  for (int i = 1; i <= 8; ++i) TRN[34 + i] = TRN[26 + i];
  for (double T : kTemperatures)
    for (double rho_m : {0.0, 0.01, 0.3, 0.9}) {
      EXPECT_EQ(dilute_conductivity(T), dilute_viscosity(T));
      EXPECT_EQ(conductivity_first_density(rho_m, T), viscosity_first_density(rho_m, T));
      EXPECT_EQ(conductivity_excess(rho_m, T), viscosity_excess(rho_m, T));
    }
}

// exp(A) - exp(B) = exp(e1 + e6/T) (exp(r (e3 + e5/T^1.5) + theta (e2 + e7/T + e4/T^2)) - 1)
TEST(Viscosity, ExcessTermFactoredForm) {
  for (int fluid : {2, 3, 4, 8}) {
    load_fluid(fluid);
    const double* e = TRN + 26;
    for (double T : kTemperatures)
      for (double rho_m : {0.0, 0.05, 0.3, 0.8, 1.2}) {
        const double theta = (rho_m - e[8]) / e[8] * std::sqrt(rho_m);
        const double r = std::pow(rho_m, 0.1);
        const double scale = std::exp(e[1] + e[6] / T);
        const double expected =
            scale * std::expm1(r * (e[3] + e[5] / std::pow(T, 1.5)) +
                               theta * (e[2] + e[7] / T + e[4] / (T * T)));
        EXPECT_NEAR(viscosity_excess(rho_m, T), expected, 1e-12 * (scale + std::fabs(expected)))
            << fluid << " " << rho_m << " " << T;
      }
  }
}

// At T* = 1 the collision sum is the plain sum of the nine coefficients:
// eta0 = 2.6693 sqrt(M eps/k) sum(COLL)/sigma^2.
TEST(Viscosity, HydrocarbonDiluteGasAtUnitReducedTemperature) {
  const double coll_sum = -3.0328138281 + 16.918880086 - 37.189364917 + 41.288861858 -
                          24.61592114 + 8.9488430959 - 1.8739245042 + 0.2096610139 -
                          0.0096570437074;
  for (int fluid : {6, 7, 9, 10, 11}) {
    load_fluid(fluid);
    const double T = HCX[2];
    const double expected = 2.6693 * std::sqrt(HCX[1] * T) * coll_sum / (HCX[3] * HCX[3]);
    EXPECT_NEAR(low_density_viscosity_hc(T, 0.0), expected, 1e-13 * expected) << fluid;
  }
}

}  // namespace
