// The library's policy: states solved to the rounding of the equation, the
// two-phase region the equation's own phase equilibrium.
#include <algorithm>
#include <cmath>
#include <limits>

#include "eos/equation4.h"
#include "eos/pressure_function.h"
#include "phase/equilibrium_newton.h"
#include "phase/flash.h"
#include "phase/saturated_density.h"
#include "phase/vapour_pressure.h"
#include "state/state.h"

namespace fluidprop::detail {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool any_nonzero(const double* block, int from, int to) {
  for (int i = from; i <= to; ++i)
    if (block[i] != 0.0) return true;
  return false;
}

// A correlation is carried when every term it sums is in the file: the
// files fill a term they have no published values for with zeros (and a
// divisor with 1), which would give a plausible but partial value.
bool carries_viscosity(const Coefficients& f) {
  const bool dilute = f.IHC() == 1 ? (f.HCX[1] > 0.0 && f.HCX[2] > 0.0 && f.HCX[3] > 0.0)
                                   : any_nonzero(f.TRN, 1, 9);
  return dilute && any_nonzero(f.TRN, 19, 21) && any_nonzero(f.TRN, 27, 33);
}

bool carries_conductivity(const Coefficients& f) {
  if (!carries_viscosity(f)) return false;  // the dilute and critical terms use it
  if (f.IHC() == 1)
    return any_nonzero(f.TRN, 10, 11) && any_nonzero(f.TRN, 35, 41) &&
           any_nonzero(f.HCCRIT, 8, 12);
  return any_nonzero(f.TRN, 10, 18) && any_nonzero(f.TRN, 23, 25) &&
         any_nonzero(f.TRN, 35, 41) && f.FCON[2] != 0.0 && f.FCON[3] != 0.0 &&
         f.FCON[6] != 0.0;
}

bool carries_dielectric(const Coefficients& f) { return any_nonzero(f.DIELMELT, 1, 6); }

// The equation's equilibrium at T (TTP <= T < Tc) or at p: by Newton from
// the saturated-density correlations' estimates where that settles on the
// correlation's side of things (its vapour pressure within 5 %), else by the
// full solve, which also takes the last half per cent below the critical
// point (where its loops are narrow and it integrates the equal areas
// instead of differencing the chemical potentials).
bool near_correlation(const Coefficients& f, const Equilibrium& e) {
  const double ps = vapour_pressure(f, std::min(e.T, f.TC()));
  return e.converged() && std::fabs(e.p - ps) <= 0.05 * ps;
}

Equilibrium equilibrium_t(const StateModel& m, double T) {
  const Coefficients& f = m.f();
  const CriticalPoint& c = m.dome().critical;
  // The lower end of the range by pressure is the kept triple-point one.
  if (T == f.TTP() && m.dome().triple.converged()) return m.dome().triple;
  if (T < 0.995 * c.T) {
    const Equilibrium e = equilibrium_newton_t(f, c, T, saturated_liquid_density(f, T),
                                               saturated_vapour_density(f, T));
    if (near_correlation(f, e)) return e;
  }
  return equilibrium_at_temperature(f, c, T);
}

Equilibrium equilibrium_p(const StateModel& m, double p) {
  const Coefficients& f = m.f();
  const EquationDome& dome = m.dome();
  if (p == dome.triple.p) return dome.triple;
  if (p >= f.PTP() && p < 0.97 * dome.critical.p && p < f.PC()) {
    const double T = saturation_temperature(f, p);
    if (T >= f.TTP() && T < 0.995 * dome.critical.T) {
      const Equilibrium e = equilibrium_newton_p(f, dome.critical, p, T,
                                                 saturated_liquid_density(f, T),
                                                 saturated_vapour_density(f, T));
      if (near_correlation(f, e) && e.T >= f.TTP()) return e;
    }
  }
  return equilibrium_at_pressure(f, dome.critical, dome.triple, p);
}

LibraryState rejected(Rejection why) {
  LibraryState s{};
  s.values = {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN,
              {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}};
  s.Q = kNaN;
  s.lo = s.hi = kNaN;
  s.rejection = why;
  s.verdict = {StateVerdict::Accepted, 0.0};
  s.equilibrium = EquilibriumOutcome::Converged;
  return s;
}

// The state check's rejection of (P, T), with the values it judged.
LibraryState out_of_range(const StateVerdict& v, double P, double T) {
  LibraryState s = rejected(Rejection::Range);
  s.verdict = v;
  s.values.P = P;
  s.values.T = T;
  return s;
}

// Single-phase labels by the equation's critical point (the published one
// for a file whose equation has none).
PhaseLabel label_of(const StateModel& m, double P, double D, double T) {
  const CriticalPoint& c = m.dome().critical;
  const double Tc = c.found ? c.T : m.f().TC();
  const double Pc = c.found ? c.p : m.f().PC();
  const double Dc = c.found ? c.rho : m.f().DC();
  if (T >= Tc) return P >= Pc ? PhaseLabel::Supercritical : PhaseLabel::SupercriticalGas;
  if (P >= Pc) return PhaseLabel::SupercriticalLiquid;
  return D > Dc ? PhaseLabel::Liquid : PhaseLabel::Vapour;
}

// A single-phase state of these properties, NaN where the data carry no
// correlation.
LibraryState single_phase_of(const StateModel& m, const Properties& values, PhaseLabel phase,
                             unsigned status) {
  LibraryState s = rejected(Rejection::None);
  s.values = values;
  DerivedProperties& d = s.values.derived;
  if (!m.has_viscosity()) s.values.VISC = d.NU = d.PRANDTL = kNaN;
  if (!m.has_conductivity()) s.values.COND = d.ALPHA = d.PRANDTL = kNaN;
  if (!m.has_dielectric()) s.values.DIEL = kNaN;
  s.phase = phase;
  s.status = status | m.absent_flags();
  if (std::isnan(s.values.SOUND)) s.status |= status::kNoSoundSpeed;
  return s;
}

LibraryState single_phase(const StateModel& m, double P, double D, double T, PhaseLabel phase,
                          unsigned status) {
  return single_phase_of(m, m.evaluator()(P, D, T), phase, status);
}

// A mixture of the equilibrium's phases at quality Q (the vapour's mole
// fraction): v = (1 - Q) v_l + Q v_v for E, H, S by the lever rule; CV, CP,
// SOUND and the transport properties have no value for a mixture.
// Z, G and A of the mixture are those of its P, D, T, E, H, S; the rest NaN.
LibraryState mixture(const StateModel& m, double P, double T, double D, double Q, double E,
                     double H, double S) {
  LibraryState s = rejected(Rejection::None);
  Properties& v = s.values;
  v.P = P;
  v.T = T;
  v.D = D;
  v.E = E;
  v.H = H;
  v.S = S;
  v.derived = derived_properties({P, T, D, E, H, S, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN,
                                  m.f().R(), m.f().WM(), true});
  s.Q = Q;
  s.phase = PhaseLabel::TwoPhase;
  s.status = status::kTwoPhase | status::kNoSoundSpeed | m.absent_flags();
  return s;
}

LibraryState two_phase(const StateModel& m, const Equilibrium& e, double D) {
  const double vl = 1.0 / e.rho_liquid, vv = 1.0 / e.rho_vapour;
  const double Q = (1.0 / D - vl) / (vv - vl);
  const Properties l = m.evaluator()(e.p, e.rho_liquid, e.T);
  const Properties v = m.evaluator()(e.p, e.rho_vapour, e.T);
  return mixture(m, e.p, e.T, D, Q, (1.0 - Q) * l.E + Q * v.E, (1.0 - Q) * l.H + Q * v.H,
                 (1.0 - Q) * l.S + Q * v.S);
}

// ---- (P, T): the density

// Newton on rho to the rounding of the equation, staying on the stable part
// of the isotherm (dp/drho > 0). Once a step is below 1e-8 rho the next one
// would be below the rounding (the convergence is quadratic), so it is not
// taken. One pass is a lane's step, so that four solves can share each
// evaluation of the equation and still take exactly the steps of their own.
struct DensityLane {
  double P, rho;
  enum { kRunning, kConverged, kFailed } end = kRunning;
  int passes = 0;

