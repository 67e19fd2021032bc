// The library against the dialogue: a single-phase state gives the
// dialogue's line, the dialogue's saturation (by its name) its lines, an
// input the dialogue finds inside its coexistence band a two-phase state;
// and every kind of bad input its documented error.
#include "fluidprop/fluidprop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "common/isochore.h"
#include "common/scratch.h"
#include "dialogue/session.h"
#include "api/report_row.h"
#include "report/property_report.h"

using namespace fluidprop::detail;

namespace {

using fluidprop::Error;

std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// The dialogue's output for one metric request after the fluid menu.
std::string dialogue(int fluid, const std::string& request) {
  std::istringstream in("1\n" + std::to_string(fluid) + "\n1\n" + request + "12\n");
  std::ostringstream out;
  run_session(in, out);
  return out.str();
}

// The lines of a state as the dialogue prints them: its notice, then its
// result line.
std::string printed(int fluid, const fluidprop::State& s) {
  const Coefficients& f = test_fluid(fluid);
  StringConsole c;
  write_row(c.console, f.WM(), report_row_of(s), f.metric_columns, true);
  return c.output();
}

// Each result line of the API's states must appear, in order, in the
// dialogue's output; each notice line too, before its state's line.
void expect_in_dialogue(const std::string& out, int fluid,
                        const std::vector<fluidprop::State>& states) {
  std::size_t pos = 0;
  for (const auto& s : states) {
    std::istringstream notice(s.notice);
    for (std::string line; std::getline(notice, line);) {
      const std::size_t at = out.find(line, pos);
      ASSERT_NE(at, std::string::npos) << "notice line \"" << line << "\" not printed";
      pos = at + line.size();
    }
    const std::string line = printed(fluid, s);
    const std::size_t at = out.find("\n" + line + "\n", pos);
    ASSERT_NE(at, std::string::npos) << "line\n" << line << "\nnot in\n" << out.substr(pos);
    pos = at + line.size();
  }
}

struct Case {
  int fluid;
  double P, D, T;  // two of them given, the third 0
};

const Case kPoints[] = {
    {1, 0.1, 0, 20.0},    {1, 0, 30.0, 25.0},     {2, 10.0, 0, 300.0},   {2, 0.5, 25.0, 0},
    {3, 1.0, 0, 90.0},    {3, 0, 0.05, 150.0},    {4, 10.0, 0, 120.0},   {4, 0, 8.0, 140.0},
    {4, 3.0, 10.0, 0},    {5, 5.0, 0, 250.0},     {5, 0, 20.0, 200.0},   {6, 4.0, 0, 185.0},
    {6, 0, 10.0, 180.0},  {6, 2.0, 5.0, 0},       {7, 20.0, 0, 400.0},   {7, 0, 1.0, 250.0},
    {8, 1.0, 0, 250.0},   {8, 0, 12.0, 200.0},    {9, 0.1, 0, 300.0},    {9, 0, 0.5, 320.0},
    {10, 10.0, 0, 350.0}, {10, 0.3, 3.0, 0},      {11, 1.0, 0, 420.0},   {11, 0, 9.0, 300.0},
};

fluidprop::State state_of(const fluidprop::Fluid& f, const Case& c) {
  if (c.D == 0) return f.state_pt(c.P, c.T);
  if (c.P == 0) return f.state_dt(c.D, c.T);
  return f.state_pd(c.P, c.D);
}

std::string point_request(const Case& c) {
  return "1\n0\n" + num(c.P) + "," + num(c.D) + "," + num(c.T) + "\n0,0,0\n";
}

// Single-phase states: the library's exact solve and the dialogue's agree
// to every printed digit.
TEST(LibraryAgainstDialogue, PointsByTwoOfPressureDensityTemperature) {
  for (const Case& c : kPoints) {
    const fluidprop::Fluid f = fluidprop::Fluid::from_menu_number(c.fluid);
    const fluidprop::State s = state_of(f, c);
    if (s.phase == fluidprop::Phase::TwoPhase) continue;  // below
    SCOPED_TRACE("fluid " + std::to_string(c.fluid));
    expect_in_dialogue(dialogue(c.fluid, point_request(c)), c.fluid, {s});
    EXPECT_EQ(s.VISC.has_value(), f.has_viscosity());
    EXPECT_EQ(s.COND.has_value(), f.has_conductivity());
    EXPECT_EQ(s.DIEL.has_value(), f.has_dielectric());
    EXPECT_TRUE(std::isnan(s.Q));
    EXPECT_EQ(s.notice, "");
  }
}

// Where the dialogue says an input lies in its liquid-vapour region (and
// reports the saturated vapour instead), the library has a two-phase state
// of that density, and the other way round.
TEST(LibraryAgainstDialogue, CoexistenceIsTwoPhase) {
  int two_phase = 0;
  for (const Case& c : kPoints) {
    if (c.P != 0 && c.T != 0) continue;  // (P, T) has no coexistence
    const fluidprop::Fluid f = fluidprop::Fluid::from_menu_number(c.fluid);
    const fluidprop::State s = state_of(f, c);
    const std::string out = dialogue(c.fluid, point_request(c));
    const bool coexistence = out.find("LIQUID VAPOR COEXISTENCE REGION") != std::string::npos ||
                             out.find("SATURATED VAPOR CONDITIONS ARE ASSUMED") != std::string::npos;
    SCOPED_TRACE("fluid " + std::to_string(c.fluid) + " P=" + num(c.P) + " D=" + num(c.D) +
                 " T=" + num(c.T));
    EXPECT_EQ(s.phase == fluidprop::Phase::TwoPhase, coexistence) << out;
    if (s.phase != fluidprop::Phase::TwoPhase) continue;
    ++two_phase;
    EXPECT_EQ(s.D, c.D);
    EXPECT_GT(s.Q, 0.0);
    EXPECT_LT(s.Q, 1.0);
    EXPECT_EQ(s.status & fluidprop::status::TwoPhase, fluidprop::status::TwoPhase);
  }
  EXPECT_GT(two_phase, 0);
}

// The dialogue's saturation under its own name: the lines the dialogue
// prints, its liquid 1.0E-5 MPa above the vapour.
TEST(LibraryAgainstDialogue, DialogueSaturationByTemperatureAndPressure) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const fluidprop::Fluid f = fluidprop::Fluid::from_menu_number(n);
    SCOPED_TRACE(f.name());
    const double T = f.triple_point_temperature() +
                     0.6 * (f.critical_temperature() - f.triple_point_temperature());
    const fluidprop::Saturation st = f.dialogue_saturation_t(T);
    EXPECT_EQ(st.liquid.phase, fluidprop::Phase::SaturatedLiquid);
    EXPECT_EQ(st.vapour.phase, fluidprop::Phase::SaturatedVapour);
    EXPECT_GT(st.liquid.D, f.critical_density());
    EXPECT_LT(st.vapour.D, f.critical_density());
    expect_in_dialogue(dialogue(n, "0\n0\n0\n0\n" + num(T) + "\n0\n"), n, {st.liquid});
    expect_in_dialogue(dialogue(n, "0\n0\n1\n0\n" + num(T) + "\n0\n"), n, {st.vapour});

