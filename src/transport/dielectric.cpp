// Static dielectric constant from a fitted Clausius-Mossotti function.
#include "transport/dielectric.h"

#include <cfloat>
#include <cmath>

#include "fluids/blocks.h"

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
double dielectric_constant(double p, double rho, double T) {
  if (IHC() == 1) return dielectric_constant_hc(p, rho, T);
  const double c = DIEL(1) + DIEL(2) * rho + DIEL(3) * (rho * rho) + DIEL(4) * (rho * rho * rho) +
                   DIEL(5) * p + DIEL(6) * T;
  return clausius_mossotti(rho, c);
}

// c = D1 + D2 rho + D3 rho^2 + D4 ln(TC/T + 1) + D5 p
double dielectric_constant_hc(double p, double rho, double T) {
  const double c = DIEL(1) + DIEL(2) * rho + DIEL(3) * (rho * rho) +
                   DIEL(4) * std::log(TC() / T + 1.0) + DIEL(5) * p;
  return clausius_mossotti(rho, c);
}
