// Loading a fluid: its coefficient file read into a fresh value, then what
// depends only on the fluid derived once.
#pragma once
#include <string>

#include "fluids/catalogue.h"
#include "fluids/fluid.h"

namespace fluidprop::detail {

// The fluid of menu number nfluid (1..11; any other number argon, whose
// report columns then follow nfluid as typed), its file found by
// coefficient_file_path. out is replaced only on success.
ReadOutcome load_fluid(int nfluid, Coefficients& out);

// The same from a coefficient file at path, with its flags given and the
// report columns of menu number nfluid.
ReadOutcome load_fluid_file(const std::string& path, int iph2, int ihc, int nfluid, Coefficients& out);

}  // namespace fluidprop::detail
