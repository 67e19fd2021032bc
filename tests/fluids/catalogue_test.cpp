// Coefficient files: every fluid loads, fields land where the file layout
// puts them, a read hands over a fresh value only when the whole file has
// been read, files are found where the lookup order says, and the dialogue
// shows each fluid's range message and ends on a missing, short or
// malformed file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/fluid_fixture.h"
#include "common/scratch.h"
#include "dialogue/driver.h"
#include "dialogue/session.h"
#include "eos/load.h"
#include "fluids/catalogue.h"

using namespace fluidprop::detail;

namespace {

std::vector<std::string> file_lines(const std::string& name) {
  std::ifstream in(coefficient_file_path(name));
  std::vector<std::string> lines;
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

// One scratch directory per test program run (ctest runs each test in a
// process of its own), removed with its files when the program ends.
const ScratchDir& scratch() {
  static const ScratchDir dir("catalogue");
  return dir;
}

std::string scratch_name(const std::string& tag) { return scratch().file(tag); }

std::string scratch_dir(const std::string& tag) { return scratch().subdir(tag); }

void write_lines(const std::string& path, const std::vector<std::string>& lines,
                 const char* eol = "\n") {
  std::ofstream out(path, std::ios::binary);
  for (const auto& l : lines) out << l << eol;
}

std::string write_temp(const std::string& tag, const std::vector<std::string>& lines,
                       const char* eol = "\n") {
  const std::string path = scratch_name(tag) + ".COF";
  write_lines(path, lines, eol);
  return path;
}

// line with columns [col, col + text.size()) (0-based) replaced by text.
std::string with_field(std::string line, size_t col, const std::string& text) {
  if (line.size() < col + text.size()) line.resize(col + text.size(), ' ');
  return line.replace(col, text.size(), text);
}

// The bytes of a value, to show that a failed read wrote nothing into it.
struct Snapshot {
  explicit Snapshot(const Coefficients& f) { std::memcpy(bytes, &f, sizeof bytes); }
  bool unchanged(const Coefficients& f) const { return std::memcmp(bytes, &f, sizeof bytes) == 0; }
  unsigned char bytes[sizeof(Coefficients)];
};

// Every value two fluids hold, compared bit for bit.
::testing::AssertionResult same_values(const Coefficients& a, const Coefficients& b) {
#define FLUIDPROP_SAME(member)                                      \
  if (std::memcmp(&a.member, &b.member, sizeof a.member) != 0)      \
    return ::testing::AssertionFailure() << #member " differs";
  FLUIDPROP_SAME(IFLAG) FLUIDPROP_SAME(FCON) FLUIDPROP_SAME(EOSDAT) FLUIDPROP_SAME(DIELMELT)
  FLUIDPROP_SAME(CPIG) FLUIDPROP_SAME(TRN) FLUIDPROP_SAME(DSAT) FLUIDPROP_SAME(SCAL)
  FLUIDPROP_SAME(HCCRIT) FLUIDPROP_SAME(HCX) FLUIDPROP_SAME(XTRA) FLUIDPROP_SAME(ideal_gas_sets)
  FLUIDPROP_SAME(metric_columns) FLUIDPROP_SAME(engineering_columns)
#undef FLUIDPROP_SAME
  return ::testing::AssertionSuccess();
}

struct FluidRow {
  int menu;
  const char* file;
  int iph2, ihc;
  double molar_mass;   // WM after the load (HCX(1) for the hydrocarbons)
  double tc, ttp;      // VP(8), VP(7) as the file writes them
  double r;            // R of line 89
};

const FluidRow kFluids[] = {
    {1, "PH2.COF", 1, 0, 2.01588, 32.938, 13.8033, 8.31434e-3},
    {2, "N2.COF", 0, 0, 28.013, 126.26, 63.15, 8.31434e-3},
    {3, "O2.COF", 0, 0, 31.9988, 154.581, 54.359, 8.31411e-3},
    {4, "ARGON.COF", 0, 0, 39.948, 150.86, 83.8, 8.31434e-3},
    {5, "NF3.COF", 0, 0, 71.019, 234.0, 66.36, 8.31441e-3},
    {6, "METH.COF", 0, 1, 16.043, 190.53, 90.68, 8.31434e-3},
    {7, "C2H6.COF", 0, 1, 30.07, 305.34, 90.348, 8.31434e-3},
    {8, "C2H4.COF", 0, 0, 28.054, 282.3428, 103.986, 8.31434e-3},
    {9, "C3H8.COF", 0, 1, 44.098, 369.85, 85.47, 8.31434e-3},
    {10, "ISOB.COF", 0, 1, 58.125, 407.85, 113.55, 8.31434e-3},
    {11, "NORB.COF", 0, 1, 58.125, 425.16, 134.86, 8.31434e-3},
};

Coefficients loaded(int menu) {
  Coefficients f;
  const ReadOutcome r = load_fluid(menu, f);
  EXPECT_EQ(r.code, 0) << "menu " << menu << " line " << r.line;
  return f;
}

}  // namespace

TEST(Catalogue, EveryFluidLoadsWithItsFlagsAndFixedPoints) {
  for (const FluidRow& row : kFluids) {
    SCOPED_TRACE(row.file);
    EXPECT_STREQ(catalogue_row(row.menu).file, row.file);
    const Coefficients f = loaded(row.menu);
    EXPECT_EQ(f.IPH2(), row.iph2);
    EXPECT_EQ(f.IHC(), row.ihc);
    EXPECT_EQ(f.TC(), f.VP(8));
    EXPECT_EQ(f.PTP(), f.VP(9));
    EXPECT_EQ(f.TTP(), f.VP(7));
    EXPECT_DOUBLE_EQ(f.WM(), row.molar_mass);
    EXPECT_DOUBLE_EQ(f.VP(8), row.tc);
    EXPECT_DOUBLE_EQ(f.VP(7), row.ttp);
    EXPECT_DOUBLE_EQ(f.R(), row.r);
    EXPECT_LT(f.GAMMA(), 0.0);
  }
}

TEST(Catalogue, FieldsAreReadByColumns) {
  // Line 89 of the argon file: "8.31434E-3 -5.5542372E-3 4.0E+02  8.38E1 1.0E+02 1.341E14.9058E0"
  // has touching fields DC = 13.41 and PC = 4.9058.
  const Coefficients& ar = test_fluid(4);
  EXPECT_DOUBLE_EQ(ar.R(), 8.31434e-3);
  EXPECT_DOUBLE_EQ(ar.GAMMA(), -5.5542372e-3);
  EXPECT_DOUBLE_EQ(ar.TMAX(), 400.0);
  EXPECT_DOUBLE_EQ(ar.TMIN(), 83.8);
  EXPECT_DOUBLE_EQ(ar.PMAX(), 100.0);
  EXPECT_DOUBLE_EQ(ar.DC(), 13.41);
  EXPECT_DOUBLE_EQ(ar.PC(), 4.9058);
  // Line 1 holds FCON(8) and then SCAL in the order 2, 1, 3, 4, 5, 6.
  EXPECT_DOUBLE_EQ(ar.FCON[8], 0.0);
  EXPECT_DOUBLE_EQ(ar.SCAL[2], 0.23167297);
  EXPECT_DOUBLE_EQ(ar.SCAL[1], 0.355);
  EXPECT_DOUBLE_EQ(ar.SCAL[3], 4.3521127);
  EXPECT_DOUBLE_EQ(ar.SCAL[6], 1.19);
  EXPECT_DOUBLE_EQ(ar.FCON[1], 39.948);
  EXPECT_DOUBLE_EQ(ar.FCON[7], 4.9058);

  // Methane: the hydrocarbon lines fill HCCRIT and HCX, and DSAT(22).
  const Coefficients& ch4 = test_fluid(6);
  EXPECT_DOUBLE_EQ(ch4.HCX[1], 16.043);
  EXPECT_DOUBLE_EQ(ch4.HCX[2], 168.0);
  EXPECT_DOUBLE_EQ(ch4.HCX[3], 3.68);
  EXPECT_DOUBLE_EQ(ch4.DSAT[22], 0.5);
  EXPECT_DOUBLE_EQ(ch4.HCCRIT[1], 1.17451);
  EXPECT_DOUBLE_EQ(ch4.HCCRIT[5], 1.38054e-23);
  EXPECT_DOUBLE_EQ(ch4.HCCRIT[7], 0.19144662);
  EXPECT_DOUBLE_EQ(ch4.HCCRIT[12], 0.60103);
  EXPECT_DOUBLE_EQ(ch4.G(1), 9.898937956e-06);
  EXPECT_DOUBLE_EQ(ch4.VP(1), 4.83735339475067);
  EXPECT_DOUBLE_EQ(ch4.TRN[1], 0.0);
  EXPECT_DOUBLE_EQ(ch4.TRN[10], 1.346953698);
  EXPECT_DOUBLE_EQ(ch4.TRN[27], -16.20427429);
  EXPECT_DOUBLE_EQ(ch4.TRN[35], 2.325800819e-03);
  EXPECT_DOUBLE_EQ(ch4.TRN[19], 0.16969859271);
  EXPECT_DOUBLE_EQ(ch4.DLTP(), 28.1586661920018);
  EXPECT_DOUBLE_EQ(ch4.DSAT[21], 0.0156961350274182);
  EXPECT_DOUBLE_EQ(ch4.DIEL(1), 6.52305723286459e-3);
  EXPECT_DOUBLE_EQ(ch4.MELT(1), -207.63739142189);
}

// TC, PTP, TTP are VP(8), VP(9), VP(7) of lines 73, 74, 72, whatever else
// the file holds; a hydrocarbon's molar mass is HCX(1) of line 98, the
// value of line 2 is not kept.
TEST(Catalogue, FixedPointsAndHydrocarbonMolarMassComeFromTheirLines) {
  std::vector<std::string> n2 = file_lines("N2.COF");
  n2[71] = with_field(n2[71], 0, "             6.5E+01");  // VP(7)
  n2[72] = with_field(n2[72], 0, "            1.25E+02");  // VP(8)
  n2[73] = with_field(n2[73], 0, "             3.0E+00");  // VP(9)
  n2[1] = with_field(n2[1], 0, "  2.9000E+01");           // FCON(1)
  Coefficients f;
  ASSERT_EQ(read_coefficient_file(write_temp("vp", n2), 0, 0, f).code, 0);
  EXPECT_EQ(f.TTP(), 65.0);
  EXPECT_EQ(f.TC(), 125.0);
  EXPECT_EQ(f.PTP(), 3.0);
  EXPECT_EQ(f.WM(), 29.0);  // a general fluid keeps line 2

  std::vector<std::string> ch4 = file_lines("METH.COF");
  ch4[97] = with_field(ch4[97], 0, "  1.7500E+01");  // HCX(1)
  ch4[1] = with_field(ch4[1], 0, "  9.9900E+01");    // FCON(1)
  Coefficients g;
  ASSERT_EQ(read_coefficient_file(write_temp("hcx", ch4), 0, 1, g).code, 0);
  EXPECT_EQ(g.HCX[1], 17.5);
  EXPECT_EQ(g.WM(), 17.5);
}

// Every read starts from a fresh value: what a hydrocarbon left (HCCRIT,
// HCX, DSAT(22)) and what a load derived does not survive the reading of a
// general fluid's file into the same variable.
TEST(Catalogue, EveryReadFillsAFreshValue) {
  const std::string n2 = coefficient_file_path("N2.COF");
  Coefficients fresh;
  ASSERT_EQ(read_coefficient_file(n2, 0, 0, fresh).code, 0);
  Coefficients reused = test_fluid(9);
  ASSERT_NE(reused.HCCRIT[8], 0.0);
  ASSERT_EQ(read_coefficient_file(n2, 0, 0, reused).code, 0);
  EXPECT_TRUE(same_values(reused, fresh));
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(reused.HCCRIT[k], 0.0) << k;
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(reused.HCX[k], 0.0) << k;
  EXPECT_EQ(reused.DSAT[22], 0.0);
  EXPECT_DOUBLE_EQ(reused.WM(), 28.013);
  // The reader derives nothing: that is the load's work.
  for (const auto& set : reused.ideal_gas_sets)
    for (double c : set) EXPECT_EQ(c, 0.0);
  EXPECT_EQ(reused.metric_columns, Columns::NONE);

  Coefficients loaded_again = test_fluid(9);
  ASSERT_EQ(load_fluid(2, loaded_again).code, 0);
  EXPECT_TRUE(same_values(loaded_again, test_fluid(2)));
}

// The columns of the report follow the menu number as typed (argon loaded
// for 0 or 13 is not menu 4), in both unit systems.
TEST(Catalogue, ReportColumnsFollowTheMenuNumber) {
  using C = Columns;
  const struct {
    int menu;
    Columns metric, engineering;
  } cases[] = {
      {1, C::DIEL_ONLY, C::DIEL_ONLY},          {2, C::VISC_COND_DIEL, C::VISC_COND_DIEL},
      {3, C::VISC_COND_DIEL, C::VISC_COND_DIEL}, {4, C::VISC_COND, C::VISC_COND},
      {5, C::NONE, C::NONE},                    {6, C::VISC_COND_DIEL, C::VISC_COND_DIEL},
      {7, C::DIEL_ONLY, C::NONE},               {8, C::NONE, C::NONE},
      {9, C::DIEL_ONLY, C::NONE},               {10, C::VISC_COND_DIEL, C::NONE},
      {11, C::VISC_COND_DIEL, C::NONE},         {13, C::VISC_COND_DIEL, C::NONE},
      {99, C::VISC_COND_DIEL, C::NONE},         {0, C::NONE, C::NONE},
      {-3, C::NONE, C::NONE},
  };
  for (const auto& c : cases) {
    const Coefficients f = loaded(c.menu);
    EXPECT_EQ(f.metric_columns, c.metric) << c.menu;
    EXPECT_EQ(f.engineering_columns, c.engineering) << c.menu;
  }
}

TEST(Catalogue, MenuNumbersOutsideTheCatalogueLoadArgon) {
  Coefficients argon = test_fluid(4);
  for (int n : {0, -3, 13, 99}) {
    Coefficients f = loaded(n);
    // The same fluid; only the columns, chosen by the number, may differ.
    f.metric_columns = argon.metric_columns;
    f.engineering_columns = argon.engineering_columns;
    EXPECT_TRUE(same_values(f, argon)) << n;
  }
}

TEST(CoefficientFile, MissingFileIsReported) {
  Coefficients f = test_fluid(3);
  const Snapshot before(f);
  const ReadOutcome r = read_coefficient_file("/nonexistent/NOPE.COF", 0, 0, f);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.line, 0);
  EXPECT_TRUE(before.unchanged(f));
}

