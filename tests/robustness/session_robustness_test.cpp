// Robustness of the whole dialogue: the end of the input at every kind of
// prompt, very long lines, numbers at and beyond the range of a double,
// words that are not numbers, Windows line ends, and inputs found by the
// fuzzing harnesses. Every session ends through menu 12 or the input-error
// report, and every result line shows digits or asterisks only.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/lines.h"
#include "dialogue/session.h"

using namespace fluidprop::detail;

namespace {

struct Session {
  int status;
  std::string out;
};

Session session(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  const int status = run_session(in, out);
  return {status, out.str()};
}

// The input-error report as the last two lines of the output.
void expect_report(const Session& r, const std::string& kind, int code) {
  const std::vector<std::string> lines = split_lines(r.out);
  ASSERT_GE(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[lines.size() - 2], "? Error: " + kind + " error in file standard input");
  EXPECT_EQ(lines.back(), "  Error Code " + std::to_string(code));
  EXPECT_EQ(r.status, code);
}

// Result lines follow the heading's last line ("E+6" metric, "E+5"
// engineering) up to the empty line after the table; a solver message among
// them begins with a letter.
bool begins_like_a_field(const std::string& line) {
  const std::size_t i = line.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  const char c = line[i];
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '*';
}

void expect_clean_fields(const Session& r) {
  for (const char* word : {"nan", "NAN", "inf", "INF "})
    EXPECT_EQ(r.out.find(word), std::string::npos) << word << " in:\n" << r.out;
  bool rows = false;
  int checked = 0;
  for (const std::string& line : split_lines(r.out)) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
      rows = false;
    } else if (line.compare(first, std::string::npos, "E+6") == 0 ||
               line.compare(first, std::string::npos, "E+5") == 0) {
      rows = true;
    } else if (rows && begins_like_a_field(line)) {
      ++checked;
      EXPECT_EQ(line.find_first_not_of("0123456789.- *"), std::string::npos) << line;
    }
  }
  EXPECT_GT(checked, 0) << r.out;
}

const std::string kStop = "0,0,0\n12\n";

}  // namespace

// The end of the input, at each kind of prompt and in the middle of a
// free-form read, ends the program with the end-of-file report.
TEST(EndOfInput, EveryPromptEndsWithTheReport) {
  const char* cases[] = {
      "",                               // help offer, (I1)
      "1\n",                            // fluid menu, free-form integer
      "1\n2\n",                         // units
      "1\n2\n1\n",                      // saturation or fluid
      "1\n2\n1\n0\n",                   // point or table
      "1\n2\n1\n0\n0\n",                // liquid or vapour
      "1\n2\n1\n0\n0\n0\n",             // temperature or pressure
      "1\n2\n1\n0\n0\n0\n0\n",          // saturation temperature
      "1\n2\n1\n0\n0\n0\n0\n100\n",     // more points
      "1\n2\n1\n0\n0\n0\n1\n",          // saturation pressure
      "1\n2\n1\n0\n1\n0\n",             // saturation table
      "1\n2\n1\n0\n1\n0\n80,90",        // saturation table, two of three values
      "1\n2\n1\n1\n0\n",                // fluid point
      "1\n2\n1\n1\n0\n1,0\n",           // fluid point, two of three values
      "1\n2\n1\n1\n1\n",                // fluid table
      "1\n2\n1\n1\n1\n1 300\n400\n",    // fluid table, three of four values
      "1\n2\n1\n1\n0\n,,, ,\n",         // a line of separators only
  };
  for (const char* input : cases) {
    SCOPED_TRACE(input);
    expect_report(session(input), "End of file", 24);
  }
}

// Entries that are not numbers, or numbers beyond the range of a double,
// end the program with the list-directed report; "inf" and "nan" are words.
TEST(Entries, NonNumbersAndOverflowEndWithTheReport) {
  struct Case {
    std::string entry;
    int code;
  };
  const Case cases[] = {
      {"1e400,0,300", 63},  {"-1e400,0,300", 63}, {"1,0,1D999", 63},
      {"inf,0,300", 62},    {"1,nan,300", 62},    {"Infinity", 62},
      {"NaN 0 300", 62},    {"0x10,0,300", 62},   {"1,0,300K", 62},
      {std::string(10000, 'A'), 62},
      {"1" + std::string(9999, '0') + ",0,300", 63},  // 10,000 digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.substr(0, 40));
    expect_report(session("1\n2\n1\n1\n0\n" + c.entry + "\n"), "List directed", c.code);
  }
  expect_report(session("1\n" + std::string(10000, '9') + "\n"), "List directed", 63);
  expect_report(session("1\n2\n1\n0\n0\n0\n0\n100\ninf\n"), "List directed", 62);
}

