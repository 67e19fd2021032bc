// Sessions just below the critical temperature, where the isotherm of the
// equation of state still has a vapour and a liquid root: the state shown is
// the root that the vapour pressure asks for (vapour at p <= p_sat(T), else
// liquid). The expected densities are the roots of the equation of state
// found here by a scan and bisection of the isotherm, not by the solver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/fluid_fixture.h"
#include "dialogue/transcript.h"
#include "eos/pressure_function.h"
#include "phase/vapour_pressure.h"

using namespace fluidprop::detail;

using namespace transcript;

namespace {

double eos_p(const Coefficients& f, double rho, double T) { return pressure_value(f, rho, T, 1); }

// Every density in (0, top] with p(rho, T) = p: sign changes on a grid of
// 200000 steps, each bisected to the resolution of a double.
std::vector<double> isotherm_roots(const Coefficients& f, double p, double T, double top) {
  std::vector<double> roots;
  const int n = 200000;
  double lo = top / n, flo = eos_p(f, lo, T) - p;
  for (int i = 2; i <= n; ++i) {
    double hi = top * i / n, fhi = eos_p(f, hi, T) - p;
    if ((flo < 0) != (fhi < 0)) {
      double a = lo, fa = flo, b = hi;
      for (int k = 0; k < 200; ++k) {
        const double m = 0.5 * (a + b);
        if (!(m > a && m < b)) break;
        const double fm = eos_p(f, m, T) - p;
        if ((fm < 0) == (fa < 0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      roots.push_back(0.5 * (a + b));
    }
    lo = hi;
    flo = fhi;
  }
  return roots;
}

// How far from the root a density may lie that meets the solvers' pressure
// tolerance 1e-7 p: near the critical point p_rho is small and this reaches
// the fourth decimal.
double newton_slack(const Coefficients& f, double p, double rho, double T) {
  const double h = 1e-6 * rho;
  const double slope = (eos_p(f, rho + h, T) - eos_p(f, rho - h, T)) / (2 * h);
  return 1e-7 * p / std::fabs(slope);
}

std::vector<Line> fields_after(Line l, std::initializer_list<std::pair<int, int>> wd) {
  for (auto [w, d] : wd) l.segs.push_back(any(w, d));
  return {l};
}

// Argon at 150.8598 K (within 1e-5 of TC) and 4.910894894 MPa, just below
// p_sat = 4.910903 MPa: the isotherm has stable roots at 12.686 and 15.127
// mol/L and an unstable one at 13.601 between them; the state is the
// vapour, 12.686 mol/L.
TEST(NearCritical, ArgonPointByPressureAndTemperatureIsTheVapour) {
  const Coefficients& f = test_fluid(4);
  const double p = 4.910894894, T = 150.85979854012751;
  ASSERT_GT(T, 0.99999 * f.VP(8));
  ASSERT_LT(T, f.TC());
  ASSERT_LT(p, vapour_pressure(f, T));
  const std::vector<double> r = isotherm_roots(f, p, T, 2.0 * f.DC());
  ASSERT_EQ(r.size(), 3u);
  EXPECT_NEAR(r[0], 12.686, 5e-4);
  EXPECT_NEAR(r[1], 13.601, 5e-4);
  EXPECT_NEAR(r[2], 15.127, 5e-4);
  EXPECT_LT(r[0], f.DC());

  const std::string out = run("1\n4\n1\n1\n0\n4.910894894,0,150.85979854012751\n0,0,0\n12\n");
  std::vector<Line> exp = start();
  add(exp, select(4));
  add(exp, point_prompt(true));
  add(exp, heading(true));
  add(exp, fields_after(Line{{num(7, 3, p), num(7, 2, T), num(7, 3, r[0])}},
                        {{7, 0}, {7, 0}, {6, 1}, {5, 1}, {6, 1}, {6, 0}, {6, 1}, {6, 1}}));
  exp.push_back(L(""));
  add(exp, point_prompt(true));
  add(exp, stop());
  expect_lines(out, exp);
}

// NF3 saturated vapour at -38.47004218 F (233.99998 K, within 1e-5 of TC):
// the vapour root of the isotherm at p_sat, 7.894 mol/L, below DC; not the
// liquid-side 7.962 mol/L (35.302 lb/cu ft).
TEST(NearCritical, NitrogenTrifluorideSaturatedVapourByTemperature) {
  const Coefficients& f = test_fluid(5);
  const double wm = f.WM();
  const double T = (-38.47004218 - 32.0) / 1.8 + 273.15;
  ASSERT_GT(T, 0.99999 * f.VP(8));
  ASSERT_LT(T, f.TC());
  const double ps = vapour_pressure(f, T);
  const std::vector<double> r = isotherm_roots(f, ps, T, 2.0 * f.DC());
  ASSERT_GE(r.size(), 1u);
  EXPECT_NEAR(r[0], 7.894, 5e-4);
  EXPECT_LT(r[0], f.DC());

  const std::string out = run("1\n5\n0\n0\n0\n1\n0\n-38.47004218\n0\n12\n");
  std::vector<Line> exp = start();
  add(exp, select(5));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  add(exp, satt_prompt(false));
  add(exp, heading(false));
  add(exp, fields_after(Line{{num(7, 1, ps / 0.101325 * 14.695949), num(7, 2, -38.47004218),
                              num(7, 3, r[0] * wm / 16.01846371)}},
                        {{7, 1}, {7, 1}, {6, 3}, {6, 3}, {6, 3}, {6, 0}}));
  exp.push_back(L(""));
  add(exp, more_prompt());
  add(exp, stop());
  expect_lines(out, exp);
}

// Methane by P and D, 4.597992035 MPa and 10.38163321 mol/L: at the
// saturation temperature of that pressure (within 1e-5 of TC; the one that
// saturation_temperature gives, to which the coexistence test is bound:
// so close to TC the roots move by 1e-5 mol/L with 1e-5 K) the vapour
// root 1e-5 MPa below it is 10.38161 mol/L and the liquid root 1e-4 MPa
// above it lies higher, so the input density is inside the coexistence
// region (by 2e-6 of its value): the notice, then the saturated vapour.
TEST(NearCritical, MethaneCoexistenceNoticeWithTheVapourRoot) {
  const Coefficients& f = test_fluid(6);
  const double p = 4.597992035, rho = 10.38163321;
  const double ts = saturation_temperature(f, p);
  ASSERT_GT(ts, 0.99999 * f.VP(8));
  ASSERT_LT(ts, f.TC());
  const std::vector<double> v = isotherm_roots(f, p - 0.00001, ts, 2.0 * f.DC());
  const std::vector<double> l = isotherm_roots(f, p + 0.0001, ts, 2.0 * f.DC());
  ASSERT_GE(v.size(), 1u);
  ASSERT_GE(l.size(), 1u);
  const double rv = v.front(), rl = l.back();
  EXPECT_NEAR(rv, 10.3816, 5e-5);
  ASSERT_LT(rv, rho);
  ASSERT_LT(rho, rl);

  const std::string out = run("1\n6\n1\n1\n0\n4.597992035 10.38163321 0\n0,0,0\n12\n");
  std::vector<Line> exp = start();
  add(exp, select(6));
  add(exp, point_prompt(true));
  add(exp, lines({"THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO",
                  "A DENSITY IN THE LIQUID VAPOR COEXISTENCE REGION"}));
  exp.push_back(Line{{lit("DENSITY OF THE SATURATED VAPOR IS"), num(8, 4, rv, newton_slack(f, p, rv, ts)),
                      lit(" MOLES/LITER")}});
  exp.push_back(Line{{lit("DENSITY OF THE SATURATED LIQUID IS"), num(8, 4, rl, newton_slack(f, p, rl, ts)),
                      lit(" MOLES/LITER")}});
  exp.push_back(L("INPUT DENSITY IS 10.3816 MOLES/LITER"));
  exp.push_back(L("SATURATED VAPOR CONDITIONS ARE ASSUMED"));
  add(exp, heading(true));
  add(exp, fields_after(Line{{num(7, 3, p), num(7, 2, ts, 1e-4), num(7, 3, rv)}},
                        {{7, 0}, {7, 0}, {6, 1}, {5, 1}, {6, 1}, {6, 0}, {6, 1}, {6, 1}, {8, 5}}));
  exp.push_back(L(""));
  add(exp, point_prompt(true));
  add(exp, stop());
  expect_lines(out, exp);
}

}  // namespace
