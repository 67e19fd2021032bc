// The messages of the program: range verdicts, solver failures, coexistence
// notices and the saturation ranges, each as its format text with its
// values. The dialogue prints them; the library quotes their text.
#pragma once
#include <string>

#include "fluids/fluid.h"
#include "format/format.h"
#include "phase/density_solver.h"
#include "phase/state_check.h"
#include "phase/two_phase.h"

namespace fluidprop::detail {

struct Message {
  const char* fmt = nullptr;  // nullptr: no message
  FormatValue values[5];
  int n = 0;
  explicit operator bool() const { return fmt != nullptr; }
};

// The verdict's message (none when the state is accepted).
Message verdict_message(const Coefficients& f, const StateVerdict& v);

// The message of a failed density solve at (p, T) (none for any other end).
Message failure_message(const DensitySolution& s, double p, double T);

// The coexistence notice of a completed point (none for a single phase).
Message coexistence_message(const Completion& c);

// The messages of a completed point in the order they arise: the failures
// of the two saturated-density solves, then the coexistence notice (each
// may be none).
struct CompletionMessages {
  Message m[3];
};
CompletionMessages completion_messages(const Completion& c);

// The saturation ranges: by temperature (a point), by pressure, and of a
// saturation table.
Message saturation_temperature_range_message(const Coefficients& f);
Message saturation_pressure_range_message(const Coefficients& f);
Message saturation_table_range_message(const Coefficients& f);

// Prints m on the console (nothing for no message).
void write_message(Console& c, const Message& m);

// The lines m shows on a console, joined by "\n", without the
// carriage-control column and without blank lines.
std::string message_text(const Message& m);

}  // namespace fluidprop::detail
