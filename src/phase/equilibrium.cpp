// The equation's own liquid-vapour equilibrium (equal pressure and chemical
// potential) and its critical point.
#include "phase/equilibrium.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "eos/pressure_function.h"

namespace fluidprop::detail {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
// Densities of the isotherm scans, in units of DC: no liquid of the eleven
// fluids is denser than about 3.5 DC at its triple point.
constexpr double kLowestDensity = 1e-4;
constexpr double kTopDensity = 6.0;
constexpr int kLowPoints = 160;    // geometric, kLowestDensity .. 0.5
constexpr int kHighPoints = 2200;  // linear, 0.5 .. kTopDensity (step 0.0025 DC)
// Spinodals closer than this (in DC) make a narrow loop, within about 0.5 %
// of the critical temperature: its coexisting densities lie within 0.35 DC
// of DC, where a 20-point Gauss-Legendre rule is exact to rounding.
constexpr double kNarrowLoop = 0.4;

double pressure(const Coefficients& f, double rho, double T) { return pressure_value(f, rho, T, 1); }
double slope(const Coefficients& f, double rho, double T) { return pressure_value(f, rho, T, 2); }

// The density between a and b at which the slope dp/drho changes sign, by
// bisection to the last bit; of the two final ends the one where the
// isotherm still rises, so that p is monotonic up to it.
double slope_zero(const Coefficients& f, double T, double a, double b) {
  const bool rising_a = slope(f, a, T) > 0.0;
  for (int i = 0; i < 1100; ++i) {
    const double m = 0.5 * (a + b);
    if (m == a || m == b) break;
    if ((slope(f, m, T) > 0.0) == rising_a)
      a = m;
    else
      b = m;
  }
  return rising_a ? a : b;
}

struct SlopeMinimum {
  double rho, slope;
};

// The smallest slope dp/drho on [a, b] (one minimum there), by golden
// section down to 1e-10 of the density: the slope is flat at its minimum,
// so the value is found to the precision of the slope itself.
SlopeMinimum smallest_slope(const Coefficients& f, double T, double a, double b) {
  const double r = 0.5 * (std::sqrt(5.0) - 1.0);
  double c = b - r * (b - a), d = a + r * (b - a);
  double gc = slope(f, c, T), gd = slope(f, d, T);
  while (b - a > 1e-10 * b) {
    if (gc < gd) {
      b = d;
      d = c;
      gd = gc;
      c = b - r * (b - a);
      gc = slope(f, c, T);
    } else {
      a = c;
      c = d;
      gc = gd;
      d = a + r * (b - a);
      gd = slope(f, d, T);
    }
  }
  return gc < gd ? SlopeMinimum{c, gc} : SlopeMinimum{d, gd};
}

// The smallest slope of the isotherm between 0.5 DC and 2 DC, where the
// critical inflection lies: the lowest of 301 points, then golden section
// between its neighbours.
SlopeMinimum smallest_slope_near_dc(const Coefficients& f, double T) {
  const int n = 301;
  const double lo = 0.5 * f.DC(), step = 1.5 * f.DC() / (n - 1);
  int k = 1;
  double best = slope(f, lo + step, T);
  for (int i = 2; i < n - 1; ++i) {
    const double g = slope(f, lo + i * step, T);
    if (g < best) {
      best = g;
      k = i;
    }
  }
  return smallest_slope(f, T, lo + (k - 1) * step, lo + (k + 1) * step);
}

// The density where d2p/drho2 = 0 near rho (the minimum of dp/drho found
// by golden section, which the flat minimum leaves uncertain to about 1e-7):
// Newton on the central differences of dp/drho with h = 1e-4 rho, which
// move the root by (h^2/6) (d4p/drho4)/(d3p/drho3), a few 1e-9 of rho.
double inflection_density(const Coefficients& f, double T, double rho) {
  for (int i = 0; i < 4; ++i) {
    const double h = 1e-4 * rho;
    const double gm = slope(f, rho - h, T), g0 = slope(f, rho, T), gp = slope(f, rho + h, T);
    const double curvature = gp - 2.0 * g0 + gm;
    if (!(curvature > 0.0)) break;
    const double step = 0.5 * h * (gm - gp) / curvature;
    if (!(std::fabs(step) < h)) break;
    rho += step;
  }
  return rho;
}

// The vapour branch (0, vapour_top] and the liquid branch
// [liquid_bottom, liquid_top] of an isotherm: p rises on both.
struct Branches {
  double vapour_top = 0.0, liquid_bottom = 0.0, liquid_top = 0.0;
  bool two_phase = false;
  bool narrow = false;         // spinodals closer than kNarrowLoop DC
  double rho_min_slope = 0.0;  // without two phases: where the slope is least
  bool finite = true;
};

// The grid of the isotherm scans in units of DC: geometric up to 0.5, then
// linear up to kTopDensity.
const std::vector<double>& scan_grid() {
  static const std::vector<double> grid = [] {
    std::vector<double> x(kLowPoints + kHighPoints);
    for (int i = 0; i < kLowPoints; ++i)
      x[i] = kLowestDensity * std::pow(0.5 / kLowestDensity, double(i) / kLowPoints);
    for (int i = 0; i < kHighPoints; ++i)
      x[kLowPoints + i] = 0.5 + (kTopDensity - 0.5) * i / (kHighPoints - 1);
    return x;
  }();
  return grid;
}

// The rising runs of dp/drho on the scan grid; the vapour branch is the
// first run (walked up from the lowest density), the liquid branch the last
// (walked down from the top), each end refined to the last bit. A loop
// narrower than the grid (close to the critical temperature) is found by the
// smallest slope between 0.5 DC and 2 DC.
Branches isotherm_branches(const Coefficients& f, double T) {
  const std::vector<double>& unit = scan_grid();
  const int n = static_cast<int>(unit.size());
  const double dc = f.DC();
  std::vector<double> g(n, std::numeric_limits<double>::quiet_NaN());
  Branches b;
  auto rho = [&](int i) { return dc * unit[i]; };
  auto rising = [&](int i) {
    if (std::isnan(g[i])) {
      g[i] = slope(f, rho(i), T);
      if (!std::isfinite(g[i])) b.finite = false;
    }
    return g[i] > 0.0;
  };
  if (!rising(0)) return b;
  int first_end = 0;  // first point that does not rise
  while (first_end < n && rising(first_end)) ++first_end;
  int last = n - 1;  // last point that rises
  while (last > 0 && !rising(last)) --last;
  int last_start = last;  // first point of the last run
  while (last_start > 0 && rising(last_start - 1)) --last_start;
  if (!b.finite) return b;
  b.liquid_top = last == n - 1 ? rho(n - 1) : slope_zero(f, T, rho(last), rho(last + 1));
  if (last_start > first_end) {
    b.two_phase = true;
    b.vapour_top = slope_zero(f, T, rho(first_end - 1), rho(first_end));
    b.liquid_bottom = slope_zero(f, T, rho(last_start - 1), rho(last_start));
    b.narrow = b.liquid_bottom - b.vapour_top < kNarrowLoop * dc;
    return b;
  }
  // One rising run on the grid (every point of it evaluated): a loop between
  // two grid points, if any.
  int k = -1;
  for (int i = 1; i < last; ++i)
    if (unit[i] >= 0.5 && unit[i] <= 2.0 && (k < 0 || g[i] < g[k])) k = i;
  if (k < 0) return b;
  const SlopeMinimum m = smallest_slope(f, T, rho(k - 1), rho(k + 1));
  b.rho_min_slope = m.rho;
  if (!(m.slope < 0.0)) return b;
  b.two_phase = true;
  b.narrow = true;
  b.vapour_top = slope_zero(f, T, rho(k - 1), m.rho);
  b.liquid_bottom = slope_zero(f, T, rho(k + 1), m.rho);
  return b;
}

// The density in [lo, hi] at which p(rho, T) = p, p rising from below p at
// lo to above it at hi: Newton from start, kept inside the bracket (which
// every evaluation narrows) by bisection.
double branch_density(const Coefficients& f, double T, double p, double lo, double hi, double start) {
  double x = (start > lo && start < hi) ? start : 0.5 * (lo + hi);
  for (int i = 0; i < 200; ++i) {
    const double r = pressure(f, x, T) - p;
    if (r == 0.0) return x;
    if (r < 0.0)
      lo = x;
    else
      hi = x;
    double next = x - r / slope(f, x, T);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - x) <= 2.0 * kEps * x || next == lo || next == hi) return next;
    x = next;
  }
  return x;
}

