// The dilute-gas correlations written out term by term from their published
// forms, for comparison with the library's evaluation.
#pragma once
#include <cmath>

#include "fluids/fluid.h"

using namespace fluidprop::detail;

namespace dilute_gas {

// General family: sum_{i=1..9} c_i T^((i-4)/3) with c 1-based (c[1] the
// first coefficient); also the sum of the magnitudes of the terms, the scale
// of its rounding.
struct Sum {
  double value, scale;
};
inline Sum power_sum(const double* c, double T) {
  Sum s{0.0, 0.0};
  for (int i = 1; i <= 9; ++i) {
    const double term = c[i] * std::pow(T, (i - 4) / 3.0);
    s.value += term;
    s.scale += std::fabs(term);
  }
  return s;
}

// Hydrocarbon family: eta0 = 2.6693 sqrt(M T) / (sigma^2 Omega(T*)) micro-Pa s
// with T* = T/(eps/k) and 1/Omega = sum_{i=1..9} C_i T*^((i-4)/3).
inline Sum chapman_enskog_viscosity(const Coefficients& f, double T) {
  static const double C[10] = {0.0,          -3.0328138281, 16.918880086,
                               -37.189364917, 41.288861858,  -24.61592114,
                               8.9488430959,  -1.8739245042, 0.2096610139,
                               -0.0096570437074};
  const Sum inv_omega = power_sum(C, T / f.HCX[2]);
  const double k = 2.6693 * std::sqrt(f.HCX[1] * T) / (f.HCX[3] * f.HCX[3]);
  return {k * inv_omega.value, k * inv_omega.scale};
}

}  // namespace dilute_gas
