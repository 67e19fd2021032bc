// Four density solves whose Newton passes share each evaluation of the
// equation: every lane's density and outcome are those of its own
// density_from_pt, bit for bit, also where the lanes end at different passes
// or fall back to the bracket search and the marches (near saturation, near
// the critical point, out of range, not a number).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "common/fluid_fixture.h"
#include "phase/density_solver.h"
#include "phase/vapour_pressure.h"

using namespace fluidprop::detail;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// (p, T): log-uniform pressures from 1e-6 to PMAX, uniform temperatures over
// the range; one in eight just off the vapour pressure, one in sixteen near
// the critical point, a few edge values.
std::vector<std::pair<double, double>> states(const Coefficients& f, int n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double edge_p[] = {0.0, -1.0, kNaN, 1e-300, 10.0 * f.PMAX()};
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < n; ++i) {
    double T = f.TMIN() + u(rng) * (f.TMAX() - f.TMIN());
    double p = std::exp(std::log(1e-6) + u(rng) * (std::log(f.PMAX()) - std::log(1e-6)));
    const unsigned pick = rng() % 16;
    if (pick < 2 && T < f.TC()) p = vapour_pressure(f, T) * (1.0 + (u(rng) - 0.5) * 1e-4);
    if (pick == 2) {
      T = f.TC() * (1.0 + (u(rng) - 0.5) * 2e-3);
      p = f.PC() * (1.0 + (u(rng) - 0.5) * 2e-2);
    }
    if (pick == 3 && rng() % 4 == 0) p = edge_p[rng() % 5];
    if (pick == 4 && rng() % 8 == 0) T = kNaN;
    out.push_back({p, T});
  }
  return out;
}

TEST(FourLaneDensity, EveryLaneIsItsOwnSolve) {
  for (int n = 1; n <= 11; ++n) {
    const Coefficients& f = test_fluid(n);
    const auto s = states(f, 6000, 100u + static_cast<unsigned>(n));
    int mismatches = 0;
    for (std::size_t i = 0; i + 4 <= s.size(); i += 4) {
      double p[4], T[4];
      for (int j = 0; j < 4; ++j) {
        p[j] = s[i + j].first;
        T[j] = s[i + j].second;
      }
      DensitySolution got[4];
      density_from_pt4(f, p, T, got);
      for (int j = 0; j < 4; ++j) {
        const DensitySolution want = density_from_pt(f, p[j], T[j]);
        if ((!same(got[j].rho, want.rho) || got[j].outcome != want.outcome) && ++mismatches <= 5)
          ADD_FAILURE() << "fluid " << n << " p=" << p[j] << " T=" << T[j] << ": rho "
                        << got[j].rho << " against " << want.rho;
      }
    }
    EXPECT_EQ(mismatches, 0) << "fluid " << n;
  }
}

}  // namespace
