// The command line's text answers against the dialogue's: the same heading,
// and for single-phase states (by the library's exact solve and by the
// dialogue's) the same lines, for every fluid in both unit systems, by each
// kind of request. Where the two policies differ (an input inside the
// liquid-vapour region, the saturation by the equation's equilibrium in
// place of the vapour-pressure correlation) the lines are the library's
// states printed by the report's line writer. The command line shows each
// line with the column that the dialogue gives to carriage control (a
// blank, or the first digit of a value that fills the first field).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "api/report_row.h"
#include "common/fluid_fixture.h"
#include "dialogue/session.h"
#include "fluidprop/fluidprop.h"
#include "report/property_report.h"
#include "report/units.h"

using namespace fluidprop::detail;

namespace {

using Lines = std::vector<std::string>;

// Six digits, and no decimal tie: a last decimal 5 gets a 1 after it. The
// command line shows the value typed, the dialogue the value converted to
// metric units and back, and at a tie the two may round apart.
std::string typed(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", v);
  std::string t = b;
  if (t.find('.') != std::string::npos && t.find('e') == std::string::npos && t.back() == '5')
    t += '1';
  return t;
}

// Trailing blanks are not shown; the notices' lines come without them.
Lines trimmed(Lines lines) {
  for (std::string& l : lines)
    while (!l.empty() && l.back() == ' ') l.pop_back();
  return lines;
}

std::string dialogue(const std::string& answers) {
  std::istringstream in(answers);
  std::ostringstream out;
  run_session(in, out);
  return out.str();
}

// What the dialogue printed for its first request: the lines after the
// blank line below the request's prompt, up to the blank line before the
// next prompt.
Lines dialogue_report(const std::string& out, const std::string& prompt) {
  const Lines lines = split_lines(out);
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != prompt) ++i;
  std::size_t k = i + 2;
  while (k < lines.size() && lines[k].find("ENTER") == std::string::npos) ++k;
  if (k >= lines.size()) {
    ADD_FAILURE() << "no report after the prompt \"" << prompt << "\" in\n" << out;
    return {};
  }
  return trimmed(
      Lines(lines.begin() + static_cast<long>(i) + 2, lines.begin() + static_cast<long>(k) - 1));
}

struct Units {
  bool metric;
  // The values a user types in these units for metric values.
  std::string P(double mpa) const { return typed(metric ? mpa : mpa / 0.101325 * 14.695949); }
  std::string T(double k) const { return typed(metric ? k : (k - 273.15) * 1.8 + 32.0); }
  std::string dT(double k) const { return typed(metric ? k : k * 1.8); }
  std::string D(double moll, double M) const {
    return typed(metric ? moll : moll * M / 16.01846371);
  }
  std::vector<std::string> flag() const { return {"--units", metric ? "metric" : "engineering"}; }
  int heading_lines() const { return metric ? 4 : 5; }  // with the blank line above it
};

Lines cli_text(std::vector<std::string> args, const Units& u) {
  const std::vector<std::string> f = u.flag();
  args.insert(args.end(), f.begin(), f.end());
  const cli_test::Outcome o = cli_test::run(args);
  std::string joined;
  for (const std::string& a : args) joined += a + " ";
  EXPECT_EQ(o.status, 0) << joined << "\n" << o.err;
  EXPECT_EQ(o.err, "") << joined;
  return trimmed(split_lines(o.out));
}

// The dialogue's lines as the command line shows them: the carriage-control
// column, a blank in these lines, in front of each line that is not empty.
Lines shifted(Lines lines) {
  for (std::string& l : lines)
    if (!l.empty()) l = " " + l;
  return lines;
}

// The report's line of a library state, in the units of u, with the
// dialogue's columns of menu number menu, as the command line shows it (the
// carriage-control column included).
std::string library_line(int menu, const fluidprop::State& s, const Units& u) {
  const Coefficients& f = test_fluid(menu);
  const Properties metric = report_row_of(s);
  const Lines records = row_records(u.metric ? metric : engineering_row(metric, f.WM()),
                                    u.metric ? f.metric_columns : f.engineering_columns, u.metric);
  return trimmed(records).front();
}

