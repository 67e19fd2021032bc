// The state layer: every request for a state, by every interface, goes
// through one of the functions below, each in the order
//   check -> complete -> solve -> outcome,
// and returns values and outcomes, never text. Two policies:
// - the dialogue's: its tolerances, its offsets, its coexistence band and
//   its vapour-pressure dome, exactly as the console reports them;
// - the library's: every state solved to the rounding of the equation, the
//   two-phase region the equation's own phase equilibrium, a state inside
//   it a two-phase mixture with its quality.
#pragma once

#include <mutex>
#include <vector>

#include "fluids/fluid.h"
#include "phase/density_solver.h"
#include "phase/equilibrium.h"
#include "phase/state_check.h"
#include "phase/two_phase.h"
#include "state/properties.h"

namespace fluidprop::detail {

// The two values that give a state. A new pair is one value here and one
// solver in library_point. PT, DT and PD have their own solvers below; the
// others are the flashes of phase/flash.h (same names, same order of their
// values), whose notes on (T, H) and (H, S) hold here.
enum class InputPair { PT, DT, PD, PH, PS, PE, HS, TS, DH, DS, DE, TQ, PQ, TH };

// ---------------------------------------------------------------- dialogue

// A point of the dialogue. For (P, T) the check comes first and the density
// is solved only for an accepted state; (D, T) and (P, D) are completed
// first (with the coexistence test of the vapour-pressure dome), then
// checked.
struct DialoguePoint {
  double P, D, T;
  Completion completion;    // DT and PD
  DensitySolution density;  // PT, when accepted
  StateVerdict verdict;
};
DialoguePoint dialogue_point(const Coefficients& f, InputPair pair, double a, double b);

// The start of an isobaric table of the dialogue: both end temperatures
// checked (the second only when the first is accepted), then the first
// row's density solved (only when both are).
struct DialogueTableStart {
  StateVerdict first, last;
  DensitySolution density;
};
DialogueTableStart dialogue_table_start(const Coefficients& f, double P, double TSTART,
                                        double TFINAL);

// The pressure of a saturated state of the dialogue at T: the vapour
// pressure at min(T, TC) (the equation is not meant for temperatures above
// TC, which the last step of a saturation table may pass by a hair), raised
// by 1.0E-5 MPa for the liquid (ILV 0) so that the density solver lands on
// the liquid side. This raised value is the pressure reported.
double saturated_state_pressure(const Coefficients& f, double T, int ILV);

// A saturated state of the dialogue at T (ILV 0 liquid, 1 vapour).
struct DialogueSaturated {
  double P, T;
  DensitySolution density;
};
DialogueSaturated dialogue_saturated(const Coefficients& f, double T, int ILV);

// What a walk along a table reports: each density solve of a row after the
// first (with its pressure and temperature), and each row's state.
struct TableVisitor {
  virtual ~TableVisitor() = default;
  virtual void solved(const DensitySolution& s, double P, double T) = 0;
  virtual void row(double P, double D, double T) = 0;
};

// One row (ITABLE 0) or the rows of a table T, T + TINCR, ... while T does
// not exceed TFINAL by more than 0.01 K, at most 500. Writes back P, D, T
// and TFINAL as the printed report does.
void walk_table(const Coefficients& f, double& P, double& D, double& T, int ITABLE, int ISAT,
                int ILV, double& TFINAL, double TINCR, TableVisitor& visitor);

// ---------------------------------------------------------------- library

// Where a state of the library lies, by the equation's critical point.
enum class PhaseLabel {
  Liquid,
  Vapour,
  TwoPhase,
  Supercritical,        // T >= Tc and P >= Pc
  SupercriticalGas,     // T >= Tc, P < Pc
  SupercriticalLiquid,  // T < Tc, P >= Pc
  SaturatedLiquid,
  SaturatedVapour,
};

// What a state's values are worth, as flags.
namespace status {
constexpr unsigned kTwoPhase = 1u << 0;        // inside the two-phase region: a mixture
constexpr unsigned kSolverFellBack = 1u << 1;  // the fast solver missed; a bracketing search found it
constexpr unsigned kNoViscosity = 1u << 2;     // the fluid's data carry no viscosity correlation
constexpr unsigned kNoConductivity = 1u << 3;  // nor a conductivity correlation
constexpr unsigned kNoDielectric = 1u << 4;    // nor a dielectric correlation
constexpr unsigned kNoSoundSpeed = 1u << 5;    // SOUND is not a number (see the header)
constexpr unsigned kAtCriticalPoint = 1u << 6; // saturation at the equation's critical point
// (1u << 7 is the public API's, for the dialogue's saturation)
constexpr unsigned kAmbiguous = 1u << 8;       // (T, H): a denser state of the range has this H too
}  // namespace status

// The equation's dome: its critical point and its equilibrium at the
// triple point (the lower end of the equilibrium by pressure).
struct EquationDome {
  CriticalPoint critical;
  Equilibrium triple;
};

// What the library needs of one fluid besides its coefficients: which
// correlations its data carry, the evaluator of its properties and, made
// on first use (once, whatever the number of threads), its dome.
class StateModel {
 public:
  explicit StateModel(const Coefficients& f);
  StateModel(const StateModel&) = delete;
  StateModel& operator=(const StateModel&) = delete;

