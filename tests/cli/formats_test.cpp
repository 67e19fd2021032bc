// CSV from the command line carries the library's values to the last bit,
// in both unit systems, every property the fluid's data carry, the quality
// and the status;
// fluids are found by their names and short forms.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "fluidprop/fluidprop.h"


namespace {

namespace fp = fluidprop;
using Args = std::vector<std::string>;

// The fields of one CSV record (quoted fields with doubled quotes).
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// A value a binary double holds exactly (a multiple of 1/1024) and its
// exact decimal text, so that the typed value is the same number for any
// correct reader.
double exact(double x) { return std::round(x * 1024.0) / 1024.0; }
std::string text(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.10f", v);
  return b;
}

// The correlations each fluid's coefficient file carries (the data's own
// README): viscosity, conductivity, dielectric constant.
struct Carried {
  bool visc, cond, diel;
};
const Carried kCarried[12] = {
    {},
    {false, false, true},   // para-hydrogen: no first-density viscosity term, no conductivity
    {true, true, true},     // nitrogen
    {true, true, true},     // oxygen
    {true, true, true},     // argon
    {false, false, false},  // nitrogen trifluoride: none
    {true, true, true},     // methane
    {true, true, true},     // ethane
    {true, false, true},    // ethylene: no critical term of its conductivity
    {true, true, true},     // propane
    {true, true, true},     // isobutane
    {true, true, true},     // normal butane
};

const char* const kMetricHeader =
    "phase,P [MPa],T [K],D [mol/L],E [J/mol],H [J/mol],S [J/(mol K)],CV [J/(mol K)],"
    "CP [J/(mol K)],SOUND [m/s],VISC [uPa s],COND [W/(m K)],DIEL [-],Q [-],Z [-],G [J/mol],"
    "A [J/mol],JT [K/MPa],KT [1/MPa],BETA [1/K],KAPPA [-],PRANDTL [-],NU [m2/s],ALPHA [m2/s],"
    "status,notice";
const char* const kEngineeringHeader =
    "phase,P [psia],T [F],D [lb/ft3],E [Btu/lb],H [Btu/lb],S [Btu/(lb F)],CV [Btu/(lb F)],"
    "CP [Btu/(lb F)],SOUND [ft/s],VISC [1e-5 lb/(ft s)],COND [Btu/(ft h F)],DIEL [-],Q [-],"
    "Z [-],G [Btu/lb],A [Btu/lb],JT [F/psia],KT [1/psia],BETA [1/F],KAPPA [-],PRANDTL [-],"
    "NU [ft2/s],ALPHA [ft2/s],status,notice";

double parsed(const std::string& got) {
  if (got == "nan") return NAN;
  double v = 0.0;
  const auto r = std::from_chars(got.data(), got.data() + got.size(), v);
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == got.data() + got.size()) << got;
  return v;
}

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

class CsvValues : public ::testing::TestWithParam<std::tuple<int, bool>> {
 protected:
  void SetUp() override {
    menu = std::get<0>(GetParam());
    metric = std::get<1>(GetParam());
  }

  // A value typed for the request (column 0 P, 1 T, 2 D) and the library's
  // input made of it: a state still holding the input shows the typed value.
  struct Given {
    int column;
    double typed, input;
  };

