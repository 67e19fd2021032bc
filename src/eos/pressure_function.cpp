// The 32-term equation of state: the basis values X_k of each selector and
// their dot product with G.
//
// Every quantity is computed the same way whether it is asked for alone
// (pressure_function) or together with others (evaluate_equation and the
// other one-pass forms): the same expression for each X_k, the same sum in
// ascending k. What several selectors share (the powers of T and of rho, the
// exponential, the density integrals) is computed once. The polynomial
// terms, which do not need the exponential, are divided and summed first.
// The divisions X_k = numerator / denominator of one selector are issued
// together: where the processor has 256-bit vectors (AVX, detected at run
// time) four at a time, since a two-wide SSE2 division is no quicker than
// two scalar ones on the processors measured. IEEE division rounds each
// lane exactly as a scalar division does, so the results are the same bit
// for bit. The x87 build keeps scalar arithmetic throughout. (No part may
// be compiled with contraction into fused multiply-adds: the AVX code is
// built for AVX alone, which has none.)
#include "eos/pressure_function.h"

#include <cmath>
#include <cstddef>

#include "fluids/fluid.h"

#if defined(__GNUC__) && defined(__x86_64__) && defined(__SSE2_MATH__)
#include <immintrin.h>
#define FLUIDPROP_AVX_DIVIDE 1
#endif

