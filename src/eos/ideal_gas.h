#pragma once

#include "fluids/fluid.h"

namespace fluidprop::detail {

// Ideal-gas Cp0 (selector 1, default) J/(mol K), S0 at 0.101325 MPa (2)
// J/(mol K), H0 (3) J/mol.
double ideal_gas_function(const Coefficients& f, double T, int selector);

// The three at once, each bit-identical to its selector (one exponential
// and one logarithm of T shared).
struct IdealGasValues {
  double cp0;  // J/(mol K), selector 1
  double s0;   // J/(mol K), selector 2
  double h0;   // J/mol, selector 3
};
IdealGasValues ideal_gas_values(const Coefficients& f, double T);

// R h(T) and R s(T): the enthalpy and entropy integrals of the coefficient
// set in force at T, without its integration constants.
struct IdealGasIntegrals {
  double h;  // J/mol
  double s;  // J/(mol K)
};
IdealGasIntegrals ideal_gas_integrals(const Coefficients& f, double T);

// The coefficient set (rows 1..11, 1-based) that the ideal-gas functions
// evaluate at T.
const double* ideal_gas_set(const Coefficients& f, double T);

// Fills f.ideal_gas_sets from the file's columns: done once at load.
void derive_ideal_gas_sets(Coefficients& f);

}  // namespace fluidprop::detail
