// Coefficient files: every fluid loads, fields land where the file layout
// puts them, and a missing, short or malformed file ends the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <cstdlib>
#include <unistd.h>

#include "common/fluid_fixture.h"
#include "fluids/blocks.h"
#include "fluids/catalogue.h"

namespace {

std::vector<std::string> file_lines(const std::string& name) {
  std::ifstream in(coefficient_file_path(name));
  std::vector<std::string> lines;
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

std::string write_temp(const std::string& tag, const std::vector<std::string>& lines,
                       const char* eol = "\n") {
  const std::string path = ::testing::TempDir() + "fluidprop_" + tag + ".COF";
  std::ofstream out(path, std::ios::binary);
  for (const auto& l : lines) out << l << eol;
  return path;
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

}  // namespace

TEST(Catalogue, EveryFluidLoadsWithItsFlagsAndFixedPoints) {
  for (const FluidRow& f : kFluids) {
    SCOPED_TRACE(f.file);
    load_fluid(f.menu);
    EXPECT_EQ(NFLUID, f.menu);
    EXPECT_EQ(IPH2(), f.iph2);
    EXPECT_EQ(IHC(), f.ihc);
    EXPECT_EQ(TC(), VP(8));
    EXPECT_EQ(PTP(), VP(9));
    EXPECT_EQ(TTP(), VP(7));
    EXPECT_DOUBLE_EQ(WM(), f.molar_mass);
    EXPECT_DOUBLE_EQ(VP(8), f.tc);
    EXPECT_DOUBLE_EQ(VP(7), f.ttp);
    EXPECT_DOUBLE_EQ(R(), f.r);
    EXPECT_LT(GAMMA(), 0.0);
  }
}

TEST(Catalogue, FieldsAreReadByColumns) {
  // Line 89 of the argon file: "8.31434E-3 -5.5542372E-3 4.0E+02  8.38E1 1.0E+02 1.341E14.9058E0"
  // has touching fields DC = 13.41 and PC = 4.9058.
  load_fluid(4);
  EXPECT_DOUBLE_EQ(R(), 8.31434e-3);
  EXPECT_DOUBLE_EQ(GAMMA(), -5.5542372e-3);
  EXPECT_DOUBLE_EQ(TMAX(), 400.0);
  EXPECT_DOUBLE_EQ(TMIN(), 83.8);
  EXPECT_DOUBLE_EQ(PMAX(), 100.0);
  EXPECT_DOUBLE_EQ(DC(), 13.41);
  EXPECT_DOUBLE_EQ(PC(), 4.9058);
  // Line 1 holds FCON(8) and then SCAL in the order 2, 1, 3, 4, 5, 6.
  EXPECT_DOUBLE_EQ(FCON[8], 0.0);
  EXPECT_DOUBLE_EQ(SCAL[2], 0.23167297);
  EXPECT_DOUBLE_EQ(SCAL[1], 0.355);
  EXPECT_DOUBLE_EQ(SCAL[3], 4.3521127);
  EXPECT_DOUBLE_EQ(SCAL[6], 1.19);
  EXPECT_DOUBLE_EQ(FCON[1], 39.948);
  EXPECT_DOUBLE_EQ(FCON[7], 4.9058);

  // Methane: the molar mass of line 98 replaces that of line 2; the
  // hydrocarbon lines fill HCCRIT and HCX, and DSAT(22).
  load_fluid(6);
  EXPECT_DOUBLE_EQ(WM(), HCX[1]);
  EXPECT_DOUBLE_EQ(HCX[1], 16.043);
  EXPECT_DOUBLE_EQ(HCX[2], 168.0);
  EXPECT_DOUBLE_EQ(HCX[3], 3.68);
  EXPECT_DOUBLE_EQ(DSAT[22], 0.5);
  EXPECT_DOUBLE_EQ(HCCRIT[1], 1.17451);
  EXPECT_DOUBLE_EQ(HCCRIT[5], 1.38054e-23);
  EXPECT_DOUBLE_EQ(HCCRIT[7], 0.19144662);
  EXPECT_DOUBLE_EQ(HCCRIT[12], 0.60103);
  EXPECT_DOUBLE_EQ(G(1), 9.898937956e-06);
  EXPECT_DOUBLE_EQ(VP(1), 4.83735339475067);
  EXPECT_DOUBLE_EQ(TRN[1], 0.0);
  EXPECT_DOUBLE_EQ(TRN[10], 1.346953698);
  EXPECT_DOUBLE_EQ(TRN[27], -16.20427429);
  EXPECT_DOUBLE_EQ(TRN[35], 2.325800819e-03);
  EXPECT_DOUBLE_EQ(TRN[19], 0.16969859271);
  EXPECT_DOUBLE_EQ(DLTP(), 28.1586661920018);
  EXPECT_DOUBLE_EQ(DSAT[21], 0.0156961350274182);
  EXPECT_DOUBLE_EQ(DIEL(1), 6.52305723286459e-3);
  EXPECT_DOUBLE_EQ(MELT(1), -207.63739142189);
}

TEST(Catalogue, HydrocarbonBlocksSurviveAGeneralFluid) {
  load_fluid(9);
  const double hccrit = HCCRIT[8], hcx = HCX[2], dsat22 = DSAT[22];
  load_fluid(2);
  EXPECT_EQ(HCCRIT[8], hccrit);
  EXPECT_EQ(HCX[2], hcx);
  EXPECT_EQ(DSAT[22], dsat22);
  EXPECT_DOUBLE_EQ(WM(), 28.013);
}

TEST(Catalogue, MenuNumbersOutsideTheCatalogueLoadArgon) {
  for (int n : {0, -3, 13, 99}) {
    StringConsole c;
    select_fluid(n);
    EXPECT_EQ(NFLUID, n);
    EXPECT_DOUBLE_EQ(WM(), 39.948);
    EXPECT_EQ(c.output(),
              "THE TEMPERATURE RANGE FOR ARGON IS 83.8 TO 400 K\n"
              "(-308.8 TO 260 F) WITH PRESSURES TO 100 MPA (14504 PSIA)");
  }
}

TEST(Catalogue, RangeMessagesShowAsWritten) {
  StringConsole c;
  select_fluid(1);
  select_fluid(5);
  EXPECT_EQ(c.output(),
            "THE TEMPERATURE RANGE FOR HYDROGEN IS 13.8 TO 400 K\n"
            "(-434.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)\n"
            "THE RANGE OF TEMPERATURE FOR NITROGEN TRIFLUORIDE IS\n"
            "66.36 TO 500 K (-340.2 T0 440 F) AND  50 MPA (7252 PSIA)");
}

TEST(Catalogue, MenuTwelveStopsBeforeAnyFile) {
  StringConsole c;
  try {
    select_fluid(12);
    FAIL() << "select_fluid(12) returned";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_NE(c.output().find("Stop - Program terminated."), std::string::npos);
  EXPECT_EQ(c.output().find("RANGE"), std::string::npos);
}

TEST(CoefficientFile, MissingFileIsReported) {
  int line = -1;
  EXPECT_EQ(read_coefficient_file("/nonexistent/NOPE.COF", &line), 1);
}

TEST(CoefficientFile, FileTruncatedAtAnyLineIsShort) {
  for (const char* name : {"ARGON.COF", "METH.COF"}) {
    const std::vector<std::string> lines = file_lines(name);
    const bool hc = std::string(name) == "METH.COF";
    ASSERT_EQ(lines.size(), hc ? 98u : 95u);
    for (size_t keep = 0; keep < lines.size(); ++keep) {
      SCOPED_TRACE(std::string(name) + " lines kept: " + std::to_string(keep));
      const std::string path =
          write_temp("short", std::vector<std::string>(lines.begin(), lines.begin() + keep));
      IPH2() = 0;
      IHC() = hc ? 1 : 0;
      int line = 0;
      EXPECT_EQ(read_coefficient_file(path, &line), 2);
      EXPECT_EQ(line, static_cast<int>(keep) + 1);
    }
  }
}

TEST(CoefficientFile, WindowsLineEndsAndTrailingLinesAreHarmless) {
  std::vector<std::string> lines = file_lines("NORB.COF");
  lines.push_back("anything after the last line is ignored");
  IPH2() = 0;
  IHC() = 1;
  ASSERT_EQ(read_coefficient_file(write_temp("crlf", lines, "\r\n")), 0);
  EXPECT_DOUBLE_EQ(WM(), 58.125);
  const double pc = PC();
  load_fluid(11);
  EXPECT_EQ(PC(), pc);
}

TEST(CoefficientFile, FieldThatIsNotANumberIsReported) {
  std::vector<std::string> lines = file_lines("N2.COF");
  lines[40] = "     1.234X67E+00";
  IPH2() = 0;
  IHC() = 0;
  int line = 0;
  EXPECT_EQ(read_coefficient_file(write_temp("bad", lines), &line), 3);
  EXPECT_EQ(line, 41);
}

TEST(SelectFluid, ShortFileInTheCurrentDirectoryEndsWithTheInputErrorReport) {
  // The current directory is searched first; a short file there is reported through the input-error report
  // with a non-zero status; the fluid's range message comes first.
  std::vector<std::string> lines = file_lines("O2.COF");
  lines.resize(50);
  const std::string dir = ::testing::TempDir() + "fluidprop_cwd";
  std::system(("mkdir -p " + dir).c_str());
  {
    std::ofstream out(dir + "/O2.COF");
    for (const auto& l : lines) out << l << "\n";
  }
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  StringConsole c;
  int status = 0;
  try {
    select_fluid(3);
  } catch (const ProgramEnd& e) {
    status = e.status;
  }
  ASSERT_EQ(chdir(old), 0);
  EXPECT_NE(status, 0);
  EXPECT_NE(c.output().find("? Error: "), std::string::npos) << c.output();
  EXPECT_NE(c.output().find("O2.COF"), std::string::npos) << c.output();
  EXPECT_NE(c.output().find("  Error Code"), std::string::npos) << c.output();
}