  // The CSV of a request against the library's states for it.
  void check(Args args, const fp::Fluid& f, const std::vector<fp::State>& states,
             const std::vector<Given>& given) {
    std::string what;
    for (const std::string& a : args) what += a + " ";
    SCOPED_TRACE(what);
    args.insert(args.end(), {"--format", "csv", "--units", metric ? "metric" : "engineering"});
    const cli_test::Outcome o = cli_test::run(args);
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> lines = split_lines(o.out);
    ASSERT_EQ(lines.size(), states.size() + 1);
    EXPECT_EQ(lines[0], metric ? kMetricHeader : kEngineeringHeader);
    const Carried& carried = kCarried[menu];
    for (std::size_t i = 0; i < states.size(); ++i) {
      const fp::State& s = states[i];
      const std::vector<std::string> field = csv_fields(lines[i + 1]);
      ASSERT_EQ(field.size(), 26u) << lines[i + 1];
      EXPECT_EQ(field[0], fp::phase_name(s.phase));
      std::vector<std::optional<double>> want;
      if (metric) {
        want = {s.P, s.T, s.D, s.E, s.H, s.S, s.CV, s.CP, s.SOUND, s.VISC, s.COND, s.DIEL};
      } else {
        const fp::EngineeringState e = f.to_engineering(s);
        want = {e.P, e.T, e.D, e.E, e.H, e.S, e.CV, e.CP, e.SOUND, e.VISC, e.COND, e.DIEL};
      }
      const double held[3] = {s.P, s.T, s.D};
      for (const Given& g : given)
        if (held[g.column] == g.input) want[static_cast<std::size_t>(g.column)] = g.typed;
      EXPECT_EQ(want[9].has_value(), carried.visc);
      EXPECT_EQ(want[10].has_value(), carried.cond);
      EXPECT_EQ(want[11].has_value(), carried.diel);
      for (std::size_t k = 0; k < want.size(); ++k) {
        const std::string& got = field[k + 1];
        if (!want[k]) {
          EXPECT_EQ(got, "") << "column " << k + 1 << " of row " << i + 1;
          continue;
        }
        EXPECT_TRUE(same(parsed(got), *want[k]))
            << "column " << k + 1 << " of row " << i + 1 << ": " << got;
      }
      // The quality where there is one, the status flags by name.
      if (std::isnan(s.Q))
        EXPECT_EQ(field[13], "");
      else
        EXPECT_EQ(parsed(field[13]), s.Q);
      // The derived properties: the library's in molar units; the
      // dimensionless ones in either. The transport numbers where the data
      // carry viscosity and conductivity.
      const double derived[] = {s.Z, s.G, s.A, s.JT, s.KT, s.BETA, s.KAPPA, s.PRANDTL, s.NU,
                                s.ALPHA};
      const bool dimensionless[] = {true, false, false, false, false,
                                    false, true, true, false, false};
      for (std::size_t k = 0; k < 10; ++k) {
        const std::string& got = field[14 + k];
        const bool carried_here = k == 7   ? carried.visc && carried.cond
                                  : k == 8 ? carried.visc
                                  : k == 9 ? carried.cond
                                           : true;
        if (!carried_here) {
          EXPECT_EQ(got, "") << "derived column " << k;
          continue;
        }
        if (metric || dimensionless[k]) {
          EXPECT_TRUE(same(parsed(got), derived[k])) << "derived column " << k << ": " << got;
        }
      }
      std::string status;
      for (const std::string& name : fp::status_names(s.status))
        status += (status.empty() ? "" : " ") + name;
      EXPECT_EQ(field[24], status);
      // The notice on one line, its lines in order.
      const std::string& notice = field[25];
      EXPECT_EQ(notice.empty(), s.notice.empty()) << notice;
      EXPECT_EQ(notice.find('\n'), std::string::npos);
      std::size_t at = 0, from = 0;
      while (from < s.notice.size()) {
        std::size_t end = s.notice.find('\n', from);
        if (end == std::string::npos) end = s.notice.size();
        std::string line = s.notice.substr(from, end - from);
        line = line.substr(line.find_first_not_of(' '));
        at = notice.find(line, at);
        EXPECT_NE(at, std::string::npos) << "\"" << line << "\" not in " << notice;
        from = end + 1;
      }
    }
  }

  // Typed values in the request's units and the library's inputs from them.
  double P_in(double typed) const { return metric ? typed : fp::psia_to_mpa(typed); }
  double T_in(double typed) const { return metric ? typed : fp::degf_to_k(typed); }
  double dT_in(double typed) const { return metric ? typed : fp::degf_step_to_k(typed); }
  double P_typed(double mpa) const { return exact(metric ? mpa : mpa / 0.101325 * 14.695949); }
  double T_typed(double k) const { return exact(metric ? k : (k - 273.15) * 1.8 + 32.0); }

  int menu = 0;
  bool metric = true;
};

