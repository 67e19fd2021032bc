/*
 * Closed-form fits of the saturated densities in T; the first two switch to the _hc forms when
 * IHC() is 1.
 */
#pragma once

#include "fluids/fluid.h"

namespace fluidprop::detail {

double saturated_liquid_density(const Coefficients& f, double T);      // mol/L
double saturated_vapour_density(const Coefficients& f, double T);      // mol/L
double saturated_liquid_density_hc(const Coefficients& f, double T);
double saturated_vapour_density_hc(const Coefficients& f, double T);

}  // namespace fluidprop::detail