  bool running() const { return end == kRunning; }
  void step(const PressureSlope& ps) {
    if (!(ps.dPdrho > 0.0) || !std::isfinite(ps.P)) {
      end = kFailed;
      return;
    }
    const double step = (ps.P - P) / ps.dPdrho;
    const double next = rho - step;
    if (!(next > 0.0) || !std::isfinite(next)) {
      end = kFailed;
      return;
    }
    rho = next;
    if (std::fabs(step) <= 1e-8 * rho) end = kConverged;
    else if (++passes == kPasses) end = kFailed;
  }
  static constexpr int kPasses = 16;
};

bool newton_density(const Coefficients& f, double P, const TemperatureFactors& t, double& rho) {
  DensityLane lane{P, rho};
  while (lane.running()) lane.step(pressure_and_slope(f, lane.rho, t));
  rho = lane.rho;
  return lane.end == DensityLane::kConverged;
}

// newton_density of four lanes (a lane not running is left as it is).
void newton_density4(const Coefficients& f, const TemperatureFactors t[4], DensityLane lane[4]) {
  for (;;) {
    bool any = false;
    for (int i = 0; i < 4; ++i) any = any || lane[i].running();
    if (!any) return;
    const double rho[4] = {lane[0].rho, lane[1].rho, lane[2].rho, lane[3].rho};
    PressureSlope ps[4];
    pressure_and_slope4(f, rho, t, ps);
    for (int i = 0; i < 4; ++i)
      if (lane[i].running()) lane[i].step(ps[i]);
  }
}

// Bisects p(rho, T) = P between lo (below P) and hi (above) to adjacent
// doubles; the end with the smaller pressure error.
double bisect_density(const Coefficients& f, double P, double T, double lo, double hi) {
  double flo = pressure_value(f, lo, T, 1) - P, fhi = pressure_value(f, hi, T, 1) - P;
  for (int pass = 0; pass < 2200; ++pass) {
    const double mid = 0.5 * (lo + hi);
    if (!(mid > lo && mid < hi)) break;
    const double fm = pressure_value(f, mid, T, 1) - P;
    if (fm == 0.0) return mid;
    if (fm < 0.0) {
      lo = mid;
      flo = fm;
    } else {
      hi = mid;
      fhi = fm;
    }
  }
  return std::fabs(flo) <= std::fabs(fhi) ? lo : hi;
}

// The bracketing fallback: the vapour root is the first crossing of p = P
// from zero density up, the liquid root the first from a density far above
// the liquid's down (steps of 1 %), then bisected.
bool march_density(const Coefficients& f, double P, double T, bool liquid, double& rho) {
  const double top = 4.0 * std::max(f.DLTP(), 25.0);
  if (!liquid) {
    double lo = std::min(0.5 * P / (f.R() * T), 1e-3 * f.DC());
    if (!(lo > 0.0)) return false;
    for (double r = lo; r <= top; lo = r, r *= 1.01)
      if (pressure_value(f, r, T, 1) >= P) {
        rho = bisect_density(f, P, T, lo, r);
        return true;
      }
    return false;
  }
  double hi = top;
  if (!(pressure_value(f, hi, T, 1) > P)) return false;
  for (double r = hi / 1.01; r > 1e-6 * f.DC(); hi = r, r /= 1.01)
    if (pressure_value(f, r, T, 1) <= P) {
      rho = bisect_density(f, P, T, r, hi);
      return true;
    }
  return false;
}

// The branch the equation's equilibrium assigns to (P, T): +1 liquid (P
// above the equilibrium pressure), -1 vapour, 0 either (no dome there). Only
// where the vapour-pressure correlation, which chose the dialogue's root
// (p_sat: its value there, NaN when the solver took none), could disagree
// with the equation (within 5 % of it; the two differ by
// 0.005 % typically, by a few tenths of a per cent in the last 0.5 % below
// the critical point) is the equilibrium solved.
int equation_branch(const StateModel& m, double P, double T, double p_sat, Equilibrium& e) {
  const Coefficients& f = m.f();
  const CriticalPoint& c = m.dome().critical;
  if (!c.found || T < f.TTP() || T >= c.T) return 0;
  const double ps = std::isnan(p_sat) ? vapour_pressure(f, std::min(T, f.TC())) : p_sat;
  if (std::fabs(P - ps) > 0.05 * ps) return P > ps ? 1 : -1;
  e = equilibrium_t(m, T);
  if (!e.converged()) return 0;
  return P > e.p ? 1 : -1;
}

// The density of an accepted (P, T) from the dialogue's solve d: on the
// branch of the equation's equilibrium, to the rounding of the equation.
// False where no stable density is found; flags gets kSolverFellBack where
// the bracketing search found it.
// The way of an accepted (P, T) from the dialogue's solve d to the root on
// the branch of the equation's equilibrium: the branch it must lie on (0
// either), the start of the Newton steps and whether they are taken.
struct DensityStart {
  int branch, wanted;
  double rho;
  bool newton;
};

DensityStart density_start(const StateModel& m, double P, double T, const DensitySolution& d) {
  const Coefficients& f = m.f();
  const CriticalPoint& c = m.dome().critical;
  const double Dc = c.found ? c.rho : f.DC();
  Equilibrium e;
  const int branch = equation_branch(m, P, T, d.p_sat, e);
  const int side = d.rho > Dc ? 1 : -1;
  double rho = d.rho;
  if (branch != 0 && branch != side) rho = branch > 0 ? e.rho_liquid : e.rho_vapour;
  // The step that the dialogue's Newton stopped short of is free: it
  // evaluated p and dp/drho at its root.
  if (rho == d.rho && d.dpdrho > 0.0 && std::isfinite(d.p_at)) rho -= (d.p_at - P) / d.dpdrho;
  return {branch, branch != 0 ? branch : side, rho, !d.failed()};
}

// After the Newton steps (newton_ok: they converged at rho): the root when
// it lies on its branch, else the bracketing search's (flags gets
// kSolverFellBack). False where no stable density is found.
bool density_end(const StateModel& m, double P, double T, const DensityStart& start,
                 bool newton_ok, double& rho, unsigned& flags) {
  const Coefficients& f = m.f();
  const CriticalPoint& c = m.dome().critical;
  const double Dc = c.found ? c.rho : f.DC();
  flags = 0;
  if (newton_ok && (start.branch == 0 || (rho > Dc ? 1 : -1) == start.branch)) return true;
  flags |= status::kSolverFellBack;
  return march_density(f, P, T, start.wanted > 0, rho) && pressure_value(f, rho, T, 2) > 0.0;
}

// The density of an accepted (P, T) from the dialogue's solve d: on the
// branch of the equation's equilibrium, to the rounding of the equation.
bool density_to_rounding(const StateModel& m, double P, double T, const DensitySolution& d,
                         double& rho, unsigned& flags) {
  const DensityStart start = density_start(m, P, T, d);
  rho = start.rho;
  const bool newton_ok = start.newton && newton_density(m.f(), P, temperature_factors(T), rho);
  return density_end(m, P, T, start, newton_ok, rho, flags);
}

LibraryState point_pt(const StateModel& m, double P, double T) {
  const Coefficients& f = m.f();
  const StateVerdict v = check_state(f, P, T);
  if (!v.accepted()) return out_of_range(v, P, T);
  double rho;
  unsigned flags;
  if (!density_to_rounding(m, P, T, density_from_pt(f, P, T), rho, flags))
    return rejected(Rejection::Unstable);
  return single_phase(m, P, rho, T, label_of(m, P, rho, T), flags);
}

// ---- (D, T): the pressure

// A pressure the equation puts above the limit by its rounding only (p(D, T)
// of a state taken at the limit) is checked as the limit.
double at_pressure_limit(const Coefficients& f, double P) {
  return P > f.PMAX() && P <= f.PMAX() * (1.0 + 1e-10) ? f.PMAX() : P;
}

LibraryState point_dt(const StateModel& m, double D, double T) {
  const Coefficients& f = m.f();
  const CriticalPoint& c = m.dome().critical;
  if (c.found && T >= f.TTP() && T < c.T) {
    const Equilibrium e = equilibrium_t(m, T);
    if (e.converged() && e.rho_vapour < D && D < e.rho_liquid) {
      const StateVerdict v = check_state(f, e.p, T);
      if (!v.accepted()) return out_of_range(v, e.p, T);
      return two_phase(m, e, D);
    }
    if (e.converged() && (D == e.rho_liquid || D == e.rho_vapour)) {
      // That saturated phase, at the equilibrium's own pressure.
      const StateVerdict v = check_state(f, e.p, T);
      if (!v.accepted()) return out_of_range(v, e.p, T);
      return single_phase(m, e.p, D, T, label_of(m, e.p, D, T), 0);
    }
    if (!e.converged() && e.outcome != EquilibriumOutcome::NoTwoPhaseRegion) {
      LibraryState s = rejected(Rejection::NoEquilibrium);
      s.equilibrium = e.outcome;
      return s;
    }
  }
  const double P = pressure_value(f, D, T, 1);
  const StateVerdict v = check_state(f, at_pressure_limit(f, P), T);
  if (!v.accepted()) return out_of_range(v, P, T);
  if (!(pressure_value(f, D, T, 2) > 0.0)) return rejected(Rejection::Unstable);
  return single_phase(m, P, D, T, label_of(m, P, D, T), 0);
}

// ---- (P, D): the temperature

// Bisects p(D, T) = P on the isochore between below (p <= P) and above
// (p > P) to adjacent doubles; the end with the smaller pressure error.
double bisect_temperature(const Coefficients& f, double P, double D, double below, double above) {
  for (int pass = 0; pass < 200; ++pass) {
    const double mid = 0.5 * (below + above);
    if (!(mid > below && mid < above)) break;
    (pressure_value(f, D, mid, 1) <= P ? below : above) = mid;
  }
  const double eb = std::fabs(pressure_value(f, D, below, 1) - P);
  const double ea = std::fabs(pressure_value(f, D, above, 1) - P);
  return eb <= ea ? below : above;
}

// Newton on T along the isochore, T' = T - (p - P)/(dp/dT), kept within
// [lo, hi] by going halfway to a bound it would pass. Its steps shrink to a
// few units of the last place or, where p is a difference of much larger
// terms (a dense liquid), to the rounding of p, where they stop shrinking;
// the root is then bracketed around T and bisected to adjacent doubles.
bool newton_temperature(const Coefficients& f, double P, double D, double lo, double hi,
                        double& T) {
  constexpr double kEps = std::numeric_limits<double>::epsilon();
  double last = INFINITY, size = INFINITY;
  bool settled = false;
  for (int pass = 0; pass < 60 && !settled; ++pass) {
    const double pc = pressure_value(f, D, T, 1) - P;
    if (pc == 0.0) return true;
    const double dpdt = pressure_value(f, D, T, 3);
    if (!(dpdt > 0.0) || !std::isfinite(pc)) return false;
    const double next = T - pc / dpdt;
    if (!(next >= lo && next <= hi)) {
      T = 0.5 * (T + (next < lo ? lo : hi));
      last = INFINITY;
      continue;
    }
    size = std::fabs(next - T);
    T = next;
    settled = size <= 4.0 * kEps * T || (size <= 1e-11 * T && size >= last);
    last = size;
  }
  if (!settled) return false;
  const double start = std::fmax(2.0 * size, 8.0 * kEps * T);
  double below = T, above = T;
  for (double w = start; w < 1e-9 * T && pressure_value(f, D, below, 1) > P; w *= 2.0)
    below = std::fmax(T - w, lo);
  for (double w = start; w < 1e-9 * T && !(pressure_value(f, D, above, 1) > P); w *= 2.0)
    above = std::fmin(T + w, hi);
  if (!(pressure_value(f, D, below, 1) <= P && pressure_value(f, D, above, 1) > P)) return false;
  T = bisect_temperature(f, P, D, below, above);
  return true;
}

// Whether (D, T) is a stable single-phase state: dp/drho > 0, and below the
// equation's critical temperature outside its dome.
bool single_phase_at(const StateModel& m, double D, double T) {
  const Coefficients& f = m.f();
  if (!(pressure_value(f, D, T, 2) > 0.0)) return false;
  const CriticalPoint& c = m.dome().critical;
  if (!c.found || T < f.TTP() || T >= c.T) return true;
  const Equilibrium e = equilibrium_t(m, T);
  return !e.converged() || !(e.rho_vapour < D && D < e.rho_liquid);
}

// The fallback: in the single phase the pressure rises with T along the
// isochore, so the state is a crossing of p = P from below, found by
// stepping down from hi and bisected to adjacent doubles: the highest one
// that is a stable single phase (where the equation's isochore turns down
// again at high temperatures, p(hi) may be below P).
bool scan_temperature(const StateModel& m, double P, double D, double lo, double hi, double& T) {
  const Coefficients& f = m.f();
  const double step = (hi - lo) / 400.0;
  double above = hi, p_above = pressure_value(f, D, hi, 1);
  for (int i = 1; i <= 400; ++i) {
    const double t = i == 400 ? lo : hi - i * step;
    const double p = pressure_value(f, D, t, 1);
    if (p <= P && p_above > P) {
      T = bisect_temperature(f, P, D, t, above);
      if (single_phase_at(m, D, T)) return true;
    }
    above = t;
    p_above = p;
  }
  return false;
}

LibraryState point_pd(const StateModel& m, double P, double D) {
  const Coefficients& f = m.f();
  if (!(P > 0.0)) return out_of_range(check_state(f, P, f.TC()), P, f.TC());
  const EquationDome& dome = m.dome();
  const CriticalPoint& c = dome.critical;
  double lo = f.TMIN(), hi = f.TMAX(), T = c.found ? c.T : f.TC();
  if (c.found && dome.triple.converged() && P >= dome.triple.p && P < c.p) {
    const Equilibrium e = equilibrium_p(m, P);
    if (e.converged()) {
      if (e.rho_vapour < D && D < e.rho_liquid) {
        const StateVerdict v = check_state(f, P, e.T);
        if (!v.accepted()) return out_of_range(v, P, e.T);
        return two_phase(m, e, D);
      }
      T = e.T;
      // A saturated phase given by its density, to the rounding of the
      // equilibrium's solve (two solves of it differ by about 1e-13): the
      // isochore's root is the equilibrium's temperature to 1e-11, where
      // the search either side of it could find it in the dome.
      if (std::fabs(D - e.rho_liquid) <= 1e-11 * D || std::fabs(D - e.rho_vapour) <= 1e-11 * D) {
        const StateVerdict v = check_state(f, P, T);
        if (!v.accepted()) return out_of_range(v, P, T);
        return single_phase(m, P, D, T, label_of(m, P, D, T), 0);
      }
      (D > e.rho_liquid ? hi : lo) = std::clamp(e.T, lo, hi);
    }
  }
  T = std::clamp(T, lo, hi);
  // At a limit of temperature the isochore's root may lie outside it by the
  // rounding of T only (a state taken at the limit): the state is at the limit.
  for (double end : {f.TMIN(), f.TMAX()}) {
    // (by the rounding of T or of D)
    const double miss = std::fabs(pressure_value(f, D, end, 1) - P);
    const double slope = std::fabs(pressure_value(f, D, end, 3)) * end +
                         std::fabs(pressure_value(f, D, end, 2)) * D;
    if (miss <= 32.0 * std::numeric_limits<double>::epsilon() * slope + 1e-15 * P &&
        single_phase_at(m, D, end)) {
      const StateVerdict v = check_state(f, P, end);
      if (!v.accepted()) return out_of_range(v, P, end);
      return single_phase(m, P, D, end, label_of(m, P, D, end), 0);
    }
  }
  unsigned flags = 0;
  if (!newton_temperature(f, P, D, lo, hi, T) || !single_phase_at(m, D, T)) {
    flags |= status::kSolverFellBack;
    if (!scan_temperature(m, P, D, lo, hi, T)) return rejected(Rejection::NoTemperature);
  }
  const StateVerdict v = check_state(f, P, T);
  if (!v.accepted()) return out_of_range(v, P, T);
  return single_phase(m, P, D, T, label_of(m, P, D, T), flags);
}

// ---- the flash pairs

FlashPair flash_pair(InputPair pair) {
  switch (pair) {
    case InputPair::PH: return FlashPair::PH;
    case InputPair::PS: return FlashPair::PS;
    case InputPair::PE: return FlashPair::PE;
    case InputPair::HS: return FlashPair::HS;
    case InputPair::TS: return FlashPair::TS;
    case InputPair::DH: return FlashPair::DH;
    case InputPair::DS: return FlashPair::DS;
    case InputPair::DE: return FlashPair::DE;
    case InputPair::TQ: return FlashPair::TQ;
    case InputPair::PQ: return FlashPair::PQ;
    default: return FlashPair::TH;
  }
}

LibraryState flash_rejected(const FlashResult& r) {
  switch (r.outcome) {
    case FlashOutcome::NoState: {
      LibraryState s = rejected(Rejection::NoState);
      s.lo = std::min(r.lo, r.hi);
      s.hi = std::max(r.lo, r.hi);
      return s;
    }
    case FlashOutcome::OutOfRange: return rejected(Rejection::FirstOutOfRange);
    case FlashOutcome::NotANumber: return rejected(Rejection::FirstOutOfRange);
    default: return rejected(Rejection::NotConverged);
  }
}

// A converged flash as a state: a single phase evaluated at its (P, D, T);
// a mixture from the saturated phases the flash evaluated (the lever rule,
// no evaluation more); a quality of exactly 0 or 1 the saturated phase.
LibraryState flash_state(const StateModel& m, const FlashResult& r) {
  if (!r.two_phase()) return single_phase(m, r.P, r.D, r.T, label_of(m, r.P, r.D, r.T), 0);
  if (r.Q == 0.0 || r.Q == 1.0) {
    const bool liquid = r.Q == 0.0;
    LibraryState s = single_phase(m, r.P, liquid ? r.rho_liquid : r.rho_vapour, r.T,
                                  liquid ? PhaseLabel::SaturatedLiquid : PhaseLabel::SaturatedVapour,
                                  0);
    s.Q = r.Q;
    return s;
  }
  const double Q = r.Q;
  return mixture(m, r.P, r.T, r.D, Q, (1.0 - Q) * r.liquid.E + Q * r.vapour.E,
                 (1.0 - Q) * r.liquid.H + Q * r.vapour.H, (1.0 - Q) * r.liquid.S + Q * r.vapour.S);
}

LibraryState point_flash(const StateModel& m, InputPair pair, double a, double b) {
  const EquationDome& dome = m.dome();
  const FlashFluid ff{m.f(), dome.critical, dome.triple, &m.evaluator().zero()};
  const FlashResult r = flash(ff, flash_pair(pair), a, b);
  if (!r.converged()) return flash_rejected(r);
  const StateVerdict v = check_state(m.f(), at_pressure_limit(m.f(), r.P), r.T);
  if (!v.accepted()) return out_of_range(v, r.P, r.T);
  LibraryState s = flash_state(m, r);
  if (r.ambiguous) s.status |= status::kAmbiguous;
  return s;
}

// A phase of the equilibrium. At the critical point (and closer to it than
// its loop can be resolved) dP/dD is zero to rounding and CP = CV + T
// (dP/dT)^2 / (D^2 dP/dD) has no finite value: what the rounding leaves of
// it is a huge number of either sign, so it is not a number.
LibraryState saturated_phase(const StateModel& m, const Equilibrium& e, bool liquid,
                             unsigned flags) {
  LibraryState s = single_phase(m, e.p, liquid ? e.rho_liquid : e.rho_vapour, e.T,
                                liquid ? PhaseLabel::SaturatedLiquid : PhaseLabel::SaturatedVapour,
                                flags);
  s.Q = liquid ? 0.0 : 1.0;
  if (flags & status::kAtCriticalPoint) s.values.CP = kNaN;
  return s;
}

}  // namespace

