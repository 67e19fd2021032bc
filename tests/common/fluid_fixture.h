// Fluids in tests: loaded by menu number or from a fixture file, as values.
#pragma once
#include <sstream>
#include <string>

#include "fluids/catalogue.h"
#include "fluids/fluid.h"
#include "format/format.h"

using namespace fluidprop::detail;

// A console on strings.
struct StringConsole {
  explicit StringConsole(const std::string& input = "");
  // Its console points at its own streams: a copy would write to the original's.
  StringConsole(const StringConsole&) = delete;
  StringConsole& operator=(const StringConsole&) = delete;
  std::string output() const { return out.str(); }
  std::istringstream in;
  std::ostringstream out;
  Console console;
};

// The fluid of menu number n (1..11) as the menu loads it; aborts the test
// program if the file cannot be read. Loaded once per number (not to be
// first called from several threads at once).
const Coefficients& test_fluid(int n);

// A coefficient file of the test data folder (tests/data/<name>) read with
// the given flags, e.g. an ideal-gas fixture, with the report columns of
// menu number nfluid.
Coefficients fixture_fluid(const std::string& name, int iph2, int ihc, int nfluid = 0);
