#pragma once

#include "fluids/fluid.h"

double vapour_pressure(const Fluid& f, double T);                       // MPa
double vapour_pressure_slope(const Fluid& f, double T, double p_sat);   // MPa/K
double saturation_temperature(const Fluid& f, double p);                // K
