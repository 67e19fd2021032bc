// States by any two of P, T, D, E, H, S and Q (the vapour fraction).
//
// A state of the range is either a single phase on the stable branch of the
// equation (dp/drho > 0; below the equation's critical temperature the
// liquid where p is above the equilibrium pressure at T, the vapour where it
// is below), or a two-phase state of the equation's own equilibrium (equal
// pressure and Gibbs energy) between the triple point and the equation's
// critical point. A two-phase state is the lever rule between the saturated
// phases: v, e, h and s linear in Q, D = 1 / ((1 - Q)/rho_l + Q/rho_v).
// The range is that of the state check: 0 < P <= PMAX, TMIN <= T <= TMAX,
// P at or below the melting pressure at T.
//
// Every solver here is a bounded iteration (bracket and Newton, bisection
// where Newton leaves the bracket), returns an outcome and prints nothing.
// Single-phase states are solved to the rounding of the equation: the
// density is the root of p(rho, T) = P on its branch to the last bits.
//
// Units: P MPa, T K, D mol/L, E and H J/mol, S J/(mol K), Q mol/mol.
#pragma once

#include <limits>

#include "eos/pressure_function.h"
#include "fluids/fluid.h"
#include "phase/equilibrium.h"

namespace fluidprop::detail {

// The input pairs; the first named property is the one whose value range is
// checked first (an OutOfRange), the second the one whose reachable range at
// the first a NoState gives.
//  TH: along an isotherm h need not be monotonic in the density (in the
//  liquid h falls with p to a minimum where T (dv/dT)_p = v and rises
//  beyond it; in a supercritical gas it falls from the ideal gas's to a
//  minimum and rises again). Where two states of the range have the given
//  H, the one of lower density is returned and FlashResult::ambiguous is
//  set. In a gas at low pressure h differs from the ideal gas's by little,
//  and the density is only as good as rounding(H) / |rho dH/drho|.
//  HS: where s hardly changes with p along the isenthalp ((ds/dln p)_h =
//  -1000 p v/T small: a liquid or nearly liquid mixture at a low pressure)
//  the state is that of the given H and S to their rounding, its T and Q
//  less well; next to the critical point (within about 1e-4 Tc) it can end
//  NotConverged, never with another state.
//  Near the critical point (within 1e-2 .. 1e-4 Tc) the other pairs give T
//  and D to 1e-9 and Q to 1e-8.
enum class FlashPair { PH, PS, PE, HS, TS, DH, DS, DE, TQ, PQ, TH };

const char* pair_name(FlashPair pair);  // "PH", "PS", ...

enum class FlashOutcome {
  Converged,
  NoState,       // no state of the range has the second value at the first: lo, hi
                 // is the range it reaches there (either end may be infinite)
  OutOfRange,    // the first value (or, for HS, the pair) lies outside the range
  NotANumber,    // an input that is not a finite number
  NotConverged,  // an iteration ran out of passes or found no root where one was
                 // bracketed (its last iterate, if any, is returned)
};

const char* outcome_name(FlashOutcome outcome);

// The molar properties of a single phase at (rho, T), with the equation's
// own pressure: what the solvers match and what their tests compare.
struct PhaseProperties {
  double P, E, H, S;
};
PhaseProperties phase_properties(const Coefficients& f, double rho, double T);

struct FlashResult {
  static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  double P = nan;           // MPa: the input, the equation's p(D, T), or the equilibrium's
  double T = nan;           // K
  double D = nan;           // mol/L: the mixture's in two-phase
  double Q = nan;           // vapour fraction 0..1 in two-phase; NaN in one phase
  double rho_liquid = nan;  // mol/L: the saturated liquid's in two-phase
  double rho_vapour = nan;  // mol/L: the saturated vapour's in two-phase
  // Two-phase: both saturated phases as the flash evaluated them, so that the
  // mixture's E, H, S = (1 - Q) liquid + Q vapour need no evaluation more.
  PhaseProperties liquid{nan, nan, nan, nan}, vapour{nan, nan, nan, nan};
  FlashOutcome outcome = FlashOutcome::NotANumber;
  double lo = nan, hi = nan;  // NoState: the reachable range of the second value
  bool ambiguous = false;     // TH: a denser state of the range has the same H
  bool converged() const { return outcome == FlashOutcome::Converged; }
  bool two_phase() const { return Q == Q; }
};

// What the flashes need of a fluid besides its coefficients: the equation's
// critical point (equation_critical_point) and its equilibrium at the triple
// point (equilibrium_at_temperature at TTP), solved once by the caller; and,
// where the caller keeps them, the fluid's zero-density integrals
// (zero_density_integrals), which spare each evaluation their divisions
// (the results are the same to the bit).
struct FlashFluid {
  const Coefficients& f;
  const CriticalPoint& critical;
  const Equilibrium& triple;
  const ZeroDensityIntegrals* zero = nullptr;
};

// The state of a pair of values a (the first named) and b.
FlashResult flash(const FlashFluid& fluid, FlashPair pair, double a, double b);

FlashResult flash_ph(const FlashFluid& fluid, double P, double H);
FlashResult flash_ps(const FlashFluid& fluid, double P, double S);
FlashResult flash_pe(const FlashFluid& fluid, double P, double E);
FlashResult flash_hs(const FlashFluid& fluid, double H, double S);
FlashResult flash_ts(const FlashFluid& fluid, double T, double S);
FlashResult flash_th(const FlashFluid& fluid, double T, double H);
FlashResult flash_dh(const FlashFluid& fluid, double D, double H);
FlashResult flash_ds(const FlashFluid& fluid, double D, double S);
FlashResult flash_de(const FlashFluid& fluid, double D, double E);
FlashResult flash_tq(const FlashFluid& fluid, double T, double Q);
FlashResult flash_pq(const FlashFluid& fluid, double P, double Q);

// The equilibrium at T (TTP <= T < critical T) or at P (triple-point to
// critical pressure) as equilibrium_at_temperature and equilibrium_at_pressure
// give it, by Newton on both phases from the saturation estimates of the
// coefficient file; where that does not settle on two distinct stable
// phases (close to the critical point) the result of those two functions.
Equilibrium fast_equilibrium_at_temperature(const FlashFluid& fluid, double T);
Equilibrium fast_equilibrium_at_pressure(const FlashFluid& fluid, double P);

}  // namespace fluidprop::detail
