// A scripted session that prints, for argon, nitrogen and methane, a
// 500-row isobaric table and a 500-row saturation table (3000 result
// lines), and where its time goes:
//   BM_Session         the whole dialogue in-process (run_session), output discarded
//   BM_Process         the same session as a process: fluidprop < script > /dev/null
//   BM_ComputeRows     the same 3000 rows' properties, computed as the report does, unprinted
//   BM_FormatRows      3000 result lines rendered and written, nothing computed
//   BM_LoadFluids      the session's six fluid selections (coefficient files)
// (BM_ComputeRows holds its three fluids loaded beforehand: loads are
// BM_LoadFluids' part.)
// And the 45,000-row session of supercritical isobars (30 isobars of 5 to
// 92 MPa per fluid: argon 160-400 K by 0.48 K, nitrogen 130-400 K by
// 0.54 K, methane 200-500 K by 0.6 K; metric; 500 rows each):
//   BM_IsobarSession   in-process (run_session), output discarded
//   BM_IsobarProcess   as a process, start-up and fluid loads included
//   BM_PressureFunction  one pressure_function call (P) at the session's
//                      states, the yardstick of a row in the same run
// The counter "per_line" is the time per printed result line; compare the
// benchmarks within one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>

#include "dialogue/driver.h"
#include "dialogue/session.h"
#include "eos/load.h"
#include "eos/pressure_function.h"
#include "format/format.h"
#include "phase/density_solver.h"
#include "report/property_report.h"
#include "state/state.h"

using namespace fluidprop::detail;

