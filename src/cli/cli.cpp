// The one-shot command line: the arguments parsed by CLI11, one request
// answered through the library, the answer written in one of three formats.
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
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

// A table's rows when --max-rows does not say otherwise: the dialogue's.
constexpr int kDefaultRows = 500;

// What the arguments say, numbers still as typed.
struct Request {
  std::string command;
  std::string units = "molar";
  std::string format = "text";
  std::string fluid;
  std::string P, D, T, E, H, S, Q;
  std::string phase = "both";
  int max_rows = kDefaultRows;
  const CLI::App* parsed = nullptr;  // the command's parser, which knows what was given
  fp::UnitSystem system = fp::UnitSystem::Molar;  // of units, once parsed

  bool metric() const { return system == fp::UnitSystem::Molar; }
  bool has(const char* option) const { return parsed->count(option) > 0; }
};

// --units: molar, mass, si or engineering; metric, the name of earlier
// versions, is molar.
fp::UnitSystem system_of(const std::string& units) {
  return units == "metric" ? fp::UnitSystem::Molar : fp::parse_unit_system(units);
}

// A number as the dialogue reads one (sign, digits, point, an exponent with
// E or D); "nan", "inf" and values beyond a double are not numbers.
double number(const std::string& option, const std::string& text) {
  double v = 0.0;
  const int code = parse_free_real(text, &v);
  if (code == ERR_VALUE_RANGE)
    throw UsageError(option + ": " + quoted(text) + " is beyond the range of a double");
  if (code != 0) throw UsageError(option + ": " + quoted(text) + " is not a number");
  return v;
}

// A number in a message: up to ten significant digits.
std::string shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

struct Range {
  double start, end, step;
};

// START:END:STEP, the step positive and the start not above the end (as
// typed, before any unit conversion).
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
    throw UsageError(option + ": " + quoted(text) + " is not START:END:STEP (e.g. 100:300:5)");
  const Range r{number(option, parts[0]), number(option, parts[1]), number(option, parts[2])};
  if (!(r.step > 0.0)) throw UsageError(option + ": the step must be positive, not " + parts[2]);
  if (r.start > r.end)
    throw UsageError(option + ": the start " + parts[0] + " is above the end " + parts[1] +
                     "; the rows go up from the start");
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

// Inputs in the request's units to the library's (engineering ones as the
// dialogue converts them); M the molar mass, for the kinds per mass.
double in_library(const Request& r, fp::Quantity q, double v, double M = 0.0) {
  return fp::to_molar(r.system, q, v, M);
}
double pressure(const Request& r, double v) { return in_library(r, fp::Quantity::Pressure, v); }
double temperature(const Request& r, double v) {
  return in_library(r, fp::Quantity::Temperature, v);
}
double step(const Request& r, double v) {
  return in_library(r, fp::Quantity::TemperatureStep, v);
}

// A temperature of the library in the request's units, for a message.
double shown_temperature(const Request& r, double T) {
  return fp::from_molar(r.system, fp::Quantity::Temperature, T, 0.0);
}
const char* temperature_unit(const Request& r) {
  return fp::unit_name(r.system, fp::Quantity::Temperature);
}
// A pressure of the library in the request's units, as the report converts it.
double shown_pressure(const Request& r, double P) {
  return fp::from_molar(r.system, fp::Quantity::Pressure, P, 0.0);
}
const char* pressure_unit(const Request& r) {
  return fp::unit_name(r.system, fp::Quantity::Pressure);
}

// What a table's rows step through: its option, how a row's value (in the
// library's units) is named in a message, and how far the last row may
// pass the end: the dialogue's 0.01 K, or for a pressure a millionth of
// the step, so that the rounding of the sums of steps neither drops a row
// at the end nor adds one.
struct Axis {
  const char* option;
  const char* quantity;
  double slack;
  double (*shown)(const Request&, double);
  const char* (*unit)(const Request&);
};
Axis temperature_axis() {
  return {"--T", "temperature", 0.01, shown_temperature, temperature_unit};
}
Axis pressure_axis(double step) {
  return {"--P", "pressure", step * 1e-6, shown_pressure, pressure_unit};
}

