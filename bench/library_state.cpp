// Cost per state of the library's (P, T) state with every property and
// transport (Fluid::state_pt), on one thread:
//   BM_state_pt_isobars        the 45,000 supercritical isobar states of
//                              argon, nitrogen and methane (30 isobars
//                              5..92 MPa; argon 160..400 K by 0.48, nitrogen
//                              130..400 K by 0.54, methane 200..500 K by 0.6)
//   BM_state_pt_random/<menu>  20,000 random (P, T) over the fluid's range
//                              (log-uniform P from 1e-3 MPa to PMAX, uniform T)
// items_per_second is states per second; the reciprocal is the cost per state.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "fluidprop/fluidprop.h"
#include "isobar_states.h"

namespace fp = fluidprop;

namespace {

const IsobarStates& isobars() {
  static const IsobarStates g;
  return g;
}

void BM_state_pt_isobars(benchmark::State& state) {
  const IsobarStates& g = isobars();
  for (auto _ : state)
    for (std::size_t k = 0; k < g.fluids.size(); ++k)
      for (std::size_t i = 0; i < g.P[k].size(); ++i)
        benchmark::DoNotOptimize(g.fluids[k].state_pt(g.P[k][i], g.T[k][i]));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 45000);
}
BENCHMARK(BM_state_pt_isobars)->Unit(benchmark::kMillisecond);

void BM_state_pt_random(benchmark::State& state) {
  const fp::Fluid f = fp::Fluid::from_menu_number(static_cast<int>(state.range(0)));
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<double> P, T;
  for (int i = 0; i < 20000; ++i) {
    P.push_back(std::exp(std::log(1e-3) + u(rng) * (std::log(f.max_pressure()) - std::log(1e-3))));
    T.push_back(f.min_temperature() + u(rng) * (f.max_temperature() - f.min_temperature()));
  }
  for (auto _ : state)
    for (std::size_t i = 0; i < P.size(); ++i) {
      try {
        benchmark::DoNotOptimize(f.state_pt(P[i], T[i]));
      } catch (const fp::Error&) {
      }
    }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * P.size()));
  state.SetLabel(f.name());
}
BENCHMARK(BM_state_pt_random)->DenseRange(1, 11)->Unit(benchmark::kMillisecond);

}  // namespace
