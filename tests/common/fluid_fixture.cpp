/*
 * Loads coefficient sets for tests, either kept for the life of the process or read afresh on each
 * call, and ends the run on a nonzero read code.
 */
#include "common/fluid_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "eos/load.h"

using namespace fluidprop::detail;

StringConsole::StringConsole(const std::string& input) : in(input) {
  console.in = &in;
  console.out = &out;
}

const Coefficients& test_fluid(int n) {
  static std::map<int, Coefficients> loaded;
  auto it = loaded.find(n);
  if (it != loaded.end()) return it->second;
  Coefficients f;
  const ReadOutcome r = load_fluid(n, f);
  if (r.code != 0) {
    std::fprintf(stderr, "cannot load fluid %d: code %d at line %d\n", n, r.code, r.line);
    std::abort();
  }
  // A std::map never moves its elements, so references handed out earlier stay valid as further
  // fluids are added.
  return loaded.emplace(n, f).first->second;
}

Coefficients fixture_fluid(const std::string& name, int iph2, int ihc, int nfluid) {
  const std::string path = std::string(FLUIDPROP_TEST_DATA) + "/" + name;
  Coefficients f;
  const ReadOutcome r = load_fluid_file(path, iph2, ihc, nfluid, f);
  if (r.code != 0) {
    std::fprintf(stderr, "cannot read %s: code %d at line %d\n", path.c_str(), r.code, r.line);
    std::abort();
  }
  return f;
}
