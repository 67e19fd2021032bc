// The basis values X_k of the 32-term equation of state, written once for
// one state (V = double) and for four states side by side (V = Lanes4, one
// lane per state). Every lane goes through the same operations in the same
// order as the single state: IEEE addition, multiplication, division and
// square root round each lane exactly as the scalar operation does, and
// the exponential is the same scalar call per lane, so a lane's values are
// those of the single state bit for bit. Nothing here may be compiled with
// contraction into fused multiply-adds (the callers' targets have none).
// Internal to the equation of state.
#pragma once

#include <cmath>
#include <type_traits>

#include "eos/pressure_function.h"
#include "fluids/fluid.h"

namespace fluidprop::detail {
namespace terms {

// Four doubles, one state each.
typedef double Lanes4 __attribute__((vector_size(32)));

// x in every lane (x itself for one state, and a value of V as it is).
template <class V, class X>
inline V lanes(const X& x) {
  if constexpr (std::is_same_v<X, V>) {
    return x;
  } else {
    return V{x, x, x, x};
  }
}

// exp of each lane by the scalar call.
template <class V>
inline V exp_lanes(const V& x) {
  if constexpr (std::is_same_v<V, double>) {
    return std::exp(x);
  } else {
    return V{std::exp(x[0]), std::exp(x[1]), std::exp(x[2]), std::exp(x[3])};
  }
}

constexpr int kTerms = 32;

// The powers of rho and the exponential F = exp(GAMMA rho^2) at one density.
template <class V>
struct BasisOf {
  V rho;
  V r[15];  // r[i] = rho^i
  double gam;
  V F;
};

template <class V>
inline BasisOf<V> density_basis(const V& rho, double gam) {
  BasisOf<V> b;
  b.rho = rho;
  b.r[0] = lanes<V>(1.0);
  b.r[1] = rho;
  for (int i = 2; i <= 14; ++i) b.r[i] = rho * b.r[i - 1];
  b.gam = gam;
  b.F = exp_lanes(gam * b.r[2]);
  return b;
}

// Antiderivatives I_j of rho^(2j-1) F, F = exp(GAMMA rho^2), j = 1..6, by the
// recursion I_j = (F rho^(2j-2) - (2j-2) I_(j-1)) / (2 GAMMA). Its constant of
// integration makes I_j(0) non-zero; callers take differences at equal T.
// GAMMA = 0 (F = 1) has no such recursion: there I_j = rho^(2j) / (2j).
template <class V>
inline void density_integrals(V I[7], const BasisOf<V>& b) {
  const V F = b.F;
  const double gam = b.gam;
  const V* r = b.r;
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
template <class V>
struct TermsOf {
  V n[kTerms + 1];
  V d[kTerms + 1];
  bool quotient_at[kTerms + 1];
  template <class X>
  void set(int k, const X& x) {
    n[k] = lanes<V>(x);
    d[k] = lanes<V>(1.0);
    quotient_at[k] = false;
  }
  template <class X, class Y>
  void quotient(int k, const X& num, const Y& den) {
    n[k] = lanes<V>(num);
    d[k] = lanes<V>(den);
    quotient_at[k] = true;
  }
};

// Selector 1 and every other: rho^n T^e; rho^n F / T^m.
template <class V, class TF>
inline void pressure_terms(const BasisOf<V>& b, const TF& t, TermsOf<V>& x) {
  const V* r = b.r;
  const V F = b.F, T = t.T, T2 = t.T2, T3 = t.T3, T4 = t.T4;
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
template <class V, class TF>
inline void slope_terms(const BasisOf<V>& b, const TF& t, TermsOf<V>& x) {
  const V* r = b.r;
  const V rho = b.rho, F = b.F, T = t.T, T2 = t.T2, T3 = t.T3, T4 = t.T4;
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
  const V d3 = (3.0 * r[2] + g2 * r[4]) * F;
  const V d5 = (5.0 * r[4] + g2 * r[6]) * F;
  const V d7 = (7.0 * r[6] + g2 * r[8]) * F;
  const V d9 = (9.0 * r[8] + g2 * r[10]) * F;
  const V d11 = (11.0 * r[10] + g2 * r[12]) * F;
  const V d13 = (13.0 * r[12] + g2 * r[14]) * F;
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
template <class V, class TF>
inline void temperature_slope_terms(const BasisOf<V>& b, const TF& t, TermsOf<V>& x) {
  const V* r = b.r;
  const V F = b.F, T2 = t.T2, T3 = t.T3, T4 = t.T4, T5 = t.T5;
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
template <class V, class TF>
inline void entropy_terms(const BasisOf<V>& b, const V I[7], const TF& t, TermsOf<V>& x) {
  const V* r = b.r;
  const V rho = b.rho, T2 = t.T2, T3 = t.T3, T4 = t.T4, T5 = t.T5;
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
template <class V, class TF>
inline void helmholtz_terms(const BasisOf<V>& b, const V I[7], const TF& t, TermsOf<V>& x) {
  const V* r = b.r;
  const V rho = b.rho, T = t.T, T2 = t.T2, T3 = t.T3, T4 = t.T4;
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
template <class V, class TF>
inline void heat_capacity_terms(const BasisOf<V>& b, const V I[7], const TF& t, TermsOf<V>& x) {
  const V* r = b.r;
  const V rho = b.rho, T2 = t.T2, T3 = t.T3, T4 = t.T4, T5 = t.T5;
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

// Terms 1..19 are the polynomial terms (no F), 20..32 the exponential terms.
constexpr int kPolynomial = 19;

// X_k = n[k] / d[k] for k = first..last, the plain values as they are.
template <class V>
inline void divide_terms(const TermsOf<V>& x, V* X, int first, int last) {
#pragma GCC unroll 32
  for (int k = first; k <= last; ++k) X[k] = x.quotient_at[k] ? x.n[k] / x.d[k] : x.n[k];
}

// One row of basis values, with room for a last group of four.
template <class V>
using RowOf = V[kTerms + 4];

// The ideal-gas part each selector adds after the sum: R T (2), R rho (3),
// nothing (4..6), R rho T (1 and every other).
template <class V>
inline V with_gas_term(const Coefficients& f, int selector, const V& sum, const V& rho,
                       const V& T) {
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
template <class V, class TF>
inline void terms_of(int s, const BasisOf<V>& b, const V I[7], const TF& t, TermsOf<V>& x) {
  switch (s) {
    case 2: return slope_terms(b, t, x);
    case 3: return temperature_slope_terms(b, t, x);
    case 4: return entropy_terms(b, I, t, x);
    case 5: return helmholtz_terms(b, I, t, x);
    case 6: return heat_capacity_terms(b, I, t, x);
    default: return pressure_terms(b, t, x);
  }
}

}  // namespace terms
}  // namespace fluidprop::detail
