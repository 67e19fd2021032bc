#include "eos/caloric.h"

#include <cfloat>
#include <cmath>

#include "eos/ideal_gas.h"
#include "eos/pressure_function.h"

namespace {

constexpr double kR = 8.31434;          // J/(mol K)
constexpr double kReos = 0.00831434;    // MPa L/(mol K)
constexpr double kP0 = 0.101325;        // MPa, reference pressure of S0
constexpr double kJ = 1000.0;           // kJ -> J
constexpr double kSound = 1000000.0;    // (MPa L/mol)/(g/mol) -> m^2/s^2

}  // namespace

// Cv = Cp0 - R + 1000 Cv_res, Cv_res = -(X6(rho) - X6(0)).
// Defined at rho = 0 as the ideal gas, Cp0 - R.
double isochoric_heat_capacity(const Fluid& f, double rho, double T) {
  const double a = pressure_value(f, rho, T, 6);
  const double b = pressure_value(f, 0.0, T, 6);
  const double c = ideal_gas_function(f, T, 1);
  return (b - a) * kJ + c - kR;
}

// Cp = Cv + 1000 (T/rho^2) (dP/dT)^2 / (dP/drho).
// rho = 0 gives the limit Cv + 1000 R (R of the equation of state), which the
// formula reaches as rho -> 0; so does a density whose square is below the
// smallest normal double (|rho| < 1.5e-154), where T/rho^2 would overflow and
// (dP/dT)^2 underflow (infinity times zero); the limit is exact there to the
// last digit. A vanishing dP/drho (a limit of stability), where Cp is
// infinite, gives DBL_MAX.
double isobaric_heat_capacity(const Fluid& f, double rho, double T) {
  const double cv = isochoric_heat_capacity(f, rho, T);
  const double dT = pressure_value(f, rho, T, 3);
  const double drho = pressure_value(f, rho, T, 2);
  if (rho * rho < DBL_MIN) return f.R() * kJ + cv;
  if (drho == 0.0) return DBL_MAX;
  return (T / (rho * rho)) * (dT * dT) / drho * kJ + cv;
}

// H = H0 + 1000 [T S_res + A_res + (P/rho - R T)], with S_res = X4(rho) - X4(0)
// and A_res = X5(rho) - X5(0); P is the caller's pressure.
// At rho = 0 the residual terms vanish and P/rho is taken as its zero-density
// limit R T (R of the equation of state); P is then not used.
double enthalpy(const Fluid& f, double P, double rho, double T) {
  const double s = pressure_value(f, rho, T, 4);
  const double a = pressure_value(f, rho, T, 5);
  const double s0 = pressure_value(f, 0.0, T, 4);
  const double a0 = pressure_value(f, 0.0, T, 5);
  const double h = ideal_gas_function(f, T, 3);
  const double pv = rho == 0.0 ? f.R() * T : P / rho;
  return T * (s - s0) * kJ + (a - a0) * kJ + h + (pv - T * kReos) * kJ;
}

// S = S0(T) - R ln(rho R T / P0) + 1000 (X4(rho) - X4(0)).
// The entropy grows without bound as rho -> 0: rho <= 0 (no real logarithm)
// gives DBL_MAX.
double entropy(const Fluid& f, double rho, double T) {
  const double s = pressure_value(f, rho, T, 4);
  const double s0 = pressure_value(f, 0.0, T, 4);
  const double s_ig = ideal_gas_function(f, T, 2);
  const double arg = rho * T * kReos / kP0;
  if (!(arg > 0.0)) return DBL_MAX;
  return (s - s0) * kJ - std::log(arg) * kReos * kJ + s_ig;
}

// w = sqrt((Cp/Cv) (dP/drho) 1e6 / WM).
// Where dP/drho vanishes, Cp is infinite but w^2 has the finite limit
// (T/rho^2)(dP/dT)^2 1000/Cv 1e6/WM, which is used there. A radicand that is
// not positive (a mechanically unstable state, dP/drho < 0 or Cp/Cv < 0)
// has no real root: the speed of sound is undefined there and the result is
// not a number (NaN), which a report field shows as its asterisks.
double speed_of_sound(const Fluid& f, double rho, double T) {
  const double drho = pressure_value(f, rho, T, 2);
  const double cp = isobaric_heat_capacity(f, rho, T);
  const double cv = isochoric_heat_capacity(f, rho, T);
  double radicand;
  if (drho == 0.0 && rho != 0.0) {
    const double dT = pressure_value(f, rho, T, 3);
    radicand = (T / (rho * rho)) * (dT * dT) * kJ / cv * kSound / f.WM();
  } else {
    radicand = (cp / cv) * drho * kSound / f.WM();
  }
  if (!(radicand > 0.0)) return NAN;
  return std::pow(radicand, 0.5);
}
