#pragma once

#include "fluids/fluid.h"
#include "phase/density_solver.h"

namespace fluidprop::detail {

// A state point completed from (rho, T) or (p, rho): the missing value, the
// density of the state (the saturated vapour's when the input lies in the
// coexistence region) and the saturated densities solved for the test.
struct Completion {
  enum Coexistence {
    None,                 // single phase (or no test made)
    SaturatedVapourByDT,  // coexistence found from (rho, T)
    SaturatedVapourByPD,  // coexistence found from (p, rho)
  };
  double value;            // p MPa (from rho, T) or T K (from p, rho)
  double rho;              // mol/L: the input, or rho_v in the coexistence region
  double input_rho;        // mol/L as given
  Coexistence coexistence;
  bool solved_saturated;   // vapour and liquid hold the densities of the test
  bool searched_isochore;  // (p, rho): the Newton ran out of passes and T is the
                           // bracketing search's (NaN: no T of the range)
  double test_T;           // K: the temperature of the test
  double vapour_p;         // MPa: the pressure rho_v was solved at
  double liquid_p;         // MPa: the pressure rho_l was solved at (below the
                           // triple point rho_l is DLTP, not solved)
  DensitySolution vapour;  // rho_v (solved first)
  DensitySolution liquid;  // rho_l (solved second; DLTP below the triple point)
};

Completion pressure_from_dt(const Coefficients& f, double rho, double T);
Completion temperature_from_pd(const Coefficients& f, double p, double rho);

}  // namespace fluidprop::detail
