#pragma once

#include "fluids/fluid.h"

namespace fluidprop::detail {

double melting_pressure(const Coefficients& f, double T);     // MPa
double melting_temperature(const Coefficients& f, double p);  // K

// The smallest pressure of a state, MPa: below about 1e-305 the density of
// the gas, p/(R T), is no longer a normal double, its digits are lost to
// underflow and the density solve fails (a negative density, an infinite
// entropy). No fluid's range comes anywhere near it.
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
