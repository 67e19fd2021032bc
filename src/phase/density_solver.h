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

DensitySolution density_from_pt(const Coefficients& f, double p, double T);
DensitySolution density_newton(const Coefficients& f, double p, double T, double rho0);
DensitySolution density_bracket(const Coefficients& f, double p, double T, double rho);

}  // namespace fluidprop::detail
