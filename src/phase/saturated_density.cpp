// Saturated liquid and vapour density estimates (starting values of the
// density solver), general and hydrocarbon families.
#include "phase/saturated_density.h"

#include <cmath>

#include "fluids/fluid.h"

namespace fluidprop::detail {

namespace {

// Shared frame of the general forms: the correlation is evaluated at
// Te = min(T, N), N the integer part of TC, and between N and 0.99999 TC the
// value at N is moved linearly toward DC:  rho = rho(N) - (rho(N) - DC)(T - N).
// anchor is DLTP (liquid) or DSAT(21) (vapour); the sum uses DSAT(first) ln x
// and the power terms DSAT(first+1 .. last) with exponents -1, -2/3, -1/3,
// 1/3, 2/3, 1, 4/3, ... (integers over 3, skipping 0).
double general_form(const Coefficients& f, double T, double anchor, int first, int last) {
  if (T >= 0.99999 * f.TC()) return f.DC();
  const double n = std::trunc(f.TC());
  const double te = T > n ? n : T;
  const double x = (te - f.TC()) / (f.TTP() - f.TC());
  double s = f.DSAT[first] * std::log(x);
  int num = -3;
  for (int k = first + 1; k <= last; ++k) {
    s += f.DSAT[k] * (1.0 - std::pow(x, num / 3.0));
    ++num;
    if (num == 0) ++num;
  }
  const double rho = f.DC() + (anchor - f.DC()) * std::exp(s);
  if (T > n) return rho - (rho - f.DC()) * (T - n);
  return rho;
}

}  // namespace

// rho_L = DC + (DLTP - DC) exp(DSAT(14) ln x + sum_15..20 DSAT(k)(1 - x^e))
double saturated_liquid_density(const Coefficients& f, double T) {
  if (f.IHC() == 1) return saturated_liquid_density_hc(f, T);
  return general_form(f, T, f.DLTP(), 14, 20);
}

// rho_V = DC + (DSAT(21) - DC) exp(DSAT(1) ln x + sum_2..13 DSAT(k)(1 - x^e))
double saturated_vapour_density(const Coefficients& f, double T) {
  if (f.IHC() == 1) return saturated_vapour_density_hc(f, T);
  return general_form(f, T, f.DSAT[21], 1, 13);
}

// x = (T - TC)/(TTP - TC);
// s = D7 ln x + D8 (1 - 1/x) + D9 (1 - x^(-2/3)) + D10 (1 - x^(-1/3))
//     + D11 (1 - x^(1/3)) + D12 (1 - x^(2/3)) + D13 (1 - x);
// rho_L = DC + (DLTP - DC) exp(s); DC from TC upward.
double saturated_liquid_density_hc(const Coefficients& f, double T) {
  if (T >= f.TC()) return f.DC();
  const double x = (T - f.TC()) / (f.TTP() - f.TC());
  const double s = f.DSAT[7] * std::log(x) + f.DSAT[8] * (1.0 - 1.0 / x) +
                   f.DSAT[9] * (1.0 - std::pow(x, -2.0 / 3.0)) +
                   f.DSAT[10] * (1.0 - std::pow(x, -1.0 / 3.0)) +
                   f.DSAT[11] * (1.0 - std::pow(x, 1.0 / 3.0)) +
                   f.DSAT[12] * (1.0 - std::pow(x, 2.0 / 3.0)) + f.DSAT[13] * (1.0 - x);
  return f.DC() + (f.DLTP() - f.DC()) * std::exp(s);
}

// tau = (TC - T)/(TC - TTP), w = TC tau / T, L = ln(DC/DSAT(21));
// S = D1 w + D2 tau^D22 + D3 tau + D4 tau^(4/3) + D5 tau^(5/3) + D6 tau^2;
// rho_V = DC exp(-L S); DC from TC upward.
double saturated_vapour_density_hc(const Coefficients& f, double T) {
  if (T >= f.TC()) return f.DC();
  const double l = std::log(f.DC() / f.DSAT[21]);
  const double tau = (f.TC() - T) / (f.TC() - f.TTP());
  const double w = f.TC() * tau / T;
  const double s = f.DSAT[1] * w + f.DSAT[2] * std::pow(tau, f.DSAT[22]) + f.DSAT[3] * tau +
                   f.DSAT[4] * std::pow(tau, 4.0 / 3.0) + f.DSAT[5] * std::pow(tau, 5.0 / 3.0) +
                   f.DSAT[6] * tau * tau;
  return f.DC() * std::exp(-l * s);
}

}  // namespace fluidprop::detail
