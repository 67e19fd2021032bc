// Density from pressure and temperature: Newton on the equation of state,
// falling back to a bracketing secant search and, where both miss the
// physical root, to a march along the isotherm.
//
// Every working value belongs to one call. The secant stage's hand-over to
// Newton uses a Newton without fallback, so the solver never re-enters itself.
#include "phase/density_solver.h"

#include <cmath>

#include "dialogue/format.h"
#include "eos/pressure_function.h"
#include "fluids/blocks.h"
#include "phase/saturated_density.h"
#include "phase/vapour_pressure.h"

namespace {

constexpr double kCeiling = 50.0;      // density ceiling of Newton and the searches, mol/L
constexpr int kSearchCap = 100000;     // safety bound of the uncounted searches

// Branch chosen by the vapour pressure for the first estimate.
enum Side { kSupercritical, kVapour, kLiquid };

Side side_of(double p, double T) {
  if (T <= 0.99999 * VP(8)) return p <= vapour_pressure(T) ? kVapour : kLiquid;
  return kSupercritical;
}

// A root is accepted when it is a positive, mechanically stable density
// (dp/drho > 0) on the side of DC that the vapour pressure chose.
// dpdrho may be passed in when already known at rho (NaN: evaluate).
bool acceptable(double rho, double T, Side side, double dpdrho) {
  if (!(rho > 0.0) || !std::isfinite(rho)) return false;
  if (std::isnan(dpdrho)) dpdrho = pressure_value(rho, T, 2);
  if (!(dpdrho > 0.0)) return false;
  if (side == kVapour && rho > DC()) return false;
  if (side == kLiquid && rho < DC()) return false;
  return true;
}

// Bisects a crossing of p(rho, T) = p between lo and hi (p(lo) - p and
// p(hi) - p of opposite signs or zero) to the resolution of a double, and
// returns the end with the smaller pressure error.
double bisect(double p, double T, double lo, double flo, double hi, double fhi) {
  for (int pass = 0; pass < 200; ++pass) {
    const double mid = 0.5 * (lo + hi);
    if (!(mid > lo && mid < hi)) break;
    const double fmid = pressure_value(mid, T, 1) - p;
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
// - gas side (p <= p_sat(T), or T above 0.99999 VP(8), the same split as
//   the first estimate of density_from_pt): upward from
//   min(0.5 p/(R T), 0.01 DC) to the first density with p(rho, T) >= p;
// - liquid side: from DLTP downward while p(rho, T) > p, or upward while it
//   is below p, to the first crossing;
// then the crossing step is bisected. False when no crossing lies below
// 2 max(DLTP, 50) (or when p is not positive on the gas side: no gas root).
bool march(double p, double T, double& rho) {
  const double top = 2.0 * (DLTP() > kCeiling ? DLTP() : kCeiling);
  if (side_of(p, T) != kLiquid) {
    const double ideal = 0.5 * p / (R() * T);
    double r = ideal < 0.01 * DC() ? ideal : 0.01 * DC();
    if (!(r > 0.0) || !std::isfinite(r)) return false;
    double prev = 0.0, fprev = -p;  // p(0, T) = 0
    for (int i = 0; i < kSearchCap && r <= top; ++i) {
      const double f = pressure_value(r, T, 1) - p;
      if (f >= 0.0) {
        rho = bisect(p, T, prev, fprev, r, f);
        return true;
      }
      if (std::isnan(f)) return false;
      prev = r;
      fprev = f;
      r *= 1.01;
    }
    return false;
  }
  double r = DLTP();
  double f = pressure_value(r, T, 1) - p;
  if (f == 0.0) {
    rho = r;
    return true;
  }
  if (f > 0.0) {
    // Downward; below 1e-12 of DLTP nothing of the liquid is left.
    for (int i = 0; i < kSearchCap && r > 1e-12 * DLTP(); ++i) {
      const double r2 = 0.99 * r;
      const double f2 = pressure_value(r2, T, 1) - p;
      if (f2 <= 0.0) {
        rho = bisect(p, T, r2, f2, r, f);
        return true;
      }
      if (std::isnan(f2)) return false;
      r = r2;
      f = f2;
    }
    return false;
  }
  if (std::isnan(f)) return false;
  for (int i = 0; i < kSearchCap && r <= top; ++i) {
    const double r2 = 1.01 * r;
    const double f2 = pressure_value(r2, T, 1) - p;
    if (f2 >= 0.0) {
      rho = bisect(p, T, r, f, r2, f2);
      return true;
    }
    if (std::isnan(f2)) return false;
    r = r2;
    f = f2;
  }
  return false;
}

// Newton on rho: rho <- rho - (p(rho) - p)/p_rho(rho), at most 50 passes,
// converged when |p - p(rho)| <= 1e-7 p or |step| <= 1e-7 rho (step not
// applied). With range tests (the first stage of density_from_pt) it gives up
// at once on rho <= 0, rho > 50 or p(rho) <= 0. A zero or undefined
// derivative ends it unconverged. On return rho holds the last iterate;
// dpdrho the derivative at rho when it was evaluated there, else NaN.
bool newton(double p, double T, double& rho, bool range_tests, double& dpdrho) {
  dpdrho = NAN;
  for (int pass = 0; pass < 50; ++pass) {
    if (range_tests && !(rho > 0.0 && rho <= kCeiling)) return false;
    const double pc = pressure_value(rho, T, 1);
    if (range_tests && !(pc > 0.0)) return false;
    if (std::fabs(p - pc) <= 1e-7 * p) return true;
    const double d = pressure_value(rho, T, 2);
    if (d == 0.0) return false;
    const double delta = (pc - p) / d;
    if (!std::isfinite(delta)) return false;
    if (std::fabs(delta) <= 1e-7 * rho) {
      dpdrho = d;
      return true;
    }
    rho = rho - delta;
  }
  return false;
}

enum BracketEnd { kBracketSolved, kSearchFailed, kSecantRanOut };

// Searches for a density pair whose pressures enclose p, then closes it by
// a secant that keeps the root enclosed. See density_bracket.
BracketEnd bracket(double p, double& rho, double T) {
  // Downward searches stop at this floor: 0.1 PTP read as a density, or a
  // tenth of the ideal-gas density where that lies lower (gas far below the
  // triple-point pressure).
  double floor = 0.1 * PTP();
  const double ideal_floor = 0.1 * p / (R() * T);
  if (ideal_floor > 0.0 && ideal_floor < floor) floor = ideal_floor;

  double ra = 0.0, rb = 0.0, pb = 0.0;
  bool found = false;
  if (T >= TC()) {
    ra = DC() * TC() / T;
    const double pa = pressure_value(ra, T, 1);
    rb = ra;
    if (pa < p) {
      for (int i = 0; i < kSearchCap; ++i) {
        pb = pressure_value(rb, T, 1);
        if (pb >= p) {
          found = true;
          break;
        }
        if (!(rb < kCeiling)) break;
        ra = rb;
        double f = 10.0 * (p - pb) / p;
        if (!(f >= 1.0)) f = 1.0;
        if (f > 9.0) f = 9.0;
        rb = rb + rb * 0.1 * f;
      }
    } else {
      for (int i = 0; i < kSearchCap; ++i) {
        pb = pressure_value(rb, T, 1);
        if (pb <= p) {
          found = true;
          break;
        }
        if (!(rb > floor)) break;
        ra = rb;
        double f = 10.0 * (pb - p) / p;
        if (!(f >= 1.0)) f = 1.0;
        if (f > 9.0) f = 9.0;
        rb = rb - rb * 0.1 * f;
      }
    }
  } else if (p <= vapour_pressure(T)) {
    ra = saturated_vapour_density(T);
    bool up = false;
    for (int i = 0; i < 150; ++i) {
      if (pressure_value(ra, T, 1) >= p) {
        up = true;
        break;
      }
      ra = ra + 0.0001 * ra;
    }
    if (up) {
      rb = ra;
      for (int i = 0; i < kSearchCap; ++i) {
        pb = pressure_value(rb, T, 1);
        if (pb < p) {
          found = true;
          break;
        }
        if (!(rb > floor)) break;
        ra = rb;
        double f = (pb - p) / p;
        if (!(f >= 0.1)) f = 0.1;
        if (f > 0.9) f = 0.9;
        rb = rb - rb * f;
      }
    }
  } else {
    ra = saturated_liquid_density(T);
    bool down = false;
    for (int i = 0; i < 10; ++i) {
      if (pressure_value(ra, T, 1) <= p) {
        down = true;
        break;
      }
      ra = ra - 0.0001 * ra;
    }
    if (down) {
      rb = ra;
      for (int i = 0; i < kSearchCap; ++i) {
        pb = pressure_value(rb, T, 1);
        if (!(rb < kCeiling)) break;
        if (pb > p) {
          found = true;
          break;
        }
        ra = rb;
        double f = T / TC() < 0.6 ? 1.0 : 10.0 * (p - pb) / p;
        if (!(f >= 1.0)) f = 1.0;
        if (f > 9.0) f = 9.0;
        rb = rb + rb * 0.01 * f;
      }
    }
  }

  if (!found) {
    if (march(p, T, rho)) return kBracketSolved;
    write_format("(' REGULA FAILED AT P=',E11.4,' AND T=',F7.2)", {p, T});
    return kSearchFailed;
  }

  double pa = pressure_value(ra, T, 1);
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
      if (newton(p, T, rn, false, d) && rn > 0.0 && rn < kCeiling) rb = rn;
    }
    pb = pressure_value(rb, T, 1);
    if ((pa > p && pb > p) || (pa < p && pb < p)) {
      ra = rold;
      pa = pold;
    }
  }
  write_format(
      "(' DENSITY ITERATION FAILED AT P=',F7.2,' AND T=',F7.2,     /' DENSITY RETURNED IS',E17.8)",
      {p, T, rold});
  rho = rold;
  return kSecantRanOut;
}

// Replaces a root that is not acceptable by the march's root, where the
// march finds one.
double settle(double p, double T, double rho, Side side, double dpdrho) {
  if (acceptable(rho, T, side, dpdrho)) return rho;
  double marched;
  if (march(p, T, marched)) return marched;
  return rho;
}

}  // namespace

