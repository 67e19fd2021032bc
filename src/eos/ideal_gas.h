#pragma once

// Ideal-gas Cp0 (selector 1, default), S0 at 0.101325 MPa (2), H0 (3).
double ideal_gas_function(double T, int selector);

// Enthalpy and entropy integrals of column 1 of CPIG into H2REF(1), H2REF(2).
void ideal_gas_integrals(double T);
