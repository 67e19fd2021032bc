// States by two of P, T, D, E, H, S, Q: walks along the isobar, isotherm or
// isochore of the first input, the two-phase part by the lever rule between
// the phases of the equation's own equilibrium.
#include "phase/flash.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "eos/caloric.h"
#include "eos/ideal_gas.h"
#include "eos/pressure_function.h"
#include "phase/density_solver.h"
#include "phase/saturated_density.h"
#include "phase/state_check.h"
#include "phase/vapour_pressure.h"

namespace fluidprop::detail {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kJ = 1000.0;       // MPa L/mol -> J/mol
constexpr double kTopDensity = 6.0; // densest liquid searched, in DC (the equilibrium's too)
constexpr int kPasses = 100;        // bound of every Newton-bisection walk

using O = FlashOutcome;

// ---- One evaluation of a single phase ----

// Everything one pass of the equation gives at (rho, T) that the walks use.
struct Point {
  double rho, T;
  double P, dPdrho, dPdT;
  double E, H, S, CV;
  double X4, X5;  // density antiderivatives (selectors 4, 5) at rho, without their value at 0
};

// What every density at one temperature shares: the powers of T, the
// zero-density values of the equation and the ideal gas.
struct TemperatureParts {
  TemperatureFactors t;
  ZeroDensityValues zero;
  IdealGasValues ideal;
};

TemperatureParts parts_at(const FlashFluid& ff, double T) {
  const TemperatureFactors t = temperature_factors(T);
  return {t, ff.zero ? zero_density_values(ff.f, t, *ff.zero) : zero_density_values(ff.f, t),
          ideal_gas_values(ff.f, T)};
}

// H and S as the report forms them (caloric_properties with the equation's
// own pressure); E = H - 1000 P/rho. The zero-density values from the
// fluid's integrals where the caller keeps them (the same values).
Point evaluate(const FlashFluid& ff, double rho, const TemperatureParts& tp) {
  const Coefficients& f = ff.f;
  const double T = tp.t.T;
  const EquationValues eq = evaluate_equation(f, rho, T);
  const CaloricProperties c = caloric_properties(f, eq.P, rho, T, eq, tp.zero, tp.ideal);
  Point p;
  p.rho = rho;
  p.T = T;
  p.P = eq.P;
  p.dPdrho = eq.dPdrho;
  p.dPdT = eq.dPdT;
  p.H = c.H;
  p.S = c.S;
  p.CV = c.CV;
  p.E = rho == 0.0 ? c.H - f.R() * T * kJ : c.H - kJ * eq.P / rho;
  p.X4 = eq.S;
  p.X5 = eq.A;
  return p;
}

Point evaluate(const FlashFluid& ff, double rho, double T) {
  return evaluate(ff, rho, parts_at(ff, T));
}

// The property a walk matches.
enum class Prop { H, S, E };

double value(const Point& p, Prop x) {
  return x == Prop::H ? p.H : x == Prop::S ? p.S : p.E;
}

// dX/dT at constant rho: cv + 1000 (dP/dT)/rho for h, cv/T for s, cv for e.
double d_dT(const Point& p, Prop x) {
  if (x == Prop::H) return p.CV + kJ * p.dPdT / p.rho;
  return x == Prop::S ? p.CV / p.T : p.CV;
}

// dX/drho at constant T: 1000 (dP/drho/rho - T (dP/dT)/rho^2) for h,
// -1000 (dP/dT)/rho^2 for s (Maxwell), 1000 (P - T dP/dT)/rho^2 for e.
double d_drho(const Point& p, Prop x) {
  const double r2 = p.rho * p.rho;
  if (x == Prop::H) return kJ * (p.dPdrho / p.rho - p.T * p.dPdT / r2);
  return x == Prop::S ? -kJ * p.dPdT / r2 : kJ * (p.P - p.T * p.dPdT) / r2;
}

// dX/dT along the isobar: d_dT + d_drho (drho/dT)_P, (drho/dT)_P = -(dP/dT)/(dP/drho).
double d_dT_isobar(const Point& p, Prop x) {
  return d_dT(p, x) - d_drho(p, x) * p.dPdT / p.dPdrho;
}

// ---- Densities on a branch ----

// Which root of p(rho, T) = P: the vapour's (the lowest stable one), or the
// liquid's (the densest stable one below kTopDensity DC), which from the
// critical temperature up is the only root.
enum class Branch { Vapour, Liquid };

// The root of p(rho) = P in [lo, hi], p(lo) < P < p(hi), p rising between:
// Newton kept inside the bracket by bisection, to adjacent doubles.
double bracketed_root(const Coefficients& f, double P, const TemperatureFactors& t, double lo,
                      double hi, double x) {
  if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
  for (int i = 0; i < 200; ++i) {
    const PressureSlope ps = pressure_and_slope(f, x, t);
    const double r = ps.P - P;
    if (r == 0.0) return x;
    if (r < 0.0)
      lo = x;
    else
      hi = x;
    double next = x - r / ps.dPdrho;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - x) <= 2.0 * kEps * x || next == lo || next == hi) return next;
    x = next;
  }
  return x;
}

// A bracket of a root by a march along the isotherm from start in steps of
// 2 %: up where p(start) < P or the isotherm does not rise at start (a
// liquid floor inside the loop of a lower temperature: up to where it
// rises again), else down, while the isotherm rises. A step that lands
// where the isotherm no longer rises is retried shorter, down to 2e-8, as
// a root may lie just before the top of a run. False where the run ends
// (or reaches kTopDensity DC) before p crosses P.
bool march_bracket(const Coefficients& f, double P, const TemperatureFactors& t, double start,
                   double& lo, double& hi) {
  const double top = kTopDensity * f.DC();
  PressureSlope ps = pressure_and_slope(f, start, t);
  bool rising = ps.dPdrho > 0.0;
  const bool up = !rising || ps.P < P;
  double x = start, step = 0.02;
  for (int i = 0; i < 3000; ++i) {
    const double next = up ? x * (1.0 + step) : x / (1.0 + step);
    if (next > top) return false;
    ps = pressure_and_slope(f, next, t);
    if (!(ps.dPdrho > 0.0)) {
      if (!rising) {
        x = next;
        continue;
      }
      if (step < 2e-8) return false;
      step *= 0.1;
      continue;
    }
    if (rising && (up ? ps.P >= P : ps.P <= P)) {
      lo = up ? x : next;
      hi = up ? next : x;
      return true;
    }
    if (!rising && ps.P >= P) return false;  // the rising run starts above P
    rising = true;
    x = next;
  }
  return false;
}

