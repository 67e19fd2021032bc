// Four states at once: every lane of the four-wide forms is the single
// state's value of pressure_function with that selector, bit for bit, on
// large random sets of states of every fluid (lanes mixing liquid, vapour,
// supercritical and out-of-model states) and on the edge grid of the model
// (zero, negative, tiny and not-a-number densities and temperatures, GAMMA
// = 0, a coefficient that is not a number).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "eos/equation4.h"
#include "eos/pressure_function.h"

using namespace fluidprop::detail;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bit for bit, except that any NaN is the same as any other: which operand's
// payload and sign a NaN carries through an addition depends on the order in
// which the compiler places the operands, and means nothing.
bool same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

struct Case {
  std::string name;
  Coefficients f;
};

std::vector<Case> fluids() {
  std::vector<Case> out;
  for (int n = 1; n <= 11; ++n) out.push_back({"fluid " + std::to_string(n), test_fluid(n)});
  Coefficients g = test_fluid(2);
  g.GAMMA() = 0.0;
  out.push_back({"nitrogen, GAMMA = 0", g});
  g = test_fluid(2);
  g.G(3) = kNaN;
  out.push_back({"nitrogen, G(3) not a number", g});
  g = test_fluid(4);
  g.GAMMA() = kNaN;
  out.push_back({"argon, GAMMA not a number", g});
  return out;
}

// Random states over and around the model: log-uniform densities from 1e-8
// to twice DLTP, temperatures from half TMIN to twice TMAX; one state in 16
// from the edge values.
std::vector<std::pair<double, double>> states(const Coefficients& f, int n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double edge_rho[] = {0.0, -0.0, 1e-300, -2.0, 1e30, kNaN, f.DC(), f.DLTP()};
  const double edge_T[] = {0.0, -5.0, 1e-70, 1e70, kNaN, f.TC(), f.TTP(), f.TMAX()};
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < n; ++i) {
    double rho = std::exp(std::log(1e-8) + u(rng) * (std::log(2.0 * f.DLTP()) - std::log(1e-8)));
    double T = 0.5 * f.TMIN() + u(rng) * (2.0 * f.TMAX() - 0.5 * f.TMIN());
    if (rng() % 16 == 0) rho = edge_rho[rng() % 8];
    if (rng() % 16 == 0) T = edge_T[rng() % 8];
    out.push_back({rho, T});
  }
  return out;
}

TEST(FourLanes, EveryLaneIsTheSingleStateOfEverySelector) {
  for (const Case& c : fluids()) {
    const Coefficients& f = c.f;
    const auto s = states(f, 20000, 7 + static_cast<unsigned>(f.G(1) * 1e3));
    int mismatches = 0;
    for (std::size_t i = 0; i + 4 <= s.size(); i += 4) {
      double rho[4], T[4];
      TemperatureFactors t[4];
      for (int j = 0; j < 4; ++j) {
        rho[j] = s[i + j].first;
        T[j] = s[i + j].second;
        t[j] = temperature_factors(T[j]);
      }
      EquationValues all[4], derived[4];
      PressureSlope ps[4];
      evaluate_equation4(f, rho, T, all);
      evaluate_derived4(f, rho, t, derived);
      pressure_and_slope4(f, rho, t, ps);
      for (int j = 0; j < 4; ++j) {
        double want[7];
        for (int sel = 1; sel <= 6; ++sel) want[sel] = pressure_value(f, rho[j], T[j], sel);
        const double got_all[7] = {0, all[j].P, all[j].dPdrho, all[j].dPdT,
                                   all[j].S, all[j].A, all[j].C};
        const double got_derived[7] = {0, 0.0, derived[j].dPdrho, derived[j].dPdT,
                                       derived[j].S, derived[j].A, derived[j].C};
        bool ok = same(ps[j].P, want[1]) && same(ps[j].dPdrho, want[2]) &&
                  same(derived[j].P, 0.0);
        for (int sel = 1; sel <= 6; ++sel) ok = ok && same(got_all[sel], want[sel]);
        for (int sel = 2; sel <= 6; ++sel) ok = ok && same(got_derived[sel], want[sel]);
        if (!ok && ++mismatches <= 5)
          ADD_FAILURE() << c.name << ": lane " << j << " rho=" << rho[j] << " T=" << T[j]
                        << " differs from the single state";
      }
    }
    EXPECT_EQ(mismatches, 0) << c.name;
  }
}

// The same state in every lane position, beside different neighbours: a
// lane does not depend on the other three.
TEST(FourLanes, ALaneDoesNotDependOnItsNeighbours) {
  const Coefficients& f = test_fluid(6);
  const double T0 = 150.0, rho0 = 20.0;
  const double others[3][2] = {{kNaN, 300.0}, {1e-5, -1.0}, {35.0, 1e4}};
  const double want_p = pressure_value(f, rho0, T0, 1);
  const double want_d = pressure_value(f, rho0, T0, 2);
  for (int pos = 0; pos < 4; ++pos) {
    double rho[4], T[4];
    TemperatureFactors t[4];
    for (int j = 0, o = 0; j < 4; ++j) {
      rho[j] = j == pos ? rho0 : others[o][0];
      T[j] = j == pos ? T0 : others[o++][1];
      t[j] = temperature_factors(T[j]);
    }
    PressureSlope ps[4];
    pressure_and_slope4(f, rho, t, ps);
    EXPECT_TRUE(same(ps[pos].P, want_p)) << "position " << pos;
    EXPECT_TRUE(same(ps[pos].dPdrho, want_d)) << "position " << pos;
  }
}

}  // namespace
