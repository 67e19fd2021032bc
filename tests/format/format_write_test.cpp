// Rendering: single fields, parsing of format texts, and every format text
// of the program rendered on a console, compared with lines worked out by
// hand from the texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "format/format.h"

using namespace fluidprop::detail;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Used with both signs. The sign leaves no trace in the expected text, because the asterisks
// replace the whole field.
const double kInf = std::numeric_limits<double>::infinity();

// One row pairs a format text holding a single data item with the whole field it must produce,
// padding blanks included. The rows are compared through a std::string, so the characters are
// matched and not the pointers.
struct FieldCase {
  const char* fmt;
  double value;
  const char* shown;
};

// One data item per text; the record is the field itself.
std::string field(const char* fmt, double v) {
  // The record is taken before any carriage control is applied, so its first column is still
  // there. That is why "(F7.0)" of 0.0 is expected with all seven characters, whereas the console
  // tests further down lose one.
  std::vector<std::string> r = format_records(fmt, {v});
  // The marker text matches none of the expected fields, so a wrong number of records shows up as
  // an ordinary mismatch. It also keeps r[0] from being read when the vector is empty.
  return r.size() == 1 ? r[0] : "<several records>";
}

TEST(FormatField, FixedPoint) {
  // Values near a tie are judged by the double actually stored, not by the decimal written in the
  // source. Exact ties such as 0.125 or 2.5 are therefore kept apart from values such as 2.675,
  // whose stored form lies a little below the tie.
  const FieldCase cases[] = {
      {"(F7.0)", -0.4, "     0."},      // rounded zero: its point, no sign
      {"(F7.0)", 1000.4, "  1000."},    // four digits and a point
      {"(F7.0)", 0.0, "     0."},
      {"(F7.3)", 0.041, "   .041"},     // no leading zero below 1
      {"(F6.1)", -0.5, "   -.5"},
      {"(F6.1)", -0.04, "    .0"},      // rounds to zero: no sign
      {"(F6.1)", -0.0, "    .0"},
      {"(F6.1)", 0.96, "   1.0"},       // rounding carries into the units
      {"(F6.1)", 9999.94, "9999.9"},    // exactly fills the field
      {"(F6.1)", 10000.0, "******"},    // needs seven characters
      {"(F6.1)", -999.9, "-999.9"},
      {"(F6.1)", -1000.0, "******"},
      {"(F8.3)", 0.101325, "    .101"},
      {"(F7.2)", 300.0, " 300.00"},
      {"(F6.4)", 9.99996, "******"},    // rounds up to 10.0000
      {"(F6.5)", 0.068891, ".06889"},
      {"(F4.1)", 4.35, " 4.3"},         // 4.35 is 4.34999... in binary
      {"(F5.2)", 2.675, " 2.67"},       // 2.67499...
      {"(F5.2)", 1.005, " 1.00"},
      {"(F7.0)", 0.5, "     1."},       // exact ties round away from zero
      {"(F7.0)", 2.5, "     3."},
      {"(F7.0)", -2.5, "    -3."},
      {"(F7.0)", 8726.5, "  8727."},
      {"(F6.2)", 0.125, "   .13"},
      {"(F6.2)", -0.375, "  -.38"},
      {"(F6.1)", 0.25, "    .3"},
      {"(F6.1)", 0.05, "    .1"},       // 0.05000000000000000277 is above the tie
      {"(F6.1)", 0.15, "    .1"},       // 0.1499999999999999944 is below it
      {"(F8.5)", 1.000523, " 1.00052"},
      {"(F6.1)", 1e300, "******"},
      {"(F8.1)", 123456.7, "123456.7"},
      {"(F7.2)", kNaN, "*******"},
      {"(F7.2)", kInf, "*******"},
      {"(F7.2)", -kInf, "*******"},
  };
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports all the
  // rows that differ, each with its format and value.
  for (const FieldCase& c : cases)
    EXPECT_EQ(field(c.fmt, c.value), c.shown) << c.fmt << " of " << c.value;
}