std::string numbered(const Lines& lines) {
  std::string s;
  for (const std::string& l : lines) s += "|" + l + "|\n";
  return s;
}

// Whether two printed lines are the same but for one field that differs by
// one unit of its last digit: the dialogue solves a density to |dP/P| <=
// 1e-7, the library to the rounding of the equation, and a value within
// that of a rounding boundary prints one unit apart.
bool same_to_last_digit(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.size() != b.size()) return false;
  std::size_t first = 0, last = a.size() - 1;
  while (a[first] == b[first]) ++first;
  while (a[last] == b[last]) --last;
  auto numeric = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
  std::size_t from = first, to = last + 1;
  while (from > 0 && numeric(a[from - 1]) && numeric(b[from - 1])) --from;
  while (to < a.size() && numeric(a[to]) && numeric(b[to])) ++to;
  if (from > 0 && a[from - 1] == '-') --from;
  const std::string fa = a.substr(from, to - from), fb = b.substr(from, to - from);
  const std::size_t dot = fa.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(fa.size() - dot - 1);
  return std::fabs(std::stod(fa) - std::stod(fb)) <= 1.01 * std::pow(10.0, -decimals);
}

bool same_to_last_digit(const Lines& a, const Lines& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same_to_last_digit(a[i], b[i])) return false;
  return true;
}

#define EXPECT_SAME_LINES(a, b) \
  EXPECT_EQ(a, b) << "command line:\n" << numbered(a) << "dialogue:\n" << numbered(b)

class SameAsDialogue : public ::testing::TestWithParam<std::tuple<int, bool>> {
 protected:
  void SetUp() override {
    menu = std::get<0>(GetParam());
    u.metric = std::get<1>(GetParam());
    const fluidprop::Fluid f = fluidprop::Fluid::from_menu_number(menu);
    M = f.molar_mass();
    Tc = f.critical_temperature();
    Ttp = f.triple_point_temperature();
    Pc = f.critical_pressure();
    Dc = f.critical_density();
    Tmax = f.max_temperature();
    T1 = Ttp + 0.7 * (Tc - Ttp);
  }
  // The dialogue's answers up to the request: no help, the fluid, the units.
  std::string frame() const {
    return "1\n" + std::to_string(menu) + "\n" + (u.metric ? "1" : "0") + "\n";
  }
  std::string name() const { return std::to_string(menu); }

  int menu = 0;
  Units u;
  double M = 0, Tc = 0, Ttp = 0, Pc = 0, Dc = 0, Tmax = 0, T1 = 0;
};

// A point by each pair: compressed liquid and warm gas by P and T, a gas by
// P and D.
TEST_P(SameAsDialogue, Points) {
  const std::string prompt = u.metric
                                 ? "ENTER PRESSURE(MPA), DENSITY(MOL/L), AND TEMPERATURE(K)"
                                 : "ENTER PRESSURE(PSIA), DENSITY(LB/CU FT), AND TEMPERATURE(F)";
  struct Point {
    std::string P, D, T;
  };
  const double T_gas = std::min(1.1 * Tc, Tmax);
  const double D_gas = fluidprop::Fluid::from_menu_number(menu).state_pt(0.5 * Pc, T_gas).D;
  const Point points[] = {
      {u.P(2.0 * Pc), "", u.T(T1)},
      {u.P(0.5 * Pc), "", u.T(T_gas)},
      {u.P(0.5 * Pc), u.D(D_gas, M), ""},
  };
  for (const Point& p : points) {
    SCOPED_TRACE("P=" + p.P + " D=" + p.D + " T=" + p.T);
    std::vector<std::string> args{"state", name()};
    if (!p.P.empty()) args.insert(args.end(), {"--P", p.P});
    if (!p.D.empty()) args.insert(args.end(), {"--D", p.D});
    if (!p.T.empty()) args.insert(args.end(), {"--T", p.T});
    const std::string answers = frame() + "1\n0\n" + (p.P.empty() ? "0" : p.P) + "," +
                                (p.D.empty() ? "0" : p.D) + "," + (p.T.empty() ? "0" : p.T) + "\n";
    const Lines cli = cli_text(args, u), dia = shifted(dialogue_report(dialogue(answers), prompt));
    EXPECT_TRUE(same_to_last_digit(cli, dia)) << "command line:\n"
                                              << numbered(cli) << "dialogue:\n" << numbered(dia);
  }
}