// Gauss-Legendre nodes and weights on [-1, 1], by Newton on P_n.
struct GaussLegendre {
  static constexpr int n = 20;
  double x[n], w[n];
  GaussLegendre() {
    const double pi = std::acos(-1.0);
    for (int i = 0; i < n; ++i) {
      double z = std::cos(pi * (i + 0.75) / (n + 0.5)), dp = 1.0;
      for (int k = 0; k < 100; ++k) {
        double p0 = 1.0, p1 = z;  // P_0, P_1, then up to P_n
        for (int j = 2; j <= n; ++j) {
          const double p2 = ((2.0 * j - 1.0) * z * p1 - (j - 1.0) * p0) / j;
          p0 = p1;
          p1 = p2;
        }
        dp = n * (z * p1 - p0) / (z * z - 1.0);
        const double dz = p1 / dp;
        z -= dz;
        if (std::fabs(dz) <= 1e-16) break;
      }
      x[i] = z;
      w[i] = 2.0 / ((1.0 - z * z) * dp * dp);
    }
  }
};

// Both phases at pressure p and the difference of their chemical
// potentials, written with the common pressure p so that an error in either
// density enters only to second order (the derivative in rho_l of what
// follows is (p(rho_l) - p)/rho_l^2, zero at the root). Across a wide loop
// from the antiderivative of selector 5,
//   mu_l - mu_v = X5(rho_l) - X5(rho_v) + p (1/rho_l - 1/rho_v) + R T ln(rho_l/rho_v);
// across a narrow one (near the critical point) as the equal-area integral
//   mu_l - mu_v = int (p(rho) - p)/rho^2 drho from rho_v to rho_l
// (20-point Gauss-Legendre), whose rounding is that of p itself instead of
// that of the large terms of X5.
struct PhasePair {
  double rho_l, rho_v, dmu;
};

