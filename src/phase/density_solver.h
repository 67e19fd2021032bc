#pragma once

#include <cmath>

#include "fluids/fluid.h"

namespace fluidprop::detail {

// How a density solve ended. SearchFailed: no density pair enclosing p was
// found and the isotherm march found no crossing either (the density is the
// one the search started from: for density_from_pt the last Newton iterate); SecantRanOut: the secant stage used up
// its passes (the density is its last iterate); Marched: the root of the
// isotherm march gave the root (in place of one that was not acceptable, or
// of a bracket search that found no pair); NotANumber: p or T was not a
// number (the density is not a number either).
enum class DensityOutcome { Converged, Marched, SearchFailed, SecantRanOut, NotANumber };

struct DensitySolution {
  double rho;  // mol/L
  DensityOutcome outcome;
  // Where density_from_pt's Newton ended the solve: the pressure and dp/drho
  // it evaluated at rho (NaN for any other end), for a caller that takes
  // the root further.
  double p_at = NAN, dpdrho = NAN;
  // The vapour pressure that chose the first estimate's side (NaN where the
  // supercritical estimate was taken).
  double p_sat = NAN;
  bool failed() const {
    return outcome == DensityOutcome::SearchFailed || outcome == DensityOutcome::SecantRanOut;
  }
};

// Below this pressure (MPa) density_from_pt gives the ideal gas's density
// p/(R T), which is the root to rounding: the virial terms are some 1e-140 of
// it, while the solve's squares of density and pressure underflow below
// about 1e-155 MPa and its root loses its digits (15 % off at 1e-200 MPa).
constexpr double kIdealGasPressure = 1e-150;

DensitySolution density_from_pt(const Coefficients& f, double p, double T);
// density_from_pt at four (p, T) at once, out[i] bit for bit that of
// (p[i], T[i]): the Newton passes of the four share each evaluation.
void density_from_pt4(const Coefficients& f, const double p[4], const double T[4],
                      DensitySolution out[4]);
DensitySolution density_newton(const Coefficients& f, double p, double T, double rho0);
DensitySolution density_bracket(const Coefficients& f, double p, double T, double rho);

}  // namespace fluidprop::detail
