// The console: carriage control, line ends around reads, the console reads
// and the input-error report.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "common/fluid_fixture.h"
#include "format/format.h"

using namespace fluidprop::detail;

namespace {

// The first record leaves "A" on an open line without a newline, so whatever stands between A and
// X in the expected output comes from the second record's first character. That character is
// consumed and not shown: '0X' gives two newlines and then X.
TEST(CarriageControl, LineAdvanceBelongsToTheNextRecord) {
  struct Case {
    const char* second;  // written after "(' A')"
    const char* output;
  };
  const Case cases[] = {
      {"(' X')", "A\nX"},
      {"('0X')", "A\n\nX"},   // one empty line first
      {"('1X')", "A\nX"},     // a new page is a new line on a screen
      {"('+X')", "A\rX"},     // written over the current line
      {"('QX')", "A\nX"},     // any other character: a new line
      {"(' ')", "A\n"},       // an empty line, still open
      {"('')", "A\n"},        // an empty record
  };
  for (const Case& c : cases) {
    StringConsole con;
    write_format(con.console, "(' A')");
    write_format(con.console, c.second);
    EXPECT_EQ(con.output(), c.output) << c.second;
  }
}

// A blank record at the top writes nothing but leaves its line open; the next record's own advance
// then supplies the single newline before X.
TEST(CarriageControl, EmptyRecordsAndTitle) {
  StringConsole con;
  write_format(con.console, "(' ')");
  write_format(con.console, "(' X')");
  EXPECT_EQ(con.output(), "\nX");  // one empty line, then X

  StringConsole title;
  write_format(title.console,
               "(//'  THIS PROGRAM PROVIDES THE THERMODYNAMIC PROPERTIES OF 11 FLUIDS',/,'   "
               "           PARA HYDROGEN, NITROGEN, OXYGEN, ARGON'/'          NITROGEN "
               "TRIFLOURIDE, METHANE, ETHANE, ETHYLENE'/    '                 PROPANE, ISO BUTANE "
               "AND NORMAL BUTANE'//)");
  write_format(title.console, "(' NEXT')");
  const std::string out = title.output();
  // The two leading slashes make two empty records. The first needs no advance at the top, and the
  // second and the text record give one newline each. Of the text's two leading blanks, one is
  // taken as carriage control and one is shown.
  EXPECT_EQ(out.substr(0, 3), "\n\n ");  // two empty lines before the first text line
  // The 44 characters are 37 of text, three newlines and the four of NEXT. The closing slashes
  // open two empty records, which account for two of the newlines; the third is the advance of
  // NEXT itself.
  EXPECT_EQ(out.substr(out.size() - 44), "PROPANE, ISO BUTANE AND NORMAL BUTANE\n\n\nNEXT");
}

// With no open line to end, '0' costs one newline here, against two after an earlier record.
TEST(CarriageControl, FirstRecordStartsAtTheTopAndZeroGivesAnEmptyLine) {
  StringConsole con;
  write_format(con.console, "('0X')");
  EXPECT_EQ(con.output(), "\nX");
}

TEST(ConsoleLines, ReadEndsTheOpenLine) {
  // The prompt's empty record is ended before the read, so the answer is
  // typed on a fresh line; the next record starts on the line after it.
  StringConsole con("1\n");
  write_format(con.console, "(' PROMPT',/)");
  EXPECT_EQ(con.output(), "PROMPT\n");
  EXPECT_EQ(read_answer(con.console), 1);
  EXPECT_EQ(con.output(), "PROMPT\n\n");
  // No newline is added before NEXT, because the read has already closed the line and left the
  // output at the start of a fresh one.
  write_format(con.console, "(' NEXT')");
  EXPECT_EQ(con.output(), "PROMPT\n\nNEXT");
}

// The text has no carriage control column: its first letter S is shown, where write_format would
// consume it. The line before is ended first, and the new line stays open, hence no newline at the
// end.
TEST(ConsoleLines, WriteLineIsShownWhole) {
  StringConsole con;
  write_format(con.console, "(' A')");
  write_line(con.console, "Stop - Program terminated.");
  EXPECT_EQ(con.output(), "A\nStop - Program terminated.");
}

TEST(ConsoleLines, EachConsoleKeepsItsOwnLineState) {
  // Two sessions side by side: a read on one ends only that one's line.
  StringConsole a("1\n"), b;
  write_format(a.console, "(' A')");
  write_format(b.console, "(' B')");
  EXPECT_EQ(read_answer(a.console), 1);
  // B's line must still be open here. If the read on a had changed a state shared by both, C would
  // follow B without a newline.
  write_format(b.console, "(' C')");
  EXPECT_EQ(a.output(), "A\n");
  EXPECT_EQ(b.output(), "B\nC");
}

TEST(ConsoleLines, OutputIsFlushedBeforeARead) {
  // A stream that counts flushes stands for an interactive terminal.
  struct CountingBuf : std::stringbuf {
    int syncs = 0;
    // Flushing a std::ostream calls sync on its buffer, so counting these calls counts the
    // flushes.
    int sync() override {
      ++syncs;
      return std::stringbuf::sync();
    }
  } buf;
  std::ostream out(&buf);
  std::istringstream in("5\n");
  Console c;
  c.in = &in;
  c.out = &out;
  write_format(c, "(' PROMPT')");
  // Taken after the prompt is written, so that only a flush made by read_answer itself can raise
  // the count.
  const int before = buf.syncs;
  const int answer = read_answer(c);
  EXPECT_EQ(answer, 5);
  EXPECT_GT(buf.syncs, before);
  EXPECT_EQ(buf.str(), "PROMPT\n");
}

// Runs f on a console with the given input; returns the program-end status
// (or -1 when the program did not end) and the output.
template <class F>
int ends(const std::string& input, F f, std::string* output) {
  StringConsole con(input);
  // Stays -1 only if f returns normally, which keeps that case apart from a program end with
  // status 0.
  int status = -1;
  try {
    f(con.console);
  } catch (const ProgramEnd& e) {
    status = e.status;
  }
  *output = con.output();
  return status;
}

// The text starts without a newline, so it matches the whole output only when nothing was written
// to the console before the error.
std::string report(const char* kind, int code) {
  return std::string("? Error: ") + kind + " error in file standard input\n  Error Code " +
         std::to_string(code) + "\n";
}

// Only column one counts: "10" answers 1 and " 5" answers 0. A blank, a tab, a sign or an empty
// line gives 0, and a last line without a newline is still accepted.
TEST(ReadAnswer, FirstColumnOfTheLine) {
  struct Case {
    const char* input;
    int answer;
  };
  const Case cases[] = {
      {"10\n", 1}, {"\n", 0}, {"0\n", 0}, {"7\n", 7}, {" 5\n", 0}, {"\t5\n", 0},
      {"5\r\n", 5}, {"\r\n", 0}, {"-1\n", 0}, {"+\n", 0}, {"9", 9},
  };
  for (const Case& c : cases) {
    StringConsole con(c.input);
    EXPECT_EQ(read_answer(con.console), c.answer) << '"' << c.input << '"';
  }
}

// An empty input holds no line at all and ends the program, unlike "\n", which is an empty line
// and answers 0.
TEST(ReadAnswer, LetterOrEndOfInputEndsTheProgram) {
  std::string out;
  EXPECT_EQ(ends("Y\n", [](Console& c) { read_answer(c); }, &out), ERR_DATA_FORMAT);
  EXPECT_EQ(out, report("Data format", ERR_DATA_FORMAT));
  EXPECT_EQ(ends("", [](Console& c) { read_answer(c); }, &out), ERR_END_OF_FILE);
  EXPECT_EQ(out, report("End of file", ERR_END_OF_FILE));
  EXPECT_EQ(ends(".\n", [](Console& c) { read_answer(c); }, &out), ERR_DATA_FORMAT);
}

TEST(ReadFree, ThreeNumbers) {
  struct Case {
    const char* input;
    double a, b, c;
  };
  const Case cases[] = {
      {"1,2,3\n", 1, 2, 3},
      {"1 2 3\n", 1, 2, 3},
      {"1\n2\n3\n", 1, 2, 3},
      {"  1 , 2,,3  \n", 1, 2, 3},        // an empty entry between commas is skipped
      {"1,2,3,4\n", 1, 2, 3},             // the fourth is discarded
      {"1,2,3,abc\n", 1, 2, 3},           // unread surplus is not looked at
      {"\n\n1.5e2 -2D1\n.5\n", 150, -20, 0.5},
      {"1,2,3\r\n", 1, 2, 3},
      {"\t1\t2\t3", 1, 2, 3},
      {"-0, +0., 1e-400\n", 0, 0, 0},
  };
  for (const Case& c : cases) {
    StringConsole con(c.input);
    // Starting from -9 shows that an expected zero was really stored.
    double a = -9, b = -9, d = -9;
    double* t[] = {&a, &b, &d};
    read_free(con.console, t, 3);
    EXPECT_EQ(a, c.a) << '"' << c.input << '"';
    EXPECT_EQ(b, c.b) << '"' << c.input << '"';
    EXPECT_EQ(d, c.c) << '"' << c.input << '"';
    // -0.0 compares equal to 0.0, so the sign needs a check of its own; the row starting with "-0"
    // is the one that exercises it.
    EXPECT_FALSE(std::signbit(a)) << '"' << c.input << '"';
  }
}

TEST(ReadFree, SurplusOfTheLastLineIsDiscarded) {
  StringConsole con("1,2,3,4\n5\n");
  double a = 0, b = 0, c = 0;
  double* t3[] = {&a, &b, &c};
  read_free(con.console, t3, 3);
  // The second read starts on the next line, so it gets 5 and not the leftover 4.
  read_free(con.console, t3, 1);
  EXPECT_EQ(a, 5.0);
}

TEST(ReadFree, LongLines) {
  std::string line(10000, ' ');
  line += "7 8 9\n";
  StringConsole con(line);
  double a = 0, b = 0, c = 0;
  double* t[] = {&a, &b, &c};
  read_free(con.console, t, 3);
  EXPECT_EQ(c, 9.0);

  std::string many;
  // The first read takes three of the 5000 entries and drops the rest of that line, so the second
  // read finds the 2.
  for (int i = 0; i < 5000; ++i) many += "1,";
  StringConsole con2(many + "\n2\n");
  read_free(con2.console, t, 3);
  read_free(con2.console, t, 1);
  EXPECT_EQ(a, 2.0);
}

// Forms that strtod would accept, such as inf, nan and 0x1p3, are refused as malformed. A
// well-formed number too large for a double, such as 1e400, gets the range code instead, and too
// few values run into the end of the input.
TEST(ReadFree, BadEntriesEndTheProgram) {
  struct Case {
    const char* input;
    int code;
  };
  const Case cases[] = {
      {"1,a,3\n", ERR_LIST_DIRECTED},   {"inf 1 2\n", ERR_LIST_DIRECTED},
      {"nan\n", ERR_LIST_DIRECTED},     {"1 2 -infinity\n", ERR_LIST_DIRECTED},
      {"1..2\n", ERR_LIST_DIRECTED},    {"1e\n", ERR_LIST_DIRECTED},
      {".\n", ERR_LIST_DIRECTED},       {"--1\n", ERR_LIST_DIRECTED},
      {"0x1p3\n", ERR_LIST_DIRECTED},   {"1/2\n", ERR_LIST_DIRECTED},
      {"1e400\n", ERR_VALUE_RANGE},     {"-1.8e308\n", ERR_VALUE_RANGE},
      {"1,2\n", ERR_END_OF_FILE},       {"", ERR_END_OF_FILE},
      {"\n\n", ERR_END_OF_FILE},
  };
  for (const Case& c : cases) {
    std::string out;
    const int status = ends(c.input, [](Console& con) {
      double a = 0, b = 0, d = 0;
      double* t[] = {&a, &b, &d};
      read_free(con, t, 3);
    }, &out);
    EXPECT_EQ(status, c.code) << '"' << c.input << '"';
    // A value out of range is reported with the same "List directed" wording as a malformed one;
    // only the code differs.
    const char* kind = c.code == ERR_END_OF_FILE ? "End of file" : "List directed";
    EXPECT_EQ(out, report(kind, c.code)) << '"' << c.input << '"';
  }
  std::string digits(10000, '9');
  std::string out;
  EXPECT_EQ(ends(digits + "\n", [](Console& c) {
              double a = 0;
              double* t[] = {&a};
              read_free(c, t, 1);
            }, &out),
            ERR_VALUE_RANGE);
}

// Both ends of the int range are accepted; the next test goes one past the upper end.
TEST(ReadFreeInt, OneInteger) {
  struct Case {
    const char* input;
    int value;
  };
  const Case cases[] = {{"12\n", 12},  {" 7 , 8\n", 7}, {"+5\n", 5},       {"-0\n", 0},
                        {"\n\n3\n", 3}, {"13\r\n", 13}, {"-2147483648\n", INT_MIN},
                        {"2147483647\n", INT_MAX}};
  for (const Case& c : cases) {
    StringConsole con(c.input);
    EXPECT_EQ(read_free_int(con.console), c.value) << '"' << c.input << '"';
  }
}

// The form decides before the value: "2." and "1e3" are refused although they equal whole numbers,
// while 2147483648, INT_MAX + 1, is well formed and fails on range.
TEST(ReadFreeInt, NotAnIntegerEndsTheProgram) {
  struct Case {
    const char* input;
    int code;
  };
  const Case cases[] = {{"2.5\n", ERR_LIST_DIRECTED},  {"2.\n", ERR_LIST_DIRECTED},
                        {"1e3\n", ERR_LIST_DIRECTED},  {"abc\n", ERR_LIST_DIRECTED},
                        {"-\n", ERR_LIST_DIRECTED},    {"2147483648\n", ERR_VALUE_RANGE},
                        {"99999999999999999999999\n", ERR_VALUE_RANGE},
                        {"", ERR_END_OF_FILE}};
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(ends(c.input, [](Console& con) { read_free_int(con); }, &out), c.code)
        << '"' << c.input << '"';
  }
}

