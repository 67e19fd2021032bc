// The command line's states by any two of --P --T --D --E --H --S --Q: the
// C++ API's states to the last bit in every unit system, the units in the
// CSV header and the JSON, and the errors of pairs it does not take.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "fluidprop/fluidprop.h"

namespace {

namespace fp = fluidprop;
using Args = std::vector<std::string>;

// The fields of one CSV record (quoted fields with doubled quotes).
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      out.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// A CSV answer of one state: {name: cell} and {name: unit} from the header
// "NAME [UNIT]".
struct Record {
  std::map<std::string, std::string> cell, unit;
};
Record record(const std::string& csv) {
  const std::size_t end = csv.find('\n');
  const std::vector<std::string> head = fields(csv.substr(0, end));
  const std::string second = csv.substr(end + 1, csv.find('\n', end + 1) - end - 1);
  const std::vector<std::string> values = fields(second);
  Record r;
  for (std::size_t k = 0; k < head.size() && k < values.size(); ++k) {
    const std::size_t open = head[k].find(" [");
    const std::string name = head[k].substr(0, open);
    r.cell[name] = values[k];
    if (open != std::string::npos) r.unit[name] = head[k].substr(open + 2, head[k].size() - open - 3);
  }
  return r;
}

// v to 20 significant bits, so that its short decimal text is the same
// double for the command line's reader.
double short_value(double v) {
  int e = 0;
  const double m = std::frexp(v, &e);
  return std::ldexp(std::round(std::ldexp(m, 20)), e - 20);
}
std::string text(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

double value(const fp::State& s, char c) {
  switch (c) {
    case 'P': return s.P;
    case 'T': return s.T;
    case 'D': return s.D;
    case 'E': return s.E;
    case 'H': return s.H;
    case 'S': return s.S;
    default: return s.Q;
  }
}

const fp::InputPair kPairs[] = {
    fp::InputPair::PT, fp::InputPair::DT, fp::InputPair::PD, fp::InputPair::PH,
    fp::InputPair::PS, fp::InputPair::PE, fp::InputPair::HS, fp::InputPair::TS,
    fp::InputPair::DH, fp::InputPair::DS, fp::InputPair::DE, fp::InputPair::TQ,
    fp::InputPair::PQ, fp::InputPair::TH};

// Each pair of options from a liquid, a gas and a mixture: the CSV holds the
// API's state of the same two values (in the same units) to the last bit.
TEST(CliPairs, EveryPairIsTheApisState) {
  struct System {
    fp::UnitSystem units;
    const char* name;
  };
  for (const System u : {System{fp::UnitSystem::Molar, "molar"}, System{fp::UnitSystem::Mass, "mass"},
                         System{fp::UnitSystem::SI, "si"},
                         System{fp::UnitSystem::Engineering, "engineering"}}) {
    const fp::Fluid f("nitrogen", u.units);
    const fp::Fluid molar("nitrogen");
    const std::vector<fp::State> from = {molar.state_pt(5.0, 90.0), molar.state_pt(1.0, 200.0),
                                         molar.state(fp::InputPair::TQ, 100.0, 0.4)};
    for (const fp::State& m : from) {
      const double M = molar.molar_mass();
      const fp::State src = f.state_dt(fp::from_molar(u.units, fp::Quantity::Density, m.D, M),
                                       fp::from_molar(u.units, fp::Quantity::Temperature, m.T, M));
      const bool mixture = src.phase == fp::Phase::TwoPhase;
      for (fp::InputPair pair : kPairs) {
        const char* l = fp::input_pair_name(pair);
        if ((pair == fp::InputPair::PT) == mixture || (l[1] == 'Q' && !mixture)) continue;
        const double a = short_value(value(src, l[0])), b = short_value(value(src, l[1]));
        SCOPED_TRACE(std::string(u.name) + " " + l + " " + text(a) + " " + text(b));
        const fp::State s = f.state(pair, a, b);
        const cli_test::Outcome o =
            cli_test::run({"state", "nitrogen", "--units", u.name, std::string("--") + l[0], text(a),
                           std::string("--") + l[1], text(b), "--format", "csv"});
        ASSERT_EQ(o.status, 0) << o.err;
        const Record r = record(o.out);
        const std::map<std::string, double> expect = {
            {"T", s.T},   {"D", s.D},   {"E", s.E},   {"H", s.H},     {"S", s.S},
            {"Z", s.Z},   {"G", s.G},   {"A", s.A},   {"JT", s.JT},   {"KT", s.KT},
            {"KAPPA", s.KAPPA}, {"BETA", s.BETA},     {"NU", s.NU},   {"ALPHA", s.ALPHA}};
        for (const auto& [name, v] : expect) {
          const std::string& cell = r.cell.at(name);
          if (std::isnan(v)) {
            EXPECT_TRUE(cell == "nan" || cell.empty()) << name << " " << cell;
          } else {
            EXPECT_EQ(std::stod(cell), v) << name;
          }
        }
        if (mixture) {
          EXPECT_EQ(std::stod(r.cell.at("Q")), s.Q);
        }
        EXPECT_EQ(r.cell.at("phase"), fp::phase_name(s.phase));
      }
    }
  }
}
// The units of each column in the CSV header and the JSON, by system;
// metric, the old name, is molar.
TEST(CliPairs, UnitsInTheHeaderAndTheJson) {
  struct Case {
    const char* units;
    std::map<std::string, std::string> expect;
  };
  const std::vector<Case> cases = {
      {"molar", {{"P", "MPa"}, {"D", "mol/L"}, {"H", "J/mol"}, {"JT", "K/MPa"}, {"NU", "m2/s"}}},
      {"metric", {{"P", "MPa"}, {"D", "mol/L"}, {"H", "J/mol"}, {"KT", "1/MPa"}}},
      {"mass", {{"P", "MPa"}, {"D", "kg/m3"}, {"H", "kJ/kg"}, {"S", "kJ/(kg K)"}, {"G", "kJ/kg"}}},
      {"si", {{"P", "Pa"}, {"D", "kg/m3"}, {"H", "J/kg"}, {"VISC", "Pa s"}, {"JT", "K/Pa"}}},
      {"engineering", {{"P", "psia"}, {"T", "F"}, {"H", "Btu/lb"}, {"BETA", "1/F"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    const cli_test::Outcome o = cli_test::run(
        {"state", "argon", "--units", c.units, "--P", "1", "--T", "200", "--format", "csv"});
    ASSERT_EQ(o.status, 0) << o.err;
    const Record r = record(o.out);
    for (const auto& [name, unit] : c.expect) EXPECT_EQ(r.unit.at(name), unit) << name;
    const cli_test::Outcome j = cli_test::run(
        {"state", "argon", "--units", c.units, "--P", "1", "--T", "200", "--format", "json"});
    ASSERT_EQ(j.status, 0) << j.err;
    for (const auto& [name, unit] : c.expect)
      EXPECT_NE(j.out.find("\"" + name + "\": \"" + unit + "\""), std::string::npos) << name;
  }
  EXPECT_EQ(cli_test::run({"state", "argon", "--units", "metric", "--P", "1", "--T", "300"}).out,
            cli_test::run({"state", "argon", "--units", "molar", "--P", "1", "--T", "300"}).out);
}

struct Refused {
  Args args;
  int status;
  std::vector<const char*> words;  // standard error holds each
};

// What the command line refuses, with its exit status and its words.
TEST(CliPairs, PairsItDoesNotTakeAndStatesThatAreNot) {
  const std::vector<Refused> cases = {
      {{"--E", "1", "--T", "100"}, 2, {"--T --E is not a pair", "--P --H", "--T --Q"}},
      {{"--P", "1", "--T", "100", "--H", "3"}, 2, {"takes two of", "not 3"}},
      {{"--H", "3"}, 2, {"needs two of", "got only --H"}},
      {{"--P", "1", "--H", "1e7"}, 1, {"enthalpy 10000000 J/mol", "pressure 1 MPa", "from "}},
      {{"--T", "100", "--Q", "2"}, 1, {"quality 2", "from 0 to 1"}},
      {{"--P", "1", "--H", "1e4", "--units", "mass"}, 2, {"text report", "csv or json"}},
      {{"--P", "1", "--H", "x"}, 2, {"--H", "not a number"}},
  };
  for (const Refused& c : cases) {
    Args args = {"state", "argon"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const cli_test::Outcome o = cli_test::run(args);
    SCOPED_TRACE(o.err);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.out, "");
    for (const char* w : c.words) EXPECT_NE(o.err.find(w), std::string::npos) << w;
  }
}

// The text report of a mixture by (P, H) is the dialogue's line of its
// state with the quality beside it.
TEST(CliPairs, TextOfAMixture) {
  const cli_test::Outcome o =
      cli_test::run({"state", "nitrogen", "--P", "0.1", "--H", "1500"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("quality"), std::string::npos) << o.out;
}

}  // namespace
