#include <iostream>

#include "cli/cli.h"
#include "dialogue/session.h"

// fluidprop87 (FLUIDPROP_X87_DOUBLE, x87 arithmetic) sets the x87 precision
// control to a 53-bit significand before anything is computed: every x87
// operation then rounds its result as a double operation does, and values
// kept in the 80-bit registers through the unit conversions and the range
// and table-end comparisons no longer carry extra digits, so a value typed
// exactly at a limit or on a decimal tie goes the same way as in fluidprop.
// (The registers keep their wider exponent range; only results beyond the
// range of a double, which no state of the program reaches, could differ.)
// Without an x87 unit or glibc's <fpu_control.h> nothing is done.
#if defined(FLUIDPROP_X87_DOUBLE) && (defined(__i386__) || defined(__x86_64__)) && \
    defined(__has_include)
#if __has_include(<fpu_control.h>)
#include <fpu_control.h>
#define FLUIDPROP_SET_X87_PRECISION 1
#endif
#endif

namespace {

void x87_double_precision() {
#ifdef FLUIDPROP_SET_X87_PRECISION
  fpu_control_t cw;
  _FPU_GETCW(cw);
  cw = static_cast<fpu_control_t>((cw & ~_FPU_EXTENDED) | _FPU_DOUBLE);
  _FPU_SETCW(cw);
#endif
}

}  // namespace

// Without arguments the dialogue; with arguments one command-line request.
int main(int argc, char** argv) {
  x87_double_precision();
  if (argc > 1) return fluidprop::detail::cli_main(argc, argv);
  std::ios::sync_with_stdio(false);
  const int status = fluidprop::detail::run_session(std::cin, std::cout);
  // A dialogue nobody could read has not done its work, whatever it answered.
  if (std::cout) return status;
  std::cerr << "fluidprop: the output could not be written\n";
  return status == 0 ? 1 : status;
}