PhasePair phases_at(const Coefficients& f, double T, const Branches& b, double p, double rl0,
                    double rv0) {
  static const GaussLegendre gl;
  PhasePair s;
  s.rho_v = branch_density(f, T, p, 0.0, b.vapour_top, rv0);
  s.rho_l = branch_density(f, T, p, b.liquid_bottom, b.liquid_top, rl0);
  if (b.narrow) {
    const double mid = 0.5 * (s.rho_l + s.rho_v), half = 0.5 * (s.rho_l - s.rho_v);
    double sum = 0.0;
    for (int i = 0; i < GaussLegendre::n; ++i) {
      const double rho = mid + half * gl.x[i];
      sum += gl.w[i] * (pressure(f, rho, T) - p) / (rho * rho);
    }
    s.dmu = half * sum;
    return s;
  }
  s.dmu = (pressure_value(f, s.rho_l, T, 5) - pressure_value(f, s.rho_v, T, 5)) +
          p * (1.0 / s.rho_l - 1.0 / s.rho_v) + f.R() * T * std::log(s.rho_l / s.rho_v);
  return s;
}

// Equal chemical potential on the two branches: mu_l - mu_v falls with p
// (its derivative is 1/rho_l - 1/rho_v), so Newton in ln p, from the top of
// the common pressure range and kept inside the bracket of the signs seen by
// bisection, converges to the one crossing. It stops at a step below 1e-15,
// at a collapsed bracket, or when a small step no longer shrinks (the
// rounding level of mu_l - mu_v, reached near the critical point), with the
// state of the smallest |mu_l - mu_v| seen. A narrow loop whose difference
// keeps one sign over the whole range is closer to the critical point than
// that rounding resolves: the end of the range is the equilibrium.
Equilibrium solve_branches(const Coefficients& f, double T, const Branches& b) {
  using O = EquilibriumOutcome;
  Equilibrium e;
  e.T = T;
  const double p_low = std::max(pressure(f, b.liquid_bottom, T), 0.0);
  const double p_high = std::min(pressure(f, b.vapour_top, T), pressure(f, b.liquid_top, T));
  if (!(p_high > p_low)) {  // a narrow loop lost in the rounding of p: at the critical point
    e.outcome = b.narrow ? O::NoTwoPhaseRegion : O::NoCrossing;
    e.p = 0.5 * (p_low + p_high);
    e.rho_liquid = b.liquid_bottom;
    e.rho_vapour = b.vapour_top;
    return e;
  }
  double lo = p_low, hi = p_high;  // mu_l - mu_v > 0 at lo, < 0 at hi
  double p = p_high;
  PhasePair s = phases_at(f, T, b, p, b.liquid_top, b.vapour_top);
  if (!std::isfinite(s.dmu)) return e;
  if (!(s.dmu < 0.0)) {
    e.outcome = b.narrow ? O::Converged : O::NoCrossing;
    e.p = p;
    e.rho_liquid = s.rho_l;
    e.rho_vapour = s.rho_v;
    return e;
  }
  double best_p = p;
  PhasePair best = s;
  double last_step = std::numeric_limits<double>::infinity();
  e.outcome = O::NotConverged;
  for (int i = 0; i < 200; ++i) {
    if (!std::isfinite(s.dmu)) {
      e.outcome = O::NotANumber;
      return e;
    }
    if (std::fabs(s.dmu) < std::fabs(best.dmu)) {
      best = s;
      best_p = p;
    }
    if (s.dmu == 0.0) {
      e.outcome = O::Converged;
      break;
    }
    if (s.dmu > 0.0)
      lo = p;
    else
      hi = p;
    const double step = -s.dmu / (p * (1.0 / s.rho_l - 1.0 / s.rho_v));
    double next = p * std::exp(step);
    const bool newton = next > lo && next < hi;
    if (!newton) next = lo > 0.0 ? std::sqrt(lo * hi) : 0.5 * hi;
    const double size = std::fabs(next / p - 1.0);
    if (size <= 1e-15 || hi <= lo * (1.0 + 4.0 * kEps) ||
        (newton && size <= 1e-6 && size >= 0.5 * last_step)) {
      if (size <= 1e-15 && next != p) {
        const PhasePair t = phases_at(f, T, b, next, s.rho_l, s.rho_v);
        if (std::fabs(t.dmu) <= std::fabs(best.dmu)) {
          best = t;
          best_p = next;
        }
      }
      e.outcome = O::Converged;
      break;
    }
    last_step = newton ? size : std::numeric_limits<double>::infinity();
    p = next;
    s = phases_at(f, T, b, p, s.rho_l, s.rho_v);
  }
  e.p = best_p;
  e.rho_liquid = best.rho_l;
  e.rho_vapour = best.rho_v;
  if (!std::isfinite(best.dmu)) e.outcome = O::NotANumber;
  return e;
}