namespace fluidprop::detail {

namespace {

constexpr int kTerms = 32;

// The powers of rho and the exponential F = exp(GAMMA rho^2) at one density.
struct Basis {
  double rho;
  double r[15];  // r[i] = rho^i
  double gam;
  double F;
};

Basis density_basis(double rho, double gam) {
  Basis b;
  b.rho = rho;
  b.r[0] = 1.0;
  b.r[1] = rho;
  for (int i = 2; i <= 14; ++i) b.r[i] = rho * b.r[i - 1];
  b.gam = gam;
  b.F = std::exp(gam * b.r[2]);
  return b;
}

// The basis of rho = 0 for a finite GAMMA: every power 0 and F = exp(0) = 1,
// the values density_basis(0, gam) gives, without the call of exp.
Basis zero_density_basis(double gam) {
  Basis b;
  b.rho = 0.0;
  b.r[0] = 1.0;
  for (int i = 1; i <= 14; ++i) b.r[i] = 0.0;
  b.gam = gam;
  b.F = 1.0;
  return b;
}

// Antiderivatives I_j of rho^(2j-1) F, F = exp(GAMMA rho^2), j = 1..6, by the
// recursion I_j = (F rho^(2j-2) - (2j-2) I_(j-1)) / (2 GAMMA). Its constant of
// integration makes I_j(0) non-zero; callers take differences at equal T.
// GAMMA = 0 (F = 1) has no such recursion: there I_j = rho^(2j) / (2j).
void density_integrals(double I[7], const Basis& b) {
  const double F = b.F, gam = b.gam;
  const double* r = b.r;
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

// The basis values of one selector as quotients X_k = n[k] / d[k], or as
// plain values n[k] (quotient[k] false). The builders below fill it with
// constant k; once inlined, the compiler keeps the values in registers.
struct Terms {
  double n[kTerms + 1];
  double d[kTerms + 1];
  bool quotient_at[kTerms + 1];
  void set(int k, double x) {
    n[k] = x;
    d[k] = 1.0;
    quotient_at[k] = false;
  }
  void quotient(int k, double num, double den) {
    n[k] = num;
    d[k] = den;
    quotient_at[k] = true;
  }
};

// Selector 1 and every other: rho^n T^e; rho^n F / T^m.
void pressure_terms(const Basis& b, const TemperatureFactors& t, Terms& x) {
  const double* r = b.r;
  const double F = b.F, T = t.T, T2 = t.T2, T3 = t.T3, T4 = t.T4;
  x.set(1, r[2] * T);
  x.set(2, r[2] * t.sT);
  x.set(3, r[2]);
  x.quotient(4, r[2], T);
  x.quotient(5, r[2], T2);
  x.set(6, r[3] * T);
  x.set(7, r[3]);
  x.quotient(8, r[3], T);
  x.quotient(9, r[3], T2);
  x.set(10, r[4] * T);
  x.set(11, r[4]);
  x.quotient(12, r[4], T);
  x.set(13, r[5]);
  x.quotient(14, r[6], T);
  x.quotient(15, r[6], T2);
  x.quotient(16, r[7], T);
  x.quotient(17, r[8], T);
  x.quotient(18, r[8], T2);
  x.quotient(19, r[9], T2);
  x.quotient(20, r[3] * F, T2);
  x.quotient(21, r[3] * F, T3);
  x.quotient(22, r[5] * F, T2);
  x.quotient(23, r[5] * F, T4);
  x.quotient(24, r[7] * F, T2);
  x.quotient(25, r[7] * F, T3);
  x.quotient(26, r[9] * F, T2);
  x.quotient(27, r[9] * F, T4);
  x.quotient(28, r[11] * F, T2);
  x.quotient(29, r[11] * F, T3);
  x.quotient(30, r[13] * F, T2);
  x.quotient(31, r[13] * F, T3);
  x.quotient(32, r[13] * F, T4);
}

// Selector 2, dP/drho: n rho^(n-1) T^e; (n rho^(n-1) + 2 GAMMA rho^(n+1)) F / T^m.
void slope_terms(const Basis& b, const TemperatureFactors& t, Terms& x) {
  const double* r = b.r;
  const double rho = b.rho, F = b.F, T = t.T, T2 = t.T2, T3 = t.T3, T4 = t.T4;
  x.set(1, 2.0 * rho * T);
  x.set(2, 2.0 * rho * t.sT);
  x.set(3, 2.0 * rho);
  x.quotient(4, 2.0 * rho, T);
  x.quotient(5, 2.0 * rho, T2);
  x.set(6, 3.0 * r[2] * T);
  x.set(7, 3.0 * r[2]);
  x.quotient(8, 3.0 * r[2], T);
  x.quotient(9, 3.0 * r[2], T2);
  x.set(10, 4.0 * r[3] * T);
  x.set(11, 4.0 * r[3]);
  x.quotient(12, 4.0 * r[3], T);
  x.set(13, 5.0 * r[4]);
  x.quotient(14, 6.0 * r[5], T);
  x.quotient(15, 6.0 * r[5], T2);
  x.quotient(16, 7.0 * r[6], T);
  x.quotient(17, 8.0 * r[7], T);
  x.quotient(18, 8.0 * r[7], T2);
  x.quotient(19, 9.0 * r[8], T2);
  const double g2 = 2.0 * b.gam;
  const double d3 = (3.0 * r[2] + g2 * r[4]) * F;
  const double d5 = (5.0 * r[4] + g2 * r[6]) * F;
  const double d7 = (7.0 * r[6] + g2 * r[8]) * F;
  const double d9 = (9.0 * r[8] + g2 * r[10]) * F;
  const double d11 = (11.0 * r[10] + g2 * r[12]) * F;
  const double d13 = (13.0 * r[12] + g2 * r[14]) * F;
  x.quotient(20, d3, T2);
  x.quotient(21, d3, T3);
  x.quotient(22, d5, T2);
  x.quotient(23, d5, T4);
  x.quotient(24, d7, T2);
  x.quotient(25, d7, T3);
  x.quotient(26, d9, T2);
  x.quotient(27, d9, T4);
  x.quotient(28, d11, T2);
  x.quotient(29, d11, T3);
  x.quotient(30, d13, T2);
  x.quotient(31, d13, T3);
  x.quotient(32, d13, T4);
}

// Selector 3, dP/dT: e rho^n T^(e-1); -m rho^n F / T^(m+1).
void temperature_slope_terms(const Basis& b, const TemperatureFactors& t, Terms& x) {
  const double* r = b.r;
  const double F = b.F, T2 = t.T2, T3 = t.T3, T4 = t.T4, T5 = t.T5;
  x.set(1, r[2]);
  x.quotient(2, r[2], 2.0 * t.sT);
  x.set(3, 0.0);
  x.quotient(4, -r[2], T2);
  x.quotient(5, -2.0 * r[2], T3);
  x.set(6, r[3]);
  x.set(7, 0.0);
  x.quotient(8, -r[3], T2);
  x.quotient(9, -2.0 * r[3], T3);
  x.set(10, r[4]);
  x.set(11, 0.0);
  x.quotient(12, -r[4], T2);
  x.set(13, 0.0);
  x.quotient(14, -r[6], T2);
  x.quotient(15, -2.0 * r[6], T3);
  x.quotient(16, -r[7], T2);
  x.quotient(17, -r[8], T2);
  x.quotient(18, -2.0 * r[8], T3);
  x.quotient(19, -2.0 * r[9], T3);
  x.quotient(20, -2.0 * r[3] * F, T3);
  x.quotient(21, -3.0 * r[3] * F, T4);
  x.quotient(22, -2.0 * r[5] * F, T3);
  x.quotient(23, -4.0 * r[5] * F, T5);
  x.quotient(24, -2.0 * r[7] * F, T3);
  x.quotient(25, -3.0 * r[7] * F, T4);
  x.quotient(26, -2.0 * r[9] * F, T3);
  x.quotient(27, -4.0 * r[9] * F, T5);
  x.quotient(28, -2.0 * r[11] * F, T3);
  x.quotient(29, -3.0 * r[11] * F, T4);
  x.quotient(30, -2.0 * r[13] * F, T3);
  x.quotient(31, -3.0 * r[13] * F, T4);
  x.quotient(32, -4.0 * r[13] * F, T5);
}

// Selector 4, residual entropy: -e rho^(n-1) T^(e-1) / (n-1); m I_j / T^(m+1).
void entropy_terms(const Basis& b, const double I[7], const TemperatureFactors& t, Terms& x) {
  const double* r = b.r;
  const double rho = b.rho, T2 = t.T2, T3 = t.T3, T4 = t.T4, T5 = t.T5;
  x.set(1, -rho);
  x.quotient(2, -rho, 2.0 * t.sT);
  x.set(3, 0.0);
  x.quotient(4, rho, T2);
  x.quotient(5, 2.0 * rho, T3);
  x.set(6, -r[2] / 2.0);  // a halving: exact
  x.set(7, 0.0);
  x.quotient(8, r[2], 2.0 * T2);
  x.quotient(9, 2.0 * r[2], 2.0 * T3);
  x.quotient(10, -r[3], 3.0);
  x.set(11, 0.0);
  x.quotient(12, r[3], 3.0 * T2);
  x.set(13, 0.0);
  x.quotient(14, r[5], 5.0 * T2);
  x.quotient(15, 2.0 * r[5], 5.0 * T3);
  x.quotient(16, r[6], 6.0 * T2);
  x.quotient(17, r[7], 7.0 * T2);
  x.quotient(18, 2.0 * r[7], 7.0 * T3);
  x.quotient(19, 2.0 * r[8], 8.0 * T3);
  x.quotient(20, 2.0 * I[1], T3);
  x.quotient(21, 3.0 * I[1], T4);
  x.quotient(22, 2.0 * I[2], T3);
  x.quotient(23, 4.0 * I[2], T5);
  x.quotient(24, 2.0 * I[3], T3);
  x.quotient(25, 3.0 * I[3], T4);
  x.quotient(26, 2.0 * I[4], T3);
  x.quotient(27, 4.0 * I[4], T5);
  x.quotient(28, 2.0 * I[5], T3);
  x.quotient(29, 3.0 * I[5], T4);
  x.quotient(30, 2.0 * I[6], T3);
  x.quotient(31, 3.0 * I[6], T4);
  x.quotient(32, 4.0 * I[6], T5);
}

// Selector 5, residual Helmholtz energy: rho^(n-1) T^e / (n-1); I_j / T^m.
void helmholtz_terms(const Basis& b, const double I[7], const TemperatureFactors& t, Terms& x) {
  const double* r = b.r;
  const double rho = b.rho, T = t.T, T2 = t.T2, T3 = t.T3, T4 = t.T4;
  x.set(1, rho * T);
  x.set(2, rho * t.sT);
  x.set(3, rho);
  x.quotient(4, rho, T);
  x.quotient(5, rho, T2);
  x.set(6, r[2] * T / 2.0);  // halvings: exact
  x.set(7, r[2] / 2.0);
  x.quotient(8, r[2], 2.0 * T);
  x.quotient(9, r[2], 2.0 * T2);
  x.quotient(10, r[3] * T, 3.0);
  x.quotient(11, r[3], 3.0);
  x.quotient(12, r[3], 3.0 * T);
  x.set(13, r[4] / 4.0);  // a quartering: exact
  x.quotient(14, r[5], 5.0 * T);
  x.quotient(15, r[5], 5.0 * T2);
  x.quotient(16, r[6], 6.0 * T);
  x.quotient(17, r[7], 7.0 * T);
  x.quotient(18, r[7], 7.0 * T2);
  x.quotient(19, r[8], 8.0 * T2);
  x.quotient(20, I[1], T2);
  x.quotient(21, I[1], T3);
  x.quotient(22, I[2], T2);
  x.quotient(23, I[2], T4);
  x.quotient(24, I[3], T2);
  x.quotient(25, I[3], T3);
  x.quotient(26, I[4], T2);
  x.quotient(27, I[4], T4);
  x.quotient(28, I[5], T2);
  x.quotient(29, I[5], T3);
  x.quotient(30, I[6], T2);
  x.quotient(31, I[6], T3);
  x.quotient(32, I[6], T4);
}

// Selector 6, minus residual Cv: e (e-1) rho^(n-1) T^(e-1) / (n-1);
// m (m+1) I_j / T^(m+1).
void heat_capacity_terms(const Basis& b, const double I[7], const TemperatureFactors& t,
                         Terms& x) {
  const double* r = b.r;
  const double rho = b.rho, T2 = t.T2, T3 = t.T3, T4 = t.T4, T5 = t.T5;
  x.set(1, 0.0);
  x.quotient(2, -rho, 4.0 * t.sT);
  x.set(3, 0.0);
  x.quotient(4, 2.0 * rho, T2);
  x.quotient(5, 6.0 * rho, T3);
  x.set(6, 0.0);
  x.set(7, 0.0);
  x.quotient(8, 2.0 * r[2], 2.0 * T2);
  x.quotient(9, 6.0 * r[2], 2.0 * T3);
  x.set(10, 0.0);
  x.set(11, 0.0);
  x.quotient(12, 2.0 * r[3], 3.0 * T2);
  x.set(13, 0.0);
  x.quotient(14, 2.0 * r[5], 5.0 * T2);
  x.quotient(15, 6.0 * r[5], 5.0 * T3);
  x.quotient(16, 2.0 * r[6], 6.0 * T2);
  x.quotient(17, 2.0 * r[7], 7.0 * T2);
  x.quotient(18, 6.0 * r[7], 7.0 * T3);
  x.quotient(19, 6.0 * r[8], 8.0 * T3);
  x.quotient(20, 6.0 * I[1], T3);
  x.quotient(21, 12.0 * I[1], T4);
  x.quotient(22, 6.0 * I[2], T3);
  x.quotient(23, 20.0 * I[2], T5);
  x.quotient(24, 6.0 * I[3], T3);
  x.quotient(25, 12.0 * I[3], T4);
  x.quotient(26, 6.0 * I[4], T3);
  x.quotient(27, 20.0 * I[4], T5);
  x.quotient(28, 6.0 * I[5], T3);
  x.quotient(29, 12.0 * I[5], T4);
  x.quotient(30, 6.0 * I[6], T3);
  x.quotient(31, 12.0 * I[6], T4);
  x.quotient(32, 20.0 * I[6], T5);
}

// The polynomial terms (no F) and the exponential terms: each part is
// divided and summed on its own, so that the sums of the first can run
// while the exponential is still being computed.
constexpr int kPolynomial = 19;

// X_k = n[k] / d[k] for k = First..Last, one at a time, the plain values as
// they are.
struct ScalarDivide {
  template <int First, int Last>
  static void apply(const Terms& x, double* X) {
#pragma GCC unroll 32
    for (int k = First; k <= Last; ++k) X[k] = x.quotient_at[k] ? x.n[k] / x.d[k] : x.n[k];
  }
};

#ifdef FLUIDPROP_AVX_DIVIDE
// The same four at a time (a plain value is divided by 1, which leaves it
// as it is; a short last group is filled with 0 / 1 and its lanes past Last
// are stored to X beyond Last, which the next part overwrites or nobody
// reads). The lanes are gathered from the values themselves, not loaded
// from the arrays, so that no load waits on four separate stores.
struct AvxDivide {
  static double n_at(const Terms& x, int k, int last) { return k <= last ? x.n[k] : 0.0; }
  static double d_at(const Terms& x, int k, int last) { return k <= last ? x.d[k] : 1.0; }
  template <int First, int Last>
  __attribute__((target("avx"))) static void apply(const Terms& x, double* X) {
#pragma GCC unroll 8
    for (int k = First; k <= Last; k += 4) {
      const __m256d n = _mm256_set_pd(n_at(x, k + 3, Last), n_at(x, k + 2, Last),
                                      n_at(x, k + 1, Last), x.n[k]);
      const __m256d d = _mm256_set_pd(d_at(x, k + 3, Last), d_at(x, k + 2, Last),
                                      d_at(x, k + 1, Last), x.d[k]);
      _mm256_storeu_pd(X + k, _mm256_div_pd(n, d));
    }
  }
};

bool detect_avx() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx");
}
const bool kAvx = detect_avx();
#endif

// One row of basis values, with room for the last group of four.
using Row = double[kTerms + 4];

// s_j <- s_j + G(k) X_j[k] for k = First..Last, ascending, for N selectors
// side by side (each sum keeps its own order; they only share the loop).
template <int N, int First, int Last>
inline void accumulate(const Coefficients& f, const Row (&X)[N], double (&s)[N]) {
  for (int k = First; k <= Last; ++k) {
    const double g = f.G(k);
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j) s[j] = s[j] + g * X[j][k];
  }
}

// The ideal-gas part each selector adds after the sum: R T (2), R rho (3),
// nothing (4..6), R rho T (1 and every other).
double with_gas_term(const Coefficients& f, int selector, double sum, double rho, double T) {
  switch (selector) {
    case 2: return sum + f.R() * T;
    case 3: return sum + f.R() * rho;
    case 4:
    case 5:
    case 6: return sum;
    default: return sum + f.R() * rho * T;
  }
}

// The basis values of selector s at the basis b (I: the density integrals
// when s is 4..6).
inline void terms_of(int s, const Basis& b, const double I[7], const TemperatureFactors& t,
                     Terms& x) {
  switch (s) {
    case 2: return slope_terms(b, t, x);
    case 3: return temperature_slope_terms(b, t, x);
    case 4: return entropy_terms(b, I, t, x);
    case 5: return helmholtz_terms(b, I, t, x);
    case 6: return heat_capacity_terms(b, I, t, x);
    default: return pressure_terms(b, t, x);
  }
}

// Whether G(1) .. G(19) are all finite (a file's always are).
inline bool polynomial_coefficients_finite(const Coefficients& f) {
  bool finite = true;
  for (int k = 1; k <= kPolynomial; ++k) finite = finite & std::isfinite(f.G(k));
  return finite;
}

// The selectors S... at one basis, values in the same order: sum_k G(k) X_k
// in ascending k, then the ideal-gas part. At rho = 0 (Zero), the
// polynomial values are the known zeros of zero_rows (see
// zero_density_values), the density integrals those of the fluid, and only
// the exponential terms are computed.
template <class Div, bool Zero, int... S>
inline void evaluate(const Coefficients& f, double rho, const TemperatureFactors& t, double value[],
                     const Row* zero_rows, const double* zero_integrals) {
  const Basis b = Zero ? zero_density_basis(f.GAMMA()) : density_basis(rho, f.GAMMA());
  constexpr int N = sizeof...(S);
  constexpr int sel[N] = {S...};
  Terms x[N];
  Row X[N];
  double s[N];
  double I[7] = {};
  if (Zero) {
    for (int j = 1; j <= 6; ++j) I[j] = zero_integrals[j];
  } else if (((S >= 4 && S <= 6) || ...)) {
    density_integrals(I, b);
  }
#pragma GCC unroll 8
  for (int j = 0; j < N; ++j) {
    terms_of(sel[j], b, I, t, x[j]);
    s[j] = 0.0;
    if (!Zero) Div::template apply<1, kPolynomial>(x[j], X[j]);
  }
  if (!Zero) {
    accumulate<N, 1, kPolynomial>(f, X, s);
  } else if (!polynomial_coefficients_finite(f)) {
    // 0 + G X with X = +-0 stays +0 for a finite G: the sums of the zeros
    // are only worked out when a coefficient is not finite.
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j)
      for (int k = 1; k <= kPolynomial; ++k) X[j][k] = zero_rows[j][k];
    accumulate<N, 1, kPolynomial>(f, X, s);
  }
#pragma GCC unroll 8
  for (int j = 0; j < N; ++j) Div::template apply<kPolynomial + 1, kTerms>(x[j], X[j]);
  accumulate<N, kPolynomial + 1, kTerms>(f, X, s);
#pragma GCC unroll 8
  for (int j = 0; j < N; ++j) value[j] = with_gas_term(f, sel[j], s[j], b.rho, t.T);
}

