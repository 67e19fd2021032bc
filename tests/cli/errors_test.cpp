// Bad input to the command line: one line on standard error naming what was
// wrong, nothing on standard output, status 2 for a usage error and 1 for a
// state the equation rejects (with the dialogue's own message).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"



namespace {

using Args = std::vector<std::string>;

std::string joined(const Args& args) {
  std::string s;
  for (const std::string& a : args) s += a + " ";
  return s;
}

struct UsageCase {
  Args args;
  std::string message;  // the whole line on standard error
};

TEST(CommandLineErrors, UsageErrorsExitTwoWithOneLine) {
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
       "fluidprop table: unknown option \"--D\""},
      {{"state", "argon", "nitrogen", "--P", "1", "--T", "100"},
       "fluidprop state: unexpected argument \"nitrogen\""},
      {{"fluids", "all"}, "fluidprop fluids: unexpected argument \"all\""},
      {{"state", "argon", "--units", "si", "--P", "1", "--T", "100"},
       "fluidprop state: --units: si not in {metric,engineering}"},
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
      {{"state", "argon", "--P", "1"}, "fluidprop state: needs two of --P, --D, --T, got only --P"},
      {{"state", "argon"}, "fluidprop state: needs two of --P, --D, --T, got none"},
      {{"state", "argon", "--P", "1", "--D", "20", "--T", "100"},
       "fluidprop state: takes two of --P, --D, --T, not all three"},
      {{"state", "argon", "--P", "1", "--P", "2", "--T", "100"},
       "fluidprop state: --P: At Most 1 required but received 2"},
      {{"sat", "argon"}, "fluidprop sat: needs --T or --P"},
      {{"sat", "argon", "--T", "100", "--P", "0.3"},
       "fluidprop sat: takes one of --T and --P, not both"},
      {{"table", "argon", "--T", "100:200:5"}, "fluidprop table: --P is required"},
      {{"sattable", "argon"}, "fluidprop sattable: --T is required"},
      {{"state", "--P", "1", "--T", "100"}, "fluidprop state: FLUID is required"},
  };
  for (const UsageCase& c : cases) {
    const cli_test::Outcome o = cli_test::run(c.args);
    EXPECT_EQ(o.status, 2) << joined(c.args);
    EXPECT_EQ(o.out, "") << joined(c.args);
    EXPECT_EQ(o.err, c.message + "\n") << joined(c.args);
  }
}

// A rejected state exits 1 with the library's words: what, the value, the
// limit and the unit (argon: 100 MPa, 83.8 to 400 K; the equation's
// critical point 150.95 K).
TEST(CommandLineErrors, RejectedStatesExitOneWithWhatAndTheLimit) {
  struct Rejected {
    Args args;
    std::string starts;  // the message after "fluidprop <command>: "
  };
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
       "temperature 160 K is above the equation's critical temperature"},
      {{"table", "argon", "--P", "1", "--T", "100:500:10", "--format", "json"},
       "temperature 500 K is above the upper limit 400 K of argon"},
  };
  for (const Rejected& c : cases) {
    const cli_test::Outcome o = cli_test::run(c.args);
    EXPECT_EQ(o.status, 1) << joined(c.args);
    EXPECT_EQ(o.out, "") << joined(c.args);
    const std::string prefix = "fluidprop " + c.args[0] + ": ";
    EXPECT_EQ(o.err.substr(0, prefix.size() + c.starts.size()), prefix + c.starts)
        << joined(c.args) << "\n" << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
  }
}

TEST(CommandLineErrors, UnreadableCoefficientFileExitsOne) {
  const cli_test::Outcome o =
      cli_test::run({"state", "./no-such-file.COF", "--P", "1", "--T", "300"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "fluidprop state: cannot open coefficient file ./no-such-file.COF\n");
}

TEST(CommandLine, HelpAndVersionOnStandardOutput) {
  struct Case {
    Args args;
    std::string begins;
  };
  const Case cases[] = {
      {{"--help"},
       "fluidprop: thermodynamic and transport properties of eleven fluids.\nUsage: fluidprop"},
      {{"-h"},
       "fluidprop: thermodynamic and transport properties of eleven fluids.\nUsage: fluidprop"},
      {{"state", "--help"},
       "one state by two of --P, --D, --T (the third is solved)\nUsage: fluidprop state"},
      {{"sat", "--help"}, "the saturated liquid and vapour at --T or --P\nUsage: fluidprop sat"},
      {{"table", "--help"}, "an isobar: --P and --T START:END:STEP\nUsage: fluidprop table"},
      {{"sattable", "--help"},
       "saturation over --T START:END:STEP, liquid then vapour\nUsage: fluidprop sattable"},
      {{"fluids", "--help"}, "the eleven fluids with their ranges\nUsage: fluidprop fluids"},
      {{"--version"}, "fluidprop 1.0\n"},
  };
  for (const Case& c : cases) {
    const cli_test::Outcome o = cli_test::run(c.args);
    EXPECT_EQ(o.status, 0) << joined(c.args);
    EXPECT_EQ(o.err, "") << joined(c.args);
    EXPECT_EQ(o.out.compare(0, c.begins.size(), c.begins), 0) << joined(c.args) << "\n" << o.out;
  }
}

}  // namespace
