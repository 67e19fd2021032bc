#include "eos/pressure_function.h"

#include <cmath>

#include "fluids/fluid.h"

namespace {

constexpr int kTerms = 32;

// Antiderivatives I_j of rho^(2j-1) F, F = exp(GAMMA rho^2), j = 1..6, by the
// recursion I_j = (F rho^(2j-2) - (2j-2) I_(j-1)) / (2 GAMMA). Its constant of
// integration makes I_j(0) non-zero; callers take differences at equal T.
// GAMMA = 0 (F = 1) has no such recursion: there I_j = rho^(2j) / (2j).
void density_integrals(double I[7], double F, double gam, const double r[15]) {
  if (gam == 0.0) {
    for (int j = 1; j <= 6; ++j) I[j] = r[2 * j] / (2.0 * j);
    return;
  }
  const double g2 = 2.0 * gam;
  I[1] = F / g2;
  I[2] = (F * r[2] - 2.0 * I[1]) / g2;
  I[3] = (F * r[4] - 4.0 * I[2]) / g2;
  I[4] = (F * r[6] - 6.0 * I[3]) / g2;
  I[5] = (F * r[8] - 8.0 * I[4]) / g2;
  I[6] = (F * r[10] - 10.0 * I[5]) / g2;
}

}  // namespace