// The density of the branch at (P, T): Newton from the guess while it stays
// on a rising part of the isotherm inside [floor, ceiling] (the caller's
// bounds of the branch's root: a saturated density or the critical one), to
// the last bits; otherwise the bracket of a march. NaN where the branch has
// no root.
double branch_density(const FlashFluid& ff, double P, double T, Branch b, double guess,
                      double floor, double ceiling) {
  const Coefficients& f = ff.f;
  const TemperatureFactors t = temperature_factors(T);
  double x = guess;
  if (!(x > floor && x < ceiling)) {
    // Outside the bounds: the ideal gas for a vapour (or from the critical
    // temperature up), just above the floor for a liquid (below its root,
    // which Newton approaches from there).
    const bool gas = b == Branch::Vapour || !(floor > 0.0);
    x = gas ? P / (f.R() * T) : std::min(1.01 * floor, 0.5 * (floor + ceiling));
    if (gas && !(x < ceiling)) x = 0.5 * (floor + ceiling);
  }
  if (x > floor && x < ceiling) {
    for (int i = 0; i < 40; ++i) {
      const PressureSlope ps = pressure_and_slope(f, x, t);
      if (!(ps.dPdrho > 0.0)) break;
      const double step = (ps.P - P) / ps.dPdrho;
      const double next = x - step;
      if (!(next > floor && next < ceiling)) break;
      // Quadratic convergence: a step below 1e-8 rho leaves an error of
      // about (f''/2f') rho 1e-16, the rounding of p.
      const double size = std::fabs(step);
      if (size <= 1e-8 * next) return next;
      x = next;
    }
  }
  // The march: the vapour (or a state from the critical temperature up) from
  // below its root, the liquid from the floor.
  const double gas = std::min(0.5 * P / (f.R() * T), 0.01 * f.DC());
  const double start = b == Branch::Liquid && floor > 0.0 ? floor * (1.0 + 1e-9) : gas;
  double lo, hi;
  if (!(start > 0.0) || !march_bracket(f, P, t, start, lo, hi)) return kNaN;
  if (!(lo >= floor && hi <= ceiling)) return kNaN;
  return bracketed_root(f, P, t, lo, hi, 0.5 * (lo + hi));
}

// Below this fraction of the critical temperature the saturated liquid
// density of the coefficient file, 2 % lowered, is a floor of the liquid
// root: the equation's further loops between its branches at low
// temperatures lie well below it.
constexpr double kEstimatedFloorBelow = 0.95;

// The bounds of a branch's root at T where nothing closer is known: below
// the critical temperature the critical density, and for the liquid well
// below it the floor above.
void default_bounds(const FlashFluid& ff, double T, Branch b, double& floor, double& ceiling) {
  floor = 0.0;
  ceiling = kTopDensity * ff.f.DC();
  if (T >= ff.critical.T) return;
  if (b == Branch::Vapour) {
    ceiling = ff.critical.rho;
    return;
  }
  floor = ff.critical.rho;
  if (T < kEstimatedFloorBelow * ff.critical.T)
    floor = std::max(floor, 0.98 * saturated_liquid_density(ff.f, T));
}

// ---- The equilibrium ----

// One phase of an equilibrium iterate: the equation's selectors 1 to 5.
struct Phase {
  double rho, T;
  double P, dPdrho, dPdT, X4, X5;
};

Phase phase_at(const Coefficients& f, double rho, double T) {
  const EquationValues eq = evaluate_equation(f, rho, T);
  return {rho, T, eq.P, eq.dPdrho, eq.dPdT, eq.S, eq.A};
}

// mu_l - mu_v at one temperature, mu = X5 + P/rho + R T ln rho.
double mu_difference(const Coefficients& f, const Phase& l, const Phase& v) {
  return (l.X5 - v.X5) + (l.P / l.rho - v.P / v.rho) + f.R() * l.T * std::log(l.rho / v.rho);
}

// Two distinct phases on rising parts of the isotherm on either side of the
// critical density.
bool distinct_phases(const FlashFluid& ff, const Phase& l, const Phase& v) {
  const double rc = ff.critical.rho;
  return l.dPdrho > 0.0 && v.dPdrho > 0.0 && l.rho > rc && v.rho < rc && v.rho > 0.0 &&
         l.rho < kTopDensity * ff.f.DC();
}

// Newton on (rho_l, rho_v) at T: p_l = p_v, mu_l = mu_v, with the Jacobian
// [[p_l', -p_v'], [p_l'/rho_l, -p_v'/rho_v]]. Ends with the liquid moved to
// the vapour's pressure (p is far less sensitive to the vapour density).
bool newton_at_temperature(const FlashFluid& ff, double T, double& rl, double& rv, double& p) {
  const Coefficients& f = ff.f;
  for (int i = 0; i < 30; ++i) {
    const Phase l = phase_at(f, rl, T), v = phase_at(f, rv, T);
    if (!distinct_phases(ff, l, v)) return false;
    const double F1 = l.P - v.P, F2 = mu_difference(f, l, v);
    const double a = l.dPdrho, b = -v.dPdrho, c = l.dPdrho / rl, d = -v.dPdrho / rv;
    const double det = a * d - b * c;
    const double dl = (d * F1 - b * F2) / det, dv = (a * F2 - c * F1) / det;
    if (!std::isfinite(dl) || !std::isfinite(dv)) return false;
    rl -= dl;
    rv -= dv;
    const double size = std::max(std::fabs(dl) / rl, std::fabs(dv) / rv);
    if (size <= 1e-7) {  // quadratic: what is left is about 1e-14 and less
      const TemperatureFactors t = temperature_factors(T);
      const PressureSlope v2 = pressure_and_slope(f, rv, t), l2 = pressure_and_slope(f, rl, t);
      if (!(v2.dPdrho > 0.0 && l2.dPdrho > 0.0)) return false;
      p = v2.P;
      rl += (p - l2.P) / l2.dPdrho;
      return true;
    }
  }
  return false;
}

// Newton on (T, rho_l, rho_v) at P: F1 = p(rho_l, T) - P, F2 = p(rho_v, T) - P,
// F3 = mu_l - mu_v. With d mu/dT at constant rho = -X4 + (dP/dT)/rho + R ln rho
// and d mu/drho = (dP/drho)/rho, eliminating the density steps leaves for T
//   dT = (F3 - F1/rho_l + F2/rho_v) / (X4_v - X4_l + R ln(rho_l/rho_v)),
// the denominator being the entropy of vaporisation (Clapeyron's numerator).
bool newton_at_pressure(const FlashFluid& ff, double P, double& T, double& rl, double& rv) {
  const Coefficients& f = ff.f;
  for (int i = 0; i < 30; ++i) {
    const Phase l = phase_at(f, rl, T), v = phase_at(f, rv, T);
    if (!distinct_phases(ff, l, v)) return false;
    const double F1 = l.P - P, F2 = v.P - P, F3 = mu_difference(f, l, v);
    const double den = (v.X4 - l.X4) + f.R() * std::log(rl / rv);
    const double dT = (F3 - F1 / rl + F2 / rv) / den;
    const double dl = (F1 - l.dPdT * dT) / l.dPdrho, dv = (F2 - v.dPdT * dT) / v.dPdrho;
    if (!std::isfinite(dT) || !std::isfinite(dl) || !std::isfinite(dv)) return false;
    T -= dT;
    rl -= dl;
    rv -= dv;
    if (!(T >= ff.f.TTP() * (1.0 - 1e-3) && T < ff.critical.T)) return false;
    const double size = std::max({std::fabs(dT) / T, std::fabs(dl) / rl, std::fabs(dv) / rv});
    if (size <= 1e-7) {  // quadratic: what is left is about 1e-14 and less
      // The densities at P to the last bits at this T.
      const TemperatureFactors t = temperature_factors(T);
      for (double* r : {&rl, &rv}) {
        const PressureSlope ps = pressure_and_slope(f, *r, t);
        *r -= (ps.P - P) / ps.dPdrho;
      }
      return true;
    }
  }
  return false;
}

