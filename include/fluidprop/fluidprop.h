// fluidprop: thermodynamic and transport properties of eleven cryogenic and
// light-hydrocarbon fluids from the equations of the fluidprop dialogue,
// solved to the rounding of the equation and consistent in their phases.
//
// Units: those of the Fluid's unit system (fluidprop/units.h), for every
// value it takes and gives. The default, molar, is the program's metric
// units, in which the comments below give them:
//   P      MPa              T      K                D      mol/L
//   E, H   J/mol            S, CV, CP  J/(mol K)    SOUND  m/s
//   VISC   micro-Pa s (1e-6 Pa s)                   COND   W/(m K)
//   DIEL   dimensionless (relative permittivity)
//   molar mass g/mol (in every system).
// mass: kg/m3, kJ/kg, kJ/(kg K); si: Pa, kg/m3, J/kg, J/(kg K), Pa s;
// engineering: the dialogue's psia, F, lb/ft3, Btu/lb, ... (units.h lists
// each kind). A state says its system (State::units); unit_name gives the
// unit of each of its values.
// A loaded Fluid is immutable: one object (and its copies, which share the
// data) may be used from any number of threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "fluidprop/units.h"

namespace fluidprop {

// The one error type of the library. kind() says what went wrong; what()
// says it in words, with the value, the limit and their unit ("temperature
// 5000 K is above the upper limit 400 K of argon"), or the fluid or file
// with its line.
class Error : public std::runtime_error {
 public:
  enum class Kind {
    UnknownFluid,  // no fluid of that name or number
    File,          // a coefficient file that cannot be read (missing, short, bad field)
    OutOfRange,    // a state outside the range of the equation, a solid, or no state of the
                   // equation with these values
    InvalidInput,  // a value that is not a finite number, or an empty table step
  };
  Error(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Where a state lies, by the critical point of the equation of state
// itself (see equation_critical_point; not the published one of
// critical_temperature()): below its temperature Tc and pressure Pc a
// single-phase state is liquid or vapour, inside the equation's
// liquid-vapour equilibrium it is a two-phase mixture; from Tc up it is
// supercritical (P >= Pc) or a supercritical gas (P < Pc); below Tc at or
// above Pc a supercritical liquid. The saturation calls give saturated
// liquid and saturated vapour. (The numbers of the first five are those of
// earlier versions.)
enum class Phase {
  Liquid,
  Vapour,
  Supercritical,
  SaturatedLiquid,
  SaturatedVapour,
  TwoPhase,
  SupercriticalGas,
  SupercriticalLiquid,
};

// "liquid", "vapour", "supercritical", "saturated liquid", "saturated
// vapour", "two-phase", "supercritical gas", "supercritical liquid".
const char* phase_name(Phase phase);

// The input pairs of Fluid::state, by the letters of their two values in
// order: P pressure, T temperature, D density, E internal energy, H
// enthalpy, S entropy, Q quality (the vapour's mole fraction, 0..1, of a
// two-phase state). Every pair reaches the single phases and the two-phase
// region alike. PQ and TQ are two-phase only (from the triple point up to,
// not including, the equation's critical point); a quality of exactly 0 or
// 1 is the saturated liquid or vapour. TH: along an isotherm the enthalpy
// need not be monotonic in the density (in the liquid it falls with
// pressure to a minimum and rises beyond it; in a supercritical gas the
// same); where two states of the range have the given H, the one of lower
// density is returned with the status flag Ambiguous. HS: within about
// 1e-4 Tc of the equation's critical point the solve may find no state (an
// OutOfRange error saying so), never another state.
enum class InputPair { PT, DT, PD, PH, PS, PE, HS, TS, DH, DS, DE, TQ, PQ, TH };

// "PT", "DT", ... (the letters above).
const char* input_pair_name(InputPair pair);

// What a state's values are worth, as flags in State::status (0: a
// single-phase state with every property the fluid's data carry).
namespace status {
constexpr unsigned TwoPhase = 1u << 0;        // a mixture of the equilibrium's phases: Q is
                                              // its quality; CV, CP, SOUND, VISC, COND, DIEL NaN
constexpr unsigned SolverFellBack = 1u << 1;  // the Newton solve missed; a bracketing search
                                              // found the state (its values are as exact)
constexpr unsigned NoViscosity = 1u << 2;     // the fluid's data carry no viscosity correlation
constexpr unsigned NoConductivity = 1u << 3;  // ... no conductivity correlation
constexpr unsigned NoDielectric = 1u << 4;    // ... no dielectric-constant correlation
constexpr unsigned NoSoundSpeed = 1u << 5;    // SOUND is NaN
constexpr unsigned AtCriticalPoint = 1u << 6; // a saturation at the equation's critical point
                                              // (CP has no finite value there: NaN)
constexpr unsigned DialogueNotice = 1u << 7;  // the dialogue's saturation: notice holds a
                                              // failure message of its density solve
constexpr unsigned Ambiguous = 1u << 8;       // (T, H): a denser state of the range has the
                                              // same enthalpy (the lower-density one is given)
}  // namespace status

// The names of the flags set in a status, in the order of their bits:
// "two-phase", "solver-fell-back", "no-viscosity", "no-conductivity",
// "no-dielectric", "no-sound-speed", "at-critical-point", "dialogue-notice",
// "ambiguous".
std::vector<std::string> status_names(unsigned status);

// Every property of a state, in the units above. VISC, COND and DIEL are
// present where the fluid's coefficient file carries the correlation
// (has_viscosity(), has_conductivity(), has_dielectric()) and absent
// otherwise (the status says which); inside the two-phase region they are
// present but NaN. SOUND is NaN where the state has no speed of sound.
// Q is the quality of a two-phase state, the vapour's mole fraction 0..1
// (D is then the input density, P and T those of the equilibrium, E, H
// and S the mixture's by the lever rule: H = (1 - Q) H_liquid + Q H_vapour);
// 0 and 1 for the saturated liquid and vapour of the saturation calls; NaN
// for a single-phase state.
// The derived properties, from the same evaluation of the equation (no
// differences), in the state's units (molar units given):
//   Z      compressibility factor P/(D R T), R the equation's gas constant
//   G, A   Gibbs energy H - T S and Helmholtz energy E - T S, J/mol
//   JT     Joule-Thomson coefficient (dT/dP)_H, K/MPa
//   KT     isothermal compressibility -(1/V)(dV/dP)_T, 1/MPa
//   BETA   volume expansivity (1/V)(dV/dT)_P, 1/K
//   KAPPA  isentropic exponent (CP/CV)(D/P)(dP/dD)_T
//   PRANDTL  CP VISC / COND (dimensionless), NU kinematic viscosity VISC/D
//          and ALPHA thermal diffusivity COND/(D CP), m2/s (mass density
//          and heat capacity per kg), where the fluid carries viscosity and
//          conductivity; NaN otherwise.
// Z, G and A are defined for every state; the others are NaN for a
// two-phase state.
struct State {
  double P, T, D, E, H, S, CV, CP, SOUND;
  std::optional<double> VISC, COND, DIEL;
  Phase phase;
  double Q;
  unsigned status;
  double Z, G, A, JT, KT, BETA, KAPPA, PRANDTL, NU, ALPHA;
  UnitSystem units = UnitSystem::Molar;  // of every value above
  // Text beside the status: for the dialogue's saturation
  // (dialogue_saturation_t/_p, dialogue_saturation_table) the message the
  // dialogue prints with the state (a solver's failure; lines joined by
  // '\n'); empty for every other call.
  std::string notice;
};

// Both saturated phases at one temperature.
struct Saturation {
  State liquid;
  State vapour;
};

// The equation of state's own liquid-vapour equilibrium: the pressure P MPa
// at temperature T K at which a liquid of density D_liquid mol/L and a
// vapour of density D_vapour mol/L have equal pressure and equal molar
// Gibbs energy, both solved from the equation itself (not from the
// vapour-pressure equation and the saturated-density estimates that the
// dialogue's saturation uses).
struct Equilibrium {
  double P, T, D_liquid, D_vapour;
};

// The critical point of the equation itself, where dP/dD and d2P/dD2 are
// both zero: P MPa, T K, D mol/L. It need not be the published critical
// point of critical_temperature() and critical_pressure().
struct CriticalPoint {
  double P, T, D;
};

// Conversion of a state to the dialogue's engineering units: P psia, T F,
// D lb/ft3, E and H Btu/lb, S, CV, CP Btu/(lb F), SOUND ft/s, VISC
// lb/(ft s) times 1e5, COND Btu/(ft h F); DIEL unchanged.
struct EngineeringState {
  double P, T, D, E, H, S, CV, CP, SOUND;
  std::optional<double> VISC, COND, DIEL;
};

namespace detail {
struct FourStates;  // the batch's path for four states at once
}

class Fluid {
 public:
  // A fluid by name, any case, blanks, '-' and '_' ignored: the menu names
  // ("argon", "para hydrogen", "nitrogen trifluoride", "iso butane",
  // "normal butane", ...), common short forms ("Ar", "n2", "ch4",
  // "parahydrogen", "nbutane", "isobutane", ...), the file stems ("METH",
  // "NORB"), or the menu number ("4"); or a path to a coefficient file
  // (a name with '/' or ending in ".COF"). Files by name are found as the
  // program finds them: the current directory, the directory named by the
  // environment variable FLUIDPROP_DATA, the data directory of the source
  // tree the library was built from, the installed data directory, then
  // <program>/../share/fluidprop. Throws Error (UnknownFluid or File).
  // Its values are in the unit system given (units.h; the default, molar,
  // is the program's own).
  explicit Fluid(const std::string& name_or_path, UnitSystem units = UnitSystem::Molar);

  // The fluid of menu number 1..11. Throws Error (UnknownFluid or File).
  static Fluid from_menu_number(int number);

  // A coefficient file. Its family (and the dialogue's report columns) are
  // those of the catalogue fluid with the same file name (ARGON.COF,
  // METH.COF, ...); any other file is read as a hydrocarbon when it has the
  // three extra lines with a molar mass, else as a general-family fluid
  // (never as para-hydrogen, whose piecewise ideal gas only PH2.COF
  // selects). Its viscosity, conductivity and dielectric constant are those
  // its data carry, as for any fluid. Throws Error (File), also for a
  // file whose molar mass, gas constant, critical point or limits are not
  // positive.
  static Fluid from_file(const std::string& path);

  // The unit system of every value this object takes and gives (the
  // fluid's constants below and every state, saturation, equilibrium and
  // table; molar_mass is g/mol in every system, pressure_function in molar
  // units). in_units: the same fluid (the data shared) in another system.
  UnitSystem units() const { return units_; }
  Fluid in_units(UnitSystem units) const;

  const std::string& name() const;  // "argon", "para-hydrogen", ...
  int menu_number() const;          // 1..11; 0 for a file outside the catalogue

  double molar_mass() const;                  // g/mol
  double critical_temperature() const;        // K
  double critical_pressure() const;           // MPa
  double critical_density() const;            // mol/L
  double triple_point_temperature() const;    // K
  double triple_point_pressure() const;       // MPa
  double min_temperature() const;             // K, lower limit of the equation
  double max_temperature() const;             // K
  double max_pressure() const;                // MPa

  // Whether the fluid's coefficient file carries the correlation (see the
  // fluid table of the README). has_transport: both of the first two.
  bool has_viscosity() const;
  bool has_conductivity() const;
  bool has_dielectric() const;
  bool has_transport() const;

  // A state by any input pair (see InputPair), a the first value and b the
  // second, in the fluid's units. (P, T), (D, T) and (P, D) are as below.
  // The other pairs reach every state of the range, single- or two-phase:
  // a state taken from a state of the range gives it back, T and D to about
  // 1e-9 relative and Q to 1e-9 (less well within about 1e-2 Tc of the
  // equation's critical point, where T and D keep 1e-9 and Q 1e-8). Throws
  // Error: OutOfRange when the first value is outside the range (a pressure
  // that is not positive or above the limit, a temperature outside the
  // limits, a density that no temperature of the range accepts, for PQ and
  // TQ outside the two-phase range), when no state of the range has the
  // second value at the first (the message names the range the second
  // reaches there), or when the solve finds no state; InvalidInput for a
  // value that is not a finite number or a density that is not positive.
  //
  // A state by two of pressure, density and temperature, solved to the
  // rounding of the equation: the density of a (P, T) state is the root of
  // the equation on the branch its phase equilibrium assigns (the liquid
  // above the equilibrium pressure), the temperature of a (P, D) state the
  // root on the isochore. A density between the saturated densities of the
  // equation's equilibrium (at T, or at P for (P, D)) gives a two-phase state
  // (see State); a density exactly at one of them is that phase. No state
  // with dP/dD <= 0 is returned as a single phase. Throws Error (OutOfRange:
  // a pressure or temperature beyond the limits of the equation, a solid,
  // a (P, D) without a temperature in range, a (D, T) inside the equation's
  // spinodal closer to its critical point than its equilibrium can be
  // resolved; InvalidInput: a value that is not a finite number or a
  // density that is not positive).
  State state(InputPair pair, double a, double b) const;
  State state_pt(double P, double T) const;
  State state_dt(double D, double T) const;
  State state_pd(double P, double D) const;

  // Saturation by the equation's own equilibrium (equilibrium_t/_p): both
  // phases at the equilibrium pressure, from the triple point up to the
  // equation's critical point (where both are the critical state). By
  // pressure from the equilibrium pressure at the triple point up to the
  // equation's critical pressure. Throws Error (OutOfRange, InvalidInput).
  Saturation saturation_t(double T) const;
  Saturation saturation_p(double P) const;

  // The dialogue's saturation, by its vapour-pressure correlation: the vapour
  // solved at the correlation's pressure, the liquid 1.0E-5 MPa above it (so
  // liquid.P is the higher by that much), as the dialogue reports them; the
  // range from the triple point to the published critical point. Its two
  // phases differ slightly in Gibbs energy; use saturation_t/_p for a
  // consistent equilibrium.
  Saturation dialogue_saturation_t(double T) const;
  Saturation dialogue_saturation_p(double P) const;

  // The equation's own equilibrium at T from the triple-point temperature
  // up to (not including) the equation's critical temperature, or at P from
  // the equilibrium pressure at the triple point up to (not including) the
  // equation's critical pressure (P is then the given pressure). Solved to
  // the rounding of the equation: P and the densities within about 1e-12 of
  // the exact solution (5e-11 for nitrogen trifluoride), the Gibbs energies
  // equal to 1e-10 R T or better. Towards the critical temperature the
  // isotherm flattens and the densities keep about 1e-15 Tc/(Tc - T)
  // (ten times that for nitrogen trifluoride); closer to it than a loop of
  // the isotherm can be resolved (about 1e-11 Tc) the result is the critical
  // point to that resolution. Throws Error (OutOfRange outside the range,
  // with the range in its message; InvalidInput).
  Equilibrium equilibrium_t(double T) const;
  Equilibrium equilibrium_p(double P) const;
  // The upper end of that range. Throws Error (OutOfRange) for a
  // coefficient file whose equation has no critical point near its TC.
  CriticalPoint equation_critical_point() const;

  // An isobar from T_start by T_step while T does not pass T_end by more
  // than 0.01 K, at most 500 rows, each the state_pt of its (P, T) (the
  // rows end before a temperature the equation has no state for). Both end
  // temperatures are checked. Throws Error (OutOfRange, InvalidInput; a
  // step that is not positive).
  std::vector<State> isobar(double P, double T_start, double T_end, double T_step) const;

  // A saturation table over temperature with the same rule of rows, each
  // the saturation_t of its temperature; both ends between the triple point
  // and the equation's critical temperature.
  std::vector<Saturation> saturation_table(double T_start, double T_end, double T_step) const;
  // The dialogue's saturation table (its correlation, its offset, its rows
  // solved as the dialogue solves them); both ends between the triple point
  // and the published critical temperature.
  std::vector<Saturation> dialogue_saturation_table(double T_start, double T_end,
                                                    double T_step) const;

  // A state (in whatever units it says) in the dialogue's engineering units.
  EngineeringState to_engineering(const State& s) const;

  // Low-level access to the equation of state at density D mol/L and
  // temperature T K, by selector: 1 P MPa, 2 dP/dD MPa L/mol, 3 dP/dT MPa/K,
  // 4..6 the density antiderivatives of -(dP/dT - R D)/D^2, (P - R D T)/D^2
  // and T d2P/dT2 / D^2 (their value at D = 0 is not zero: take differences
  // at equal T); any other selector: P. No range checks; T <= 0 gives 0.
  double pressure_function(double D, double T, int selector) const;

  struct Data;  // the loaded coefficient data

 private:
  friend struct detail::FourStates;
  explicit Fluid(std::shared_ptr<const Data> data, UnitSystem units = UnitSystem::Molar);
  double out(Quantity q, double molar) const;  // a value to the fluid's units
  double in(Quantity q, double value) const;   // and back
  fluidprop::Equilibrium converted(const fluidprop::Equilibrium& molar) const;
  std::shared_ptr<const Data> data_;
  UnitSystem units_ = UnitSystem::Molar;
};

// ---- Arrays of states on every core ----
// A batch splits its elements into chunks that threads take in turn; each
// element is computed as by the single-state call, so the results are bit
// for bit those of one thread, in the input order.

// The threads a batch uses when asked for 0: the positive integer in the
// environment variable FLUIDPROP_THREADS, else every core of the machine.
unsigned default_threads();

// Runs chunk(begin, end) over consecutive pieces of [0, n) on `threads`
// threads (0: default_threads()), the calling thread among them. Between
// its chunks the calling thread calls keep_going (when given, at most every
// few milliseconds); when that returns false every thread stops after its
// current chunk and parallel_for returns false, leaving the elements of
// chunks not run untouched. An exception thrown by chunk stops the others
// the same way and is rethrown here once all have stopped.
bool parallel_for(std::size_t n, unsigned threads,
                  const std::function<void(std::size_t begin, std::size_t end)>& chunk,
                  const std::function<bool()>& keep_going = {});

// Texts shared by many elements of a batch (a notice, an error's message),
// each kept once and named by its index. Safe to use from many threads.
class TextTable {
 public:
  // The index of text, added at the end when new.
  std::int32_t index_of(const std::string& text);
  // The texts by index (once the batch is done).
  std::vector<std::string> take();

 private:
  std::mutex mutex_;
  std::vector<std::string> texts_;
  std::unordered_map<std::string, std::int32_t> index_;
};

// One thread's way into a TextTable: a repeat of the text it asked for last
// (an array failing with one message) is answered without taking the lock.
class TextCache {
 public:
  explicit TextCache(TextTable& table) : table_(table) {}
  std::int32_t index_of(const char* text) {
    if (last_index_ < 0 || last_ != text) {
      last_ = text;
      last_index_ = table_.index_of(last_);
    }
    return last_index_;
  }

 private:
  TextTable& table_;
  std::string last_;
  std::int32_t last_index_ = -1;
};

// The two given quantities of a batch of states: the input pairs of
// Fluid::state.
using Given = InputPair;

// n states as columns. The failure of an element is a code and a text
// shared with every element failing with the same message, so that an
// element costs the same few bytes whether it has a state or not.
struct StateBlock {
  // The columns of a values row, in order: the report's twelve, the
  // quality, then the derived properties.
  enum Column {
    P, T, D, E, H, S, CV, CP, SOUND, VISC, COND, DIEL, Q,
    Z, G, A, JT, KT, BETA, KAPPA, PRANDTL, NU, ALPHA, kColumns
  };
  std::size_t size = 0;
  // values[k * size + i]: column k of element i; VISC, COND and DIEL NaN
  // where the fluid's data carry no such correlation, every column NaN
  // without a state.
  std::vector<double> values;
  std::vector<signed char> phase;    // a Phase, or -1 without a state
  std::vector<std::uint32_t> status; // State::status, 0 without a state
  std::vector<signed char> error;    // -1 with a state, else its Error::Kind
  std::vector<std::int32_t> notice;  // index into texts: the state's notice or
                                     // the error's message; -1 for none
  std::vector<std::string> texts;
  const double* column(Column k) const { return values.data() + k * size; }
};

// The states of n inputs (a[i], b[i]) of one input pair, each as
// Fluid::state(given, a[i], b[i]) gives it (in the fluid's units), on
// `threads` threads (0: default_threads()); (P, T) four at a time. A pair
// without a state (an Error) is an element with the error's kind and
// message.
StateBlock states(const Fluid& fluid, Given given, const double* a, const double* b, std::size_t n,
                  unsigned threads = 0);
StateBlock states(const Fluid& fluid, Given given, const std::vector<double>& a,
                  const std::vector<double>& b, unsigned threads = 0);

// The same into arrays of the caller: values of StateBlock::kColumns * n
// (column k of element i at k * n + i), phase, error (may be null), notice
// and status (may be null) of n, the notices' indices into texts (in the
// order the threads met them). keep_going as for parallel_for; false when it stopped the
// batch (the elements not reached are then left as they were).
struct StateColumns {
  double* values;
  signed char* phase;
  signed char* error;
  std::int32_t* notice;
  std::uint32_t* status;
};
bool states_into(const Fluid& fluid, Given given, const double* a, const double* b, std::size_t n,
                 const StateColumns& out, TextTable& texts, unsigned threads = 0,
                 const std::function<bool()>& keep_going = {});

// Engineering inputs to the units of the library, as the dialogue converts
// them: psia to MPa, degrees F to K, a temperature step in F to K, and
// lb/ft3 to mol/L for a fluid of molar mass M g/mol.
double psia_to_mpa(double psia);
double degf_to_k(double degf);
double degf_step_to_k(double step);
double lbft3_to_moll(double lbft3, double M);

// The eleven fluids of the menu, in menu order.
std::vector<std::string> fluid_names();

// The library's version, "1.0".
const char* version();

}  // namespace fluidprop
