// A scripted session that prints, for argon, nitrogen and methane, a
// 500-row isobaric table and a 500-row saturation table (3000 result
// lines), and where its time goes:
//   BM_Session         the whole dialogue in-process (run_session), output discarded
//   BM_Process         the same session as a process: fluidprop < script > /dev/null
//   BM_ComputeRows     the same 3000 rows' properties, computed as the report does, unprinted
//   BM_FormatRows      3000 result lines rendered and written, nothing computed
//   BM_LoadFluids      the session's six fluid selections (coefficient files)
// The counter "per_line" is the time per printed result line; compare the
// benchmarks within one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>

#include "dialogue/format.h"
#include "dialogue/session.h"
#include "eos/caloric.h"
#include "fluids/blocks.h"
#include "fluids/catalogue.h"
#include "phase/density_solver.h"
#include "phase/vapour_pressure.h"
#include "transport/conductivity.h"
#include "transport/dielectric.h"
#include "transport/viscosity.h"

namespace {

// One fluid's two tables: an isobar and a saturated-liquid table, both
// longer than the 500-row cap.
struct Tables {
  int menu;
  double P, T0, T1, dT;  // isobar, MPa and K
  double S0, S1, dS;     // saturation, K
  bool diel;             // the metric line carries the dielectric constant
};
const Tables TABLES[] = {
    {4, 0.101325, 100.0, 400.0, 0.6, 84.0, 150.6, 0.1, false},
    {2, 1.0, 70.0, 1100.0, 2.0, 64.0, 126.0, 0.1, true},
    {6, 10.0, 100.0, 600.0, 1.0, 91.0, 190.0, 0.1, true},
};
const int RESULT_LINES = 3 * 2 * 500;

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

std::string session_script() {
  std::string s = "1\n";
  for (const Tables& t : TABLES) {
    const std::string m = std::to_string(t.menu);
    s += m + "\n1\n1\n1\n" + num(t.P) + "," + num(t.T0) + "," + num(t.T1) + "," + num(t.dT) +
         "\n0,0,0,0\n";
    s += m + "\n1\n0\n1\n0\n" + num(t.S0) + "," + num(t.S1) + "," + num(t.dS) + "\n0,0,0\n";
  }
  return s + "12\n";
}

void load(int menu) {
  std::ostringstream quiet_out;
  std::istringstream quiet_in;
  Console c{&quiet_in, &quiet_out, false};
  Console* before = &console();
  bind_console(c);
  select_fluid(menu);
  bind_console(*before);
}

// The properties of one table's rows as the report computes them.
double compute_rows(double P, double T, double dT, bool saturation, bool transport, bool diel) {
  double sum = 0.0;
  double D = density_from_pt(P, T);
  for (int i = 1; i <= 500; ++i) {
    if (i > 1) D = (D >= DC() && T <= TC()) ? density_from_pt(P, T) : density_newton(P, T, D);
    const double H = enthalpy(P, D, T);
    sum += H - (P * 1000.0) / D + entropy(D, T) + speed_of_sound(D, T) +
           isobaric_heat_capacity(D, T) + isochoric_heat_capacity(D, T);
    if (transport) sum += viscosity(D, T) + thermal_conductivity(D, T);
    if (diel) sum += dielectric_constant(P, D, T);
    T += dT;
    if (saturation) P = vapour_pressure(T < TC() ? T : TC()) + 1.0E-5;
  }
  return sum;
}

double compute_session_rows() {
  std::ostringstream quiet_out;
  std::istringstream quiet_in;
  Console c{&quiet_in, &quiet_out, false};
  Console* before = &console();
  bind_console(c);
  double sum = 0.0;
  for (const Tables& t : TABLES) {
    load(t.menu);
    bind_console(c);
    sum += compute_rows(t.P, t.T0, t.dT, false, true, t.diel);
    sum += compute_rows(vapour_pressure(t.S0) + 1.0E-5, t.S0, t.dS, true, true, t.diel);
  }
  bind_console(*before);
  return sum;
}

// 3000 result lines of the widest metric format.
void format_session_rows(std::ostream& out) {
  std::istringstream in;
  Console c{&in, &out, false};
  Console* before = &console();
  bind_console(c);
  double T = 100.0;
  for (int i = 0; i < RESULT_LINES; ++i, T += 0.1)
    write_format("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1,F8.5)",
                 {10.0, T, 25.123, -1234.5, 2345.6, 85.3, 30.2, 55.7, 1234.0, 150.2, 180.4,
                  1.63456});
  bind_console(*before);
}


// A stream buffer that takes everything and keeps nothing.
struct Discard : std::streambuf {
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int overflow(int c) override { return traits_type::not_eof(c); }
};

void BM_Session(benchmark::State& state) {
  const std::string script = session_script();
  Discard sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    std::istringstream in(script);
    benchmark::DoNotOptimize(run_session(in, out));
  }
  state.counters["per_line"] = benchmark::Counter(
      static_cast<double>(RESULT_LINES), benchmark::Counter::kIsIterationInvariantRate |
                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_Session)->Unit(benchmark::kMillisecond);

void BM_Process(benchmark::State& state) {
  const std::string path = std::string(FLUIDPROP_BINARY_DIR) + "/bench_session_script.txt";
  {
    std::ofstream f(path);
    f << session_script();
  }
  const std::string cmd =
      "\"" + std::string(FLUIDPROP_BINARY_DIR) + "/fluidprop\" < \"" + path + "\" > /dev/null";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("fluidprop failed");
  }
  std::remove(path.c_str());
  state.counters["per_line"] = benchmark::Counter(
      static_cast<double>(RESULT_LINES), benchmark::Counter::kIsIterationInvariantRate |
                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_Process)->Unit(benchmark::kMillisecond)->UseRealTime();

// The six fluid selections of the session (each reads a coefficient file).
void BM_LoadFluids(benchmark::State& state) {
  for (auto _ : state)
    for (const Tables& t : TABLES) {
      load(t.menu);
      load(t.menu);
    }
  state.counters["per_line"] = benchmark::Counter(
      static_cast<double>(RESULT_LINES), benchmark::Counter::kIsIterationInvariantRate |
                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadFluids)->Unit(benchmark::kMillisecond);

void BM_ComputeRows(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(compute_session_rows());
  state.counters["per_line"] = benchmark::Counter(
      static_cast<double>(RESULT_LINES), benchmark::Counter::kIsIterationInvariantRate |
                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComputeRows)->Unit(benchmark::kMillisecond);

void BM_FormatRows(benchmark::State& state) {
  Discard sink;
  std::ostream out(&sink);
  for (auto _ : state) format_session_rows(out);
  state.counters["per_line"] = benchmark::Counter(
      static_cast<double>(RESULT_LINES), benchmark::Counter::kIsIterationInvariantRate |
                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormatRows)->Unit(benchmark::kMillisecond);

}  // namespace