TEST_P(CsvValues, EqualTheLibrarysToTheLastBit) {
  const fp::Fluid f = fp::Fluid::from_menu_number(menu);
  const std::string n = std::to_string(menu);
  const double Tc = f.critical_temperature(), Ttp = f.triple_point_temperature();
  const double Pc = f.critical_pressure(), M = f.molar_mass();
  const double w = Tc - Ttp, T1 = Ttp + 0.7 * w;
  const double P = P_typed(2.0 * Pc), Psat = P_typed(0.5 * Pc), T = T_typed(T1);
  const double D_typed =
      exact(metric ? f.critical_density() : f.critical_density() * M / 16.01846371);
  const double D_in = metric ? D_typed : fp::lbft3_to_moll(D_typed, M);

  const Given typed_P{0, P, P_in(P)}, typed_T{1, T, T_in(T)};
  check({"state", n, "--P", text(P), "--T", text(T)}, f, {f.state_pt(P_in(P), T_in(T))},
        {typed_P, typed_T});
  // Inside the liquid-vapour region: a two-phase state with its quality, at
  // the density typed.
  const fp::State coexisting = f.state_dt(D_in, T_in(T));
  ASSERT_EQ(coexisting.phase, fp::Phase::TwoPhase);
  check({"state", n, "--D", text(D_typed), "--T", text(T)}, f, {coexisting},
        {{2, D_typed, D_in}, typed_T});
  const fp::State gas = f.state_pt(P_in(Psat), f.critical_temperature() * 1.05);
  const double Dg = exact(metric ? gas.D : gas.D * M / 16.01846371);
  const double Dg_in = metric ? Dg : fp::lbft3_to_moll(Dg, M);
  const Given typed_Psat{0, Psat, P_in(Psat)};
  check({"state", n, "--P", text(Psat), "--D", text(Dg)}, f, {f.state_pd(P_in(Psat), Dg_in)},
        {typed_Psat, {2, Dg, Dg_in}});

  const fp::Saturation by_t = f.saturation_t(T_in(T)), by_p = f.saturation_p(P_in(Psat));
  check({"sat", n, "--T", text(T)}, f, {by_t.liquid, by_t.vapour}, {typed_T});
  check({"sat", n, "--P", text(Psat), "--phase", "vapour"}, f, {by_p.vapour}, {typed_Psat});

  const double T9 = T_typed(T1 + 20.0), step = exact(metric ? 5.0 : 9.0);
  check({"table", n, "--P", text(P), "--T", text(T) + ":" + text(T9) + ":" + text(step)}, f,
        f.isobar(P_in(P), T_in(T), T_in(T9), dT_in(step)), {typed_P, typed_T});

  const double Ta = T_typed(T1 - 0.2 * w), Tb = T_typed(T1 + 0.2 * w);
  const double dt = exact(metric ? 0.1 * w : 0.18 * w);
  std::vector<fp::State> rows;
  for (const fp::Saturation& s : f.saturation_table(T_in(Ta), T_in(Tb), dT_in(dt))) {
    rows.push_back(s.liquid);
    rows.push_back(s.vapour);
  }
  check({"sattable", n, "--T", text(Ta) + ":" + text(Tb) + ":" + text(dt)}, f, rows,
        {{1, Ta, T_in(Ta)}});

  // An isotherm, an isochore and saturation by pressure: each row the
  // library's own state at its sum of steps, taken in the library's units.
  const double Pa = P_typed(0.2 * Pc), Pb = P_typed(2.0 * Pc), dP = P_typed(0.3 * Pc);
  const auto pressures = [&](double from, double to, double by) {
    std::vector<double> at;
    const double end = P_in(to), step = P_in(by);
    for (double p = P_in(from); p <= end + step * 1e-6; p += step) at.push_back(std::min(p, end));
    return at;
  };
  const double Tgas = T_typed(1.05 * Tc);
  rows.clear();
  for (double p : pressures(Pa, Pb, dP)) rows.push_back(f.state_pt(p, T_in(Tgas)));
  check({"table", n, "--T", text(Tgas), "--P", text(Pa) + ":" + text(Pb) + ":" + text(dP)}, f,
        rows, {{1, Tgas, T_in(Tgas)}, {0, Pa, P_in(Pa)}});
  rows.clear();
  for (double t = T_in(T); t <= T_in(T9) + 0.01; t += dT_in(step))
    rows.push_back(f.state_dt(Dg_in, std::min(t, T_in(T9))));
  check({"table", n, "--D", text(Dg), "--T", text(T) + ":" + text(T9) + ":" + text(step)}, f,
        rows, {{2, Dg, Dg_in}, typed_T});
  const double Pd = P_typed(0.8 * Pc);
  rows.clear();
  for (double p : pressures(Pa, Pd, dP)) {
    const fp::Saturation s = f.saturation_p(p);
    rows.push_back(s.liquid);
    rows.push_back(s.vapour);
  }
  check({"sattable", n, "--P", text(Pa) + ":" + text(Pd) + ":" + text(dP)}, f, rows,
        {{0, Pa, P_in(Pa)}});
}