// Density at (p, T). First estimate: below 0.99999 VP(8) the saturated
// vapour (p <= p_sat) or liquid density; above it p/(R T Z) with
// Z = 1.1 p/(9 PC) + 0.7/9, or DLTP when p > 2 PC and T < 2.5 VP(8).
// Newton with range tests, then density_bracket. A result that is not a
// positive, stable density on the side of DC the vapour pressure chose is
// replaced by the root of the isotherm march. After a failed search
// ("REGULA FAILED") the last Newton iterate is returned as it stands; after
// the secant ran out, the printed density. A pressure or temperature that is
// not a number has no state: the result is not a number, without a message.
double density_from_pt(double p, double T) {
  if (std::isnan(p) || std::isnan(T)) return NAN;
  double rho;
  const Side side = side_of(p, T);
  if (side == kVapour) {
    rho = saturated_vapour_density(T);
  } else if (side == kLiquid) {
    rho = saturated_liquid_density(T);
  } else {
    const double z = 1.1 * p / (9.0 * PC()) + 0.7 / 9.0;
    rho = p / (R() * T * z);
    if (p / PC() > 2.0 && T / VP(8) < 2.5) rho = DLTP();
  }
  double dpdrho;
  if (newton(p, T, rho, true, dpdrho)) return settle(p, T, rho, side, dpdrho);
  const BracketEnd end = bracket(p, rho, T);
  if (end == kBracketSolved) return settle(p, T, rho, side, NAN);
  return rho;
}

