// Single points of the fluid: the column sets by menu number and unit
// system, points by P and T, D and T, P and D, the coexistence notices, the
// restarts and a pressure too wide for its field.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/fluid_fixture.h"
#include "common/isochore.h"
#include "dialogue/transcript.h"
#include "eos/caloric.h"
#include "eos/pressure_function.h"

using namespace fluidprop::detail;

using namespace transcript;

namespace {

std::string g(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.12g", v);
  return b;
}
double to_psia(double P) { return P / 0.101325 * 14.695949; }
double to_degf(double T) { return (T - 273.15) * 1.8 + 32.0; }
double to_lbft3(double D, double wm) { return D * wm / 16.01846371; }

double molar_mass(int menu) {
  return test_fluid(menu < 1 || menu > kFluidCount ? 4 : menu).WM();
}

struct ColumnCase {
  int menu;
  const char* file;
  double T, P;
  double polarizability;  // cm3/mol, for the dilute-gas dielectric constant
  Cols metric, engineering;
};

class ColumnSets : public ::testing::TestWithParam<ColumnCase> {};

// One point by P and T, a restart and the stop, in each unit system. The
// line carries the columns of its menu number and unit system, with the
// published values of the state.
TEST_P(ColumnSets, PointByPressureAndTemperature) {
  const ColumnCase& c = GetParam();
  const double wm = molar_mass(c.menu);
  State s = published(c.file, c.T, c.P);
  set_dilute_dielectric(s, c.polarizability);
  for (bool metric : {true, false}) {
    SCOPED_TRACE(metric ? "metric" : "engineering");
    const std::string point = metric ? g(c.P) + ",0," + g(c.T)
                                     : g(to_psia(c.P)) + " 0 " + g(to_degf(c.T));
    const std::string out = run("1\n" + std::to_string(c.menu) + "\n" + (metric ? "1" : "0") +
                                "\n1\n0\n" + point + "\n0,0,0\n12\n");
    std::vector<Line> exp = start();
    add(exp, select(c.menu));
    add(exp, point_prompt(metric));
    add(exp, heading(metric));
    exp.push_back(row(s, metric, metric ? c.metric : c.engineering, wm));
    exp.push_back(L(""));
    add(exp, point_prompt(metric));
    add(exp, stop());
    expect_lines(out, exp);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, ColumnSets,
    ::testing::Values(
        ColumnCase{1, "PH2.COF", 400, 0.02, 2.0, Cols::Diel, Cols::Diel},
        ColumnCase{2, "N2.COF", 300, 0.101325, 4.39, Cols::ViscCondDiel, Cols::ViscCondDiel},
        ColumnCase{4, "ARGON.COF", 300, 0.101325, 4.14, Cols::ViscCond, Cols::ViscCond},
        ColumnCase{7, "C2H6.COF", 420, 0.4, 11.2, Cols::Diel, Cols::None},
        ColumnCase{8, "C2H4.COF", 110, 10.0, 10.7, Cols::None, Cols::None},
        ColumnCase{10, "ISOB.COF", 520, 0.1, 20.5, Cols::ViscCondDiel, Cols::None},
        ColumnCase{13, "ARGON.COF", 300, 0.101325, 4.14, Cols::ViscCondDiel, Cols::None},
        ColumnCase{0, "ARGON.COF", 300, 0.101325, 4.14, Cols::None, Cols::None}));

// Argon at 300 K and one atmosphere given by two of the three values: D and
// T give the pressure, P and D the temperature (the typed T is ignored).
// The published density has four figures, so the completed value is
// allowed what that rounding carries: 1.3e-4 relative.
TEST(FluidPoint, CompletesDensityTemperatureAndPressureDensity) {
  State s = published("ARGON.COF", 300, 0.101325);
  s.caloric = false;
  s.transport = false;
  s.tP = 0.101325 * 1.3e-4;
  s.tT = 300 * 1.3e-4;
  for (bool metric : {true, false}) {
    SCOPED_TRACE(metric ? "metric" : "engineering");
    const double wm = molar_mass(4);
    const std::string dt = metric ? "0," + g(s.D) + ",300" : "0," + g(to_lbft3(s.D, wm)) + ",80.33";
    const std::string pd = metric ? "0.101325," + g(s.D) + ",999"
                                  : g(to_psia(0.101325)) + "," + g(to_lbft3(s.D, wm)) + ",-400";
    const std::string out =
        run("1\n4\n" + std::string(metric ? "1" : "0") + "\n1\n0\n" + dt + "\n" + pd + "\n0 0 0\n12\n");
    State by_dt = s, by_pd = s;
    by_dt.tT = 0.0;   // entered
    by_pd.tP = 0.0;   // entered
    std::vector<Line> exp = start();
    add(exp, select(4));
    add(exp, point_prompt(metric));
    add(exp, heading(metric));
    exp.push_back(row(by_dt, metric, Cols::ViscCond, wm));
    exp.push_back(L(""));
    add(exp, point_prompt(metric));
    add(exp, heading(metric));
    exp.push_back(row(by_pd, metric, Cols::ViscCond, wm));
    exp.push_back(L(""));
    add(exp, point_prompt(metric));
    add(exp, stop());
    expect_lines(out, exp);
  }
}

// Ethylene at 150 K (published saturation pressure 0.02735 MPa, densities
// 0.0222 and 21.202 mol/L): a density of 5 mol/L lies between them. By D
// and T the notice of the pressure solver appears and the point is the
// saturated vapour at 150 K with its pressure slightly below saturation;
// by P and D the notice of the temperature solver, and the point is the
// saturated vapour at the entered pressure.
TEST(FluidPoint, CoexistenceNotices) {
  const std::string out = run("1\n8\n1\n1\n0\n0,5,150\n0.02735,5,0\n0,0,0\n12\n");
  // The vapour densities are solved 1e-4 MPa (by D,T) and 1e-5 MPa (by P,D)
  // below saturation: the published density scaled by the pressure ratio.
  const double rv_dt = 0.0222 * (0.02735 - 0.0001) / 0.02735;
  const double rv_pd = 0.0222 * (0.02735 - 0.00001) / 0.02735;
  const double tv = 0.00005 + 0.00002;  // published digit and vapour non-ideality
  const double tl = 0.0005 + 0.003;     // published digit and liquid offset
  std::vector<Line> exp = start();
  add(exp, select(8));
  add(exp, point_prompt(true));
  add(exp, lines({"THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO A ",
                  "DENSITY IN THE LIQUID VAPOR COEXISTENCE REGION"}));
  exp.push_back(Line{{lit("THE DENSITY OF THE SATURATED VAPOR IS "), num(6, 4, rv_dt, tv),
                      lit(" MOLES/LITER")}});
  exp.push_back(Line{{lit("THE DENSITY OF THE SATURATED LIQUID IS "), num(8, 4, 21.202, tl),
                      lit(" MOLES/LITER")}});
  exp.push_back(L("AND THE INPUT DENSITY IS   5.0000 MOLES/LITER"));
  exp.push_back(L("SATURATED VAPOR IS ASSUMED"));
  add(exp, heading(true));
  State a;
  a.caloric = false;
  a.transport = false;
  a.P = 0.02735 - 0.0001;
  a.tP = 0.0001;
  a.T = 150;
  a.D = rv_dt;
  a.tD = tv;
  exp.push_back(row(a, true, Cols::None, 0));
  exp.push_back(L(""));
  add(exp, point_prompt(true));
  add(exp, lines({"THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO",
                  "A DENSITY IN THE LIQUID VAPOR COEXISTENCE REGION"}));
  exp.push_back(Line{{lit("DENSITY OF THE SATURATED VAPOR IS"), num(8, 4, rv_pd, tv),
                      lit(" MOLES/LITER")}});
  exp.push_back(Line{{lit("DENSITY OF THE SATURATED LIQUID IS"), num(8, 4, 21.202, tl),
                      lit(" MOLES/LITER")}});
  exp.push_back(L("INPUT DENSITY IS  5.0000 MOLES/LITER"));
  exp.push_back(L("SATURATED VAPOR CONDITIONS ARE ASSUMED"));
  add(exp, heading(true));
  State b = a;
  b.P = 0.02735;
  b.tP = 0.0;
  b.T = 150;
  b.tT = 0.02;  // saturation temperature of the program's vapour-pressure fit
  b.D = rv_pd;
  exp.push_back(row(b, true, Cols::None, 0));
  exp.push_back(L(""));
  add(exp, point_prompt(true));
  add(exp, stop());
  expect_lines(out, exp);
}

// The restart entries of a fluid point. Metric: P = D = 0 whatever T; P > 0
// with D = T = 0. Engineering: 14.7 psia, 0, 0 is a point at 0 F (the
// temperature is entered), only P = D = 0 restarts.
TEST(FluidPoint, Restarts) {
  const double wm = molar_mass(4);
  const std::string out = run(
      "1\n4\n1\n1\n0\n0,0,300\n"
      "4\n1\n1\n0\n5,0,0\n"
      "4\n0\n1\n0\n14.7,0,0\n0,0,100\n"
      "12\n");
  std::vector<Line> exp = start();
  add(exp, select(4));
  add(exp, point_prompt(true));
  add(exp, select(4));
  add(exp, point_prompt(true));
  add(exp, select(4));
  add(exp, point_prompt(false));
  add(exp, heading(false));
  // Argon at 14.7 psia and 0 F (255.37 K): nearly ideal, Z = 0.999.
  State s;
  s.caloric = false;
  s.transport = false;
  s.P = 14.7 / 14.695949 * 0.101325;
  s.T = 255.372222222;
  s.D = s.P / (0.00831434 * s.T) * 1.001;
  s.tD = s.D * 0.001;
  exp.push_back(row(s, false, Cols::ViscCond, wm));
  exp.push_back(L(""));
  add(exp, point_prompt(false));
  add(exp, stop());
  expect_lines(out, exp);
}

// Nitrogen at 700 MPa and 300 K in engineering units: 101526.4 psia fills
// the eight columns of the pressure field, and its first digit goes to
// carriage control (a new page, a new line on a screen).
TEST(FluidPoint, PressureOfOneHundredThousandPsiaLosesItsFirstDigit) {
  const double psia = to_psia(700.0);
  ASSERT_GT(psia, 100000.0);
  const std::string out = run("1\n2\n0\n1\n0\n" + g(psia) + ",0,80.33\n0,0,0\n12\n");
  const std::vector<std::string> got = split_lines(out);
  std::vector<Line> exp = start();
  add(exp, select(2));
  add(exp, point_prompt(false));
  add(exp, heading(false));
  Line r{{lit("01526.4"), num(7, 2, 80.33)}};
  for (auto [w, d] : std::initializer_list<std::pair<int, int>>{
           {7, 3}, {7, 1}, {7, 1}, {6, 3}, {6, 3}, {6, 3}, {6, 0}, {5, 2}, {6, 4}, {8, 5}})
    r.segs.push_back(any(w, d));
  exp.push_back(r);
  exp.push_back(L(""));
  add(exp, point_prompt(false));
  add(exp, stop());
  expect_lines(out, exp);
}

// NF3 given by P and D at 6.34841 MPa and 27.141037 mol/L, and at 3187.6
// psia and 118.546 lb/cu ft: at the temperature that the equation of state
// gives there (445.34 K, and 350.43 F, found here by bisection) each is a
// mechanically unstable state, (dP/drho)_T < 0, where the radicand
// (Cp/Cv)(dP/drho)_T of the speed of sound is negative. The speed of sound has no value and its
// field shows asterisks; the rest of the line is printed as for any state.
TEST(FluidPoint, UndefinedSpeedOfSoundShowsAsterisks) {
  const Coefficients& f = test_fluid(5);
  const double wm = f.WM();
  for (bool metric : {true, false}) {
    SCOPED_TRACE(metric ? "metric" : "engineering");
    const double P = metric ? 6.34841 : 3187.6 / 14.695949 * 0.101325;
    const double D = metric ? 27.141037 : 118.546 * 16.01846371 / wm;
    // At this density, above DLTP, p(D, T) falls with T from 175 K on; one
    // crossing between 400 K and 500 K.
    double lo = 400.0, hi = 500.0;
    for (int k = 0; k < 200; ++k) {
      const double m = 0.5 * (lo + hi);
      const double pm = pressure_value(f, D, m, 1);
      (pm > P ? lo : hi) = m;
    }
    const double T = 0.5 * (lo + hi);
    EXPECT_NEAR(T, metric ? 445.34 : (350.43 + 459.67) / 1.8, 0.01);
    const double dpdrho = pressure_value(f, D, T, 2);
    ASSERT_LT(dpdrho, 0.0);
    ASSERT_LE(isobaric_heat_capacity(f, D, T) / isochoric_heat_capacity(f, D, T) * dpdrho, 0.0);

    const std::string point = metric ? "6.34841,27.141037,0" : "3187.6,118.546,350.43";
    const std::string out =
        run("1\n5\n" + std::string(metric ? "1" : "0") + "\n1\n0\n" + point + "\n0,0,0\n12\n");
    std::vector<Line> exp = start();
    add(exp, select(5));
    add(exp, point_prompt(metric));
    add(exp, heading(metric));
    Line r;
    if (metric) {
      r.segs = {num(7, 3, P), num(7, 2, T, 0.001), num(7, 3, D), any(7, 0), any(7, 0), any(6, 1),
                any(5, 1), any(6, 1), lit("******")};
    } else {
      r.segs = {num(7, 1, 3187.6), num(7, 2, T * 1.8 - 459.67, 0.002), num(7, 3, 118.546),
                any(7, 1), any(7, 1), any(6, 3), any(6, 3), any(6, 3), lit("******")};
    }
    exp.push_back(r);
    exp.push_back(L(""));
    add(exp, point_prompt(metric));
    add(exp, stop());
    expect_lines(out, exp);
  }
}

// Rejected points: above PMAX, and pressures too small to solve (the
// smallest double: no negative density, no infinite entropy). The check's
// message, then the prompt again; nothing is computed.
TEST(FluidPoint, RejectedPointsAskAgain) {
  const double pmax = test_fluid(4).PMAX();
  for (const std::string& P : {g(pmax * 1.5), std::string("4.9e-324"), std::string("1e-305")}) {
    const std::string out = run("1\n4\n1\n1\n0\n" + P + ",0,300\n0,0,0\n12\n");
    std::vector<Line> exp = start();
    add(exp, select(4));
    add(exp, point_prompt(true));
    exp.push_back(L("THE INPUT PRESSURE IS OUT OF THE RANGE OF THIS EQUATION "));
    exp.push_back(L("THE PRESSURE MUST BE BELOW   100. MPA OR  14504. PSIA"));
    add(exp, point_prompt(true));
    add(exp, stop());
    SCOPED_TRACE(P);
    expect_lines(out, exp);
  }
}

// The state check's rejection of a temperature outside the range, as its
// format lays it out with the fluid's TMIN and TMAX.
std::vector<Line> temperature_range_rejection(const Coefficients& f) {
  return {L("THE INPUT TEMPERATURE IS OUT OF RANGE"),
          Line{{lit("THE RANGE FOR THIS EQUATION IS  "), num(6, 2, f.TMIN()), lit(" K   TO "),
                num(6, 0, f.TMAX()), lit(" K")}},
          Line{{blanks(26), lit(" OR "), num(8, 2, to_degf(f.TMIN())), lit(" F   TO "),
                num(6, 0, to_degf(f.TMAX())), lit(" F")}}};
}

// Points by P and D whose temperature Newton runs out of passes: where no
// temperature of [TMIN, TMAX] gives the equation's pressure P at D (found
// here by a scan and bisection of the isochore) the point is rejected like
// any temperature out of range and the prompt comes again; where one does,
// the line is the state at that temperature (nitrogen trifluoride: 136.27 K,
// where the Newton's last iterate was 68.79 K with a negative CP).
TEST(FluidPoint, PressureDensityPointsTheNewtonMissesAreSearchedOnTheIsochore) {
  const struct { int fluid; const char* P; const char* D; } cases[] = {
      {2, "1e-06", "36.5"},
      {11, "1e-05", "16"},
      {10, "1e-06", "17"},
      {5, "2.5861071555860269", "22.271588917937976"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.fluid << " " << k.P << " " << k.D);
    const Coefficients& f = test_fluid(k.fluid);
    const double P = std::strtod(k.P, nullptr), D = std::strtod(k.D, nullptr);
    const std::vector<double> roots = isochore::crossings(f, P, D);
    ASSERT_LE(roots.size(), 1u);
    const std::string out = run("1\n" + std::to_string(k.fluid) + "\n1\n1\n0\n" + k.P + "," +
                                k.D + ",0\n0,0,0\n12\n");
    std::vector<Line> exp = start();
    add(exp, select(k.fluid));
    add(exp, point_prompt(true));
    if (roots.empty()) {
      add(exp, temperature_range_rejection(f));
    } else {
      ASSERT_EQ(f.metric_columns, Columns::NONE);
      add(exp, heading(true));
      exp.push_back(Line{{num(7, 3, P), num(7, 2, roots[0], 1e-6), num(7, 3, D), any(7, 0),
                          any(7, 0), any(6, 1), any(5, 1), any(6, 1), any(6, 0)}});
      exp.push_back(L(""));
    }
    add(exp, point_prompt(true));
    add(exp, stop());
    expect_lines(out, exp);
  }
}

// Points by D and T at or above TC (no coexistence test), inside the
// equation's spinodal: dP/dD < 0 and CP < 0, so the radicand (CP/CV) dP/dD
// of the speed of sound is positive, yet the state is unstable and has no
// speed of sound: its field shows asterisks; the rest of the line is printed
// as for any state (CP and a conductivity too wide for their fields show
// asterisks of their own).
TEST(FluidPoint, NoSpeedOfSoundWhereThePressureFallsWithDensity) {
  const struct { int fluid; double D, T; bool metric; } cases[] = {
      {6, 10.15, 190.53, true}, {4, 13.85, 150.93, true}, {4, 13.85, 150.93, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.fluid << (k.metric ? " metric" : " engineering"));
    const Coefficients& f = test_fluid(k.fluid);
    const double wm = f.WM();
    ASSERT_GE(k.T, f.TC());
    const double dpdrho = pressure_value(f, k.D, k.T, 2);
    ASSERT_LT(dpdrho, 0.0);
    ASSERT_GT(isobaric_heat_capacity(f, k.D, k.T) / isochoric_heat_capacity(f, k.D, k.T) * dpdrho,
              0.0);
    const double P = pressure_value(f, k.D, k.T, 1);
    const std::string point = k.metric ? "0," + g(k.D) + "," + g(k.T)
                                       : "0," + g(to_lbft3(k.D, wm)) + "," + g(to_degf(k.T));
    const std::string out = run("1\n" + std::to_string(k.fluid) + "\n" + (k.metric ? "1" : "0") +
                                "\n1\n0\n" + point + "\n0,0,0\n12\n");
    std::vector<Line> exp = start();
    add(exp, select(k.fluid));
    add(exp, point_prompt(k.metric));
    add(exp, heading(k.metric));
    const Columns cols = k.metric ? f.metric_columns : f.engineering_columns;
    const bool transport = cols == Columns::VISC_COND || cols == Columns::VISC_COND_DIEL;
    const bool diel = cols == Columns::DIEL_ONLY || cols == Columns::VISC_COND_DIEL;
    Line r;
    if (k.metric) {
      r.segs = {num(7, 3, P, 1e-6), num(7, 2, k.T), num(7, 3, k.D), any(7, 0), any(7, 0),
                any(6, 1), any(5, 1), any(6, 1), lit("******")};
      if (transport) r.segs.insert(r.segs.end(), {any(6, 1), any(6, 1)});
    } else {
      r.segs = {num(7, 1, to_psia(P), 1e-3), num(7, 2, to_degf(k.T), 1e-3),
                num(7, 3, to_lbft3(k.D, wm), 1e-6), any(7, 1), any(7, 1), any(6, 3), any(6, 3),
                any(6, 3), lit("******")};
      if (transport) r.segs.insert(r.segs.end(), {any(5, 2), any(6, 4)});
    }
    if (diel) r.segs.push_back(any(8, 5));
    exp.push_back(r);
    exp.push_back(L(""));
    add(exp, point_prompt(k.metric));
    add(exp, stop());
    expect_lines(out, exp);
  }
}

}  // namespace