// A density inside the liquid-vapour region: where the dialogue prints its
// coexistence notice and the saturated vapour, the text says two-phase with
// the quality, the dialogue's heading, and the mixture's line (its CV, CP
// and SOUND undefined: asterisks).
TEST_P(SameAsDialogue, TwoPhasePoint) {
  const std::string prompt = u.metric
                                 ? "ENTER PRESSURE(MPA), DENSITY(MOL/L), AND TEMPERATURE(K)"
                                 : "ENTER PRESSURE(PSIA), DENSITY(LB/CU FT), AND TEMPERATURE(F)";
  const fluidprop::Fluid f = fluidprop::Fluid::from_menu_number(menu);
  const std::string D = u.D(Dc, M), T = u.T(T1);
  const Lines cli = cli_text({"state", name(), "--D", D, "--T", T}, u);
  const Lines dia =
      shifted(dialogue_report(dialogue(frame() + "1\n0\n0," + D + "," + T + "\n"), prompt));
  ASSERT_GE(cli.size(), static_cast<std::size_t>(u.heading_lines() + 2));
  const double D_in = u.metric ? std::stod(D) : fluidprop::lbft3_to_moll(std::stod(D), M);
  const double T_in = u.metric ? std::stod(T) : fluidprop::degf_to_k(std::stod(T));
  const fluidprop::State s = f.state_dt(D_in, T_in);
  ASSERT_EQ(s.phase, fluidprop::Phase::TwoPhase);
  EXPECT_EQ(cli[0].find(" two-phase state, quality 0."), 0u) << cli[0];
  EXPECT_NE(cli[0].find(std::to_string(s.Q).substr(0, 6)), std::string::npos) << cli[0];
  // The dialogue's heading after its notice, the same as the text's.
  const std::size_t h = static_cast<std::size_t>(u.heading_lines());
  const Lines cli_heading(cli.end() - 1 - static_cast<long>(h), cli.end() - 1);
  const Lines dia_heading(dia.end() - 1 - static_cast<long>(h), dia.end() - 1);
  EXPECT_SAME_LINES(cli_heading, dia_heading);
  EXPECT_NE(dia[1].find("COEXISTENCE"), std::string::npos) << dia[1];
  EXPECT_EQ(cli.back(), library_line(menu, s, u));
  EXPECT_NE(cli.back().find("*****"), std::string::npos) << cli.back();
}

// Lines after the heading (and its notices), and the lines up to it.
Lines without_heading(const Lines& lines, int heading_lines) {
  std::size_t h = 0;
  while (h < lines.size() && !lines[h].empty()) ++h;  // the heading's blank line
  Lines rest(lines.begin(), lines.begin() + static_cast<long>(h));
  if (h + static_cast<std::size_t>(heading_lines) <= lines.size())
    rest.insert(rest.end(), lines.begin() + static_cast<long>(h) + heading_lines, lines.end());
  return rest;
}

