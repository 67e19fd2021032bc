// Viscosity and thermal conductivity of one state together.
#pragma once

#include "eos/pressure_function.h"
#include "fluids/fluid.h"
#include "transport/critical_enhancement.h"

namespace fluidprop::detail {

// What depends on the fluid alone: computed once per fluid (a table keeps
// one for all its rows).
struct TransportConstants {
  CriticalConstants critical;
};
TransportConstants transport_constants(const Coefficients& f);

// The equation-of-state and ideal-gas values of the state that the
// correlations use: dP/drho and dP/dT at (rho, T), Cp0 at T.
struct TransportInputs {
  double dPdrho, dPdT, cp0;
};

struct TransportProperties {
  double viscosity;     // micro-Pa s, as viscosity()
  double conductivity;  // W/(m K), as thermal_conductivity()
};

// Both properties, each bit-identical to its own function: the powers,
// logarithms and viscosity that the two share are computed once, and the
// critical enhancement takes the state's derivatives and viscosity where
// its density (1000 rho_m / M, rounded) is the state's own.
TransportProperties transport_properties(const Coefficients& f, const TransportConstants& k, double rho,
                                         const TemperatureFactors& t, const TransportInputs& in);

}  // namespace fluidprop::detail
