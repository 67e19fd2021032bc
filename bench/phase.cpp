// Cost of the phase solvers against one evaluation of the equation of state
// in the same run. density_from_pt on a liquid, a vapour and a supercritical
// state of argon, methane and propane; saturation_temperature at a moderate
// and a very low pressure. The counter "passes" is the number of Newton
// passes from the solver's first estimate (counted by a replica of the
// iteration, outside the timed loop).
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>

#include "dialogue/format.h"
#include "eos/pressure_function.h"
#include "fluids/blocks.h"
#include "fluids/catalogue.h"
#include "phase/density_solver.h"
#include "phase/saturated_density.h"
#include "phase/vapour_pressure.h"

namespace {

void load(int fluid) {
  static std::ostringstream out;
  static std::istringstream in;
  static Console c;
  c.in = &in;
  c.out = &out;
  bind_console(c);
  select_fluid(fluid);
}

enum Kind { kLiquid, kVapour, kSuper };

void state(Kind kind, double& p, double& T) {
  if (kind == kSuper) {
    T = 1.5 * TC();
    p = 2.0 * PC();
  } else {
    T = 0.7 * TC();
    p = vapour_pressure(T) * (kind == kLiquid ? 2.0 : 0.5);
  }
}

// Newton passes of the first stage from the same estimate.
int newton_passes(double p, double T) {
  double rho;
  if (T <= 0.99999 * VP(8)) {
    rho = p <= vapour_pressure(T) ? saturated_vapour_density(T) : saturated_liquid_density(T);
  } else {
    rho = p / (R() * T * (1.1 * p / (9 * PC()) + 0.7 / 9));
    if (p / PC() > 2 && T / VP(8) < 2.5) rho = DLTP();
  }
  for (int pass = 1; pass <= 50; ++pass) {
    double pc, d;
    pressure_function(pc, rho, T, 1);
    if (std::fabs(p - pc) <= 1e-7 * p) return pass;
    pressure_function(d, rho, T, 2);
    const double delta = (pc - p) / d;
    if (std::fabs(delta) <= 1e-7 * rho) return pass;
    rho -= delta;
  }
  return 50;
}

void BM_PressureFunction(benchmark::State& s) {
  load(4);
  double rho = 20.0, T = 120.0, r;
  for (auto _ : s) {
    pressure_function(r, rho, T, 1);
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PressureFunction);

void BM_DensityFromPT(benchmark::State& s) {
  const int fluid = static_cast<int>(s.range(0));
  const Kind kind = static_cast<Kind>(s.range(1));
  load(fluid);
  double p, T;
  state(kind, p, T);
  for (auto _ : s) {
    double rho = density_from_pt(p, T);
    benchmark::DoNotOptimize(rho);
  }
  s.counters["passes"] = newton_passes(p, T);
  static const char* const kinds[] = {"liquid", "vapour", "supercritical"};
  s.SetLabel(std::string(fluid == 4 ? "argon " : fluid == 6 ? "methane " : "propane ") +
             kinds[kind]);
}
BENCHMARK(BM_DensityFromPT)->ArgsProduct({{4, 6, 9}, {kLiquid, kVapour, kSuper}});

void BM_SaturationTemperature(benchmark::State& s) {
  load(static_cast<int>(s.range(0)));
  const double p = s.range(1) == 0 ? 0.5 * PC() : 1e-6;
  for (auto _ : s) {
    double T = saturation_temperature(p);
    benchmark::DoNotOptimize(T);
  }
  int passes = 0;
  double T = VP(8);
  for (passes = 1; passes <= 50; ++passes) {
    const double ps = vapour_pressure(T);
    if (std::fabs(ps - p) <= 1e-6 * p) break;
    T = std::fmin(VP(8), T + (p - ps) / vapour_pressure_slope(T, ps));
  }
  s.counters["passes"] = passes;
}
BENCHMARK(BM_SaturationTemperature)->Args({4, 0})->Args({9, 0})->Args({9, 1});

}  // namespace