// A saturation point by temperature and by pressure: the dialogue's heading
// and the equation's equilibrium (Fluid::saturation_t/_p) in the report's
// lines; both phases are the liquid's report followed by the vapour's line.
TEST_P(SameAsDialogue, SaturationPoints) {
  struct Entry {
    const char* option;
    std::string value;
    const char* itp;
    std::string prompt;
  };
  const Entry entries[] = {
      {"--T", u.T(T1), "0",
       u.metric ? "ENTER A TEMPERATURE(K)   0 RESTARTS THE PROGRAM"
                : "ENTER A TEMPERATURE IN DEGREES F"},
      {"--P", u.P(0.5 * Pc), "1",
       u.metric ? "ENTER A PRESSURE(MPA)   0 RESTARTS THE PROGRAM"
                : "ENTER A PRESSURE IN LB/SQ IN   0 RESTARTS THE PROGRAM"},
  };
  const fluidprop::Fluid f = fluidprop::Fluid::from_menu_number(menu);
  for (const Entry& e : entries) {
    SCOPED_TRACE(std::string(e.option) + " " + e.value);
    const double x = std::stod(e.value);
    const fluidprop::Saturation sat =
        e.itp[0] == '0' ? f.saturation_t(u.metric ? x : fluidprop::degf_to_k(x))
                        : f.saturation_p(u.metric ? x : fluidprop::psia_to_mpa(x));
    Lines phase[2];
    for (int ilv = 0; ilv <= 1; ++ilv) {
      phase[ilv] =
          cli_text({"sat", name(), e.option, e.value, "--phase", ilv ? "vapour" : "liquid"}, u);
      const std::string answers =
          frame() + "0\n0\n" + std::to_string(ilv) + "\n" + e.itp + "\n" + e.value + "\n";
      Lines expected = shifted(dialogue_report(dialogue(answers), e.prompt));
      ASSERT_FALSE(expected.empty());
      expected.back() = library_line(menu, ilv ? sat.vapour : sat.liquid, u);
      EXPECT_SAME_LINES(phase[ilv], expected);
    }
    Lines both = phase[0];
    const Lines vapour = without_heading(phase[1], u.heading_lines());
    both.insert(both.end(), vapour.begin(), vapour.end());
    EXPECT_SAME_LINES(cli_text({"sat", name(), e.option, e.value}, u), both);
  }
}

// An isobar of the compressed liquid warming by four steps.
TEST_P(SameAsDialogue, Table) {
  const std::string P = u.P(2.0 * Pc), T0 = u.T(T1), T9 = u.T(T1 + 20.0), dT = u.dT(5.0);
  const Lines cli = cli_text({"table", name(), "--P", P, "--T", T0 + ":" + T9 + ":" + dT}, u);
  const std::string answers = frame() + "1\n1\n" + P + "," + T0 + "," + T9 + "," + dT + "\n";
  const Lines expected = shifted(dialogue_report(
      dialogue(answers),
      "TEMPERATURE INCREMENT AND IN THAT ORDER, TO RESTART PROGRAM ENTER \"0,0,0,0\""));
  EXPECT_TRUE(same_to_last_digit(cli, expected)) << "command line:\n"
                                                 << numbered(cli) << "dialogue:\n"
                                                 << numbered(expected);
  EXPECT_GE(cli.size(), static_cast<std::size_t>(u.heading_lines() + 4));
}