// Within this fraction of the critical temperature below it the isotherm's
// loop is too narrow for a Newton from the saturation estimates to be sure
// of two distinct phases: the equilibrium's own search is used there.
constexpr double kNearCritical = 2e-3;

// The saturation temperature of the file's vapour-pressure equation at P,
// by Newton on ln p in 1/T from the line through the triple and critical
// points: the start of the equilibrium's Newton.
double estimated_saturation_temperature(const FlashFluid& ff, double P) {
  const Coefficients& f = ff.f;
  const double x0 = 1.0 / f.TTP(), x1 = 1.0 / ff.critical.T;
  const double lp0 = std::log(ff.triple.p), lp1 = std::log(ff.critical.p);
  double x = x0 + (x1 - x0) * (std::log(P) - lp0) / (lp1 - lp0);
  for (int i = 0; i < 8; ++i) {
    const double T = 1.0 / x;
    if (!(T < f.VP(8))) break;
    const double ps = vapour_pressure(f, T);
    const double slope = vapour_pressure_slope(f, T, ps);  // dp/dT
    const double dlnp_dx = -T * T * slope / ps;
    if (!(dlnp_dx < 0.0)) break;
    const double step = (std::log(P) - std::log(ps)) / dlnp_dx;
    x += step;
    if (std::fabs(step) <= 1e-7 * x) break;  // the equation's Newton takes it from here
  }
  const double T = 1.0 / x;
  return std::min(std::max(T, f.TTP()), ff.critical.T);
}

}  // namespace

Equilibrium fast_equilibrium_at_temperature(const FlashFluid& ff, double T) {
  const Coefficients& f = ff.f;
  Equilibrium e;
  e.T = T;
  if (!std::isfinite(T)) return e;
  if (!ff.critical.found || T < f.TTP() || T >= ff.critical.T) {
    e.outcome = EquilibriumOutcome::OutOfRange;
    return e;
  }
  if (T == f.TTP()) return ff.triple;  // the caller's, as solved by the equilibrium's search
  if (T < ff.critical.T * (1.0 - kNearCritical)) {
    double rl = saturated_liquid_density(f, T), rv = saturated_vapour_density(f, T), p = kNaN;
    if (newton_at_temperature(ff, T, rl, rv, p)) {
      e.p = p;
      e.rho_liquid = rl;
      e.rho_vapour = rv;
      e.outcome = EquilibriumOutcome::Converged;
      return e;
    }
  }
  return equilibrium_at_temperature(f, ff.critical, T);
}

Equilibrium fast_equilibrium_at_pressure(const FlashFluid& ff, double P) {
  const Coefficients& f = ff.f;
  Equilibrium e;
  e.p = P;
  if (!std::isfinite(P)) return e;
  if (!ff.critical.found || !ff.triple.converged() || P < ff.triple.p || P >= ff.critical.p) {
    e.outcome = EquilibriumOutcome::OutOfRange;
    return e;
  }
  if (P == ff.triple.p) return ff.triple;
  double T = estimated_saturation_temperature(ff, P);
  if (T < ff.critical.T * (1.0 - kNearCritical)) {
    double rl = saturated_liquid_density(f, T), rv = saturated_vapour_density(f, T);
    if (newton_at_pressure(ff, P, T, rl, rv) && T < ff.critical.T * (1.0 - 0.5 * kNearCritical)) {
      e.T = std::max(T, f.TTP());
      e.rho_liquid = rl;
      e.rho_vapour = rv;
      e.outcome = EquilibriumOutcome::Converged;
      return e;
    }
  }
  return equilibrium_at_pressure(f, ff.critical, ff.triple, P);
}

PhaseProperties phase_properties(const Coefficients& f, double rho, double T) {
  const CriticalPoint c;
  const Equilibrium e;
  const Point p = evaluate(FlashFluid{f, c, e}, rho, T);
  return {p.P, p.E, p.H, p.S};
}

