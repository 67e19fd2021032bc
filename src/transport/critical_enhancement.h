#pragma once

#include "fluids/fluid.h"

double critical_enhancement(const Fluid& f, double rho_m, double T);    // W/(m K)
double scaled_compressibility(const Fluid& f, double rho_m, double T);
double critical_enhancement_hc(const Fluid& f, double rho, double T);   // W/(m K)