// The mantissa is written as a fraction from .1 up to 1, which makes the exponent one higher than
// in the usual d.ddd form. 1234.5 is .12345 times 10^4, and its tie at the fourth decimal gives
// .1235E+04.
TEST(FormatField, Exponent) {
  // A field needs the point, d digits and four exponent characters, plus a sign if negative. For
  // E14.8 of -0.0056 that is 1 + 1 + 8 + 4 = 14, an exact fit, so E13.8 overflows. E6.4 can't hold
  // even 1.0, which needs nine characters. Three-digit exponents keep the same width by giving up
  // the letter.
  const FieldCase cases[] = {
      {"(E11.4)", 1234.5, "  .1235E+04"},  // the exact tie goes up
      {"(E11.4)", 1234.49, "  .1234E+04"},
      {"(E11.4)", 12.3456, "  .1235E+02"},
      {"(E11.4)", -1.5e-5, " -.1500E-04"},
      {"(E11.4)", 0.0, "  .0000E+00"},
      {"(E11.4)", -0.0, "  .0000E+00"},
      {"(E11.4)", 1.0, "  .1000E+01"},
      {"(E11.4)", 0.1, "  .1000E+00"},
      {"(E11.4)", 9.99996, "  .1000E+02"},  // carry into the exponent
      {"(E11.4)", 1.5e99, "  .1500+100"},   // three exponent digits, no E
      {"(E11.4)", 1.5e-100, "  .1500E-99"},
      {"(E11.4)", 1.5e-101, "  .1500-100"},
      {"(E11.4)", 5e-324, "  .4941-323"},
      {"(E11.4)", 1.7976931348623157e308, "  .1798+309"},
      {"(E17.8)", 12.345678912, "    .12345679E+02"},
      {"(E14.8)", -0.0056, "-.56000000E-02"},  // exactly fills the field
      {"(E13.8)", -0.0056, "*************"},
      {"(E6.4)", 1.0, "******"},
      {"(E11.4)", kNaN, "***********"},
      {"(E11.4)", -kInf, "***********"},
  };
  // Both the format and the value go into the message, since several rows share E11.4 and the
  // format alone would not identify the row.
  for (const FieldCase& c : cases)
    EXPECT_EQ(field(c.fmt, c.value), c.shown) << c.fmt << " of " << c.value;
}

TEST(FormatField, Integer) {
  EXPECT_EQ(format_records("(I5)", {42})[0], "   42");
  EXPECT_EQ(format_records("(I3)", {-5})[0], " -5");
  EXPECT_EQ(format_records("(I2)", {123})[0], "**");
  // The minus sign needs a column of its own, so even a one-digit negative number overflows a
  // field of width 1.
  EXPECT_EQ(format_records("(I1)", {-1})[0], "*");
  // Rounding would have given 3 here; the fraction is dropped instead.
  EXPECT_EQ(format_records("(I4)", {2.9})[0], "   2");  // a real is truncated
  EXPECT_EQ(format_records("(I4)", {kNaN})[0], "****");
  // The item in the format decides the appearance, not the type of the argument: the int 7 gets a
  // point and one decimal under F6.1.
  EXPECT_EQ(format_records("(F6.1)", {7})[0], "   7.0");  // an integer in a real field
}

// Slashes separate records, so n of them in a text give n + 1 records, empty ones included: "(/)"
// gives two, and the three slashes in "(' A'/'B'//)" give four. Commas with nothing between them
// add nothing to the output.
TEST(FormatParse, ItemsAndRepeatCounts) {
  // The expected records are complete, first column included, because they are compared with
  // format_records and not with console output.
  struct Case {
    const char* fmt;
    std::vector<std::string> records;
  };
  // Row k is fed from entry k of the values list below, so a row added, removed or moved here
  // needs the same change there. In the repeat-count row, -2.000 fills its six columns and so
  // touches the 1.000 before it; no blank is put between fields.
  const Case cases[] = {
      {"('IT''S')", {"IT'S"}},
      {"('''')", {"'"}},
      {"(' A',3X,'B')", {" A   B"}},
      {"(' A'   ,,  ,'B')", {" AB"}},              // empty items and blanks
      {"(' A'  'B')", {" AB"}},                    // adjacent literals
      {"(' A'/'B'//)", {" A", "B", "", ""}},
      {"(/)", {"", ""}},
      {"( 2F7.0 , 3 F6.3 )", {"    12.    -3.  .500 1.000-2.000"}},
      {"(2X,I2,1X,I3)", {"   7 -12"}},
  };
  // Seven empty lists serve the rows without data items. The last two match the item counts of
  // their formats: 2F7.0 and 3F6.3 take five values, I2 and I3 take two.
  std::vector<std::vector<FormatValue>> values = {{}, {}, {}, {}, {}, {}, {}, {12.0, -3.0, 0.5, 1.0, -2.0}, {7, -12}};
  // The bound comes from the cases array alone, so values must have at least as many entries for
  // values[k] to exist.
  for (std::size_t k = 0; k < sizeof cases / sizeof cases[0]; ++k) {
    std::vector<std::string> got;
    // The length of a braced argument list is fixed when the code is compiled, so each number of
    // values needs its own call.
    switch (values[k].size()) {
      case 0: got = format_records(cases[k].fmt); break;
      case 2: got = format_records(cases[k].fmt, {values[k][0], values[k][1]}); break;
      default:
        // This branch reads five elements and so relies on the list having five. A row with some
        // other number of values needs a case of its own above.
        got = format_records(cases[k].fmt,
                             {values[k][0], values[k][1], values[k][2], values[k][3], values[k][4]});
    }
    // Whole vectors are compared, so a missing or extra empty record fails the test just as wrong
    // text does.
    EXPECT_EQ(got, cases[k].records) << cases[k].fmt;
  }
}

