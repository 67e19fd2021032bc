#pragma once

#include "fluids/fluid.h"

double saturated_liquid_density(const Fluid& f, double T);      // mol/L
double saturated_vapour_density(const Fluid& f, double T);      // mol/L
double saturated_liquid_density_hc(const Fluid& f, double T);
double saturated_vapour_density_hc(const Fluid& f, double T);
