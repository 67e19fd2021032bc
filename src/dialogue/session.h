#pragma once
#include <iosfwd>

namespace fluidprop::detail {

// Runs the whole dialogue on the given streams; returns the exit status
// (0 after menu 12, non-zero after an input error).
int run_session(std::istream& in, std::ostream& out);

}  // namespace fluidprop::detail
