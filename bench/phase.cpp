// Cost of the phase solvers against one evaluation of the equation of state
// in the same run. density_from_pt on a liquid, a vapour and a supercritical
// state of argon, methane and propane; saturation_temperature at a moderate
// and a very low pressure. The counter "passes" is the number of Newton
// passes from the solver's first estimate (counted by a replica of the
// iteration, outside the timed loop).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "eos/load.h"
#include "eos/pressure_function.h"
#include "phase/density_solver.h"
#include "phase/saturated_density.h"
#include "phase/vapour_pressure.h"

using namespace fluidprop::detail;

namespace {

// The fluid of a menu number, loaded once.
const Coefficients& load(int fluid) {
  static std::map<int, Coefficients> loaded;
  auto it = loaded.find(fluid);
  if (it != loaded.end()) return it->second;
  Coefficients f;
  if (load_fluid(fluid, f).code != 0) {
    std::fprintf(stderr, "cannot load fluid %d\n", fluid);
    std::abort();
  }
  return loaded.emplace(fluid, f).first->second;
}

enum Kind { kLiquid, kVapour, kSuper };

void state(const Coefficients& f, Kind kind, double& p, double& T) {
  if (kind == kSuper) {
    T = 1.5 * f.TC();
    p = 2.0 * f.PC();
  } else {
    T = 0.7 * f.TC();
    p = vapour_pressure(f, T) * (kind == kLiquid ? 2.0 : 0.5);
  }
}

// Newton passes of the first stage from the same estimate.
int newton_passes(const Coefficients& f, double p, double T) {
  double rho;
  if (T <= 0.99999 * f.VP(8)) {
    rho = p <= vapour_pressure(f, T) ? saturated_vapour_density(f, T)
                                     : saturated_liquid_density(f, T);
  } else {
    rho = p / (f.R() * T * (1.1 * p / (9 * f.PC()) + 0.7 / 9));
    if (p / f.PC() > 2 && T / f.VP(8) < 2.5) rho = f.DLTP();
  }
  for (int pass = 1; pass <= 50; ++pass) {
    double pc, d;
    pressure_function(f, pc, rho, T, 1);
    if (std::fabs(p - pc) <= 1e-7 * p) return pass;
    pressure_function(f, d, rho, T, 2);
    const double delta = (pc - p) / d;
    if (std::fabs(delta) <= 1e-7 * rho) return pass;
    rho -= delta;
  }
  return 50;
}

void BM_PressureFunction(benchmark::State& s) {
  const Coefficients& f = load(4);
  double rho = 20.0, T = 120.0, r;
  for (auto _ : s) {
    pressure_function(f, r, rho, T, 1);
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PressureFunction);

void BM_DensityFromPT(benchmark::State& s) {
  const int fluid = static_cast<int>(s.range(0));
  const Kind kind = static_cast<Kind>(s.range(1));
  const Coefficients& f = load(fluid);
  double p, T;
  state(f, kind, p, T);
  for (auto _ : s) {
    DensitySolution rho = density_from_pt(f, p, T);
    benchmark::DoNotOptimize(rho);
  }
  s.counters["passes"] = newton_passes(f, p, T);
  static const char* const kinds[] = {"liquid", "vapour", "supercritical"};
  s.SetLabel(std::string(fluid == 4 ? "argon " : fluid == 6 ? "methane " : "propane ") +
             kinds[kind]);
}
BENCHMARK(BM_DensityFromPT)->ArgsProduct({{4, 6, 9}, {kLiquid, kVapour, kSuper}});

void BM_SaturationTemperature(benchmark::State& s) {
  const Coefficients& f = load(static_cast<int>(s.range(0)));
  const double p = s.range(1) == 0 ? 0.5 * f.PC() : 1e-6;
  for (auto _ : s) {
    double T = saturation_temperature(f, p);
    benchmark::DoNotOptimize(T);
  }
  int passes = 0;
  double T = f.VP(8);
  for (passes = 1; passes <= 50; ++passes) {
    const double ps = vapour_pressure(f, T);
    if (std::fabs(ps - p) <= 1e-6 * p) break;
    T = std::fmin(f.VP(8), T + (p - ps) / vapour_pressure_slope(f, T, ps));
  }
  s.counters["passes"] = passes;
}
BENCHMARK(BM_SaturationTemperature)->Args({4, 0})->Args({9, 0})->Args({9, 1});

}  // namespace
