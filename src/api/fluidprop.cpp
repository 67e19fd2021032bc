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
#include "phase/equilibrium.h"
#include "phase/vapour_pressure.h"
#include "report/messages.h"
#include "report/property_report.h"
#include "report/units.h"
#include "state/state.h"

#ifndef FLUIDPROP_VERSION
// A fallback for builds that do not set the version themselves: a value given on the compiler's
// command line wins, and version() returns whichever is in force.
#define FLUIDPROP_VERSION "1.0"
#endif

namespace fluidprop {

using namespace detail;

// What a Fluid points to. It is filled by from_menu_number or from_file and from then on held
// through a pointer to const, so that copies of a fluid, and its twins in other unit systems,
// share one set of coefficients and one model. The two optional members are empty at first because
// they are built from f, which has to be read and checked before them.
struct Fluid::Data {
  detail::Coefficients f;
  std::string name;
  // 0 stands for a file whose name the catalogue does not know; catalogue numbers start at 1.
  int menu = 0;
  // The library's policy for this fluid: its correlations, its property
  // evaluator and (on first use) the equation's dome. Made once at load.
  std::optional<StateModel> model;
  // The properties of the dialogue's saturation, with the dialogue's columns.
  std::optional<PropertyEvaluator> dialogue_row;
};

namespace {

using Kind = Error::Kind;

// Decides whether the constructor reads a file or asks the catalogue. A slash anywhere makes a
// path; without one, just these three spellings of the ending do, so "x.cOf" is looked up as a
// fluid name.
bool looks_like_path(const std::string& s) {
  if (s.find('/') != std::string::npos) return true;
  // The size is unsigned: for a shorter string the subtraction below would wrap round to a huge
  // position and substr would throw.
  if (s.size() < 4) return false;
  const std::string end = s.substr(s.size() - 4);
  return end == ".cof" || end == ".COF" || end == ".Cof";
}

// The part after the last slash: "a/b.cof" gives "b.cof", a name without a slash comes back whole,
// and a path that ends in a slash gives an empty string.
std::string basename_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Words for a failed read; both loaders ask for them after seeing a code other than 0. The codes
// without a case of their own end in the default, which blames a field on line r.line.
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

// Returned and not thrown, because the four-at-a-time call stores the error with its element while
// the other three go on; require_finite throws the same words for a single call.
Error not_finite(const char* what) {
  return Error(Kind::InvalidInput, std::string(what) + " is not a finite number");
}

void require_finite(double v, const char* what) {
  if (!std::isfinite(v)) throw not_finite(what);
}

void require_positive(double v, const char* what) {
  // Rules out NaN and the infinities first, so that the comparison below has just zero and
  // negative numbers left to refuse.
  require_finite(v, what);
  if (!(v > 0.0)) throw Error(Kind::InvalidInput, std::string(what) + " must be positive");
}

// Joins messages with line breaks. A message that says nothing leaves the notice as it was, so an
// empty notice keeps meaning that there is nothing to report; dialogue_state relies on that for
// its status flag.
void append(std::string& notice, const Message& m) {
  if (!m) return;
  if (!notice.empty()) notice += '\n';
  notice += message_text(m);
}

// Translates label by label and not by a cast, so the two enumerations may list their values in
// different orders. A label added to the inner one needs a case here, or it would come out as
// Vapour.
Phase public_phase(PhaseLabel p) {
  switch (p) {
    case PhaseLabel::Liquid: return Phase::Liquid;
    case PhaseLabel::Vapour: return Phase::Vapour;
    case PhaseLabel::TwoPhase: return Phase::TwoPhase;
    case PhaseLabel::Supercritical: return Phase::Supercritical;
    case PhaseLabel::SupercriticalGas: return Phase::SupercriticalGas;
    case PhaseLabel::SupercriticalLiquid: return Phase::SupercriticalLiquid;
    case PhaseLabel::SaturatedLiquid: return Phase::SaturatedLiquid;
    case PhaseLabel::SaturatedVapour: return Phase::SaturatedVapour;
  }
  // Reached when p holds a value that none of the cases names.
  return Phase::Vapour;
}

// accepted_state copies the status word across without translating it, so each bit has to mean the
// same in both layers. Moving a flag in one of them stops the build here instead of mislabelling
// states.
static_assert(fluidprop::status::TwoPhase == detail::status::kTwoPhase &&
                  fluidprop::status::SolverFellBack == detail::status::kSolverFellBack &&
                  fluidprop::status::NoViscosity == detail::status::kNoViscosity &&
                  fluidprop::status::NoConductivity == detail::status::kNoConductivity &&
                  fluidprop::status::NoDielectric == detail::status::kNoDielectric &&
                  fluidprop::status::NoSoundSpeed == detail::status::kNoSoundSpeed &&
                  fluidprop::status::AtCriticalPoint == detail::status::kAtCriticalPoint,
              "the public status flags are the state layer's");

// Declared ahead of their definitions because Words, just below, formats its numbers with them.
std::string number_text(double v);
std::string number_text(double v, double apart_from);

// ---- units at the edge: a value in molar units to and from the system

double to_system(UnitSystem u, Quantity q, double v, double M) {
  // Molar values pass through untouched, without even a multiplication by one, so a molar fluid's
  // numbers keep every bit. M is the molar mass, which conversions to a basis of mass need.
  return u == UnitSystem::Molar ? v : from_molar(u, q, v, M);
}
// The inverse of to_system. Going there and back can change the last bits of a number, which is
// why Fluid::state puts the caller's own values back into its result.
double from_system(UnitSystem u, Quantity q, double v, double M) {
  return u == UnitSystem::Molar ? v : to_molar(u, q, v, M);
}

// A value given in molar units as the words of an error in the system:
// "12.5 kJ/kg", "0.3" (no unit for a number without one); with the value it
// is compared with (apart), in as many digits as tell the two apart.
struct Words {
  // Held by reference: a Words is made as a local of the function that builds a message and must
  // not outlive the fluid's data.
  const Fluid::Data& d;
  UnitSystem u;
  std::string operator()(Quantity q, double molar) const {
    return with_unit(q, number_text(to_system(u, q, molar, d.f.WM())));
  }
  // To word a value and its limit, call this twice with the two numbers swapped. Both are
  // converted before their digits are compared, since the conversion may bring them closer in
  // print or move them apart, and the reader sees the converted ones.
  std::string operator()(Quantity q, double molar, double apart) const {
    const double M = d.f.WM();
    return with_unit(q, number_text(to_system(u, q, molar, M), to_system(u, q, apart, M)));
  }
  std::string with_unit(Quantity q, const std::string& v) const {
    // unit_name answers "-" for a quantity without a unit; such a number is printed bare.
    const std::string unit = unit_name(u, q);
    return unit == "-" ? v : v + " " + unit;
  }
};

// Calls convert(quantity, value) on every value of a state that has a unit.
template <class Convert>
void each_value(State& s, Convert convert) {
  // Hands out references, so convert can change the state in place. Both directions of conversion
  // go through this list, so a new field with a unit has to be added here, or it would stay molar
  // in every system. Z, KAPPA, PRANDTL, Q and DIEL are left out and keep their values.
  convert(Quantity::Pressure, s.P);
  convert(Quantity::Temperature, s.T);
  convert(Quantity::Density, s.D);
  // The list holds pointers because an initializer list of doubles would hold copies, and the
  // conversion would then be lost.
  for (double* v : {&s.E, &s.H, &s.G, &s.A}) convert(Quantity::Energy, *v);
  // Heat capacities share the dimension of entropy, energy per amount and kelvin, so one kind of
  // quantity serves for the three.
  for (double* v : {&s.S, &s.CV, &s.CP}) convert(Quantity::Entropy, *v);
  convert(Quantity::Speed, s.SOUND);
  // An optional value may be empty, and reading through an empty one is undefined behaviour; hence
  // the test before the value is handed on.
  if (s.VISC) convert(Quantity::Viscosity, *s.VISC);
  if (s.COND) convert(Quantity::Conductivity, *s.COND);
  convert(Quantity::JouleThomson, s.JT);
  convert(Quantity::Compressibility, s.KT);
  convert(Quantity::Expansivity, s.BETA);
  convert(Quantity::Diffusivity, s.NU);
  convert(Quantity::Diffusivity, s.ALPHA);
}

// Every value of a state, from molar units to the system.
void convert_state(State& s, UnitSystem u, double M) {
  // Set before the early return, so that a molar state is labelled too: molar_state goes by this
  // label. The values must be molar on entry, and a second call on the same state would convert
  // them twice.
  s.units = u;
  if (u == UnitSystem::Molar) return;
  each_value(s, [u, M](Quantity q, double& v) { v = from_molar(u, q, v, M); });
}

// A state in its own system back in molar units.
State molar_state(const State& s, double M) {
  // Goes by the state's own label and not by the units of a fluid, so a state made by a twin in
  // another system is read correctly.
  if (s.units == UnitSystem::Molar) return s;
  State m = s;
  // The system is read from s, the untouched original, while the copy m changes; the label of m is
  // set once its values are molar.
  each_value(m, [&s, M](Quantity q, double& v) { v = to_molar(s.units, q, v, M); });
  m.units = UnitSystem::Molar;
  return m;
}

// The two values of each pair: their letters, names and kinds.
struct Letter {
  // One row joins what a letter of a pair name stands for: the words for messages and the kind of
  // quantity for conversions.
  char letter;
  const char* name;
  Quantity quantity;
};
constexpr Letter kLetters[] = {
    {'P', "pressure", Quantity::Pressure},       {'T', "temperature", Quantity::Temperature},
    {'D', "density", Quantity::Density},         {'E', "internal energy", Quantity::Energy},
    {'H', "enthalpy", Quantity::Energy},         {'S', "entropy", Quantity::Entropy},
    {'Q', "quality", Quantity::Dimensionless},
};
// Indexed by the number of the input pair, so the order is that of the enumeration. The first
// letter describes the first argument: for "DT" the caller gives density, then temperature.
constexpr const char* kPairNames[] = {"PT", "DT", "PD", "PH", "PS", "PE", "HS",
                                      "TS", "DH", "DS", "DE", "TQ", "PQ", "TH"};

// For the pair PH, which = 0 finds 'P' and its row for pressure, and which = 1 finds 'H' and its
// row for enthalpy. The pair's number is used as an index without a check, so it must be known to
// be in range; Fluid::state tests it first.
const Letter& letter(fluidprop::InputPair pair, int which) {
  const char c = kPairNames[static_cast<int>(pair)][which];
  for (const Letter& l : kLetters)
    if (l.letter == c) return l;
  // Every letter used in kPairNames has a row above, so this is reached only if a new pair brings
  // in a letter that has none.
  return kLetters[0];
}

// A state's value of one letter of a pair (Q is no property of the
// evaluation: NaN, so never taken for one given).
double molar_value(const Properties& p, char letter) {
  // The letters that have a case here match those of held_value, which writes what this reads;
  // Fluid::state uses the two together.
  switch (letter) {
    case 'P': return p.P;
    case 'T': return p.T;
    case 'D': return p.D;
    case 'E': return p.E;
    case 'H': return p.H;
    case 'S': return p.S;
    default: return std::nan("");
  }
}
// Returns a reference so that the caller can overwrite the field. Fluid::state does so only after
// molar_value equalled the input, and as that gives NaN for Q, the quality is left as computed.
double& held_value(State& s, char letter) {
  switch (letter) {
    case 'P': return s.P;
    case 'T': return s.T;
    case 'D': return s.D;
    case 'E': return s.E;
    case 'H': return s.H;
    case 'S': return s.S;
    default: return s.Q;
  }
}

// The library's words for a state the check rejects: what, the value, the
// limit, the unit.
std::string range_text(const Fluid::Data& d, const StateVerdict& v, double P, double T,
                       UnitSystem u = UnitSystem::Molar) {
  const detail::Coefficients& f = d.f;
  const Words w{d, u};
  const std::string of = " of " + d.name;
  switch (v.kind) {
    case StateVerdict::PressureOutOfRange:
      // The negated test also catches NaN. Once it is past, a pressure out of range can only be
      // too high, so the text below needs no further test.
      if (!(P > 0.0)) return "pressure " + w(Quantity::Pressure, P) + " is not positive";
      // The value and its limit are each worded with the other as the number to stand apart from;
      // otherwise a pressure just above the limit could print the same digits as the limit.
      return "pressure " + w(Quantity::Pressure, P, f.PMAX()) + " is above the upper limit " +
             w(Quantity::Pressure, f.PMAX(), P) + of;
    case StateVerdict::TemperatureOutOfRange:
      // A temperature that is not below the minimum is taken to be above the maximum, since the
      // verdict already says that it is outside the two.
      if (T < f.TMIN())
        return "temperature " + w(Quantity::Temperature, T, f.TMIN()) +
               " is below the lower limit " + w(Quantity::Temperature, f.TMIN(), T) + of;
      return "temperature " + w(Quantity::Temperature, T, f.TMAX()) +
             " is above the upper limit " + w(Quantity::Temperature, f.TMAX(), T) + of;
    case StateVerdict::SolidPhase: {
      // Two comparisons go into this message: the pressure against the melting pressure at T,
      // worked out here, and T against the melting temperature at P, which the verdict brings
      // along.
      const double melting = melting_pressure(f, T);
      return "pressure " + w(Quantity::Pressure, P, melting) + " at temperature " +
             w(Quantity::Temperature, T, v.melting_temperature) +
             " is above the melting pressure " + w(Quantity::Pressure, melting, P) + of +
             ": a solid (it melts at " + w(Quantity::Temperature, v.melting_temperature, T) +
             " at this pressure)";
    }
    case StateVerdict::Accepted: break;
  }
  // For an accepted verdict, so that every path returns a text; isobar asks for one only after a
  // rejection.
  return "state accepted";
}

// "from 1 to 2 J/mol", "from 1 J/mol up", "up to 2 J/mol".
std::string reach_text(const Words& w, Quantity q, double lo, double hi) {
  // A bound that is not finite means that the range has no known end on that side.
  if (!std::isfinite(lo) && !std::isfinite(hi)) return "no value";
  if (!std::isfinite(hi)) return "from " + w(q, lo) + " up";
  if (!std::isfinite(lo)) return "up to " + w(q, hi);
  // Formatted without its unit, because the upper bound that follows carries the unit for both.
  std::string lo_text = number_text(to_system(w.u, q, lo, w.d.f.WM()));
  return "from " + lo_text + " to " + w(q, hi);
}

// Why a flash pair (a, b in molar units) has no state, in words.
std::string flash_text(const Fluid::Data& d, const LibraryState& s, fluidprop::InputPair pair,
                       double a, double b, UnitSystem u) {
  const Words w{d, u};
  const Letter &first = letter(pair, 0), &second = letter(pair, 1);
  // The brackets matter: they make a std::string first. Without them the line would try to add two
  // character pointers, which does not compile.
  const std::string at = first.name + (" " + w(first.quantity, a));
  const std::string given = second.name + (" " + w(second.quantity, b));
  // The dome is worked out on first use, so the wording of an error may be what first sets off
  // that computation.
  const EquationDome& dome = d.model->dome();
  const detail::Coefficients& f = d.f;
  // Here the first value is fine and the second is not: lo and hi bound what the second quantity
  // can be at the first. This case and the next are settled before the text turns to the first
  // value.
  if (s.rejection == Rejection::NoState)
    return given + " is outside what the states of " + d.name + " reach at " + at + ": " +
           reach_text(w, second.quantity, s.lo, s.hi);
  if (s.rejection == Rejection::NotConverged)
    return "no state of " + d.name + " found with " + at + " and " + given +
           ": the solve did not settle (next to the equation's critical point this pair fixes "
           "the state poorly)";
  // These pairs come before the switch because their first value is bounded by the two-phase
  // range; the cases for T and P below would quote the wider limits of the whole equation.
  if (pair == fluidprop::InputPair::TQ || pair == fluidprop::InputPair::PQ) {
    // Without a critical point there is no upper end to quote, and the values in dome.critical
    // mean nothing.
    if (!dome.critical.found)
      return "the equation of state of " + d.name + " has no two-phase region";
    // The lower end is the file's triple-point temperature for TQ, but for PQ it is the pressure
    // the equation itself gives there, which need not equal the file's.
    const bool by_t = pair == fluidprop::InputPair::TQ;
    return at + " is outside the two-phase range of " + d.name + ": from " +
           (by_t ? w(Quantity::Temperature, f.TTP()) : w(Quantity::Pressure, dome.triple.p)) +
           " at the triple point up to the equation's critical " +
           (by_t ? "temperature " + w(Quantity::Temperature, dome.critical.T)
                 : "pressure " + w(Quantity::Pressure, dome.critical.p)) +
           " (not included)";
  }
  switch (first.letter) {
    case 'P':
      // The three texts narrow the case down in order: not positive, above the limit, and what
      // then remains, a pressure at which the fluid is solid over the whole temperature range.
      if (!(a > 0.0)) return at + " is not positive";
      if (a > f.PMAX())
        return at + " is above the upper limit " + w(Quantity::Pressure, f.PMAX()) + " of " +
               d.name;
      return "no temperature from " + w(Quantity::Temperature, f.TMIN()) + " to " +
             w(Quantity::Temperature, f.TMAX()) + " gives a fluid state of " + d.name + " at " +
             at + " (a solid)";
    case 'T':
      return at + " is outside the range of " + d.name + ": from " +
             w(Quantity::Temperature, f.TMIN()) + " to " + w(Quantity::Temperature, f.TMAX());
    case 'D':
      // The text quotes six times the critical density as the end of the search, so with DC = 10
      // mol/L it names 60 mol/L. It holds as long as the solver searches that far and no further.
      if (a > 6.0 * f.DC())
        return at + " is above the densest state of " + d.name + " searched, " +
               w(Quantity::Density, 6.0 * f.DC());
      return "no temperature from " + w(Quantity::Temperature, f.TMIN()) + " to " +
             w(Quantity::Temperature, f.TMAX()) + " gives a state of " + d.name +
             " in its range at " + at;
    // Of the pairs in kPairNames, HS is the one that gets here: the others start with P, T or D.
    // With neither pressure, temperature nor density given there is no single limit to blame, so
    // both values are named.
    default:
      return "no state of " + d.name + " in its range has " + at + " and " + given;
  }
}

// Plain copies in molar units, so any conversion has to come after this. Both makers of a public
// state use it, for the library and for the dialogue.
void copy_derived(const DerivedProperties& v, State& s) {
  s.Z = v.Z;
  s.G = v.G;
  s.A = v.A;
  s.JT = v.JT;
  s.KT = v.KT;
  s.BETA = v.BETA;
  s.KAPPA = v.KAPPA;
  s.PRANDTL = v.PRANDTL;
  s.NU = v.NU;
  s.ALPHA = v.ALPHA;
}

// Why the library has no state for a request, in words in the units u;
// the request's inputs (a, b, molar) go into them. Returned, not thrown,
// for the batch, where many elements may fail.
Error rejection_error(const Fluid::Data& d, const LibraryState& s, fluidprop::InputPair pair,
                      double a, double b, UnitSystem u = UnitSystem::Molar) {
  // The values a and b are molar here whatever u is; Words converts them as they are written out.
  const Words w{d, u};
  switch (s.rejection) {
    case Rejection::Range:
      // Takes P and T from the state and not from a and b, which may be a density or an enthalpy,
      // depending on the pair.
      return Error(Kind::OutOfRange, range_text(d, s.verdict, s.values.P, s.values.T, u));
    case Rejection::NoTemperature:
      // This text reads a as the pressure and b as the density, the order of the pair PD.
      return Error(Kind::OutOfRange,
                   "no temperature from " + w(Quantity::Temperature, d.f.TMIN()) + " to " +
                       w(Quantity::Temperature, d.f.TMAX()) + " gives pressure " +
                       w(Quantity::Pressure, a) + " at density " + w(Quantity::Density, b) +
                       " for " + d.name);
    case Rejection::Unstable:
      // The meaning of a and b depends on the pair: pressure and temperature for PT, while the
      // text after this branch reads them as density and temperature, the order of DT.
      if (pair == fluidprop::InputPair::PT)
        return Error(Kind::OutOfRange, "no stable density of " + d.name + " found at pressure " +
                                           w(Quantity::Pressure, a) + " and temperature " +
                                           w(Quantity::Temperature, b));
      return Error(Kind::OutOfRange,
                   "no stable state of " + d.name + " at density " + w(Quantity::Density, a) +
                       " and temperature " + w(Quantity::Temperature, b) +
                       ": inside the equation's spinodal, closer to its critical point than "
                       "its phase equilibrium can be resolved");
    case Rejection::NoState:
    case Rejection::FirstOutOfRange:
    case Rejection::NotConverged:
      return Error(Kind::OutOfRange, flash_text(d, s, pair, a, b, u));
    case Rejection::NoEquilibrium:
      // Names the outcome of the solve and neither input, so it also suits a saturation, whose
      // inputs arrive here as zeros.
      return Error(Kind::OutOfRange, "no liquid-vapour equilibrium of the equation of " + d.name +
                                         " found (" + outcome_name(s.equilibrium) + ")");
    // library_saturation_of words a saturation out of its range before it could come here, so this
    // case needs just the general text below.
    case Rejection::SaturationRange:
    case Rejection::None: break;
  }
  return Error(Kind::OutOfRange, "no state of " + d.name);
}

// An accepted state of the library as the public one, in the units u.
State accepted_state(const Fluid::Data& d, const LibraryState& s,
                     UnitSystem u = UnitSystem::Molar) {
  // Starts with every field cleared, so the optional values are empty unless set below. The notice
  // stays empty too: what there is to say about a library state is said by its status flags.
  const Properties& r = s.values;
  State out{};
  out.P = r.P;
  out.T = r.T;
  out.D = r.D;
  out.E = r.E;
  out.H = r.H;
  out.S = r.S;
  out.CV = r.CV;
  out.CP = r.CP;
  out.SOUND = r.SOUND;
  // An empty optional tells the caller that the fluid has no such correlation at all, which a NaN
  // could not tell from a value that failed.
  if (d.model->has_viscosity()) out.VISC = r.VISC;
  if (d.model->has_conductivity()) out.COND = r.COND;
  if (d.model->has_dielectric()) out.DIEL = r.DIEL;
  out.phase = public_phase(s.phase);
  out.Q = s.Q;
  out.status = s.status;
  copy_derived(r.derived, out);
  // Comes last, when all the values are in place: a field filled in after it would stay molar in a
  // state labelled with u.
  convert_state(out, u, d.f.WM());
  return out;
}

// The library's state in the units u, or the error that says why there is
// none.
State public_state(const Fluid::Data& d, const LibraryState& s, fluidprop::InputPair pair, double a,
                   double b, UnitSystem u = UnitSystem::Molar) {
  // The one place where a rejection of a single call turns into an exception; the batch path tests
  // accepted() itself and keeps the error as a value.
  if (!s.accepted()) throw rejection_error(d, s, pair, a, b, u);
  return accepted_state(d, s, u);
}

Saturation public_saturation(const Fluid::Data& d, const LibrarySaturation& s, UnitSystem u) {
  // A saturation has no input pair, so PT and two zeros fill the arguments; they matter only to
  // the words of a rejection. The liquid is converted first, and if both sides were rejected its
  // error is the one thrown.
  return {public_state(d, s.liquid, fluidprop::InputPair::PT, 0.0, 0.0, u),
          public_state(d, s.vapour, fluidprop::InputPair::PT, 0.0, 0.0, u)};
}

// A state of the dialogue's saturation, with its columns and its notice.
State dialogue_state(const Fluid::Data& d, double P, double D, double T, bool liquid,
                     std::string notice) {
  // The columns that the fluid's metric report prints decide which optional values are present,
  // where accepted_state asks the model which correlations exist.
  const Columns cols = d.f.metric_columns;
  // The evaluator takes pressure, density, temperature, in this order; the three are doubles, so a
  // swap would compile without a word.
  const Properties r = (*d.dialogue_row)(P, D, T);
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
  // Viscosity and conductivity appear together or not at all here, as the dialogue prints them as
  // one group of columns.
  if (prints_transport(cols)) {
    s.VISC = r.VISC;
    s.COND = r.COND;
  }
  if (prints_dielectric(cols)) s.DIEL = r.DIEL;
  copy_derived(r.derived, s);
  // These three are made from the viscosity or the conductivity. Without those columns they have
  // no value, so they are overwritten, and this has to come after copy_derived, which would put
  // them back.
  if (!prints_transport(cols)) s.PRANDTL = s.NU = s.ALPHA = std::nan("");
  s.phase = liquid ? Phase::SaturatedLiquid : Phase::SaturatedVapour;
  s.Q = liquid ? 0.0 : 1.0;
  // Tests the notice before it is moved into the state two lines below; in the other order the
  // flag would depend on a string already emptied.
  s.status = notice.empty() ? 0u : fluidprop::status::DialogueNotice;
  // Added with |= so that the notice flag set just before survives.
  if (std::isnan(s.SOUND)) s.status |= fluidprop::status::NoSoundSpeed;
  s.notice = std::move(notice);
  return s;
}

// Collects the rows of the dialogue's saturation table with the failure
// notice of each row's density solve.
struct Collector : TableVisitor {
  // The caller solves the first row's density itself, before the walk starts, so the notice of
  // that solve is handed in here and goes out with the first row.
  Collector(const Fluid::Data& d, int ILV, std::string first_notice)
      : d(d), ILV(ILV), pending(std::move(first_notice)) {}
  // Gathers messages until the next row is reported, so a row carries whatever was said since the
  // row before it.
  void solved(const DensitySolution& s, double P, double T) override {
    append(pending, failure_message(s, P, T));
  }
  void row(double P, double D, double T) override {
    // The notice is handed over by a move, which leaves the string in an unspecified state; the
    // clear() after it makes it empty for certain before the next message is appended.
    rows.push_back(dialogue_state(d, P, D, T, ILV == 0, std::move(pending)));
    pending.clear();
  }
  // A reference to the fluid's data, so a collector must not outlive it.
  const Fluid::Data& d;
  int ILV;
  std::string pending;
  std::vector<State> rows;
};

// A saturated state of the dialogue at T (ILV 0 liquid, 1 vapour).
State dialogue_saturated_state(const Fluid::Data& data, double T, int ILV) {
  // Gives both the saturation pressure at T and the density on the chosen side; a failure of the
  // density solve does not stop the state but becomes its notice.
  const DialogueSaturated s = dialogue_saturated(data.f, T, ILV);
  std::string notice;
  append(notice, failure_message(s.density, s.P, T));
  return dialogue_state(data, s.P, s.density.rho, T, ILV == 0, std::move(notice));
}

std::vector<State> dialogue_saturated_rows(const Fluid::Data& data, double T_start, double T_end,
                                           double T_step, int ILV) {
  // The first point is solved here, as its pressure and density start the walk and its notice
  // belongs to the first row. ILV picks the side for the whole table, so a full table takes two
  // walks.
  const DialogueSaturated s = dialogue_saturated(data.f, T_start, ILV);
  double T = T_start, P = s.P, TFINAL = T_end, D = s.density.rho;
  std::string notice;
  append(notice, failure_message(s.density, P, T));
  Collector rows(data, ILV, std::move(notice));
  walk_table(data.f, P, D, T, 1, 0, ILV, TFINAL, T_step, rows);
  // rows.rows is a member of a local and not a local itself, so without the move the return would
  // copy the whole table.
  return std::move(rows.rows);
}

// The callers ask for at most 17 digits. With sign, point, exponent and the closing zero that
// makes 25 characters, which fits the buffer. The g format drops trailing zeros, so 300.0 prints
// as "300".
std::string number_text(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

// The literal 10 is an int and so picks the overload that takes a count of digits. A limit passed
// as a whole-number literal would be read as such a count too; limits have to be doubles.
std::string number_text(double v) { return number_text(v, 10); }

// A number of a message to ten significant digits, or to as many more as
// tell it from the different number it is set against (a value a hair past
// its limit would read as the limit itself).
std::string number_text(double v, double apart_from) {
  // Equal numbers cannot be told apart by more digits, so the usual ten are enough.
  if (v == apart_from) return number_text(v);
  // With 100.000000001 against 100, ten and eleven digits print "100" for both; twelve give
  // "100.000000001" and "100", so twelve are used. The same call with the numbers swapped stops at
  // the same count.
  for (int digits = 10; digits < 17; ++digits)
    if (number_text(v, digits) != number_text(apart_from, digits)) return number_text(v, digits);
  // Seventeen significant digits tell any two different doubles apart, so the search need not go
  // further.
  return number_text(v, 17);
}

// To be called before dome.critical is used as a limit: when no critical point was found, its
// numbers mean nothing. The temperature in the text is the one from the coefficient file, in
// kelvin whatever units the fluid has.
void require_critical_point(const Fluid::Data& d) {
  if (!d.model->dome().critical.found)
    throw Error(Kind::OutOfRange, "the equation of state of " + d.name +
                                      " has no critical point near its critical temperature " +
                                      number_text(d.f.TC()) + " K");
}

// An equilibrium of the phase layer as the library's, or the error that
// says why there is none.
fluidprop::Equilibrium equilibrium_result(const detail::Equilibrium& e, const std::string& at) {
  // Works in molar units throughout; the two callers get here only with a molar fluid and leave
  // the conversion to the call around them.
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
    case Phase::TwoPhase: return "two-phase";
    case Phase::SupercriticalGas: return "supercritical gas";
    case Phase::SupercriticalLiquid: return "supercritical liquid";
  }
  // For a number that is no phase, such as the -1 the batch stores for a failed element, if a
  // caller casts it back.
  return "";
}

const char* input_pair_name(fluidprop::InputPair pair) {
  // The range is tested on the plain number before it is used as an index, so a number cast to the
  // type from outside gives an empty string and no stray read.
  const int k = static_cast<int>(pair);
  return k >= 0 && k < static_cast<int>(sizeof kPairNames / sizeof kPairNames[0]) ? kPairNames[k]
                                                                                   : "";
}

// The name of bit k is entry k of the table, so the table has to follow the order of the flag
// bits. Flags of 5, bits 0 and 2, give "two-phase" and "no-viscosity"; bits past the end of the
// table are passed over.
std::vector<std::string> status_names(unsigned flags) {
  static const char* const kNames[] = {"two-phase",     "solver-fell-back", "no-viscosity",
                                       "no-conductivity", "no-dielectric",  "no-sound-speed",
                                       "at-critical-point", "dialogue-notice", "ambiguous"};
  std::vector<std::string> names;
  for (unsigned bit = 0; bit < sizeof kNames / sizeof kNames[0]; ++bit)
    if (flags & (1u << bit)) names.push_back(kNames[bit]);
  return names;
}

// Shares the data and does not copy it, so fluids that differ only in their units also share the
// dome once it is worked out.
Fluid::Fluid(std::shared_ptr<const Data> data, UnitSystem units)
    : data_(std::move(data)), units_(units) {}

Fluid::Fluid(const std::string& name_or_path, UnitSystem units) : units_(units) {
  // An enumeration can hold any number after a cast; an empty name marks one that is no unit
  // system. Tested first, so that no file is read for a request that cannot succeed.
  if (unit_system_name(units)[0] == '\0')
    throw Error(Kind::InvalidInput, "unknown unit system number " +
                                        std::to_string(static_cast<int>(units)));
  if (looks_like_path(name_or_path)) {
    // Takes just the data out of the temporary fluid, so that units_ keeps the system asked for
    // here.
    data_ = from_file(name_or_path).data_;
    return;
  }
  // 0 means that the catalogue does not know the name.
  const int menu = catalogue_menu_number(name_or_path);
  if (menu == 0) throw Error(Kind::UnknownFluid, "unknown fluid \"" + name_or_path + "\"");
  data_ = from_menu_number(menu).data_;
}

// Reads no file and solves nothing: the new fluid points to the same data.
Fluid Fluid::in_units(UnitSystem units) const {
  if (unit_system_name(units)[0] == '\0')
    throw Error(Kind::InvalidInput, "unknown unit system number " +
                                        std::to_string(static_cast<int>(units)));
  return Fluid(data_, units);
}

Fluid Fluid::from_menu_number(int number) {
  // Menu numbers run from 1 to kFluidCount, both included, and the catalogue is asked for a row
  // only after this test.
  if (number < 1 || number > kFluidCount)
    throw Error(Kind::UnknownFluid, "no fluid of menu number " + std::to_string(number));
  const CatalogueRow& row = catalogue_row(number);
  const std::string path = library_file_path(row.file);
  if (path.empty())
    throw Error(Kind::File, "cannot open coefficient file " + std::string(row.file) +
                                ": not found " + searched_places());
  auto data = std::make_shared<Data>();
  // The row's values and the menu number steer how the file is read, so the row has to be the one
  // that belongs to this file.
  const ReadOutcome r = load_fluid_file(path, row.iph2, row.ihc, number, data->f);
  if (r.code != 0) throw Error(Kind::File, read_error_text(path, r));
  require_plausible(data->f, r, path);
  data->name = row.name;
  data->menu = number;
  // Built from the coefficients, so it comes after both checks: a failed or implausible read
  // throws and leaves no fluid behind.
  data->model.emplace(data->f);
  data->dialogue_row.emplace(data->f, property_set(data->f.metric_columns));
  return Fluid(std::move(data));
}

Fluid Fluid::from_file(const std::string& path_in) {
  // A path is read as given; a bare file name that is not there is looked
  // up where the library keeps its own files.
  std::string path = path_in;
  // A name with a slash is an explicit place and is not searched for. An empty name skips the
  // search too and is left to the reader to refuse.
  if (path_in.find('/') == std::string::npos && !path_in.empty()) {
    struct stat st;
    // Any failure of stat counts as not being there, not just a missing file. A file in the
    // current directory is therefore taken before the library's file of the same name.
    if (::stat(path_in.c_str(), &st) != 0) {
      path = library_file_path(path_in);
      if (path.empty())
        throw Error(Kind::File, "cannot open coefficient file " + path_in +
                                    ": not in the current directory, nor " + searched_places());
    }
  }
  // Goes by the bare file name: a copy of a catalogue file in another directory is read with that
  // fluid's row and gets its name, though its numbers come from the path given.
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
    // The second try reads into the same coefficients as the first. The negated comparison sends a
    // zero, a negative number and NaN alike to the plain reading.
    if (r.code != 0 || !(data->f.HCX[1] > 0.0)) r = load_fluid_file(path, 0, 0, 0, data->f);
    data->name = basename_of(path);
  }
  // If both readings failed, r describes the second, so the line named is that of the plain
  // reading.
  if (r.code != 0) throw Error(Kind::File, read_error_text(path, r));
  require_plausible(data->f, r, path);
  data->menu = menu;
  data->model.emplace(data->f);
  data->dialogue_row.emplace(data->f, property_set(data->f.metric_columns));
  return Fluid(std::move(data));
}

const std::string& Fluid::name() const { return data_->name; }
int Fluid::menu_number() const { return data_->menu; }
double Fluid::molar_mass() const { return data_->f.WM(); }
// From the coefficient file; equation_critical_point gives the point the equation itself has,
// which may differ a little.
double Fluid::critical_temperature() const { return out(Quantity::Temperature, data_->f.TC()); }
double Fluid::critical_pressure() const { return out(Quantity::Pressure, data_->f.PC()); }
double Fluid::critical_density() const { return out(Quantity::Density, data_->f.DC()); }
double Fluid::triple_point_temperature() const {
  return out(Quantity::Temperature, data_->f.TTP());
}
double Fluid::triple_point_pressure() const { return out(Quantity::Pressure, data_->f.PTP()); }
double Fluid::min_temperature() const { return out(Quantity::Temperature, data_->f.TMIN()); }
double Fluid::max_temperature() const { return out(Quantity::Temperature, data_->f.TMAX()); }
double Fluid::max_pressure() const { return out(Quantity::Pressure, data_->f.PMAX()); }
// The data are kept in molar units; out and in are where a fluid's own system comes in, out for
// results and in for arguments.
double Fluid::out(Quantity q, double v) const { return to_system(units_, q, v, data_->f.WM()); }
double Fluid::in(Quantity q, double v) const { return from_system(units_, q, v, data_->f.WM()); }
bool Fluid::has_viscosity() const { return data_->model->has_viscosity(); }
bool Fluid::has_conductivity() const { return data_->model->has_conductivity(); }
bool Fluid::has_dielectric() const { return data_->model->has_dielectric(); }
// Asks for both correlations; a fluid with just one of them answers false here while its states
// still carry that one.
bool Fluid::has_transport() const { return has_viscosity() && has_conductivity(); }

// Fluid::state casts the public pair to the inner one by number. TH is the last pair, so its
// number also fixes how many names the table must have.
static_assert(static_cast<int>(fluidprop::InputPair::TH) == static_cast<int>(detail::InputPair::TH) &&
                  static_cast<int>(fluidprop::InputPair::DE) ==
                      static_cast<int>(detail::InputPair::DE) &&
                  sizeof kPairNames / sizeof kPairNames[0] ==
                      static_cast<int>(fluidprop::InputPair::TH) + 1,
              "the public input pairs are the state layer's, in its order");

// Each value checked in the system's units (a density must be positive),
// then converted; the state and its errors are in the system's units.
State Fluid::state(fluidprop::InputPair pair, double a, double b) const {
  // Tested as a plain number, before letter() uses it as an index into the table of names.
  const int k = static_cast<int>(pair);
  if (k < 0 || k > static_cast<int>(fluidprop::InputPair::TH))
    throw Error(Kind::InvalidInput, "unknown input pair number " + std::to_string(k));
  const Letter &first = letter(pair, 0), &second = letter(pair, 1);
  double v[2] = {a, b};
  const Letter* l[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    if (l[i]->letter == 'D')
      require_positive(v[i], "density");
    else
      require_finite(v[i], l[i]->name);
    // A pressure or temperature that is finite but out of range passes on to the library, whose
    // rejection comes back with the limit in its text. Converting after the check lets the check
    // speak of the number as the caller gave it.
    v[i] = in(l[i]->quantity, v[i]);
  }
  const auto inner = static_cast<detail::InputPair>(k);
  // From here to public_state everything is molar, including the copies of the inputs that go into
  // an error text.
  const LibraryState ls = library_point(*data_->model, inner, v[0], v[1]);
  State out = public_state(*data_, ls, pair, v[0], v[1], units_);
  // A value the state holds as given is the value given, not its round trip
  // through the units.
  const double given[2] = {a, b};
  // Exact equality is meant. For PH, if the state still holds the very pressure it was given, P
  // becomes the caller's a again; if the solve ended on a neighbouring number, the converted
  // result stands. A molar fluid has made no round trip and needs none of this.
  for (int i = 0; i < 2; ++i)
    if (units_ != UnitSystem::Molar && molar_value(ls.values, l[i]->letter) == v[i])
      held_value(out, l[i]->letter) = given[i];
  return out;
}

State Fluid::state_pt(double P, double T) const { return state(fluidprop::InputPair::PT, P, T); }

// state_pt at four (P, T) at once: the same checks and conversions, the
// library's states four at a time, so every state (or error) is that of
// state_pt bit for bit.
void detail::FourStates::pt(const Fluid& fluid, const double P[4], const double T[4],
                            Outcome out[4]) {
  const Fluid::Data& data = *fluid.data_;
  double p[4], t[4];
  for (int i = 0; i < 4; ++i) {
    // The caller may use the same four outcomes again, as the batch does, so an error left from an
    // earlier group has to go first.
    out[i].error.reset();
    if (!std::isfinite(P[i]))
      out[i].error = not_finite("pressure");
    else if (!std::isfinite(T[i]))
      out[i].error = not_finite("temperature");
    // A refused element still takes up its place among the four, so it is filled with NaN; what
    // the library makes of it is skipped below because its error is already set.
    p[i] = out[i].error ? NAN : fluid.in(Quantity::Pressure, P[i]);
    t[i] = out[i].error ? NAN : fluid.in(Quantity::Temperature, T[i]);
  }
  LibraryState s[4];
  library_points_pt4(*data.model, p, t, s);
  for (int i = 0; i < 4; ++i) {
    if (out[i].error) continue;
    if (s[i].accepted())
      out[i].state = accepted_state(data, s[i], fluid.units_);
    else
      out[i].error =
          rejection_error(data, s[i], fluidprop::InputPair::PT, p[i], t[i], fluid.units_);
  }
}
State Fluid::state_dt(double D, double T) const { return state(fluidprop::InputPair::DT, D, T); }
State Fluid::state_pd(double P, double D) const { return state(fluidprop::InputPair::PD, P, D); }

namespace {

[[noreturn]] void saturation_range(const Fluid::Data& d, bool by_pressure, double x,
                                   UnitSystem u) {
  const EquationDome& dome = d.model->dome();
  const Words w{d, u};
  // With no critical point this throws its own message, and the texts below, which quote that
  // point, are not reached.
  if (!dome.critical.found) require_critical_point(d);
  if (by_pressure)
    throw Error(Kind::OutOfRange,
                "pressure " +
                    w(Quantity::Pressure, x,
                      x < dome.triple.p ? dome.triple.p : dome.critical.p) +
                    " is outside the saturation range of " + d.name + ": from " +
                    w(Quantity::Pressure, dome.triple.p, x) +
                    " at the triple point up to the equation's critical pressure " +
                    w(Quantity::Pressure, dome.critical.p, x));
  // The one limit that was crossed, used for the digits of both numbers and as the figure quoted.
  const double limit = x < d.f.TTP() ? d.f.TTP() : dome.critical.T;
  throw Error(Kind::OutOfRange,
              "temperature " + w(Quantity::Temperature, x, limit) + " is " +
                  (x < d.f.TTP() ? "below the triple point "
                                 : "above the equation's critical temperature ") +
                  w(Quantity::Temperature, limit, x) + " of " + d.name);
}

// The range of the dialogue's saturation (its vapour-pressure correlation):
// from the triple point to the published critical point, by temperature
// (what names a temperature) or by pressure.
void dialogue_saturation_range(const Fluid::Data& d, const std::string& what, double x) {
  const detail::Coefficients& f = d.f;
  // The word itself makes the choice: exactly "pressure" means pressure, and anything else, such
  // as "start temperature", means temperature. A caller that rewords it also changes which limits
  // apply.
  const bool by_pressure = what == "pressure";
  const double low = by_pressure ? f.PTP() : f.TTP(), high = by_pressure ? f.PC() : f.TC();
  // Both ends belong to the range, unlike the equilibrium calls, which leave out the critical
  // point.
  if (x >= low && x <= high) return;
  // The units are fixed because x arrives already converted to megapascals or kelvin.
  const char* unit = by_pressure ? " MPa" : " K";
  const double limit = x < low ? low : high;
  throw Error(Kind::OutOfRange,
              what + " " + number_text(x, limit) + unit +
                  " is outside the range of the dialogue's saturation of " + d.name + ": from " +
                  (by_pressure ? "the triple-point pressure " : "the triple point ") +
                  number_text(low, x) + unit + " to the critical " +
                  (by_pressure ? "pressure " : "temperature ") + number_text(high, x) + unit);
}

Saturation library_saturation_of(const Fluid::Data& d, bool by_pressure, double x,
                                 UnitSystem u) {
  const LibrarySaturation s = library_saturation(*d.model, by_pressure, x);
  // Has to come before public_saturation, which would throw for the same rejection with the
  // general text that names no limits.
  if (s.liquid.rejection == Rejection::SaturationRange) saturation_range(d, by_pressure, x, u);
  return public_saturation(d, s, u);
}

// Takes the pair by value, so it converts its own copy and returns it; the dialogue's states are
// molar until they pass through here.
Saturation converted_saturation(Saturation s, UnitSystem u, double M) {
  convert_state(s.liquid, u, M);
  convert_state(s.vapour, u, M);
  return s;
}

}  // namespace

Saturation Fluid::saturation_t(double T) const {
  // Checked before the conversion, so that the error is about the argument and not about a
  // converted number.
  require_finite(T, "temperature");
  return library_saturation_of(*data_, false, in(Quantity::Temperature, T), units_);
}

Saturation Fluid::saturation_p(double P) const {
  require_finite(P, "pressure");
  return library_saturation_of(*data_, true, in(Quantity::Pressure, P), units_);
}

// The dialogue's own range messages (in its metric units, as it prints them).
Saturation Fluid::dialogue_saturation_t(double T_in) const {
  const detail::Coefficients& f = data_->f;
  require_finite(T_in, "temperature");
  const double T = in(Quantity::Temperature, T_in);
  dialogue_saturation_range(*data_, "temperature", T);
  // The two sides are solved separately at the same temperature, first the liquid (0), then the
  // vapour (1).
  return converted_saturation({dialogue_saturated_state(*data_, T, 0), dialogue_saturated_state(*data_, T, 1)},
                   units_, f.WM());
}

Saturation Fluid::dialogue_saturation_p(double P_in) const {
  const detail::Coefficients& f = data_->f;
  require_finite(P_in, "pressure");
  const double P = in(Quantity::Pressure, P_in);
  dialogue_saturation_range(*data_, "pressure", P);
  // The dialogue's saturation goes by temperature, so the pressure is turned into one first. The
  // pressures in the result are worked out again from that temperature and may differ from the
  // argument in their last digits.
  const double T = saturation_temperature(f, P);
  return converted_saturation({dialogue_saturated_state(*data_, T, 0), dialogue_saturated_state(*data_, T, 1)},
                   units_, f.WM());
}

fluidprop::Equilibrium Fluid::equilibrium_t(double T_in) const {
  const Data& d = *data_;
  const EquationDome& dome = d.model->dome();
  require_finite(T_in, "temperature");
  // A fluid in another system asks its molar twin and converts the answer, one step deep. All that
  // follows is therefore molar, and its error texts speak of kelvin.
  if (units_ != UnitSystem::Molar)
    return converted(in_units(UnitSystem::Molar).equilibrium_t(in(Quantity::Temperature, T_in)));
  const double T = T_in;
  // Has to precede the range test, which uses the critical temperature as its upper end.
  require_critical_point(d);
  // The critical temperature itself is refused: there liquid and vapour become one state and no
  // two densities are left to find.
  if (T < d.f.TTP() || T >= dome.critical.T)
    throw Error(Kind::OutOfRange,
                "temperature " + number_text(T, T < d.f.TTP() ? d.f.TTP() : dome.critical.T) +
                    " K is outside the range of the equation's phase equilibrium: from the "
                    "triple point " + number_text(d.f.TTP(), T) +
                    " K up to the equation's critical temperature " +
                    number_text(dome.critical.T, T) + " K (not included)");
  return equilibrium_result(equilibrium_at_temperature(d.f, dome.critical, T),
                            "T = " + number_text(T) + " K");
}

fluidprop::Equilibrium Fluid::equilibrium_p(double P_in) const {
  const Data& d = *data_;
  const EquationDome& dome = d.model->dome();
  require_finite(P_in, "pressure");
  if (units_ != UnitSystem::Molar)
    return converted(in_units(UnitSystem::Molar).equilibrium_p(in(Quantity::Pressure, P_in)));
  const double P = P_in;
  require_critical_point(d);
  // The equation's pressure at the triple point is the lower limit of the test below and also goes
  // into the solve, so it must have converged first.
  if (!dome.triple.converged())
    throw Error(Kind::OutOfRange, "no liquid-vapour equilibrium of the equation found at the "
                                  "triple point (" + std::string(outcome_name(dome.triple.outcome)) +
                                      ")");
  if (P < dome.triple.p || P >= dome.critical.p)
    throw Error(Kind::OutOfRange,
                "pressure " + number_text(P, P < dome.triple.p ? dome.triple.p : dome.critical.p) +
                    " MPa is outside the range of the equation's phase equilibrium: from " +
                    number_text(dome.triple.p, P) + " MPa at the triple point up to the "
                    "equation's critical pressure " + number_text(dome.critical.p, P) +
                    " MPa (not included)");
  return equilibrium_result(equilibrium_at_pressure(d.f, dome.critical, dome.triple, P),
                            "P = " + number_text(P) + " MPa");
}

fluidprop::CriticalPoint Fluid::equation_critical_point() const {
  const Data& d = *data_;
  // The point found on the equation itself, where critical_temperature and its neighbours give the
  // figures of the coefficient file.
  const EquationDome& dome = d.model->dome();
  require_critical_point(d);
  return {out(Quantity::Pressure, dome.critical.p), out(Quantity::Temperature, dome.critical.T),
          out(Quantity::Density, dome.critical.rho)};
}

// Turns the molar answer of the twin into this fluid's units; given an equilibrium already in
// those units it would convert twice.
fluidprop::Equilibrium Fluid::converted(const fluidprop::Equilibrium& e) const {
  return {out(Quantity::Pressure, e.P), out(Quantity::Temperature, e.T),
          out(Quantity::Density, e.D_liquid), out(Quantity::Density, e.D_vapour)};
}

std::vector<State> Fluid::isobar(double P_in, double T_start_in, double T_end_in,
                                 double T_step_in) const {
  require_finite(P_in, "pressure");
  require_finite(T_start_in, "start temperature");
  require_finite(T_end_in, "end temperature");
  // Zero or a negative step is refused, as a table walked with it would not move towards its end.
  require_positive(T_step_in, "temperature step");
  const double P = in(Quantity::Pressure, P_in), T_start = in(Quantity::Temperature, T_start_in),
               T_end = in(Quantity::Temperature, T_end_in),
               T_step = in(Quantity::TemperatureStep, T_step_in);
  // A step is converted as a difference, without the offset of a temperature scale: a step of 9
  // Fahrenheit degrees is 5 K, while the temperature 9 °F is about 260 K.
  const Data& d = *data_;
  // Both ends are checked before any row is solved, so a bad end fails at once and with its own
  // limit in the text.
  for (double T : {T_start, T_end}) {
    const StateVerdict v = check_state(d.f, P, T);
    if (!v.accepted()) throw Error(Kind::OutOfRange, range_text(d, v, P, T, units_));
  }
  std::vector<State> rows;
  // A row that the library rejects throws and the whole isobar is lost, not just that row. The
  // row's own temperature goes along for the text of the error.
  for (const LibraryState& s : library_isobar(*d.model, P, T_start, T_end, T_step))
    rows.push_back(public_state(d, s, fluidprop::InputPair::PT, P, s.values.T, units_));
  return rows;
}

std::vector<Saturation> Fluid::saturation_table(double T_start_in, double T_end_in,
                                                double T_step_in) const {
  require_finite(T_start_in, "start temperature");
  require_finite(T_end_in, "end temperature");
  require_positive(T_step_in, "temperature step");
  const double T_start = in(Quantity::Temperature, T_start_in),
               T_end = in(Quantity::Temperature, T_end_in),
               T_step = in(Quantity::TemperatureStep, T_step_in);
  const Data& d = *data_;
  const EquationDome& dome = d.model->dome();
  require_critical_point(d);
  // The critical temperature is allowed as an end here, while equilibrium_t refuses it.
  for (double T : {T_start, T_end})
    if (T < d.f.TTP() || T > dome.critical.T) saturation_range(d, false, T, units_);
  std::vector<Saturation> rows;
  for (const LibrarySaturation& s : library_saturation_table(*d.model, T_start, T_end, T_step))
    rows.push_back(public_saturation(d, s, units_));
  return rows;
}

std::vector<Saturation> Fluid::dialogue_saturation_table(double T_start_in, double T_end_in,
                                                         double T_step_in) const {
  const detail::Coefficients& f = data_->f;
  require_finite(T_start_in, "start temperature");
  require_finite(T_end_in, "end temperature");
  require_positive(T_step_in, "temperature step");
  const double T_start = in(Quantity::Temperature, T_start_in),
               T_end = in(Quantity::Temperature, T_end_in),
               T_step = in(Quantity::TemperatureStep, T_step_in);
  // The name given must not be the bare word "pressure", since the range check chooses its limits
  // by that word.
  dialogue_saturation_range(*data_, "start temperature", T_start);
  dialogue_saturation_range(*data_, "end temperature", T_end);
  // Liquid and vapour are walked separately over the same temperatures, and the rows are then
  // paired by position.
  std::vector<State> liquid = dialogue_saturated_rows(*data_, T_start, T_end, T_step, 0);
  std::vector<State> vapour = dialogue_saturated_rows(*data_, T_start, T_end, T_step, 1);
  std::vector<Saturation> rows;
  // Stops at the shorter of the two lists, so a row without a partner is left out.
  for (std::size_t i = 0; i < liquid.size() && i < vapour.size(); ++i)
    rows.push_back(converted_saturation({std::move(liquid[i]), std::move(vapour[i])}, units_, f.WM()));
  return rows;
}

EngineeringState Fluid::to_engineering(const State& given) const {
  // The engineering row is worked out from molar values, so the state is brought back to them
  // first, by its own label. The molar mass is this fluid's, so the state has to be one of the
  // same fluid.
  const State s = molar_state(given, data_->f.WM());
  const Properties e = engineering_row(report_row_of(s), data_->f.WM());
  // Filled by position, so the order has to follow the members of EngineeringState. The three
  // empty braces are the optional values, set below only where the state has them.
  EngineeringState out{e.P, e.T, e.D, e.E, e.H, e.S, e.CV, e.CP, e.SOUND, {}, {}, {}};
  if (s.VISC) out.VISC = e.VISC;
  if (s.COND) out.COND = e.COND;
  if (s.DIEL) out.DIEL = e.DIEL;
  return out;
}

double Fluid::pressure_function(double D, double T, int selector) const {
  // D and T go through as they are: the fluid's unit system does not enter, neither for the
  // arguments nor for the result.
  return detail::pressure_value(data_->f, D, T, selector);
}

// The qualified name matters in these four: it picks the function of the inner namespace and not
// the one being defined, which has the same name.
double psia_to_mpa(double psia) { return detail::psia_to_mpa(psia); }
double degf_to_k(double degf) { return detail::degf_to_k(degf); }
// For a difference of temperatures; degf_to_k is for a temperature itself, whose scale also has an
// offset.
double degf_step_to_k(double step) { return detail::degf_step_to_k(step); }
double lbft3_to_moll(double lbft3, double M) { return detail::lbft3_to_moll(lbft3, M); }

std::vector<std::string> fluid_names() {
  std::vector<std::string> names;
  // Menu numbers start at 1 and the vector at 0, so the fluid with menu number k is entry k - 1.
  for (int k = 1; k <= kFluidCount; ++k) names.push_back(catalogue_row(k).name);
  return names;
}

const char* version() { return FLUIDPROP_VERSION; }

}  // namespace fluidprop
