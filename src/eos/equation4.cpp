// Four states side by side through the basis values of equation_terms.h:
// one vector lane per state, the same builders, divisions and ascending
// sums as the single state, the exponential by the scalar call per lane.
// The vector code is compiled for AVX2 alone (no FMA, so nothing can be
// contracted) and chosen at run time; without AVX2, and in the x87 build,
// whose single-state arithmetic is extended precision and so could not be
// matched by double lanes, the four states are four single-state calls.
#include "eos/equation4.h"

#if defined(__GNUC__) && defined(__x86_64__) && defined(__SSE2_MATH__)
#define FLUIDPROP_FOUR_LANES 1
// Every function that takes or returns a vector is inlined into the AVX2
// entry points below (flatten): no vector crosses a call whose ABI the
// warning is about.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "eos/equation_terms.h"

namespace fluidprop::detail {

namespace {

#ifdef FLUIDPROP_FOUR_LANES
using V = terms::Lanes4;

// The factors of T of four states, from each state's own factors.
struct Factors4 {
  V T, sT, T2, T3, T4, T5;
};

Factors4 factors_of(const TemperatureFactors t[4]) {
  Factors4 q;
  q.T = V{t[0].T, t[1].T, t[2].T, t[3].T};
  q.sT = V{t[0].sT, t[1].sT, t[2].sT, t[3].sT};
  q.T2 = V{t[0].T2, t[1].T2, t[2].T2, t[3].T2};
  q.T3 = V{t[0].T3, t[1].T3, t[2].T3, t[3].T3};
  q.T4 = V{t[0].T4, t[1].T4, t[2].T4, t[3].T4};
  q.T5 = V{t[0].T5, t[1].T5, t[2].T5, t[3].T5};
  return q;
}

// The selectors S... at four states: value[j] = sum_k G(k) X_k in
// ascending k, then the ideal-gas part, as the single state sums them.
template <int... S>
inline void evaluate4(const Coefficients& f, const V& rho, const Factors4& t, V value[]) {
  constexpr int N = sizeof...(S);
  constexpr int sel[N] = {S...};
  const terms::BasisOf<V> b = terms::density_basis(rho, f.GAMMA());
  V I[7] = {};
  if (((S >= 4 && S <= 6) || ...)) terms::density_integrals(I, b);
  terms::TermsOf<V> x[N];
  terms::RowOf<V> X[N];
  V s[N];
#pragma GCC unroll 8
  for (int j = 0; j < N; ++j) {
    terms::terms_of(sel[j], b, I, t, x[j]);
    terms::divide_terms(x[j], X[j], 1, terms::kTerms);
    s[j] = terms::lanes<V>(0.0);
  }
  for (int k = 1; k <= terms::kTerms; ++k) {
    const double g = f.G(k);
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j) s[j] = s[j] + g * X[j][k];
  }
#pragma GCC unroll 8
  for (int j = 0; j < N; ++j) value[j] = terms::with_gas_term(f, sel[j], s[j], b.rho, t.T);
}

// Lane i of value[j] into out[i] by put(out[i], j, v).
template <int N, class Out, class Put>
inline void store(const V (&value)[N], const TemperatureFactors t[4], Out out[4], Put put) {
  for (int i = 0; i < 4; ++i) {
    out[i] = Out{};
    // T <= 0 (or not a number): every selector 0, as the single state.
    if (!(t[i].T > 0.0)) continue;
    for (int j = 0; j < N; ++j) put(out[i], j, value[j][i]);
  }
}

template <int... S, class Out, class Put>
__attribute__((target("avx2"), flatten)) void four_avx2(const Coefficients& f, const double rho[4],
                                                         const TemperatureFactors t[4], Out out[4],
                                                         Put put) {
  V value[sizeof...(S)];
  evaluate4<S...>(f, V{rho[0], rho[1], rho[2], rho[3]}, factors_of(t), value);
  store(value, t, out, put);
}

bool detect_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
const bool kAvx2 = detect_avx2();

// Value j of a lane into its result.
void put_slope(PressureSlope& o, int j, double v) { (j == 0 ? o.P : o.dPdrho) = v; }

// Selectors 2..6 (1..6 with P) into an EquationValues.
template <bool WithP>
void put_values(EquationValues& o, int j, double v) {
  double* field[6] = {&o.P, &o.dPdrho, &o.dPdT, &o.S, &o.A, &o.C};
  *field[WithP ? j : j + 1] = v;
}
#else
constexpr bool kAvx2 = false;
#endif

}  // namespace

void pressure_and_slope4(const Coefficients& f, const double rho[4], const TemperatureFactors t[4],
                         PressureSlope out[4]) {
#ifdef FLUIDPROP_FOUR_LANES
  if (kAvx2) return four_avx2<1, 2>(f, rho, t, out, put_slope);
#endif
  for (int i = 0; i < 4; ++i) out[i] = pressure_and_slope(f, rho[i], t[i]);
}

void evaluate_derived4(const Coefficients& f, const double rho[4], const TemperatureFactors t[4],
                       EquationValues out[4]) {
#ifdef FLUIDPROP_FOUR_LANES
  if (kAvx2) return four_avx2<2, 3, 4, 5, 6>(f, rho, t, out, put_values<false>);
#endif
  for (int i = 0; i < 4; ++i) out[i] = evaluate_derived(f, rho[i], t[i]);
}

void evaluate_equation4(const Coefficients& f, const double rho[4], const double T[4],
                        EquationValues out[4]) {
#ifdef FLUIDPROP_FOUR_LANES
  if (kAvx2) {
    const TemperatureFactors t[4] = {temperature_factors(T[0]), temperature_factors(T[1]),
                                     temperature_factors(T[2]), temperature_factors(T[3])};
    return four_avx2<1, 2, 3, 4, 5, 6>(f, rho, t, out, put_values<true>);
  }
#endif
  for (int i = 0; i < 4; ++i) out[i] = evaluate_equation(f, rho[i], T[i]);
}

bool four_lanes_in_vectors() { return kAvx2; }

}  // namespace fluidprop::detail