  const Coefficients& f() const { return f_; }
  const PropertyEvaluator& evaluator() const { return evaluator_; }
  bool has_viscosity() const { return viscosity_; }
  bool has_conductivity() const { return conductivity_; }
  bool has_dielectric() const { return dielectric_; }
  unsigned absent_flags() const;
  const EquationDome& dome() const;

 private:
  const Coefficients& f_;
  bool viscosity_, conductivity_, dielectric_;
  PropertyEvaluator evaluator_;
  mutable std::once_flag dome_once_;
  mutable EquationDome dome_;
};

// Why the library has no state for a request.
enum class Rejection {
  None,
  Range,           // the state check: verdict says which limit
  NoTemperature,   // (P, D): no temperature of the range has this pressure at this density
  Unstable,        // (D, T): inside the spinodal where no equilibrium can be resolved
  NoEquilibrium,   // the equation's equilibrium was not found (outcome says why)
  SaturationRange, // saturation outside the triple point .. the equation's critical point
  NoState,         // a flash pair: no state of the range has the second value at the first
                   // (lo .. hi is what it reaches there)
  FirstOutOfRange, // a flash pair: the first value (for HS the pair) outside the range
  NotConverged,    // a flash pair: the solve found no state (next to the critical point)
};

// A state of the library: its properties (those it has none of are NaN),
// the quality of a two-phase state (NaN for one phase), its label and
// status, or why it was rejected.
struct LibraryState {
  Properties values;
  double Q;
  PhaseLabel phase;
  unsigned status;
  Rejection rejection;
  StateVerdict verdict;              // Range (values.P and values.T: what it judged)
  EquilibriumOutcome equilibrium;    // NoEquilibrium
  double lo, hi;                     // NoState: the reachable range, lo <= hi
  bool accepted() const { return rejection == Rejection::None; }
};
LibraryState library_point(const StateModel& m, InputPair pair, double a, double b);

// library_point(PT) at four (P[i], T[i]) at once, out[i] bit for bit the
// single state's: the equation evaluated for the four in one pass.
void library_points_pt4(const StateModel& m, const double P[4], const double T[4],
                        LibraryState out[4]);

// Both phases of the equation's equilibrium at T (by_pressure false) or at
// P; the critical point itself at the equation's critical temperature or
// pressure.
struct LibrarySaturation {
  LibraryState liquid, vapour;
};
LibrarySaturation library_saturation(const StateModel& m, bool by_pressure, double x);

// The rows of an isobar T_start, T_start + T_step, ... while T does not
// pass T_end by more than 0.01 K, at most 500; each row is library_point
// at (P, T). The first rejected row ends the table (it is not among them).
std::vector<LibraryState> library_isobar(const StateModel& m, double P, double T_start,
                                         double T_end, double T_step);

// A saturation table by the same rule of rows; rows beyond the equation's
// critical temperature are left out.
std::vector<LibrarySaturation> library_saturation_table(const StateModel& m, double T_start,
                                                        double T_end, double T_step);

}  // namespace fluidprop::detail