INSTANTIATE_TEST_SUITE_P(EveryFluid, CsvValues,
                         ::testing::Combine(::testing::Range(1, 12), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           return "menu" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_metric" : "_engineering");
                         });

// Names in any case, short forms and menu numbers name the same fluid.
TEST(CommandLine, FluidNamesShortFormsAndNumbers) {
  struct Case {
    std::vector<std::string> names;
    int menu;
    const char* name;
  };
  const Case cases[] = {
      {{"parahydrogen", "para-hydrogen", "Para Hydrogen", "H2", "1"}, 1, "para-hydrogen"},
      {{"nitrogen", "n2", "N2", "2"}, 2, "nitrogen"},
      {{"oxygen", "O2", "3"}, 3, "oxygen"},
      {{"argon", "Ar", "AR", "ARGON", "4"}, 4, "argon"},
      {{"nitrogen trifluoride", "NF3", "5"}, 5, "nitrogen trifluoride"},
      {{"methane", "ch4", "CH4", "6"}, 6, "methane"},
      {{"ethane", "C2H6", "7"}, 7, "ethane"},
      {{"ethylene", "c2h4", "8"}, 8, "ethylene"},
      {{"propane", "C3H8", "9"}, 9, "propane"},
      {{"isobutane", "iso butane", "10"}, 10, "isobutane"},
      {{"nbutane", "normal butane", "n-butane", "11"}, 11, "normal butane"},
  };
  for (const Case& c : cases) {
    const fp::Fluid f = fp::Fluid::from_menu_number(c.menu);
    const std::string T = text(exact(f.critical_temperature() * 1.1));
    const std::string first =
        cli_test::run({"state", c.names.front(), "--P", "1", "--T", T, "--format", "json"}).out;
    EXPECT_NE(first.find(std::string("\"fluid\": \"") + c.name + "\""), std::string::npos) << first;
    for (const std::string& name : c.names) {
      const cli_test::Outcome o =
          cli_test::run({"state", name, "--P", "1", "--T", T, "--format", "json"});
      EXPECT_EQ(o.status, 0) << name << ": " << o.err;
      EXPECT_EQ(o.out, first) << name;
    }
  }
}

// Values given in engineering units are shown as typed, not as converted to
// metric units and back (100 F came back as 99.99999999999994, 500 psia as
// 500.00000000000006); a value the library replaced is its own.
TEST(CommandLine, TypedValuesAreShownAsTyped) {
  struct Case {
    Args args;
    std::vector<std::string> first;  // the first CSV fields after the phase
  };
  const Case cases[] = {
      {{"state", "ch4", "--P", "500", "--T", "100"}, {"500", "100"}},
      {{"state", "nitrogen", "--P", "14.7", "--T", "-300.1"}, {"14.7", "-300.1"}},
      {{"sat", "argon", "--T", "-250"}, {"", "-250"}},
      {{"table", "argon", "--P", "1000", "--T", "-200:-190:5"}, {"1000", "-200"}},
  };
  for (const Case& c : cases) {
    Args args = c.args;
    args.insert(args.end(), {"--units", "engineering", "--format", "csv"});
    const cli_test::Outcome o = cli_test::run(args);
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> field = csv_fields(split_lines(o.out).at(1));
    for (std::size_t k = 0; k < c.first.size(); ++k) {
      if (c.first[k].empty()) continue;  // the liquid's pressure, not typed
      EXPECT_EQ(field[k + 1], c.first[k]) << args[0] << " " << k;
    }
  }
  // Text: the fields of the typed values.
  const cli_test::Outcome text =
      cli_test::run({"state", "ch4", "--units", "engineering", "--P", "500", "--T", "100"});
  EXPECT_EQ(split_lines(text.out).back().compare(0, 15, "   500.0 100.00"), 0) << text.out;
}

