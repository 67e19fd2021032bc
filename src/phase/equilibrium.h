// The equation of state's own liquid-vapour equilibrium and critical point.
//
// Below its critical temperature an isotherm p(rho) of the equation has a
// falling part. The vapour branch is the first rising segment (from
// rho = 0), the liquid branch the last one below 6 DC; at low temperatures
// the equation has further loops between the two, which are no states of the
// fluid. Two phases are in equilibrium when they have equal pressure and
// equal chemical potential (molar Gibbs energy),
//   mu(rho, T) = A_res(rho, T) + p/rho + R T ln rho + (a function of T alone),
// A_res = X5(rho) - X5(0) with X5 the density antiderivative of selector 5
// and R the equation's own. Nothing here prints or throws: every result
// carries its outcome.
#pragma once

#include "fluids/fluid.h"

namespace fluidprop::detail {

// The critical point of the equation itself: the temperature at which the
// smallest slope dp/drho of the isotherm is zero, the density of that
// inflection (dp/drho = d2p/drho2 = 0) and its pressure. found is false when
// the isotherms near TC show no such point (a coefficient set without a
// liquid-vapour region).
struct CriticalPoint {
  double T = 0.0;    // K
  double rho = 0.0;  // mol/L
  double p = 0.0;    // MPa
  bool found = false;
};

enum class EquilibriumOutcome {
  Converged,        // equal pressure and chemical potential to working precision
  OutOfRange,       // T outside [TTP, critical T), p outside [p at TTP, critical p)
  NoTwoPhaseRegion, // the isotherm rises everywhere: T at the critical point to within
                    // what can be resolved (the critical density is returned for both phases)
  NoCrossing,       // the chemical potentials of the two branches do not cross
  NotConverged,     // the iteration did not settle
  NotANumber,       // an input or an evaluation that is not a finite number
};

const char* outcome_name(EquilibriumOutcome outcome);

struct Equilibrium {
  double T = 0.0;           // K
  double p = 0.0;           // MPa
  double rho_liquid = 0.0;  // mol/L
  double rho_vapour = 0.0;  // mol/L
  EquilibriumOutcome outcome = EquilibriumOutcome::NotANumber;
  bool converged() const { return outcome == EquilibriumOutcome::Converged; }
};

// mu(rho, T) without its ideal-gas function of T alone, MPa L/mol (kJ/mol).
double chemical_potential(const Coefficients& f, double rho, double T);

CriticalPoint equation_critical_point(const Coefficients& f);

// The equilibrium at TTP <= T < c.T.
Equilibrium equilibrium_at_temperature(const Coefficients& f, const CriticalPoint& c, double T);

// The equilibrium at a pressure from that at TTP up to (not including) c.p;
// .p is the given pressure.
Equilibrium equilibrium_at_pressure(const Coefficients& f, const CriticalPoint& c, double p);

// The same with the equilibrium at TTP already solved (tp), as a caller that
// keeps it for a fluid passes it instead of having it solved again.
Equilibrium equilibrium_at_pressure(const Coefficients& f, const CriticalPoint& c,
                                    const Equilibrium& tp, double p);

}  // namespace fluidprop::detail
