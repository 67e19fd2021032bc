// Saturation points by temperature and by pressure, saturation tables: the
// published saturated states of ethylene (104, 150 and 225 K), the range
// messages, the liquid offset and the restarts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "common/fluid_fixture.h"
#include "dialogue/transcript.h"

using namespace fluidprop::detail;

using namespace transcript;

namespace {

std::string g(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}
double to_degf(double T) { return (T - 273.15) * 1.8 + 32.0; }
double to_psia(double P) { return P / 0.101325 * 14.695949; }

// Fw.d as the console shows it: no zero before the point of a value below 1.
std::string F(double v, int w, int d) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", d, v);
  std::string s = b;
  if (s.rfind("0.", 0) == 0 && d > 0) s.erase(0, 1);
  if (s.rfind("-0.", 0) == 0 && d > 0) s.erase(1, 1);
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// The published saturated state of ethylene, printed pressure raised by the
// liquid offset.
State ethylene(double T, bool liquid) {
  State s = published("C2H4.COF", T, T == 104 ? 0.00012 : T == 150 ? 0.02735 : 1.1279,
                      liquid ? "liquid" : "vapour");
  s.P += liquid ? 1.0E-5 : 0.0;
  s.tP = 0.0005 * s.P + 0.000005;  // the published pressure is rounded
  return s;
}

std::vector<Line> satt_range_message() {
  const Coefficients& f = test_fluid(8);
  return {L("FOR SATURATION " + F(f.TTP(), 6, 2) + " < TEMP < " + F(f.TC(), 6, 2) + " K"),
          L("OR " + F(to_degf(f.TTP()), 7, 2) + " < TEMP < " + F(to_degf(f.TC()), 7, 2) + " F"),
          L("")};
}

// SATT: ethylene liquid at 150 K, more (IMORE 1) at 225 K, then 0; in
// engineering units the vapour at 104 K, a temperature below the triple
// point (the range message, the prompt again), and -460 F (below absolute
// zero) to restart.
TEST(SaturationByTemperature, BothUnitSystemsWithMoreAndRangeMessage) {
  const double wm = test_fluid(8).WM();
  const std::string out = run(
      "1\n8\n1\n0\n0\n0\n0\n150\n1\n225\n0\n"
      "8\n0\n0\n0\n1\n0\n" + g(to_degf(104)) + "\n2\n"
      "8\n0\n0\n0\n1\n0\n-300\n-460\n12\n");
  std::vector<Line> exp = start();
  add(exp, select(8));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  for (double T : {150.0, 225.0}) {
    add(exp, satt_prompt(true));
    add(exp, heading(true));
    exp.push_back(row(ethylene(T, true), true, Cols::None, wm));
    exp.push_back(L(""));
    add(exp, more_prompt());
  }
  add(exp, select(8));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  add(exp, satt_prompt(false));
  add(exp, heading(false));
  exp.push_back(row(ethylene(104, false), false, Cols::None, wm));
  exp.push_back(L(""));
  add(exp, more_prompt());  // 2 is not 1: back to the menu
  add(exp, select(8));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  add(exp, satt_prompt(false));
  add(exp, satt_range_message());
  add(exp, satt_prompt(false));
  add(exp, stop());
  expect_lines(out, exp);
}

// SATP: the printed pressure is the vapour pressure at the saturation
// temperature of the entry, raised by 1e-5 MPa for the liquid: an entry of
// 1.000495 MPa shows 1.001 for the liquid and 1.000 for the vapour. The
// published liquid at 0.02735 MPa (150 K); above PC the range message.
TEST(SaturationByPressure, OffsetRecomputedPressureAndRangeMessage) {
  const Coefficients& f = test_fluid(8);
  const double wm = f.WM();
  const double ptp = f.PTP(), pc = f.PC();
  const std::string out = run(
      "1\n8\n1\n0\n0\n0\n1\n1.000495\n0.02735\n" + g(pc * 1.01) + "\n0\n"
      "8\n1\n0\n0\n1\n1\n1.000495\n0\n"
      "8\n0\n0\n0\n1\n1\n" + g(to_psia(1.000495)) + "\n-1\n12\n");
  State liquid_1mpa;
  liquid_1mpa.caloric = false;
  liquid_1mpa.transport = false;
  liquid_1mpa.P = 1.001;
  liquid_1mpa.T = 221.32;
  liquid_1mpa.tT = 0.05;  // the published saturation curve, 221.3 K at 1 MPa
  liquid_1mpa.D = 17.25;
  liquid_1mpa.tD = 0.02;
  State vapour_1mpa = liquid_1mpa;
  vapour_1mpa.P = 1.000;
  vapour_1mpa.D = 0.650;
  vapour_1mpa.tD = 0.005;
  State vapour_eng = vapour_1mpa;
  vapour_eng.P = 1.000495;
  vapour_eng.tP = 0.00001;
  State at150 = ethylene(150, true);
  at150.tT = 0.02;  // saturation temperature of the program's fit at 0.02735 MPa

  std::vector<Line> exp = start();
  add(exp, select(8));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  add(exp, satp_prompt(true));
  add(exp, heading(true));
  exp.push_back(row(liquid_1mpa, true, Cols::None, wm));
  exp.push_back(L(""));
  add(exp, satp_prompt(true));
  add(exp, heading(true));
  exp.push_back(row(at150, true, Cols::None, wm));
  exp.push_back(L(""));
  add(exp, satp_prompt(true));
  add(exp, lines({"YOUR INPUT PRESSURE IS OUTSIDE THE RANGE OF SATURATION PRESSURES"}));
  exp.push_back(L("FOR THIS FLUID THE RANGE IS " + F(ptp, 6, 5) + " TO " + F(pc, 6, 3) + " MPA"));
  exp.push_back(
      L("OR " + F(to_psia(ptp), 6, 2) + " TO " + F(to_psia(pc), 6, 1) + " PSIA"));
  add(exp, lines({" TRY AGAIN", ""}));
  add(exp, satp_prompt(true));
  add(exp, select(8));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  add(exp, satp_prompt(true));
  add(exp, heading(true));
  exp.push_back(row(vapour_1mpa, true, Cols::None, wm));
  exp.push_back(L(""));
  add(exp, satp_prompt(true));
  add(exp, select(8));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  add(exp, satp_prompt(false));
  add(exp, heading(false));
  exp.push_back(row(vapour_eng, false, Cols::None, wm));
  exp.push_back(L(""));
  add(exp, satp_prompt(false));
  add(exp, stop());
  expect_lines(out, exp);
}

// SATTABLE: the liquid from 150 K to 225 K in one step (two published rows,
// the second with the pressure recomputed), the vapour from 104 K to 150 K
// in degrees F; a start below the triple point gives the table's range
// message and the table prompt again; increment 0 restarts.
TEST(SaturationTable, BothUnitSystemsRangeMessageAndRestart) {
  const Coefficients& f = test_fluid(8);
  const double wm = f.WM();
  const double ttp = f.TTP(), tc = f.TC();
  const std::string out = run(
      "1\n8\n1\n0\n1\n0\n150,225,75\n0,0,0\n"
      "8\n0\n0\n1\n1\n" + g(to_degf(104)) + "," + g(to_degf(150)) + "," + g(46 * 1.8) + "\n" +
      "-400,0,10\n0,0,0\n12\n");
  std::vector<Line> exp = start();
  add(exp, select(8));
  add(exp, ask_liquid_vapour());
  add(exp, sattable_prompt(true));
  add(exp, heading(true));
  exp.push_back(row(ethylene(150, true), true, Cols::None, wm));
  exp.push_back(row(ethylene(225, true), true, Cols::None, wm));
  exp.push_back(L(""));
  add(exp, sattable_prompt(true));
  add(exp, select(8));
  add(exp, ask_liquid_vapour());
  add(exp, sattable_prompt(false));
  add(exp, heading(false));
  exp.push_back(row(ethylene(104, false), false, Cols::None, wm));
  exp.push_back(row(ethylene(150, false), false, Cols::None, wm));
  exp.push_back(L(""));
  add(exp, sattable_prompt(false));
  exp.push_back(L("FOR SATURATION,  " + F(ttp, 6, 2) + " < TEMP < " + F(tc, 6, 2) + " K"));
  exp.push_back(L(std::string(12, ' ') + "OR, " + F(to_degf(ttp), 7, 1) + " < TEMP < " +
                  F(to_degf(tc), 7, 1) + " F.  TRY AGAIN."));
  exp.push_back(L(""));
  add(exp, sattable_prompt(false));
  add(exp, stop());
  expect_lines(out, exp);
}

// ISAT 2 with a table takes the saturation table without asking liquid or
// vapour (ILV keeps 0 from the start of the run), and as ISAT is not 0 the
// report keeps the first row's pressure on the second row.
TEST(SaturationTable, SaturationAnswerTwoKeepsThePressure) {
  const std::string out = run("1\n8\n1\n2\n1\n150,225,75\n0,0,0\n12\n");
  const std::vector<std::string> got = split_lines(out);
  std::vector<Line> exp = start();
  add(exp, select(8));
  add(exp, sattable_prompt(true));
  add(exp, heading(true));
  State first = ethylene(150, true);
  State second;
  second.caloric = false;
  second.transport = false;
  second.P = first.P;
  second.tP = first.tP;
  second.T = 225;
  second.D = first.P / (0.00831434 * 225);  // a dilute gas at 225 K
  second.tD = 0.001;
  exp.push_back(row(first, true, Cols::None, 0));
  exp.push_back(row(second, true, Cols::None, 0));
  exp.push_back(L(""));
  add(exp, sattable_prompt(true));
  add(exp, stop());
  expect_lines(out, exp);
}

}  // namespace

