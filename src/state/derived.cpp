// The derived properties of one state, each from its defining relation in
// the state's own values and derivatives.
#include "state/derived.h"

#include <cmath>

namespace fluidprop::detail {

namespace {

constexpr double kMPaL = 1000.0;  // J in one MPa L

// Z = P / (D R T), R the equation's gas constant.
double compressibility_factor(const DerivedInputs& in) {
  if (!(in.D > 0.0) || !(in.T > 0.0)) return NAN;
  return in.P / (in.D * in.R * in.T);
}

// KT = -(1/V)(dV/dP)_T = 1 / (D (dP/dD)_T), 1/MPa.
double isothermal_compressibility(const DerivedInputs& in) { return 1.0 / (in.D * in.dPdD); }

// BETA = (1/V)(dV/dT)_P = (dP/dT)_D / (D (dP/dD)_T), 1/K.
double volume_expansivity(const DerivedInputs& in) { return in.dPdT / (in.D * in.dPdD); }

// JT = (dT/dP)_H = V (T BETA - 1) / CP, with V = 1/D L/mol and CP J/(mol K)
// giving L K/J, 1000 K/MPa.
double joule_thomson(const DerivedInputs& in, double beta) {
  return (in.T * beta - 1.0) / (in.D * in.CP) * kMPaL;
}

// KAPPA = -(V/P)(dP/dV)_S = (CP/CV)(D/P)(dP/dD)_T; undefined for P <= 0.
double isentropic_exponent(const DerivedInputs& in) {
  if (!(in.P > 0.0)) return NAN;
  return (in.CP / in.CV) * (in.D / in.P) * in.dPdD;
}

// Per mass: density D WM kg/m3 (g/L), heat capacity CP 1000/WM J/(kg K),
// viscosity VISC 1e-6 Pa s. PRANDTL = cp mu / k, NU = mu / rho,
// ALPHA = k / (rho cp) = COND / (1000 D CP).
void transport_numbers(const DerivedInputs& in, DerivedProperties& out) {
  const double rho = in.D * in.WM;
  const double cp = in.CP * 1000.0 / in.WM;
  const double mu = in.VISC * 1.0e-6;
  out.PRANDTL = cp * mu / in.COND;
  out.NU = mu / rho;
  out.ALPHA = in.COND / (rho * cp);
}

}  // namespace

DerivedProperties derived_properties(const DerivedInputs& in) {
  DerivedProperties out;
  out.Z = compressibility_factor(in);
  out.G = in.H - in.T * in.S;  // G = H - T S
  out.A = in.E - in.T * in.S;  // A = E - T S
  out.JT = out.KT = out.BETA = out.KAPPA = out.PRANDTL = out.NU = out.ALPHA = NAN;
  // A two-phase state's isotherm is flat (dP/dD = 0), an unstable one's
  // falls: no finite compressibility, and no single-phase transport.
  if (in.two_phase || !(in.dPdD > 0.0) || !(in.D > 0.0)) return out;
  out.KT = isothermal_compressibility(in);
  out.BETA = volume_expansivity(in);
  out.JT = joule_thomson(in, out.BETA);
  out.KAPPA = isentropic_exponent(in);
  if (std::isfinite(in.VISC) && std::isfinite(in.COND)) transport_numbers(in, out);
  return out;
}

}  // namespace fluidprop::detail