namespace {

// ---- A bracketed Newton walk ----

// How a walk ended. Below: the function is above zero at the lower end of
// the interval (the value sought lies below what the interval reaches);
// Above: below zero at the upper end.
enum class Walk { Found, Below, Above, Failed, RanOut };

// One iterate of a walk: u, g(u) (increasing in u), dg/du (NaN: unknown,
// a secant through the previous iterate is taken), and what the caller
// carries with it (its point).
template <class Payload>
struct Iterate {
  double u = kNaN, g = kNaN, slope = kNaN;
  bool ok = false;
  Payload p{};
};

// The root of an increasing g on [a, b] from the iterate s: Newton (or the
// secant where g has no derivative) while it stays inside the bracket that
// every iterate narrows while |g| halves at least every two passes,
// bisection otherwise. An end is evaluated only
// where the iteration is pushed past it (a_below: g(a) < 0 is known,
// b_above: g(b) > 0 is known); an end where |g| <= g_tol (the rounding of g)
// is the root. Stops at |g| <= g_tol / 1000, after a Newton step below tol
// (relative: the next would be at the rounding of g), or when the bracket
// closes.
template <class Payload, class At>
Walk walk(At&& at, double a, double b, bool a_below, bool b_above, double tol, double g_tol,
          Iterate<Payload>& s) {
  Iterate<Payload> prev;
  double size[2] = {kInf, kInf};  // |g| one and two passes ago
  for (int i = 0; i < kPasses; ++i) {
    if (!s.ok) return Walk::Failed;
    if (std::fabs(s.g) <= 1e-3 * g_tol) return Walk::Found;
    if (s.g < 0.0) {
      a = s.u;
      a_below = true;
    } else {
      b = s.u;
      b_above = true;
    }
    double slope = s.slope;
    if (!(std::isfinite(slope) && slope > 0.0) && prev.ok && prev.u != s.u)
      slope = (s.g - prev.g) / (s.u - prev.u);
    double next = s.u - s.g / slope;
    // Newton that bounces across a steep part (h near the critical point)
    // without halving |g| in two passes gives way to bisection.
    const bool slow = a_below && b_above && std::fabs(s.g) > 0.5 * size[1];
    size[1] = size[0];
    size[0] = std::fabs(s.g);
    bool newton = next > a && next < b && !slow;
    if (!newton && slow) {
      next = 0.5 * (a + b);
    } else if (!newton) {
      // Past an end not yet seen: that end decides whether the root is inside.
      const bool up = s.g < 0.0;
      if (up ? !b_above : !a_below) {
        Iterate<Payload> e = at(up ? b : a, s);
        if (!e.ok) return Walk::Failed;
        if (std::fabs(e.g) <= g_tol) {  // at the end, to the rounding of g
          s = e;
          return Walk::Found;
        }
        if (up ? e.g < 0.0 : e.g > 0.0) {
          s = e;
          return up ? Walk::Above : Walk::Below;
        }
        (up ? b_above : a_below) = true;
        next = s.u - s.g * (e.u - s.u) / (e.g - s.g);  // secant to the end, inside
        if (!(next > a && next < b)) next = 0.5 * (a + b);
      } else {
        next = 0.5 * (a + b);
      }
    }
    // A closed bracket is the root where g is continuous; where g still
    // jumps across it by far more than its rounding, no u has g = 0.
    if (b - a <= 4.0 * kEps * std::max(std::fabs(a), std::fabs(b)))
      return std::fabs(s.g) <= 1e6 * g_tol ? Walk::Found : Walk::RanOut;
    const double step = std::fabs(next - s.u);
    prev = s;
    s = at(next, prev);
    if (newton && s.ok && step <= tol * std::max(1.0, std::fabs(next))) return Walk::Found;
  }
  return Walk::RanOut;
}

FlashResult out_of_range() {
  FlashResult r;
  r.outcome = O::OutOfRange;
  return r;
}

FlashResult no_state(double lo, double hi) {
  FlashResult r;
  r.outcome = O::NoState;
  r.lo = lo;
  r.hi = hi;
  return r;
}

FlashResult single_phase(const Point& p, double P) {
  FlashResult r;
  r.P = P;
  r.T = p.T;
  r.D = p.rho;
  r.outcome = O::Converged;
  return r;
}

PhaseProperties properties_of(const Point& p) { return {p.P, p.E, p.H, p.S}; }

// The lever rule between the saturated phases l and v at Q.
FlashResult two_phase(double P, double Q, const Point& l, const Point& v) {
  FlashResult r;
  r.P = P;
  r.T = l.T;
  r.Q = Q;
  r.rho_liquid = l.rho;
  r.rho_vapour = v.rho;
  r.D = 1.0 / ((1.0 - Q) / l.rho + Q / v.rho);
  r.liquid = properties_of(l);
  r.vapour = properties_of(v);
  r.outcome = O::Converged;
  return r;
}

// Q = (X - X_l)/(X_v - X_l), kept in [0, 1].
double quality(double X, double Xl, double Xv) {
  return std::min(std::max((X - Xl) / (Xv - Xl), 0.0), 1.0);
}

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

FlashResult not_a_number() { return FlashResult(); }

// The two ends of an isobar and the two-phase part between them.
bool two_phase_pressure(const FlashFluid& ff, double P) {
  return ff.critical.found && ff.triple.converged() && P >= ff.triple.p && P < ff.critical.p;
}

// The lowest temperature of the range on the isobar P: TMIN, or above the
// melting curve the melting temperature, moved up to where the state check
// accepts it. NaN where no temperature of the range is accepted.
double lowest_temperature(const Coefficients& f, double P) {
  if (check_state(f, P, f.TMIN()).accepted()) return f.TMIN();
  double T = std::max(melting_temperature(f, P), f.TMIN());
  for (int i = 0; i < 60 && std::isfinite(T) && T <= f.TMAX(); ++i) {
    if (check_state(f, P, T).accepted()) return T;
    T += T * kEps * std::ldexp(1.0, i);
  }
  return kNaN;
}

// The branch of a single phase at (P, T): the liquid where P is above the
// equilibrium pressure at T (below the triple point: above the
// triple-point pressure), and from the critical temperature up the only root.
Branch branch_of(const FlashFluid& ff, double P, double T) {
  if (T >= ff.critical.T) return Branch::Liquid;
  if (T < ff.f.TTP()) return P > ff.triple.p ? Branch::Liquid : Branch::Vapour;
  const Equilibrium e = fast_equilibrium_at_temperature(ff, T);
  return e.converged() && P <= e.p ? Branch::Vapour : Branch::Liquid;
}

Point failed_point(double T) {
  Point p{};
  p.rho = kNaN;
  p.T = T;
  return p;
}

Point point_at(const FlashFluid& ff, double P, double T, Branch b, double guess, double floor,
               double ceiling) {
  const double rho = branch_density(ff, P, T, b, guess, floor, ceiling);
  return rho > 0.0 ? evaluate(ff, rho, T) : failed_point(T);
}

Point point_at(const FlashFluid& ff, double P, double T, Branch b) {
  double floor, ceiling;
  default_bounds(ff, T, b, floor, ceiling);
  return point_at(ff, P, T, b, kNaN, floor, ceiling);
}

// ---- (P, X): along the isobar, T the unknown ----

// What the rounding of the equation leaves uncertain in a value X of h, e
// (J/mol) or s (J/(mol K)): a few units of 1e-12 of |X| and of R T (R).
double rounding_of(const Coefficients& f, Prop x, double X, double T) {
  const double scale = x == Prop::S ? f.R() * kJ : f.R() * kJ * T;
  return 4e-12 * (std::fabs(X) + scale);
}

using IsobarIterate = Iterate<Point>;

FlashResult isobar_range(const FlashFluid& ff, double P, Prop x, double T_lo) {
  const Coefficients& f = ff.f;
  const Point a = point_at(ff, P, T_lo, branch_of(ff, P, T_lo));
  const Point b = point_at(ff, P, f.TMAX(), branch_of(ff, P, f.TMAX()));
  return no_state(value(a, x), value(b, x));
}

// The density bounds of branch b at T on an isobar whose own bounds (the
// saturated phase's density) are floor and ceiling: from the critical
// temperature up none.
void isobar_bounds(const FlashFluid& ff, double T, Branch b, double floor, double ceiling,
                   double& lo, double& hi) {
  if (T >= ff.critical.T) {
    lo = 0.0;
    hi = kTopDensity * ff.f.DC();
    return;
  }
  default_bounds(ff, T, b, lo, hi);
  lo = std::max(lo, floor);
  hi = std::min(hi, ceiling);
}

// Newton on (T, rho) for p(rho, T) = P and X(rho, T) = X from the point p,
// with the Jacobian [[dP/dT, dP/drho], [dX/dT, dX/drho]]: one evaluation
// of the equation a pass, where the walk along the isobar takes two density
// steps besides. It keeps T in [Ta, Tb], rho inside the branch's bounds and
// dp/drho > 0; false where it leaves them or does not settle in 12 passes
// (the walk then starts from p). It ends with a step below 1e-9 T and
// 1e-8 rho (quadratic: what is left is about 1e-16).
bool newton_on_isobar(const FlashFluid& ff, double P, double X, Prop x, Branch b, double Ta,
                      double Tb, double floor, double ceiling, Point p, double& T, double& rho) {
  for (int i = 0; i < 12; ++i) {
    const double F1 = p.P - P, F2 = value(p, x) - X;
    const double a = p.dPdT, bb = p.dPdrho, c = d_dT(p, x), d = d_drho(p, x);
    const double det = a * d - bb * c;
    double dT = (d * F1 - bb * F2) / det, dr = (a * F2 - c * F1) / det;
    // Settled: the root to about 1e-16 (at an end of [Ta, Tb] that end, its
    // density moved along the isobar, (drho/dT)_p = -(dP/dT)/(dP/drho)).
    if (std::fabs(dT) <= 1e-9 * p.T && std::fabs(dr) <= 1e-8 * p.rho) {
      T = std::min(std::max(p.T - dT, Ta), Tb);
      rho = p.rho - dr - p.dPdT / p.dPdrho * (T - (p.T - dT));
      return true;
    }
    // A step that leaves the bounds is halved (a far start: the first step
    // of the gas's near-linear h(T) can overshoot its density).
    double nT = p.T - dT, nr = p.rho - dr, lo = 0.0, hi = 0.0;
    for (int k = 0; k < 8; ++k) {
      if (nT >= Ta && nT <= Tb) {
        isobar_bounds(ff, nT, b, floor, ceiling, lo, hi);
        if (nr > lo && nr < hi) break;
      }
      dT *= 0.5;
      dr *= 0.5;
      nT = p.T - dT;
      nr = p.rho - dr;
    }
    if (!(nT >= Ta && nT <= Tb && nr > lo && nr < hi)) return false;
    p = evaluate(ff, nr, nT);
    if (!(p.dPdrho > 0.0)) return false;
  }
  return false;
}

FlashResult flash_px(const FlashFluid& ff, double P, double X, Prop x) {
  const Coefficients& f = ff.f;
  if (!finite(P, X)) return not_a_number();
  if (!(P > 0.0) || P > f.PMAX()) return out_of_range();
  const double T_lo = lowest_temperature(f, P);
  if (!std::isfinite(T_lo)) return out_of_range();
  const double T_hi = f.TMAX();
  // The density bounds of the branch on this isobar: below the saturated
  // vapour's (the vapour expands on heating), above the saturated liquid's;
  // without two phases the critical density below the critical temperature.
  double floor = 0.0, ceiling = kTopDensity * f.DC();
  auto at = [&](Branch b) {
    return [&ff, &floor, &ceiling, P, X, x, b](double T, const IsobarIterate& from) {
      const double guess = from.p.rho - from.p.dPdT / from.p.dPdrho * (T - from.p.T);
      IsobarIterate it;
      it.u = T;
      double lo, hi;
      isobar_bounds(ff, T, b, floor, ceiling, lo, hi);
      it.p = point_at(ff, P, T, b, guess, lo, hi);
      it.ok = it.p.rho > 0.0;
      it.g = value(it.p, x) - X;
      it.slope = d_dT_isobar(it.p, x);
      return it;
    };
  };
  double Ta = T_lo, Tb = T_hi;
  bool a_below = false, b_above = false;
  Branch b;
  IsobarIterate s;
  // Closer to the critical pressure than the equilibrium resolves a loop,
  // the isobar is taken as the critical one.
  const Equilibrium e = two_phase_pressure(ff, P) ? fast_equilibrium_at_pressure(ff, P) : Equilibrium();
  if (e.outcome != EquilibriumOutcome::Converged &&
      e.outcome != EquilibriumOutcome::NoTwoPhaseRegion && two_phase_pressure(ff, P)) {
    FlashResult r;
    r.outcome = O::NotConverged;
    return r;
  }
  if (e.converged()) {
    const TemperatureParts at_sat = parts_at(ff, e.T);
    const Point l = evaluate(ff, e.rho_liquid, at_sat), v = evaluate(ff, e.rho_vapour, at_sat);
    const double Xl = value(l, x), Xv = value(v, x), tol = rounding_of(f, x, X, e.T);
    if (X >= Xl - tol && X <= Xv + tol)  // a saturated phase to the rounding of X is that end
      return two_phase(P, quality(X, Xl, Xv), l, v);
    const bool liquid = X < Xl;
    b = liquid ? Branch::Liquid : Branch::Vapour;
    s.p = liquid ? l : v;
    s.u = e.T;
    s.ok = true;
    s.g = value(s.p, x) - X;
    s.slope = d_dT_isobar(s.p, x);
    (liquid ? floor : ceiling) = liquid ? e.rho_liquid : e.rho_vapour;
    if (liquid) {
      Tb = e.T;
      b_above = true;
      if (!(T_lo < e.T)) return isobar_range(ff, P, x, T_lo);
    } else {
      Ta = e.T;
      a_below = true;
    }
  } else {
    b = P < ff.triple.p ? Branch::Vapour : Branch::Liquid;
    if (b == Branch::Vapour) ceiling = ff.triple.rho_vapour;
    // A start clear of the critical isotherm's flat inflection. Newton on
    // (T, rho) starts from the ideal gas's density there (it moves onto
    // the isobar with its first steps); the walk, where that fails, from the
    // isobar's own density.
    const double T0 = std::min(std::max(1.2 * ff.critical.T, Ta), Tb);
    double T, rho;
    const double ideal = P / (f.R() * T0);
    if (ideal < kTopDensity * f.DC() &&
        newton_on_isobar(ff, P, X, x, b, Ta, Tb, floor, ceiling, evaluate(ff, ideal, T0), T, rho)) {
      FlashResult r;
      r.P = P;
      r.T = T;
      r.D = rho;
      r.outcome = O::Converged;
      return r;
    }
    s = at(b)(T0, IsobarIterate{});
    if (!s.ok) {
      FlashResult r;
      r.outcome = O::NotConverged;
      return r;
    }
  }
  double T, rho;
  if (newton_on_isobar(ff, P, X, x, b, Ta, Tb, floor, ceiling, s.p, T, rho)) {
    FlashResult r;
    r.P = P;
    r.T = T;
    r.D = rho;
    r.outcome = O::Converged;
    return r;
  }
  const Walk w = walk(at(b), Ta, Tb, a_below, b_above, 1e-10, rounding_of(f, x, X, Tb), s);
  if (w == Walk::Found) return single_phase(s.p, P);
  if (w == Walk::Below || w == Walk::Above) return isobar_range(ff, P, x, T_lo);
  FlashResult r = single_phase(s.p, P);
  r.outcome = O::NotConverged;
  return r;
}

// ---- (T, X): along the isotherm, ln rho the unknown ----

// The lowest density of an isotherm's walks, mol/L: an ideal gas to every
// digit (H there is the ideal gas's, S finite).
constexpr double kLowestDensity = 1e-250;

// A part of an isotherm on which X is monotonic in u = ln rho, with its
// ends; or its two-phase part (X linear in Q between the ends, the vapour
// at a, the liquid at b).
struct Piece {
  Point a, b;
  bool two_phase = false;
  double p_sat = kNaN;
};

using IsothermIterate = Iterate<Point>;

double value_lo(const Piece& c, Prop x) { return std::min(value(c.a, x), value(c.b, x)); }
double value_hi(const Piece& c, Prop x) { return std::max(value(c.a, x), value(c.b, x)); }

// dX/du at constant T, u = ln rho.
double d_du(const Point& p, Prop x) { return p.rho * d_drho(p, x); }

// Splits the single-phase part [a, b] where dX/du changes sign (h in the
// liquid, and in the gas above the inversion temperature), found on 48
// points in u from 1e-6 DC (or a) up (below it the gas is ideal to a part
// in 1e6 and h monotonic) and refined by bisection.
void split_monotonic(const FlashFluid& ff, const Point& a, const Point& b, Prop x,
                     std::vector<Piece>& pieces) {
  const Coefficients& f = ff.f;
  if (x == Prop::S) {  // ds/drho = -(dP/dT)/rho^2: monotonic while dP/dT > 0
    pieces.push_back({a, b});
    return;
  }
  const int n = 48;
  const double ua = std::log(std::max(a.rho, std::min(1e-6 * f.DC(), 0.5 * b.rho)));
  const double ub = std::log(b.rho), T = a.T;
  Point left = a;
  double u_prev = std::log(a.rho), d_prev = d_du(a, x);
  for (int i = 0; i <= n; ++i) {
    const double u = ua + (ub - ua) * i / n;
    const Point p = i == n ? b : evaluate(ff, std::exp(u), T);
    const double d = d_du(p, x);
    if ((d > 0.0) != (d_prev > 0.0) && d != 0.0 && d_prev != 0.0) {
      double lo = u_prev, hi = u;
      for (int k = 0; k < 60; ++k) {
        const double m = 0.5 * (lo + hi);
        if ((d_du(evaluate(ff, std::exp(m), T), x) > 0.0) == (d_prev > 0.0))
          lo = m;
        else
          hi = m;
      }
      const Point turn = evaluate(ff, std::exp(lo), T);
      if (turn.rho > left.rho && turn.rho < b.rho) {
        pieces.push_back({left, turn});
        left = turn;
      }
    }
    u_prev = u;
    d_prev = d;
  }
  pieces.push_back({left, b});
}

// The pieces of the isotherm T in order of density: the vapour from
// kLowestDensity, the two-phase part, the liquid up to the highest pressure
// of the range there (PMAX or the melting pressure); from the critical
// temperature up (and below the triple point, where the liquid starts at the
// triple-point pressure) without a two-phase part. False where the isotherm
// has no state of the range.
bool isotherm_pieces(const FlashFluid& ff, double T, Prop x, std::vector<Piece>& pieces) {
  const Coefficients& f = ff.f;
  const double p_top = std::min(f.PMAX(), melting_pressure(f, T));
  if (!(p_top > 0.0)) return false;
  const Point low = evaluate(ff, kLowestDensity, T);
  const double top = kTopDensity * f.DC();
  if (T >= ff.critical.T) {
    const double rho = branch_density(ff, p_top, T, Branch::Liquid,
                                      density_from_pt(f, p_top, T).rho, 0.0, top);
    if (!(rho > 0.0)) return false;
    split_monotonic(ff, low, evaluate(ff, rho, T), x, pieces);
    return true;
  }
  double p_split, rv, rl;
  if (T >= f.TTP()) {
    const Equilibrium e = fast_equilibrium_at_temperature(ff, T);
    if (!e.converged()) return false;
    p_split = e.p;
    rv = e.rho_vapour;
    rl = e.rho_liquid;
  } else {
    p_split = ff.triple.p;
    rv = branch_density(ff, std::min(p_split, p_top), T, Branch::Vapour, ff.triple.rho_vapour, 0.0,
                        ff.critical.rho);
    rl = p_top > p_split ? branch_density(ff, p_split, T, Branch::Liquid, ff.triple.rho_liquid,
                                          ff.critical.rho, top)
                         : kNaN;
    if (!(rv > 0.0)) return false;
  }
  const Point v = evaluate(ff, rv, T);
  split_monotonic(ff, low, v, x, pieces);
  if (T >= f.TTP()) {
    Piece dome{v, evaluate(ff, rl, T), true, p_split};
    pieces.push_back(dome);
  }
  if (p_top > p_split && rl > 0.0) {
    const double rho = branch_density(ff, p_top, T, Branch::Liquid, rl, rl, top);
    if (rho > 0.0) split_monotonic(ff, evaluate(ff, rl, T), evaluate(ff, rho, T), x, pieces);
  }
  return true;
}

// The root of X on one monotonic single-phase piece.
bool solve_piece(const FlashFluid& ff, const Piece& c, Prop x, double X, Point& out) {
  const Coefficients& f = ff.f;
  const double dir = value(c.b, x) >= value(c.a, x) ? 1.0 : -1.0;
  const double T = c.a.T;
  auto at = [&](double u, const IsothermIterate&) {
    IsothermIterate it;
    it.u = u;
    it.p = evaluate(ff, std::exp(u), T);
    it.ok = std::isfinite(it.p.P);
    it.g = dir * (value(it.p, x) - X);
    it.slope = dir * d_du(it.p, x);
    return it;
  };
  const double ua = std::log(c.a.rho), ub = std::log(c.b.rho);
  const double ga = dir * (value(c.a, x) - X), gb = dir * (value(c.b, x) - X);
  const double tol = rounding_of(f, x, X, T);
  if (!(ga < -tol && gb > tol)) {  // X at an end to its rounding
    out = std::fabs(ga) <= std::fabs(gb) ? c.a : c.b;
    return true;
  }
  // Start where the chord through the ends crosses zero.
  IsothermIterate s = at(ua - ga * (ub - ua) / (gb - ga), IsothermIterate{});
  const Walk w = walk(at, ua, ub, true, true, 1e-11, 1e-3 * tol, s);  // to the last bits
  out = s.p;
  return w == Walk::Found;
}

FlashResult flash_tx(const FlashFluid& ff, double T, double X, Prop x) {
  const Coefficients& f = ff.f;
  if (!finite(T, X)) return not_a_number();
  if (!(T >= f.TMIN() && T <= f.TMAX())) return out_of_range();
  std::vector<Piece> pieces;
  if (!isotherm_pieces(ff, T, x, pieces)) return out_of_range();
  double lo = kInf, hi = -kInf;
  for (const Piece& c : pieces) {
    lo = std::min(lo, value_lo(c, x));
    hi = std::max(hi, value_hi(c, x));
  }
  const double tol = rounding_of(f, x, X, T);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& c = pieces[i];
    if (!(X >= value_lo(c, x) - tol && X <= value_hi(c, x) + tol)) continue;
    FlashResult r;
    if (c.two_phase) {
      r = two_phase(c.p_sat, quality(X, value(c.b, x), value(c.a, x)), c.b, c.a);
    } else {
      Point p;
      const bool found = solve_piece(ff, c, x, X, p);
      r = single_phase(p, p.P);
      if (!found) r.outcome = O::NotConverged;
    }
    // A later piece that also reaches X (beyond the end this one shares with it).
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const Piece& d = pieces[j];
      const double shared = value(d.a, x);
      if (X >= value_lo(d, x) - tol && X <= value_hi(d, x) + tol && std::fabs(X - shared) > tol)
        r.ambiguous = true;
    }
    return r;
  }
  return no_state(lo, hi);
}

