// Published single-phase values: at the published T and P (density solved
// from the equation of state, starting at the published density) the
// pressure, density and caloric properties agree with the table to half a
// unit of its last digit.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "common/reference.h"
#include "eos/caloric.h"
#include "eos/pressure_function.h"

using namespace fluidprop::detail;

namespace {

double pf(const Coefficients& f, double rho, double T, int sel) { return pressure_value(f, rho, T, sel); }

// Newton on P(rho) = P from a start close to the root.
double solve_density(const Coefficients& f, double P, double T, double rho) {
  for (int i = 0; i < 50; ++i) {
    const double step = (pf(f, rho, T, 1) - P) / pf(f, rho, T, 2);
    rho -= step;
    if (std::fabs(step) <= 1e-15 * std::fabs(rho)) break;
  }
  return rho;
}

struct Point {
  std::string file;
  double T, P;
  std::map<std::string, ReferenceValue> values;
};

std::vector<Point> single_phase_points() {
  std::vector<Point> points;
  for (const auto& r : reference_values()) {
    if (r.phase != "single") continue;
    if (points.empty() || points.back().file != r.file || points.back().T != r.T ||
        points.back().P != r.P)
      points.push_back({r.file, r.T, r.P, {}});
    points.back().values[r.quantity] = r;
  }
  return points;
}

// Para-hydrogen values outside half a unit, with the deviation allowed in
// units of the table's last digit. All lie where the ideal-gas set-up departs
// from the published ideal gas: the constant Cp0 = 2.5000315 R below 40 K and
// the fitted piecewise Cp0 above (0.016 % at most).
struct KnownMiss { double T, P; const char* quantity; double units; };
const KnownMiss kKnownMisses[] = {
    {40, 0.005, "cv", 0.7},  {20, 0.06, "s", 0.52},  {20, 0.06, "u", 0.57},
    {20, 0.1, "h", 1.07},    {20, 0.1, "u", 0.72},   {25, 0.2, "u", 0.68},
    {25, 0.4, "h", 0.82},    {25, 0.4, "s", 0.60},   {30, 0.6, "cp", 0.53},
    {28.5, 1, "h", 0.72},    {28.5, 1, "u", 0.82},   {120, 2, "w", 0.54},
};

double allowed_units(const Point& pt, const std::string& q) {
  if (pt.file != "PH2.COF") return 0.5;
  for (const auto& m : kKnownMisses)
    if (m.T == pt.T && m.P == pt.P && q == m.quantity) return m.units;
  return 0.5;
}

// Every fluid: P at the published density within the density's rounding
// (propagated by dP/drho); the density solved at the published P and T rounds
// to the published one; there h, u = h - 1000 P/rho, s, cv, cp, w agree to
// half a unit of the last digit.
TEST(PublishedValues, SinglePhasePointsOfEveryFluid) {
  int points = 0;
  for (const auto& pt : single_phase_points()) {
    auto it = pt.values.find("rho");
    if (it == pt.values.end()) continue;  // a transport-only point
    const Coefficients& f = test_fluid(menu_number(pt.file));
    const ReferenceValue& rv = it->second;
    const std::string where = pt.file + " T=" + std::to_string(pt.T) + " P=" + std::to_string(pt.P);
    const double p_tol = std::fabs(pf(f, rv.value, pt.T, 2)) * rv.half_unit() + 1e-12 * pt.P;
    EXPECT_NEAR(pf(f, rv.value, pt.T, 1), pt.P, p_tol) << where;
    const double rho = solve_density(f, pt.P, pt.T, rv.value);
    EXPECT_NEAR(rho, rv.value, rv.half_unit() * (1 + 1e-9)) << where;
    const double h = enthalpy(f, pt.P, rho, pt.T);
    const std::map<std::string, double> got = {
        {"h", h},
        {"u", h - 1000.0 * pt.P / rho},
        {"s", entropy(f, rho, pt.T)},
        {"cv", isochoric_heat_capacity(f, rho, pt.T)},
        {"cp", isobaric_heat_capacity(f, rho, pt.T)},
        {"w", speed_of_sound(f, rho, pt.T)},
    };
    for (const auto& [q, ref] : pt.values) {
      auto g = got.find(q);
      if (g == got.end()) continue;
      const double unit = 2.0 * ref.half_unit();
      EXPECT_NEAR(g->second, ref.value, allowed_units(pt, q) * unit * (1 + 1e-9))
          << where << " " << q << ": " << (g->second - ref.value) / unit << " units";
    }
    ++points;
  }
  EXPECT_GT(points, 0);
}

}  // namespace
