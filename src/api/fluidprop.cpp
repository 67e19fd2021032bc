// The public library over the numerics: names to fluids, outcomes to
// states, notices and the error type.
#include "fluidprop/fluidprop.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>

#include <sys/stat.h>

#include "api/four_states.h"
#include "api/report_row.h"
#include "eos/load.h"
#include "eos/pressure_function.h"
#include "fluids/catalogue.h"
#include "phase/density_solver.h"
#include "phase/equilibrium.h"
#include "phase/state_check.h"
#include "phase/two_phase.h"
#include "phase/vapour_pressure.h"
#include "report/messages.h"
#include "report/property_report.h"
#include "report/units.h"

#ifndef FLUIDPROP_VERSION
#define FLUIDPROP_VERSION "1.0"
#endif

namespace fluidprop {

using namespace detail;

struct Fluid::Data {
  detail::Coefficients f;
  std::string name;
  int menu = 0;
  // The equation's critical point and its equilibrium at the triple point,
  // found on first use (once, whatever the number of threads).
  mutable std::once_flag equilibrium_once;
  mutable detail::CriticalPoint critical;
  mutable detail::Equilibrium triple;
  // What the properties of a state need of the fluid alone, made once at load.
  std::optional<RowComputer> row;
};

namespace {

using Kind = Error::Kind;

bool looks_like_path(const std::string& s) {
  if (s.find('/') != std::string::npos) return true;
  if (s.size() < 4) return false;
  const std::string end = s.substr(s.size() - 4);
  return end == ".cof" || end == ".COF" || end == ".Cof";
}

std::string basename_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string read_error_text(const std::string& path, const ReadOutcome& r) {
  switch (r.code) {
    case kReadCannotOpen: return "cannot open coefficient file " + path;
    case kReadNotAFile:
      return "coefficient file " + path + " is " + r.found + ", not a regular file";
    case kReadTooLarge:
      return "coefficient file " + path + " is larger than " +
             std::to_string(kMaxCoefficientFileBytes) + " bytes: not a coefficient file";
    case kReadEndsEarly:
      return "coefficient file " + path + " ends at line " + std::to_string(r.line) +
             " before its last line";
    default:
      return "coefficient file " + path + ", line " + std::to_string(r.line) +
             ": a field is not a number";
  }
}

// A file that reads but holds what no fluid can have would give negative
// pressures, infinities or inverted ranges, not an error.
void require_plausible(const detail::Coefficients& f, const ReadOutcome& read,
                       const std::string& path) {
  const Implausible bad = implausible_value(f, read);
  if (bad.line != 0)
    throw Error(Kind::File, "coefficient file " + path + ", line " + std::to_string(bad.line) +
                                ": " + bad.what);
}

Error not_finite(const char* what) {
  return Error(Kind::InvalidInput, std::string(what) + " is not a finite number");
}

void require_finite(double v, const char* what) {
  if (!std::isfinite(v)) throw not_finite(what);
}

void require_positive(double v, const char* what) {
  require_finite(v, what);
  if (!(v > 0.0)) throw Error(Kind::InvalidInput, std::string(what) + " must be positive");
}

void append(std::string& notice, const Message& m) {
  if (!m) return;
  if (!notice.empty()) notice += '\n';
  notice += message_text(m);
}

void check(const detail::Coefficients& f, double P, double T) {
  const StateVerdict v = check_state(f, P, T);
  if (!v.accepted()) throw Error(Kind::OutOfRange, message_text(verdict_message(f, v)));
}

Phase phase_of(const detail::Coefficients& f, double D, double T) {
  if (T >= f.TC()) return Phase::Supercritical;
  return D > f.DC() ? Phase::Liquid : Phase::Vapour;
}

// A state from its row of the report.
State state_of_row(const Fluid::Data& d, const ReportRow& r, Phase phase, std::string notice) {
  const Columns cols = d.f.metric_columns;
  State s{};
  s.P = r.P;
  s.T = r.T;
  s.D = r.D;
  s.E = r.E;
  s.H = r.H;
  s.S = r.S;
  s.CV = r.CV;
  s.CP = r.CP;
  s.SOUND = r.SOUND;
  if (prints_transport(cols)) {
    s.VISC = r.VISC;
    s.COND = r.COND;
  }
  if (prints_dielectric(cols)) s.DIEL = r.DIEL;
  s.phase = phase;
  s.notice = std::move(notice);
  return s;
}

State make_state(const Fluid::Data& d, double P, double D, double T, Phase phase,
                 std::string notice) {
  return state_of_row(d, (*d.row)(P, D, T), phase, std::move(notice));
}

// Why a (P, T) input has no state (nothing when it has one). Returned, not
// thrown, for the batch, where many elements may fail.
std::optional<Error> pt_rejection(const detail::Coefficients& f, double P, double T) {
  if (!std::isfinite(P)) return not_finite("pressure");
  if (!std::isfinite(T)) return not_finite("temperature");
  const StateVerdict v = check_state(f, P, T);
  if (!v.accepted()) return Error(Kind::OutOfRange, message_text(verdict_message(f, v)));
  return std::nullopt;
}

// The notice of a (P, T) state: its density solve's failure message.
std::string pt_notice(const DensitySolution& d, double P, double T) {
  std::string notice;
  append(notice, failure_message(d, P, T));
  return notice;
}

// The notices of a completed point in the order the dialogue prints them.
std::string completion_notice(const Completion& c) {
  std::string notice;
  for (const Message& m : completion_messages(c).m) append(notice, m);
  return notice;
}

// Collects the rows of a table walk with the failure notice of each row's
// density solve.
struct Collector : TableVisitor {
  Collector(const Fluid::Data& d, bool saturated, int ILV, std::string first_notice)
      : d(d), saturated(saturated), ILV(ILV), pending(std::move(first_notice)) {}
  void solved(const DensitySolution& s, double P, double T) override {
    append(pending, failure_message(s, P, T));
  }
  void row(double P, double D, double T) override {
    const Phase phase = saturated ? (ILV == 0 ? Phase::SaturatedLiquid : Phase::SaturatedVapour)
                                  : phase_of(d.f, D, T);
    rows.push_back(make_state(d, P, D, T, phase, std::move(pending)));
    pending.clear();
  }
  const Fluid::Data& d;
  bool saturated;
  int ILV;
  std::string pending;
  std::vector<State> rows;
};

// A saturated state at T: the vapour pressure (ILV 1) or 1.0E-5 MPa above
// it (ILV 0), the density solved there.
State saturated_state(const Fluid::Data& data, double T, int ILV) {
  const detail::Coefficients& f = data.f;
  const double P = saturated_state_pressure(f, T, ILV);
  const DensitySolution d = density_from_pt(f, P, T);
  std::string notice;
  append(notice, failure_message(d, P, T));
  return make_state(data, P, d.rho, T,
                    ILV == 0 ? Phase::SaturatedLiquid : Phase::SaturatedVapour, std::move(notice));
}

std::vector<State> saturated_rows(const Fluid::Data& data, double T_start, double T_end,
                                  double T_step, int ILV) {
  const detail::Coefficients& f = data.f;
  double T = T_start, P = saturated_state_pressure(f, T, ILV), TFINAL = T_end;
  const DensitySolution d = density_from_pt(f, P, T);
  double D = d.rho;
  std::string notice;
  append(notice, failure_message(d, P, T));
  Collector rows(data, true, ILV, std::move(notice));
  walk_table(f, P, D, T, 1, 0, ILV, TFINAL, T_step, rows);
  return std::move(rows.rows);
}

std::string number_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// The critical point and the triple-point equilibrium of a fluid's data.
const Fluid::Data& with_equilibrium_ends(const Fluid::Data& d) {
  std::call_once(d.equilibrium_once, [&d] {
    d.critical = detail::equation_critical_point(d.f);
    d.triple = detail::equilibrium_at_temperature(d.f, d.critical, d.f.TTP());
  });
  return d;
}

void require_critical_point(const Fluid::Data& d) {
  if (!d.critical.found)
    throw Error(Kind::OutOfRange, "the equation of state of " + d.name +
                                      " has no critical point near its critical temperature " +
                                      number_text(d.f.TC()) + " K");
}

// An equilibrium of the phase layer as the library's, or the error that
// says why there is none.
fluidprop::Equilibrium equilibrium_result(const detail::Equilibrium& e, const std::string& at) {
  switch (e.outcome) {
    case EquilibriumOutcome::Converged:
    case EquilibriumOutcome::NoTwoPhaseRegion:  // at the critical point to resolution
      return {e.p, e.T, e.rho_liquid, e.rho_vapour};
    default:
      throw Error(Kind::OutOfRange,
                  "no liquid-vapour equilibrium of the equation found at " + at + " (" +
                      outcome_name(e.outcome) + ")");
  }
}

}  // namespace

const char* phase_name(Phase phase) {
  switch (phase) {
    case Phase::Liquid: return "liquid";
    case Phase::Vapour: return "vapour";
    case Phase::Supercritical: return "supercritical";
    case Phase::SaturatedLiquid: return "saturated liquid";
    case Phase::SaturatedVapour: return "saturated vapour";
  }
  return "";
}

Fluid::Fluid(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

Fluid::Fluid(const std::string& name_or_path) {
  if (looks_like_path(name_or_path)) {
    data_ = from_file(name_or_path).data_;
    return;
  }
  const int menu = catalogue_menu_number(name_or_path);
  if (menu == 0) throw Error(Kind::UnknownFluid, "unknown fluid \"" + name_or_path + "\"");
  data_ = from_menu_number(menu).data_;
}

Fluid Fluid::from_menu_number(int number) {
  if (number < 1 || number > kFluidCount)
    throw Error(Kind::UnknownFluid, "no fluid of menu number " + std::to_string(number));
  const CatalogueRow& row = catalogue_row(number);
  const std::string path = library_file_path(row.file);
  if (path.empty())
    throw Error(Kind::File, "cannot open coefficient file " + std::string(row.file) +
                                ": not found " + searched_places());
  auto data = std::make_shared<Data>();
  const ReadOutcome r = load_fluid_file(path, row.iph2, row.ihc, number, data->f);
  if (r.code != 0) throw Error(Kind::File, read_error_text(path, r));
  require_plausible(data->f, r, path);
  data->name = row.name;
  data->menu = number;
  data->row.emplace(data->f, data->f.metric_columns);
  return Fluid(std::move(data));
}

Fluid Fluid::from_file(const std::string& path_in) {
  // A path is read as given; a bare file name that is not there is looked
  // up where the library keeps its own files.
  std::string path = path_in;
  if (path_in.find('/') == std::string::npos && !path_in.empty()) {
    struct stat st;
    if (::stat(path_in.c_str(), &st) != 0) {
      path = library_file_path(path_in);
      if (path.empty())
        throw Error(Kind::File, "cannot open coefficient file " + path_in +
                                    ": not in the current directory, nor " + searched_places());
    }
  }
  const int menu = catalogue_menu_number_of_file(basename_of(path));
  auto data = std::make_shared<Data>();
  ReadOutcome r;
  if (menu != 0) {
    const CatalogueRow& row = catalogue_row(menu);
    r = load_fluid_file(path, row.iph2, row.ihc, menu, data->f);
    data->name = row.name;
  } else {
    // A hydrocarbon file has three more lines (96..98: the critical term,
    // the molar mass and the collision constants); the molar mass of line 98
    // tells a real one from blank or missing lines.
    r = load_fluid_file(path, 0, 1, 0, data->f);
    if (r.code != 0 || !(data->f.HCX[1] > 0.0)) r = load_fluid_file(path, 0, 0, 0, data->f);
    data->name = basename_of(path);
  }
  if (r.code != 0) throw Error(Kind::File, read_error_text(path, r));
  require_plausible(data->f, r, path);
  data->menu = menu;
  data->row.emplace(data->f, data->f.metric_columns);
  return Fluid(std::move(data));
}

const std::string& Fluid::name() const { return data_->name; }
int Fluid::menu_number() const { return data_->menu; }
double Fluid::molar_mass() const { return data_->f.WM(); }
double Fluid::critical_temperature() const { return data_->f.TC(); }
double Fluid::critical_pressure() const { return data_->f.PC(); }
double Fluid::critical_density() const { return data_->f.DC(); }
double Fluid::triple_point_temperature() const { return data_->f.TTP(); }
double Fluid::triple_point_pressure() const { return data_->f.PTP(); }
double Fluid::min_temperature() const { return data_->f.TMIN(); }
double Fluid::max_temperature() const { return data_->f.TMAX(); }
double Fluid::max_pressure() const { return data_->f.PMAX(); }
bool Fluid::has_transport() const { return prints_transport(data_->f.metric_columns); }
bool Fluid::has_dielectric() const { return prints_dielectric(data_->f.metric_columns); }

State Fluid::state_pt(double P, double T) const {
  const detail::Coefficients& f = data_->f;
  if (std::optional<Error> e = pt_rejection(f, P, T)) throw *e;
  const DensitySolution d = density_from_pt(f, P, T);
  return make_state(*data_, P, d.rho, T, phase_of(f, d.rho, T), pt_notice(d, P, T));
}

// state_pt at four (P, T) at once: the same checks, the density solves
// and the equation of the rows four at a time, so every state is that of
// state_pt bit for bit. A rejected lane is solved as not a number (at no
// cost) and left out.
void detail::FourStates::pt(const Fluid& fluid, const double P[4], const double T[4],
                            Outcome out[4]) {
  const Fluid::Data& data = *fluid.data_;
  const detail::Coefficients& f = data.f;
  double p[4], t[4];
  for (int i = 0; i < 4; ++i) {
    out[i].error = pt_rejection(f, P[i], T[i]);
    p[i] = out[i].error ? NAN : P[i];
    t[i] = out[i].error ? NAN : T[i];
  }
  DensitySolution d[4];
  density_from_pt4(f, p, t, d);
  const double D[4] = {d[0].rho, d[1].rho, d[2].rho, d[3].rho};
  ReportRow rows[4];
  data.row->rows4(p, D, t, rows);
  for (int i = 0; i < 4; ++i)
    if (!out[i].error)
      out[i].state = state_of_row(data, rows[i], phase_of(f, D[i], t[i]),
                                  pt_notice(d[i], p[i], t[i]));
}

State Fluid::state_dt(double D, double T) const {
  const detail::Coefficients& f = data_->f;
  require_positive(D, "density");
  require_finite(T, "temperature");
  const Completion c = pressure_from_dt(f, D, T);
  check(f, c.value, T);
  const Phase phase = c.coexistence != Completion::None ? Phase::SaturatedVapour
                                                        : phase_of(f, c.rho, T);
  return make_state(*data_, c.value, c.rho, T, phase, completion_notice(c));
}

State Fluid::state_pd(double P, double D) const {
  const detail::Coefficients& f = data_->f;
  require_finite(P, "pressure");
  require_positive(D, "density");
  if (!(P > 0.0)) check(f, P, f.TC());  // no state at a pressure of zero or below
  const Completion c = temperature_from_pd(f, P, D);
  check(f, P, c.value);
  const Phase phase = c.coexistence != Completion::None ? Phase::SaturatedVapour
                                                        : phase_of(f, c.rho, c.value);
  return make_state(*data_, P, c.rho, c.value, phase, completion_notice(c));
}

Saturation Fluid::saturation_t(double T) const {
  const detail::Coefficients& f = data_->f;
  require_finite(T, "temperature");
  if (T > f.TC() || T < f.TTP())
    throw Error(Kind::OutOfRange, message_text(saturation_temperature_range_message(f)));
  return {saturated_state(*data_, T, 0), saturated_state(*data_, T, 1)};
}

Saturation Fluid::saturation_p(double P) const {
  const detail::Coefficients& f = data_->f;
  require_finite(P, "pressure");
  if (P > f.PC() || P < f.PTP())
    throw Error(Kind::OutOfRange, message_text(saturation_pressure_range_message(f)));
  const double T = saturation_temperature(f, P);
  return {saturated_state(*data_, T, 0), saturated_state(*data_, T, 1)};
}

fluidprop::Equilibrium Fluid::equilibrium_t(double T) const {
  const Data& d = with_equilibrium_ends(*data_);
  require_finite(T, "temperature");
  require_critical_point(d);
  if (T < d.f.TTP() || T >= d.critical.T)
    throw Error(Kind::OutOfRange,
                "temperature " + number_text(T) +
                    " K is outside the range of the equation's phase equilibrium: from the "
                    "triple point " + number_text(d.f.TTP()) +
                    " K up to the equation's critical temperature " +
                    number_text(d.critical.T) + " K (not included)");
  return equilibrium_result(equilibrium_at_temperature(d.f, d.critical, T),
                            "T = " + number_text(T) + " K");
}

fluidprop::Equilibrium Fluid::equilibrium_p(double P) const {
  const Data& d = with_equilibrium_ends(*data_);
  require_finite(P, "pressure");
  require_critical_point(d);
  if (!d.triple.converged())
    throw Error(Kind::OutOfRange, "no liquid-vapour equilibrium of the equation found at the "
                                  "triple point (" + std::string(outcome_name(d.triple.outcome)) +
                                      ")");
  if (P < d.triple.p || P >= d.critical.p)
    throw Error(Kind::OutOfRange,
                "pressure " + number_text(P) +
                    " MPa is outside the range of the equation's phase equilibrium: from " +
                    number_text(d.triple.p) + " MPa at the triple point up to the equation's "
                    "critical pressure " + number_text(d.critical.p) + " MPa (not included)");
  return equilibrium_result(equilibrium_at_pressure(d.f, d.critical, d.triple, P),
                            "P = " + number_text(P) + " MPa");
}

fluidprop::CriticalPoint Fluid::equation_critical_point() const {
  const Data& d = with_equilibrium_ends(*data_);
  require_critical_point(d);
  return {d.critical.p, d.critical.T, d.critical.rho};
}

std::vector<State> Fluid::isobar(double P, double T_start, double T_end, double T_step) const {
  const detail::Coefficients& f = data_->f;
  require_finite(P, "pressure");
  require_finite(T_start, "start temperature");
  require_finite(T_end, "end temperature");
  require_positive(T_step, "temperature step");
  check(f, P, T_start);
  check(f, P, T_end);
  double p = P, T = T_start, TFINAL = T_end;
  const DensitySolution d = density_from_pt(f, p, T);
  double D = d.rho;
  std::string notice;
  append(notice, failure_message(d, p, T));
  Collector rows(*data_, false, 1, std::move(notice));
  walk_table(f, p, D, T, 1, 1, 1, TFINAL, T_step, rows);
  return std::move(rows.rows);
}

std::vector<Saturation> Fluid::saturation_table(double T_start, double T_end,
                                                double T_step) const {
  const detail::Coefficients& f = data_->f;
  require_finite(T_start, "start temperature");
  require_finite(T_end, "end temperature");
  require_positive(T_step, "temperature step");
  if (T_start < f.TTP() || T_start > f.TC() || T_end < f.TTP() || T_end > f.TC())
    throw Error(Kind::OutOfRange, message_text(saturation_table_range_message(f)));
  std::vector<State> liquid = saturated_rows(*data_, T_start, T_end, T_step, 0);
  std::vector<State> vapour = saturated_rows(*data_, T_start, T_end, T_step, 1);
  std::vector<Saturation> rows;
  for (std::size_t i = 0; i < liquid.size() && i < vapour.size(); ++i)
    rows.push_back({std::move(liquid[i]), std::move(vapour[i])});
  return rows;
}

EngineeringState Fluid::to_engineering(const State& s) const {
  const ReportRow e = engineering_row(report_row_of(s), data_->f.WM());
  EngineeringState out{e.P, e.T, e.D, e.E, e.H, e.S, e.CV, e.CP, e.SOUND, {}, {}, {}};
  if (s.VISC) out.VISC = e.VISC;
  if (s.COND) out.COND = e.COND;
  if (s.DIEL) out.DIEL = e.DIEL;
  return out;
}

double Fluid::pressure_function(double D, double T, int selector) const {
  return detail::pressure_value(data_->f, D, T, selector);
}

double psia_to_mpa(double psia) { return detail::psia_to_mpa(psia); }
double degf_to_k(double degf) { return detail::degf_to_k(degf); }
double degf_step_to_k(double step) { return detail::degf_step_to_k(step); }
double lbft3_to_moll(double lbft3, double M) { return detail::lbft3_to_moll(lbft3, M); }

std::vector<std::string> fluid_names() {
  std::vector<std::string> names;
  for (int k = 1; k <= kFluidCount; ++k) names.push_back(catalogue_row(k).name);
  return names;
}

const char* version() { return FLUIDPROP_VERSION; }

}  // namespace fluidprop