// ---- (D, X): along the isochore, T the unknown ----

// A state at (D, T): two-phase inside the equilibrium's densities.
struct Mixed {
  Point p;  // the single phase; in two-phase its T and the mixture's value in H, S, E
  bool two_phase = false;
  double Q = kNaN, p_sat = kNaN;
  Point l{}, v{};  // two-phase: the saturated phases
};

Mixed mixed_at(const FlashFluid& ff, double D, double T) {
  const Coefficients& f = ff.f;
  Mixed m;
  // A saturated density to 1e-12 is that saturated phase (Q = 0 or 1): the
  // saturated liquid at the triple point can lie above the melting curve
  // (propane), which the state check would reject as a single phase.
  constexpr double kSaturated = 1e-12;
  if (T >= f.TTP() && T < ff.critical.T && D <= ff.triple.rho_liquid * (1.0 + kSaturated)) {
    const Equilibrium e = fast_equilibrium_at_temperature(ff, T);
    if (e.converged() && D >= e.rho_vapour * (1.0 - kSaturated) &&
        D <= e.rho_liquid * (1.0 + kSaturated)) {
      const TemperatureParts parts = parts_at(ff, T);
      const Point l = evaluate(ff, e.rho_liquid, parts), v = evaluate(ff, e.rho_vapour, parts);
      m.two_phase = true;
      m.l = l;
      m.v = v;
      m.p_sat = e.p;
      m.Q = std::min(std::max((1.0 / D - 1.0 / l.rho) / (1.0 / v.rho - 1.0 / l.rho), 0.0), 1.0);
      m.p = l;
      m.p.rho = D;
      m.p.P = e.p;
      m.p.H = l.H + m.Q * (v.H - l.H);
      m.p.S = l.S + m.Q * (v.S - l.S);
      m.p.E = l.E + m.Q * (v.E - l.E);
      return m;
    }
  }
  m.p = evaluate(ff, D, T);
  return m;
}