StateModel::StateModel(const Coefficients& f)
    : f_(f),
      viscosity_(carries_viscosity(f)),
      conductivity_(carries_conductivity(f)),
      dielectric_(carries_dielectric(f)),
      evaluator_(f, {viscosity_ || conductivity_, dielectric_}) {}

unsigned StateModel::absent_flags() const {
  return (viscosity_ ? 0u : status::kNoViscosity) | (conductivity_ ? 0u : status::kNoConductivity) |
         (dielectric_ ? 0u : status::kNoDielectric);
}

const EquationDome& StateModel::dome() const {
  std::call_once(dome_once_, [this] {
    dome_.critical = equation_critical_point(f_);
    if (dome_.critical.found)
      dome_.triple = equilibrium_at_temperature(f_, dome_.critical, f_.TTP());
  });
  return dome_;
}

LibraryState library_point(const StateModel& m, InputPair pair, double a, double b) {
  switch (pair) {
    case InputPair::PT: return point_pt(m, a, b);
    case InputPair::DT: return point_dt(m, a, b);
    case InputPair::PD: return point_pd(m, a, b);
    default: return point_flash(m, pair, a, b);
  }
}

// point_pt at four states: the dialogue's density solves and the
// properties four at a time, the steps to the rounding (a few evaluations,
// and the equilibrium near the vapour pressure) per lane. A lane rejected
// by the check is solved as not a number, at no cost.
void library_points_pt4(const StateModel& m, const double P[4], const double T[4],
                        LibraryState out[4]) {
  const Coefficients& f = m.f();
  double p[4], t[4], rho[4];
  unsigned flags[4] = {0, 0, 0, 0};
  bool solve[4];
  for (int i = 0; i < 4; ++i) {
    const StateVerdict v = check_state(f, P[i], T[i]);
    solve[i] = v.accepted();
    if (!solve[i]) out[i] = out_of_range(v, P[i], T[i]);
    p[i] = solve[i] ? P[i] : kNaN;
    t[i] = solve[i] ? T[i] : kNaN;
  }
  DensitySolution d[4];
  density_from_pt4(f, p, t, d);
  DensityStart start[4];
  DensityLane lane[4];
  TemperatureFactors factors[4];
  for (int i = 0; i < 4; ++i) {
    factors[i] = temperature_factors(t[i]);
    if (solve[i]) start[i] = density_start(m, p[i], t[i], d[i]);
    lane[i] = DensityLane{p[i], solve[i] ? start[i].rho : kNaN};
    if (!solve[i] || !start[i].newton) lane[i].end = DensityLane::kFailed;
  }
  newton_density4(f, factors, lane);
  for (int i = 0; i < 4; ++i) {
    rho[i] = lane[i].rho;
    if (solve[i] && !density_end(m, p[i], t[i], start[i], lane[i].end == DensityLane::kConverged,
                                 rho[i], flags[i])) {
      out[i] = rejected(Rejection::Unstable);
      solve[i] = false;
    }
    if (!solve[i]) rho[i] = kNaN;
  }
  Properties values[4];
  m.evaluator().four(p, rho, t, values);
  for (int i = 0; i < 4; ++i)
    if (solve[i])
      out[i] = single_phase_of(m, values[i], label_of(m, p[i], rho[i], t[i]), flags[i]);
}

