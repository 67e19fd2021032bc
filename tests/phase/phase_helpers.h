// Small helpers of the phase tests.
#pragma once
#include <string>
#include <vector>

#include "eos/pressure_function.h"

inline double eos_pressure(double rho, double T) {
  double p;
  pressure_function(p, rho, T, 1);
  return p;
}

inline double eos_dpdrho(double rho, double T) {
  double d;
  pressure_function(d, rho, T, 2);
  return d;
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