// Running out of values is a normal way to end a write and not an error. Literals are still
// written up to the first data item that finds no value.
TEST(FormatParse, WriteEndsAtFirstDataItemWithoutValue) {
  // The text after the unfed field is not written; a slash before it leaves
  // its empty record.
  EXPECT_EQ(format_records("(' P=',F7.2,' MPA')"), std::vector<std::string>{" P="});
  // The single value feeds the first F5.1 as "  1.0". The literal ' B' still follows, then the
  // second F5.1 has nothing to show, so ' C' is never reached.
  EXPECT_EQ(format_records("(' A',F5.1,' B',F5.1,' C')", {1.0}),
            (std::vector<std::string>{" A  1.0 B"}));
  // The slash has already closed the record " A" and opened the next one by the time F5.1 finds no
  // value, hence the empty second record.
  EXPECT_EQ(format_records("(' A',/,F5.1)"), (std::vector<std::string>{" A", ""}));
}

// A repeat count is unfolded while parsing, so the item list holds one entry per field and its
// index is also the position of the field.
TEST(FormatParse, RepeatCountExpands) {
  std::vector<FormatItem> items = parse_format("(3D20.13)");
  // ASSERT stops the test on a wrong count, so the checks that follow do not run on a list of
  // unexpected length.
  ASSERT_EQ(items.size(), 3u);
  for (const FormatItem& it : items) {
    // D stays a kind of its own after parsing and is not folded into E.
    EXPECT_EQ(it.kind, FormatItem::D);
    EXPECT_EQ(it.w, 20);
    EXPECT_EQ(it.d, 13);
  }
  items = parse_format("(F10.8,E14.8,3F8.2,2F8.4)");
  // Seven is 1 + 1 + 3 + 2. The three F8.2 items take indexes 2 to 4 and the two F8.4 items take 5
  // and 6, so the checks at 4 and 6 look at the last copy of each group. They would fail if a copy
  // lost its width or decimals.
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[1].kind, FormatItem::E);
  EXPECT_EQ(items[4].w, 8);
  EXPECT_EQ(items[6].d, 4);
}

// The console output of one write on a fresh console: the records' lines
// (first column dropped) joined by line ends, the last one still open.
std::string shown(const char* fmt, std::initializer_list<FormatValue> values = {}) {
  // A new console for each call means that no open line or earlier output from one case can reach
  // the next.
  StringConsole c;
  write_format(c.console, fmt, values);
  return c.output();
}

// Builds the expected console text in the same shape as shown() returns it: line ends stand
// between lines and none follows the last. A final empty entry therefore stands for a trailing
// line end, as {"A", ""} becomes "A" and one line end.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (std::size_t i = 0; i < lines.size(); ++i) s += (i ? "\n" : "") + lines[i];
  return s;
}

// Here the lines are what the console shows, so each is one character shorter than its non-empty
// record. A text that ends in a slash needs an empty string as its last line.
struct TextCase {
  const char* fmt;
  std::vector<std::string> lines;
};

