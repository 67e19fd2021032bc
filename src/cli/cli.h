// The one-shot command line: one request from the arguments, answered on
// standard output, errors on standard error.
#pragma once

namespace fluidprop::detail {

// Runs the command line for argc > 1; returns the exit status (0 done, 1 a
// rejected state or table row, an unreadable coefficient file or an output
// that could not be written, 2 a usage error).
int cli_main(int argc, char** argv);

}  // namespace fluidprop::detail
