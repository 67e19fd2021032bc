#include "dialogue/driver.h"

#include "dialogue/branches.h"
#include "eos/load.h"
#include "fluids/catalogue.h"

namespace fluidprop::detail {

namespace {

const char* const TITLE =
    "(//'  THIS PROGRAM PROVIDES THE THERMODYNAMIC PROPERTIES OF 11 FLUIDS',/,"
    "'              PARA HYDROGEN, NITROGEN, OXYGEN, ARGON'/"
    "'          NITROGEN TRIFLOURIDE, METHANE, ETHANE, ETHYLENE'/    "
    "'                 PROPANE, ISO BUTANE AND NORMAL BUTANE'//)";

// Twelve lines centred on the width of the title, then a blank record.
const char* const CREDITS =
    "(9X,'FLUIDPROP - THERMOPHYSICAL PROPERTIES OF PURE FLUIDS'//"
    "17X,'WRITTEN BY THE FLUIDPROP DEVELOPERS,'/"
    "14X,'A GROUP OF CONTRIBUTORS WHO BUILD AND TEST'/"
    "11X,'THE PROGRAM TOGETHER IN ONE SHARED SOURCE TREE,'/"
    "17X,'AND ISSUED BY THE FLUIDPROP PROJECT'/"
    "17X,'FOR USE IN ENGINEERING AND TEACHING'//"
    "29X,'DISTRIBUTION'//"
    "17X,'DISTRIBUTED BY THE FLUIDPROP PROJECT'/"
    "14X,'WITH ITS SOURCE CODE AND COEFFICIENT FILES'/)";

const char* const HELP_OFFER =
    "(//' FOR INFORMATION ON HOW TO USE THIS PROGRAM, ENTER \"0\" ' ' OTHERWISE, ENTER \"1\"'//)";

const char* const HELP =
    "(/' ENTER A NUMBER TO SELECT A FLUID.'/                     "
    "' ANY ENTRY OTHER THAN A NUMBER WILL TERMINATE THE PROGRAM.'/     "
    "' WHEN THE PROGRAM ASKS FOR A PRESSURE, DENSITY AND TEMPERATURE,'/"
    "' ENTER ANY TWO AND A ZERO FOR THE THIRD.  TO SELECT ANOTHER'/    "
    "' FLUID ENTER ZERO FOR ALL THREE.')";

const char* const MENU_HEAD = "('  SELECT A FLUID BY ENTERING THE CORRESPONDING NUMBER',/)";
const char* const MENU =
    "('  1=PARA HYDROGEN,   2=NITROGEN,                3=OXYGEN,',/,    "
    "'  4=ARGON,           5=NITROGEN TRIFLUORIDE,    6=METHANE,',/,   "
    "'  7=ETHANE,          8=ETHYLENE,                9=PROPANE,',/,   "
    "' 10=ISO BUTANE,     11=NORMAL BUTANE,          12=STOP',/)";

const char* const ASK_UNITS = "(' FOR ENGINEERING UNITS ENTER \"0\", FOR METRIC ENTER \"1\"',/)";
const char* const ASK_SAT =
    "(' FOR SATURATION PROPERTIES ENTER \"0\", FOR FLUID ENTER '    '\"1\"',/)";
const char* const ASK_TABLE = "(' FOR A SINGLE POINT ENTER \"0\", FOR A TABLE ENTER \"1\"',/)";
const char* const ASK_LV = "(' FOR SATURATED LIQUID ENTER \"0\", FOR VAPOR ENTER \"1\"',/)";
const char* const ASK_TP = "(' TO ENTER WITH TEMPERATURE ENTER \"0\", FOR PRESSURE \"1\"',/)";

// State TABLE: the table branches come back here after every table, so a
// table request repeats until its restart entry. ISAT exactly 1 is the
// fluid table; any other value the saturation table.
void table_state(DialogueState& s) {
  for (;;) {
    const BranchExit next = (s.ISAT == 1) ? fluid_table(s) : sat_table(s);
    if (next == BranchExit::Menu) return;
  }
}

}  // namespace

void show_help(Console& c) { write_format(c, HELP); }

void select_fluid(DialogueState& s) {
  Console& c = s.console;
  if (s.NFLUID == kStopEntry) {
    write_line(c, "Stop - Program terminated.");
    end_program(c, 0);
  }
  const CatalogueRow& row = catalogue_row(s.NFLUID);
  write_format(c, row.range_message);
  const ReadOutcome read = load_fluid(s.NFLUID, s.fluid);
  // What is not a regular file is no coefficient file to be found; one too
  // large to be one is not in its format.
  switch (read.code) {
    case kReadOk:
      return;
    case kReadCannotOpen:
    case kReadNotAFile:
      input_error(c, "File not found", row.file, ERR_FILE_NOT_FOUND);
    case kReadEndsEarly:
      input_error(c, "End of file", row.file, ERR_END_OF_FILE, read.line);
    case kReadTooLarge:
      input_error(c, "Data format", row.file, ERR_DATA_FORMAT);
    default:
      input_error(c, "Data format", row.file, ERR_DATA_FORMAT, read.line);
  }
}

// START, then MENU -> QUESTIONS -> (SATQ) -> branch, back to MENU on every
// restart. The answers are compared exactly as they are tested here: ISAT 0
// is saturation, ITABLE exactly 1 a table, ITP exactly 1 the pressure entry.
void run_dialogue(DialogueState& s) {
  Console& c = s.console;
  write_format(c, TITLE);
  write_format(c, CREDITS);
  write_format(c, HELP_OFFER);
  s.IHELP = read_answer(c);
  if (s.IHELP == 0) show_help(c);

  for (;;) {
    write_format(c, MENU_HEAD);
    write_format(c, MENU);
    s.NFLUID = read_free_int(c);
    select_fluid(s);

    write_format(c, ASK_UNITS);
    s.IUNITS = read_answer(c);
    write_format(c, ASK_SAT);
    s.ISAT = read_answer(c);
    write_format(c, ASK_TABLE);
    s.ITABLE = read_answer(c);

    if (s.ISAT == 0) {
      write_format(c, ASK_LV);
      s.ILV = read_answer(c);
      if (s.ITABLE == 1) {
        table_state(s);
        continue;
      }
      write_format(c, ASK_TP);
      s.ITP = read_answer(c);
      if (s.ITP == 1)
        sat_p(s);
      else
        sat_t(s);
    } else if (s.ITABLE == 1) {
      table_state(s);
    } else {
      fluid_point(s);
    }
  }
}

}  // namespace fluidprop::detail
