// The batch's path for four (P, T) states at once (the library's
// Fluid::state_pt, four at a time): internal to the library.
#pragma once

#include <optional>

#include "fluidprop/fluidprop.h"

namespace fluidprop::detail {

struct FourStates {
  // A state, or the Error that Fluid::state_pt throws for its input.
  struct Outcome {
    State state;
    std::optional<Error> error;
  };
  static void pt(const Fluid& fluid, const double P[4], const double T[4], Outcome out[4]);
};

}  // namespace fluidprop::detail