// The states of a request, the fluid they belong to and the values typed
// for them; cut_at the value of a table's last row (on its axis) when the
// range had more rows than were made; stateless_row the number of the last
// row made and the temperature of the next, where the library ended the
// table before a row it has no state for (one in the last 0.01 K past a
// limit).
struct Answer {
  std::optional<fp::Fluid> fluid;
  std::vector<fp::State> states;
  std::optional<Typed> P, T, D, E, H, S;
  std::optional<double> cut_at;
  Axis axis = temperature_axis();
  std::optional<std::pair<std::size_t, double>> stateless_row;
};

enum class Phases { Liquid, Vapour, Both };

// --phase: liquid, vapour (or vapor) or both, any case.
Phases phases_of(const std::string& text) {
  std::string t;
  for (char ch : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (t == "liquid") return Phases::Liquid;
  if (t == "vapour" || t == "vapor") return Phases::Vapour;
  if (t == "both") return Phases::Both;
  throw UsageError("--phase: " + quoted(text) + " is not liquid, vapour (vapor) or both");
}

// The saturated phases asked for, liquid first.
void add_saturation(std::vector<fp::State>& out, const fp::Saturation& s, Phases phases) {
  if (phases != Phases::Vapour) out.push_back(s.liquid);
  if (phases != Phases::Liquid) out.push_back(s.vapour);
}

// A table row outside the range of the equation: exit status 1.
struct RowOutside : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The temperatures of a table's rows, in K, as the dialogue steps them:
// from the start by the step while T <= end + 0.01 K, at most max_rows;
// cut when the range has more (the pressures of an isotherm alike, in MPa,
// with their axis's slack). A step too small to change the value would
// repeat one row: a usage error.
struct Rows {
  std::vector<double> T;
  bool cut = false;
};

Rows table_rows(const Request& r, double start, double end, double step,
                const Axis& axis = temperature_axis()) {
  Rows rows;
  for (double T = start;;) {
    rows.T.push_back(T);
    const double next = T + step;
    if (next > end + axis.slack) return rows;
    if (!(next > T))
      throw UsageError(std::string(axis.option) + ": the step is too small to change the " +
                       axis.quantity + " at " + shown(axis.shown(r, T)) + " " + axis.unit(r));
    if (rows.T.size() == static_cast<std::size_t>(r.max_rows)) {
      rows.cut = true;
      return rows;
    }
    T = next;
  }
}

std::string outside(const Request& r, const Axis& axis, std::size_t i, double value,
                    const std::string& why) {
  return "row " + std::to_string(i + 1) + " of the table, at " + shown(axis.shown(r, value)) +
         " " + axis.unit(r) + ", is outside the range: " + one_line(why);
}

// Throws RowOutside for the first row that probe rejects (probe throws
// fluidprop::Error for a temperature outside the range). The rows inside
// the range are one run of temperatures, so the first and the last row
// tell whether any is outside and a bisection finds the first.
template <class Probe>
void check_rows(const Request& r, const Rows& rows, Probe probe) {
  const auto rejection = [&](std::size_t i) -> std::optional<std::string> {
    try {
      probe(rows.T[i]);
      return std::nullopt;
    } catch (const fp::Error& e) {
      if (e.kind() != fp::Error::Kind::OutOfRange) throw;
      return std::string(e.what());
    }
  };
  std::size_t first = 0;
  std::optional<std::string> why = rejection(0);
  if (!why) {
    const std::size_t last = rows.T.size() - 1;
    why = rejection(last);
    if (!why) return;
    std::size_t ok = 0;
    first = last;
    while (first - ok > 1) {
      const std::size_t mid = ok + (first - ok) / 2;
      if (rejection(mid)) first = mid; else ok = mid;
    }
    why = rejection(first);
  }
  throw RowOutside(outside(r, temperature_axis(), first, rows.T[first], *why));
}

// Each row's states by one library call, row(value, out), the first row
// outside the range of the equation named.
template <class Row>
void each_row(const Request& r, const Axis& axis, const Rows& rows, Row row,
              std::vector<fp::State>& out) {
  for (std::size_t i = 0; i < rows.T.size(); ++i) {
    try {
      row(rows.T[i], out);
    } catch (const fp::Error& e) {
      if (e.kind() != fp::Error::Kind::OutOfRange) throw;
      throw RowOutside(outside(r, axis, i, rows.T[i], e.what()));
    }
  }
}

// The library's tables hold at most 500 rows: longer ones are made 500
// rows at a time, each part from its first row's temperature (the same
// sums of steps) to its last row's, which the checks have passed. A part
// starts at a row within the range, so one that would start in the last
// 0.01 K past the end starts at the last row before it instead (the
// library takes no table starting past a limit). Says how many rows were
// made: fewer where more than 499 rows lie in those 0.01 K, or where the
// library ends a part early (stateless: a row in those 0.01 K past a limit
// of the equation has no state).
struct Made {
  std::size_t rows;
  bool stateless;
};

template <class Part, class Row>
Made by_parts(const Rows& rows, double end, Part part, std::vector<Row>& out) {
  constexpr std::size_t kPart = 500;
  std::size_t k = 0;
  while (k < rows.T.size()) {
    std::size_t from = k;
    while (from > 0 && rows.T[from] > end) --from;
    const std::size_t stop = std::min(from + kPart, rows.T.size());
    if (stop <= k) break;
    std::vector<Row> got = part(rows.T[from], std::min(rows.T[stop - 1], end));
    if (got.size() > stop - from) got.resize(stop - from);
    if (got.size() <= k - from) return {k, true};
    std::move(got.begin() + static_cast<long>(k - from), got.end(), std::back_inserter(out));
    if (got.size() < stop - from) return {from + got.size(), true};
    k = stop;
  }
  return {k, false};
}

// What the answer says of a table's rows made: where the library ended it,
// or where it was cut.
void ended_at(const Rows& rows, const Made& made, Answer& a) {
  if (made.stateless)
    a.stateless_row = {made.rows, rows.T[made.rows]};
  else if (rows.cut || made.rows < rows.T.size())
    a.cut_at = rows.T[made.rows - 1];
}

// The values a state may be given by, in the order of their options.
struct Given {
  char letter;
  const char* option;
  fp::Quantity quantity;
  std::string Request::*text;
};
const Given kGiven[] = {
    {'P', "--P", fp::Quantity::Pressure, &Request::P},
    {'T', "--T", fp::Quantity::Temperature, &Request::T},
    {'D', "--D", fp::Quantity::Density, &Request::D},
    {'E', "--E", fp::Quantity::Energy, &Request::E},
    {'H', "--H", fp::Quantity::Energy, &Request::H},
    {'S', "--S", fp::Quantity::Entropy, &Request::S},
    {'Q', "--Q", fp::Quantity::Dimensionless, &Request::Q},
};
const char* const kGivenOptions = "--P, --T, --D, --E, --H, --S, --Q";
constexpr fp::InputPair kPairs[] = {
    fp::InputPair::PT, fp::InputPair::DT, fp::InputPair::PD, fp::InputPair::PH,
    fp::InputPair::PS, fp::InputPair::PE, fp::InputPair::HS, fp::InputPair::TS,
    fp::InputPair::DH, fp::InputPair::DS, fp::InputPair::DE, fp::InputPair::TQ,
    fp::InputPair::PQ, fp::InputPair::TH};

// "--P --T, --D --T, ...": the pairs a state takes.
std::string pair_list() {
  std::string list;
  for (fp::InputPair pair : kPairs) {
    const char* l = fp::input_pair_name(pair);
    list += (list.empty() ? "--" : ", --") + std::string(1, l[0]) + " --" + l[1];
  }
  return list;
}

// The pair of two letters in either order.
std::optional<fp::InputPair> pair_of(char x, char y) {
  for (fp::InputPair pair : kPairs) {
    const char* l = fp::input_pair_name(pair);
    if ((l[0] == x && l[1] == y) || (l[0] == y && l[1] == x)) return pair;
  }
  return std::nullopt;
}

// state: two of P, T, D, E, H, S, Q; the rest solved by the library.
void run_state(const Request& r, Answer& a) {
  std::vector<const Given*> given;
  for (const Given& g : kGiven)
    if (r.has(g.option)) given.push_back(&g);
  auto options = [&given] {
    std::string names;
    for (const Given* g : given) names += (names.empty() ? "" : " ") + std::string(g->option);
    return names;
  };
  if (given.size() > 2)
    throw UsageError(std::string("takes two of ") + kGivenOptions + ", not " +
                     std::to_string(given.size()) + " (" + options() + ")");
  if (given.size() < 2)
    throw UsageError(std::string("needs two of ") + kGivenOptions +
                     (given.empty() ? std::string(", got none") : ", got only " + options()));
  const std::optional<fp::InputPair> pair = pair_of(given[0]->letter, given[1]->letter);
  if (!pair)
    throw UsageError(options() + " is not a pair a state is found by; the pairs are " +
                     pair_list());
  const char* letters = fp::input_pair_name(*pair);
  if (given[0]->letter != letters[0]) std::swap(given[0], given[1]);
  double typed[2];
  for (int i = 0; i < 2; ++i) typed[i] = number(given[i]->option, r.*(given[i]->text));
  for (int i = 0; i < 2; ++i)
    if (given[i]->letter == 'D' && !(typed[i] > 0.0))
      throw UsageError("--D: the density must be positive, not " + r.D);
  const fp::Fluid& fluid = a.fluid.emplace(load(r.fluid));
  const double M = fluid.molar_mass();
  double in[2];
  for (int i = 0; i < 2; ++i) {
    in[i] = in_library(r, given[i]->quantity, typed[i], M);
    const Typed t{typed[i], in[i]};
    if (given[i]->letter == 'P') a.P = t;
    if (given[i]->letter == 'E') a.E = t;
    if (given[i]->letter == 'H') a.H = t;
    if (given[i]->letter == 'S') a.S = t;
    if (given[i]->letter == 'T') a.T = t;
    if (given[i]->letter == 'D') a.D = t;
  }
  a.states = {fluid.state(*pair, in[0], in[1])};
}

// sat: both saturated phases (or one) at a temperature or a pressure.
void run_sat(const Request& r, Answer& a) {
  const bool p = r.has("--P"), t = r.has("--T");
  if (p && t) throw UsageError("takes one of --T and --P, not both");
  if (!p && !t) throw UsageError("needs --T or --P");
  const double v = t ? number("--T", r.T) : number("--P", r.P);
  const Phases phases = phases_of(r.phase);
  const fp::Fluid& fluid = a.fluid.emplace(load(r.fluid));
  (t ? a.T : a.P) = Typed{v, t ? temperature(r, v) : pressure(r, v)};
  add_saturation(a.states, t ? fluid.saturation_t(a.T->given) : fluid.saturation_p(a.P->given),
                 phases);
}

// An isobar: --P and --T START:END:STEP.
void run_isobar(const Request& r, Answer& a) {
  const double P = number("--P", r.P);
  const Range T = range("--T", r.T);
  const double Pi = pressure(r, P), end = temperature(r, T.end);
  const Rows rows = table_rows(r, temperature(r, T.start), end, step(r, T.step));
  const fp::Fluid& fluid = a.fluid.emplace(load(r.fluid));
  check_rows(r, rows, [&](double Ti) { fluid.state_pt(Pi, std::min(Ti, end)); });
  const Made made = by_parts(
      rows, end, [&](double from, double to) { return fluid.isobar(Pi, from, to, step(r, T.step)); },
      a.states);
  a.P = Typed{P, Pi};
  a.T = Typed{T.start, rows.T.front()};
  ended_at(rows, made, a);
}

// An isotherm: --T and --P START:END:STEP, each row the library's (P, T)
// state.
void run_isotherm(const Request& r, Answer& a) {
  const double T = number("--T", r.T);
  const Range P = range("--P", r.P);
  const double Ti = temperature(r, T), end = pressure(r, P.end);
  a.axis = pressure_axis(pressure(r, P.step));
  const Rows rows = table_rows(r, pressure(r, P.start), end, pressure(r, P.step), a.axis);
  const fp::Fluid& fluid = a.fluid.emplace(load(r.fluid));
  each_row(r, a.axis, rows, [&](double Pi, std::vector<fp::State>& out) {
    out.push_back(fluid.state_pt(std::min(Pi, end), Ti));
  }, a.states);
  a.T = Typed{T, Ti};
  a.P = Typed{P.start, rows.T.front()};
  if (rows.cut) a.cut_at = rows.T.back();
}

// An isochore: --D and --T START:END:STEP, each row the library's (D, T)
// state.
void run_isochore(const Request& r, Answer& a) {
  const double D = number("--D", r.D);
  if (!(D > 0.0)) throw UsageError("--D: the density must be positive, not " + r.D);
  const Range T = range("--T", r.T);
  const double end = temperature(r, T.end);
  const Rows rows = table_rows(r, temperature(r, T.start), end, step(r, T.step));
  const fp::Fluid& fluid = a.fluid.emplace(load(r.fluid));
  const double Di = in_library(r, fp::Quantity::Density, D, fluid.molar_mass());
  each_row(r, a.axis, rows, [&](double Ti, std::vector<fp::State>& out) {
    out.push_back(fluid.state_dt(Di, std::min(Ti, end)));
  }, a.states);
  a.D = Typed{D, Di};
  a.T = Typed{T.start, rows.T.front()};
  if (rows.cut) a.cut_at = rows.T.back();
}

bool is_range(const std::string& text) { return text.find(':') != std::string::npos; }

// table: the value held fixed and the range, START:END:STEP, of the one
// that runs.
void run_table(const Request& r, Answer& a) {
  const bool p = r.has("--P"), d = r.has("--D"), t = r.has("--T");
  const bool p_runs = p && is_range(r.P), t_runs = t && is_range(r.T);
  if (p && t && !d && t_runs && !p_runs) return run_isobar(r, a);
  if (p && t && !d && p_runs && !t_runs) return run_isotherm(r, a);
  if (d && t && !p && t_runs) return run_isochore(r, a);
  throw UsageError("takes --P P --T START:END:STEP (an isobar), --T T --P START:END:STEP (an "
                   "isotherm) or --D D --T START:END:STEP (an isochore)");
}

// sattable by pressure: --P START:END:STEP, both phases at each pressure's
// saturation temperature.
void run_sattable_p(const Request& r, Answer& a) {
  const Range P = range("--P", r.P);
  const Phases phases = phases_of(r.phase);
  const double end = pressure(r, P.end);
  a.axis = pressure_axis(pressure(r, P.step));
  const Rows rows = table_rows(r, pressure(r, P.start), end, pressure(r, P.step), a.axis);
  const fp::Fluid& fluid = a.fluid.emplace(load(r.fluid));
  each_row(r, a.axis, rows, [&](double Pi, std::vector<fp::State>& out) {
    add_saturation(out, fluid.saturation_p(std::min(Pi, end)), phases);
  }, a.states);
  a.P = Typed{P.start, rows.T.front()};
  if (rows.cut) a.cut_at = rows.T.back();
}

// sattable: saturation over a temperature range, each temperature's
// liquid then vapour (or over a pressure range).
void run_sattable(const Request& r, Answer& a) {
  if (r.has("--P") == r.has("--T"))
    throw UsageError("takes one of --T START:END:STEP and --P START:END:STEP");
  if (r.has("--P")) return run_sattable_p(r, a);
  const Range T = range("--T", r.T);
  const Phases phases = phases_of(r.phase);
  const double end = temperature(r, T.end);
  const Rows rows = table_rows(r, temperature(r, T.start), end, step(r, T.step));
  const fp::Fluid& fluid = a.fluid.emplace(load(r.fluid));
  check_rows(r, rows, [&](double Ti) {
    const double t = std::min(Ti, end);
    fluid.saturation_table(t, t, 1.0);  // the table's own range message
  });
  std::vector<fp::Saturation> table;
  const Made made = by_parts(
      rows, end,
      [&](double from, double to) { return fluid.saturation_table(from, to, step(r, T.step)); },
      table);
  for (const fp::Saturation& s : table) add_saturation(a.states, s, phases);
  a.T = Typed{T.start, rows.T.front()};
  ended_at(rows, made, a);
}

OutputFormat format_of(const Request& r) {
  if (r.format == "csv") return OutputFormat::Csv;
  if (r.format == "json") return OutputFormat::Json;
  return OutputFormat::Text;
}

// Answers the request on out, and on err when a table was cut; throws
// UsageError, RowOutside or fluidprop::Error before anything is written.
void answer(const Request& r, std::ostream& out, std::ostream& err) {
  if (r.command == "fluids") {
    std::vector<fp::Fluid> fluids;
    const int count = static_cast<int>(fp::fluid_names().size());
    for (int k = 1; k <= count; ++k) fluids.push_back(fp::Fluid::from_menu_number(k));
    write_fluids(out, fluids, r.system, format_of(r));
    return;
  }
  Answer a;
  if (r.command == "state") run_state(r, a);
  if (r.command == "sat") run_sat(r, a);
  if (r.command == "table") run_table(r, a);
  if (r.command == "sattable") run_sattable(r, a);
  write_states(out, StateList{*a.fluid, std::move(a.states), r.system, a.P, a.T, a.D, a.E, a.H, a.S},
               format_of(r));
  if (a.cut_at)
    err << "fluidprop " << r.command << ": the range has more than " << r.max_rows
        << " rows; the table stops at " << shown(a.axis.shown(r, *a.cut_at)) << ' '
        << a.axis.unit(r) << " (--max-rows N for up to N rows)\n";
  if (a.stateless_row)
    err << "fluidprop " << r.command << ": the table ends at row " << a.stateless_row->first
        << ": the equation has no state at row " << a.stateless_row->first + 1 << ", "
        << shown(shown_temperature(r, a.stateless_row->second)) << ' ' << temperature_unit(r)
        << "\n";
}

void add_output_options(CLI::App& app, Request& r) {
  app.add_option("--units", r.units,
                 "molar (MPa, K, mol/L, J/mol; the default; metric is the same), mass (MPa, K, "
                 "kg/m3, kJ/kg), si (Pa, K, kg/m3, J/kg) or engineering (psia, F, lb/ft3, "
                 "Btu/lb), for input and output (the text report: molar or engineering); once, "
                 "before or after the command")
      ->transform(CLI::IsMember({"molar", "metric", "mass", "si", "engineering"}, CLI::ignore_case));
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
  app.add_option("--phase", r.phase, "liquid, vapour (or vapor) or both (the default)")
      ->type_name("PHASE");
}

void add_max_rows(CLI::App& app, Request& r) {
  app.add_option("--max-rows", r.max_rows,
                 "the most rows (temperatures) to make: 500 as the dialogue's tables, or up to "
                 "1000000; a range with more is cut, and standard error says so")
      ->type_name("N")
      ->check(CLI::Range(1, 1000000));
}

const char* const kExitStatus =
    "Exit status: 0 answered, 1 a state or table row outside the range of the\n"
    "equation (or a coefficient file that cannot be read, or an answer that could\n"
    "not be written), 2 a usage error.";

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
  if (first.size() > 1 && first[0] == '-') return "unknown option " + quoted(first);
  return "unexpected argument " + quoted(first);
}