// A file cut after any line is short at the next one, and the value read
// into keeps what it held, bit for bit.
TEST(CoefficientFile, FileTruncatedAtAnyLineIsShortAndChangesNothing) {
  Coefficients out = test_fluid(1);
  const Snapshot before(out);
  for (const char* name : {"ARGON.COF", "METH.COF"}) {
    const std::vector<std::string> lines = file_lines(name);
    const bool hc = std::string(name) == "METH.COF";
    ASSERT_EQ(lines.size(), hc ? 98u : 95u);
    for (size_t keep = 0; keep < lines.size(); ++keep) {
      SCOPED_TRACE(std::string(name) + " lines kept: " + std::to_string(keep));
      const std::string path =
          write_temp("short", std::vector<std::string>(lines.begin(), lines.begin() + keep));
      const ReadOutcome r = read_coefficient_file(path, 0, hc ? 1 : 0, out);
      EXPECT_EQ(r.code, 2);
      EXPECT_EQ(r.line, static_cast<int>(keep) + 1);
      EXPECT_TRUE(before.unchanged(out));
    }
  }
}

// A field that is not a number fails at its line, also past the lines whose
// values the reader copies (VP(7..9) at 72..74), and the value read into,
// loaded before, is untouched.
TEST(CoefficientFile, FieldThatIsNotANumberIsReportedAndChangesNothing) {
  for (int bad : {41, 71, 75, 95}) {
    std::vector<std::string> lines = file_lines("N2.COF");
    lines[bad - 1] = "     1.234X67E+00";
    const std::string path = write_temp("bad", lines);
    Coefficients out = test_fluid(6);
    const Snapshot before(out);
    const ReadOutcome r = read_coefficient_file(path, 0, 0, out);
    EXPECT_EQ(r.code, 3) << bad;
    EXPECT_EQ(r.line, bad);
    EXPECT_TRUE(before.unchanged(out)) << bad;
    const ReadOutcome l = load_fluid_file(path, 0, 0, 2, out);
    EXPECT_EQ(l.code, 3) << bad;
    EXPECT_EQ(l.line, bad);
    EXPECT_TRUE(before.unchanged(out)) << bad;
  }
}