LibrarySaturation library_saturation(const StateModel& m, bool by_pressure, double x) {
  const Coefficients& f = m.f();
  const EquationDome& dome = m.dome();
  const CriticalPoint& c = dome.critical;
  if (!c.found) {
    LibraryState s = rejected(Rejection::NoEquilibrium);
    s.equilibrium = EquilibriumOutcome::NoTwoPhaseRegion;
    return {s, s};
  }
  const double low = by_pressure ? dome.triple.p : f.TTP();
  const double high = by_pressure ? c.p : c.T;
  if (!(x >= low && x <= high) || (by_pressure && !dome.triple.converged())) {
    LibraryState s = rejected(Rejection::SaturationRange);
    return {s, s};
  }
  Equilibrium e;
  unsigned flags = 0;
  if (x == high) {
    e = {c.T, c.p, c.rho, c.rho, EquilibriumOutcome::Converged};
    flags = status::kAtCriticalPoint;
  } else {
    e = by_pressure ? equilibrium_p(m, x) : equilibrium_t(m, x);
    if (e.outcome == EquilibriumOutcome::NoTwoPhaseRegion) {
      flags = status::kAtCriticalPoint;
    } else if (!e.converged()) {
      LibraryState s = rejected(Rejection::NoEquilibrium);
      s.equilibrium = e.outcome;
      return {s, s};
    }
  }
  return {saturated_phase(m, e, true, flags), saturated_phase(m, e, false, flags)};
}

std::vector<LibraryState> library_isobar(const StateModel& m, double P, double T_start,
                                         double T_end, double T_step) {
  std::vector<LibraryState> rows;
  double T = T_start;
  for (int I = 1; I <= 500 && T <= T_end + 0.01; ++I, T = T + T_step) {
    LibraryState s = library_point(m, InputPair::PT, P, T);
    if (!s.accepted()) break;
    rows.push_back(s);
  }
  return rows;
}

std::vector<LibrarySaturation> library_saturation_table(const StateModel& m, double T_start,
                                                        double T_end, double T_step) {
  std::vector<LibrarySaturation> rows;
  double T = T_start;
  for (int I = 1; I <= 500 && T <= T_end + 0.01; ++I, T = T + T_step) {
    LibrarySaturation s = library_saturation(m, false, T);
    if (!s.liquid.accepted()) break;
    rows.push_back(s);
  }
  return rows;
}

}  // namespace fluidprop::detail
