// Loading fluids through the library: where the files come from (never the
// current directory unless a path is given), what is read (regular files of
// bounded size only) and what is refused (values no fluid can have, with
// their line); and pressures too small to solve.
#include "fluidprop/fluidprop.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "common/scratch.h"
#include "fluids/coefficient_file.h"

using fluidprop::Error;
using fluidprop::Fluid;

namespace {

std::vector<std::string> source_lines(const std::string& file) {
  std::ifstream in(std::string(FLUIDPROP_SOURCE_DIR) + "/data/" + file);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The error of loading path, "" when it loads.
std::string load_error(const std::string& path, Error::Kind* kind = nullptr) {
  try {
    Fluid::from_file(path);
  } catch (const Error& e) {
    if (kind != nullptr) *kind = e.kind();
    return e.what();
  }
  return std::string();
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A stray, damaged copy of a catalogue file where the program runs changes
// nothing: names load from the data directories; a path is read as given.
TEST(Loading, CurrentDirectoryIsNotSearchedForNames) {
  const fluidprop::State reference = Fluid("argon").state_pt(1.0, 300.0);
  const ScratchDir dir("loading");
  std::vector<std::string> lines = source_lines("ARGON.COF");
  lines.resize(50);
  dir.write("ARGON.COF", joined(lines));
  const ScopedCwd cwd(dir.path());
  ASSERT_TRUE(cwd.ok);
  for (const char* name : {"argon", "Ar", "4"}) {
    const fluidprop::State s = Fluid(name).state_pt(1.0, 300.0);
    EXPECT_EQ(s.D, reference.D) << name;
    EXPECT_EQ(s.H, reference.H) << name;
  }
  for (const char* path : {"ARGON.COF", "./ARGON.COF"})
    EXPECT_TRUE(contains(load_error(path), "ends at line 51")) << path << ": " << load_error(path);
}

// A file found nowhere: the error names the places searched and the variable
// that names another one.
TEST(Loading, FileFoundNowhereNamesThePlacesSearched) {
  const ScratchDir dir("loading");
  const ScopedEnv env("FLUIDPROP_DATA", dir.path());
  const ScopedCwd cwd(dir.path());
  ASSERT_TRUE(cwd.ok);
  Error::Kind kind{};
  const std::string e = load_error("NOPE.COF", &kind);
  EXPECT_EQ(kind, Error::Kind::File);
  EXPECT_TRUE(contains(e, "cannot open coefficient file NOPE.COF")) << e;
  EXPECT_TRUE(contains(e, "FLUIDPROP_DATA (" + dir.path() + ")")) << e;
  EXPECT_TRUE(contains(e, "current directory")) << e;
  for (const std::string& d : fluidprop::detail::data_directories())
    EXPECT_TRUE(contains(e, d)) << d << " is searched but not named: " << e;
  // FLUIDPROP_DATA comes first: a catalogue file there is the one loaded.
  std::vector<std::string> lines = source_lines("ARGON.COF");
  lines[88].replace(24, 8, " 3.5E+02");  // TMAX
  dir.write("ARGON.COF", joined(lines));
  EXPECT_EQ(Fluid("argon").max_temperature(), 350.0);
}

// What is not a regular file is not read (a FIFO would block the open for
// ever, a device would be read until memory runs out), nor a file larger
// than any coefficient file; the message says what was found.
TEST(Loading, OnlyRegularFilesOfBoundedSizeAreRead) {
  const ScratchDir dir("loading");
  const std::string fifo = dir.file("FIFO.COF");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string directory = dir.subdir("DIR.COF");
  std::string big = joined(source_lines("ARGON.COF"));
  big += std::string(static_cast<std::size_t>(fluidprop::detail::kMaxCoefficientFileBytes), '\n');
  const std::string large = dir.write("LARGE.COF", big);
  struct Case {
    std::string path;
    const char* said;
  };
  const Case cases[] = {{fifo, "is a FIFO, not a regular file"},
                        {directory, "is a directory, not a regular file"},
                        {"/dev/zero", "is a character device, not a regular file"},
                        {large, "is larger than"}};
  for (const Case& c : cases) {
    Error::Kind kind{};
    const std::string e = load_error(c.path, &kind);
    EXPECT_EQ(kind, Error::Kind::File) << c.path;
    EXPECT_TRUE(contains(e, c.path) && contains(e, c.said)) << c.path << ": " << e;
  }
  // The same data within the bound loads.
  dir.write("ARGON.COF", joined(source_lines("ARGON.COF")) + "\n\n");
  EXPECT_EQ(load_error(dir.file("ARGON.COF")), "");
}

// Values no fluid can have, each in a copy of a good file: refused with the
// line that holds it and the value; the good file loads.
TEST(Loading, ValuesNoFluidCanHaveAreRefusedWithTheirLine) {
  struct Case {
    const char* file;
    int line;            // 1-based
    std::size_t column;  // 0-based start of the field replaced, of the field's width
    const char* field;
    const char* said;
  };
  // Line 89: R (10), GAMMA (14), TMAX, TMIN, PMAX (8 each), DC, PC (8 each).
  // Lines 72..74: VP(7) = TTP, VP(8) = TC, VP(9) = PTP in columns 0..19.
  const Case cases[] = {
      {"ARGON.COF", 89, 32, " -8.0E01", "TMIN -80 is not positive"},
      {"ARGON.COF", 89, 32, " 4.50E02", "TMIN 450 K is not below the upper limit TMAX 400 K"},
      {"ARGON.COF", 89, 24, " 0.0E+00", "TMAX 0 is not positive"},
      {"ARGON.COF", 89, 0, "8.31434E+0", "the gas constant R 8.31434 MPa L/(mol K)"},
      {"ARGON.COF", 74, 0, "         -6.8891E-02", "the triple-point pressure -0.068891 is negative"},
      {"ARGON.COF", 72, 0, "          1.6000E+02",
       "the triple-point temperature 160 K is not below the critical temperature 150.86 K"},
      {"ARGON.COF", 74, 0, "          1.0000E+01",
       "the triple-point pressure 10 MPa is not below the critical pressure 4.9058 MPa"},
      {"ARGON.COF", 7, 0, "            1.0E+300", "a value beyond 1e+50 in magnitude"},
      {"N2.COF", 2, 0, " -2.8013E+01", "the molar mass -28.013 is not positive"},
      {"METH.COF", 98, 0, "  0.0000E+00", "the molar mass 0 is not positive"},
  };
  const ScratchDir dir("loading");
  for (const Case& c : cases) {
    std::vector<std::string> lines = source_lines(c.file);
    ASSERT_GE(lines.size(), static_cast<std::size_t>(c.line));
    std::string& l = lines[static_cast<std::size_t>(c.line - 1)];
    l.replace(c.column, std::string(c.field).size(), c.field);
    const std::string path = dir.write(c.file, joined(lines));
    Error::Kind kind{};
    const std::string e = load_error(path, &kind);
    EXPECT_EQ(kind, Error::Kind::File) << c.said;
    EXPECT_TRUE(contains(e, path + ", line " + std::to_string(c.line) + ": ")) << e;
    EXPECT_TRUE(contains(e, c.said)) << "expected \"" << c.said << "\" in: " << e;
  }
  for (const char* file : {"ARGON.COF", "N2.COF", "METH.COF"}) {
    const std::string path = dir.write(file, joined(source_lines(file)));
    EXPECT_EQ(load_error(path), "") << file;
  }
}

// The smallest double pressure and others below the smallest pressure of a
// state: out of range by every input pair, never a negative density or an
// infinite entropy. Above it, and where the density solve's squares would
// underflow (below about 1e-155 MPa: its root was 15 % off at 1e-200), the
// gas is ideal to rounding: D = P/(R T) and H - E = R T, on the vapour side
// below the critical temperature as above it; and up into the range where
// the solve itself gives the root.
TEST(Loading, PressuresTooSmallToSolveAreOutOfRangeOrTheIdealGas) {
  const Fluid argon("argon");
  for (double P : {4.9e-324, 1e-310, 2.2e-308, 1e-301}) {
    EXPECT_THROW(argon.state_pt(P, 300.0), Error) << P;
    EXPECT_THROW(argon.state_pd(P, 0.1), Error) << P;
  }
  EXPECT_THROW(argon.state_dt(1e-320, 300.0), Error);
  const double R = 0.00831434;  // argon's equation, MPa L/(mol K)
  for (double P : {1e-300, 1e-200, 1e-156, 1e-150, 1e-140, 1e-100})
    for (double T : {90.0, 300.0}) {
      const fluidprop::State s = argon.state_pt(P, T);
      EXPECT_NEAR(s.D / (P / (R * T)), 1.0, 1e-14) << P << " " << T;
      EXPECT_NEAR((s.H - s.E) / (1000.0 * R * T), 1.0, 1e-12) << P << " " << T;
      EXPECT_TRUE(std::isfinite(s.S) && s.S > 0.0) << s.S;
    }
}

}  // namespace