TEST(CoefficientFile, WindowsLineEndsAndTrailingLinesAreHarmless) {
  std::vector<std::string> lines = file_lines("NORB.COF");
  lines.push_back("anything after the last line is ignored");
  Coefficients f;
  ASSERT_EQ(load_fluid_file(write_temp("crlf", lines, "\r\n"), 0, 1, 11, f).code, 0);
  EXPECT_TRUE(same_values(f, test_fluid(11)));
}

// The lookup order: the current directory, then FLUIDPROP_DATA, then the
// data directory; a name found nowhere is returned as it is.
TEST(CoefficientFile, LookupOrderCurrentDirectoryThenFluidpropDataThenDataDirectory) {
  const std::string data_dir = scratch_dir("data");
  std::vector<std::string> lines = file_lines("ARGON.COF");
  lines[88] = with_field(lines[88], 24, " 3.5E+02");  // TMAX
  write_lines(data_dir + "/ARGON.COF", lines);
  const std::string cwd_dir = scratch_dir("lookup_cwd");
  const std::string no_file_dir = scratch_dir("lookup_empty");
  {
    const ScopedCwd cwd(no_file_dir);
    ASSERT_TRUE(cwd.ok);
    const ScopedEnv env("FLUIDPROP_DATA", data_dir);
    EXPECT_EQ(coefficient_file_path("ARGON.COF"), data_dir + "/ARGON.COF");
    Coefficients f;
    ASSERT_EQ(load_fluid(4, f).code, 0);
    EXPECT_EQ(f.TMAX(), 350.0);
    // Files that directory does not hold come from the data directory.
    const std::string n2 = coefficient_file_path("N2.COF");
    EXPECT_NE(n2, "N2.COF");
    EXPECT_NE(n2.find("/N2.COF"), std::string::npos);
    EXPECT_DOUBLE_EQ(loaded(2).WM(), 28.013);
    EXPECT_EQ(coefficient_file_path("NOPE.COF"), "NOPE.COF");
  }
  {
    const ScopedCwd cwd(no_file_dir);
    const ScopedEnv env("FLUIDPROP_DATA", "");  // empty: not a directory to search
    EXPECT_EQ(loaded(4).TMAX(), 400.0);
  }
  {
    lines[88] = with_field(lines[88], 24, " 3.0E+02");
    write_lines(cwd_dir + "/ARGON.COF", lines);
    const ScopedCwd cwd(cwd_dir);
    ASSERT_TRUE(cwd.ok);
    const ScopedEnv env("FLUIDPROP_DATA", data_dir);
    EXPECT_EQ(coefficient_file_path("ARGON.COF"), "ARGON.COF");
    EXPECT_EQ(loaded(4).TMAX(), 300.0);
  }
}