// P(rho, T) = R rho T + sum_k G(k) X_k(rho, T), with the 19 polynomial terms
// rho^n T^e and the 13 terms rho^n F / T^m, F = exp(GAMMA rho^2), n odd.
// Selectors: 1 P; 2 dP/drho; 3 dP/dT; 4 antiderivative of -(dP/dT - R rho)/rho^2;
// 5 antiderivative of (P - R rho T)/rho^2; 6 antiderivative of T d2P/dT2 / rho^2;
// any other selector: P. The antiderivatives of the exponential terms are not
// zero at rho = 0: callers subtract the value at rho = 0 and the same T.
// One exp and one sqrt per call, powers by repeated multiplication, one dot
// product with G summed in ascending k so that results are reproducible.
// Defined results outside the model: T <= 0 (or not a number) gives 0 for
// every selector instead of dividing by zero; GAMMA = 0 uses the plain
// antiderivatives rho^(2j)/(2j) of the then polynomial exponential terms.
void pressure_function(const Fluid& f, double& result, double rho, double T, int selector) {
  if (!(T > 0.0)) {
    result = 0.0;
    return;
  }
  double r[15];  // r[i] = rho^i
  r[0] = 1.0;
  r[1] = rho;
  for (int i = 2; i <= 14; ++i) r[i] = rho * r[i - 1];
  const double sT = std::sqrt(T);
  const double T2 = T * T;
  const double T3 = T * T2;
  const double T4 = T * T3;
  const double T5 = T * T4;
  const double gam = f.GAMMA();
  const double F = std::exp(gam * r[2]);

  double X[kTerms + 1];
  switch (selector) {
    case 2: {  // n rho^(n-1) T^e; (n rho^(n-1) + 2 GAMMA rho^(n+1)) F / T^m
      X[1] = 2.0 * rho * T;
      X[2] = 2.0 * rho * sT;
      X[3] = 2.0 * rho;
      X[4] = 2.0 * rho / T;
      X[5] = 2.0 * rho / T2;
      X[6] = 3.0 * r[2] * T;
      X[7] = 3.0 * r[2];
      X[8] = 3.0 * r[2] / T;
      X[9] = 3.0 * r[2] / T2;
      X[10] = 4.0 * r[3] * T;
      X[11] = 4.0 * r[3];
      X[12] = 4.0 * r[3] / T;
      X[13] = 5.0 * r[4];
      X[14] = 6.0 * r[5] / T;
      X[15] = 6.0 * r[5] / T2;
      X[16] = 7.0 * r[6] / T;
      X[17] = 8.0 * r[7] / T;
      X[18] = 8.0 * r[7] / T2;
      X[19] = 9.0 * r[8] / T2;
      const double g2 = 2.0 * gam;
      const double d3 = (3.0 * r[2] + g2 * r[4]) * F;
      const double d5 = (5.0 * r[4] + g2 * r[6]) * F;
      const double d7 = (7.0 * r[6] + g2 * r[8]) * F;
      const double d9 = (9.0 * r[8] + g2 * r[10]) * F;
      const double d11 = (11.0 * r[10] + g2 * r[12]) * F;
      const double d13 = (13.0 * r[12] + g2 * r[14]) * F;
      X[20] = d3 / T2;
      X[21] = d3 / T3;
      X[22] = d5 / T2;
      X[23] = d5 / T4;
      X[24] = d7 / T2;
      X[25] = d7 / T3;
      X[26] = d9 / T2;
      X[27] = d9 / T4;
      X[28] = d11 / T2;
      X[29] = d11 / T3;
      X[30] = d13 / T2;
      X[31] = d13 / T3;
      X[32] = d13 / T4;
      break;
    }
    case 3: {  // e rho^n T^(e-1); -m rho^n F / T^(m+1)
      X[1] = r[2];
      X[2] = r[2] / (2.0 * sT);
      X[3] = 0.0;
      X[4] = -r[2] / T2;
      X[5] = -2.0 * r[2] / T3;
      X[6] = r[3];
      X[7] = 0.0;
      X[8] = -r[3] / T2;
      X[9] = -2.0 * r[3] / T3;
      X[10] = r[4];
      X[11] = 0.0;
      X[12] = -r[4] / T2;
      X[13] = 0.0;
      X[14] = -r[6] / T2;
      X[15] = -2.0 * r[6] / T3;
      X[16] = -r[7] / T2;
      X[17] = -r[8] / T2;
      X[18] = -2.0 * r[8] / T3;
      X[19] = -2.0 * r[9] / T3;
      X[20] = -2.0 * r[3] * F / T3;
      X[21] = -3.0 * r[3] * F / T4;
      X[22] = -2.0 * r[5] * F / T3;
      X[23] = -4.0 * r[5] * F / T5;
      X[24] = -2.0 * r[7] * F / T3;
      X[25] = -3.0 * r[7] * F / T4;
      X[26] = -2.0 * r[9] * F / T3;
      X[27] = -4.0 * r[9] * F / T5;
      X[28] = -2.0 * r[11] * F / T3;
      X[29] = -3.0 * r[11] * F / T4;
      X[30] = -2.0 * r[13] * F / T3;
      X[31] = -3.0 * r[13] * F / T4;
      X[32] = -4.0 * r[13] * F / T5;
      break;
    }
    case 4: {  // -e rho^(n-1) T^(e-1) / (n-1); m I_j / T^(m+1)
      X[1] = -rho;
      X[2] = -rho / (2.0 * sT);
      X[3] = 0.0;
      X[4] = rho / T2;
      X[5] = 2.0 * rho / T3;
      X[6] = -r[2] / 2.0;
      X[7] = 0.0;
      X[8] = r[2] / (2.0 * T2);
      X[9] = 2.0 * r[2] / (2.0 * T3);
      X[10] = -r[3] / 3.0;
      X[11] = 0.0;
      X[12] = r[3] / (3.0 * T2);
      X[13] = 0.0;
      X[14] = r[5] / (5.0 * T2);
      X[15] = 2.0 * r[5] / (5.0 * T3);
      X[16] = r[6] / (6.0 * T2);
      X[17] = r[7] / (7.0 * T2);
      X[18] = 2.0 * r[7] / (7.0 * T3);
      X[19] = 2.0 * r[8] / (8.0 * T3);
      double I[7];
      density_integrals(I, F, gam, r);
      X[20] = 2.0 * I[1] / T3;
      X[21] = 3.0 * I[1] / T4;
      X[22] = 2.0 * I[2] / T3;
      X[23] = 4.0 * I[2] / T5;
      X[24] = 2.0 * I[3] / T3;
      X[25] = 3.0 * I[3] / T4;
      X[26] = 2.0 * I[4] / T3;
      X[27] = 4.0 * I[4] / T5;
      X[28] = 2.0 * I[5] / T3;
      X[29] = 3.0 * I[5] / T4;
      X[30] = 2.0 * I[6] / T3;
      X[31] = 3.0 * I[6] / T4;
      X[32] = 4.0 * I[6] / T5;
      break;
    }
    case 5: {  // rho^(n-1) T^e / (n-1); I_j / T^m
      X[1] = rho * T;
      X[2] = rho * sT;
      X[3] = rho;
      X[4] = rho / T;
      X[5] = rho / T2;
      X[6] = r[2] * T / 2.0;
      X[7] = r[2] / 2.0;
      X[8] = r[2] / (2.0 * T);
      X[9] = r[2] / (2.0 * T2);
      X[10] = r[3] * T / 3.0;
      X[11] = r[3] / 3.0;
      X[12] = r[3] / (3.0 * T);
      X[13] = r[4] / 4.0;
      X[14] = r[5] / (5.0 * T);
      X[15] = r[5] / (5.0 * T2);
      X[16] = r[6] / (6.0 * T);
      X[17] = r[7] / (7.0 * T);
      X[18] = r[7] / (7.0 * T2);
      X[19] = r[8] / (8.0 * T2);
      double I[7];
      density_integrals(I, F, gam, r);
      X[20] = I[1] / T2;
      X[21] = I[1] / T3;
      X[22] = I[2] / T2;
      X[23] = I[2] / T4;
      X[24] = I[3] / T2;
      X[25] = I[3] / T3;
      X[26] = I[4] / T2;
      X[27] = I[4] / T4;
      X[28] = I[5] / T2;
      X[29] = I[5] / T3;
      X[30] = I[6] / T2;
      X[31] = I[6] / T3;
      X[32] = I[6] / T4;
      break;
    }
    case 6: {  // e (e-1) rho^(n-1) T^(e-1) / (n-1); m (m+1) I_j / T^(m+1)
      X[1] = 0.0;
      X[2] = -rho / (4.0 * sT);
      X[3] = 0.0;
      X[4] = 2.0 * rho / T2;
      X[5] = 6.0 * rho / T3;
      X[6] = 0.0;
      X[7] = 0.0;
      X[8] = 2.0 * r[2] / (2.0 * T2);
      X[9] = 6.0 * r[2] / (2.0 * T3);
      X[10] = 0.0;
      X[11] = 0.0;
      X[12] = 2.0 * r[3] / (3.0 * T2);
      X[13] = 0.0;
      X[14] = 2.0 * r[5] / (5.0 * T2);
      X[15] = 6.0 * r[5] / (5.0 * T3);
      X[16] = 2.0 * r[6] / (6.0 * T2);
      X[17] = 2.0 * r[7] / (7.0 * T2);
      X[18] = 6.0 * r[7] / (7.0 * T3);
      X[19] = 6.0 * r[8] / (8.0 * T3);
      double I[7];
      density_integrals(I, F, gam, r);
      X[20] = 6.0 * I[1] / T3;
      X[21] = 12.0 * I[1] / T4;
      X[22] = 6.0 * I[2] / T3;
      X[23] = 20.0 * I[2] / T5;
      X[24] = 6.0 * I[3] / T3;
      X[25] = 12.0 * I[3] / T4;
      X[26] = 6.0 * I[4] / T3;
      X[27] = 20.0 * I[4] / T5;
      X[28] = 6.0 * I[5] / T3;
      X[29] = 12.0 * I[5] / T4;
      X[30] = 6.0 * I[6] / T3;
      X[31] = 12.0 * I[6] / T4;
      X[32] = 20.0 * I[6] / T5;
      break;
    }
    default: {  // 1 and every other selector: rho^n T^e; rho^n F / T^m
      X[1] = r[2] * T;
      X[2] = r[2] * sT;
      X[3] = r[2];
      X[4] = r[2] / T;
      X[5] = r[2] / T2;
      X[6] = r[3] * T;
      X[7] = r[3];
      X[8] = r[3] / T;
      X[9] = r[3] / T2;
      X[10] = r[4] * T;
      X[11] = r[4];
      X[12] = r[4] / T;
      X[13] = r[5];
      X[14] = r[6] / T;
      X[15] = r[6] / T2;
      X[16] = r[7] / T;
      X[17] = r[8] / T;
      X[18] = r[8] / T2;
      X[19] = r[9] / T2;
      X[20] = r[3] * F / T2;
      X[21] = r[3] * F / T3;
      X[22] = r[5] * F / T2;
      X[23] = r[5] * F / T4;
      X[24] = r[7] * F / T2;
      X[25] = r[7] * F / T3;
      X[26] = r[9] * F / T2;
      X[27] = r[9] * F / T4;
      X[28] = r[11] * F / T2;
      X[29] = r[11] * F / T3;
      X[30] = r[13] * F / T2;
      X[31] = r[13] * F / T3;
      X[32] = r[13] * F / T4;
      break;
    }
  }

  double sum = 0.0;
  for (int k = 1; k <= kTerms; ++k) sum = sum + f.G(k) * X[k];

  switch (selector) {
    case 2: sum = sum + f.R() * T; break;
    case 3: sum = sum + f.R() * rho; break;
    case 4:
    case 5:
    case 6: break;
    default: sum = sum + f.R() * rho * T; break;
  }
  result = sum;
}
