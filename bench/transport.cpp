// Cost of the transport properties against the equation-of-state call they
// rest on: the critical enhancement makes two pressure_function calls and
// one viscosity call, so thermal conductivity should cost a few
// pressure_function calls. Compare ns/call within one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "eos/pressure_function.h"
#include "fluids/blocks.h"
#include "fluids/catalogue.h"
#include "transport/conductivity.h"
#include "transport/dielectric.h"
#include "transport/viscosity.h"

namespace {

void load(const char* file, int ihc) {
  const std::string path = std::string(FLUIDPROP_SOURCE_DIR) + "/data/" + file;
  int line = 0;
  IPH2() = 0;
  IHC() = ihc;
  if (read_coefficient_file(path, &line) != 0) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::abort();
  }
}

// States as multiples of the critical point: liquid, vapour, supercritical,
// near-critical (inside the scaled region).
constexpr int kStates = 6;
const double kRhoR[kStates] = {2.5, 0.01, 0.8, 1.1, 1.05, 0.3};
const double kTR[kStates] = {0.7, 1.2, 1.5, 1.01, 0.99, 2.0};

template <class F>
void run(benchmark::State& state, const char* file, int ihc, F f) {
  load(file, ihc);
  int i = 0;
  for (auto _ : state) {
    double rho = kRhoR[i] * DC(), T = kTR[i] * TC();
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(f(rho, T));
    i = (i + 1) % kStates;
  }
}

double pressure(double rho, double T) {
  double p = 0.0;
  pressure_function(p, rho, T, 2);
  return p;
}
double dielectric(double rho, double T) { return dielectric_constant(1.0, rho, T); }

void BM_pressure_function_N2(benchmark::State& s) { run(s, "N2.COF", 0, pressure); }
void BM_viscosity_N2(benchmark::State& s) { run(s, "N2.COF", 0, viscosity); }
void BM_thermal_conductivity_N2(benchmark::State& s) { run(s, "N2.COF", 0, thermal_conductivity); }
void BM_dielectric_constant_N2(benchmark::State& s) { run(s, "N2.COF", 0, dielectric); }
void BM_pressure_function_METH(benchmark::State& s) { run(s, "METH.COF", 1, pressure); }
void BM_viscosity_METH(benchmark::State& s) { run(s, "METH.COF", 1, viscosity); }
void BM_thermal_conductivity_METH(benchmark::State& s) {
  run(s, "METH.COF", 1, thermal_conductivity);
}
void BM_dielectric_constant_METH(benchmark::State& s) { run(s, "METH.COF", 1, dielectric); }

}  // namespace

BENCHMARK(BM_pressure_function_N2);
BENCHMARK(BM_viscosity_N2);
BENCHMARK(BM_thermal_conductivity_N2);
BENCHMARK(BM_dielectric_constant_N2);
BENCHMARK(BM_pressure_function_METH);
BENCHMARK(BM_viscosity_METH);
BENCHMARK(BM_thermal_conductivity_METH);
BENCHMARK(BM_dielectric_constant_METH);