// A state of the range: the two-phase states of the equilibrium, and single
// phases that the state check accepts on a rising part of the isotherm.
// A pressure above PMAX or the melting pressure by no more than 1e-10 (what
// the rounding of S or H leaves in p at a state found at that limit) is
// taken at the limit.
bool in_range(const FlashFluid& ff, const Mixed& m) {
  if (m.two_phase) return true;
  if (!(m.p.dPdrho > 0.0)) return false;
  return check_state(ff.f, m.p.P, m.p.T).accepted() ||
         check_state(ff.f, m.p.P * (1.0 - 1e-10), m.p.T).accepted();
}

using IsochoreIterate = Iterate<Mixed>;

// The reachable range of X on the isochore: the ends of the temperatures
// in range (an interval), from 64 temperatures refined by bisection.
FlashResult isochore_range(const FlashFluid& ff, double D, Prop x) {
  const Coefficients& f = ff.f;
  const int n = 64;
  int first = -1, last = -1;
  auto T_of = [&](int i) { return f.TMIN() + (f.TMAX() - f.TMIN()) * i / n; };
  for (int i = 0; i <= n; ++i)
    if (in_range(ff, mixed_at(ff, D, T_of(i)))) {
      if (first < 0) first = i;
      last = i;
    }
  if (first < 0) return out_of_range();
  auto edge = [&](double inside, double outside) {
    for (int k = 0; k < 60; ++k) {
      const double m = 0.5 * (inside + outside);
      if (in_range(ff, mixed_at(ff, D, m)))
        inside = m;
      else
        outside = m;
    }
    return inside;
  };
  const double T1 = first == 0 ? f.TMIN() : edge(T_of(first), T_of(first - 1));
  const double T2 = last == n ? f.TMAX() : edge(T_of(last), T_of(last + 1));
  return no_state(value(mixed_at(ff, D, T1).p, x), value(mixed_at(ff, D, T2).p, x));
}

