#pragma once

#include "fluids/fluid.h"

namespace fluidprop::detail {

double melting_pressure(const Coefficients& f, double T);     // MPa
double melting_temperature(const Coefficients& f, double p);  // K

// The smallest pressure of a state, MPa: near it the gas density, about
// p/(R T), and p/rho in the enthalpy are still normal doubles with all their
// digits (below about 1e-305 they are not: a negative density, an infinite
// entropy near the smallest double). No fluid's range comes anywhere near it.
constexpr double kSmallestPressure = 1e-300;

// Whether a state (p MPa, T K) lies in the range of the equation and below
// the melting curve; for a solid the melting temperature at p.
struct StateVerdict {
  enum Kind { Accepted, PressureOutOfRange, TemperatureOutOfRange, SolidPhase } kind;
  double melting_temperature;  // K, SolidPhase only
  bool accepted() const { return kind == Accepted; }
};
StateVerdict check_state(const Coefficients& f, double p, double T);

}  // namespace fluidprop::detail
