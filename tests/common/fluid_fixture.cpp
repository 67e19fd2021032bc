#include "common/fluid_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "fluids/blocks.h"
#include "fluids/catalogue.h"

StringConsole::StringConsole(const std::string& input) : in(input), previous(&::console()) {
  console.in = &in;
  console.out = &out;
  bind_console(console);
}

StringConsole::~StringConsole() { bind_console(*previous); }

void load_fluid(int n) {
  StringConsole c;
  try {
    select_fluid(n);
  } catch (const ProgramEnd&) {
    std::fprintf(stderr, "cannot load fluid %d:\n%s\n", n, c.output().c_str());
    std::abort();
  }
}

void load_fixture(const std::string& name, int iph2, int ihc) {
  IPH2() = iph2;
  IHC() = ihc;
  int line = 0;
  const std::string path = std::string(FLUIDPROP_TEST_DATA) + "/" + name;
  if (int rc = read_coefficient_file(path, &line)) {
    std::fprintf(stderr, "cannot read %s: code %d at line %d\n", path.c_str(), rc, line);
    std::abort();
  }
}
