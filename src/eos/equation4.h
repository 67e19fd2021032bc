// The equation of state for four states at once: along an array or a table
// the dependent chains of one state (the exponential, the 32 ordered
// additions, the divisions) overlap with those of three others. Lane i of
// every result is bit for bit the single-state function's at (rho[i], t[i]).
#pragma once

#include "eos/pressure_function.h"
#include "fluids/fluid.h"

namespace fluidprop::detail {

// pressure_and_slope at four states (t[i]: the factors of lane i's T).
void pressure_and_slope4(const Coefficients& f, const double rho[4], const TemperatureFactors t[4],
                         PressureSlope out[4]);

// evaluate_derived at four states.
void evaluate_derived4(const Coefficients& f, const double rho[4], const TemperatureFactors t[4],
                       EquationValues out[4]);

// evaluate_equation at four states.
void evaluate_equation4(const Coefficients& f, const double rho[4], const double T[4],
                        EquationValues out[4]);

// Whether the four lanes run in 256-bit vectors on this processor (AVX2);
// elsewhere, and in the x87 build, they are four single-state calls.
bool four_lanes_in_vectors();

}  // namespace fluidprop::detail
