// Loading fluids in tests: the range message goes to a string console.
#pragma once
#include <sstream>
#include <string>

#include "dialogue/format.h"

// A console on strings, bound while it lives; the previous one is restored.
struct StringConsole {
  explicit StringConsole(const std::string& input = "");
  ~StringConsole();
  std::string output() const { return out.str(); }
  std::istringstream in;
  std::ostringstream out;
  Console console;
  Console* previous;
};

// Loads fluid menu number n (1..11) as the menu would; aborts the test
// program if the file cannot be read.
void load_fluid(int n);

// Loads a coefficient file of the test data folder (tests/data/<name>) with
// the given flags, e.g. an ideal-gas fixture.
void load_fixture(const std::string& name, int iph2, int ihc);