namespace {

// One fluid's two tables: an isobar and a saturated-liquid table, both
// longer than the 500-row cap.
struct Tables {
  int menu;
  double P, T0, T1, dT;  // isobar, MPa and K
  double S0, S1, dS;     // saturation, K
};
const Tables TABLES[] = {
    {4, 0.101325, 100.0, 400.0, 0.6, 84.0, 150.6, 0.1},
    {2, 1.0, 70.0, 1100.0, 2.0, 64.0, 126.0, 0.1},
    {6, 10.0, 100.0, 600.0, 1.0, 91.0, 190.0, 0.1},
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

// The isobars of the 45,000-row session, per fluid.
struct Isobars {
  int menu;
  double T0, T1, dT;  // K
};
const Isobars ISOBARS[] = {{4, 160.0, 400.0, 0.48}, {2, 130.0, 400.0, 0.54}, {6, 200.0, 500.0, 0.6}};
const int ISOBAR_LINES = 3 * 30 * 500;

std::string isobar_script() {
  std::string s = "1\n";
  for (const Isobars& f : ISOBARS) {
    s += std::to_string(f.menu) + "\n1\n1\n1\n";
    for (int P = 5; P <= 92; P += 3)
      s += std::to_string(P) + "," + num(f.T0) + "," + num(f.T1) + "," + num(f.dT) + "\n";
    s += "0,0,0,0\n";
  }
  return s + "12\n";
}

// A fluid selection as the menu makes it: the range message (to a quiet
// console) and the coefficient file.
void select(DialogueState& s, int menu) {
  s.NFLUID = menu;
  select_fluid(s);
}

// The session's three fluids, loaded once outside the timed loops.
struct SessionFluids {
  Coefficients fluid[3];
  SessionFluids() {
    for (int i = 0; i < 3; ++i)
      if (load_fluid(TABLES[i].menu, fluid[i]).code != 0) {
        std::fprintf(stderr, "cannot load fluid %d\n", TABLES[i].menu);
        std::abort();
      }
  }
};

// Every property of each row, as the report computes it for its metric
// columns, nothing printed.
struct ComputeOnly : TableVisitor {
  explicit ComputeOnly(const Coefficients& f) : f(f) {}
  void solved(const DensitySolution& s, double, double) override { sum += s.rho; }
  void row(double P, double D, double T) override {
    const Properties r = evaluate_properties(f, P, D, T, property_set(f.metric_columns));
    sum += r.E + r.H + r.S + r.CV + r.CP + r.SOUND + r.VISC + r.COND + r.DIEL;
    ++rows;
  }
  const Coefficients& f;
  double sum = 0.0;
  int rows = 0;
};

// One table's rows from its first state, as the table branches start them.
void compute_table(ComputeOnly& v, double P, double T, double TFINAL, double dT, int ISAT) {
  double D = density_from_pt(v.f, P, T).rho;
  walk_table(v.f, P, D, T, 1, ISAT, 0, TFINAL, dT, v);
}

// The session's 3000 rows; the number of rows computed.
int compute_session_rows(const SessionFluids& fluids, double& sum) {
  int rows = 0;
  for (int i = 0; i < 3; ++i) {
    const Tables& t = TABLES[i];
    const Coefficients& f = fluids.fluid[i];
    ComputeOnly v(f);
    compute_table(v, t.P, t.T0, t.T1, t.dT, 1);
    compute_table(v, saturated_state_pressure(f, t.S0, 0), t.S0, t.S1, t.dS, 0);
    sum += v.sum;
    rows += v.rows;
  }
  return rows;
}

// 3000 result lines of the widest metric format.
void format_session_rows(std::ostream& out) {
  std::istringstream in;
  Console c{&in, &out, false};
  double T = 100.0;
  for (int i = 0; i < RESULT_LINES; ++i, T += 0.1)
    write_format(c, "(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1,F8.5)",
                 {10.0, T, 25.123, -1234.5, 2345.6, 85.3, 30.2, 55.7, 1234.0, 150.2, 180.4,
                  1.63456});
}

// A stream buffer that takes everything and keeps nothing.
struct Discard : std::streambuf {
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int overflow(int c) override { return traits_type::not_eof(c); }
};

// Per printed line: the iteration's time divided by its lines.
void count_lines(benchmark::State& state, int lines) {
  state.counters["per_line"] =
      benchmark::Counter(static_cast<double>(lines),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A whole dialogue session in-process (run_session), output discarded.
void run_in_process(benchmark::State& state, const std::string& script, int lines) {
  Discard sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    std::istringstream in(script);
    benchmark::DoNotOptimize(run_session(in, out));
  }
  count_lines(state, lines);
}

// The same session as a process: fluidprop < script > /dev/null.
void run_as_process(benchmark::State& state, const std::string& script, const char* file,
                    int lines) {
  const std::string path = std::string(FLUIDPROP_BINARY_DIR) + "/" + file;
  {
    std::ofstream f(path);
    f << script;
  }
  const std::string cmd =
      "\"" + std::string(FLUIDPROP_BINARY_DIR) + "/fluidprop\" < \"" + path + "\" > /dev/null";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("fluidprop failed");
  }
  std::remove(path.c_str());
  count_lines(state, lines);
}

void BM_Session(benchmark::State& state) {
  run_in_process(state, session_script(), RESULT_LINES);
}
BENCHMARK(BM_Session)->Unit(benchmark::kMillisecond);

void BM_Process(benchmark::State& state) {
  run_as_process(state, session_script(), "bench_session_script.txt", RESULT_LINES);
}
BENCHMARK(BM_Process)->Unit(benchmark::kMillisecond)->UseRealTime();

// The six fluid selections of the session (each reads a coefficient file).
void BM_LoadFluids(benchmark::State& state) {
  std::ostringstream quiet_out;
  std::istringstream quiet_in;
  Console c{&quiet_in, &quiet_out, false};
  DialogueState s(c);
  for (auto _ : state) {
    for (const Tables& t : TABLES) {
      select(s, t.menu);
      select(s, t.menu);
    }
    quiet_out.str("");
  }
  count_lines(state, RESULT_LINES);
}
BENCHMARK(BM_LoadFluids)->Unit(benchmark::kMillisecond);

void BM_ComputeRows(benchmark::State& state) {
  const SessionFluids fluids;
  for (auto _ : state) {
    double sum = 0.0;
    if (compute_session_rows(fluids, sum) != RESULT_LINES) state.SkipWithError("row count");
    benchmark::DoNotOptimize(sum);
  }
  count_lines(state, RESULT_LINES);
}
BENCHMARK(BM_ComputeRows)->Unit(benchmark::kMillisecond);

void BM_FormatRows(benchmark::State& state) {
  Discard sink;
  std::ostream out(&sink);
  for (auto _ : state) format_session_rows(out);
  count_lines(state, RESULT_LINES);
}
BENCHMARK(BM_FormatRows)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_IsobarSession(benchmark::State& state) {
  run_in_process(state, isobar_script(), ISOBAR_LINES);
}
BENCHMARK(BM_IsobarSession)->Unit(benchmark::kMillisecond);

void BM_IsobarProcess(benchmark::State& state) {
  run_as_process(state, isobar_script(), "bench_isobar_script.txt", ISOBAR_LINES);
}
BENCHMARK(BM_IsobarProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Selector 1 at states of the session (each fluid, low and high pressure
// along its isobars), one call per iteration.
void BM_PressureFunction(benchmark::State& state) {
  const SessionFluids fluids;  // argon, nitrogen, methane
  struct Point {
    int fluid;
    double rho, T;
  };
  const Point points[] = {{0, 3.6, 200.0}, {0, 25.0, 300.0}, {1, 2.0, 150.0}, {1, 20.0, 350.0},
                          {2, 3.0, 250.0}, {2, 18.0, 450.0}, {0, 12.0, 390.0}, {1, 9.0, 220.0}};
  int i = 0;
  for (auto _ : state) {
    const Point& p = points[i];
    double rho = p.rho, T = p.T, v;
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(T);
    pressure_function(fluids.fluid[p.fluid], v, rho, T, 1);
    benchmark::DoNotOptimize(v);
    i = (i + 1) % 8;
  }
}
BENCHMARK(BM_PressureFunction);

}  // namespace
