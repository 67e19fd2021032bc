// Bad input to the command line: one line on standard error naming what was
// wrong, nothing on standard output, status 2 for a usage error and 1 for a
// state the equation rejects (with the dialogue's own message).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"



namespace {

using Args = std::vector<std::string>;

// Joins the arguments only to label a failed check. Nothing is quoted or escaped, so an empty
// argument shows up as a doubled space and a control character reaches the test log as it is.
std::string joined(const Args& args) {
  std::string s;
  for (const std::string& a : args) s += a + " ";
  return s;
}

// The message is kept without its line end, which the loop below adds before comparing. It is
// compared whole, so a change of wording in the program has to be made here too.
struct UsageCase {
  Args args;
  std::string message;  // the whole line on standard error
};

// The tail of the unknown fluid message, for a row that is about how the name is escaped and not
// about the list. The fluids stand in menu order, so adding or moving one changes this text and
// the rows that spell the list out.
const std::string kFluids =
    "the fluids are para-hydrogen, nitrogen, oxygen, argon, nitrogen trifluoride, methane, "
    "ethane, ethylene, propane, isobutane, normal butane, or their menu numbers 1 to 11";

// The program's prefix depends on how far the request was understood: "fluidprop state: " once a
// command is recognised, plain "fluidprop: " when there is none or it is unknown, as with "stat".
TEST(CommandLineErrors, UsageErrorsExitTwoWithOneLine) {
  // A step is too small when adding it leaves the start unchanged in double arithmetic. Doubles
  // near 1e10 lie about 2e-6 apart, so 1e10 + 1e-10 is still 1e10; near 300 they lie about 5.7e-14
  // apart, so -300 + 1e-14 is still -300. In the escaping rows a doubled backslash in the expected
  // text is one backslash in the output. The bytes C2 9B are well-formed UTF-8 but encode a
  // control character, so they are escaped, while C3 A9, a printable letter, passes through
  // unchanged.
  const UsageCase cases[] = {
      // unknown fluid, command, option
      {{"state", "xenon", "--P", "1", "--T", "100"},
       "fluidprop state: unknown fluid \"xenon\"; the fluids are para-hydrogen, nitrogen, oxygen, "
       "argon, nitrogen trifluoride, methane, ethane, ethylene, propane, isobutane, normal butane, "
       "or their menu numbers 1 to 11"},
      {{"sat", "12", "--T", "100"},
       "fluidprop sat: unknown fluid \"12\"; the fluids are para-hydrogen, nitrogen, oxygen, "
       "argon, nitrogen trifluoride, methane, ethane, ethylene, propane, isobutane, normal butane, "
       "or their menu numbers 1 to 11"},
      {{"stat", "argon", "--P", "1"},
       "fluidprop: unknown command \"stat\"; the commands are state, sat, table, sattable, fluids "
       "(fluidprop --help)"},
      {{"--units", "metric"},
       "fluidprop: no command given; the commands are state, sat, table, sattable, fluids "
       "(fluidprop --help)"},
      {{"state", "argon", "--P", "1", "--X", "3", "--T", "100"},
       "fluidprop state: unknown option \"--X\""},
      {{"table", "argon", "--P", "1", "--D", "3", "--T", "100:200:5"},
       "fluidprop table: takes --P P --T START:END:STEP (an isobar), --T T --P START:END:STEP (an "
       "isotherm) or --D D --T START:END:STEP (an isochore)"},
      {{"state", "argon", "nitrogen", "--P", "1", "--T", "100"},
       "fluidprop state: unexpected argument \"nitrogen\""},
      {{"fluids", "all"}, "fluidprop fluids: unexpected argument \"all\""},
      {{"state", "argon", "--units", "imperial", "--P", "1", "--T", "100"},
       "fluidprop state: --units: imperial not in {molar,metric,mass,si,engineering}"},
      {{"state", "argon", "--units", "si", "--P", "1", "--T", "100"},
       "fluidprop state: the text report is the dialogue's, in molar (metric) or engineering "
       "units; --format csv or json gives si units"},
      {{"state", "argon", "--format", "xml", "--P", "1", "--T", "100"},
       "fluidprop state: --format: xml not in {text,csv,json}"},
      // malformed numbers
      {{"state", "argon", "--P", "1O", "--T", "100"},
       "fluidprop state: --P: \"1O\" is not a number"},
      {{"state", "argon", "--P", "1,5", "--T", "100"},
       "fluidprop state: --P: \"1,5\" is not a number"},
      {{"state", "argon", "--P", "1", "--T", "nan"},
       "fluidprop state: --T: \"nan\" is not a number"},
      {{"state", "argon", "--D", "inf", "--T", "100"},
       "fluidprop state: --D: \"inf\" is not a number"},
      {{"state", "argon", "--P", "", "--T", "100"}, "fluidprop state: --P: \"\" is not a number"},
      {{"sat", "argon", "--T", "1e999"},
       "fluidprop sat: --T: \"1e999\" is beyond the range of a double"},
      {{"state", "argon", "--P", "1", "--T", "100:200:5"},
       "fluidprop state: --T: \"100:200:5\" is not a number"},
      {{"table", "argon", "--P", "1", "--T", "100:200"},
       "fluidprop table: --T: \"100:200\" is not START:END:STEP (e.g. 100:300:5)"},
      {{"table", "argon", "--P", "1", "--T", "100:200:5:1"},
       "fluidprop table: --T: \"100:200:5:1\" is not START:END:STEP (e.g. 100:300:5)"},
      {{"sattable", "argon", "--T", "90:x:5"}, "fluidprop sattable: --T: \"x\" is not a number"},
      {{"table", "argon", "--P", "1", "--T", "100:200:0"},
       "fluidprop table: --T: the step must be positive, not 0"},
      {{"sattable", "argon", "--T", "100:90:-1"},
       "fluidprop sattable: --T: the step must be positive, not -1"},
      {{"state", "argon", "--D", "-2", "--T", "100"},
       "fluidprop state: --D: the density must be positive, not -2"},
      // missing or extra properties
      {{"state", "argon", "--P", "1"},
       "fluidprop state: needs two of --P, --T, --D, --E, --H, --S, --Q, got only --P"},
      {{"state", "argon"}, "fluidprop state: needs two of --P, --T, --D, --E, --H, --S, --Q, got none"},
      {{"state", "argon", "--P", "1", "--D", "20", "--T", "100"},
       "fluidprop state: takes two of --P, --T, --D, --E, --H, --S, --Q, not 3 (--P --T --D)"},
      {{"state", "argon", "--P", "1", "--P", "2", "--T", "100"},
       "fluidprop state: --P: At Most 1 required but received 2"},
      {{"sat", "argon"}, "fluidprop sat: needs --T or --P"},
      {{"sat", "argon", "--T", "100", "--P", "0.3"},
       "fluidprop sat: takes one of --T and --P, not both"},
      {{"table", "argon", "--T", "100:200:5"}, "fluidprop table: takes --P P --T START:END:STEP (an isobar), --T T --P START:END:STEP (an "
       "isotherm) or --D D --T START:END:STEP (an isochore)"},
      {{"table", "argon", "--P", "1", "--T", "100"}, "fluidprop table: takes --P P --T START:END:STEP (an isobar), --T T --P START:END:STEP (an "
       "isotherm) or --D D --T START:END:STEP (an isochore)"},
      {{"table", "argon", "--P", "1:2:1", "--T", "100:200:5"}, "fluidprop table: takes --P P --T START:END:STEP (an isobar), --T T --P START:END:STEP (an "
       "isotherm) or --D D --T START:END:STEP (an isochore)"},
      {{"table", "argon", "--D", "3:4:1", "--T", "100"}, "fluidprop table: takes --P P --T START:END:STEP (an isobar), --T T --P START:END:STEP (an "
       "isotherm) or --D D --T START:END:STEP (an isochore)"},
      {{"sattable", "argon"},
       "fluidprop sattable: takes one of --T START:END:STEP and --P START:END:STEP"},
      {{"sattable", "argon", "--T", "90:100:1", "--P", "1:2:1"},
       "fluidprop sattable: takes one of --T START:END:STEP and --P START:END:STEP"},
      {{"table", "argon", "--T", "150", "--P", "1:0.5:0.1"},
       "fluidprop table: --P: the start 1 is above the end 0.5; the rows go up from the start"},
      {{"table", "argon", "--T", "150", "--P", "1e10:2e10:1e-10"},
       "fluidprop table: --P: the step is too small to change the pressure at 1e+10 MPa"},
      {{"table", "argon", "--D", "0", "--T", "100:200:5"},
       "fluidprop table: --D: the density must be positive, not 0"},
      {{"sattable", "argon", "--P", "0.1:1:x"}, "fluidprop sattable: --P: \"x\" is not a number"},
      {{"state", "--P", "1", "--T", "100"}, "fluidprop state: FLUID is required"},
      // a phase is one of three, never "both" by default
      {{"sat", "argon", "--T", "100", "--phase", "vapr"},
       "fluidprop sat: --phase: \"vapr\" is not liquid, vapour (vapor) or both"},
      {{"sattable", "argon", "--T", "90:100:1", "--phase", ""},
       "fluidprop sattable: --phase: \"\" is not liquid, vapour (vapor) or both"},
      // ranges without rows, or with one row over and over
      {{"table", "argon", "--P", "1", "--T", "300:200:1"},
       "fluidprop table: --T: the start 300 is above the end 200; the rows go up from the start"},
      {{"sattable", "argon", "--T", "100.5:100.4:1"},
       "fluidprop sattable: --T: the start 100.5 is above the end 100.4; the rows go up from "
       "the start"},
      {{"table", "argon", "--P", "1", "--T", "100:200:1e-300"},
       "fluidprop table: --T: the step is too small to change the temperature at 100 K"},
      {{"sattable", "argon", "--units", "engineering", "--T", "-300:-200:1e-14"},
       "fluidprop sattable: --T: the step is too small to change the temperature at -300 F"},
      {{"table", "argon", "--P", "1", "--T", "100:200:1", "--max-rows", "0"},
       "fluidprop table: --max-rows: Value 0 not in range 1 to 1000000"},
      // one unit system and one format per request
      {{"--units", "metric", "state", "argon", "--units", "engineering", "--P", "1", "--T", "300"},
       "fluidprop state: --units is given both before and after the command; give it once"},
      {{"--format", "csv", "sat", "argon", "--T", "100", "--format", "csv"},
       "fluidprop sat: --format is given both before and after the command; give it once"},
      // echoed arguments on one line: control characters, quotes, backslashes
      // and bytes that are not UTF-8 escaped, UTF-8 as it is
      {{"state", "ar\ngon", "--P", "1", "--T", "100"},
       "fluidprop state: unknown fluid \"ar\\ngon\"; " + kFluids},
      {{"state", "argon", "--P", "1\x1b[2J", "--T", "100"},
       "fluidprop state: --P: \"1\\x1B[2J\" is not a number"},
      {{"state", "argon", "--P", "1", "--T", "1\"\\"},
       "fluidprop state: --T: \"1\\\"\\\\\" is not a number"},
      {{"stat\r"},
       "fluidprop: unknown command \"stat\\r\"; the commands are state, sat, table, sattable, "
       "fluids (fluidprop --help)"},
      {{"state", "argon", "--X\t"}, "fluidprop state: unknown option \"--X\\t\""},
      {{"state", "argon", "x\xff\xc2\x9b\x7f"},
       "fluidprop state: unexpected argument \"x\\xFF\\xC2\\x9B\\x7F\""},
      {{"state", "argon", "\xc3\xa9"}, "fluidprop state: unexpected argument \"\xc3\xa9\""},
      {{"state", "argon", "--units", "si\n", "--P", "1", "--T", "100"},
       "fluidprop state: --units: si\\n not in {molar,metric,mass,si,engineering}"},
  };
  // The checks are EXPECT and not ASSERT, so one wrong row does not hide the rows after it; each
  // failure carries its arguments to tell the rows apart.
  for (const UsageCase& c : cases) {
    const cli_test::Outcome o = cli_test::run(c.args);
    EXPECT_EQ(o.status, 2) << joined(c.args);
    // Whoever pipes the output into another program must not receive half a report along with the
    // error.
    EXPECT_EQ(o.out, "") << joined(c.args);
    // Equality with a single line end at the close also proves the one-line rule: a usage text
    // after the message, or an echoed line end left unescaped, would fail here.
    EXPECT_EQ(o.err, c.message + "\n") << joined(c.args);
  }
}

// A rejected state exits 1 with the library's words: what, the value, the
// limit and the unit (argon: 100 MPa, 83.8 to 400 K; the equation's
// critical point 150.95 K); a table names its first row outside.
TEST(CommandLineErrors, RejectedStatesExitOneWithWhatAndTheLimit) {
  // Unlike the usage cases, the message is matched only from its start, because some of these
  // lines go on with digits or limits that the equation computes.
  struct Rejected {
    Args args;
    // Cut off before the digits that depend on the calculation, as in "pressure 439.7". In
    // engineering units the message is still in the library's own: 30000 psia is 30000 / 14.695949
    // * 0.101325, about 206.842 MPa.
    std::string starts;    // the message after "fluidprop <command>: "
    // Ends in a comma and a space, since the loop appends "is outside the range: " directly. The
    // default lets the single-state cases leave it out.
    std::string row = "";  // for a table, its first row outside the range
  };
  // Row numbers count from 1, so row n lies at start + (n - 1) * step: 90 + 13 * 5 = 155 K is row
  // 14, and 100 + 31 * 10 = 410 K is row 32, the row at exactly 400 K being still allowed. A
  // saturation table counts temperatures or pressures here, not the separate liquid and vapour
  // lines.
  const Rejected cases[] = {
      {{"state", "argon", "--P", "150", "--T", "300"},
       "pressure 150 MPa is above the upper limit 100 MPa of argon"},
      {{"state", "argon", "--P", "0", "--T", "300"}, "pressure 0 MPa is not positive"},
      {{"state", "argon", "--P", "1", "--T", "500"},
       "temperature 500 K is above the upper limit 400 K of argon"},
      {{"state", "argon", "--P", "1", "--T", "60"},
       "temperature 60 K is below the lower limit 83.8 K of argon"},
      {{"state", "argon", "--P", "50", "--T", "84"},
       "pressure 50 MPa at temperature 84 K is above the melting pressure "},
      {{"state", "argon", "--D", "30", "--T", "600"}, "pressure 439.7"},  // p(30 mol/L, 600 K)
      {{"state", "argon", "--units", "engineering", "--P", "30000", "--T", "80"},
       "pressure 206.842"},
      {{"state", "nitrogen", "--P", "1e-06", "--D", "36.5"},
       "no temperature from 63.15 K to 1900 K gives pressure 1e-06 MPa at density 36.5 mol/L"},
      {{"sat", "argon", "--T", "200"},
       "temperature 200 K is above the equation's critical temperature 150.9"},
      {{"sat", "argon", "--P", "10"}, "pressure 10 MPa is outside the saturation range of argon"},
      {{"sattable", "argon", "--T", "90:160:5", "--format", "csv"},
       "temperature 155 K is above the equation's critical temperature 150.9",
       "row 14 of the table, at 155 K, "},
      {{"table", "argon", "--P", "1", "--T", "100:500:10", "--format", "json"},
       "temperature 410 K is above the upper limit 400 K of argon",
       "row 32 of the table, at 410 K, "},
      {{"table", "argon", "--T", "300", "--P", "10:200:10", "--format", "csv"},
       "pressure 110 MPa is above the upper limit 100 MPa of argon",
       "row 11 of the table, at 110 MPa, "},
      {{"table", "argon", "--D", "30", "--T", "100:400:50"},
       "pressure ",  // above 100 MPa from about 240 K
       "row 4 of the table, at 250 K, "},
      {{"sattable", "argon", "--P", "1:6:1", "--format", "json"},
       "pressure 5 MPa is outside the saturation range of argon",
       "row 5 of the table, at 5 MPa, "},
  };
  for (const Rejected& c : cases) {
    const cli_test::Outcome o = cli_test::run(c.args);
    EXPECT_EQ(o.status, 1) << joined(c.args);
    // This holds for tables whose first rows are good as well: the argon saturation table has 13
    // valid temperatures before 155 K, and none of them may be printed.
    EXPECT_EQ(o.out, "") << joined(c.args);
    const std::string which = c.row.empty() ? "" : c.row + "is outside the range: ";
    // Takes the command from the first argument, so a case added above must begin with the command
    // and not with an option such as --units.
    const std::string prefix = "fluidprop " + c.args[0] + ": " + which;
    // A message shorter than expected makes substr return what there is, so the check fails with
    // both texts shown instead of throwing.
    EXPECT_EQ(o.err.substr(0, prefix.size() + c.starts.size()), prefix + c.starts)
        << joined(c.args) << "\n" << o.err;
    // The first line end must also be the last character. For an empty string both sides would be
    // npos, so it is the prefix check above that rules out a silent failure.
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
  }
}

// A fluid given as a path that cannot be opened is a failure of the run, status 1, whereas an
// unknown name such as "xenon" is a usage error, status 2. The path is relative, so the directory
// the program runs in must not hold a file of this name.
TEST(CommandLineErrors, UnreadableCoefficientFileExitsOne) {
  const cli_test::Outcome o =
      cli_test::run({"state", "./no-such-file.COF", "--P", "1", "--T", "300"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "fluidprop state: cannot open coefficient file ./no-such-file.COF\n");
  // A path with a line end in it is named on one line.
  const cli_test::Outcome odd = cli_test::run({"state", "./a\nb.COF", "--P", "1", "--T", "300"});
  EXPECT_EQ(odd.status, 1);
  // The expected text holds a backslash and the letter n, the same escaping that the usage errors
  // apply to echoed arguments.
  EXPECT_EQ(odd.err, "fluidprop state: cannot open coefficient file ./a\\nb.COF\n");
}

// A range whose end lies past a limit that no row reaches is a table; the
// first row past the limit is named in the request's units.
TEST(CommandLineErrors, RowsOutsideTheRangeAreNamed) {
  // The end, 400.005 K, is above argon's 400 K limit, but the rows are 390, 395 and 400 K and the
  // next would be 405 K. The limit is therefore applied to the rows, not to the end as typed.
  const cli_test::Outcome within =
      cli_test::run({"table", "argon", "--P", "1", "--T", "390:400.005:5", "--format", "csv"});
  EXPECT_EQ(within.status, 0) << within.err;
  // Three rows and the CSV header make the four lines.
  EXPECT_EQ(split_lines(within.out).size(), 4u) << within.out;  // 390, 395, 400 K
  // The very first row is already too cold: (-380 - 32) / 1.8 + 273.15 = 44.2611 K, against a
  // lower limit of 83.8 K.
  const cli_test::Outcome below =
      cli_test::run({"table", "argon", "--P", "1", "--T", "-380:100:10", "--units", "engineering"});
  EXPECT_EQ(below.status, 1);
  EXPECT_EQ(below.out, "");
  // Two units meet in one line: the row is named in the degrees F of the request, while the
  // library's own message after the colon stays in kelvin.
  EXPECT_EQ(below.err,
            "fluidprop table: row 1 of the table, at -380 F, is outside the range: temperature "
            "44.26111111 K is below the lower limit 83.8 K of argon\n");
}

// Every failed write of standard output, by any request, is said on
// standard error with a status that is not 0.
TEST(CommandLineErrors, AnOutputThatCannotBeWrittenFails) {
  // One request for each kind of output, since help, version, report, list and dialogue may each
  // end the program by a different route, and each route has to notice the failed write.
  const Args cases[] = {
      {},  // the dialogue (its input empty)
      {"--help"},
      {"--version"},
      {"table", "--help"},
      {"state", "argon", "--P", "1", "--T", "300"},
      {"fluids", "--format", "json"},
  };
  for (const Args& args : cases) {
    // Standard output goes to /dev/full, a Linux device on which every write fails as if the disk
    // were full. Short output such as the version can sit in a buffer until it is flushed, so the
    // failure may appear only at the very end of the run.
    const cli_test::Outcome o = cli_test::run(args, cli_test::program(), "/dev/full");
    EXPECT_NE(o.status, 0) << joined(args);
    // A process that exits by itself reports 0 to 255, so -1 cannot be the program's own status
    // and must not pass for a reported failure.
    EXPECT_NE(o.status, -1) << joined(args);
    const std::string said = "fluidprop: the output could not be written\n";
    EXPECT_GE(o.err.size(), said.size()) << joined(args);
    // Only the end of standard error is compared, so other text may come before the message. The
    // min keeps the start from wrapping below zero: with 50 characters and a message of 43 the
    // comparison starts at 7, with 10 characters it starts at 0 and simply fails.
    EXPECT_EQ(o.err.substr(o.err.size() - std::min(o.err.size(), said.size())), said)
        << joined(args);
  }
}

// Help that was asked for is a result and not an error, hence status 0 and an empty standard
// error.
TEST(CommandLine, HelpAndVersionOnStandardOutput) {
  struct Case {
    Args args;
    // Only the opening is fixed, so the list of options after the usage line can change without
    // touching this test.
    std::string begins;
  };
  // Help for a command needs none of its required arguments: "state --help" succeeds without a
  // fluid, though "state" with only --P and --T is refused with "FLUID is required".
  const Case cases[] = {
      {{"--help"},
       "fluidprop: thermodynamic and transport properties of eleven fluids.\nUsage: fluidprop"},
      {{"-h"},
       "fluidprop: thermodynamic and transport properties of eleven fluids.\nUsage: fluidprop"},
      {{"state", "--help"},
       "one state by two of --P, --T, --D, --E, --H, --S, --Q (the rest is solved)\nUsage: "
       "fluidprop state"},
      {{"sat", "--help"}, "the saturated liquid and vapour at --T or --P\nUsage: fluidprop sat"},
      {{"table", "--help"},
       "an isobar (--P, --T START:END:STEP), an isotherm (--T, --P START:END:STEP) or an isochore "
       "(--D, --T START:END:STEP)\nUsage: fluidprop table"},
      {{"sattable", "--help"},
       "saturation over --T START:END:STEP or --P START:END:STEP, liquid then vapour\n"
       "Usage: fluidprop sattable"},
      {{"fluids", "--help"}, "the eleven fluids with their ranges\nUsage: fluidprop fluids"},
      {{"--version"}, "fluidprop 1.0\n"},
  };
  for (const Case& c : cases) {
    const cli_test::Outcome o = cli_test::run(c.args);
    EXPECT_EQ(o.status, 0) << joined(c.args);
    EXPECT_EQ(o.err, "") << joined(c.args);
    // compare returns 0 only when the output starts with the whole expected text; output that is
    // too short gives a nonzero result and does not throw.
    EXPECT_EQ(o.out.compare(0, c.begins.size(), c.begins), 0) << joined(c.args) << "\n" << o.out;
  }
}

}  // namespace
