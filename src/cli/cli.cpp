#include "cli/cli.h"

#include <cstdio>

int cli_main(int, char**) {
  std::fprintf(stderr, "fluidprop: the command line is not built yet\n");
  return 2;
}