    const double P = 0.3 * f.critical_pressure();
    const fluidprop::Saturation sp = f.dialogue_saturation_p(P);
    // The pressure reported is the vapour pressure at the saturation
    // temperature found, within that solve's tolerance of the entry.
    EXPECT_NEAR(sp.vapour.P, P, 1e-6 * P);
    EXPECT_NEAR(sp.liquid.P, sp.vapour.P + 1.0e-5, 1e-12);
    expect_in_dialogue(dialogue(n, "0\n0\n0\n1\n" + num(P) + "\n0\n"), n, {sp.liquid});
    expect_in_dialogue(dialogue(n, "0\n0\n1\n1\n" + num(P) + "\n0\n"), n, {sp.vapour});

    // The equation's equilibrium and the correlation are close (the
    // correlation was fitted to it), but not the same.
    const fluidprop::Saturation eq = f.saturation_t(T);
    EXPECT_NEAR(eq.vapour.P, st.vapour.P, 2e-3 * st.vapour.P);
    EXPECT_EQ(eq.liquid.P, eq.vapour.P);
  }
}

TEST(LibraryAgainstDialogue, IsobarAndSaturationTable) {
  const fluidprop::Fluid methane("methane");
  const std::vector<fluidprop::State> rows = methane.isobar(5.0, 150.0, 250.0, 7.5);
  ASSERT_EQ(rows.size(), 14u);  // 150, 157.5, ..., 247.5: the end tolerance is 0.01 K
  expect_in_dialogue(dialogue(6, "1\n1\n5,150,250,7.5\n0,0,0,0\n"), 6, rows);

  const std::vector<fluidprop::Saturation> sat =
      methane.dialogue_saturation_table(100.0, 190.0, 10.0);
  ASSERT_EQ(sat.size(), 10u);
  std::vector<fluidprop::State> liquid, vapour;
  for (const auto& r : sat) {
    liquid.push_back(r.liquid);
    vapour.push_back(r.vapour);
  }
  expect_in_dialogue(dialogue(6, "0\n1\n0\n100,190,10\n0,0,0\n"), 6, liquid);
  expect_in_dialogue(dialogue(6, "0\n1\n1\n100,190,10\n0,0,0\n"), 6, vapour);

  // The library's table: the same rows, each the equation's equilibrium.
  const std::vector<fluidprop::Saturation> eq = methane.saturation_table(100.0, 190.0, 10.0);
  ASSERT_EQ(eq.size(), 10u);
  for (std::size_t i = 0; i < eq.size(); ++i) {
    const fluidprop::Saturation one = methane.saturation_t(eq[i].liquid.T);
    EXPECT_EQ(eq[i].liquid.T, sat[i].liquid.T);
    EXPECT_EQ(eq[i].liquid.D, one.liquid.D);
    EXPECT_EQ(eq[i].vapour.H, one.vapour.H);
  }

  // The row cap: 500 rows, whatever the end.
  EXPECT_EQ(methane.isobar(10.0, 200.0, 600.0, 0.1).size(), 500u);
}

