// Viscosity and the general-family term families.
#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "transport/conductivity.h"
#include "transport/dilute_gas.h"
#include "transport/viscosity.h"

using namespace fluidprop::detail;

namespace {

const double kTemperatures[] = {65.0, 120.0, 300.0, 1000.0};

// At zero density only the dilute gas is left: the general family's power
// sum of TRN(1..9), the hydrocarbon family's Chapman-Enskog form.
TEST(Viscosity, ZeroDensityIsTheDiluteGas) {
  for (int fluid : {1, 2, 3, 4, 5, 8}) {  // ethylene is a general-family fluid
    const Coefficients& f = test_fluid(fluid);
    ASSERT_NE(f.IHC(), 1);
    for (double T : kTemperatures) {
      const dilute_gas::Sum want = dilute_gas::power_sum(f.TRN, T);
      EXPECT_NEAR(viscosity(f, 0.0, T), want.value, 1e-14 * want.scale) << fluid << " " << T;
    }
  }
  for (int fluid : {6, 7, 9, 10, 11}) {
    const Coefficients& f = test_fluid(fluid);
    for (double T : kTemperatures) {
      const dilute_gas::Sum want = dilute_gas::chapman_enskog_viscosity(f, T);
      EXPECT_NEAR(viscosity(f, 0.0, T), want.value, 1e-14 * want.scale) << fluid << " " << T;
    }
  }
}

// S(T) = sum c_i T^((i-4)/3): one unit coefficient at a time picks one power,
// in both members.
TEST(Viscosity, DiluteGasSumPowers) {
  Coefficients f = test_fluid(2);
  for (int k = 1; k <= 9; ++k) {
    for (int i = 1; i <= 18; ++i) f.TRN[i] = 0.0;
    f.TRN[k] = 1.0;
    f.TRN[9 + k] = 2.0;
    for (double T : kTemperatures) {
      const double expected = std::pow(T, (k - 4) / 3.0);
      EXPECT_NEAR(dilute_viscosity(f, T), expected, 1e-13 * expected) << k << " " << T;
      EXPECT_NEAR(dilute_conductivity(f, T), 2.0 * expected, 2e-13 * expected) << k << " " << T;
    }
  }
}

// The members of the general family's density terms, each with its own slice
// of TRN as the file lays it out (first-density f1..f4, excess e1..e8).
struct Member {
  const char* name;
  double (*first_density)(const Coefficients&, double, double);
  double (*excess)(const Coefficients&, double, double);
  int first_offset, excess_offset;  // f_i = TRN(first_offset + i), e_i = TRN(excess_offset + i)
};
const Member kMembers[] = {
    {"viscosity", viscosity_first_density, viscosity_excess, 18, 26},
    {"conductivity", conductivity_first_density, conductivity_excess, 22, 34},
};

// (f1 + f2 (f3 - ln(T/f4))^2) rho_m
TEST(Viscosity, FirstDensityTermClosedForm) {
  for (int fluid : {2, 3, 4, 8}) {
    const Coefficients& f = test_fluid(fluid);
    for (const Member& m : kMembers) {
      const double* c = f.TRN + m.first_offset;
      for (double T : kTemperatures)
        for (double rho_m : {0.0, 0.05, 0.8}) {
          const double l = c[3] - std::log(T / c[4]);
          const double expected = (c[1] + c[2] * l * l) * rho_m;
          EXPECT_NEAR(m.first_density(f, rho_m, T), expected,
                      1e-13 * (std::fabs(c[1]) + std::fabs(c[2]) * l * l) * rho_m)
              << fluid << " " << m.name << " " << rho_m << " " << T;
        }
    }
  }
  // The hydrocarbon low-density viscosity eta0 + eta1 rho has the same eta1
  // (TRN(19..22)), in molar density.
  for (int fluid : {6, 7, 9, 10, 11}) {
    const Coefficients& f = test_fluid(fluid);
    const double* c = f.TRN + 18;
    for (double T : {120.0, 300.0, 600.0})
      for (double rho : {0.5, 4.0}) {
        const double l = c[3] - std::log(T / c[4]);
        const double eta1 = c[1] + c[2] * l * l;
        const double eta0 = dilute_gas::chapman_enskog_viscosity(f, T).value;
        EXPECT_NEAR(low_density_viscosity_hc(f, rho, T), eta0 + eta1 * rho,
                    1e-12 * (eta0 + std::fabs(eta1) * rho))
            << fluid << " " << rho << " " << T;
      }
  }
}

// exp(A) - exp(B) = exp(e1 + e6/T) (exp(r (e3 + e5/T^1.5) + theta (e2 + e7/T + e4/T^2)) - 1)
TEST(Viscosity, ExcessTermFactoredForm) {
  for (int fluid : {2, 3, 4, 8}) {
    const Coefficients& f = test_fluid(fluid);
    for (const Member& m : kMembers) {
      const double* e = f.TRN + m.excess_offset;
      for (double T : kTemperatures)
        for (double rho_m : {0.0, 0.05, 0.3, 0.8, 1.2}) {
          const double theta = (rho_m - e[8]) / e[8] * std::sqrt(rho_m);
          const double r = std::pow(rho_m, 0.1);
          const double scale = std::exp(e[1] + e[6] / T);
          const double expected =
              scale * std::expm1(r * (e[3] + e[5] / std::pow(T, 1.5)) +
                                 theta * (e[2] + e[7] / T + e[4] / (T * T)));
          EXPECT_NEAR(m.excess(f, rho_m, T), expected, 1e-12 * (scale + std::fabs(expected)))
              << fluid << " " << m.name << " " << rho_m << " " << T;
        }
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
    const Coefficients& f = test_fluid(fluid);
    const double T = f.HCX[2];
    const double expected = 2.6693 * std::sqrt(f.HCX[1] * T) * coll_sum / (f.HCX[3] * f.HCX[3]);
    EXPECT_NEAR(low_density_viscosity_hc(f, 0.0, T), expected, 1e-13 * expected) << fluid;
  }
}

}  // namespace