FlashResult flash_dx(const FlashFluid& ff, double D, double X, Prop x) {
  const Coefficients& f = ff.f;
  if (!finite(D, X)) return not_a_number();
  if (!(D > 0.0) || D > kTopDensity * f.DC()) return out_of_range();
  auto at = [&](double T, const IsochoreIterate&) {
    IsochoreIterate it;
    it.u = T;
    it.p = mixed_at(ff, D, T);
    it.ok = std::isfinite(value(it.p.p, x));
    it.g = value(it.p.p, x) - X;
    it.slope = it.p.two_phase ? kNaN : d_dT(it.p.p, x);
    return it;
  };
  // Densities of the triple point's two-phase region and above have no
  // state below its temperature (none of the range, or an unstable one).
  const double T_lo = D > ff.triple.rho_vapour ? std::max(f.TMIN(), f.TTP()) : f.TMIN();
  IsochoreIterate s = at(std::min(std::max(ff.critical.T, T_lo), f.TMAX()), IsochoreIterate{});
  const Walk w = walk(at, T_lo, f.TMAX(), false, false, 1e-11, rounding_of(f, x, X, f.TMAX()), s);
  if (w == Walk::Below || w == Walk::Above || (w == Walk::Found && !in_range(ff, s.p)))
    return isochore_range(ff, D, x);
  FlashResult r = s.p.two_phase ? two_phase(s.p.p_sat, s.p.Q, s.p.l, s.p.v)
                                : single_phase(s.p.p, s.p.p.P);
  if (r.two_phase()) r.D = D;
  if (w != Walk::Found) r.outcome = O::NotConverged;
  return r;
}

// ---- (H, S): along the isenthalp, ln P the unknown ----

// The pressures of the isenthalp's search, MPa: from far below every
// triple-point pressure (propane's is 1.7e-10 MPa) to PMAX.
constexpr double kLowestPressure = 1e-20;
constexpr int kIsenthalpPoints = 64;

struct Isenthalpic {
  FlashResult r;
  double S = kNaN;
};
using IsenthalpIterate = Iterate<Isenthalpic>;

// H and S of a state found by a flash: the lever rule in two-phase.
double entropy_of(const FlashFluid& ff, const FlashResult& r) {
  if (!r.two_phase()) return evaluate(ff, r.D, r.T).S;
  return r.liquid.S + r.Q * (r.vapour.S - r.liquid.S);
}

double enthalpy_of(const FlashFluid& ff, const FlashResult& r) {
  if (!r.two_phase()) return evaluate(ff, r.D, r.T).H;
  return r.liquid.H + r.Q * (r.vapour.H - r.liquid.H);
}