// The phases of a saturation request by name, any case, vapour also as
// "vapor": the CSV rows are the saturated phases asked for.
TEST(CommandLine, PhaseNamesInAnyCaseAndSpelling) {
  struct Case {
    std::vector<std::string> spellings;
    std::vector<std::string> phases;
  };
  const Case cases[] = {
      {{"vapour", "vapor", "VAPOR", "Vapour"}, {"saturated vapour"}},
      {{"liquid", "LIQUID"}, {"saturated liquid"}},
      {{"both", "Both"}, {"saturated liquid", "saturated vapour"}},
  };
  for (const Case& c : cases) {
    for (const char* command : {"sat", "sattable"}) {
      const std::string T = std::string(command) == "sat" ? "100" : "100:100:1";
      for (const std::string& spelling : c.spellings) {
        const cli_test::Outcome o =
            cli_test::run({command, "argon", "--T", T, "--phase", spelling, "--format", "csv"});
        ASSERT_EQ(o.status, 0) << spelling << ": " << o.err;
        const std::vector<std::string> lines = split_lines(o.out);
        ASSERT_EQ(lines.size(), c.phases.size() + 1) << command << " " << spelling;
        for (std::size_t i = 0; i < c.phases.size(); ++i)
          EXPECT_EQ(csv_fields(lines[i + 1])[0], c.phases[i]) << command << " " << spelling;
      }
    }
  }
}

// Tables longer than the dialogue's 500 rows: cut with a word on standard
// error, or made whole with --max-rows. The rows step from the start by
// the step; each is the library's state at its temperature. The last rows
// may pass the end by up to 0.01 K, here the limit too (row 501 of 100 K
// by 0.10172 K is 150.86000000000013 K, above argon's 150.86 K; row 501 of
// 349.14 K is a hair above its 400 K): the saturation's are made as the
// rows before them (up to the equation's own critical temperature), the
// isobar's is a temperature the library has no state for.
TEST(CommandLine, LongTablesAreCutAloudOrMadeWhole) {
  const std::string more = " (--max-rows N for up to N rows)\n";
  struct Case {
    Args args;
    std::size_t rows;
    std::string note;
    double start = 0.0, step = 0.0;
  };
  const Case cases[] = {
      {{"table", "nitrogen", "--P", "1", "--T", "70:1900:1"},
       500,
       "fluidprop table: the range has more than 500 rows; the table stops at 569 K" + more,
       70.0, 1.0},
      {{"table", "nitrogen", "--P", "1", "--T", "70:1900:1", "--max-rows", "1830"},
       1830,
       "fluidprop table: the range has more than 1830 rows; the table stops at 1899 K" + more,
       70.0, 1.0},
      {{"table", "nitrogen", "--P", "1", "--T", "70:1900:1", "--max-rows", "1831"},
       1831, "", 70.0, 1.0},
      {{"sattable", "argon", "--T", "84:150:0.1", "--phase", "vapour"},
       500,
       "fluidprop sattable: the range has more than 500 rows; the table stops at 133.9 K" + more,
       84.0, 0.1},
      {{"sattable", "argon", "--T", "84:150:0.1", "--max-rows", "661", "--phase", "vapour"},
       661, "", 84.0, 0.1},
      {{"sattable", "argon", "--T", "100:150.86:0.10172", "--max-rows", "600", "--phase",
        "vapour"},
       501, "", 100.0, 0.10172},
      // Its last row passes TMAX by a rounding (400.0000000000001 K), which
      // the library has no state for: the table ends before it, and says so.
      {{"table", "argon", "--P", "1", "--T", "349.14:400:0.10172", "--max-rows", "600"},
       500,
       "fluidprop table: the table ends at row 500: the equation has no state at row 501, "
       "400 K\n",
       349.14, 0.10172},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    SCOPED_TRACE(what);
    Args args = c.args;
    args.insert(args.end(), {"--format", "csv"});
    const cli_test::Outcome o = cli_test::run(args);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, c.note);
    const std::vector<std::string> lines = split_lines(o.out);
    ASSERT_EQ(lines.size(), c.rows + 1);
    const bool table = c.args[0] == "table";
    const fp::Fluid f(c.args[1]);
    double T = c.start;
    for (std::size_t i = 1; i < lines.size(); ++i, T += c.step) {
      const std::vector<std::string> field = csv_fields(lines[i]);
      ASSERT_EQ(std::stod(field[2]), T) << lines[i];
      const double limit = table ? f.max_temperature() : f.critical_temperature();
      if (T > limit) continue;  // no state of its own past the limit
      const fp::State want = table ? f.state_pt(1.0, T) : f.saturation_t(T).vapour;
      EXPECT_EQ(std::stod(field[1]), want.P) << lines[i];
      // A table solves each row from the one before, to the solver's
      // tolerance: about 1e-7 of the density, 1e-5 next to the critical
      // point; a row's step changes it far more.
      EXPECT_NEAR(std::stod(field[3]), want.D, 1e-4 * want.D) << lines[i];
    }
  }
}

}  // namespace
