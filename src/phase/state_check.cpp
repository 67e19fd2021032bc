// Range of the equation of state and the melting curve.
#include "phase/state_check.h"

#include <cmath>

namespace fluidprop::detail {

// p_m = a + b T^c: MELT(4..6) for para-hydrogen from 22 K up, else MELT(1..3).
double melting_pressure(const Coefficients& f, double T) {
  if (f.IPH2() == 1 && T >= 22.0) return f.MELT(4) + f.MELT(5) * std::pow(T, f.MELT(6));
  return f.MELT(1) + f.MELT(2) * std::pow(T, f.MELT(3));
}

// T_m = ((p - a)/b)^(1/c): MELT(4..6) for para-hydrogen from 31.64 MPa up.
double melting_temperature(const Coefficients& f, double p) {
  if (f.IPH2() == 1 && p >= 31.64)
    return std::pow((p - f.MELT(4)) / f.MELT(5), 1.0 / f.MELT(6));
  return std::pow((p - f.MELT(1)) / f.MELT(2), 1.0 / f.MELT(3));
}

// Accepts a state with kSmallestPressure <= p <= PMAX, TMIN <= T <= TMAX and
// p at or below the melting pressure; otherwise the first failing test
// decides the verdict. A pressure of zero or below has no state of the
// equation and fails the pressure test, and so does one too small to solve
// (see kSmallestPressure); a value that is not a number fails its range test.
StateVerdict check_state(const Coefficients& f, double p, double T) {
  if (!(p >= kSmallestPressure) || p > f.PMAX()) return {StateVerdict::PressureOutOfRange, 0.0};
  if (!(T >= f.TMIN() && T <= f.TMAX())) return {StateVerdict::TemperatureOutOfRange, 0.0};
  if (p <= melting_pressure(f, T)) return {StateVerdict::Accepted, 0.0};
  return {StateVerdict::SolidPhase, melting_temperature(f, p)};
}

}  // namespace fluidprop::detail