// The commands, their arguments and their help texts, bound to r.
void define_commands(CLI::App& app, Request& r) {
  app.set_version_flag("--version", std::string("fluidprop ") + fp::version());
  add_output_options(app, r);

  CLI::App* state = app.add_subcommand(
      "state", "one state by two of --P, --T, --D, --E, --H, --S, --Q (the rest is solved)");
  add_fluid(*state, r);
  state->add_option("-P,--P", r.P, "pressure, MPa (si Pa, engineering psia)")->type_name("NUMBER");
  state->add_option("-T,--T", r.T, "temperature, K (engineering F)")->type_name("NUMBER");
  state->add_option("-D,--D", r.D, "density, mol/L (mass and si kg/m3, engineering lb/ft3)")
      ->type_name("NUMBER");
  state->add_option("-E,--E", r.E, "internal energy, J/mol (mass kJ/kg, si J/kg, engineering "
                    "Btu/lb)")->type_name("NUMBER");
  state->add_option("-H,--H", r.H, "enthalpy, in the units of --E")->type_name("NUMBER");
  state->add_option("-S,--S", r.S, "entropy, J/(mol K) (mass kJ/(kg K), si J/(kg K), "
                    "engineering Btu/(lb F))")->type_name("NUMBER");
  state->add_option("-Q,--Q", r.Q, "quality, the vapour's mole fraction 0 to 1 (with --T or --P)")
      ->type_name("NUMBER");
  add_output_options(*state, r);

  CLI::App* sat = app.add_subcommand("sat", "the saturated liquid and vapour at --T or --P");
  add_fluid(*sat, r);
  sat->add_option("-P,--P", r.P, "pressure, MPa (psia)")->type_name("NUMBER");
  sat->add_option("-T,--T", r.T, "temperature, K (F)")->type_name("NUMBER");
  add_phase(*sat, r);
  add_output_options(*sat, r);

  CLI::App* table = app.add_subcommand(
      "table", "an isobar (--P, --T START:END:STEP), an isotherm (--T, --P START:END:STEP) or an "
               "isochore (--D, --T START:END:STEP)");
  add_fluid(*table, r);
  table
      ->add_option("-P,--P", r.P,
                   "pressure, MPa (psia); or pressures from START by STEP while P <= END (and a "
                   "millionth of STEP) for an isotherm")
      ->type_name("NUMBER|START:END:STEP");
  table->add_option("-D,--D", r.D, "density, mol/L (lb/ft3), of an isochore")
      ->type_name("NUMBER");
  table
      ->add_option(
          "-T,--T", r.T,
          "temperatures, K (F): rows from START by STEP while T <= END + 0.01 K, at most "
          "--max-rows; or the temperature of an isotherm")
      ->type_name("START:END:STEP|NUMBER");
  add_max_rows(*table, r);
  add_output_options(*table, r);

  CLI::App* sattable = app.add_subcommand(
      "sattable", "saturation over --T START:END:STEP or --P START:END:STEP, liquid then vapour");
  add_fluid(*sattable, r);
  sattable
      ->add_option("-T,--T", r.T,
                   "temperatures, K (F), from the triple to the critical point; rows as in table")
      ->type_name("START:END:STEP");
  sattable
      ->add_option("-P,--P", r.P,
                   "pressures, MPa (psia), from the triple-point to the critical pressure; rows "
                   "as in an isotherm")
      ->type_name("START:END:STEP");
  add_phase(*sattable, r);
  add_max_rows(*sattable, r);
  add_output_options(*sattable, r);

  CLI::App* fluids = app.add_subcommand("fluids", "the eleven fluids with their ranges");
  add_output_options(*fluids, r);

  state->footer(
      footer("  fluidprop state argon --P 10 --T 120\n"
             "  fluidprop state nitrogen --D 5 --T 100 --format json\n"
             "  fluidprop state nitrogen --P 0.1 --H 53.7 --units mass --format csv\n"
             "  fluidprop state propane --T 300 --Q 0.5 --format json\n"
             "  fluidprop state ch4 --units engineering --P 500 --T 100\n"
             "The pairs: " + pair_list() + "."));
  sat->footer(
      footer("  fluidprop sat nitrogen --T 100\n  fluidprop sat propane --P 0.5 --phase vapour"));
  table->footer(
      footer("  fluidprop table methane --P 5 --T 100:300:5 --format csv\n"
             "  fluidprop table argon --T 150 --P 1:20:1\n"
             "  fluidprop table nitrogen --D 10 --T 100:300:10"));
  sattable->footer(
      footer("  fluidprop sattable argon --T 90:150:1\n  fluidprop sattable propane --P 0.1:4:0.1"));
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

// An option given both before the command and after it.
void once(const CLI::App& app, const CLI::App& command, const char* option) {
  if (app.count(option) > 0 && command.count(option) > 0)
    throw UsageError(std::string(option) + " is given both before and after the command; give it "
                     "once");
}

// Standard output flushed; a failed write is an error of its own (status 1
// unless the answer already had a failing status).
int finished(int status) {
  std::cout.flush();
  if (std::cout) return status;
  std::cerr << "fluidprop: the output could not be written\n";
  return status == 0 ? 1 : status;
}

int report(const std::string& who, const std::string& message, int status) {
  std::cerr << who << ": " << printable(message) << '\n';
  return finished(status);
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
    if (app.get_subcommands(named).empty())
      return report("fluidprop",
                    "unknown command " + quoted(first) + "; the commands are " + kCommands +
                        " (fluidprop --help)",
                    2);
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return finished(app.exit(e, std::cout, std::cerr));
  } catch (const CLI::CallForAllHelp& e) {
    return finished(app.exit(e, std::cout, std::cerr));
  } catch (const CLI::CallForVersion& e) {
    return finished(app.exit(e, std::cout, std::cerr));
  } catch (const CLI::ParseError& e) {
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    return report("fluidprop" + (chosen.empty() ? "" : " " + chosen.front()->get_name()),
                  parse_error_text(app, e), 2);
  }
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  if (chosen.empty())
    return report("fluidprop",
                  std::string("no command given; the commands are ") + kCommands +
                      " (fluidprop --help)",
                  2);
  r.command = chosen.front()->get_name();
  r.parsed = chosen.front();
  const std::string who = "fluidprop " + r.command;
  try {
    once(app, *r.parsed, "--units");
    once(app, *r.parsed, "--format");
    r.system = system_of(r.units);
    if (format_of(r) == OutputFormat::Text && (r.system == fp::UnitSystem::Mass ||
                                               r.system == fp::UnitSystem::SI))
      throw UsageError("the text report is the dialogue's, in molar (metric) or engineering "
                       "units; --format csv or json gives " + r.units + " units");
    answer(r, std::cout, std::cerr);
  } catch (const UsageError& e) {
    return report(who, e.what(), 2);
  } catch (const RowOutside& e) {
    return report(who, e.what(), 1);
  } catch (const fp::Error& e) {
    const bool rejected = e.kind() == fp::Error::Kind::OutOfRange;
    // The dialogue's messages come in lines; a path or name is shown as it is.
    const std::string message = rejected ? one_line(e.what()) : e.what();
    return report(who, message, rejected || e.kind() == fp::Error::Kind::File ? 1 : 2);
  }
  return finished(0);
}

}  // namespace fluidprop::detail