// Blanks outside the quotes vanish while those inside are kept, so a literal split in two joins
// without a gap: 'A ' followed by 'FINAL' reads "A FINAL". The first character of each record goes
// to carriage control, so "(' ')" shows an empty line.
TEST(FormatTexts, EveryPromptAndFixedText) {
  // Leading slashes show up as empty first lines, one for each slash. In the table headings the
  // lost column comes out of the X item: 3X leaves two blanks before MPA, and 61X leaves sixty
  // before E+6.
  const TextCase cases[] = {
    {"('  1=PARA HYDROGEN,   2=NITROGEN,                3=OXYGEN,',/,    '  4=ARGON,           5=NITROGEN TRIFLUORIDE,    6=METHANE,',/,   '  7=ETHANE,          8=ETHYLENE,                9=PROPANE,',/,   ' 10=ISO BUTANE,     11=NORMAL BUTANE,          12=STOP',/)",
     {" 1=PARA HYDROGEN,   2=NITROGEN,                3=OXYGEN,", " 4=ARGON,           5=NITROGEN TRIFLUORIDE,    6=METHANE,", " 7=ETHANE,          8=ETHYLENE,                9=PROPANE,", "10=ISO BUTANE,     11=NORMAL BUTANE,          12=STOP", ""}},
    {"('  ENTER A STARTING TEMPERATURE, A FINAL TEMPERATURE'       /' AND A TEMPERATURE INCREMENT, IN DEGREES F AND IN THAT ORDER'/)",
     {" ENTER A STARTING TEMPERATURE, A FINAL TEMPERATURE", "AND A TEMPERATURE INCREMENT, IN DEGREES F AND IN THAT ORDER", ""}},
    {"('  SELECT A FLUID BY ENTERING THE CORRESPONDING NUMBER',/)",
     {" SELECT A FLUID BY ENTERING THE CORRESPONDING NUMBER", ""}},
    {"(' ')",
     {""}},
    {"(' ENTER 1 FOR MORE OR 0 TO RESTART PROGRAM'/)",
     {"ENTER 1 FOR MORE OR 0 TO RESTART PROGRAM", ""}},
    {"(' ENTER A PRESSURE IN LB/SQ IN   0 RESTARTS THE PROGRAM'/)",
     {"ENTER A PRESSURE IN LB/SQ IN   0 RESTARTS THE PROGRAM", ""}},
    {"(' ENTER A PRESSURE(MPA)   0 RESTARTS THE PROGRAM'/)",
     {"ENTER A PRESSURE(MPA)   0 RESTARTS THE PROGRAM", ""}},
    {"(' ENTER A PRESSURE(MPA), A STARTING TEMPERATURE(K), A '    'FINAL TEMPERATURE AND A'/' TEMPERATURE INCREMENT'                ' AND IN THAT ORDER, TO RESTART PROGRAM ENTER \"0,0,0,0\"',/)",
     {"ENTER A PRESSURE(MPA), A STARTING TEMPERATURE(K), A FINAL TEMPERATURE AND A", "TEMPERATURE INCREMENT AND IN THAT ORDER, TO RESTART PROGRAM ENTER \"0,0,0,0\"", ""}},
    {"(' ENTER A STARTING TEMPERATURE, A FINAL TEMPERATURE'       /' AND A TEMPERATURE INCREMENT IN KELVINS AND IN THAT ORDER',/)",
     {"ENTER A STARTING TEMPERATURE, A FINAL TEMPERATURE", "AND A TEMPERATURE INCREMENT IN KELVINS AND IN THAT ORDER", ""}},
    {"(' ENTER A TEMPERATURE IN DEGREES F',/)",
     {"ENTER A TEMPERATURE IN DEGREES F", ""}},
    {"(' ENTER A TEMPERATURE(K)   0 RESTARTS THE PROGRAM'/)",
     {"ENTER A TEMPERATURE(K)   0 RESTARTS THE PROGRAM", ""}},
    {"(' ENTER PRESSURE(MPA), DENSITY(MOL/L), AND TEMPERATURE(K)'  /)",
     {"ENTER PRESSURE(MPA), DENSITY(MOL/L), AND TEMPERATURE(K)", ""}},
    {"(' ENTER PRESSURE(PSIA), DENSITY(LB/CU FT), AND TEMPERATURE' '(F)',/)",
     {"ENTER PRESSURE(PSIA), DENSITY(LB/CU FT), AND TEMPERATURE(F)", ""}},
    {"(' ENTER PRESSURE(PSIA), STARTING TEMPERATURE(F), FINAL '    'TEMPERATURE AND A'/' TEMPERATURE INCREMENT'                     ' AND IN THAT ORDER, TO RESTART PROGRAM ENTER \"0,0,0,0\"',/)",
     {"ENTER PRESSURE(PSIA), STARTING TEMPERATURE(F), FINAL TEMPERATURE AND A", "TEMPERATURE INCREMENT AND IN THAT ORDER, TO RESTART PROGRAM ENTER \"0,0,0,0\"", ""}},
    {"(' FOR A SINGLE POINT ENTER \"0\", FOR A TABLE ENTER \"1\"',/)",
     {"FOR A SINGLE POINT ENTER \"0\", FOR A TABLE ENTER \"1\"", ""}},
    {"(' FOR ENGINEERING UNITS ENTER \"0\", FOR METRIC ENTER \"1\"',/)",
     {"FOR ENGINEERING UNITS ENTER \"0\", FOR METRIC ENTER \"1\"", ""}},
    {"(' FOR SATURATED LIQUID ENTER \"0\", FOR VAPOR ENTER \"1\"',/)",
     {"FOR SATURATED LIQUID ENTER \"0\", FOR VAPOR ENTER \"1\"", ""}},
    {"(' FOR SATURATION PROPERTIES ENTER \"0\", FOR FLUID ENTER '    '\"1\"',/)",
     {"FOR SATURATION PROPERTIES ENTER \"0\", FOR FLUID ENTER \"1\"", ""}},
    {"(' THE RANGE OF TEMPERATURE FOR ETHANE IS 90.35 TO 600 K'   /' (-297 TO 620 F) WITH PRESSURES TO 70 MPA (10153 PSIA)')",
     {"THE RANGE OF TEMPERATURE FOR ETHANE IS 90.35 TO 600 K", "(-297 TO 620 F) WITH PRESSURES TO 70 MPA (10153 PSIA)"}},
    {"(' THE RANGE OF TEMPERATURE FOR ISO BUTANE IS'              /' 113.55 TO 600 K (-255.2 TO 620 F)'                             /' WITH PRESSURES TO 35 MPA (5076 PSIA)')",
     {"THE RANGE OF TEMPERATURE FOR ISO BUTANE IS", "113.55 TO 600 K (-255.2 TO 620 F)", "WITH PRESSURES TO 35 MPA (5076 PSIA)"}},
    {"(' THE RANGE OF TEMPERATURE FOR METHANE IS 90.68 TO 600 K'  /' (-296.45 TO 620 F) WITH PRESSURES TO 200 MPA (29007 PSIA)')",
     {"THE RANGE OF TEMPERATURE FOR METHANE IS 90.68 TO 600 K", "(-296.45 TO 620 F) WITH PRESSURES TO 200 MPA (29007 PSIA)"}},
    {"(' THE RANGE OF TEMPERATURE FOR NITROGEN IS 63.15 TO 1900 K'/' (-346 TO 2960 F) WITH PRESSURES TO 1000 MPA (145034 PSIA)')",
     {"THE RANGE OF TEMPERATURE FOR NITROGEN IS 63.15 TO 1900 K", "(-346 TO 2960 F) WITH PRESSURES TO 1000 MPA (145034 PSIA)"}},
    {"(' THE RANGE OF TEMPERATURE FOR NITROGEN TRIFLUORIDE IS'    ,/' 66.36 TO 500 K (-340.2 T0 440 F) AND  50 MPA (7252 PSIA)')",
     {"THE RANGE OF TEMPERATURE FOR NITROGEN TRIFLUORIDE IS", "66.36 TO 500 K (-340.2 T0 440 F) AND  50 MPA (7252 PSIA)"}},
    {"(' THE RANGE OF TEMPERATURE FOR NORMAL BUTANE IS'           /' 134.68 TO 500 K (-216.9 TO 440 F)'                             /' WITH PRESSURES TO 70 MPA (10153 PSIA)')",
     {"THE RANGE OF TEMPERATURE FOR NORMAL BUTANE IS", "134.68 TO 500 K (-216.9 TO 440 F)", "WITH PRESSURES TO 70 MPA (10153 PSIA)"}},
    {"(' THE RANGE OF TEMPERATURE FOR OXYGEN IS 54.359 TO 400 K'  /' (-361.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)')",
     {"THE RANGE OF TEMPERATURE FOR OXYGEN IS 54.359 TO 400 K", "(-361.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)"}},
    {"(' THE RANGE OF TEMPERATURE FOR PROPANE IS 85.47 TO 600 K'  /' (-305.8 TO 620 F) WITH PRESSURES TO 100 MPA (14504 PSIA)')",
     {"THE RANGE OF TEMPERATURE FOR PROPANE IS 85.47 TO 600 K", "(-305.8 TO 620 F) WITH PRESSURES TO 100 MPA (14504 PSIA)"}},
    {"(' THE TEMPERATURE RANGE FOR ARGON IS 83.8 TO 400 K'        /' (-308.8 TO 260 F) WITH PRESSURES TO 100 MPA (14504 PSIA)')",
     {"THE TEMPERATURE RANGE FOR ARGON IS 83.8 TO 400 K", "(-308.8 TO 260 F) WITH PRESSURES TO 100 MPA (14504 PSIA)"}},
    {"(' THE TEMPERATURE RANGE FOR ETHYLENE IS 104 TO 400 K'      /' (-272.4 TO 260 F) WITH PRESSURES TO 40 MPA (5801 PSIA)')",
     {"THE TEMPERATURE RANGE FOR ETHYLENE IS 104 TO 400 K", "(-272.4 TO 260 F) WITH PRESSURES TO 40 MPA (5801 PSIA)"}},
    {"(' THE TEMPERATURE RANGE FOR HYDROGEN IS 13.8 TO 400 K'     /' (-434.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)')",
     {"THE TEMPERATURE RANGE FOR HYDROGEN IS 13.8 TO 400 K", "(-434.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)"}},
    {"(' TO ENTER WITH TEMPERATURE ENTER \"0\", FOR PRESSURE \"1\"',/)",
     {"TO ENTER WITH TEMPERATURE ENTER \"0\", FOR PRESSURE \"1\"", ""}},
    {"(/' ENTER A NUMBER TO SELECT A FLUID.'/                     ' ANY ENTRY OTHER THAN A NUMBER WILL TERMINATE THE PROGRAM.'/     ' WHEN THE PROGRAM ASKS FOR A PRESSURE, DENSITY AND TEMPERATURE,'/' ENTER ANY TWO AND A ZERO FOR THE THIRD.  TO SELECT ANOTHER'/    ' FLUID ENTER ZERO FOR ALL THREE.')",
     {"", "ENTER A NUMBER TO SELECT A FLUID.", "ANY ENTRY OTHER THAN A NUMBER WILL TERMINATE THE PROGRAM.", "WHEN THE PROGRAM ASKS FOR A PRESSURE, DENSITY AND TEMPERATURE,", "ENTER ANY TWO AND A ZERO FOR THE THIRD.  TO SELECT ANOTHER", "FLUID ENTER ZERO FOR ALL THREE."}},
    {"(//'  THIS PROGRAM PROVIDES THE THERMODYNAMIC PROPERTIES OF 11 FLUIDS',/,'              PARA HYDROGEN, NITROGEN, OXYGEN, ARGON'/'          NITROGEN TRIFLOURIDE, METHANE, ETHANE, ETHYLENE'/    '                 PROPANE, ISO BUTANE AND NORMAL BUTANE'//)",
     {"", "", " THIS PROGRAM PROVIDES THE THERMODYNAMIC PROPERTIES OF 11 FLUIDS", "             PARA HYDROGEN, NITROGEN, OXYGEN, ARGON", "         NITROGEN TRIFLOURIDE, METHANE, ETHANE, ETHYLENE", "                PROPANE, ISO BUTANE AND NORMAL BUTANE", "", ""}},
    {"(//' FOR INFORMATION ON HOW TO USE THIS PROGRAM, ENTER \"0\" ' ' OTHERWISE, ENTER \"1\"'//)",
     {"", "", "FOR INFORMATION ON HOW TO USE THIS PROGRAM, ENTER \"0\"  OTHERWISE, ENTER \"1\"", "", ""}},
    {"(3X,'MPA',3X,'K',6X,'MOL/L',2X,'=== J/MOL ==',2X,'==== ',    'J/MOL-K ===',2X,'M/S',3X,'PA-S',1X,'MW/M-K',2X,'==',/,61X,'E+6')",
     {"  MPA   K      MOL/L  === J/MOL ==  ==== J/MOL-K ===  M/S   PA-S MW/M-K  ==", "                                                            E+6"}},
    {"(3X,'P',5X,'T',6X,'DEN',5X,'E',6X,'H',6X,'S',4X,'CV',4X,     'CP',3X,'SOUND',2X,'VISC',2X,'COND',2X,'DIEL')",
     {"  P     T      DEN     E      H      S    CV    CP   SOUND  VISC  COND  DIEL"}},
    {"(3X,'P',5X,'T',7X,'DENS',3X,'E',8X,'H',5X,'S',5X,'CV',       4X,'CP',2X,'SOUND',1X,'VISC',2X,'COND',2X,'DIEL')",
     {"  P     T       DENS   E        H     S     CV    CP  SOUND VISC  COND  DIEL"}},
    {"(3X,'PSIA',2X,'F',7X,'LB/',3X,'==== BTU/ ===',1X,'======',   ' BTU/ =====',2X,'F/S',3X,'LB/',2X,'BTU/',2X,'==',/,17X,'CU FT',  6X,'LB',14X,'LB-F',13X,'FT-S',1X,'FT-HR-F',/,62X,'E+5')",
     {"  PSIA  F       LB/   ==== BTU/ === ====== BTU/ =====  F/S   LB/  BTU/  ==", "                CU FT      LB              LB-F             FT-S FT-HR-F", "                                                             E+5"}},
  };
  // The comparison is exact, so a difference of a single blank in a prompt or a heading fails and
  // names the format text.
  for (const TextCase& c : cases) EXPECT_EQ(shown(c.fmt), joined(c.lines)) << c.fmt;
}