// Newton from the caller's estimate rho0 without range tests; when it does
// not converge in 50 passes (or meets a zero derivative), density_from_pt.
// A converged root that is not a positive, stable density on the right side
// of DC is replaced by the march's root, or by density_from_pt without one.
double density_newton(double p, double T, double rho0) {
  if (std::isnan(p) || std::isnan(T)) return NAN;
  double rho = rho0, dpdrho;
  if (!newton(p, T, rho, false, dpdrho)) return density_from_pt(p, T);
  const Side side = side_of(p, T);
  if (acceptable(rho, T, side, dpdrho)) return rho;
  double marched;
  if (march(p, T, marched)) return marched;
  return density_from_pt(p, T);
}

// Bracketing solver. Start: above TC from DC TC/T (upward by 10..90 % or
// downward steps), below TC from the saturated vapour density (corrected up
// by 0.01 % until p(rho) >= p, then downward by 10..90 %) or the saturated
// liquid density (corrected down, then upward by 1..9 %), until p lies
// between pa and pb; then a secant that keeps the root enclosed and hands
// over to Newton within 0.5 % of p. A failed search marches along the
// isotherm; only without a crossing "REGULA FAILED" is printed and rho is
// left as it was (also, silently, for a p or T that is not a number).
void density_bracket(double p, double& rho, double T) {
  if (std::isnan(p) || std::isnan(T)) return;
  bracket(p, rho, T);
}
