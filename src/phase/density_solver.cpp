// Density from pressure and temperature: Newton on the equation of state,
// falling back to a bracketing secant search and, where both miss the
// physical root, to a march along the isotherm.
//
// Every working value belongs to one call. The secant stage's hand-over to
// Newton uses a Newton without fallback, so the solver never re-enters itself.
#include "phase/density_solver.h"

#include <cmath>

#include "eos/equation4.h"
#include "eos/pressure_function.h"
#include "phase/saturated_density.h"
#include "phase/vapour_pressure.h"

namespace fluidprop::detail {

namespace {

constexpr double kCeiling = 50.0;      // density ceiling of Newton and the searches, mol/L
constexpr int kSearchCap = 100000;     // safety bound of the uncounted searches

// Branch chosen by the vapour pressure for the first estimate.
enum Side { kSupercritical, kVapour, kLiquid };

// p_sat: the vapour pressure it was decided by (NaN for the supercritical form).
Side side_of(const Coefficients& f, double p, double T, double& p_sat) {
  p_sat = NAN;
  if (T <= 0.99999 * f.VP(8)) {
    p_sat = vapour_pressure(f, T);
    return p <= p_sat ? kVapour : kLiquid;
  }
  return kSupercritical;
}

// Branch that a root must lie on, for the acceptance test and the isotherm
// march: below TC the vapour-pressure equation, which holds up to TC, says
// vapour (p <= p_sat(T)) or liquid; from TC on, either. Unlike the first
// estimate it does not switch to the supercritical form at 0.99999 VP(8):
// the isotherm can still have two stable roots between there and TC.
Side root_side(const Coefficients& f, double p, double T) {
  if (T < f.TC()) return p <= vapour_pressure(f, T) ? kVapour : kLiquid;
  return kSupercritical;
}

// A root is accepted when it is a positive, mechanically stable density
// (dp/drho > 0) on the side of DC that root_side chose.
// dpdrho may be passed in when already known at rho (NaN: evaluate).
bool wrong_side(const Coefficients& f, double rho, Side side) {
  return (side == kVapour && rho > f.DC()) || (side == kLiquid && rho < f.DC());
}

bool acceptable(const Coefficients& f, double rho, double T, Side side, double dpdrho) {
  if (!(rho > 0.0) || !std::isfinite(rho)) return false;
  if (std::isnan(dpdrho)) dpdrho = pressure_value(f, rho, T, 2);
  if (!(dpdrho > 0.0)) return false;
  return !wrong_side(f, rho, side);
}

// Where the marches on the gas side start: min(0.5 p/(R T), 0.01 DC). False
// when that is not a positive number (p not positive: no gas root).
bool gas_start(const Coefficients& f, double p, double T, double& r) {
  const double ideal = 0.5 * p / (f.R() * T);
  r = ideal < 0.01 * f.DC() ? ideal : 0.01 * f.DC();
  return r > 0.0 && std::isfinite(r);
}

// Bisects a crossing of p(rho, T) = p between lo and hi (p(lo) - p and
// p(hi) - p of opposite signs or zero) to the resolution of a double, and
// returns the end with the smaller pressure error.
double bisect(const Coefficients& f, double p, double T, double lo, double flo, double hi, double fhi) {
  for (int pass = 0; pass < 200; ++pass) {
    const double mid = 0.5 * (lo + hi);
    if (!(mid > lo && mid < hi)) break;
    const double fmid = pressure_value(f, mid, T, 1) - p;
    if (fmid == 0.0) return mid;
    if ((fmid < 0.0) == (flo < 0.0)) {
      lo = mid;
      flo = fmid;
    } else {
      hi = mid;
      fhi = fmid;
    }
  }
  return std::fabs(flo) <= std::fabs(fhi) ? lo : hi;
}

// March along the isotherm in steps of 1 % to the physical root:
// - gas side (p <= p_sat(T), or T at or above TC: the split of root_side):
//   upward from min(0.5 p/(R T), 0.01 DC) to the first density with
//   p(rho, T) >= p;
// - liquid side: from DLTP downward while p(rho, T) > p, or upward while it
//   is below p, to the first crossing;
// then the crossing step is bisected. False when no crossing lies below
// 2 max(DLTP, 50) (or when p is not positive on the gas side: no gas root).
bool march(const Coefficients& f, double p, double T, double& rho) {
  const double top = 2.0 * (f.DLTP() > kCeiling ? f.DLTP() : kCeiling);
  if (root_side(f, p, T) != kLiquid) {
    double r;
    if (!gas_start(f, p, T, r)) return false;
    double prev = 0.0, fprev = -p;  // p(0, T) = 0
    for (int i = 0; i < kSearchCap && r <= top; ++i) {
      const double e = pressure_value(f, r, T, 1) - p;
      if (e >= 0.0) {
        rho = bisect(f, p, T, prev, fprev, r, e);
        return true;
      }
      if (std::isnan(e)) return false;
      prev = r;
      fprev = e;
      r *= 1.01;
    }
    return false;
  }
  double r = f.DLTP();
  double e = pressure_value(f, r, T, 1) - p;
  if (e == 0.0) {
    rho = r;
    return true;
  }
  if (e > 0.0) {
    // Downward; below 1e-12 of DLTP nothing of the liquid is left.
    for (int i = 0; i < kSearchCap && r > 1e-12 * f.DLTP(); ++i) {
      const double r2 = 0.99 * r;
      const double e2 = pressure_value(f, r2, T, 1) - p;
      if (e2 <= 0.0) {
        rho = bisect(f, p, T, r2, e2, r, e);
        return true;
      }
      if (std::isnan(e2)) return false;
      r = r2;
      e = e2;
    }
    return false;
  }
  if (std::isnan(e)) return false;
  for (int i = 0; i < kSearchCap && r <= top; ++i) {
    const double r2 = 1.01 * r;
    const double e2 = pressure_value(f, r2, T, 1) - p;
    if (e2 >= 0.0) {
      rho = bisect(f, p, T, r, e, r2, e2);
      return true;
    }
    if (std::isnan(e2)) return false;
    r = r2;
    e = e2;
  }
  return false;
}

// The march of fine steps for a root that the 1 % march stepped over: just
// below TC the loop of the isotherm can be narrower than one step, and the
// march then crosses on the other side of DC. Each step is the Newton
// distance to the crossing, |p(rho, T) - p| / p_rho, but at least 1e-7 rho
// and at most 1 %: the vapour branch below its pressure maximum is concave
// (the liquid branch above its minimum convex), so such a step does not pass
// the first crossing. Vapour: upward from the 1 % march's start; liquid:
// downward from DLTP (p(DLTP, T) > p). Then the crossing step is bisected.
// False at DC, or where p_rho is not positive (past the spinodal: this side
// of the loop does not reach p).
bool fine_march(const Coefficients& f, double p, double T, Side side, double& rho) {
  const TemperatureFactors t = temperature_factors(T);
  if (side == kVapour) {
    double r;
    if (!gas_start(f, p, T, r)) return false;
    double prev = 0.0, fprev = -p;
    for (int i = 0; i < kSearchCap && r <= f.DC(); ++i) {
      const PressureSlope ps = pressure_and_slope(f, r, t);
      const double e = ps.P - p;
      if (e >= 0.0) {
        rho = bisect(f, p, T, prev, fprev, r, e);
        return true;
      }
      const double d = ps.dPdrho;
      if (!(d > 0.0) || std::isnan(e)) return false;
      prev = r;
      fprev = e;
      r += std::fmin(0.01 * r, std::fmax(-e / d, 1e-7 * r));
    }
    return false;
  }
  if (side != kLiquid) return false;
  double r = f.DLTP();
  PressureSlope ps = pressure_and_slope(f, r, t);
  double e = ps.P - p;
  if (!(e > 0.0)) return false;
  for (int i = 0; i < kSearchCap && r >= f.DC(); ++i) {
    const double d = ps.dPdrho;
    if (!(d > 0.0)) return false;
    const double r2 = r - std::fmin(0.01 * r, std::fmax(e / d, 1e-7 * r));
    ps = pressure_and_slope(f, r2, t);
    const double e2 = ps.P - p;
    if (e2 <= 0.0) {
      rho = bisect(f, p, T, r2, e2, r, e);
      return true;
    }
    if (std::isnan(e2)) return false;
    r = r2;
    e = e2;
  }
  return false;
}

// A root of the march; where it lies on the other side of DC than asked,
// the fine march's root instead when that finds an acceptable one.
double refine_marched(const Coefficients& f, double p, double T, Side side, double rho) {
  double fine;
  if (wrong_side(f, rho, side) && fine_march(f, p, T, side, fine) &&
      acceptable(f, fine, T, side, NAN))
    return fine;
  return rho;
}

// The march's root, refined. False when the march finds no root.
bool marched_root(const Coefficients& f, double p, double T, Side side, double& rho) {
  if (!march(f, p, T, rho)) return false;
  rho = refine_marched(f, p, T, side, rho);
  return true;
}

// Newton on rho: rho <- rho - (p(rho) - p)/p_rho(rho), at most 50 passes,
// converged when |p - p(rho)| <= 1e-7 p or |step| <= 1e-7 rho (step not
// applied). With range tests (the first stage of density_from_pt) it gives up
// at once on rho <= 0, rho > 50 or p(rho) <= 0. A zero or undefined
// derivative ends it unconverged. Each pass evaluates p and p_rho from one
// basis of the equation (the powers of T once for all passes). On return rho
// holds the last iterate; dpdrho the derivative at rho when it was
// evaluated there (always after convergence), else NaN; p_at likewise the
// pressure there.
//
// One pass is a NewtonLane's step, so that four solves can share each
// evaluation of the equation (density_from_pt4) and still take exactly the
// steps of a solve of their own.
struct NewtonLane {
  double p, rho, dpdrho = NAN;
  bool range_tests;
  double p_at = NAN;
  enum { kRunning, kConverged, kFailed } end = kRunning;

