#pragma once

#include "eos/ideal_gas.h"
#include "eos/pressure_function.h"
#include "fluids/fluid.h"

namespace fluidprop::detail {

double isochoric_heat_capacity(const Coefficients& f, double rho, double T);   // J/(mol K)
double isobaric_heat_capacity(const Coefficients& f, double rho, double T);    // J/(mol K)
double enthalpy(const Coefficients& f, double P, double rho, double T);        // J/mol
double entropy(const Coefficients& f, double rho, double T);                   // J/(mol K)
double speed_of_sound(const Coefficients& f, double rho, double T);            // m/s

// The five of one state at once, each bit-identical to its function above,
// from one evaluation of the equation: eq = evaluate_derived(f, rho, t),
// zero = zero_density_values(f, t), ideal = ideal_gas_values(f, T), at
// t = temperature_factors(T). P is the caller's pressure (for H).
struct CaloricProperties {
  double CV, CP, H, S, SOUND;
};
CaloricProperties caloric_properties(const Coefficients& f, double P, double rho, double T,
                                     const EquationValues& eq, const ZeroDensityValues& zero,
                                     const IdealGasValues& ideal);

}  // namespace fluidprop::detail
