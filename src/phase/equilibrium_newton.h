// The equation's liquid-vapour equilibrium by Newton from estimates of the
// coexisting densities: a few evaluations of the equation where the full
// solve (equilibrium.h) scans the isotherm for its branches first. Away
// from the critical point the estimates of the saturated-density
// correlations are close enough; where Newton does not settle the outcome
// says so, and the caller takes the full solve.
#pragma once

#include "fluids/fluid.h"
#include "phase/equilibrium.h"

namespace fluidprop::detail {

// At T, from the densities rho_l and rho_v.
Equilibrium equilibrium_newton_t(const Coefficients& f, const CriticalPoint& c, double T,
                                 double rho_l, double rho_v);

// At pressure p, from the temperature T and the densities rho_l, rho_v;
// .p is the given pressure.
Equilibrium equilibrium_newton_p(const Coefficients& f, const CriticalPoint& c, double p, double T,
                                 double rho_l, double rho_v);

}  // namespace fluidprop::detail
