#pragma once

#include "fluids/fluid.h"

// Viscosity in micro-Pa s at (rho mol/L, T K); the general-family terms take
// the mass density rho_m in g/cm3.
double viscosity(const Fluid& f, double rho, double T);
double viscosity_hc(const Fluid& f, double rho, double T);
double low_density_viscosity_hc(const Fluid& f, double rho, double T);
double dilute_viscosity(const Fluid& f, double T);
double dilute_conductivity(const Fluid& f, double T);
double viscosity_first_density(const Fluid& f, double rho_m, double T);
double conductivity_first_density(const Fluid& f, double rho_m, double T);
double viscosity_excess(const Fluid& f, double rho_m, double T);
double conductivity_excess(const Fluid& f, double rho_m, double T);
