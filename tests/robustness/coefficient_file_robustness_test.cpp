// Robustness of the coefficient-file reader: Windows line ends, a file
// truncated at every line, fields that are not numbers or beyond the range
// of a double; and the report the dialogue shows for a damaged file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/scratch.h"
#include "dialogue/session.h"
#include "fluids/catalogue.h"
#include "fluids/fluid.h"

using namespace fluidprop::detail;

namespace {

struct CoefficientFile {
  const char* file;
  int ihc;
  int lines;  // lines read
};
const CoefficientFile kFiles[] = {{"N2.COF", 0, 95}, {"PH2.COF", 0, 95}, {"METH.COF", 1, 98},
                                  {"NORB.COF", 1, 98}};

std::vector<std::string> file_lines(const std::string& name) {
  std::ifstream in(std::string(FLUIDPROP_SOURCE_DIR) + "/data/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines, std::size_t n, const char* end) {
  std::string text;
  for (std::size_t i = 0; i < n && i < lines.size(); ++i) text += lines[i] + end;
  return text;
}

// All blocks the reader fills, flags included, as one list of numbers.
std::vector<double> blocks(const Coefficients& f) {
  std::vector<double> v(f.IFLAG, f.IFLAG + 3);
  auto add = [&v](const double* b, int n) { v.insert(v.end(), b, b + n); };
  add(f.FCON, 9); add(f.EOSDAT, 53); add(f.DIELMELT, 13); add(f.CPIG, 34); add(f.TRN, 43);
  add(f.DSAT, 23); add(f.SCAL, 7); add(f.HCCRIT, 13); add(f.HCX, 4); add(f.XTRA, 4);
  return v;
}

// A value the reader must not touch when it fails.
Coefficients marked() {
  Coefficients f;
  f.IFLAG[1] = 7;
  f.EOSDAT[1] = 12345.0;
  f.XTRA[3] = -1.0;
  return f;
}

// Runs the dialogue with the current directory set to dir.
std::string session_in(const std::string& dir, const std::string& input, int* status) {
  char old[4096];
  if (getcwd(old, sizeof old) == nullptr || chdir(dir.c_str()) != 0) std::abort();
  std::istringstream in(input);
  std::ostringstream out;
  *status = run_session(in, out);
  if (chdir(old) != 0) std::abort();
  return out.str();
}

std::string last_lines(const std::string& text, int n) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  std::string tail;
  for (std::size_t i = lines.size() >= static_cast<std::size_t>(n) ? lines.size() - n : 0;
       i < lines.size(); ++i)
    tail += lines[i] + "\n";
  return tail;
}

}  // namespace

// A file with Windows line ends loads exactly as the original.
TEST(CoefficientFile, WindowsLineEndsLoadTheSameBlocks) {
  ScratchDir dir("robustness");
  for (const CoefficientFile& f : kFiles) {
    SCOPED_TRACE(f.file);
    const std::vector<std::string> lines = file_lines(f.file);
    const std::string unix_file = dir.write("unix", joined(lines, lines.size(), "\n"));
    const std::string dos_file = dir.write("dos", joined(lines, lines.size(), "\r\n"));
    Coefficients unix_read, dos_read;
    ASSERT_EQ(read_coefficient_file(unix_file, 0, f.ihc, unix_read).code, 0);
    const ReadOutcome d = read_coefficient_file(dos_file, 0, f.ihc, dos_read);
    ASSERT_EQ(d.code, 0);
    EXPECT_EQ(d.line, 0);
    EXPECT_EQ(blocks(dos_read), blocks(unix_read));
  }
}

// Cut after k whole lines (k = 0 .. lines - 1), the file ends before line
// k + 1 is satisfied, and the value read into is left as it was.
TEST(CoefficientFile, TruncatedAtEveryLineNamesTheMissingLine) {
  ScratchDir dir("robustness");
  const std::vector<double> untouched = blocks(marked());
  for (const CoefficientFile& f : kFiles) {
    const std::vector<std::string> lines = file_lines(f.file);
    ASSERT_GE(static_cast<int>(lines.size()), f.lines);
    for (int k = 0; k < f.lines; ++k) {
      SCOPED_TRACE(std::string(f.file) + " cut after line " + std::to_string(k));
      Coefficients out = marked();
      const std::string cut = dir.write("cut", joined(lines, k, "\n"));
      const ReadOutcome r = read_coefficient_file(cut, 0, f.ihc, out);
      EXPECT_EQ(r.code, 2);
      EXPECT_EQ(r.line, k + 1);
      EXPECT_EQ(blocks(out), untouched);
    }
  }
}

// A field that is not a number, or a number beyond the range of a double,
// is a data format error at its line (the value read into left as it was);
// one below the range reads as 0.
TEST(CoefficientFile, BadFieldsNameTheirLine) {
  ScratchDir dir("robustness");
  std::vector<std::string> lines = file_lines("N2.COF");
  struct Case {
    int line;  // 1-based
    std::string text;
    int code;
  };
  const Case cases[] = {
      {3, "  1.0E+400", 3},
      {3, " -9.9D999", 3},
      {3, "  inf", 3},
      {3, "  nan", 3},
      {50, "  1.0X+00", 3},
      {89, "  0.0083145E", 3},  // columns 11-24 (GAMMA) hold "5E"
      {3, "  1.0E-400", 0},
      {3, std::string(10000, ' ') + "x", 0},  // beyond the fields: ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 30));
    std::vector<std::string> bad = lines;
    bad[c.line - 1] = c.text;
    Coefficients out = marked();
    const std::string file = dir.write("bad", joined(bad, bad.size(), "\n"));
    const ReadOutcome r = read_coefficient_file(file, 0, 0, out);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.line, c.code ? c.line : 0);
    if (c.code != 0) {
      EXPECT_EQ(blocks(out), blocks(marked()));
    } else {
      EXPECT_EQ(out.G(1), 0.0);  // line 3 holds G(1)
    }
  }
}

// Through the dialogue a damaged file ends the program with the report,
// which names the file, the kind of error and the line as its status.
TEST(CoefficientFile, DialogueReportsADamagedFile) {
  const std::vector<std::string> lines = file_lines("N2.COF");
  struct Case {
    std::string text;
    std::string report;
    int status;
  };
  std::vector<std::string> bad = lines;
  bad[39] = "  1.0E+400";
  const Case cases[] = {
      {joined(lines, 60, "\n"), "? Error: End of file error in file N2.COF\n  Error Code 24, Status 61\n", 24},
      {joined(lines, 94, "\r\n"), "? Error: End of file error in file N2.COF\n  Error Code 24, Status 95\n", 24},
      {"", "? Error: End of file error in file N2.COF\n  Error Code 24, Status 1\n", 24},
      {joined(bad, bad.size(), "\n"), "? Error: Data format error in file N2.COF\n  Error Code 59, Status 40\n", 59},
  };
  for (const Case& c : cases) {
    ScratchDir dir("robustness");
    dir.write("N2.COF", c.text);
    int status = -1;
    const std::string out = session_in(dir.path(), "1\n2\n1\n1\n0\n0,0,0\n12\n", &status);
    EXPECT_EQ(last_lines(out, 2), c.report);
    EXPECT_EQ(status, c.status);
  }
}
