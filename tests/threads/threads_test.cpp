// One loaded fluid serves many threads: the same states computed on eight
// threads at once, all sharing their const fluids, equal the single-thread
// results bit for bit.
#include "fluidprop/fluidprop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>


namespace {

struct Request {
  int fluid;  // index into the shared fluids
  int kind;   // 0 (P, T), 1 (D, T), 2 (P, D), 3 saturation by T
  double a, b;
};

// Every double of a state, for a bit-for-bit comparison.
std::vector<double> values(const fluidprop::Fluid& f, const Request& r) {
  fluidprop::State s;
  try {
    switch (r.kind) {
      case 0: s = f.state_pt(r.a, r.b); break;
      case 1: s = f.state_dt(r.a, r.b); break;
      case 2: s = f.state_pd(r.a, r.b); break;
      default: {
        const fluidprop::Saturation sat = f.saturation_t(r.a);
        return {sat.liquid.D, sat.liquid.H, sat.liquid.SOUND, sat.vapour.D, sat.vapour.S,
                sat.vapour.CP};
      }
    }
  } catch (const fluidprop::Error&) {
    return {-1.0};  // rejected: the same on every thread
  }
  return {s.P, s.T, s.D, s.E, s.H, s.S, s.CV, s.CP, s.SOUND, s.VISC.value_or(-1),
          s.COND.value_or(-1), s.DIEL.value_or(-1)};
}

bool same_bits(const std::vector<double>& x, const std::vector<double>& y) {
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

TEST(Threads, SharedFluidsGiveTheSingleThreadResultsBitForBit) {
  const std::vector<fluidprop::Fluid> fluids = {
      fluidprop::Fluid("para-hydrogen"), fluidprop::Fluid("nitrogen"), fluidprop::Fluid("argon"),
      fluidprop::Fluid("methane"), fluidprop::Fluid("propane")};
  std::vector<Request> requests;
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) / double(1u << 24);
  };
  for (int i = 0; i < 2400; ++i) {
    const int k = i % static_cast<int>(fluids.size());
    const fluidprop::Fluid& f = fluids[static_cast<std::size_t>(k)];
    const double T = f.min_temperature() + next() * (f.max_temperature() - f.min_temperature());
    const double P = 0.001 + next() * 0.5 * f.max_pressure();
    const double D = 0.01 + next() * 1.2 * f.critical_density() * 2.0;
    const double Ts = f.triple_point_temperature() +
                      next() * (f.critical_temperature() - f.triple_point_temperature());
    const int kind = i % 4;
    if (kind == 0) requests.push_back({k, 0, P, T});
    if (kind == 1) requests.push_back({k, 1, D, T});
    if (kind == 2) requests.push_back({k, 2, P, D});
    if (kind == 3) requests.push_back({k, 3, Ts, 0.0});
  }

  std::vector<std::vector<double>> expected;
  for (const Request& r : requests)
    expected.push_back(values(fluids[static_cast<std::size_t>(r.fluid)], r));

  constexpr int kThreads = 8;
  std::vector<std::vector<std::vector<double>>> got(kThreads);
  std::vector<std::thread> pool;
  for (int t = 0; t < kThreads; ++t) {
    pool.emplace_back([&, t] {
      // Each thread walks the requests from its own offset, so different
      // fluids and states run at the same time.
      const std::size_t n = requests.size();
      got[static_cast<std::size_t>(t)].resize(n);
      for (std::size_t j = 0; j < n; ++j) {
        const std::size_t i = (j + static_cast<std::size_t>(t) * n / kThreads) % n;
        got[static_cast<std::size_t>(t)][i] =
            values(fluids[static_cast<std::size_t>(requests[i].fluid)], requests[i]);
      }
    });
  }
  for (std::thread& th : pool) th.join();

  for (int t = 0; t < kThreads; ++t)
    for (std::size_t i = 0; i < requests.size(); ++i)
      ASSERT_TRUE(same_bits(got[static_cast<std::size_t>(t)][i], expected[i]))
          << "thread " << t << ", request " << i;
}

}  // namespace