// The engineering conversions: each printed field of the dialogue's
// engineering line is the library's value rounded to the field.
TEST(LibraryAgainstDialogue, EngineeringUnits) {
  const fluidprop::Fluid argon("argon");
  const fluidprop::State s = argon.state_pt(fluidprop::psia_to_mpa(1000.0),
                                            fluidprop::degf_to_k(-200.0));
  const fluidprop::EngineeringState e = argon.to_engineering(s);
  EXPECT_NEAR(e.P, 1000.0, 1e-9);
  EXPECT_NEAR(e.T, -200.0, 1e-9);
  std::istringstream in("1\n4\n0\n1\n0\n1000,0,-200\n0,0,0\n12\n");
  std::ostringstream out;
  run_session(in, out);
  const std::string text = out.str();
  const std::size_t at = text.find("\n 1000.0");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
  // (F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,F5.2,F6.4), the first column being
  // the record's carriage control
  const int width[] = {7, 7, 7, 7, 7, 6, 6, 6, 6, 5, 6};
  const int decimals[] = {1, 2, 3, 1, 1, 3, 3, 3, 0, 2, 4};
  const double value[] = {e.P, e.T, e.D, e.E, e.H, e.S, e.CV, e.CP, e.SOUND, *e.VISC, *e.COND};
  std::size_t pos = 0;
  for (int i = 0; i < 11; ++i) {
    const double shown = std::stod(line.substr(pos, static_cast<std::size_t>(width[i])));
    pos += static_cast<std::size_t>(width[i]);
    EXPECT_NEAR(shown, value[i], 0.5000001 * std::pow(10.0, -decimals[i])) << "field " << i;
  }
}

// ---- Errors ----

void expect_error(Error::Kind kind, const std::string& part, void (*call)()) {
  try {
    call();
    ADD_FAILURE() << "no error for " << part;
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), kind) << e.what();
    EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
  }
}

TEST(LibraryErrors, NamesAndFiles) {
  expect_error(Error::Kind::UnknownFluid, "\"krypton\"", [] { fluidprop::Fluid("krypton"); });
  expect_error(Error::Kind::UnknownFluid, "12", [] { fluidprop::Fluid::from_menu_number(12); });
  expect_error(Error::Kind::File, "/nonexistent/ARGON.COF",
               [] { fluidprop::Fluid("/nonexistent/ARGON.COF"); });
  for (const char* name : {"argon", "ARGON", "Ar", "4", "ARGON.COF"})
    EXPECT_EQ(fluidprop::Fluid(name).menu_number(), 4) << name;
  for (const char* name : {"parahydrogen", "Para Hydrogen", "para-hydrogen", "PH2"})
    EXPECT_EQ(fluidprop::Fluid(name).menu_number(), 1) << name;
  for (const char* name : {"nbutane", "normal butane", "n-butane", "NORB"})
    EXPECT_EQ(fluidprop::Fluid(name).menu_number(), 11) << name;
  for (const char* name : {"isobutane", "ISO BUTANE", "i-butane"})
    EXPECT_EQ(fluidprop::Fluid(name).menu_number(), 10) << name;
  EXPECT_EQ(fluidprop::Fluid("n2").menu_number(), 2);
  EXPECT_EQ(fluidprop::Fluid("CH4").menu_number(), 6);
  EXPECT_EQ(fluidprop::Fluid("nitrogen trifluoride").menu_number(), 5);
}

