// The batch call on 1, 2, 4, ... threads, wall time (the machine is shared:
// read the speed-up against the 1-thread row of the same run, and mind the
// load): the 45,000 supercritical isobar states of argon, nitrogen and
// methane, repeated 4 times, through fluidprop::states. items_per_second is
// states per second of wall time.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "fluidprop/fluidprop.h"

namespace fp = fluidprop;

namespace {

struct Isobars {
  std::vector<fp::Fluid> fluids;
  std::vector<std::vector<double>> P, T;
  Isobars() {
    const char* names[3] = {"argon", "nitrogen", "methane"};
    const double T0[3] = {160.0, 130.0, 200.0}, step[3] = {0.48, 0.54, 0.6};
    for (int k = 0; k < 3; ++k) {
      fluids.emplace_back(names[k]);
      P.emplace_back();
      T.emplace_back();
      for (int rep = 0; rep < 4; ++rep)
        for (int j = 0; j < 30; ++j)
          for (int i = 0; i < 500; ++i) {
            P.back().push_back(5.0 + 87.0 * j / 29.0);
            T.back().push_back(T0[k] + step[k] * i);
          }
    }
  }
};

void BM_batch_isobars(benchmark::State& state) {
  static const Isobars g;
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

}  // namespace