namespace {

// A session that answers the help offer and selects menu number n, then
// runs out of input at the units question.
struct Selection {
  int status;
  std::string output;
};
Selection select_in_session(int n) {
  std::istringstream in("1\n" + std::to_string(n) + "\n");
  std::ostringstream out;
  const int status = run_session(in, out);
  return {status, out.str()};
}

// What the session shows after the fluid menu.
std::string after_menu(const std::string& output) {
  const std::string menu_end = "12=STOP\n\n";
  const size_t from = output.find(menu_end);
  if (from == std::string::npos) return "(no menu) " + output;
  return output.substr(from + menu_end.size());
}

// The units question, then the end of the input there.
const std::string kUnitsQuestionAndEndOfInput =
    "FOR ENGINEERING UNITS ENTER \"0\", FOR METRIC ENTER \"1\"\n"
    "\n"
    "? Error: End of file error in file standard input\n"
    "  Error Code 24\n";

}  // namespace

// Each range message as its format text writes it, also the ",/" of
// nitrogen trifluoride's and the T0 of its second line; numbers outside the
// catalogue show argon's.
TEST(SelectFluid, RangeMessagesShowAsWritten) {
  const std::string argon =
      "THE TEMPERATURE RANGE FOR ARGON IS 83.8 TO 400 K\n"
      "(-308.8 TO 260 F) WITH PRESSURES TO 100 MPA (14504 PSIA)\n";
  const struct {
    int menu;
    std::string text;
  } cases[] = {
      {1, "THE TEMPERATURE RANGE FOR HYDROGEN IS 13.8 TO 400 K\n"
          "(-434.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)\n"},
      {2, "THE RANGE OF TEMPERATURE FOR NITROGEN IS 63.15 TO 1900 K\n"
          "(-346 TO 2960 F) WITH PRESSURES TO 1000 MPA (145034 PSIA)\n"},
      {3, "THE RANGE OF TEMPERATURE FOR OXYGEN IS 54.359 TO 400 K\n"
          "(-361.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)\n"},
      {4, argon},
      {5, "THE RANGE OF TEMPERATURE FOR NITROGEN TRIFLUORIDE IS\n"
          "66.36 TO 500 K (-340.2 T0 440 F) AND  50 MPA (7252 PSIA)\n"},
      {6, "THE RANGE OF TEMPERATURE FOR METHANE IS 90.68 TO 600 K\n"
          "(-296.45 TO 620 F) WITH PRESSURES TO 200 MPA (29007 PSIA)\n"},
      {7, "THE RANGE OF TEMPERATURE FOR ETHANE IS 90.35 TO 600 K\n"
          "(-297 TO 620 F) WITH PRESSURES TO 70 MPA (10153 PSIA)\n"},
      {8, "THE TEMPERATURE RANGE FOR ETHYLENE IS 104 TO 400 K\n"
          "(-272.4 TO 260 F) WITH PRESSURES TO 40 MPA (5801 PSIA)\n"},
      {9, "THE RANGE OF TEMPERATURE FOR PROPANE IS 85.47 TO 600 K\n"
          "(-305.8 TO 620 F) WITH PRESSURES TO 100 MPA (14504 PSIA)\n"},
      {10, "THE RANGE OF TEMPERATURE FOR ISO BUTANE IS\n"
           "113.55 TO 600 K (-255.2 TO 620 F)\n"
           "WITH PRESSURES TO 35 MPA (5076 PSIA)\n"},
      {11, "THE RANGE OF TEMPERATURE FOR NORMAL BUTANE IS\n"
           "134.68 TO 500 K (-216.9 TO 440 F)\n"
           "WITH PRESSURES TO 70 MPA (10153 PSIA)\n"},
      {0, argon},
      {-3, argon},
      {13, argon},
      {99, argon},
  };
  for (const auto& c : cases) {
    const Selection s = select_in_session(c.menu);
    EXPECT_EQ(after_menu(s.output), c.text + kUnitsQuestionAndEndOfInput) << "menu " << c.menu;
    EXPECT_EQ(s.status, ERR_END_OF_FILE) << "menu " << c.menu;
  }
}

