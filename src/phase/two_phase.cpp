// Completion of state points given by density and temperature or by
// pressure and density, with the liquid-vapour coexistence test.
#include "phase/two_phase.h"

#include <cmath>

#include "dialogue/format.h"
#include "eos/pressure_function.h"
#include "fluids/blocks.h"
#include "phase/density_solver.h"
#include "phase/vapour_pressure.h"

namespace {

// Offset of the vapour-side solve below the saturation pressure ps: the
// fixed offset, but at most 1 % of ps so that the pressure stays positive
// and near saturation at very low saturation pressures.
double vapour_offset(double ps, double fixed) {
  const double relative = 0.01 * ps;
  return relative < fixed ? relative : fixed;
}

}  // namespace

// p = p(rho, T). Below TC the saturated densities are solved just off
// p_s = p_sat(T): rho_v at p_s - min(0.0001, 0.01 p_s), rho_l at p_s + 0.0001.
// A density strictly between them is in the coexistence region: message A,
// rho becomes rho_v and the result is p(rho_v, T). Below the triple point
// there is no liquid-vapour coexistence (and the vapour-pressure equation,
// which starts there, would be extrapolated into nonsense): p(rho, T) is
// returned as it is, and the range check then judges the state.
double pressure_from_dt(double& rho, double T) {
  if (T >= TC() || T < TTP()) return pressure_value(rho, T, 1);
  const double ps = vapour_pressure(T);
  const double rv = density_from_pt(ps - vapour_offset(ps, 0.0001), T);
  const double rl = density_from_pt(ps + 0.0001, T);
  if (rv < rho && rho < rl) {
    write_format(
        "(' THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO A '    /' DENSITY IN THE LIQUID VAPOR COEXISTENCE REGION'                /' THE DENSITY OF THE SATURATED VAPOR IS ',F6.4,' MOLES/LITER'    /' THE DENSITY OF THE SATURATED LIQUID IS ',F8.4,' MOLES/LITER'   /' AND THE INPUT DENSITY IS ',F8.4,' MOLES/LITER'                 /' SATURATED VAPOR IS ASSUMED')",
        {rv, rl, rho});
    rho = rv;
    return pressure_value(rv, T, 1);
  }
  return pressure_value(rho, T, 1);
}

// T with p(rho, T) = p. Below PC the coexistence test runs at Ts = T_sat(p)
// with rho_v solved at p - min(0.00001, 0.01 p) and rho_l at p + 0.0001;
// below the triple-point pressure (no liquid there) at Ts = TTP with rho_v
// solved there and rho_l = DLTP. Inside: message B, rho becomes rho_v and
// the result is Ts. Otherwise Newton on T from TC (p >= PC) or from
// T_sat(p): T <- T - (p(rho,T) - p)/p_T, at most 50 passes, ending at
// |p - p(rho,T)| <= 1e-7 p or a step of at most 1e-5 K (not applied). A zero
// derivative ends it with the current T; a step that would leave T at zero or
// below halves T instead, so T stays positive (every other step is taken as
// it is, however large).
double temperature_from_pd(double p, double& rho) {
  double T;
  if (p >= PC()) {
    T = TC();
  } else {
    const bool below_triple = p < PTP();
    const double ts = below_triple ? TTP() : saturation_temperature(p);
    const double rv = density_from_pt(p - vapour_offset(p, 0.00001), ts);
    const double rl = below_triple ? DLTP() : density_from_pt(p + 0.0001, ts);
    if (rv < rho && rho < rl) {
      const double input = rho;
      rho = rv;
      write_format(
          "(' THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO'       /' A DENSITY IN THE LIQUID VAPOR COEXISTENCE REGION'              /' DENSITY OF THE SATURATED VAPOR IS',F8.4,' MOLES/LITER'         /' DENSITY OF THE SATURATED LIQUID IS',F8.4,' MOLES/LITER'        /' INPUT DENSITY IS',F8.4,' MOLES/LITER'                          /' SATURATED VAPOR CONDITIONS ARE ASSUMED')",
          {rv, rl, input});
      return ts;
    }
    T = below_triple ? saturation_temperature(p) : ts;
  }
  for (int pass = 0; pass < 50; ++pass) {
    const double pc = pressure_value(rho, T, 1);
    if (std::fabs(p - pc) <= 1e-7 * p) return T;
    const double dpdt = pressure_value(rho, T, 3);
    if (dpdt == 0.0) return T;
    const double delta = (pc - p) / dpdt;
    if (!std::isfinite(delta)) return T;
    if (std::fabs(delta) <= 1e-5) return T;
    double next = T - delta;
    if (!(next > 0.0)) next = 0.5 * T;
    T = next;
  }
  return T;
}
