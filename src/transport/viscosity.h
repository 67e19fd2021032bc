#pragma once

#include "fluids/fluid.h"

namespace fluidprop::detail {

// Viscosity in micro-Pa s at (rho mol/L, T K); the general-family terms take
// the mass density rho_m in g/cm3.
double viscosity(const Coefficients& f, double rho, double T);
double viscosity_hc(const Coefficients& f, double rho, double T);
double low_density_viscosity_hc(const Coefficients& f, double rho, double T);
double dilute_viscosity(const Coefficients& f, double T);
double dilute_conductivity(const Coefficients& f, double T);
double viscosity_first_density(const Coefficients& f, double rho_m, double T);
double conductivity_first_density(const Coefficients& f, double rho_m, double T);
double viscosity_excess(const Coefficients& f, double rho_m, double T);
double conductivity_excess(const Coefficients& f, double rho_m, double T);

// ---- The pieces the viscosity and the conductivity share ----
// Each is computed once per state when both properties are wanted
// (transport_properties); the functions above compute their own.

// General family: the powers of T of the dilute-gas sums, T^(-4/3) and T^(1/3).
struct DilutePowers {
  double w0, q;
};
DilutePowers dilute_powers(double T);
double dilute_sum(const double* c, const DilutePowers& p);

// General family: the powers of the excess terms, rho_m^0.5, rho_m^0.1 and T^1.5.
struct ExcessPowers {
  double root, tenth, T15;
};
ExcessPowers excess_powers(double rho_m, double T);
double excess_term(const double* e, double rho_m, double T, const ExcessPowers& p);

// (f1 + f2 (f3 - ln(T/f4))^2), f = TRN + 18 (viscosity) or TRN + 22
// (conductivity); the second form from ln(T/f4) computed by the caller.
double first_density_coefficient(const double* c, double T);
double first_density_coefficient_of_log(const double* c, double log_T_f4);

// General-family viscosity from its pieces: first-density coefficient (of
// TRN + 18) at T, the dilute sum (of TRN) and the excess powers.
double viscosity_from(const Coefficients& f, double rho_m, double T, double first_coefficient,
                      double dilute, const ExcessPowers& p);

// Hydrocarbon family: the low-density viscosity rho eta1 + eta0, its two
// parts depending on T alone.
struct LowDensityHc {
  double eta0, eta1;
};
LowDensityHc low_density_parts_hc(const Coefficients& f, double T);
double viscosity_hc_from(const Coefficients& f, double rho, double T, const LowDensityHc& low);

}  // namespace fluidprop::detail
