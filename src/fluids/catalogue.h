// The fluid catalogue and the coefficient-file reader.
#pragma once
#include <string>

#include "fluids/fluid.h"

namespace fluidprop::detail {

// One fluid of the menu: its coefficient file, its name, its flags and the
// range message shown when it is selected (a format text).
struct CatalogueRow {
  const char* file;
  const char* name;
  int iph2;
  int ihc;
  const char* range_message;
};

// The row of menu number nfluid: 1..11 as listed, any other number argon.
const CatalogueRow& catalogue_row(int nfluid);

// The optional report columns of menu number nfluid in one unit system.
Columns column_set(int nfluid, bool metric);

// What a read of a coefficient file came to: code 0 read, 1 the file cannot
// be opened, 2 it ends before the last line needed, 3 a field is not a
// number; line is the line that failed (0 for codes 0 and 1).
struct ReadOutcome {
  int code;
  int line;
};

// Reads a coefficient file with the given flags into a fresh value and
// hands it to out only when the whole file has been read: a bad or short
// file leaves out as it was. Nothing derived is filled in (see load_fluid).
ReadOutcome read_coefficient_file(const std::string& path, int iph2, int ihc, Coefficients& out);

// Where a coefficient file named name is found: the current directory,
// then the directory named by FLUIDPROP_DATA, then the data directory of
// the build or installation. Returns name itself when none has it (the open
// then fails).
std::string coefficient_file_path(const std::string& name);

}  // namespace fluidprop::detail
