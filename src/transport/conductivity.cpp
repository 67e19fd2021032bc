// Thermal conductivity of both correlation families: dilute gas, density
// background and critical enhancement.
#include "transport/conductivity.h"

#include "eos/ideal_gas.h"
#include "fluids/fluid.h"
#include "transport/critical_enhancement.h"
#include "transport/viscosity.h"

namespace fluidprop::detail {

namespace {

// J/(mol K): the gas constant of the ideal-gas and transport correlations,
// not the equation of state's R() in MPa L/(mol K).
constexpr double kR = kCaloricR;

}  // namespace

// lambda = ((first density + dilute gas) + excess) + enhancement, W/(m K),
// the general family in mass density (g/cm3). The enhancement is evaluated
// first.
double thermal_conductivity(const Coefficients& f, double rho, double T) {
  if (f.IHC() == 1) return thermal_conductivity_hc(f, rho, T);
  const double rho_m = rho * f.WM() / 1000.0;
  const double lc = critical_enhancement(f, rho_m, T);
  return ((conductivity_first_density(f, rho_m, T) + dilute_conductivity(f, T)) +
          conductivity_excess(f, rho_m, T)) +
         lc;
}

// lambda = lambda0(T) + (a rho + b rho^2)/(1 + c rho) + enhancement.
double thermal_conductivity_hc(const Coefficients& f, double rho, double T) {
  const double lb = background_conductivity_hc(f, rho, T, dilute_conductivity_hc(f, T));
  return critical_enhancement_hc(f, rho, T) + lb;
}

// (a rho + b rho^2)/(1 + c rho) + lambda0, with a = k1 + k2/T + k3/T^2,
// b = k4 + k5/T + k6/T^2, c = k7 + k8/T.
double background_conductivity_hc(const Coefficients& f, double rho, double T, double dilute) {
  const double* k = f.TRN + 34;
  const double u = 1.0 / T;
  const double a = (k[1] + k[2] * u) + k[3] * u * u;
  const double b = (k[4] + k[5] * u) + k[6] * u * u;
  const double c = k[7] + k[8] * u;
  return ((rho * b + a) * rho) / (rho * c + 1.0) + dilute;
}

double dilute_conductivity_hc(const Coefficients& f, double T) {
  return dilute_conductivity_hc_from(f, T, ideal_gas_function(f, T, 1),
                                     low_density_viscosity_hc(f, 0.0, T));
}

// Modified Eucken form: lambda0 = (15R/4 + (b1 + b2/T*)(Cp0 - 5R/2)) eta0/M,
// eta0 in Pa s, M in kg/mol.
double dilute_conductivity_hc_from(const Coefficients& f, double T, double cp0, double eta0_micro) {
  const double e = (15.0 * kR) / 4.0;
  const double five_halves_r = (2.0 * e) / 3.0;
  const double eta0 = eta0_micro / 1000000.0;
  const double tstar = T / f.HCX[2];
  const double g = (f.TRN[10] + f.TRN[11] / tstar) * (cp0 - five_halves_r);
  return (((e + g) * 1000.0) * eta0) / f.HCX[1];
}

}  // namespace fluidprop::detail
