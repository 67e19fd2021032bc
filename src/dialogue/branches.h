// The five request branches. Each reads the state values of one request,
// converts them to internal units, checks and completes them and hands the
// state point to property_report, repeating its prompt until a restart.
#pragma once
#include "dialogue/driver.h"

namespace fluidprop::detail {

// Where the dialogue goes when a branch leaves: the fluid menu (a restart)
// or the TABLE state (after a table or a rejected table entry).
enum class BranchExit { Menu, Table };

BranchExit fluid_point(DialogueState& s);  // FLUIDPOINT
BranchExit sat_t(DialogueState& s);        // SATT
BranchExit sat_p(DialogueState& s);        // SATP
BranchExit sat_table(DialogueState& s);    // SATTABLE
BranchExit fluid_table(DialogueState& s);  // FLUIDTABLE

}  // namespace fluidprop::detail
