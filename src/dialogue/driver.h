// The dialogue frame: greeting, help, fluid menu, questions and the choice of
// one of the five request branches.
#pragma once

// The answers, the state point and the table limits, shared by the frame and
// the request branches for the whole run. Internal units: MPa, mol/L, K.
// TFINAL and TINCR are 0 until a table entry sets them.
struct DialogueState {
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
void show_help();

// Runs START once and then the menu loop. Never returns normally: the
// program ends through ProgramEnd (menu 12, bad input, end of input).
void run_dialogue(DialogueState& s);
