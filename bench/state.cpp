// Cost of a (P, T) state through the library's policy against the
// dialogue's procedure in the same run (what the library's state_pt did
// before it solved to the rounding of the equation): the check, the density
// solve and the properties of one state.
//   BM_DialoguePoint/<set>  dialogue_point + the properties of the dialogue's
//                           columns (the baseline)
//   BM_DialoguePointAll/<set>  the same with every property the data carry
//                           (the library's set: propane's transport, ...)
//   BM_LibraryPoint/<set>   library_point (target: at most 1.2x the baseline)
//   BM_LibraryPointPD/<set> library_point by (P, D) of the same states (their
//                           densities solved before the timing), against
//                           BM_LibraryPoint
// <set>: 0 liquid, 1 vapour, 2 supercritical states of argon, methane and
// propane; 3 a spread of 1000 states of each over its range (log-uniform P,
// uniform T, as the Python benchmark draws them).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "eos/load.h"
#include "phase/vapour_pressure.h"
#include "report/property_report.h"
#include "state/state.h"

using namespace fluidprop::detail;

namespace {

struct Loaded {
  Coefficients f;
  std::unique_ptr<StateModel> model;
  std::unique_ptr<PropertyEvaluator> dialogue, all;
};

const Loaded& load(int fluid) {
  static std::map<int, std::unique_ptr<Loaded>> loaded;
  auto it = loaded.find(fluid);
  if (it != loaded.end()) return *it->second;
  auto l = std::make_unique<Loaded>();
  if (load_fluid(fluid, l->f).code != 0) {
    std::fprintf(stderr, "cannot load fluid %d\n", fluid);
    std::abort();
  }
  l->model = std::make_unique<StateModel>(l->f);
  l->model->dome();  // made once, before the timing
  l->dialogue = std::make_unique<PropertyEvaluator>(l->f, property_set(l->f.metric_columns));
  l->all = std::make_unique<PropertyEvaluator>(
      l->f, PropertySet{l->model->has_viscosity() || l->model->has_conductivity(),
                        l->model->has_dielectric()});
  return *loaded.emplace(fluid, std::move(l)).first->second;
}

struct Input {
  const Loaded* fluid;
  double P, T;
};

std::vector<Input> inputs(int set) {
  std::vector<Input> in;
  for (int n : {4, 6, 9}) {
    const Loaded& l = load(n);
    const Coefficients& f = l.f;
    if (set == 3) {
      std::mt19937_64 rng(1);
      std::uniform_real_distribution<double> u(0.0, 1.0);
      const double lo = std::log(std::max(f.PTP(), 1e-3)), hi = std::log(f.PMAX());
      for (int i = 0; i < 1000; ++i)
        in.push_back({&l, std::exp(lo + (hi - lo) * u(rng)),
                      f.TMIN() + (f.TMAX() - f.TMIN()) * u(rng)});
    } else if (set == 2) {
      in.push_back({&l, 2.0 * f.PC(), 1.5 * f.TC()});
    } else {
      const double T = 0.7 * f.TC();
      in.push_back({&l, vapour_pressure(f, T) * (set == 0 ? 2.0 : 0.5), T});
    }
  }
  return in;
}

void dialogue_points(benchmark::State& s, std::unique_ptr<PropertyEvaluator> Loaded::*evaluator) {
  const std::vector<Input> in = inputs(static_cast<int>(s.range(0)));
  for (auto _ : s)
    for (const Input& x : in) {
      const DialoguePoint p = dialogue_point(x.fluid->f, InputPair::PT, x.P, x.T);
      if (!p.verdict.accepted()) continue;
      const Properties r = (*(x.fluid->*evaluator))(p.P, p.D, p.T);
      benchmark::DoNotOptimize(r);
    }
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations() * in.size()));
}

void BM_DialoguePoint(benchmark::State& s) { dialogue_points(s, &Loaded::dialogue); }
BENCHMARK(BM_DialoguePoint)->DenseRange(0, 3);

void BM_DialoguePointAll(benchmark::State& s) { dialogue_points(s, &Loaded::all); }
BENCHMARK(BM_DialoguePointAll)->DenseRange(0, 3);

void BM_LibraryPoint(benchmark::State& s) {
  const std::vector<Input> in = inputs(static_cast<int>(s.range(0)));
  for (auto _ : s)
    for (const Input& x : in) {
      const LibraryState r = library_point(*x.fluid->model, InputPair::PT, x.P, x.T);
      benchmark::DoNotOptimize(r);
    }
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations() * in.size()));
}
BENCHMARK(BM_LibraryPoint)->DenseRange(0, 3);

void BM_LibraryPointPD(benchmark::State& s) {
  struct ByPD {
    const Loaded* fluid;
    double P, D;
  };
  std::vector<ByPD> in;
  for (const Input& x : inputs(static_cast<int>(s.range(0)))) {
    const LibraryState r = library_point(*x.fluid->model, InputPair::PT, x.P, x.T);
    if (r.accepted()) in.push_back({x.fluid, x.P, r.values.D});
  }
  for (auto _ : s)
    for (const ByPD& x : in) {
      const LibraryState r = library_point(*x.fluid->model, InputPair::PD, x.P, x.D);
      benchmark::DoNotOptimize(r);
    }
  s.SetItemsProcessed(static_cast<int64_t>(s.iterations() * in.size()));
}
BENCHMARK(BM_LibraryPointPD)->DenseRange(0, 3);

}  // namespace
