// Isobaric tables: row counts, the 500-row cap, both unit systems, the
// checks of the first and the last temperature, the restarts; and a single
// point after a rejected table increment.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/fluid_fixture.h"
#include "dialogue/transcript.h"

using namespace fluidprop::detail;

using namespace transcript;

namespace {

std::string F(double v, int w, int d) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.*f", w, d, v);
  return b;
}

// Argon at one atmosphere between 300 and 400 K: nearly ideal (Z between
// 0.9993 and 1), so the density is P/(RT) within 0.1 %. Row 1 is the
// published state at 300 K.
State argon_row(double T, bool first) {
  if (first) return published("ARGON.COF", 300, 0.101325);
  State s;
  s.caloric = false;
  s.transport = false;
  s.P = 0.101325;
  s.T = T;
  s.D = 0.101325 / (0.00831434 * T);
  s.tD = s.D * 0.001;
  return s;
}

std::vector<Line> table_rows(double t0, double dt, int n, bool metric, double wm) {
  std::vector<Line> v;
  for (int i = 0; i < n; ++i) v.push_back(row(argon_row(t0 + i * dt, i == 0), metric, Cols::ViscCond, wm));
  return v;
}

// 300 to 400 K by 10 K: 11 rows; 300 to 305 by 10: 1 row; 300 to 400 by
// 0.1: 500 rows, the last at 349.9 K; four zeros restart.
TEST(FluidTable, RowCountsMetric) {
  const double wm = test_fluid(4).WM();
  const std::string out = run("1\n4\n1\n1\n1\n"
                              "0.101325,300,400,10\n"
                              "0.101325,300,305,10\n"
                              "0.101325,300,400,0.1\n"
                              "0,0,0,0\n12\n");
  std::vector<Line> exp = start();
  add(exp, select(4));
  for (auto [dt, n] : std::initializer_list<std::pair<double, int>>{{10, 11}, {10, 1}, {0.1, 500}}) {
    add(exp, fluidtable_prompt(true));
    add(exp, heading(true));
    add(exp, table_rows(300, dt, n, true, wm));
    exp.push_back(L(""));
  }
  add(exp, fluidtable_prompt(true));
  add(exp, stop());
  expect_lines(out, exp);
  const std::vector<std::string> got = split_lines(out);
  // The last row of the capped table.
  const std::string last = got[got.size() - stop().size() - fluidtable_prompt(true).size() - 2];
  EXPECT_EQ(last.substr(7, 7), " 349.90") << last;
}

// The same isobar in psia and degrees F: 80.33 F to 260.33 F by 18 F.
// A final temperature above TMAX gives the temperature message and the
// table prompt again, without a row; an increment of 0 restarts.
TEST(FluidTable, EngineeringUnitsRangeCheckAndRestart) {
  const Coefficients& f = test_fluid(4);
  const double wm = f.WM(), tmin = f.TMIN(), tmax = f.TMAX();
  const std::string out = run("1\n4\n0\n1\n1\n"
                              "14.695949,80.33,260.33,18\n"
                              "14.695949,80.33,900,18\n"
                              "73.5,80,200,0\n12\n");
  std::vector<Line> exp = start();
  add(exp, select(4));
  add(exp, fluidtable_prompt(false));
  add(exp, heading(false));
  add(exp, table_rows(300, 10, 11, false, wm));
  exp.push_back(L(""));
  add(exp, fluidtable_prompt(false));
  const double fmin = (tmin - 273.15) * 1.8 + 32, fmax = (tmax - 273.15) * 1.8 + 32;
  add(exp, lines({"THE INPUT TEMPERATURE IS OUT OF RANGE"}));
  exp.push_back(L("THE RANGE FOR THIS EQUATION IS  " + F(tmin, 6, 2) + " K   TO " + F(tmax, 5, 0) +
                  ". K"));
  exp.push_back(L(std::string(26, ' ') + " OR " + F(fmin, 8, 2) + " F   TO " + F(fmax, 5, 0) + ". F"));
  add(exp, fluidtable_prompt(false));
  add(exp, stop());
  expect_lines(out, exp);
}

// A table entry with a negative increment restarts but leaves the
// increment in the dialogue state. A later single point, by P and T and by
// saturation temperature, still prints exactly one row.
TEST(SinglePoint, OneRowAfterARejectedNegativeIncrement) {
  const double wm = test_fluid(4).WM();
  const std::string out = run("1\n4\n1\n1\n1\n0.101325,300,400,-1\n"
                              "4\n1\n1\n0\n0.101325,0,300\n0,0,0\n"
                              "4\n1\n0\n1\n0\n100,120,-5\n"
                              "4\n1\n0\n0\n0\n0\n100\n0\n12\n");
  std::vector<Line> exp = start();
  add(exp, select(4));
  add(exp, fluidtable_prompt(true));
  add(exp, select(4));
  add(exp, point_prompt(true));
  add(exp, heading(true));
  exp.push_back(row(argon_row(300, true), true, Cols::ViscCond, wm));
  exp.push_back(L(""));
  add(exp, point_prompt(true));
  add(exp, select(4));
  add(exp, ask_liquid_vapour());
  add(exp, sattable_prompt(true));
  add(exp, select(4));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  add(exp, satt_prompt(true));
  add(exp, heading(true));
  // Saturated liquid argon at 100 K: 0.3238 MPa; its density lies between
  // the published liquid densities at 90 K (34.51) and 110 K (31.1 mol/L),
  // near their mean.
  State liquid;
  liquid.caloric = false;
  liquid.transport = false;
  liquid.P = 0.3238;
  liquid.tP = 0.0005;
  liquid.T = 100;
  liquid.D = 32.8;
  liquid.tD = 0.1;
  exp.push_back(row(liquid, true, Cols::ViscCond, wm));
  exp.push_back(L(""));
  add(exp, more_prompt());
  add(exp, stop());
  expect_lines(out, exp);
}

}  // namespace
