#pragma once

#include "fluids/fluid.h"

namespace fluidprop::detail {

double critical_enhancement(const Coefficients& f, double rho_m, double T);    // W/(m K)
double scaled_compressibility(const Coefficients& f, double rho_m, double T);
double critical_enhancement_hc(const Coefficients& f, double rho, double T);   // W/(m K)

// ---- The same from values the caller already has ----

// What the general-family enhancement takes from the state: dP/drho and
// dP/dT at rho = 1000 rho_m / M, and the viscosity (micro-Pa s) there.
struct CriticalInputs {
  double dPdrho, dPdT, viscosity;
};

// The general family's constants of the fluid: FCON6 FCON2^0.5,
// FCON3^2.5 and (NA/M)^0.5 (M the molar mass).
struct CriticalConstants {
  double length_factor, fcon3_power, na_root;
};
CriticalConstants critical_constants(const Coefficients& f);

// False when the enhancement is 0 whatever the state (zero density, or no
// critical term in the file): the inputs are then not needed.
bool has_critical_enhancement(const Coefficients& f, double rho_m);

double critical_enhancement_from(const Coefficients& f, const CriticalConstants& k, double rho_m, double T,
                                 const CriticalInputs& in);
double critical_enhancement_hc_from(const Coefficients& f, double rho, double T, double dPdrho, double dPdT,
                                    double viscosity);

}  // namespace fluidprop::detail
