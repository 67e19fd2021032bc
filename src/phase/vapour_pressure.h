/*
 * Vapour pressure as an explicit function of T, with its slope; the inverse runs Newton on both.
 */
#pragma once

#include "fluids/fluid.h"

namespace fluidprop::detail {

double vapour_pressure(const Coefficients& f, double T);                       // MPa
double vapour_pressure_slope(const Coefficients& f, double T, double p_sat);   // MPa/K
double saturation_temperature(const Coefficients& f, double p);                // K

}  // namespace fluidprop::detail