// The selectors S... by each divider, every call inlined (flatten) so that
// the AVX form is AVX throughout.
template <bool Zero, int... S>
__attribute__((flatten)) void evaluate_plain(const Coefficients& f, double rho,
                                             const TemperatureFactors& t, double value[],
                                             const Row* zero_rows, const double* zero_integrals) {
  evaluate<ScalarDivide, Zero, S...>(f, rho, t, value, zero_rows, zero_integrals);
}

#ifdef FLUIDPROP_AVX_DIVIDE
template <bool Zero, int... S>
__attribute__((target("avx"), flatten)) void evaluate_avx(const Coefficients& f, double rho,
                                                          const TemperatureFactors& t,
                                                          double value[], const Row* zero_rows,
                                                          const double* zero_integrals) {
  evaluate<AvxDivide, Zero, S...>(f, rho, t, value, zero_rows, zero_integrals);
}
#endif

// The selectors S... at (rho, T) by the divider of this processor; all 0
// for T <= 0 (or not a number), as pressure_function gives.
template <bool Zero, int... S>
void evaluate_with(const Coefficients& f, double rho, const TemperatureFactors& t, double value[],
                   const Row* zero_rows, const double* zero_integrals) {
  if (!(t.T > 0.0)) {
    for (std::size_t j = 0; j < sizeof...(S); ++j) value[j] = 0.0;
    return;
  }
#ifdef FLUIDPROP_AVX_DIVIDE
  if (kAvx) return evaluate_avx<Zero, S...>(f, rho, t, value, zero_rows, zero_integrals);
#endif
  evaluate_plain<Zero, S...>(f, rho, t, value, zero_rows, zero_integrals);
}