// A saturation table of each phase: the dialogue's heading and rows at the
// dialogue's temperatures, each the equation's equilibrium there; both
// phases interleave the two tables' lines, liquid first.
TEST_P(SameAsDialogue, SaturationTable) {
  const double w = Tc - Ttp;
  const std::string range = u.T(T1 - 0.2 * w) + ":" + u.T(T1 + 0.2 * w) + ":" + u.dT(0.1 * w);
  std::string entry = range;
  for (char& c : entry)
    if (c == ':') c = ',';
  const std::string prompt = u.metric
                                 ? "AND A TEMPERATURE INCREMENT IN KELVINS AND IN THAT ORDER"
                                 : "AND A TEMPERATURE INCREMENT, IN DEGREES F AND IN THAT ORDER";
  const fluidprop::Fluid f = fluidprop::Fluid::from_menu_number(menu);
  const std::size_t h = static_cast<std::size_t>(u.heading_lines());
  auto in_k = [&](const std::string& t) {
    return u.metric ? std::stod(t) : fluidprop::degf_to_k(std::stod(t));
  };
  const double T0 = in_k(u.T(T1 - 0.2 * w)), T9 = in_k(u.T(T1 + 0.2 * w));
  const double dT = u.metric ? std::stod(u.dT(0.1 * w)) : std::stod(u.dT(0.1 * w)) / 1.8;
  const std::vector<fluidprop::Saturation> rows = f.saturation_table(T0, T9, dT);
  Lines phase[2];
  for (int ilv = 0; ilv <= 1; ++ilv) {
    phase[ilv] =
        cli_text({"sattable", name(), "--T", range, "--phase", ilv ? "vapour" : "liquid"}, u);
    const std::string answers = frame() + "0\n1\n" + std::to_string(ilv) + "\n" + entry + "\n";
    const Lines dia = shifted(dialogue_report(dialogue(answers), prompt));
    ASSERT_EQ(dia.size(), h + rows.size());
    Lines expected(dia.begin(), dia.begin() + static_cast<long>(h));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      expected.push_back(library_line(menu, ilv ? rows[i].vapour : rows[i].liquid, u));
      // The same rows: the temperature field (F7.2 after the carriage
      // column and the pressure's F8).
      EXPECT_EQ(expected.back().substr(9, 7), dia[h + i].substr(9, 7));
    }
    EXPECT_SAME_LINES(phase[ilv], expected);
  }
  ASSERT_EQ(phase[0].size(), phase[1].size());
  ASSERT_GT(phase[0].size(), h + 3);
  ASSERT_EQ(phase[0][0], "") << "a notice before the heading";
  Lines both(phase[0].begin(), phase[0].begin() + static_cast<long>(h));
  for (std::size_t i = h; i < phase[0].size(); ++i) {
    both.push_back(phase[0][i]);
    both.push_back(phase[1][i]);
  }
  EXPECT_SAME_LINES(cli_text({"sattable", name(), "--T", range}, u), both);
}

INSTANTIATE_TEST_SUITE_P(EveryFluid, SameAsDialogue,
                         ::testing::Combine(::testing::Range(1, 12), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           return "menu" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_metric" : "_engineering");
                         });

// A pressure that fills the first field (F8.3 of 1000 MPa, F8.1 of 101526
// psia) keeps its first digit on the command line; the dialogue gives it to
// carriage control and shows the rest of the same line.
TEST(CommandLine, AValueFillingTheFirstFieldShowsEveryDigit) {
  struct Case {
    Units u;
    std::string P, T, row_begins;
    std::string prompt;
  };
  const Case cases[] = {
      {{true}, "1000", "300", "1000.000 300.00",
       "ENTER PRESSURE(MPA), DENSITY(MOL/L), AND TEMPERATURE(K)"},
      {{false}, "101526", "100", "101526.0 100.00",
       "ENTER PRESSURE(PSIA), DENSITY(LB/CU FT), AND TEMPERATURE(F)"},
  };
  for (const Case& c : cases) {
    const Lines cli = cli_text({"state", "nitrogen", "--P", c.P, "--T", c.T}, c.u);
    ASSERT_FALSE(cli.empty());
    EXPECT_EQ(cli.back().compare(0, c.row_begins.size(), c.row_begins), 0) << cli.back();
    const Lines report = dialogue_report(
        dialogue(std::string("1\n2\n") + (c.u.metric ? "1" : "0") + "\n1\n0\n" + c.P + ",0," +
                 c.T + "\n"),
        c.prompt);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back(), cli.back().substr(1));
  }
}

// The x87 build answers as the default build does.
TEST(CommandLine, X87BuildPrintsTheSameTables) {
  for (const char* fluid : {"parahydrogen", "argon", "methane", "nbutane"}) {
    const std::vector<std::string> args{"table", fluid, "--P", "3", "--T", "200:400:25"};
    const cli_test::Outcome a = cli_test::run(args),
                            b = cli_test::run(args, cli_test::program("fluidprop87"));
    EXPECT_EQ(a.status, b.status) << fluid;
    EXPECT_EQ(a.out, b.out) << fluid;
    EXPECT_EQ(a.err, b.err) << fluid;
  }
}

}  // namespace