TEST(SelectFluid, MenuTwelveStopsBeforeAnyFile) {
  const Selection s = select_in_session(12);
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(after_menu(s.output), "Stop - Program terminated.\n");
}

// A short file in the current directory (searched first) ends the program
// through the input-error report, after the fluid's range message, and the
// fluid selected before stays as it was.
TEST(SelectFluid, ShortFileInTheCurrentDirectoryEndsWithTheInputErrorReport) {
  std::vector<std::string> lines = file_lines("O2.COF");
  lines.resize(50);
  const std::string dir = scratch_dir("cwd");
  write_lines(dir + "/O2.COF", lines);
  const ScopedCwd cwd(dir);
  ASSERT_TRUE(cwd.ok);

  StringConsole c;
  DialogueState s(c.console);
  s.fluid = test_fluid(2);
  s.NFLUID = 3;
  const Snapshot before(s.fluid);
  int status = 0;
  try {
    select_fluid(s);
    ADD_FAILURE() << "select_fluid returned";
  } catch (const ProgramEnd& e) {
    status = e.status;
  }
  EXPECT_EQ(status, ERR_END_OF_FILE);
  EXPECT_TRUE(before.unchanged(s.fluid));
  const std::string out = c.output();
  EXPECT_EQ(out.find("THE RANGE OF TEMPERATURE FOR OXYGEN"), 0u) << out;
  EXPECT_NE(out.find("? Error: "), std::string::npos) << out;
  EXPECT_NE(out.find("O2.COF"), std::string::npos) << out;
  EXPECT_NE(out.find("  Error Code 24, Status 51"), std::string::npos) << out;
}

