#include "eos/ideal_gas.h"

#include <cmath>

namespace fluidprop::detail {

namespace {

constexpr double kR = kCaloricR;  // J/(mol K), not the equation's R (see kCaloricR)

// Cp0 rows of the para-hydrogen sets (rows 1..8); the constants are rows 10, 11.
constexpr int kShapeRows = 8;

// h(T) = c8 u/(E - 1) - c1/(2T^2) - c2/T + c3 ln T + c4 T + c5 T^2/2 + c6 T^3/3
//        + c7 T^4/4, an antiderivative of Cp0/R (x = u/T, E = e^x).
double enthalpy_integral(const double* c, double T, double x, double E, double lnT) {
  return c[8] * T * x / (E - 1.0) - c[1] / (2.0 * T * T) - c[2] / T + c[3] * lnT + c[4] * T +
         c[5] * T * T / 2.0 + c[6] * T * T * T / 3.0 + c[7] * T * T * T * T / 4.0;
}

// s(T) = c8 [x/(E - 1) - ln(1 - 1/E)] - c1/(3T^3) - c2/(2T^2) - c3/T + c4 ln T
//        + c5 T + c6 T^2/2 + c7 T^3/3, an antiderivative of Cp0/(R T).
double entropy_integral(const double* c, double T, double x, double E, double lnT,
                        double T4inv) {
  return c[8] * (x / (E - 1.0) - std::log(1.0 - 1.0 / E)) - c[1] * T * T4inv / 3.0 -
         c[2] * T * T * T4inv / 2.0 - c[3] / T + c[4] * lnT + c[5] * T + c[6] * T * T / 2.0 +
         c[7] * T * T * T / 3.0;
}

// Cp0 = R [c8 x^2 E/(E - 1)^2 + sum_{i=1..7} c_i T^(i-4)].
double heat_capacity(const double* c, double T, double x, double E, double T4inv) {
  const double Em1 = E - 1.0;
  double cp = c[8] * x * x * E / (Em1 * Em1);
  double power = T4inv;
  for (int i = 1; i <= 7; ++i) {
    power = power * T;
    cp = cp + c[i] * power;
  }
  return cp * kR;
}

// R h(T) and R s(T) of the set c, without its integration constants.
IdealGasIntegrals integrals_of(const double* c, double T) {
  const double x = c[9] / T;
  const double E = std::exp(x);
  const double lnT = std::log(T);
  const double T4inv = 1.0 / (T * T * T * T);
  return {kR * enthalpy_integral(c, T, x, E, lnT), kR * entropy_integral(c, T, x, E, lnT, T4inv)};
}

// Adds (sign +1) or subtracts (sign -1) the integrals of c at Tj to its
// constants (rows 10, 11).
void shift_constants(double* c, double Tj, double sign) {
  const IdealGasIntegrals in = integrals_of(c, Tj);
  c[10] = c[10] + sign * in.h;
  c[11] = c[11] + sign * in.s;
}

}  // namespace

// Para-hydrogen: column 2 holds the set for T >= 140 K, rows 1..8 of column 3
// the set for 40 K <= T < 140 K, below 40 K Cp0 = 2.5000315 R. At each
// junction the constants are shifted by the difference of the two sets'
// integrals, so H0 and S0 are continuous there and equal the column-2
// functions from 140 K up. The file's column 1 is not used. Every other
// fluid has one set, column 1.
void derive_ideal_gas_sets(Coefficients& f) {
  double(&set)[3][12] = f.ideal_gas_sets;
  const int source = f.IPH2() == 1 ? 2 : 1;
  for (int i = 1; i <= 11; ++i) set[0][i] = f.cpig(i, source);
  if (f.IPH2() != 1) {
    for (int i = 1; i <= 11; ++i) set[1][i] = set[2][i] = set[0][i];
    return;
  }
  for (int i = 1; i <= 11; ++i) set[1][i] = set[0][i];
  shift_constants(set[1], 140.0, 1.0);
  for (int i = 1; i <= kShapeRows; ++i) set[1][i] = f.cpig(i, 3);
  shift_constants(set[1], 140.0, -1.0);
  for (int i = 1; i <= 11; ++i) set[2][i] = set[1][i];
  shift_constants(set[2], 40.0, 1.0);
  for (int i = 1; i <= kShapeRows; ++i) set[2][i] = 0.0;
  set[2][4] = 2.5000315;
  shift_constants(set[2], 40.0, -1.0);
}

// The set in force at T; the para-hydrogen ranges are strict at 140 K and 40 K.
const double* ideal_gas_set(const Coefficients& f, double T) {
  if (f.IPH2() == 1) {
    if (T < 40.0) return f.ideal_gas_sets[2];
    if (T < 140.0) return f.ideal_gas_sets[1];
  }
  return f.ideal_gas_sets[0];
}

// R h(T), R s(T) of the set in force at T, without the integration constants.
IdealGasIntegrals ideal_gas_integrals(const Coefficients& f, double T) {
  return integrals_of(ideal_gas_set(f, T), T);
}

// Cp0 = R [c8 x^2 E/(E - 1)^2 + sum_{i=1..7} c_i T^(i-4)]   (selector 1, default)
// S0  = R s(T) + c11, at 0.101325 MPa                          (selector 2)
// H0  = R h(T) + c10                                           (selector 3)
// with x = u/T, u = c9, E = e^x, c the set in force at T.
double ideal_gas_function(const Coefficients& f, double T, int selector) {
  const double* c = ideal_gas_set(f, T);
  const double x = c[9] / T;
  const double E = std::exp(x);
  const double T4inv = 1.0 / (T * T * T * T);
  switch (selector) {
    case 2: return kR * entropy_integral(c, T, x, E, std::log(T), T4inv) + c[11];
    case 3: return kR * enthalpy_integral(c, T, x, E, std::log(T)) + c[10];
    default: return heat_capacity(c, T, x, E, T4inv);
  }
}

IdealGasValues ideal_gas_values(const Coefficients& f, double T) {
  const double* c = ideal_gas_set(f, T);
  const double x = c[9] / T;
  const double E = std::exp(x);
  const double T4inv = 1.0 / (T * T * T * T);
  const double lnT = std::log(T);
  return {heat_capacity(c, T, x, E, T4inv), kR * entropy_integral(c, T, x, E, lnT, T4inv) + c[11],
          kR * enthalpy_integral(c, T, x, E, lnT) + c[10]};
}

}  // namespace fluidprop::detail