// A truncated copy of a file: the error names the file and the line, and a
// fluid loaded before is untouched.
TEST(LibraryErrors, CorruptFileNamesItsLineAndLeavesOtherFluidsUsable) {
  const fluidprop::Fluid argon("argon");
  const fluidprop::State before = argon.state_pt(1.0, 200.0);
  // In a directory of its own: a corrupt O2.COF where tests run would be
  // found by every other test that loads oxygen.
  const ScratchDir scratch("api");
  const std::string dir = scratch.path();
  const std::string path = dir + "/O2.COF";
  {
    std::ifstream in(std::string(FLUIDPROP_SOURCE_DIR) + "/data/O2.COF");
    std::ofstream out(path);
    std::string line;
    for (int i = 1; i <= 95 && std::getline(in, line); ++i) {
      if (i == 71) line = "   not a number here";
      out << line << "\n";
    }
  }
  try {
    fluidprop::Fluid::from_file(path);
    ADD_FAILURE() << "a corrupt file was read";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::File);
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("line 71"), std::string::npos) << e.what();
  }
  {
    std::ofstream out(path);
    out << "short\n";
  }
  try {
    fluidprop::Fluid::from_file(path);
    ADD_FAILURE() << "a short file was read";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("line"), std::string::npos) << e.what();
  }
  const fluidprop::State after = argon.state_pt(1.0, 200.0);
  EXPECT_EQ(after.D, before.D);
  EXPECT_EQ(after.H, before.H);
}

// A file outside the catalogue: its family by its content (blank lines after
// a general fluid's 95 do not make it a hydrocarbon), and one that reads but
// has no molar mass is an error, not a fluid that computes infinities.
TEST(LibraryErrors, FilesOutsideTheCatalogue) {
  const ScratchDir scratch("api");
  const std::string dir = scratch.path();
  std::vector<std::string> lines;
  {
    std::ifstream in(std::string(FLUIDPROP_SOURCE_DIR) + "/data/ARGON.COF");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  const std::string padded = dir + "/MYAR.COF";
  {
    std::ofstream out(padded);
    for (const auto& l : lines) out << l << "\n";
    out << "\n\n\n";
  }
  const fluidprop::Fluid mine = fluidprop::Fluid::from_file(padded);
  const fluidprop::State a = mine.state_pt(1.0, 120.0);
  const fluidprop::State b = fluidprop::Fluid("argon").state_pt(1.0, 120.0);
  EXPECT_EQ(mine.menu_number(), 0);
  EXPECT_EQ(a.D, b.D);
  EXPECT_EQ(a.SOUND, b.SOUND);
  // Its correlations are those its data carry, as for the catalogue's file.
  EXPECT_EQ(a.VISC, b.VISC);
  EXPECT_EQ(a.COND, b.COND);

  const std::string massless = dir + "/NOMASS.COF";
  {
    std::ofstream out(massless);
    for (std::size_t i = 0; i < lines.size(); ++i)
      out << (i == 1 ? "  .00000E+00" + lines[i].substr(12) : lines[i]) << "\n";
  }
  try {
    fluidprop::Fluid::from_file(massless);
    ADD_FAILURE() << "a file without a molar mass was loaded";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::File);
    EXPECT_NE(std::string(e.what()).find("molar mass"), std::string::npos) << e.what();
  }
}

