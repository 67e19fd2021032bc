// The library's (P, T) states four at a time against one at a time: every
// lane's values, quality, phase, status and rejection are those of
// library_point for its own input, whatever its neighbours are. The inputs
// reach every path of the single state: the range checks, the ideal gas,
// the dialogue's solve taken to the rounding, the equation's equilibrium
// within a few per cent of the vapour pressure (where it may put the root
// on the other branch), and the bracketing fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "phase/vapour_pressure.h"
#include "state/state.h"

using namespace fluidprop::detail;

namespace {

// Bit for bit, any NaN equal to any other (a NaN's payload follows the
// compiler's operand order).
bool same(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string differs(const LibraryState& four, const LibraryState& one) {
  const Properties& x = four.values;
  const Properties& y = one.values;
  const double a[] = {x.P, x.T, x.D, x.E, x.H, x.S, x.CV, x.CP, x.SOUND, x.VISC, x.COND, x.DIEL,
                      four.Q};
  const double b[] = {y.P, y.T, y.D, y.E, y.H, y.S, y.CV, y.CP, y.SOUND, y.VISC, y.COND, y.DIEL,
                      one.Q};
  for (int k = 0; k < 13; ++k)
    if (!same(a[k], b[k])) return "value " + std::to_string(k);
  if (four.rejection != one.rejection) return "rejection";
  if (four.accepted() && (four.phase != one.phase || four.status != one.status))
    return "phase or status";
  if (four.rejection == Rejection::Range && four.verdict.kind != one.verdict.kind)
    return "verdict";
  return "";
}

// Inputs of one fluid: over the range and past it, next to the vapour
// pressure below the critical temperature, and dilute gases.
std::vector<std::pair<double, double>> inputs(const Coefficients& f, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::pair<double, double>> in;
  for (int i = 0; i < 1200; ++i) {
    const double T = f.TMIN() + u(rng) * (f.TMAX() - f.TMIN());
    const double P = std::exp(std::log(1e-4) + u(rng) * (std::log(f.PMAX()) - std::log(1e-4)));
    in.emplace_back(P, T);
  }
  for (int i = 0; i < 800; ++i) {
    const double T = f.TTP() + u(rng) * (0.999 * f.TC() - f.TTP());
    const double ps = vapour_pressure(f, T);
    in.emplace_back(ps * (1.0 + 0.1 * (u(rng) - 0.5)), T);
  }
  const double odd[][2] = {{1e-200, 300.0}, {1e-140, f.TMIN()}, {-1.0, 300.0},
                           {0.0, 300.0},    {1.5 * f.PMAX(), 300.0}, {1.0, 0.5 * f.TMIN()},
                           {1.0, 2.0 * f.TMAX()}, {nan, 300.0}, {1.0, nan},
                           {f.PC(), f.TC()}};
  for (const auto& p : odd) in.emplace_back(p[0], p[1]);
  std::shuffle(in.begin(), in.end(), rng);
  while (in.size() % 4 != 0) in.emplace_back(1.0, 300.0);
  return in;
}

TEST(FourStates, EveryLaneIsTheSingleState) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    const StateModel m(f);
    const auto in = inputs(f, 31u * static_cast<unsigned>(n));
    int rejected = 0, accepted = 0;
    for (std::size_t i = 0; i < in.size(); i += 4) {
      const double P[4] = {in[i].first, in[i + 1].first, in[i + 2].first, in[i + 3].first};
      const double T[4] = {in[i].second, in[i + 1].second, in[i + 2].second, in[i + 3].second};
      LibraryState four[4];
      library_points_pt4(m, P, T, four);
      for (int j = 0; j < 4; ++j) {
        const LibraryState one = library_point(m, InputPair::PT, P[j], T[j]);
        ASSERT_EQ(differs(four[j], one), "")
            << "fluid " << n << " P " << P[j] << " T " << T[j];
        (one.accepted() ? accepted : rejected) += 1;
      }
    }
    // Both kinds of lane side by side, and most states solved.
    EXPECT_GT(rejected, 0) << "fluid " << n;
    EXPECT_GT(accepted, static_cast<int>(in.size()) / 2) << "fluid " << n;
  }
}

}  // namespace
