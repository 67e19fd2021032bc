#pragma once

#include "fluids/fluid.h"

namespace fluidprop::detail {

// Thermal conductivity in W/(m K) at (rho mol/L, T K).
double thermal_conductivity(const Coefficients& f, double rho, double T);
double thermal_conductivity_hc(const Coefficients& f, double rho, double T);
double dilute_conductivity_hc(const Coefficients& f, double T);

// The hydrocarbon dilute gas from its inputs: Cp0 (J/(mol K)) and the
// zero-density viscosity eta0 (micro-Pa s) at T.
double dilute_conductivity_hc_from(const Coefficients& f, double T, double cp0, double eta0);

// The hydrocarbon background lambda0 + (a rho + b rho^2)/(1 + c rho) from the
// dilute-gas term lambda0.
double background_conductivity_hc(const Coefficients& f, double rho, double T, double dilute);

}  // namespace fluidprop::detail