// s falls with p at constant h, (ds/dp)_h = -v/T, so the walk is on
// g = S - s(p, H), rising in u = ln p with slope 1000 p v / T. The
// pressures at which some state of the range has H need not reach from
// the lowest to PMAX (the isenthalp meets the melting curve, TMIN or
// TMAX): the walk's bracket is found among kIsenthalpPoints pressures
// (geometric, with the triple-point and critical pressures added).
FlashResult flash_hs_impl(const FlashFluid& ff, double H, double S) {
  const Coefficients& f = ff.f;
  if (!finite(H, S)) return not_a_number();
  auto at = [&](double u, const IsenthalpIterate&) {
    IsenthalpIterate it;
    it.u = u;
    const double P = std::exp(u);
    it.p.r = flash_ph(ff, P, H);
    it.ok = it.p.r.converged();
    if (!it.ok) return it;
    it.p.S = entropy_of(ff, it.p.r);
    it.g = S - it.p.S;
    it.slope = kJ * P / (it.p.r.D * it.p.r.T);
    return it;
  };
  double u[kIsenthalpPoints + 2];
  const double ua = std::log(kLowestPressure), ub = std::log(f.PMAX());
  int n = 0;
  for (int i = 0; i < kIsenthalpPoints; ++i) u[n++] = ua + (ub - ua) * i / (kIsenthalpPoints - 1);
  for (double P : {ff.triple.p, ff.critical.p})
    if (P > kLowestPressure && P < f.PMAX()) u[n++] = std::log(P);
  std::sort(u, u + n);
  // The edge of the pressures that have H between a reachable and an
  // unreachable one, by bisection in u; a state there (the isenthalp ends
  // on the range's boundary) has g = 0 to rounding.
  auto edge = [&](const IsenthalpIterate& in, double out_u) {
    IsenthalpIterate e = in;
    double a = in.u, b = out_u;
    for (int k = 0; k < 80; ++k) {
      const double m = 0.5 * (a + b);
      if (m == a || m == b) break;
      const IsenthalpIterate t = at(m, e);
      if (t.ok) {
        e = t;
        a = m;
      } else {
        b = m;
      }
    }
    return e;
  };
  // A state on the boundary of the range where no other pressure has H
  // (the liquid at the triple point, a state at TMAX or PMAX whose
  // isenthalp leaves the range there) is found by its known T or P; so is
  // any state there, whose pressure the isenthalp fixes poorly.
  double lo = kInf, hi = -kInf;
  const double T_lo = std::max(f.TMIN(), f.TTP());
  const FlashResult edges[] = {flash_ts(ff, T_lo, S), flash_ts(ff, f.TMAX(), S),
                               flash_ps(ff, f.PMAX(), S)};
  for (const FlashResult& r : edges) {
    if (!r.converged()) continue;
    if (std::fabs(enthalpy_of(ff, r) - H) <= rounding_of(f, Prop::H, H, r.T)) return r;
  }
  // The reachable pressures in order, the edges between a reachable and an
  // unreachable one included: the first crossing of g through zero
  // between two of them brackets the walk.
  IsenthalpIterate prev;
  FlashResult found;
  bool walk_failed = false;
  auto consider = [&](const IsenthalpIterate& it, bool edge_point) {
    lo = std::min(lo, it.p.S);
    hi = std::max(hi, it.p.S);
    // An edge on the melting curve fixes p only to what the rounding of H
    // leaves there; a state at such an edge matches S to a little less.
    const double tol = rounding_of(f, Prop::S, S, it.p.r.T) * (edge_point ? 1e3 : 1.0);
    if (std::fabs(it.g) <= tol) {
      found = it.p.r;
    } else if (prev.ok && prev.g < 0.0 && it.g > 0.0) {
      IsenthalpIterate s = it;
      const Walk w =
          walk(at, prev.u, it.u, true, true, 1e-12, 1e-3 * rounding_of(f, Prop::S, S, ff.critical.T), s);
      if (w == Walk::Found)
        found = s.p.r;
      else
        walk_failed = true;
    }
    prev = it;
    return found.outcome != O::NotANumber;
  };
  bool last_ok = false;
  double last_u = kNaN;
  for (int i = 0; i <= n; ++i) {
    const IsenthalpIterate it = i < n ? at(u[i], prev) : IsenthalpIterate{};
    if (it.ok != last_ok && i > 0) {  // an edge of the reachable pressures
      const IsenthalpIterate e = it.ok ? edge(it, last_u) : edge(prev, i < n ? u[i] : ub + 1.0);
      if (e.ok && consider(e, true)) return found;
    }
    last_ok = it.ok;
    last_u = i < n ? u[i] : kNaN;
    if (it.ok && consider(it, false)) return found;
  }
  for (const FlashResult& r : edges) {
    if (!r.converged()) continue;
    lo = std::min(lo, entropy_of(ff, r));
    hi = std::max(hi, entropy_of(ff, r));
  }
  if (walk_failed) {  // a crossing that the walk could not resolve (at the critical point)
    FlashResult r;
    r.outcome = O::NotConverged;
    return r;
  }
  if (!(lo <= hi)) return out_of_range();
  return no_state(lo, hi);
}

// ---- Q with T or P ----

FlashResult flash_tq_impl(const FlashFluid& ff, double T, double Q) {
  if (!finite(T, Q)) return not_a_number();
  const double T_lo = std::max(ff.f.TTP(), ff.f.TMIN());
  if (!ff.critical.found || !(T >= T_lo && T < ff.critical.T)) return out_of_range();
  if (!(Q >= 0.0 && Q <= 1.0)) return no_state(0.0, 1.0);
  const Equilibrium e = fast_equilibrium_at_temperature(ff, T);
  if (!e.converged()) {
    FlashResult r;
    r.outcome = O::NotConverged;
    return r;
  }
  const TemperatureParts parts = parts_at(ff, T);
  return two_phase(e.p, Q, evaluate(ff, e.rho_liquid, parts), evaluate(ff, e.rho_vapour, parts));
}

FlashResult flash_pq_impl(const FlashFluid& ff, double P, double Q) {
  if (!finite(P, Q)) return not_a_number();
  if (!two_phase_pressure(ff, P)) return out_of_range();
  if (!(Q >= 0.0 && Q <= 1.0)) return no_state(0.0, 1.0);
  const Equilibrium e = fast_equilibrium_at_pressure(ff, P);
  if (!e.converged()) {
    FlashResult r;
    r.outcome = O::NotConverged;
    return r;
  }
  const TemperatureParts parts = parts_at(ff, e.T);
  return two_phase(P, Q, evaluate(ff, e.rho_liquid, parts), evaluate(ff, e.rho_vapour, parts));
}

}  // namespace

FlashResult flash_ph(const FlashFluid& ff, double P, double H) { return flash_px(ff, P, H, Prop::H); }
FlashResult flash_ps(const FlashFluid& ff, double P, double S) { return flash_px(ff, P, S, Prop::S); }
FlashResult flash_pe(const FlashFluid& ff, double P, double E) { return flash_px(ff, P, E, Prop::E); }
FlashResult flash_ts(const FlashFluid& ff, double T, double S) { return flash_tx(ff, T, S, Prop::S); }
FlashResult flash_th(const FlashFluid& ff, double T, double H) { return flash_tx(ff, T, H, Prop::H); }
FlashResult flash_dh(const FlashFluid& ff, double D, double H) { return flash_dx(ff, D, H, Prop::H); }
FlashResult flash_ds(const FlashFluid& ff, double D, double S) { return flash_dx(ff, D, S, Prop::S); }
FlashResult flash_de(const FlashFluid& ff, double D, double E) { return flash_dx(ff, D, E, Prop::E); }
FlashResult flash_hs(const FlashFluid& ff, double H, double S) { return flash_hs_impl(ff, H, S); }
FlashResult flash_tq(const FlashFluid& ff, double T, double Q) { return flash_tq_impl(ff, T, Q); }
FlashResult flash_pq(const FlashFluid& ff, double P, double Q) { return flash_pq_impl(ff, P, Q); }

FlashResult flash(const FlashFluid& ff, FlashPair pair, double a, double b) {
  switch (pair) {
    case FlashPair::PH: return flash_ph(ff, a, b);
    case FlashPair::PS: return flash_ps(ff, a, b);
    case FlashPair::PE: return flash_pe(ff, a, b);
    case FlashPair::HS: return flash_hs(ff, a, b);
    case FlashPair::TS: return flash_ts(ff, a, b);
    case FlashPair::DH: return flash_dh(ff, a, b);
    case FlashPair::DS: return flash_ds(ff, a, b);
    case FlashPair::DE: return flash_de(ff, a, b);
    case FlashPair::TQ: return flash_tq(ff, a, b);
    case FlashPair::PQ: return flash_pq(ff, a, b);
    case FlashPair::TH: return flash_th(ff, a, b);
  }
  return FlashResult();
}

const char* pair_name(FlashPair pair) {
  static const char* const names[] = {"PH", "PS", "PE", "HS", "TS", "DH",
                                      "DS", "DE", "TQ", "PQ", "TH"};
  return names[static_cast<int>(pair)];
}

const char* outcome_name(FlashOutcome outcome) {
  switch (outcome) {
    case O::Converged: return "converged";
    case O::NoState: return "no state";
    case O::OutOfRange: return "out of range";
    case O::NotANumber: return "not a number";
    case O::NotConverged: return "not converged";
  }
  return "";
}

}  // namespace fluidprop::detail
