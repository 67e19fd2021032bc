#pragma once

#include <cmath>

#include "fluids/fluid.h"

namespace fluidprop::detail {

// Pressure of the 32-term equation of state and related quantities by
// selector: 1 P, 2 dP/drho at T, 3 dP/dT at rho, 4..6 density antiderivatives
// (residual entropy, Helmholtz energy, minus residual Cv); others as 1.
void pressure_function(const Coefficients& f, double& result, double rho, double T, int selector);

// The same quantity as a return value, for use inside expressions.
inline double pressure_value(const Coefficients& f, double rho, double T, int selector) {
  double result;
  pressure_function(f, result, rho, T, selector);
  return result;
}

// ---- One evaluation per state ----
// Each quantity below is bit-identical to pressure_function with its
// selector: the same basis values from the same expressions, summed with G
// in ascending k (0 for T <= 0 or not a number, as there). What is shared is
// only computed once: the powers of T, the powers of rho, the exponential
// and the density integrals.

// The factors of T that every density at that T shares.
struct TemperatureFactors {
  double T, sT, T2, T3, T4, T5;  // T, sqrt(T), T^2 .. T^5
};
inline TemperatureFactors temperature_factors(double T) {
  TemperatureFactors t;
  t.T = T;
  t.sT = std::sqrt(T);
  t.T2 = T * T;
  t.T3 = T * t.T2;
  t.T4 = T * t.T3;
  t.T5 = T * t.T4;
  return t;
}

// Selectors 1..6 at one (rho, T).
struct EquationValues {
  double P;       // 1
  double dPdrho;  // 2
  double dPdT;    // 3
  double S;       // 4, antiderivative: the caller subtracts its value at rho = 0
  double A;       // 5, likewise
  double C;       // 6, likewise
};
EquationValues evaluate_equation(const Coefficients& f, double rho, double T);

// Selectors 2..6 (P left at 0): what the caloric properties and the
// transport take from the equation at a state whose pressure is known.
EquationValues evaluate_derived(const Coefficients& f, double rho, const TemperatureFactors& t);

// Selectors 1 and 2 together, the two quantities of a Newton step on rho.
struct PressureSlope {
  double P, dPdrho;
};
PressureSlope pressure_and_slope(const Coefficients& f, double rho, const TemperatureFactors& t);

// Selectors 2 and 3 together (the critical enhancement's derivatives).
struct PressureDerivatives {
  double dPdrho, dPdT;
};
PressureDerivatives pressure_derivatives(const Coefficients& f, double rho, const TemperatureFactors& t);

// Selectors 4, 5, 6 at rho = 0: they depend on T alone.
struct ZeroDensityValues {
  double S, A, C;
};
ZeroDensityValues zero_density_values(const Coefficients& f, const TemperatureFactors& t);

// The density integrals at rho = 0, which depend on GAMMA alone: computed
// once for a fluid, they spare each state their chain of divisions.
struct ZeroDensityIntegrals {
  double gamma;  // the GAMMA they were computed for
  double I[7];   // I_1 .. I_6 at rho = 0
};
ZeroDensityIntegrals zero_density_integrals(const Coefficients& f);
// The same values as zero_density_values(f, t); z from this fluid.
ZeroDensityValues zero_density_values(const Coefficients& f, const TemperatureFactors& t,
                                      const ZeroDensityIntegrals& z);

}  // namespace fluidprop::detail