// A state outside the range: in plain words, the value, the limit and its
// unit; the dialogue's saturation keeps the dialogue's message.
TEST(LibraryErrors, OutOfRangeSaysWhatAndWhere) {
  const fluidprop::Fluid argon("argon");
  struct Bad {
    double P, T;
    const char* what;
  };
  const Bad bad[] = {
      {101.0, 300.0, "pressure 101 MPa is above the upper limit 100 MPa of argon"},
      {-1.0, 300.0, "pressure -1 MPa is not positive"},
      {10.0, 401.0, "temperature 401 K is above the upper limit 400 K of argon"},
      {10.0, 50.0, "temperature 50 K is below the lower limit 83.8 K of argon"},
      {90.0, 84.0, "pressure 90 MPa at temperature 84 K is above the melting pressure"},
  };
  for (const Bad& b : bad) {
    try {
      argon.state_pt(b.P, b.T);
      ADD_FAILURE() << "accepted " << b.P << " MPa, " << b.T << " K";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::OutOfRange);
      EXPECT_EQ(std::string(e.what()).find(b.what), 0u) << e.what();
    }
  }
  // The same words for a pressure completed from (D, T).
  try {
    argon.state_dt(40.0, 300.0);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("is above the upper limit 100 MPa of argon"),
              std::string::npos) << e.what();
  }
  const double Tc = argon.equation_critical_point().T;
  try {
    argon.saturation_t(160.0);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::OutOfRange);
    EXPECT_NE(std::string(e.what()).find("temperature 160 K is above the equation's critical "
                                         "temperature"),
              std::string::npos) << e.what();
  }
  EXPECT_NO_THROW(argon.saturation_t(Tc));  // the critical point itself
  try {
    argon.saturation_p(10.0);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("pressure 10 MPa is outside the saturation range"),
              std::string::npos) << e.what();
  }
  // The dialogue's saturation: its range, the published triple and critical
  // points, in the same plain words.
  struct DialogueRange {
    std::function<void()> call;
    const char* what;
  };
  const DialogueRange dialogue_ranges[] = {
      {[&] { argon.dialogue_saturation_t(160.0); },
       "temperature 160 K is outside the range of the dialogue's saturation of argon: from the "
       "triple point 83.8 K to the critical temperature 150.86 K"},
      {[&] { argon.dialogue_saturation_p(10.0); },
       "pressure 10 MPa is outside the range of the dialogue's saturation of argon: from the "
       "triple-point pressure 0.06871147399 MPa to the critical pressure 4.9058 MPa"},
      {[&] { argon.dialogue_saturation_table(90.0, 151.0, 1.0); },
       "end temperature 151 K is outside the range of the dialogue's saturation of argon: from "
       "the triple point 83.8 K to the critical temperature 150.86 K"},
  };
  for (const DialogueRange& r : dialogue_ranges) {
    try {
      r.call();
      ADD_FAILURE() << r.what;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::OutOfRange);
      EXPECT_EQ(std::string(e.what()), r.what);
    }
  }
}

// A value a hair past its limit reads apart from it: nitrogen's published
// triple-point pressure lies 3e-13 MPa below the equation's equilibrium
// pressure at the triple point and 3e-12 MPa above the melting pressure
// there, all three 0.01267654404 to ten digits.
TEST(LibraryErrors, ValueAndLimitReadApart) {
  const fluidprop::Fluid n2("nitrogen");
  const double P = n2.triple_point_pressure(), T = n2.triple_point_temperature();
  struct Case {
    std::function<void()> call;
    int value, limit;  // the numbers of the message that are set against each other
  };
  const Case cases[] = {{[&] { n2.saturation_p(P); }, 0, 1}, {[&] { n2.state_pt(P, T); }, 0, 2}};
  const std::regex number("[-+]?[0-9]*[.]?[0-9]+(e[-+]?[0-9]+)?");
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      const std::string what = e.what();
      std::vector<std::string> numbers;
      for (auto it = std::sregex_iterator(what.begin(), what.end(), number);
           it != std::sregex_iterator(); ++it)
        numbers.push_back(it->str());
      ASSERT_GT(numbers.size(), static_cast<std::size_t>(c.limit)) << what;
      EXPECT_NE(numbers[c.value], numbers[c.limit]) << what;
      EXPECT_EQ(std::stod(numbers[c.value]) < std::stod(numbers[c.limit]),
                c.limit == 1) << what;  // below the equilibrium, above the melting pressure
    }
  }
}

