// Vapour-pressure equation of the selected fluid and its inverse.
#include "phase/vapour_pressure.h"

#include <cmath>

#include "fluids/fluid.h"

namespace fluidprop::detail {

namespace {

// x = (1 - Tt/T) / (1 - Tt/Tc): 0 at the triple point, 1 at the critical point.
double reduced_x(const Coefficients& f, double T) { return (1.0 - f.VP(7) / T) / (1.0 - f.VP(7) / f.VP(8)); }

// (1 - x)^e for the terms of the equation; above Tc (1 - x < 0) the power of a
// negative base is not defined, and the term is taken as 0 there, as at Tc.
double one_minus_x_pow(double x, double e) {
  const double base = 1.0 - x;
  return base > 0.0 ? std::pow(base, e) : 0.0;
}

}  // namespace

// ln(p/pt) = a1 x + a2 x^2 + a3 x^3 + a4 x^4 + a5 x (1 - x)^eps
// Above Tc the last term is taken as 0 (its value at Tc), so the result is
// finite for every T > 0; no caller relies on it there.
double vapour_pressure(const Coefficients& f, double T) {
  const double x = reduced_x(f, T);
  const double sum = f.VP(1) * x + f.VP(2) * x * x + f.VP(3) * x * x * x + f.VP(4) * x * x * x * x +
                     f.VP(5) * x * one_minus_x_pow(x, f.VP(6));
  return f.VP(9) * std::exp(sum);
}

// dp/dT = p_sat dx/dT [a1 + 2 a2 x + 3 a3 x^2 + 4 a4 x^3 + a5 (1-x)^eps
//                      - a5 eps x (1-x)^(eps-1)],  dx/dT = (Tt/T^2)/(1 - Tt/Tc)
// 0 above Tc. At Tc (x = 1) the last term has a zero base: it is 0 for eps > 1,
// a5 for eps = 1, and for eps < 1 (where it would be infinite) it is left out,
// so the slope stays finite and Newton from Tc still moves.
double vapour_pressure_slope(const Coefficients& f, double T, double p_sat) {
  if (T > f.VP(8)) return 0.0;
  const double x = reduced_x(f, T);
  const double eps = f.VP(6);
  const double dxdt = (f.VP(7) / (T * T)) / (1.0 - f.VP(7) / f.VP(8));
  double last = 0.0;
  if (1.0 - x > 0.0)
    last = f.VP(5) * eps * x * std::pow(1.0 - x, eps - 1.0);
  else if (eps == 1.0)
    last = f.VP(5) * x;
  const double dlnp = dxdt * (f.VP(1) + 2.0 * f.VP(2) * x + 3.0 * f.VP(3) * x * x +
                              4.0 * f.VP(4) * x * x * x + f.VP(5) * one_minus_x_pow(x, eps) - last);
  return p_sat * dlnp;
}

// Newton on T from Tc: T <- T + (p - p_sat(T)) / p_sat'(T), at most 50 passes,
// stopping when |p_sat - p| <= 1e-6 p; after the last pass the last iterate.
// An iterate above Tc (wanted p above p_sat(Tc)) is capped at Tc, where the
// slope is still defined; a step that would more than halve T is limited to
// T/2 so that T stays positive for any p (never met by a converging Newton
// step of a real vapour-pressure curve, which moves T by far less). A slope
// that is not positive ends the iteration with the current T. A pressure that
// is not a number gives a temperature that is not a number.
double saturation_temperature(const Coefficients& f, double p) {
  if (std::isnan(p)) return p;
  const double tc = f.VP(8);
  double T = tc;
  for (int pass = 0; pass < 50; ++pass) {
    const double ps = vapour_pressure(f, T);
    if (std::fabs(ps - p) <= 1e-6 * p) return T;
    const double slope = vapour_pressure_slope(f, T, ps);
    if (!(slope > 0.0)) return T;
    double next = T + (p - ps) / slope;
    if (next > tc) next = tc;
    if (!(next >= 0.5 * T)) next = 0.5 * T;
    T = next;
  }
  return T;
}

}  // namespace fluidprop::detail