  // Before the evaluation: false when the range tests end the solve.
  bool admits() {
    if (range_tests && !(rho > 0.0 && rho <= kCeiling)) end = kFailed;
    return end == kRunning;
  }
  // The pass with p and p_rho evaluated at rho.
  void step(const PressureSlope& ps) {
    const double pc = ps.P;
    if (range_tests && !(pc > 0.0)) {
      end = kFailed;
      return;
    }
    if (std::fabs(p - pc) <= 1e-7 * p) {
      dpdrho = ps.dPdrho;
      p_at = pc;
      end = kConverged;
      return;
    }
    const double d = ps.dPdrho;
    if (d == 0.0) {
      end = kFailed;
      return;
    }
    const double delta = (pc - p) / d;
    if (!std::isfinite(delta)) {
      end = kFailed;
      return;
    }
    if (std::fabs(delta) <= 1e-7 * rho) {
      dpdrho = d;
      p_at = pc;
      end = kConverged;
      return;
    }
    rho = rho - delta;
  }
};

constexpr int kNewtonPasses = 50;

NewtonLane newton(const Coefficients& f, double p, double T, double rho, bool range_tests) {
  const TemperatureFactors t = temperature_factors(T);
  NewtonLane lane{p, rho, NAN, range_tests};
  for (int pass = 0; pass < kNewtonPasses && lane.admits(); ++pass)
    lane.step(pressure_and_slope(f, lane.rho, t));
  return lane;
}

bool newton(const Coefficients& f, double p, double T, double& rho, bool range_tests, double& dpdrho) {
  const NewtonLane lane = newton(f, p, T, rho, range_tests);
  rho = lane.rho;
  dpdrho = lane.dpdrho;
  return lane.end == NewtonLane::kConverged;
}

enum BracketEnd { kBracketSolved, kBracketMarched, kSearchFailed, kSecantRanOut };

// Floor of the downward searches, mol/L. The algorithm's floor is the number
// 0.1 PTP, a tenth of the triple-point pressure in MPa taken as a density:
// it is kept as it stands because it decides where the searches stop and so
// the densities they return. Numerically it lies far below every density the
// searches meet at pressures above PTP; where a tenth of the ideal-gas
// density p/(R T) is lower still (a gas far below the triple-point
// pressure), the floor is that, so such a gas is still bracketed.
double search_floor(const Coefficients& f, double p, double T) {
  const double triple_point_floor = 0.1 * f.PTP();
  const double ideal_floor = 0.1 * p / (f.R() * T);
  if (ideal_floor > 0.0 && ideal_floor < triple_point_floor) return ideal_floor;
  return triple_point_floor;
}

// Searches for a density pair whose pressures enclose p, then closes it by
// a secant that keeps the root enclosed. See density_bracket.
BracketEnd bracket(const Coefficients& f, double p, double& rho, double T) {
  const double floor = search_floor(f, p, T);

  double ra = 0.0, rb = 0.0, pb = 0.0;
  bool found = false;
  if (T >= f.TC()) {
    ra = f.DC() * f.TC() / T;
    const double pa = pressure_value(f, ra, T, 1);
    rb = ra;
    if (pa < p) {
      for (int i = 0; i < kSearchCap; ++i) {
        pb = pressure_value(f, rb, T, 1);
        if (pb >= p) {
          found = true;
          break;
        }
        if (!(rb < kCeiling)) break;
        ra = rb;
        double step = 10.0 * (p - pb) / p;
        if (!(step >= 1.0)) step = 1.0;
        if (step > 9.0) step = 9.0;
        rb = rb + rb * 0.1 * step;
      }
    } else {
      for (int i = 0; i < kSearchCap; ++i) {
        pb = pressure_value(f, rb, T, 1);
        if (pb <= p) {
          found = true;
          break;
        }
        if (!(rb > floor)) break;
        ra = rb;
        double step = 10.0 * (pb - p) / p;
        if (!(step >= 1.0)) step = 1.0;
        if (step > 9.0) step = 9.0;
        rb = rb - rb * 0.1 * step;
      }
    }
  } else if (p <= vapour_pressure(f, T)) {
    ra = saturated_vapour_density(f, T);
    bool up = false;
    for (int i = 0; i < 150; ++i) {
      if (pressure_value(f, ra, T, 1) >= p) {
        up = true;
        break;
      }
      ra = ra + 0.0001 * ra;
    }
    if (up) {
      rb = ra;
      for (int i = 0; i < kSearchCap; ++i) {
        pb = pressure_value(f, rb, T, 1);
        if (pb < p) {
          found = true;
          break;
        }
        if (!(rb > floor)) break;
        ra = rb;
        double step = (pb - p) / p;
        if (!(step >= 0.1)) step = 0.1;
        if (step > 0.9) step = 0.9;
        rb = rb - rb * step;
      }
    }
  } else {
    ra = saturated_liquid_density(f, T);
    bool down = false;
    for (int i = 0; i < 10; ++i) {
      if (pressure_value(f, ra, T, 1) <= p) {
        down = true;
        break;
      }
      ra = ra - 0.0001 * ra;
    }
    if (down) {
      rb = ra;
      for (int i = 0; i < kSearchCap; ++i) {
        pb = pressure_value(f, rb, T, 1);
        if (!(rb < kCeiling)) break;
        if (pb > p) {
          found = true;
          break;
        }
        ra = rb;
        double step = T / f.TC() < 0.6 ? 1.0 : 10.0 * (p - pb) / p;
        if (!(step >= 1.0)) step = 1.0;
        if (step > 9.0) step = 9.0;
        rb = rb + rb * 0.01 * step;
      }
    }
  }

  if (!found) {
    if (march(f, p, T, rho)) return kBracketMarched;
    return kSearchFailed;
  }

  double pa = pressure_value(f, ra, T, 1);
  double rold = rb;
  for (int pass = 0; pass < 50; ++pass) {
    rold = rb;
    const double pold = pb;
    if (std::fabs(p - pb) < 1e-5 * p) {
      rho = rb;
      return kBracketSolved;
    }
    // The bracket keeps pa and pb on opposite sides of p, so pb = pa means
    // both equal p: rb is the root.
    if (pb == pa) {
      rho = rb;
      return kBracketSolved;
    }
    rb = rb + (rb - ra) * (p - pb) / (pb - pa);
    if (std::fabs(rold - rb) <= 1e-5 * rold) {
      rho = rb;
      return kBracketSolved;
    }
    if (std::fabs(p - pold) < 0.005 * p) {
      double rn = rb, d;
      if (newton(f, p, T, rn, false, d) && rn > 0.0 && rn < kCeiling) rb = rn;
    }
    pb = pressure_value(f, rb, T, 1);
    if ((pa > p && pb > p) || (pa < p && pb < p)) {
      ra = rold;
      pa = pold;
    }
  }
  rho = rold;
  return kSecantRanOut;
}

// Replaces a root that is not acceptable by the march's root, where the
// march finds one.
DensitySolution settle(const Coefficients& f, double p, double T, double rho, Side side, double dpdrho,
                       DensityOutcome outcome) {
  if (acceptable(f, rho, T, side, dpdrho)) return {rho, outcome};
  double marched;
  if (marched_root(f, p, T, side, marched)) return {marched, DensityOutcome::Marched};
  return {rho, outcome};
}

DensitySolution from_bracket(BracketEnd end, double rho) {
  switch (end) {
    case kBracketSolved: return {rho, DensityOutcome::Converged};
    case kBracketMarched: return {rho, DensityOutcome::Marched};
    case kSearchFailed: return {rho, DensityOutcome::SearchFailed};
    default: return {rho, DensityOutcome::SecantRanOut};
  }
}

// The first estimate of density_from_pt and the side its root must lie on.
// p_sat: the vapour pressure that chose the estimate (NaN for the
// supercritical form).
struct FirstEstimate {
  double rho;
  Side root;
  double p_sat;
};

FirstEstimate first_estimate(const Coefficients& f, double p, double T) {
  double rho, p_sat;
  const Side side = side_of(f, p, T, p_sat);
  if (side == kVapour) {
    rho = saturated_vapour_density(f, T);
  } else if (side == kLiquid) {
    rho = saturated_liquid_density(f, T);
  } else {
    const double z = 1.1 * p / (9.0 * f.PC()) + 0.7 / 9.0;
    rho = p / (f.R() * T * z);
    if (p / f.PC() > 2.0 && T / f.VP(8) < 2.5) rho = f.DLTP();
  }
  // Below 0.99999 VP(8) the first estimate's side is already the one that
  // root_side decides by the same vapour pressure.
  const Side root = (side != kSupercritical && T < f.TC()) ? side : root_side(f, p, T);
  return {rho, root, p_sat};
}

// What density_from_pt makes of its Newton stage's end: the root tested,
// or the bracket search and its fallbacks. A root that stands keeps what
// Newton evaluated at it, for a caller that takes it further.
DensitySolution after_newton(const Coefficients& f, double p, double T, const FirstEstimate& e,
                             const NewtonLane& lane) {
  const Side root = e.root;
  double rho = lane.rho;
  if (lane.end == NewtonLane::kConverged) {
    DensitySolution s = settle(f, p, T, rho, root, lane.dpdrho, DensityOutcome::Converged);
    if (s.rho == rho) {
      s.p_at = lane.p_at;
      s.dpdrho = lane.dpdrho;
    }
    s.p_sat = e.p_sat;
    return s;
  }
  const BracketEnd end = bracket(f, p, rho, T);
  // A root of the march after a failed search is tested as any other: on
  // the wrong side of DC the fine march may still find the asked one.
  if (end == kBracketSolved) return settle(f, p, T, rho, root, NAN, DensityOutcome::Converged);
  if (end == kBracketMarched) {  // the march has run: refine its root, do not march again
    if (!acceptable(f, rho, T, root, NAN)) rho = refine_marched(f, p, T, root, rho);
    return {rho, DensityOutcome::Marched};
  }
  return from_bracket(end, rho);
}

}  // namespace

// Density at (p, T). First estimate: below 0.99999 VP(8) the saturated
// vapour (p <= p_sat) or liquid density; above it p/(R T Z) with
// Z = 1.1 p/(9 PC) + 0.7/9, or DLTP when p > 2 PC and T < 2.5 VP(8).
// Newton with range tests, then density_bracket. A result that is not a
// positive, stable density on the side of DC that the vapour pressure asks
// for (every T below TC: vapour at p <= p_sat(T), else liquid) is replaced
// by the root of the isotherm march (of fine steps where the 1 % march
// crossed on the other side of DC). After a failed search the
// last Newton iterate is returned as it stands; after the secant ran out,
// its last iterate. A pressure or temperature that is not a number has no
// state: the result is not a number.
DensitySolution density_from_pt(const Coefficients& f, double p, double T) {
  if (std::isnan(p) || std::isnan(T)) return {NAN, DensityOutcome::NotANumber};
  // A gas so dilute that the second virial term is far below the rounding
  // of p (and the solve's squares would underflow): the root is the ideal
  // gas's to the last bit.
  if (p > 0.0 && p < kIdealGasPressure) return {p / (f.R() * T), DensityOutcome::Converged};
  const FirstEstimate e = first_estimate(f, p, T);
  return after_newton(f, p, T, e, newton(f, p, T, e.rho, true));
}

// Four solves whose Newton passes share each evaluation of the equation:
// every lane takes the steps it takes alone (a lane that has ended stays
// where it ended while the others go on), then goes on alone.
void density_from_pt4(const Coefficients& f, const double p[4], const double T[4],
                      DensitySolution out[4]) {
  NewtonLane lane[4];
  FirstEstimate e[4];
  TemperatureFactors t[4];
  for (int i = 0; i < 4; ++i) {
    t[i] = temperature_factors(T[i]);
    const bool number = !std::isnan(p[i]) && !std::isnan(T[i]);
    const bool solved = number && p[i] > 0.0 && p[i] < kIdealGasPressure;
    if (number && !solved) e[i] = first_estimate(f, p[i], T[i]);
    lane[i] = NewtonLane{p[i], number && !solved ? e[i].rho : NAN, NAN, true};
    if (!number || solved) lane[i].end = NewtonLane::kFailed;
  }
  bool admitted[4];
  for (int pass = 0; pass < kNewtonPasses; ++pass) {
    bool any = false;
    for (int i = 0; i < 4; ++i) any = (admitted[i] = lane[i].admits()) || any;
    if (!any) break;
    const double rho[4] = {lane[0].rho, lane[1].rho, lane[2].rho, lane[3].rho};
    PressureSlope ps[4];
    pressure_and_slope4(f, rho, t, ps);
    for (int i = 0; i < 4; ++i)
      if (admitted[i]) lane[i].step(ps[i]);
  }
  for (int i = 0; i < 4; ++i) {
    if (std::isnan(p[i]) || std::isnan(T[i])) {
      out[i] = {NAN, DensityOutcome::NotANumber};
      continue;
    }
    if (p[i] > 0.0 && p[i] < kIdealGasPressure) {  // as density_from_pt
      out[i] = {p[i] / (f.R() * T[i]), DensityOutcome::Converged};
      continue;
    }
    out[i] = after_newton(f, p[i], T[i], e[i], lane[i]);
  }
}

// Newton from the caller's estimate rho0 without range tests; when it does
// not converge in 50 passes (or meets a zero derivative), density_from_pt.
// A converged root that is not a positive, stable density on the right side
// of DC is replaced by the march's root, or by density_from_pt without one.
DensitySolution density_newton(const Coefficients& f, double p, double T, double rho0) {
  if (std::isnan(p) || std::isnan(T)) return {NAN, DensityOutcome::NotANumber};
  double rho = rho0, dpdrho;
  if (!newton(f, p, T, rho, false, dpdrho)) return density_from_pt(f, p, T);
  const Side side = root_side(f, p, T);
  if (acceptable(f, rho, T, side, dpdrho)) return {rho, DensityOutcome::Converged};
  double marched;
  if (marched_root(f, p, T, side, marched)) return {marched, DensityOutcome::Marched};
  return density_from_pt(f, p, T);
}

// Bracketing solver. Start: above TC from DC TC/T (upward by 10..90 % or
// downward steps), below TC from the saturated vapour density (corrected up
// by 0.01 % until p(rho) >= p, then downward by 10..90 %) or the saturated
// liquid density (corrected down, then upward by 1..9 %), until p lies
// between pa and pb; then a secant that keeps the root enclosed and hands
// over to Newton within 0.5 % of p. A failed search marches along the
// isotherm; only without a crossing the search has failed, and rho is
// returned as it was given (also for a p or T that is not a number).
DensitySolution density_bracket(const Coefficients& f, double p, double T, double rho) {
  if (std::isnan(p) || std::isnan(T)) return {rho, DensityOutcome::NotANumber};
  const BracketEnd end = bracket(f, p, rho, T);
  return from_bracket(end, rho);
}

}  // namespace fluidprop::detail