template <int... S>
void evaluate_at(const Coefficients& f, double rho, const TemperatureFactors& t, double value[]) {
  evaluate_with<false, S...>(f, rho, t, value, nullptr, nullptr);
}

// One selector known only at run time.
double selector_value(const Coefficients& f, double rho, const TemperatureFactors& t, int selector) {
  double v;
  switch (selector) {
    case 2: evaluate_at<2>(f, rho, t, &v); break;
    case 3: evaluate_at<3>(f, rho, t, &v); break;
    case 4: evaluate_at<4>(f, rho, t, &v); break;
    case 5: evaluate_at<5>(f, rho, t, &v); break;
    case 6: evaluate_at<6>(f, rho, t, &v); break;
    default: evaluate_at<1>(f, rho, t, &v); break;
  }
  return v;
}

// The polynomial basis values of selectors 4, 5, 6 at rho = 0. Each is a
// product or quotient of a zero power of rho with constants and powers of
// T, so +0 or -0 with a sign that does not depend on T while every power of
// T is finite and not zero: from T = 1e-60 to 1e60 they are the values at
// T = 1, built here once by the same builders.
struct ZeroRows {
  Row X[3];
  ZeroRows() {
    const Basis b = zero_density_basis(-1.0);
    const TemperatureFactors t = temperature_factors(1.0);
    double I[7];
    density_integrals(I, b);
    const int sel[3] = {4, 5, 6};
    for (int j = 0; j < 3; ++j) {
      Terms x;
      terms_of(sel[j], b, I, t, x);
      ScalarDivide::apply<1, kPolynomial>(x, X[j]);
    }
  }
};
const ZeroRows& zero_rows() {
  static const ZeroRows rows;
  return rows;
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
void pressure_function(const Coefficients& f, double& result, double rho, double T, int selector) {
  if (!(T > 0.0)) {
    result = 0.0;
    return;
  }
  result = selector_value(f, rho, temperature_factors(T), selector);
}

EquationValues evaluate_equation(const Coefficients& f, double rho, double T) {
  EquationValues v{};
  if (!(T > 0.0)) return v;
  double value[6];
  evaluate_at<1, 2, 3, 4, 5, 6>(f, rho, temperature_factors(T), value);
  return {value[0], value[1], value[2], value[3], value[4], value[5]};
}

EquationValues evaluate_derived(const Coefficients& f, double rho, const TemperatureFactors& t) {
  EquationValues v{};
  if (!(t.T > 0.0)) return v;
  double value[5];
  evaluate_at<2, 3, 4, 5, 6>(f, rho, t, value);
  return {0.0, value[0], value[1], value[2], value[3], value[4]};
}

PressureSlope pressure_and_slope(const Coefficients& f, double rho, const TemperatureFactors& t) {
  if (!(t.T > 0.0)) return {0.0, 0.0};
  double value[2];
  evaluate_at<1, 2>(f, rho, t, value);
  return {value[0], value[1]};
}

PressureDerivatives pressure_derivatives(const Coefficients& f, double rho, const TemperatureFactors& t) {
  if (!(t.T > 0.0)) return {0.0, 0.0};
  double value[2];
  evaluate_at<2, 3>(f, rho, t, value);
  return {value[0], value[1]};
}

ZeroDensityIntegrals zero_density_integrals(const Coefficients& f) {
  ZeroDensityIntegrals z;
  z.gamma = f.GAMMA();
  const Basis b = std::isfinite(z.gamma) ? zero_density_basis(z.gamma) : density_basis(0.0, z.gamma);
  density_integrals(z.I, b);
  z.I[0] = 0.0;
  return z;
}

ZeroDensityValues zero_density_values(const Coefficients& f, const TemperatureFactors& t) {
  return zero_density_values(f, t, zero_density_integrals(f));
}

// At rho = 0 the basis needs no exponential (exp(0) = 1) when GAMMA is
// finite, and for T from 1e-60 to 1e60 the polynomial basis values are
// known zeros (zero_rows): only the exponential terms are computed, from
// the integrals of z, and the sums still add every G(k) X_k in order.
// Otherwise (or for integrals of another GAMMA) the general evaluation.
ZeroDensityValues zero_density_values(const Coefficients& f, const TemperatureFactors& t,
                                      const ZeroDensityIntegrals& z) {
  if (!(t.T > 0.0)) return {0.0, 0.0, 0.0};
  const double gam = f.GAMMA();
  double value[3];
  if (std::isfinite(gam) && z.gamma == gam && t.T >= 1e-60 && t.T <= 1e60)
    evaluate_with<true, 4, 5, 6>(f, 0.0, t, value, zero_rows().X, z.I);
  else
    evaluate_at<4, 5, 6>(f, 0.0, t, value);
  return {value[0], value[1], value[2]};
}

}  // namespace fluidprop::detail