namespace {

// The saturation ranges are inclusive: exactly TTP and TC by temperature,
// exactly PTP and PC by pressure, each one row and no range message.
TEST(Saturation, RangeEndsAreAccepted) {
  const Coefficients& f = test_fluid(8);
  const double ttp = f.TTP(), tc = f.TC(), ptp = f.PTP(), pc = f.PC();
  char b[4][40];
  std::snprintf(b[0], sizeof b[0], "%.17g", ttp);
  std::snprintf(b[1], sizeof b[1], "%.17g", tc);
  std::snprintf(b[2], sizeof b[2], "%.17g", ptp);
  std::snprintf(b[3], sizeof b[3], "%.17g", pc);
  const std::string out = run(std::string("1\n8\n1\n0\n0\n1\n0\n") + b[0] + "\n1\n" + b[1] +
                              "\n0\n8\n1\n0\n0\n1\n1\n" + b[2] + "\n" + b[3] + "\n0\n12\n");
  auto any_row = [](double T) {
    Line l{{any(7, 3), num(7, 2, T)}};
    for (auto [w, d] : std::initializer_list<std::pair<int, int>>{
             {7, 3}, {7, 0}, {7, 0}, {6, 1}, {5, 1}, {6, 1}, {6, 0}})
      l.segs.push_back(any(w, d));
    return l;
  };
  std::vector<Line> exp = start();
  add(exp, select(8));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  for (double T : {ttp, tc}) {
    add(exp, satt_prompt(true));
    add(exp, heading(true));
    exp.push_back(any_row(T));
    exp.push_back(L(""));
    add(exp, more_prompt());
  }
  add(exp, select(8));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  for (double T : {ttp, tc}) {
    add(exp, satp_prompt(true));
    add(exp, heading(true));
    Line l = any_row(T);
    l.segs[1].tol = 0.01;  // the saturation temperature of the pressure
    exp.push_back(l);
    exp.push_back(L(""));
  }
  add(exp, satp_prompt(true));
  add(exp, stop());
  expect_lines(out, exp);
}

}  // namespace
