// Completion of state points given by density and temperature or by
// pressure and density, with the liquid-vapour coexistence test.
#include "phase/two_phase.h"

#include <cmath>

#include "eos/pressure_function.h"
#include "phase/vapour_pressure.h"

namespace fluidprop::detail {

namespace {

// Offset of the vapour-side solve below the saturation pressure ps: the
// fixed offset, but at most 1 % of ps so that the pressure stays positive
// and near saturation at very low saturation pressures.
double vapour_offset(double ps, double fixed) {
  const double relative = 0.01 * ps;
  return relative < fixed ? relative : fixed;
}

// T on the isochore rho with p(rho, T) = p, by bisection of p(rho, T) - p on
// [TMIN, TMAX] to adjacent doubles, the end with the smaller pressure error
// kept (the pressure rises with T along a single-phase isochore, so a sign
// change brackets the state). Where p(rho, T) - p keeps one sign on the whole
// range no temperature of the range has the state: NaN, which the state
// check rejects as a temperature out of range.
double isochore_temperature(const Coefficients& f, double p, double rho) {
  double lo = f.TMIN(), hi = f.TMAX();
  double flo = pressure_value(f, rho, lo, 1) - p;
  double fhi = pressure_value(f, rho, hi, 1) - p;
  if (flo == 0.0) return lo;
  if (fhi == 0.0) return hi;
  if (!((flo < 0.0 && fhi > 0.0) || (flo > 0.0 && fhi < 0.0))) return NAN;
  for (;;) {
    const double mid = 0.5 * (lo + hi);
    if (!(mid > lo && mid < hi)) break;
    const double fmid = pressure_value(f, rho, mid, 1) - p;
    if (fmid == 0.0) return mid;
    if (std::isnan(fmid)) return NAN;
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

}  // namespace

// p = p(rho, T). Below TC the saturated densities are solved just off
// p_s = p_sat(T): rho_v at p_s - min(0.0001, 0.01 p_s), rho_l at p_s + 0.0001.
// A density strictly between them is in the coexistence region: rho becomes
// rho_v and the result is p(rho_v, T). Below the triple point there is no
// liquid-vapour coexistence (and the vapour-pressure equation, which starts
// there, would be extrapolated into nonsense): p(rho, T) is returned as it
// is, and the range check then judges the state.
Completion pressure_from_dt(const Coefficients& f, double rho, double T) {
  Completion c{};
  c.rho = rho;
  c.input_rho = rho;
  if (T >= f.TC() || T < f.TTP()) {
    c.value = pressure_value(f, rho, T, 1);
    return c;
  }
  const double ps = vapour_pressure(f, T);
  c.test_T = T;
  c.vapour_p = ps - vapour_offset(ps, 0.0001);
  c.liquid_p = ps + 0.0001;
  c.vapour = density_from_pt(f, c.vapour_p, T);
  c.liquid = density_from_pt(f, c.liquid_p, T);
  c.solved_saturated = true;
  if (c.vapour.rho < rho && rho < c.liquid.rho) {
    c.coexistence = Completion::SaturatedVapourByDT;
    c.rho = c.vapour.rho;
  }
  c.value = pressure_value(f, c.rho, T, 1);
  return c;
}

// T with p(rho, T) = p. Below PC the coexistence test runs at Ts = T_sat(p)
// with rho_v solved at p - min(0.00001, 0.01 p) and rho_l at p + 0.0001;
// below the triple-point pressure (no liquid there) at Ts = TTP with rho_v
// solved there and rho_l = DLTP. Inside: rho becomes rho_v and the result
// is Ts. Otherwise Newton on T from TC (p >= PC) or from T_sat(p):
// T <- T - (p(rho,T) - p)/p_T, at most 50 passes, ending at
// |p - p(rho,T)| <= 1e-7 p or a step of at most 1e-5 K (not applied). A zero
// derivative ends it with the current T; a step that would leave T at zero or
// below halves T instead, so T stays positive (every other step is taken as
// it is, however large). A Newton that ends after its last pass without
// meeting either exit has not found the state (from some starts it wanders
// to a temperature where the equation's pressure is far from p): the
// temperature is then the bracketing search's on [TMIN, TMAX] instead, or
// NaN where that range holds no such state.
Completion temperature_from_pd(const Coefficients& f, double p, double rho) {
  Completion c{};
  c.rho = rho;
  c.input_rho = rho;
  double T;
  if (p >= f.PC()) {
    T = f.TC();
  } else {
    const bool below_triple = p < f.PTP();
    const double ts = below_triple ? f.TTP() : saturation_temperature(f, p);
    c.test_T = ts;
    c.vapour_p = p - vapour_offset(p, 0.00001);
    c.liquid_p = p + 0.0001;
    c.vapour = density_from_pt(f, c.vapour_p, ts);
    if (below_triple)
      c.liquid = {f.DLTP(), DensityOutcome::Converged};
    else
      c.liquid = density_from_pt(f, c.liquid_p, ts);
    c.solved_saturated = true;
    if (c.vapour.rho < rho && rho < c.liquid.rho) {
      c.coexistence = Completion::SaturatedVapourByPD;
      c.rho = c.vapour.rho;
      c.value = ts;
      return c;
    }
    T = below_triple ? saturation_temperature(f, p) : ts;
  }
  int pass = 0;
  for (; pass < 50; ++pass) {
    const double pc = pressure_value(f, rho, T, 1);
    if (std::fabs(p - pc) <= 1e-7 * p) break;
    const double dpdt = pressure_value(f, rho, T, 3);
    if (dpdt == 0.0) break;
    const double delta = (pc - p) / dpdt;
    if (!std::isfinite(delta)) break;
    if (std::fabs(delta) <= 1e-5) break;
    double next = T - delta;
    if (!(next > 0.0)) next = 0.5 * T;
    T = next;
  }
  if (pass == 50) {
    T = isochore_temperature(f, p, rho);
    c.searched_isochore = true;
  }
  c.value = T;
  return c;
}

}  // namespace fluidprop::detail
