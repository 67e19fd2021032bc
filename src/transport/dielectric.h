/*
 * Computes the dielectric constant, held finite where Clausius-Mossotti diverges.
 */
#pragma once

#include "fluids/fluid.h"

namespace fluidprop::detail {

// Passes to dielectric_constant_hc when IHC() is 1.
double dielectric_constant(const Coefficients& f, double p, double rho, double T);
double dielectric_constant_hc(const Coefficients& f, double p, double rho, double T);

}  // namespace fluidprop::detail
