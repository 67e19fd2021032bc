// Thermal conductivity of both correlation families: dilute gas, density
// background and critical enhancement.
#include "transport/conductivity.h"

#include "eos/ideal_gas.h"
#include "fluids/blocks.h"
#include "transport/critical_enhancement.h"
#include "transport/viscosity.h"

// lambda = ((first density + dilute gas) + excess) + enhancement, W/(m K),
// the general family in mass density (g/cm3). The enhancement is evaluated
// first.
double thermal_conductivity(double rho, double T) {
  if (IHC() == 1) return thermal_conductivity_hc(rho, T);
  const double rho_m = rho * WM() / 1000.0;
  const double lc = critical_enhancement(rho_m, T);
  return ((conductivity_first_density(rho_m, T) + dilute_conductivity(T)) +
          conductivity_excess(rho_m, T)) +
         lc;
}

// lambda = lambda0(T) + (a rho + b rho^2)/(1 + c rho) + enhancement, with
// a = k1 + k2/T + k3/T^2, b = k4 + k5/T + k6/T^2, c = k7 + k8/T.
double thermal_conductivity_hc(double rho, double T) {
  const double* k = TRN + 34;
  const double u = 1.0 / T;
  const double a = (k[1] + k[2] * u) + k[3] * u * u;
  const double b = (k[4] + k[5] * u) + k[6] * u * u;
  const double c = k[7] + k[8] * u;
  const double lb = ((rho * b + a) * rho) / (rho * c + 1.0) + dilute_conductivity_hc(T);
  return critical_enhancement_hc(rho, T) + lb;
}

// Modified Eucken form: lambda0 = (15R/4 + (b1 + b2/T*)(Cp0 - 5R/2)) eta0/M,
// eta0 in Pa s, M in kg/mol.
double dilute_conductivity_hc(double T) {
  const double R = 8.31434;
  const double e = (15.0 * R) / 4.0;
  const double f = (2.0 * e) / 3.0;
  const double cp0 = ideal_gas_function(T, 1);
  const double eta0 = low_density_viscosity_hc(T, 0.0) / 1000000.0;
  const double tstar = T / HCX[2];
  const double g = (TRN[10] + TRN[11] / tstar) * (cp0 - f);
  return (((e + g) * 1000.0) * eta0) / HCX[1];
}
