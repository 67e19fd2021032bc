// Four states at once against one at a time, in the same run: the cost per
// state of the equation's one-pass forms and of the density solve along an
// array. Compare the items_per_second (states per second) of each *_4 row
// with its *_1 row; the label says whether the lanes ran in AVX2 vectors.
//   BM_pressure_and_slope_{1,4}   selectors 1, 2 (a Newton pass)
//   BM_evaluate_derived_{1,4}     selectors 2..6 (a report row)
//   BM_evaluate_equation_{1,4}    selectors 1..6
//   BM_density_from_pt_{1,4}      the density of the 45,000 supercritical
//                                 isobar states of argon, nitrogen and methane
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "eos/equation4.h"
#include "eos/load.h"
#include "eos/pressure_function.h"
#include "phase/density_solver.h"

using namespace fluidprop::detail;

namespace {

const Coefficients& load(int menu) {
  static Coefficients f[12];
  static bool loaded[12] = {};
  if (!loaded[menu]) {
    if (load_fluid(menu, f[menu]).code != 0) {
      std::fprintf(stderr, "cannot load fluid %d\n", menu);
      std::abort();
    }
    loaded[menu] = true;
  }
  return f[menu];
}

// 1024 nitrogen states over liquid, vapour and supercritical densities.
struct Sweep {
  std::vector<double> rho, T;
  std::vector<TemperatureFactors> t;
  Sweep() {
    for (int i = 0; i < 1024; ++i) {
      rho.push_back(0.01 + 30.0 * ((i * 37) % 1024) / 1024.0);
      T.push_back(70.0 + 1000.0 * ((i * 101) % 1024) / 1024.0);
      t.push_back(temperature_factors(T.back()));
    }
  }
};
const Sweep& sweep() {
  static const Sweep s;
  return s;
}

void label(benchmark::State& state, std::size_t per_iteration) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * per_iteration));
  state.SetLabel(four_lanes_in_vectors() ? "AVX2 lanes" : "single-state calls");
}

void BM_pressure_and_slope_1(benchmark::State& state) {
  const Coefficients& f = load(2);
  const Sweep& s = sweep();
  for (auto _ : state)
    for (std::size_t i = 0; i < s.rho.size(); ++i)
      benchmark::DoNotOptimize(pressure_and_slope(f, s.rho[i], s.t[i]));
  label(state, s.rho.size());
}
BENCHMARK(BM_pressure_and_slope_1);

void BM_pressure_and_slope_4(benchmark::State& state) {
  const Coefficients& f = load(2);
  const Sweep& s = sweep();
  PressureSlope out[4];
  for (auto _ : state)
    for (std::size_t i = 0; i < s.rho.size(); i += 4) {
      pressure_and_slope4(f, &s.rho[i], &s.t[i], out);
      benchmark::DoNotOptimize(out);
    }
  label(state, s.rho.size());
}
BENCHMARK(BM_pressure_and_slope_4);

void BM_evaluate_derived_1(benchmark::State& state) {
  const Coefficients& f = load(2);
  const Sweep& s = sweep();
  for (auto _ : state)
    for (std::size_t i = 0; i < s.rho.size(); ++i)
      benchmark::DoNotOptimize(evaluate_derived(f, s.rho[i], s.t[i]));
  label(state, s.rho.size());
}
BENCHMARK(BM_evaluate_derived_1);

void BM_evaluate_derived_4(benchmark::State& state) {
  const Coefficients& f = load(2);
  const Sweep& s = sweep();
  EquationValues out[4];
  for (auto _ : state)
    for (std::size_t i = 0; i < s.rho.size(); i += 4) {
      evaluate_derived4(f, &s.rho[i], &s.t[i], out);
      benchmark::DoNotOptimize(out);
    }
  label(state, s.rho.size());
}
BENCHMARK(BM_evaluate_derived_4);

void BM_evaluate_equation_1(benchmark::State& state) {
  const Coefficients& f = load(2);
  const Sweep& s = sweep();
  for (auto _ : state)
    for (std::size_t i = 0; i < s.rho.size(); ++i)
      benchmark::DoNotOptimize(evaluate_equation(f, s.rho[i], s.T[i]));
  label(state, s.rho.size());
}
BENCHMARK(BM_evaluate_equation_1);

void BM_evaluate_equation_4(benchmark::State& state) {
  const Coefficients& f = load(2);
  const Sweep& s = sweep();
  EquationValues out[4];
  for (auto _ : state)
    for (std::size_t i = 0; i < s.rho.size(); i += 4) {
      evaluate_equation4(f, &s.rho[i], &s.T[i], out);
      benchmark::DoNotOptimize(out);
    }
  label(state, s.rho.size());
}
BENCHMARK(BM_evaluate_equation_4);

// The supercritical isobars: 30 pressures from 5 to 92 MPa, argon 160..400 K
// by 0.48, nitrogen 130..400 K by 0.54, methane 200..500 K by 0.6 (500 each).
struct Isobars {
  int menu[3] = {4, 2, 6};
  std::vector<double> p[3], T[3];
  Isobars() {
    const double T0[3] = {160.0, 130.0, 200.0}, step[3] = {0.48, 0.54, 0.6};
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 30; ++j)
        for (int i = 0; i < 500; ++i) {
          p[k].push_back(5.0 + 87.0 * j / 29.0);
          T[k].push_back(T0[k] + step[k] * i);
        }
  }
};
const Isobars& isobars() {
  static const Isobars s;
  return s;
}

void BM_density_from_pt_1(benchmark::State& state) {
  const Isobars& s = isobars();
  for (auto _ : state)
    for (int k = 0; k < 3; ++k) {
      const Coefficients& f = load(s.menu[k]);
      for (std::size_t i = 0; i < s.p[k].size(); ++i)
        benchmark::DoNotOptimize(density_from_pt(f, s.p[k][i], s.T[k][i]));
    }
  label(state, 45000);
}
BENCHMARK(BM_density_from_pt_1)->Unit(benchmark::kMillisecond);

void BM_density_from_pt_4(benchmark::State& state) {
  const Isobars& s = isobars();
  DensitySolution out[4];
  for (auto _ : state)
    for (int k = 0; k < 3; ++k) {
      const Coefficients& f = load(s.menu[k]);
      for (std::size_t i = 0; i < s.p[k].size(); i += 4) {
        density_from_pt4(f, &s.p[k][i], &s.T[k][i], out);
        benchmark::DoNotOptimize(out);
      }
    }
  label(state, 45000);
}
BENCHMARK(BM_density_from_pt_4)->Unit(benchmark::kMillisecond);

}  // namespace
