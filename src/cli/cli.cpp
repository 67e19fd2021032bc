// The one-shot command line: the arguments parsed by CLI11, one request
// answered through the library, the answer written in one of three formats.
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/output.h"
#include "fluidprop/fluidprop.h"
#include "format/format.h"

namespace fluidprop::detail {

namespace {

namespace fp = fluidprop;

// An argument that does not make a request: exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const char* const kCommands = "state, sat, table, sattable, fluids";

// What the arguments say, numbers still as typed.
struct Request {
  std::string command;
  std::string units = "metric";
  std::string format = "text";
  std::string fluid;
  std::string P, D, T;
  std::string phase = "both";
  const CLI::App* parsed = nullptr;  // the command's parser, which knows what was given

  bool metric() const { return units == "metric"; }
  bool has(const char* option) const { return parsed->count(option) > 0; }
};

// A number as the dialogue reads one (sign, digits, point, an exponent with
// E or D); "nan", "inf" and values beyond a double are not numbers.
double number(const std::string& option, const std::string& text) {
  double v = 0.0;
  const int code = parse_free_real(text, &v);
  if (code == ERR_VALUE_RANGE)
    throw UsageError(option + ": \"" + text + "\" is beyond the range of a double");
  if (code != 0) throw UsageError(option + ": \"" + text + "\" is not a number");
  return v;
}

struct Range {
  double start, end, step;
};

// START:END:STEP, the step positive (as typed, before any unit conversion).
Range range(const std::string& option, const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t colon = text.find(':', from);
    parts.push_back(text.substr(from, colon == std::string::npos ? colon : colon - from));
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  if (parts.size() != 3)
    throw UsageError(option + ": \"" + text + "\" is not START:END:STEP (e.g. 100:300:5)");
  const Range r{number(option, parts[0]), number(option, parts[1]), number(option, parts[2])};
  if (!(r.step > 0.0)) throw UsageError(option + ": the step must be positive, not " + parts[2]);
  return r;
}

fp::Fluid load(const std::string& name) {
  try {
    return fp::Fluid(name);
  } catch (const fp::Error& e) {
    if (e.kind() != fp::Error::Kind::UnknownFluid) throw;
    std::string known;
    for (const std::string& n : fp::fluid_names()) known += (known.empty() ? "" : ", ") + n;
    throw UsageError(std::string(e.what()) + "; the fluids are " + known +
                     ", or their menu numbers 1 to " + std::to_string(fp::fluid_names().size()));
  }
}

// Engineering inputs to the library's units, as the dialogue converts them.
double pressure(const Request& r, double v) { return r.metric() ? v : fp::psia_to_mpa(v); }
double temperature(const Request& r, double v) { return r.metric() ? v : fp::degf_to_k(v); }
double step(const Request& r, double v) { return r.metric() ? v : fp::degf_step_to_k(v); }

// The states of a request and the fluid they belong to.
struct Answer {
  std::optional<fp::Fluid> fluid;
  std::vector<fp::State> states;
};

// The saturated phases asked for, liquid first.
void add_saturation(std::vector<fp::State>& out, const fp::Saturation& s,
                    const std::string& phase) {
  if (phase != "vapour") out.push_back(s.liquid);
  if (phase != "liquid") out.push_back(s.vapour);
}

// state: two of P, D, T; the third solved by the library.
void run_state(const Request& r, Answer& a) {
  const bool p = r.has("--P"), d = r.has("--D"), t = r.has("--T");
  const int n = p + d + t;
  if (n == 3) throw UsageError("takes two of --P, --D, --T, not all three");
  if (n < 2) {
    std::string got = p ? "--P" : d ? "--D" : t ? "--T" : "";
    throw UsageError("needs two of --P, --D, --T" +
                     (got.empty() ? std::string(", got none") : ", got only " + got));
  }
  const double P = p ? number("--P", r.P) : 0.0;
  const double D = d ? number("--D", r.D) : 0.0;
  if (d && !(D > 0.0)) throw UsageError("--D: the density must be positive, not " + r.D);
  const double T = t ? number("--T", r.T) : 0.0;
  const fp::Fluid& fluid = a.fluid.emplace(load(r.fluid));
  const double M = fluid.molar_mass();
  const double Di = r.metric() ? D : fp::lbft3_to_moll(D, M);
  if (p && t)
    a.states = {fluid.state_pt(pressure(r, P), temperature(r, T))};
  else if (d && t)
    a.states = {fluid.state_dt(Di, temperature(r, T))};
  else
    a.states = {fluid.state_pd(pressure(r, P), Di)};
}

// sat: both saturated phases (or one) at a temperature or a pressure.
void run_sat(const Request& r, Answer& a) {
  const bool p = r.has("--P"), t = r.has("--T");
  if (p && t) throw UsageError("takes one of --T and --P, not both");
  if (!p && !t) throw UsageError("needs --T or --P");
  const double v = t ? number("--T", r.T) : number("--P", r.P);
  const fp::Fluid& fluid = a.fluid.emplace(load(r.fluid));
  add_saturation(a.states,
                 t ? fluid.saturation_t(temperature(r, v)) : fluid.saturation_p(pressure(r, v)),
                 r.phase);
}

// table: an isobar over a temperature range.
void run_table(const Request& r, Answer& a) {
  const double P = number("--P", r.P);
  const Range T = range("--T", r.T);
  const fp::Fluid& fluid = a.fluid.emplace(load(r.fluid));
  a.states =
      fluid.isobar(pressure(r, P), temperature(r, T.start), temperature(r, T.end), step(r, T.step));
}

// sattable: saturation over a temperature range, each temperature's
// liquid then vapour.
void run_sattable(const Request& r, Answer& a) {
  const Range T = range("--T", r.T);
  const fp::Fluid& fluid = a.fluid.emplace(load(r.fluid));
  for (const fp::Saturation& s :
       fluid.saturation_table(temperature(r, T.start), temperature(r, T.end), step(r, T.step)))
    add_saturation(a.states, s, r.phase);
}

OutputFormat format_of(const Request& r) {
  if (r.format == "csv") return OutputFormat::Csv;
  if (r.format == "json") return OutputFormat::Json;
  return OutputFormat::Text;
}

// Answers the request on out; throws UsageError or fluidprop::Error before
// anything is written.
void answer(const Request& r, std::ostream& out) {
  if (r.command == "fluids") {
    std::vector<fp::Fluid> fluids;
    const int count = static_cast<int>(fp::fluid_names().size());
    for (int k = 1; k <= count; ++k) fluids.push_back(fp::Fluid::from_menu_number(k));
    write_fluids(out, fluids, r.metric(), format_of(r));
    return;
  }
  Answer a;
  if (r.command == "state") run_state(r, a);
  if (r.command == "sat") run_sat(r, a);
  if (r.command == "table") run_table(r, a);
  if (r.command == "sattable") run_sattable(r, a);
  write_states(out, StateList{*a.fluid, std::move(a.states), r.metric()}, format_of(r));
}

void add_output_options(CLI::App& app, Request& r) {
  app.add_option("--units", r.units,
                 "metric (MPa, K, mol/L; the default) or engineering "
                 "(psia, F, lb/ft3), for input and output")
      ->transform(CLI::IsMember({"metric", "engineering"}, CLI::ignore_case));
  app.add_option("--format", r.format, "text (the dialogue's report; the default), csv or json")
      ->transform(CLI::IsMember({"text", "csv", "json"}, CLI::ignore_case));
}

void add_fluid(CLI::App& app, Request& r) {
  app.add_option("FLUID", r.fluid,
                 "a fluid by name (any case: argon, Ar, n2, ch4, parahydrogen, nbutane, ...) or "
                 "by menu number 1 to " + std::to_string(fp::fluid_names().size()))
      ->type_name("")
      ->required();
}

void add_phase(CLI::App& app, Request& r) {
  app.add_option("--phase", r.phase, "liquid, vapour or both (the default)")
      ->transform(CLI::IsMember(
          std::map<std::string, std::string>{
              {"liquid", "liquid"}, {"vapour", "vapour"}, {"vapor", "vapour"}, {"both", "both"}},
          CLI::ignore_case));
}

const char* const kExitStatus =
    "Exit status: 0 answered, 1 a state outside the range of the equation (or a\n"
    "coefficient file that cannot be read), 2 a usage error.";

// Examples, then the exit status, as the footer of a help text.
std::string footer(const std::string& examples) {
  return "Example" + std::string(examples.find('\n') != std::string::npos ? "s" : "") + ":\n" +
         examples + "\n" + kExitStatus;
}

// CLI11's message, except for arguments left over: the first of them named
// in the order typed.
std::string parse_error_text(const CLI::App& app, const CLI::ParseError& e) {
  if (dynamic_cast<const CLI::ExtrasError*>(&e) == nullptr) return e.what();
  const std::vector<std::string> extra = app.remaining(true);
  if (extra.empty()) return e.what();
  const std::string& first = extra.front();
  if (first.size() > 1 && first[0] == '-') return "unknown option \"" + first + "\"";
  return "unexpected argument \"" + first + "\"";
}

// The commands, their arguments and their help texts, bound to r.
void define_commands(CLI::App& app, Request& r) {
  app.set_version_flag("--version", std::string("fluidprop ") + fp::version());
  add_output_options(app, r);

  CLI::App* state =
      app.add_subcommand("state", "one state by two of --P, --D, --T (the third is solved)");
  add_fluid(*state, r);
  state->add_option("-P,--P", r.P, "pressure, MPa (psia)")->type_name("NUMBER");
  state->add_option("-D,--D", r.D, "density, mol/L (lb/ft3)")->type_name("NUMBER");
  state->add_option("-T,--T", r.T, "temperature, K (F)")->type_name("NUMBER");
  add_output_options(*state, r);

  CLI::App* sat = app.add_subcommand("sat", "the saturated liquid and vapour at --T or --P");
  add_fluid(*sat, r);
  sat->add_option("-P,--P", r.P, "pressure, MPa (psia)")->type_name("NUMBER");
  sat->add_option("-T,--T", r.T, "temperature, K (F)")->type_name("NUMBER");
  add_phase(*sat, r);
  add_output_options(*sat, r);

  CLI::App* table = app.add_subcommand("table", "an isobar: --P and --T START:END:STEP");
  add_fluid(*table, r);
  table->add_option("-P,--P", r.P, "pressure, MPa (psia)")->type_name("NUMBER")->required();
  table
      ->add_option(
          "-T,--T", r.T,
          "temperatures, K (F): rows from START by STEP while T <= END + 0.01 K, at most 500")
      ->type_name("START:END:STEP")
      ->required();
  add_output_options(*table, r);

  CLI::App* sattable =
      app.add_subcommand("sattable", "saturation over --T START:END:STEP, liquid then vapour");
  add_fluid(*sattable, r);
  sattable
      ->add_option("-T,--T", r.T,
                   "temperatures, K (F), from the triple to the critical point; rows as in table")
      ->type_name("START:END:STEP")
      ->required();
  add_phase(*sattable, r);
  add_output_options(*sattable, r);

  CLI::App* fluids = app.add_subcommand("fluids", "the eleven fluids with their ranges");
  add_output_options(*fluids, r);

  state->footer(
      footer("  fluidprop state argon --P 10 --T 120\n"
             "  fluidprop state nitrogen --D 5 --T 100 --format json\n"
             "  fluidprop state ch4 --units engineering --P 500 --T 100"));
  sat->footer(
      footer("  fluidprop sat nitrogen --T 100\n  fluidprop sat propane --P 0.5 --phase vapour"));
  table->footer(footer("  fluidprop table methane --P 5 --T 100:300:5 --format csv"));
  sattable->footer(footer("  fluidprop sattable argon --T 90:150:1"));
  fluids->footer(footer("  fluidprop fluids --units engineering"));
  app.footer(
      footer("  fluidprop state argon --P 10 --T 120\n"
             "  fluidprop sat nitrogen --T 100 --format csv\n"
             "  fluidprop table methane --P 5 --T 100:300:5 --format json\n"
             "  fluidprop sattable argon --T 90:150:1 --phase liquid\n"
             "  fluidprop fluids\n"
             "fluidprop COMMAND --help tells more of a command; without arguments\n"
             "fluidprop runs its interactive dialogue."));
}

}  // namespace

int cli_main(int argc, char** argv) {
  Request r;
  CLI::App app{"fluidprop: thermodynamic and transport properties of eleven fluids.", "fluidprop"};
  define_commands(app, r);

  // An unknown first word is a command misspelt, not a stray argument.
  if (argc > 1 && argv[1][0] != '-') {
    const std::string first = argv[1];
    const auto named = [&](CLI::App* sub) { return sub->check_name(first); };
    if (app.get_subcommands(named).empty()) {
      std::cerr << "fluidprop: unknown command \"" << first << "\"; the commands are " << kCommands
                << " (fluidprop --help)\n";
      return 2;
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, std::cout, std::cerr);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, std::cout, std::cerr);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, std::cout, std::cerr);
  } catch (const CLI::ParseError& e) {
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    std::cerr << "fluidprop" << (chosen.empty() ? "" : " " + chosen.front()->get_name()) << ": "
              << parse_error_text(app, e) << '\n';
    return 2;
  }
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  if (chosen.empty()) {
    std::cerr << "fluidprop: no command given; the commands are " << kCommands
              << " (fluidprop --help)\n";
    return 2;
  }
  r.command = chosen.front()->get_name();
  r.parsed = chosen.front();

  try {
    answer(r, std::cout);
  } catch (const UsageError& e) {
    std::cerr << "fluidprop " << r.command << ": " << e.what() << '\n';
    return 2;
  } catch (const fp::Error& e) {
    std::cerr << "fluidprop " << r.command << ": " << one_line(e.what()) << '\n';
    return e.kind() == fp::Error::Kind::OutOfRange || e.kind() == fp::Error::Kind::File ? 1 : 2;
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "fluidprop: the output could not be written\n";
    return 1;
  }
  return 0;
}

}  // namespace fluidprop::detail
