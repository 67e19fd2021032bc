#include "eos/ideal_gas.h"

#include <cmath>

#include "fluids/blocks.h"

namespace {

constexpr double kR = 8.31434;  // J/(mol K); the ideal-gas functions' own constant

// Cp0 rows of the para-hydrogen sets (rows 1..8); the constants are rows 10, 11.
constexpr int kShapeRows = 8;

// h(T) = c8 u/(E - 1) - c1/(2T^2) - c2/T + c3 ln T + c4 T + c5 T^2/2 + c6 T^3/3
//        + c7 T^4/4, an antiderivative of Cp0/R (x = u/T, E = e^x).
double enthalpy_integral(double T, double x, double E, double lnT) {
  const double* c = &CPIG[0];
  return c[8] * T * x / (E - 1.0) - c[1] / (2.0 * T * T) - c[2] / T + c[3] * lnT + c[4] * T +
         c[5] * T * T / 2.0 + c[6] * T * T * T / 3.0 + c[7] * T * T * T * T / 4.0;
}

// s(T) = c8 [x/(E - 1) - ln(1 - 1/E)] - c1/(3T^3) - c2/(2T^2) - c3/T + c4 ln T
//        + c5 T + c6 T^2/2 + c7 T^3/3, an antiderivative of Cp0/(R T).
double entropy_integral(double T, double x, double E, double lnT, double T4inv) {
  const double* c = &CPIG[0];
  return c[8] * (x / (E - 1.0) - std::log(1.0 - 1.0 / E)) - c[1] * T * T4inv / 3.0 -
         c[2] * T * T * T4inv / 2.0 - c[3] / T + c[4] * lnT + c[5] * T + c[6] * T * T / 2.0 +
         c[7] * T * T * T / 3.0;
}

// Adds (sign +1) or subtracts (sign -1) the integrals at Tj to the constants
// of column 1, through H2REF as the set-up defines it.
void shift_constants(double Tj, double sign) {
  ideal_gas_integrals(Tj);
  cpig(10, 1) = cpig(10, 1) + sign * H2REF[1];
  cpig(11, 1) = cpig(11, 1) + sign * H2REF[2];
}

// Para-hydrogen: column 1 becomes the set of T's range. Column 2 holds the set
// for T >= 140 K, rows 1..8 of column 3 the set for 40 K <= T < 140 K, below
// 40 K Cp0 = 2.5000315 R. At each junction the constants are shifted by the
// difference of the two sets' integrals, so H0 and S0 are continuous there and
// equal the column-2 functions from 140 K up. Rebuilt on every call: no result
// depends on an earlier call, and the file's column 1 is never used.
void set_up_para_hydrogen(double T) {
  for (int i = 1; i <= 11; ++i) cpig(i, 1) = cpig(i, 2);
  if (T < 140.0) {
    shift_constants(140.0, 1.0);
    for (int i = 1; i <= kShapeRows; ++i) cpig(i, 1) = cpig(i, 3);
    shift_constants(140.0, -1.0);
    if (T < 40.0) {
      shift_constants(40.0, 1.0);
      for (int i = 1; i <= kShapeRows; ++i) cpig(i, 1) = 0.0;
      cpig(4, 1) = 2.5000315;
      shift_constants(40.0, -1.0);
    }
  }
}

}  // namespace

// H2REF(1) = R h(T), H2REF(2) = R s(T) from column 1 of CPIG, without the
// integration constants (rows 10, 11).
void ideal_gas_integrals(double T) {
  const double x = cpig(9, 1) / T;
  const double E = std::exp(x);
  const double lnT = std::log(T);
  const double T4inv = 1.0 / (T * T * T * T);
  H2REF[1] = kR * enthalpy_integral(T, x, E, lnT);
  H2REF[2] = kR * entropy_integral(T, x, E, lnT, T4inv);
}

// Cp0 = R [c8 x^2 E/(E - 1)^2 + sum_{i=1..7} c_i T^(i-4)]   (selector 1, default)
// S0  = R s(T) + c11, at 0.101325 MPa                          (selector 2)
// H0  = R h(T) + c10                                           (selector 3)
// with x = u/T, u = c9, E = e^x, c_i = CPIG(i,1). For para-hydrogen (IPH2 = 1)
// column 1 is first rebuilt for T's range (and rewritten in the block).
double ideal_gas_function(double T, int selector) {
  if (IPH2() == 1) set_up_para_hydrogen(T);
  const double* c = &CPIG[0];
  const double x = c[9] / T;
  const double E = std::exp(x);
  const double T4inv = 1.0 / (T * T * T * T);
  switch (selector) {
    case 2: return kR * entropy_integral(T, x, E, std::log(T), T4inv) + c[11];
    case 3: return kR * enthalpy_integral(T, x, E, std::log(T)) + c[10];
    default: {
      const double Em1 = E - 1.0;
      double cp = c[8] * x * x * E / (Em1 * Em1);
      double power = T4inv;
      for (int i = 1; i <= 7; ++i) {
        power = power * T;
        cp = cp + c[i] * power;
      }
      return cp * kR;
    }
  }
}
