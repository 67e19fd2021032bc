// The fluid catalogue: what the program knows of each fluid of its menu
// before reading its coefficient file.
#pragma once
#include <string>

#include "fluids/coefficient_file.h"
#include "fluids/fluid.h"

namespace fluidprop::detail {

// The fluids of the menu are numbered 1..kFluidCount; the entry after the
// last fluid ends the dialogue.
constexpr int kFluidCount = 11;
constexpr int kStopEntry = kFluidCount + 1;

// One fluid of the menu.
struct CatalogueRow {
  const char* file;           // its coefficient file
  const char* name;           // its name, as the library and the command line give it
  const char* const* names;   // the names it is known by, normalised (see catalogue_menu_number)
  int iph2;                   // para-hydrogen: the ideal-gas sets by temperature
  int ihc;                    // a hydrocarbon: the three lines of the hydrocarbon family
  const char* range_message;  // the dialogue's range message (a format text)
  Columns metric_columns;     // the dialogue's report columns in metric units
  Columns engineering_columns;  // ... and in engineering units
};

// The row of menu number nfluid: 1..kFluidCount as listed, any other number
// argon.
const CatalogueRow& catalogue_row(int nfluid);

// The optional report columns of menu number nfluid in one unit system, by
// the number as typed: an argon loaded for 0 or 13 is not menu 4.
Columns column_set(int nfluid, bool metric);

// The menu number a fluid name or menu number names (in any case, blanks,
// '-' and '_' ignored), 0 when none.
int catalogue_menu_number(const std::string& text);

// The menu number whose coefficient file has this base name (in any case),
// 0 when none.
int catalogue_menu_number_of_file(const std::string& base_name);

}  // namespace fluidprop::detail
