// Cost of a state by (P, H) and (P, S) against a state by (P, T) in the same
// run, on one mixed set: argon, nitrogen and methane on a supercritical
// isobar (2 Pc, from 1.05 Tc to 2.5 Tc) and in the two-phase region (0.6,
// 0.75 and 0.9 Tc at qualities 0.1, 0.5, 0.9). Every benchmark walks the
// whole set once per iteration, so their times compare directly:
//   StatePT  the (P, T) state as the library makes it (its density solve
//            and the properties of the report, transport included);
//   StatePH, StatePS  the flash and the same properties; in two-phase the
//            mixture's E, H, S by the lever rule from the saturated phases
//            the flash returns (a mixture has no CV, CP, SOUND or transport);
//   FlashPH, FlashPS  the flash alone.
// The counter "per_state" is the time of one state (the set has 39).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "eos/load.h"
#include "phase/density_solver.h"
#include "phase/equilibrium.h"
#include "phase/flash.h"
#include "report/property_report.h"
#include "state/properties.h"

using namespace fluidprop::detail;

namespace {

// A fluid with what a caller of the flashes keeps for it.
struct Fluid {
  Coefficients f;
  CriticalPoint c;
  Equilibrium tp;
  ZeroDensityIntegrals zero;
};

struct BenchState {
  const Fluid* fluid;
  double P, T, H, S;
};

const Fluid& load(int n) {
  static std::map<int, Fluid> loaded;
  auto it = loaded.find(n);
  if (it != loaded.end()) return it->second;
  Fluid fl;
  if (load_fluid(n, fl.f).code != 0) {
    std::fprintf(stderr, "cannot load fluid %d\n", n);
    std::abort();
  }
  fl.c = equation_critical_point(fl.f);
  fl.tp = equilibrium_at_temperature(fl.f, fl.c, fl.f.TTP());
  fl.zero = zero_density_integrals(fl.f);
  return loaded.emplace(n, fl).first->second;
}

// The mixed set, its H and S from the equation at each state.
const std::vector<BenchState>& states() {
  static const std::vector<BenchState> set = [] {
    std::vector<BenchState> s;
    for (int n : {4, 2, 6}) {  // argon, nitrogen, methane
      const Fluid& fl = load(n);
      const Coefficients& f = fl.f;
      const double P = 2.0 * fl.c.p;
      for (double x : {1.05, 1.3, 1.8, 2.5}) {
        const double T = x * fl.c.T;
        const double rho = density_from_pt(f, P, T).rho;
        const PhaseProperties p = phase_properties(f, rho, T);
        s.push_back({&fl, P, T, p.H, p.S});
      }
      for (double x : {0.6, 0.75, 0.9}) {
        const Equilibrium e = equilibrium_at_temperature(f, fl.c, x * fl.c.T);
        const PhaseProperties l = phase_properties(f, e.rho_liquid, e.T);
        const PhaseProperties v = phase_properties(f, e.rho_vapour, e.T);
        for (double Q : {0.1, 0.5, 0.9})
          s.push_back({&fl, e.p, e.T, l.H + Q * (v.H - l.H), l.S + Q * (v.S - l.S)});
      }
    }
    return s;
  }();
  return set;
}

// The report's properties of a fluid, made once (transport included).
const PropertyEvaluator& row_of(const Fluid& fl) {
  static std::map<const Fluid*, PropertyEvaluator> rows;
  auto it = rows.find(&fl);
  if (it == rows.end())
    it = rows.emplace(&fl, PropertyEvaluator(fl.f, property_set(Columns::VISC_COND))).first;
  return it->second;
}

void per_state(benchmark::State& s) {
  s.counters["per_state"] = benchmark::Counter(
      double(states().size()), benchmark::Counter::kIsIterationInvariantRate |
                                   benchmark::Counter::kInvert);
}

void BM_StatePT(benchmark::State& s) {
  const std::vector<BenchState>& set = states();
  for (auto _ : s)
    for (const BenchState& b : set) {
      const DensitySolution d = density_from_pt(b.fluid->f, b.P, b.T);
      benchmark::DoNotOptimize(row_of(*b.fluid)(b.P, d.rho, b.T));
    }
  per_state(s);
}

enum Second { kH, kS };

FlashResult flash_of(const BenchState& b, Second x) {
  const FlashFluid ff{b.fluid->f, b.fluid->c, b.fluid->tp, &b.fluid->zero};
  return x == kH ? flash_ph(ff, b.P, b.H) : flash_ps(ff, b.P, b.S);
}

void flash_state(benchmark::State& s, Second x) {
  const std::vector<BenchState>& set = states();
  for (auto _ : s)
    for (const BenchState& b : set) {
      const FlashResult r = flash_of(b, x);
      const PropertyEvaluator& row = row_of(*b.fluid);
      if (r.two_phase()) {
        benchmark::DoNotOptimize((1.0 - r.Q) * r.liquid.H + r.Q * r.vapour.H);
        benchmark::DoNotOptimize((1.0 - r.Q) * r.liquid.S + r.Q * r.vapour.S);
        benchmark::DoNotOptimize((1.0 - r.Q) * r.liquid.E + r.Q * r.vapour.E);
      } else {
        benchmark::DoNotOptimize(row(r.P, r.D, r.T));
      }
    }
  per_state(s);
}

void flash_alone(benchmark::State& s, Second x) {
  const std::vector<BenchState>& set = states();
  for (auto _ : s)
    for (const BenchState& b : set) benchmark::DoNotOptimize(flash_of(b, x));
  per_state(s);
}

void BM_StatePH(benchmark::State& s) { flash_state(s, kH); }
void BM_StatePS(benchmark::State& s) { flash_state(s, kS); }
void BM_FlashPH(benchmark::State& s) { flash_alone(s, kH); }
void BM_FlashPS(benchmark::State& s) { flash_alone(s, kS); }

}  // namespace

BENCHMARK(BM_StatePT);
BENCHMARK(BM_StatePH);
BENCHMARK(BM_StatePS);
BENCHMARK(BM_FlashPH);
BENCHMARK(BM_FlashPS);
