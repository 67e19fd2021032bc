// Cost of the equation of state and the caloric properties, against a
// baseline kernel of the same work budget as one pressure_function call: one
// exp, one sqrt and a 32-term dot product. Compare ns/call within one run:
//   BM_pressure_function/s     one selector s = 1..6 (target: 1..3 within
//                              1.1x BM_baseline_kernel)
//   BM_six_selector_calls      the six selectors by six calls
//   BM_evaluate_equation       the six in one pass
//   BM_evaluate_derived        selectors 2..6 in one pass (a report row)
//   BM_pressure_and_slope      selectors 1, 2 (a Newton step)
//   BM_zero_density_values     selectors 4..6 at rho = 0
//   BM_caloric_properties      Cv, Cp, H, S and w of a state from one pass
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "eos/caloric.h"
#include "eos/ideal_gas.h"
#include "eos/load.h"
#include "eos/pressure_function.h"

using namespace fluidprop::detail;

namespace {

// Nitrogen, loaded once; the states sweep liquid, vapour and supercritical.
const Coefficients& nitrogen() {
  static const Coefficients f = [] {
    const std::string path = std::string(FLUIDPROP_SOURCE_DIR) + "/data/N2.COF";
    Coefficients n;
    if (load_fluid_file(path, 0, 0, 2, n).code != 0) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      std::abort();
    }
    return n;
  }();
  return f;
}

constexpr int kStates = 8;
const double kRho[kStates] = {28.0, 0.05, 10.0, 2.0, 22.0, 0.5, 15.0, 5.0};
const double kT[kStates] = {80.0, 150.0, 200.0, 300.0, 100.0, 400.0, 130.0, 250.0};

// Same budget as pressure_function: one exp, one sqrt, 32 basis values each
// from them by one multiply-add, and the dot product with G in ascending k.
double kWeight[33];

double baseline_kernel(const Coefficients& f, double rho, double T) {
  double X[33];
  const double F = std::exp(f.GAMMA() * rho * rho);
  const double s = std::sqrt(T);
  for (int k = 1; k <= 32; ++k) X[k] = kWeight[k] * F + s;
  double sum = 0.0;
  for (int k = 1; k <= 32; ++k) sum = sum + f.G(k) * X[k];
  return sum;
}

void BM_baseline_kernel(benchmark::State& state) {
  const Coefficients& f = nitrogen();
  for (int k = 1; k <= 32; ++k) kWeight[k] = 1.0 + 0.01 * k;
  int i = 0;
  for (auto _ : state) {
    double rho = kRho[i], T = kT[i];
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(baseline_kernel(f, rho, T));
    i = (i + 1) % kStates;
  }
}
BENCHMARK(BM_baseline_kernel);

void BM_pressure_function(benchmark::State& state) {
  const Coefficients& f = nitrogen();
  const int selector = static_cast<int>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    double rho = kRho[i], T = kT[i], v;
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    pressure_function(f, v, rho, T, selector);
    benchmark::DoNotOptimize(v);
    i = (i + 1) % kStates;
  }
}
BENCHMARK(BM_pressure_function)->DenseRange(1, 6);

void BM_six_selector_calls(benchmark::State& state) {
  const Coefficients& f = nitrogen();
  int i = 0;
  for (auto _ : state) {
    double rho = kRho[i], T = kT[i], v[7];
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    for (int s = 1; s <= 6; ++s) pressure_function(f, v[s], rho, T, s);
    benchmark::DoNotOptimize(v);
    i = (i + 1) % kStates;
  }
}
BENCHMARK(BM_six_selector_calls);

void BM_evaluate_equation(benchmark::State& state) {
  const Coefficients& f = nitrogen();
  int i = 0;
  for (auto _ : state) {
    double rho = kRho[i], T = kT[i];
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(evaluate_equation(f, rho, T));
    i = (i + 1) % kStates;
  }
}
BENCHMARK(BM_evaluate_equation);

void BM_evaluate_derived(benchmark::State& state) {
  const Coefficients& f = nitrogen();
  int i = 0;
  for (auto _ : state) {
    double rho = kRho[i], T = kT[i];
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(evaluate_derived(f, rho, temperature_factors(T)));
    i = (i + 1) % kStates;
  }
}
BENCHMARK(BM_evaluate_derived);

void BM_pressure_and_slope(benchmark::State& state) {
  const Coefficients& f = nitrogen();
  int i = 0;
  for (auto _ : state) {
    double rho = kRho[i], T = kT[i];
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(pressure_and_slope(f, rho, temperature_factors(T)));
    i = (i + 1) % kStates;
  }
}
BENCHMARK(BM_pressure_and_slope);

void BM_zero_density_values(benchmark::State& state) {
  const Coefficients& f = nitrogen();
  const ZeroDensityIntegrals z = zero_density_integrals(f);
  int i = 0;
  for (auto _ : state) {
    double T = kT[i];
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(zero_density_values(f, temperature_factors(T), z));
    i = (i + 1) % kStates;
  }
}
BENCHMARK(BM_zero_density_values);

void BM_caloric_properties(benchmark::State& state) {
  const Coefficients& f = nitrogen();
  const ZeroDensityIntegrals z = zero_density_integrals(f);
  int i = 0;
  for (auto _ : state) {
    double rho = kRho[i], T = kT[i], P = 1.0;
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    const TemperatureFactors t = temperature_factors(T);
    benchmark::DoNotOptimize(caloric_properties(f, P, rho, T, evaluate_derived(f, rho, t),
                                                zero_density_values(f, t, z), ideal_gas_values(f, T)));
    i = (i + 1) % kStates;
  }
}
BENCHMARK(BM_caloric_properties);

template <double (*property)(const Coefficients&, double, double)>
void BM_caloric(benchmark::State& state) {
  const Coefficients& f = nitrogen();
  int i = 0;
  for (auto _ : state) {
    double rho = kRho[i], T = kT[i];
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(property(f, rho, T));
    i = (i + 1) % kStates;
  }
}
BENCHMARK_TEMPLATE(BM_caloric, isochoric_heat_capacity)->Name("BM_isochoric_heat_capacity");
BENCHMARK_TEMPLATE(BM_caloric, isobaric_heat_capacity)->Name("BM_isobaric_heat_capacity");
BENCHMARK_TEMPLATE(BM_caloric, entropy)->Name("BM_entropy");
BENCHMARK_TEMPLATE(BM_caloric, speed_of_sound)->Name("BM_speed_of_sound");

void BM_enthalpy(benchmark::State& state) {
  const Coefficients& f = nitrogen();
  int i = 0;
  for (auto _ : state) {
    double rho = kRho[i], T = kT[i], P = 1.0;
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(P);
    benchmark::DoNotOptimize(enthalpy(f, P, rho, T));
    i = (i + 1) % kStates;
  }
}
BENCHMARK(BM_enthalpy);

void BM_ideal_gas_function(benchmark::State& state) {
  const Coefficients& f = nitrogen();
  const int selector = static_cast<int>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    double T = kT[i];
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(ideal_gas_function(f, T, selector));
    i = (i + 1) % kStates;
  }
}
BENCHMARK(BM_ideal_gas_function)->DenseRange(1, 3);

}  // namespace