TEST(InputError, ReportOnAFreshLine) {
  std::string out;
  // The open line holding A is ended before the report. The last argument, 2, adds ", Status 2",
  // which is absent from the reports of the failed reads above.
  const int status = ends("", [](Console& c) {
    write_format(c, "(' A')");
    input_error(c, "File not found", "ARGON.COF", ERR_FILE_NOT_FOUND, 2);
  }, &out);
  EXPECT_EQ(status, ERR_FILE_NOT_FOUND);
  EXPECT_EQ(out, "A\n? Error: File not found error in file ARGON.COF\n  Error Code 29, Status 2\n");
  // A code that is no valid exit status still ends with a non-zero one.
  EXPECT_EQ(ends("", [](Console& c) { input_error(c, "Data format", "X", 256); }, &out), 1);
  // An exit status of 0 would look like success, and 256 would become 0 in the eight bits a parent
  // process sees; both end as 1.
  EXPECT_EQ(ends("", [](Console& c) { input_error(c, "Data format", "X", 0); }, &out), 1);
}

// write_line leaves its line open, so the final newline comes from end_program. Status 0 still
// arrives through ProgramEnd, since a plain return would give -1.
TEST(EndProgram, EndsTheLineAndCarriesTheStatus) {
  std::string out;
  EXPECT_EQ(ends("", [](Console& c) {
              write_line(c, "Stop - Program terminated.");
              end_program(c, 0);
            }, &out),
            0);
  EXPECT_EQ(out, "Stop - Program terminated.\n");
}

}  // namespace
