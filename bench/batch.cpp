// The batch call on 1, 2, 4, ... threads, wall time: the 45,000
// supercritical isobar states of argon, nitrogen and methane, repeated 4
// times, through fluidprop::states; items_per_second is states per second of
// wall time. The machine may be shared: BM_machine_baseline is the same
// thread counts on independent arithmetic (exp in a loop, no memory), so the
// batch's speed-up reads against what the machine gives in the same run.
// BM_batch_random: one thread on random states of each fluid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "fluidprop/fluidprop.h"
#include "isobar_states.h"

namespace fp = fluidprop;

namespace {

const IsobarStates& isobars() {
  static const IsobarStates g(4);
  return g;
}

// The same states one Fluid::state_pt call at a time, the baseline of the
// one-thread batch.
void BM_state_pt_loop(benchmark::State& state) {
  const IsobarStates& g = isobars();
  for (auto _ : state)
    for (std::size_t k = 0; k < g.fluids.size(); ++k)
      for (std::size_t i = 0; i < g.P[k].size(); ++i)
        benchmark::DoNotOptimize(g.fluids[k].state_pt(g.P[k][i], g.T[k][i]));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 180000);
}
BENCHMARK(BM_state_pt_loop)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_batch_isobars(benchmark::State& state) {
  const IsobarStates& g = isobars();
  const unsigned threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state)
    for (std::size_t k = 0; k < g.fluids.size(); ++k)
      benchmark::DoNotOptimize(fp::states(g.fluids[k], fp::Given::PT, g.P[k], g.T[k], threads));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 180000);
}

void threads(benchmark::internal::Benchmark* b) {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  for (int t = 1; t < cores; t *= 2) b->Arg(t);
  b->Arg(cores);
}
BENCHMARK(BM_batch_isobars)->Apply(threads)->UseRealTime()->Unit(benchmark::kMillisecond);

// One thread, 20,000 random (P, T) over each fluid's range (log-uniform P
// from 1e-3 MPa to PMAX, uniform T): the per-state cost of the batch against
// BM_state_pt_random of bench_library_state.
void BM_batch_random(benchmark::State& state) {
  const fp::Fluid f = fp::Fluid::from_menu_number(static_cast<int>(state.range(0)));
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<double> P, T;
  for (int i = 0; i < 20000; ++i) {
    P.push_back(std::exp(std::log(1e-3) + u(rng) * (std::log(f.max_pressure()) - std::log(1e-3))));
    T.push_back(f.min_temperature() + u(rng) * (f.max_temperature() - f.min_temperature()));
  }
  for (auto _ : state) benchmark::DoNotOptimize(fp::states(f, fp::Given::PT, P, T, 1));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * P.size()));
  state.SetLabel(f.name());
}
BENCHMARK(BM_batch_random)->DenseRange(1, 11)->Unit(benchmark::kMillisecond);

void BM_machine_baseline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const long work = 8000000;
  std::vector<double> sink(static_cast<std::size_t>(n) * 16);
  for (auto _ : state) {
    std::vector<std::thread> pool;
    for (int k = 0; k < n; ++k)
      pool.emplace_back([&sink, k, per = work / n] {
        double s = 0.0;
        for (long i = 0; i < per; ++i) s += std::exp(1e-9 * static_cast<double>(i));
        sink[static_cast<std::size_t>(k) * 16] = s;
      });
    for (std::thread& t : pool) t.join();
    benchmark::DoNotOptimize(sink.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * work);
}
BENCHMARK(BM_machine_baseline)->Apply(threads)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
