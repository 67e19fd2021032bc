// Cost of the transport properties against the equation-of-state call they
// rest on: the critical enhancement makes two pressure_function calls and
// one viscosity call, so thermal conductivity should cost a few
// pressure_function calls. Compare ns/call within one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "eos/load.h"
#include "eos/pressure_function.h"
#include "transport/conductivity.h"
#include "transport/dielectric.h"
#include "transport/viscosity.h"

using namespace fluidprop::detail;

namespace {

Coefficients load(const char* file, int ihc) {
  const std::string path = std::string(FLUIDPROP_SOURCE_DIR) + "/data/" + file;
  Coefficients f;
  if (load_fluid_file(path, 0, ihc, 0, f).code != 0) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::abort();
  }
  return f;
}

// States as multiples of the critical point: liquid, vapour, supercritical,
// near-critical (inside the scaled region).
constexpr int kStates = 6;
const double kRhoR[kStates] = {2.5, 0.01, 0.8, 1.1, 1.05, 0.3};
const double kTR[kStates] = {0.7, 1.2, 1.5, 1.01, 0.99, 2.0};

template <class Property>
void run(benchmark::State& state, const char* file, int ihc, Property property) {
  const Coefficients f = load(file, ihc);
  int i = 0;
  for (auto _ : state) {
    double rho = kRhoR[i] * f.DC(), T = kTR[i] * f.TC();
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(property(f, rho, T));
    i = (i + 1) % kStates;
  }
}

double pressure(const Coefficients& f, double rho, double T) {
  double p = 0.0;
  pressure_function(f, p, rho, T, 2);
  return p;
}
double dielectric(const Coefficients& f, double rho, double T) {
  return dielectric_constant(f, 1.0, rho, T);
}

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
