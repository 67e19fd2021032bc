// Static dielectric constant from a fitted Clausius-Mossotti function.
#include "transport/dielectric.h"

#include <cfloat>
#include <cmath>

#include "fluids/fluid.h"

namespace fluidprop::detail {

namespace {

// eps = (2 rho c + 1)/(1 - rho c), from (eps - 1)/(eps + 2) = rho c.
// eps grows without bound as rho c -> 1 and has no physical value at or
// beyond it; there rho c is held at 1 - DBL_EPSILON, so eps stays finite
// (about 1.35e16), continuous and non-decreasing in rho c.
double clausius_mossotti(double rho, double c) {
  if (1.0 - rho * c >= DBL_EPSILON) return (2.0 * rho * c + 1.0) / (1.0 - rho * c);
  const double held = 1.0 - DBL_EPSILON;
  return (2.0 * held + 1.0) / (1.0 - held);
}

}  // namespace

// c = D1 + D2 rho + D3 rho^2 + D4 rho^3 + D5 p + D6 T
double dielectric_constant(const Coefficients& f, double p, double rho, double T) {
  if (f.IHC() == 1) return dielectric_constant_hc(f, p, rho, T);
  const double c = f.DIEL(1) + f.DIEL(2) * rho + f.DIEL(3) * (rho * rho) + f.DIEL(4) * (rho * rho * rho) +
                   f.DIEL(5) * p + f.DIEL(6) * T;
  return clausius_mossotti(rho, c);
}

// c = D1 + D2 rho + D3 rho^2 + D4 ln(TC/T + 1) + D5 p
double dielectric_constant_hc(const Coefficients& f, double p, double rho, double T) {
  const double c = f.DIEL(1) + f.DIEL(2) * rho + f.DIEL(3) * (rho * rho) +
                   f.DIEL(4) * std::log(f.TC() / T + 1.0) + f.DIEL(5) * p;
  return clausius_mossotti(rho, c);
}

}  // namespace fluidprop::detail
