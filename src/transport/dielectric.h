#pragma once

#include "fluids/fluid.h"

double dielectric_constant(const Fluid& f, double p, double rho, double T);
double dielectric_constant_hc(const Fluid& f, double p, double rho, double T);
