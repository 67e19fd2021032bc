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

#include "eos/equation_terms.h"
#include "fluids/fluid.h"

#if defined(__GNUC__) && defined(__x86_64__) && defined(__SSE2_MATH__)
#include <immintrin.h>
#define FLUIDPROP_AVX_DIVIDE 1
#endif

namespace fluidprop::detail {

namespace {

using terms::kPolynomial;
using terms::kTerms;
using Basis = terms::BasisOf<double>;
using Terms = terms::TermsOf<double>;
using Row = terms::RowOf<double>;
using terms::density_basis;
using terms::density_integrals;
using terms::terms_of;
using terms::with_gas_term;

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

// The polynomial terms and the exponential terms are each divided and
// summed on their own, so that the sums of the first can run while the
// exponential is still being computed.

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
