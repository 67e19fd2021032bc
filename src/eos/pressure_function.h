#pragma once

#include "fluids/fluid.h"

// Pressure of the 32-term equation of state and related quantities by
// selector: 1 P, 2 dP/drho at T, 3 dP/dT at rho, 4..6 density antiderivatives
// (residual entropy, Helmholtz energy, minus residual Cv); others as 1.
void pressure_function(const Fluid& f, double& result, double rho, double T, int selector);

// The same quantity as a return value, for use inside expressions.
inline double pressure_value(const Fluid& f, double rho, double T, int selector) {
  double result;
  pressure_function(f, result, rho, T, selector);
  return result;
}
