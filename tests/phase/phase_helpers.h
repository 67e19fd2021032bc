// Small helpers of the phase tests.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "eos/pressure_function.h"
#include "phase/density_solver.h"
#include "report/messages.h"

using namespace fluidprop::detail;

// Outcomes by name in failure output (beside the type, for argument-dependent lookup).
namespace fluidprop::detail {
inline std::ostream& operator<<(std::ostream& os, DensityOutcome o) {
  static const char* const names[] = {"Converged", "Marched", "SearchFailed", "SecantRanOut",
                                      "NotANumber"};
  return os << names[static_cast<int>(o)];
}
}  // namespace fluidprop::detail

inline double eos_pressure(const Coefficients& f, double rho, double T) {
  return pressure_value(f, rho, T, 1);
}

inline double eos_dpdrho(const Coefficients& f, double rho, double T) {
  return pressure_value(f, rho, T, 2);
}

// The lines a console shows for the captured output: each record starts on a
// new line, its first (carriage-control) column not shown.
inline std::vector<std::string> shown_lines(const std::string& out) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start <= out.size()) {
    const auto nl = out.find('\n', start);
    lines.push_back(out.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  if (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  return lines;
}

// The lines a message shows when the dialogue prints it, trailing blanks
// included (message_text drops them); none for no message.
inline std::vector<std::string> shown_message(const Message& m) {
  StringConsole c;
  write_message(c.console, m);
  return c.output().empty() ? std::vector<std::string>{} : shown_lines(c.output());
}
