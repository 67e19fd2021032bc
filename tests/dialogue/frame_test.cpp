// The dialogue frame: greeting, help offer, fluid menu, questions, the two
// ends of a run.
#include <gtest/gtest.h>

#include "common/fluid_fixture.h"
#include "dialogue/driver.h"
#include "dialogue/transcript.h"

using namespace fluidprop::detail;

using namespace transcript;

namespace {

struct HelpCase {
  const char* answer;
  bool help;
};

class HelpOffer : public ::testing::TestWithParam<HelpCase> {};

// "(I1)" takes the first column only: a blank line and "0" show the help
// text, "1" and "10" do not. Menu 12 then ends the run with status 0.
TEST_P(HelpOffer, ShowsHelpForZeroOnly) {
  int status = -1;
  const std::string out = run(std::string(GetParam().answer) + "\n12\n", &status);
  std::vector<Line> exp = start();
  if (GetParam().help) add(exp, help_text());
  add(exp, stop());
  expect_lines(out, exp);
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, HelpOffer,
                         ::testing::Values(HelpCase{"", true}, HelpCase{"0", true},
                                           HelpCase{"  ", true}, HelpCase{"1", false},
                                           HelpCase{"10", false}));

// Menu 13 loads argon under its own number; the questions follow. The end
// of the console input at the first question ends the run with the
// input-error report and a non-zero status.
TEST(Frame, MenuThirteenLoadsArgonThenEndOfInput) {
  int status = 0;
  const std::string out = run("1\n13\n", &status);
  std::vector<Line> exp = start();
  add(exp, menu());
  add(exp, range_message(4));
  add(exp, lines({"FOR ENGINEERING UNITS ENTER \"0\", FOR METRIC ENTER \"1\"", ""}));
  exp.push_back(starts_with("? Error: "));
  exp.push_back(starts_with("  Error Code"));
  expect_lines(out, exp);
  EXPECT_NE(status, 0);

  // The same run on a dialogue state of its own: the fluid is argon, the
  // number kept is the one typed, and the output is run_session's.
  StringConsole con("1\n13\n");
  DialogueState s(con.console);
  EXPECT_THROW(run_dialogue(s), ProgramEnd);
  EXPECT_EQ(s.NFLUID, 13);
  EXPECT_NEAR(s.fluid.WM(), 39.948, 0.001);  // argon's molar mass
  EXPECT_EQ(con.output(), out);
}

// Every read ends the run at the end of the input: here the help offer.
TEST(Frame, EndOfInputAtHelpOffer) {
  int status = 0;
  const std::string out = run("", &status);
  std::vector<Line> exp = start();
  exp.push_back(starts_with("? Error: "));
  exp.push_back(starts_with("  Error Code"));
  expect_lines(out, exp);
  EXPECT_NE(status, 0);
}

// A menu entry that is not a number ends the run, as the help text says.
TEST(Frame, LetterAtMenuEndsTheRun) {
  int status = 0;
  const std::string out = run("0\nX\n", &status);
  std::vector<Line> exp = start();
  add(exp, help_text());
  add(exp, menu());
  exp.push_back(starts_with("? Error: "));
  exp.push_back(starts_with("  Error Code"));
  expect_lines(out, exp);
  EXPECT_NE(status, 0);
}

// Each pass of the menu asks the questions anew; saturation asks liquid or
// vapour, and for a point temperature or pressure. Restart entries (0) go
// back to the menu from every branch.
TEST(Frame, QuestionsLeadToEachBranchAndRestartsReturnToTheMenu) {
  int status = -1;
  const std::string out = run(
      "1\n"
      "4\n1\n1\n0\n0,0,0\n"        // FLUIDPOINT, restart
      "4\n1\n1\n1\n0,0,0,0\n"      // FLUIDTABLE, restart
      "4\n1\n0\n0\n1\n0\n0\n"      // SATQ vapour, SATT, restart
      "4\n1\n0\n0\n0\n1\n0\n"      // SATQ liquid, SATP, restart
      "4\n1\n0\n1\n0\n0,0,0\n"     // SATQ, SATTABLE, restart
      "12\n",
      &status);
  std::vector<Line> exp = start();
  add(exp, select(4));
  add(exp, point_prompt(true));
  add(exp, select(4));
  add(exp, fluidtable_prompt(true));
  add(exp, select(4));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  add(exp, satt_prompt(true));
  add(exp, select(4));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  add(exp, satp_prompt(true));
  add(exp, select(4));
  add(exp, ask_liquid_vapour());
  add(exp, sattable_prompt(true));
  add(exp, stop());
  expect_lines(out, exp);
  EXPECT_EQ(status, 0);
}

// The answers are compared as the dialogue tests them: ISAT 2 with a table
// is the fluid branch at QUESTIONS (not 0) but the saturation table at
// TABLE (not exactly 1), without liquid or vapour being asked; units 2 is
// engineering at the saturation prompts (not exactly 1), metric at the
// fluid point (not 0); ITABLE 2 is a single point, ITP 2 the temperature.
TEST(Frame, AnswerComparisons) {
  const std::string out = run(
      "1\n"
      "4\n1\n2\n1\n0,0,0\n"      // ISAT 2, ITABLE 1 -> SATTABLE (metric prompt)
      "4\n2\n0\n0\n0\n0\n-460\n"  // IUNITS 2 at SATT -> degrees F prompt
      "4\n2\n1\n2\n0,0,0\n"      // IUNITS 2, ITABLE 2 -> FLUIDPOINT, metric prompt
      "4\n0\n0\n2\n1\n2\n-460\n" // ITABLE 2 -> point; ITP 2 -> SATT
      "12\n");
  std::vector<Line> exp = start();
  add(exp, select(4));
  add(exp, sattable_prompt(true));
  add(exp, select(4));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  add(exp, satt_prompt(false));
  add(exp, select(4));
  add(exp, point_prompt(true));
  add(exp, select(4));
  add(exp, ask_liquid_vapour());
  add(exp, ask_temperature_pressure());
  add(exp, satt_prompt(false));
  add(exp, stop());
  expect_lines(out, exp);
}

}  // namespace