// Clapeyron: dp/dT = (s_v - s_l)/(1/rho_v - 1/rho_l), with
// s_v - s_l = X4(rho_v) - X4(rho_l) - R ln(rho_v/rho_l).
double saturation_slope(const Coefficients& f, const Equilibrium& e) {
  const double ds = pressure_value(f, e.rho_vapour, e.T, 4) -
                    pressure_value(f, e.rho_liquid, e.T, 4) -
                    f.R() * std::log(e.rho_vapour / e.rho_liquid);
  return ds / (1.0 / e.rho_vapour - 1.0 / e.rho_liquid);
}

}  // namespace

const char* outcome_name(EquilibriumOutcome outcome) {
  switch (outcome) {
    case EquilibriumOutcome::Converged: return "converged";
    case EquilibriumOutcome::OutOfRange: return "out of range";
    case EquilibriumOutcome::NoTwoPhaseRegion: return "no two-phase region";
    case EquilibriumOutcome::NoCrossing: return "no crossing of the chemical potentials";
    case EquilibriumOutcome::NotConverged: return "not converged";
    case EquilibriumOutcome::NotANumber: return "not a number";
  }
  return "";
}

// mu = X5(rho) - X5(0) + p/rho + R T ln rho
double chemical_potential(const Coefficients& f, double rho, double T) {
  return (pressure_value(f, rho, T, 5) - pressure_value(f, 0.0, T, 5)) + pressure(f, rho, T) / rho +
         f.R() * T * std::log(rho);
}

// Tc: the root of m(T) = min over rho near DC of dp/drho, which grows with
// T through zero; bracketed from the file's TC by steps of 1 %, then
// regula falsi (Illinois) to the last bit. rho_c is the density of that
// minimum, p_c its pressure.
CriticalPoint equation_critical_point(const Coefficients& f) {
  CriticalPoint c;
  if (!(f.TC() > 0.0 && f.DC() > 0.0 && std::isfinite(f.TC()) && std::isfinite(f.DC())))
    return c;
  auto m = [&](double T) { return smallest_slope_near_dc(f, T).slope; };
  double ta = f.TC(), tb = f.TC();
  double ma = m(ta), mb = ma;
  for (int i = 0; i < 40 && !(ma < 0.0); ++i) {
    tb = ta;
    mb = ma;
    ta *= 0.99;
    ma = m(ta);
  }
  for (int i = 0; i < 40 && !(mb > 0.0); ++i) {
    ta = tb;
    ma = mb;
    tb *= 1.01;
    mb = m(tb);
  }
  if (!(ma < 0.0 && mb > 0.0)) return c;
  int side = 0;
  for (int i = 0; i < 400 && tb - ta > 2.0 * kEps * tb; ++i) {
    double t = tb - mb * (tb - ta) / (mb - ma);
    if (!(t > ta && t < tb)) t = 0.5 * (ta + tb);
    const double mt = m(t);
    if (mt == 0.0) {
      ta = tb = t;
      break;
    }
    if (mt < 0.0) {
      ta = t;
      ma = mt;
      if (side == -1) mb *= 0.5;
      side = -1;
    } else {
      tb = t;
      mb = mt;
      if (side == 1) ma *= 0.5;
      side = 1;
    }
  }
  c.T = tb;
  c.rho = inflection_density(f, c.T, smallest_slope_near_dc(f, c.T).rho);
  c.p = pressure(f, c.rho, c.T);
  c.found = std::isfinite(c.p);
  return c;
}