TEST(FormatTexts, MessagesWithValues) {
  // Temperatures are rounded to the two decimals of their fields: 150.687 shows as 150.69 and
  // -188.4334 as -188.43. The latter fills all seven columns of F7.2, so the only blank before it
  // comes from the literal.
  EXPECT_EQ(shown("(' FOR SATURATION ',F6.2,' < TEMP < ',F6.2,' K',/,           ' OR ',F7.2,"
                  "' < TEMP < ',F7.2,' F',/)",
                  {83.8, 150.687, -308.83, -188.4334}),
            joined({"FOR SATURATION  83.80 < TEMP < 150.69 K", "OR -308.83 < TEMP < -188.43 F", ""}));
  // The stray comma after the slash is an empty item and starts no further record. 13X then leaves
  // twelve visible blanks, since the first goes to carriage control.
  EXPECT_EQ(shown("(' FOR SATURATION,  ',F6.2,' < TEMP < ',F6.2,' K',/,         ,13X,'OR, ',F7.1,"
                  "' < TEMP < ',F7.1,' F.  TRY AGAIN.',/)",
                  {83.8, 150.687, -308.83, -188.4334}),
            joined({"FOR SATURATION,   83.80 < TEMP < 150.69 K",
                    "            OR,  -308.8 < TEMP <  -188.4 F.  TRY AGAIN.", ""}));
  // The lower pressure limit has room for five decimals in F6.5 only while it is below 1. 9.9918
  // rounds to 9.99 and gets two padding blanks from F6.2, in addition to the blank after OR.
  EXPECT_EQ(shown("(' YOUR INPUT PRESSURE IS OUTSIDE THE RANGE OF SATURATION'   ' PRESSURES'/' FOR "
                  "THIS FLUID THE RANGE IS ',F6.5,' TO ',F6.3,    ' MPA'/' OR ',F6.2,' TO ',F6.1,' "
                  "PSIA'/'  TRY AGAIN',/)",
                  {0.068891, 4.863, 9.9918, 705.3}),
            joined({"YOUR INPUT PRESSURE IS OUTSIDE THE RANGE OF SATURATION PRESSURES",
                    "FOR THIS FLUID THE RANGE IS .06889 TO  4.863 MPA", "OR   9.99 TO  705.3 PSIA",
                    " TRY AGAIN", ""}));
  // Without a slash there is one line only, so the expected text is given directly. 12.3456 is
  // .123456 times 10^2 and rounds to .1235E+02.
  EXPECT_EQ(shown("(' REGULA FAILED AT P=',E11.4,' AND T=',F7.2)", {12.3456, 150.5}),
            "REGULA FAILED AT P=  .1235E+02 AND T= 150.50");
  // E17.8 follows the literal with no blank between them. The number takes 13 of its 17 columns,
  // so the gap after IS is the four blanks of padding.
  EXPECT_EQ(shown("(' DENSITY ITERATION FAILED AT P=',F7.2,' AND T=',F7.2,     /' DENSITY RETURNED "
                  "IS',E17.8)",
                  {5.0, 300.0, 12.345678912}),
            joined({"DENSITY ITERATION FAILED AT P=   5.00 AND T= 300.00",
                    "DENSITY RETURNED IS    .12345679E+02"}));
  // F6.0 and F7.0 keep the point even with no decimals, and 14503.7 rounds up to 14504. with the
  // point. The blank that ends the first literal is part of the record and is expected in the
  // output.
  EXPECT_EQ(shown("(' THE INPUT PRESSURE IS OUT OF THE RANGE OF THIS EQUATION '/' THE PRESSURE MUST "
                  "BE BELOW ',F6.0,' MPA OR ',F7.0,' PSIA')",
                  {100.0, 14503.7}),
            joined({"THE INPUT PRESSURE IS OUT OF THE RANGE OF THIS EQUATION ",
                    "THE PRESSURE MUST BE BELOW   100. MPA OR  14504. PSIA"}));
  // 27X and the blank that begins ' OR ' make 28 blanks. Carriage control takes one, so 27 are
  // left in front of OR.
  EXPECT_EQ(shown("(' THE INPUT TEMPERATURE IS OUT OF RANGE'                    /' THE RANGE FOR "
                  "THIS EQUATION IS  ',F6.2,' K   TO ',F6.0,' K',/, 27X,' OR ',F8.2,' F   TO ',F6.0,"
                  "' F')",
                  {83.8, 400.0, -308.83, 260.33}),
            joined({"THE INPUT TEMPERATURE IS OUT OF RANGE",
                    "THE RANGE FOR THIS EQUATION IS   83.80 K   TO   400. K",
                    "                           OR  -308.83 F   TO   260. F"}));
  // -297.4478 rounds to -297.448, eight characters in a field of nine, which supplies the blank
  // after the comma-separated OR.
  EXPECT_EQ(shown("(' SOLID PHASE DETECTED.',/,' FOR THIS PRESSURE,  TEMP'      ' SHOULD EXCEED ',"
                  "F8.3,' K, OR',F9.3,' F')",
                  {90.123456, -297.4478}),
            joined({"SOLID PHASE DETECTED.",
                    "FOR THIS PRESSURE,  TEMP SHOULD EXCEED   90.123 K, OR -297.448 F"}));
  // The vapor density has the narrower F6.4, where .0500 leaves one blank; the liquid and input
  // densities use F8.4. Two blanks show after IS because the literal ends in one and the field
  // starts with another.
  EXPECT_EQ(shown("(' THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO A '    /' DENSITY IN THE "
                  "LIQUID VAPOR COEXISTENCE REGION'                /' THE DENSITY OF THE SATURATED "
                  "VAPOR IS ',F6.4,' MOLES/LITER'    /' THE DENSITY OF THE SATURATED LIQUID IS ',"
                  "F8.4,' MOLES/LITER'   /' AND THE INPUT DENSITY IS ',F8.4,' MOLES/LITER'          "
                  "       /' SATURATED VAPOR IS ASSUMED')",
                  {0.05, 33.5, 10.0}),
            joined({"THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO A ",
                    "DENSITY IN THE LIQUID VAPOR COEXISTENCE REGION",
                    "THE DENSITY OF THE SATURATED VAPOR IS  .0500 MOLES/LITER",
                    "THE DENSITY OF THE SATURATED LIQUID IS  33.5000 MOLES/LITER",
                    "AND THE INPUT DENSITY IS  10.0000 MOLES/LITER", "SATURATED VAPOR IS ASSUMED"}));
  // Close to the message above but laid out differently: the literals end right at IS and all
  // three densities use F8.4, so the blanks before the numbers come from the padding alone.
  EXPECT_EQ(shown("(' THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO'       /' A DENSITY IN THE "
                  "LIQUID VAPOR COEXISTENCE REGION'              /' DENSITY OF THE SATURATED VAPOR "
                  "IS',F8.4,' MOLES/LITER'         /' DENSITY OF THE SATURATED LIQUID IS',F8.4,' "
                  "MOLES/LITER'        /' INPUT DENSITY IS',F8.4,' MOLES/LITER'                     "
                  "     /' SATURATED VAPOR CONDITIONS ARE ASSUMED')",
                  {0.05, 33.5, 10.0}),
            joined({"THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO",
                    "A DENSITY IN THE LIQUID VAPOR COEXISTENCE REGION",
                    "DENSITY OF THE SATURATED VAPOR IS   .0500 MOLES/LITER",
                    "DENSITY OF THE SATURATED LIQUID IS 33.5000 MOLES/LITER",
                    "INPUT DENSITY IS 10.0000 MOLES/LITER", "SATURATED VAPOR CONDITIONS ARE ASSUMED"}));
}

