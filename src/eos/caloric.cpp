// The caloric properties from the equation of state and the ideal gas. Each
// formula has one function below; the single-property functions and the
// one-state form feed them the same selector values.
#include "eos/caloric.h"

#include <cfloat>
#include <cmath>

namespace fluidprop::detail {

namespace {

constexpr double kR = kCaloricR;                     // J/(mol K)
constexpr double kReos = kCaloricRInEquationUnits;  // MPa L/(mol K)
constexpr double kP0 = 0.101325;        // MPa, reference pressure of S0
constexpr double kJ = 1000.0;           // kJ -> J
constexpr double kSound = 1000000.0;    // (MPa L/mol)/(g/mol) -> m^2/s^2

// Cv = Cp0 - R + 1000 Cv_res, Cv_res = -(X6(rho) - X6(0)).
// Defined at rho = 0 as the ideal gas, Cp0 - R.
double cv_of(double c6, double c6_zero, double cp0) { return (c6_zero - c6) * kJ + cp0 - kR; }

// Cp = Cv + 1000 (T/rho^2) (dP/dT)^2 / (dP/drho).
// rho = 0 gives the limit Cv + 1000 R (R of the equation of state), which the
// formula reaches as rho -> 0; so does a density whose square is below the
// smallest normal double (|rho| < 1.5e-154), where T/rho^2 would overflow and
// (dP/dT)^2 underflow (infinity times zero); the limit is exact there to the
// last digit. A vanishing dP/drho (a limit of stability), where Cp is
// infinite, gives DBL_MAX.
double cp_of(const Coefficients& f, double rho, double T, double cv, double dPdT, double dPdrho) {
  if (rho * rho < DBL_MIN) return f.R() * kJ + cv;
  if (dPdrho == 0.0) return DBL_MAX;
  return (T / (rho * rho)) * (dPdT * dPdT) / dPdrho * kJ + cv;
}

// H = H0 + 1000 [T S_res + A_res + (P/rho - R T)], with S_res = X4(rho) - X4(0)
// and A_res = X5(rho) - X5(0); P is the caller's pressure.
// At rho = 0 the residual terms vanish and P/rho is taken as its zero-density
// limit R T (R of the equation of state); P is then not used.
double h_of(const Coefficients& f, double P, double rho, double T, double s, double s0, double a,
            double a0, double h0) {
  const double pv = rho == 0.0 ? f.R() * T : P / rho;
  return T * (s - s0) * kJ + (a - a0) * kJ + h0 + (pv - T * kReos) * kJ;
}

// S = S0(T) - R ln(rho R T / P0) + 1000 (X4(rho) - X4(0)).
// The entropy grows without bound as rho -> 0: rho <= 0 (no real logarithm)
// gives DBL_MAX.
double s_of(double rho, double T, double s, double s0, double s_ig) {
  const double arg = rho * T * kReos / kP0;
  if (!(arg > 0.0)) return DBL_MAX;
  return (s - s0) * kJ - std::log(arg) * kReos * kJ + s_ig;
}

// w = sqrt((Cp/Cv) (dP/drho) 1e6 / WM), for a mechanically stable state
// only: where dP/drho <= 0 (at or beyond the limit of stability) the speed
// of sound is undefined whatever the sign of the radicand (beyond the limit
// Cp is negative too, and the product of two negative factors would pass
// for a speed), and the result is not a number (NaN), which a report field
// shows as its asterisks. So is a radicand that is not positive (Cp/Cv <= 0).
double sound_of(const Coefficients& f, double cv, double cp, double dPdrho) {
  if (!(dPdrho > 0.0)) return NAN;
  const double radicand = (cp / cv) * dPdrho * kSound / f.WM();
  if (!(radicand > 0.0)) return NAN;
  return std::pow(radicand, 0.5);
}

double cv_at(const Coefficients& f, double rho, double T) {
  return cv_of(pressure_value(f, rho, T, 6), pressure_value(f, 0.0, T, 6),
               ideal_gas_function(f, T, 1));
}

}  // namespace

double isochoric_heat_capacity(const Coefficients& f, double rho, double T) { return cv_at(f, rho, T); }

double isobaric_heat_capacity(const Coefficients& f, double rho, double T) {
  const PressureDerivatives d = pressure_derivatives(f, rho, temperature_factors(T));
  return cp_of(f, rho, T, cv_at(f, rho, T), d.dPdT, d.dPdrho);
}

double enthalpy(const Coefficients& f, double P, double rho, double T) {
  const ZeroDensityValues zero = zero_density_values(f, temperature_factors(T));
  return h_of(f, P, rho, T, pressure_value(f, rho, T, 4), zero.S, pressure_value(f, rho, T, 5),
              zero.A, ideal_gas_function(f, T, 3));
}

double entropy(const Coefficients& f, double rho, double T) {
  return s_of(rho, T, pressure_value(f, rho, T, 4), pressure_value(f, 0.0, T, 4),
              ideal_gas_function(f, T, 2));
}

double speed_of_sound(const Coefficients& f, double rho, double T) {
  const PressureDerivatives d = pressure_derivatives(f, rho, temperature_factors(T));
  const double cv = cv_at(f, rho, T);
  return sound_of(f, cv, cp_of(f, rho, T, cv, d.dPdT, d.dPdrho), d.dPdrho);
}

CaloricProperties caloric_properties(const Coefficients& f, double P, double rho, double T,
                                     const EquationValues& eq, const ZeroDensityValues& zero,
                                     const IdealGasValues& ideal) {
  CaloricProperties c;
  c.CV = cv_of(eq.C, zero.C, ideal.cp0);
  c.CP = cp_of(f, rho, T, c.CV, eq.dPdT, eq.dPdrho);
  c.H = h_of(f, P, rho, T, eq.S, zero.S, eq.A, zero.A, ideal.h0);
  c.S = s_of(rho, T, eq.S, zero.S, ideal.s0);
  c.SOUND = sound_of(f, c.CV, c.CP, eq.dPdrho);
  return c;
}

}  // namespace fluidprop::detail
