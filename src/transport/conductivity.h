#pragma once

#include "fluids/fluid.h"

// Thermal conductivity in W/(m K) at (rho mol/L, T K).
double thermal_conductivity(const Fluid& f, double rho, double T);
double thermal_conductivity_hc(const Fluid& f, double rho, double T);
double dilute_conductivity_hc(const Fluid& f, double T);