TEST(LibraryErrors, ValuesThatAreNotNumbers) {
  const fluidprop::Fluid n2("nitrogen");
  const double bad[] = {NAN, INFINITY, -INFINITY};
  for (double v : bad) {
    EXPECT_THROW(n2.state_pt(v, 300.0), Error);
    EXPECT_THROW(n2.state_pt(1.0, v), Error);
    EXPECT_THROW(n2.state_dt(v, 300.0), Error);
    EXPECT_THROW(n2.state_pd(1.0, v), Error);
    EXPECT_THROW(n2.saturation_t(v), Error);
    EXPECT_THROW(n2.saturation_p(v), Error);
    EXPECT_THROW(n2.isobar(1.0, 100.0, 200.0, v), Error);
  }
  try {
    n2.state_pt(NAN, 300.0);
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::InvalidInput);
    EXPECT_EQ(std::string(e.what()), "pressure is not a finite number");
  }
  try {
    n2.isobar(1.0, 100.0, 200.0, 0.0);
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::InvalidInput);
    EXPECT_EQ(std::string(e.what()), "temperature step must be positive");
  }
  EXPECT_THROW(n2.state_dt(0.0, 300.0), Error);
  EXPECT_THROW(n2.state_pd(1.0, -2.0), Error);
  // The fluid is still usable.
  EXPECT_NEAR(n2.state_pt(0.101325, 300.0).D, 0.0406, 1e-4);
}

TEST(LibraryConstants, FromTheCoefficientFile) {
  const fluidprop::Fluid methane("methane");
  EXPECT_EQ(methane.name(), "methane");
  EXPECT_DOUBLE_EQ(methane.critical_temperature(), test_fluid(6).TC());
  EXPECT_DOUBLE_EQ(methane.critical_pressure(), test_fluid(6).PC());
  EXPECT_DOUBLE_EQ(methane.triple_point_pressure(), test_fluid(6).PTP());
  EXPECT_DOUBLE_EQ(methane.molar_mass(), test_fluid(6).HCX[1]);
  EXPECT_EQ(fluidprop::fluid_names().size(), 11u);
  EXPECT_STREQ(fluidprop::version(), "1.0");
}

// Through the library as through the dialogue: a (P, D) state whose
// temperature Newton runs out of passes is the isochore's crossing or an
// error, never the Newton's last iterate; a (D, T) inside the spinodal is
// never a single phase with CP < 0.
TEST(LibraryStates, PressureDensityStatesTheNewtonMissesAndUnstableStates) {
  const struct { const char* name; int menu; double P, D; } pd[] = {
      {"nitrogen", 2, 1e-06, 36.5}, {"nbutane", 11, 1e-05, 16.0}, {"isobutane", 10, 1e-06, 17.0},
      {"nf3", 5, 2.5861071555860269, 22.271588917937976}};
  for (const auto& k : pd) {
    SCOPED_TRACE(k.name);
    const std::vector<double> roots = isochore::crossings(test_fluid(k.menu), k.P, k.D);
    ASSERT_LE(roots.size(), 1u);
    const fluidprop::Fluid fluid(k.name);
    if (roots.empty()) {
      EXPECT_THROW(fluid.state_pd(k.P, k.D), Error);
      continue;
    }
    const fluidprop::State s = fluid.state_pd(k.P, k.D);
    EXPECT_NEAR(s.T, roots[0], 1e-12 * roots[0]);
    EXPECT_TRUE(std::isfinite(s.SOUND));
  }
  const struct { const char* name; double D, T; } dt[] = {{"methane", 10.15, 190.53},
                                                        {"argon", 13.85, 150.93}};
  // Inside the dialogue's spinodal (CP < 0 there): the library's state is a
  // two-phase mixture without CP or a speed of sound, or a stable single
  // phase, or none.
  for (const auto& k : dt) {
    SCOPED_TRACE(k.name);
    fluidprop::State s{};
    try {
      s = fluidprop::Fluid(k.name).state_dt(k.D, k.T);
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::OutOfRange) << e.what();
      continue;
    }
    if (s.phase == fluidprop::Phase::TwoPhase) {
      EXPECT_TRUE(std::isnan(s.CP)) << s.CP;
      EXPECT_TRUE(std::isnan(s.SOUND)) << s.SOUND;
    } else {
      EXPECT_GT(s.CP, 0.0);
      EXPECT_TRUE(std::isfinite(s.SOUND)) << s.SOUND;
    }
  }
}

}  // namespace
