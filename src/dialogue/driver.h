// The dialogue frame: greeting, help, fluid menu, questions and the choice of
// one of the five request branches.
#pragma once

#include "fluids/fluid.h"
#include "format/format.h"

namespace fluidprop::detail {

// The console, the fluid selected, the answers, the state point and the
// table limits, shared by the frame and the request branches for the whole
// run. Internal units: MPa, mol/L, K. TFINAL and TINCR are 0 until a table
// entry sets them.
struct DialogueState {
  explicit DialogueState(Console& c) : console(c) {}
  Console& console;
  Coefficients fluid;     // the fluid last selected
  int NFLUID = 0;  // the menu number as typed

  int IHELP = 0;
  int IUNITS = 0;
  int ISAT = 0;
  int ITABLE = 0;
  int ILV = 0;
  int ITP = 0;
  int IMORE = 0;
  double P = 0.0;
  double D = 0.0;
  double T = 0.0;
  double TSTART = 0.0;
  double TFINAL = 0.0;
  double TINCR = 0.0;
  int ISTAT = 0;
};

// Prints the help text of the help offer.
void show_help(Console& c);

// Loads the fluid of menu number NFLUID into s.fluid after showing its range
// message (12 ends the program; a file that cannot be read ends it through
// the input-error report and leaves the fluid loaded before untouched).
void select_fluid(DialogueState& s);

// Runs START once and then the menu loop. Never returns normally: the
// program ends through ProgramEnd (menu 12, bad input, end of input).
void run_dialogue(DialogueState& s);

}  // namespace fluidprop::detail
