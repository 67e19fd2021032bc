// The answers of the command line in its three formats: the dialogue's
// report text, CSV and JSON.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "fluidprop/fluidprop.h"

namespace fluidprop::detail {

enum class OutputFormat { Text, Csv, Json };

// States of one fluid in print order, all in metric units as the library
// gives them; metric selects the units they are shown in.
struct StateList {
  const fluidprop::Fluid& fluid;
  std::vector<fluidprop::State> states;
  bool metric;
};

// Writes the states: text as the dialogue's report (each state's notice
// before its line, the first one's before the heading), CSV with one header
// line, JSON as an array of objects. The properties the fluid's report has
// no column for in the chosen units are left out.
void write_states(std::ostream& out, const StateList& list, OutputFormat format);

// Writes the fluids with their ranges.
void write_fluids(std::ostream& out, const std::vector<fluidprop::Fluid>& fluids, bool metric,
                  OutputFormat format);

// The lines of a message (as the library joins them with '\n') on one line:
// "; " between lines, a blank after a line that ends a sentence.
std::string one_line(const std::string& text);

// The shortest text that reads back as the same double; "nan", "inf" and
// "-inf" for the values that are not finite.
std::string shortest(double v);

// s as a JSON string, quotes included.
std::string json_string(const std::string& s);

}  // namespace fluidprop::detail
