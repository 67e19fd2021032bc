// The fluid catalogue and the coefficient-file reader.
#pragma once
#include <string>

// Loads the fluid of menu number nfluid into the coefficient blocks (12 ends
// the program; numbers outside 1..12 load argon, NFLUID keeps the number).
void select_fluid(int nfluid);

// Reads a coefficient file into the blocks with the flags IPH2/IHC already set.
// Returns 0 on success; otherwise 1 (cannot be opened), 2 (ends before the
// last line needed) or 3 (a field is not a number), with *bad_line the line.
int read_coefficient_file(const std::string& path, int* bad_line = nullptr);

// Where a coefficient file named name is found: the current directory first,
// then the data directory of the build or installation. Returns name itself
// when none has it (the open then fails with the input-error report).
std::string coefficient_file_path(const std::string& name);