// Where the dialogue looks first, an O2.COF that is no coefficient file: a
// FIFO (whose open would wait for a writer for ever), a directory, a file
// larger than any coefficient file. Each ends the program at once through
// the dialogue's own input-error report; the fluid selected before stays.
TEST(SelectFluid, WhatIsNoCoefficientFileEndsWithTheInputErrorReport) {
  struct Case {
    const char* what;
    const char* report;  // the report's two lines
    int status;
  };
  const Case cases[] = {
      {"fifo", "? Error: File not found error in file O2.COF\n  Error Code 29\n", ERR_FILE_NOT_FOUND},
      {"directory", "? Error: File not found error in file O2.COF\n  Error Code 29\n",
       ERR_FILE_NOT_FOUND},
      {"large", "? Error: Data format error in file O2.COF\n  Error Code 59\n", ERR_DATA_FORMAT},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const ScratchDir dir("select");
    const std::string path = dir.file("O2.COF");
    if (std::string(k.what) == "fifo") {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    if (std::string(k.what) == "directory") dir.subdir("O2.COF");
    if (std::string(k.what) == "large")
      dir.write("O2.COF", std::string(static_cast<std::size_t>(kMaxCoefficientFileBytes) + 1, ' '));
    const ScopedCwd cwd(dir.path());
    ASSERT_TRUE(cwd.ok);

    StringConsole c;
    DialogueState s(c.console);
    s.fluid = test_fluid(2);
    s.NFLUID = 3;
    const Snapshot before(s.fluid);
    int status = 0;
    try {
      select_fluid(s);
      ADD_FAILURE() << "select_fluid returned";
    } catch (const ProgramEnd& e) {
      status = e.status;
    }
    EXPECT_EQ(status, k.status);
    EXPECT_TRUE(before.unchanged(s.fluid));
    const std::string out = c.output();
    EXPECT_EQ(out.find("THE RANGE OF TEMPERATURE FOR OXYGEN"), 0u) << out;
    ASSERT_GE(out.size(), std::string(k.report).size()) << out;
    EXPECT_EQ(out.substr(out.size() - std::string(k.report).size()), k.report) << out;
  }
}

// Where the dialogue looks first, an O2.COF this user may not read (a
// damaged copy, mode 000) is passed over: the fluid loads from the data
// directories, as one in no directory at all would. Run in a child process
// that is not root where the test is (root reads every file), so that the
// mode applies.
TEST(SelectFluid, UnreadableFileInTheCurrentDirectoryIsPassedOver) {
  const ScratchDir dir("unreadable");
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  std::vector<std::string> lines = file_lines("O2.COF");
  lines.resize(50);
  const std::string path = dir.file("O2.COF");
  write_lines(path, lines);
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  const Coefficients expected = test_fluid(3);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    if (chdir(dir.path().c_str()) != 0) _exit(4);
    StringConsole c;
    DialogueState s(c.console);
    s.NFLUID = 3;
    try {
      select_fluid(s);
    } catch (const ProgramEnd&) {
      _exit(1);
    }
    _exit(s.fluid.TC() == expected.TC() && s.fluid.G(32) == expected.G(32) ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: the dialogue ended (the unreadable file was taken), 2: another fluid loaded, "
         "3-4: the child could not drop to nobody or enter the directory";
}