Equilibrium equilibrium_at_temperature(const Coefficients& f, const CriticalPoint& c, double T) {
  using O = EquilibriumOutcome;
  Equilibrium e;
  e.T = T;
  if (!std::isfinite(T)) return e;
  if (!c.found || T < f.TTP() || T >= c.T) {
    e.outcome = O::OutOfRange;
    return e;
  }
  const Branches b = isotherm_branches(f, T);
  if (!b.finite) return e;
  if (!b.two_phase) {
    e.outcome = O::NoTwoPhaseRegion;
    e.rho_liquid = e.rho_vapour = b.rho_min_slope;
    e.p = pressure(f, b.rho_min_slope, T);
    return e;
  }
  return solve_branches(f, T, b);
}

// T from p: Newton on ln p_sat as a function of 1/T, whose slope is
// -T^2 (dp/dT)/p with dp/dT from Clapeyron, kept inside the bracket
// [TTP, Tc] by bisection; started where ln p is linear in 1/T between the
// triple and the critical point.
Equilibrium equilibrium_at_pressure(const Coefficients& f, const CriticalPoint& c, double p) {
  if (!std::isfinite(p) || !c.found) return equilibrium_at_pressure(f, c, Equilibrium(), p);
  return equilibrium_at_pressure(f, c, equilibrium_at_temperature(f, c, f.TTP()), p);
}

Equilibrium equilibrium_at_pressure(const Coefficients& f, const CriticalPoint& c,
                                    const Equilibrium& tp, double p) {
  using O = EquilibriumOutcome;
  Equilibrium e;
  e.p = p;
  if (!std::isfinite(p)) return e;
  if (!c.found) {
    e.outcome = O::OutOfRange;
    return e;
  }
  if (!tp.converged()) return tp;
  if (p < tp.p || p >= c.p) {
    e.outcome = O::OutOfRange;
    return e;
  }
  double ta = f.TTP(), tb = c.T;
  const double x0 = 1.0 / ta, x1 = 1.0 / tb;
  double T = 1.0 / (x0 + (x1 - x0) * std::log(p / tp.p) / std::log(c.p / tp.p));
  if (!(T > ta && T < tb)) T = 0.5 * (ta + tb);
  double last_step = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 200; ++i) {
    Equilibrium at = equilibrium_at_temperature(f, c, T);
    if (at.outcome == O::NoTwoPhaseRegion) {  // at the critical point: above p
      tb = T;
      T = 0.5 * (ta + tb);
      last_step = std::numeric_limits<double>::infinity();
      if (tb - ta <= 2.0 * kEps * tb) {
        at.p = p;
        return at;
      }
      continue;
    }
    if (!at.converged()) return at;
    const double r = std::log(at.p / p);
    if (r == 0.0) {
      at.p = p;
      return at;
    }
    if (r < 0.0)
      ta = T;
    else
      tb = T;
    const double dlnp_dx = -T * T * saturation_slope(f, at) / at.p;
    double next = 1.0 / (1.0 / T - r / dlnp_dx);
    const bool newton = next > ta && next < tb;
    if (!newton) next = 0.5 * (ta + tb);
    const double step = std::fabs(next - T) / T;
    const bool settled = newton && (step <= 2e-15 || (step <= 1e-9 && step >= 0.5 * last_step));
    if (settled || tb - ta <= 2.0 * kEps * tb) {
      if (step <= 2e-15 && next != T) at = equilibrium_at_temperature(f, c, next);
      if (at.converged() || at.outcome == O::NoTwoPhaseRegion) at.p = p;
      return at;
    }
    last_step = newton ? step : std::numeric_limits<double>::infinity();
    T = next;
  }
  e.outcome = O::NotConverged;
  return e;
}

}  // namespace fluidprop::detail
