#include "phase/equilibrium_newton.h"

#include <cmath>
#include <limits>

#include "eos/pressure_function.h"

namespace fluidprop::detail {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();

// What one phase contributes: p, dp/drho, dp/dT, X4 and mu without its
// function of T alone, mu = X5(rho) + p/rho + R T ln rho (X5(0) cancels in
// the difference of two phases at one T).
struct Phase {
  double p, dpdrho, dpdT, x4, mu;
};

Phase phase(const Coefficients& f, double rho, double T) {
  const EquationValues e = evaluate_equation(f, rho, T);
  return {e.P, e.dPdrho, e.dPdT, e.S, e.A + e.P / rho + f.R() * T * std::log(rho)};
}

bool plausible(const CriticalPoint& c, double rho_l, double rho_v) {
  return rho_v > 0.0 && rho_v < c.rho && rho_l > c.rho && std::isfinite(rho_l);
}

// Newton on (rho_l, rho_v) for p_l = p_v and mu_l = mu_v at T: with
// dmu/drho = (dp/drho)/rho the Jacobian is [[p'_l, -p'_v], [p'_l/rho_l,
// -p'_v/rho_v]]. Done when both steps are within a few units of the last
// place, or below 1e-12 and no longer shrinking (the rounding of p and mu
// reached); false when a phase leaves its stable branch or the iteration
// does not settle.
bool solve_densities(const Coefficients& f, const CriticalPoint& c, double T, double& rho_l,
                     double& rho_v) {
  double last = INFINITY;
  for (int pass = 0; pass < 40; ++pass) {
    const Phase l = phase(f, rho_l, T), v = phase(f, rho_v, T);
    if (!(l.dpdrho > 0.0) || !(v.dpdrho > 0.0)) return false;
    const double F1 = l.p - v.p, F2 = l.mu - v.mu;
    const double dv = 1.0 / rho_l - 1.0 / rho_v;
    const double step_l = (F2 - F1 / rho_v) / (l.dpdrho * dv);
    const double step_v = (F2 - F1 / rho_l) / (v.dpdrho * dv);
    if (!std::isfinite(step_l) || !std::isfinite(step_v)) return false;
    rho_l -= step_l;
    rho_v -= step_v;
    if (!plausible(c, rho_l, rho_v)) return false;
    const double step = std::fmax(std::fabs(step_l) / rho_l, std::fabs(step_v) / rho_v);
    if (step <= 8 * kEps || (step <= 1e-12 && step > 0.25 * last)) return true;
    last = step;
  }
  return false;
}

}  // namespace

Equilibrium equilibrium_newton_t(const Coefficients& f, const CriticalPoint& c, double T,
                                 double rho_l, double rho_v) {
  Equilibrium e;
  e.T = T;
  if (!plausible(c, rho_l, rho_v) || !solve_densities(f, c, T, rho_l, rho_v)) {
    e.outcome = EquilibriumOutcome::NotConverged;
    return e;
  }
  e.rho_liquid = rho_l;
  e.rho_vapour = rho_v;
  e.p = pressure_value(f, rho_v, T, 1);
  e.outcome = EquilibriumOutcome::Converged;
  return e;
}

// Newton on T with the Clapeyron slope dp/dT = (s_v - s_l)/(1/rho_v -
// 1/rho_l), s_v - s_l = X4(rho_v) - X4(rho_l) - R ln(rho_v/rho_l); each
// temperature's densities by the Newton above, from the last ones moved
// along their saturated branches (drho = (dp_sat/dT - dp/dT) / (dp/drho) dT).
Equilibrium equilibrium_newton_p(const Coefficients& f, const CriticalPoint& c, double p, double T,
                                 double rho_l, double rho_v) {
  Equilibrium e;
  e.outcome = EquilibriumOutcome::NotConverged;
  if (!plausible(c, rho_l, rho_v)) return e;
  for (int pass = 0; pass < 40; ++pass) {
    if (!(T > 0.0 && T < c.T) || !solve_densities(f, c, T, rho_l, rho_v)) return e;
    const Phase l = phase(f, rho_l, T), v = phase(f, rho_v, T);
    const double ps = v.p;
    const double slope = (v.x4 - l.x4 - f.R() * std::log(rho_v / rho_l)) /
                         (1.0 / rho_v - 1.0 / rho_l);
    if (!(slope > 0.0)) return e;
    const double dT = (p - ps) / slope;
    // A step at the rounding of p_sat ends it (p_sat's own rounding can
    // keep the step from reaching that of T).
    if (std::fabs(dT) <= 4 * kEps * T || (pass >= 6 && std::fabs(dT) <= 1e-13 * T)) {
      e.T = T;
      e.p = p;
      e.rho_liquid = rho_l;
      e.rho_vapour = rho_v;
      e.outcome = EquilibriumOutcome::Converged;
      return e;
    }
    rho_l += (slope - l.dpdT) / l.dpdrho * dT;
    rho_v += (slope - v.dpdT) / v.dpdrho * dT;
    T += dT;
    if (!plausible(c, rho_l, rho_v)) return e;
  }
  return e;
}

}  // namespace fluidprop::detail