// The shorter formats stop early or skip columns when transport properties or DIEL are absent. The
// common part is kept in one string, and each case appends only what its format adds.
TEST(FormatTexts, ResultLines) {
  // Metric: P T D E H S CV CP SOUND [VISC COND] [DIEL].
  const std::string metric = "   .101 300.00   .041  6232.  8727. 155.0 20.8  29.2  353.";
  // The fields add up to 59 columns, of which 58 are shown. metric is already written without the
  // first column, unlike eng below. 8726.5 is an exact tie and rounds to 8727.
  EXPECT_EQ(shown("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0)",
                  {0.101325, 300.0, 0.040627, 6232.1, 8726.5, 155.02, 20.8, 29.2, 352.9}),
            metric);
  // 13X is one column wider than the two F6.1 fields it stands in for, so DIEL appears one column
  // further right than in the full metric line.
  EXPECT_EQ(shown("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,13X,F8.5)",
                  {0.101325, 300.0, 0.040627, 6232.1, 8726.5, 155.02, 20.8, 29.2, 352.9, 1.000523}),
            metric + "              1.00052");
  // The two transport values are each rounded to one decimal, 22.71 to 22.7 and 17.86 to 17.9.
  EXPECT_EQ(shown("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1)",
                  {0.101325, 300.0, 0.040627, 6232.1, 8726.5, 155.02, 20.8, 29.2, 352.9, 22.71,
                   17.86}),
            metric + "  22.7  17.9");
  // Twelve values feed twelve fields, with 2F7.0 counting as two. 1.000523 takes seven characters
  // in F8.5, which leaves the one blank that separates it from 17.9.
  EXPECT_EQ(shown("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1,F8.5)",
                  {0.101325, 300.0, 0.040627, 6232.1, 8726.5, 155.02, 20.8, 29.2, 352.9, 22.71,
                   17.86, 1.000523}),
            metric + "  22.7  17.9 1.00052");
  // Engineering: the DIEL column stands where it stands in the full line.
  const std::string eng = "    14.7  80.33   .072   95.2  129.1 1.234  .179  .251 1158.";
  // eng holds the full 60-column record, and substr(1) drops the carriage control column in the
  // same way as the console does.
  EXPECT_EQ(shown("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0)",
                  {14.696, 80.33, 0.0724, 95.21, 129.07, 1.234, 0.179, 0.251, 1157.8}),
            eng.substr(1));
  // 11X is exactly the width of the F5.2 and F6.4 fields it replaces, 5 + 6 columns.
  EXPECT_EQ(shown("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,11X,F8.5)",
                  {14.696, 80.33, 0.0724, 95.21, 129.07, 1.234, 0.179, 0.251, 1157.8, 1.000523}),
            eng.substr(1) + "            1.00052");
  // 0.01536 rounds to .0154, five characters in F6.4, and 1.526 to 1.53, four in F5.2, so each
  // keeps one separating blank.
  EXPECT_EQ(shown("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,F5.2,F6.4)",
                  {14.696, 80.33, 0.0724, 95.21, 129.07, 1.234, 0.179, 0.251, 1157.8, 1.526, 0.01536}),
            eng.substr(1) + " 1.53 .0154");
  // Setting this line beside the 11X case shows the alignment: " 1.53 .0154" is eleven characters,
  // so 1.00052 begins in the same column in both.
  EXPECT_EQ(shown("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,F5.2,F6.4,F8.5)",
                  {14.696, 80.33, 0.0724, 95.21, 129.07, 1.234, 0.179, 0.251, 1157.8, 1.526, 0.01536,
                   1.000523}),
            eng.substr(1) + " 1.53 .0154 1.00052");
  // 100000 psia and more fill F8.1: the first digit becomes carriage control
  // ('1', a new page, shown as a new line) and is not shown.
  EXPECT_EQ(shown("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0)",
                  {123456.7, 80.33, 0.0724, 95.21, 129.07, 1.234, 0.179, 0.251, 1157.8}),
            "23456.7" + eng.substr(8));
}

}  // namespace