// Inputs that read as the same values give the same session: signed zeros,
// underflow to zero, padding of a long line, Windows line ends.
TEST(Entries, EquivalentSpellingsGiveTheSameSession) {
  const std::string point = "1\n2\n1\n1\n0\n";
  const std::string satt = "1\n4\n1\n0\n0\n1\n0\n";
  struct Case {
    std::string input, same_as;
  };
  const Case cases[] = {
      {point + "-0,-0,-0\n12\n", point + "0,0,0\n12\n"},
      {point + "1,1e-400,300\n" + kStop, point + "1,0,300\n" + kStop},
      {point + "1," + std::string(9990, ' ') + "-0.0E0,300\n" + kStop, point + "1,0,300\n" + kStop},
      {point + "0." + std::string(9997, '0') + "1,0,300\n12\n", point + "0,0,300\n12\n"},
      {"1\n" + std::string(9999, '0') + "2\n1\n1\n0\n" + kStop, point + kStop},
      {"1" + std::string(9999, 'x') + "\n2\n1\n1\n0\n" + kStop, point + kStop},
      {satt + "-0\n12\n", satt + "0\n12\n"},
      {satt + "-0.0e-0\n12\n", satt + "0\n12\n"},
      {"1\r\n2\r\n1\r\n1\r\n0\r\n1,0,300\r\n0,10,100\r\n0,0,0\r\n12\r\n",
       point + "1,0,300\n0,10,100\n" + kStop},
      {"1\r\n6\r\n0\r\n0\r\n1\r\n1\r\n-200 -150 10\r\n0 0 0\r\n12\r\n",
       "1\n6\n0\n0\n1\n1\n-200 -150 10\n0 0 0\n12\n"},
      {"1\r\n9\r\n1\r\n1\r\n1\r\n5,300,400,50\r\n0,0,0,0\r\n12\r\n",
       "1\n9\n1\n1\n1\n5,300,400,50\n0,0,0,0\n12\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 60));
    const Session a = session(c.input), b = session(c.same_as);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
  }
}

// Extreme but accepted entries print digits or asterisks in every field.
TEST(Fields, ExtremeStatesShowDigitsOrAsterisks) {
  const char* cases[] = {
      "1\n2\n1\n1\n0\n0,1e-300,300\n0,1e-100,1900\n0,1e300,300\n1e30,0,300\n",
      "1\n2\n1\n1\n0\n1000,0,1900\n1000,0,64\n1e-300,0,64\n1e-300,0,1900\n",
      "1\n2\n1\n1\n0\n1000,1e-5,0\n1e-5,50,0\n0,99,300\n1e-320,1e-320,0\n0,1e-9,1900\n",
      "1\n1\n1\n1\n0\n120,0,13.9\n0.0001,0,400\n0,1e-200,30\n",
      "1\n11\n0\n1\n0\n10153,0,440\n0.0000001,0,-216\n0,1e-300,400\n",
      "1\n6\n1\n1\n1\n200,140,600,1\n0,0,0,0\n",
      "1\n2\n1\n0\n1\n0\n63.2,126.2,0.0001\n",
      "1\n10\n1\n0\n0\n1\n0\n407.8\n1\n113.6\n1\n",
      "1\n3\n1\n0\n0\n0\n1\n5.043\n0.0001463\n1e-300\n",
  };
  for (const char* input : cases) {
    SCOPED_TRACE(input);
    const Session r = session(std::string(input) + kStop);
    expect_clean_fields(r);
  }
}

// Found while probing the dialogue with tiny densities: below
// |rho| = 1.5e-154 the heat-capacity formula met infinity times zero, so CP
// showed asterisks and SOUND 0. The zero-density limit holds there: CV, CP
// and SOUND are those of a merely dilute gas.
TEST(Fields, DensityWhoseSquareUnderflowsHasTheDiluteGasLimit) {
  auto heat_and_sound = [](const std::string& density) {
    const Session r = session("1\n4\n1\n1\n0\n0," + density + ",300\n" + kStop);
    const std::vector<std::string> lines = split_lines(r.out);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].find("E+6") != std::string::npos) return lines[i + 1].substr(41, 17);
    return std::string("no result line");
  };
  const std::string dilute = heat_and_sound("1e-100");
  EXPECT_EQ(dilute.find('*'), std::string::npos) << dilute;
  for (const char* density : {"1e-160", "1e-200", "1e-300"})
    EXPECT_EQ(heat_and_sound(density), dilute) << density;
}
