// The answers of the command line in its three formats: the dialogue's
// report text, CSV and JSON.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fluidprop/fluidprop.h"

namespace fluidprop::detail {

enum class OutputFormat { Text, Csv, Json };

// A value the user typed, in the units shown, and the library's input made
// of it. A state that still holds that input shows the typed value: a value
// converted to metric units and back need not be the value typed.
struct Typed {
  double shown, given;
};

// States of one fluid in print order, all in molar units as the library
// gives them; units the system they are shown in (the text: molar or
// engineering only); P, T and D the values typed for the request, where it
// gave them.
struct StateList {
  const fluidprop::Fluid& fluid;
  std::vector<fluidprop::State> states;
  fluidprop::UnitSystem units;
  std::optional<Typed> P = std::nullopt, T = std::nullopt, D = std::nullopt;
  std::optional<Typed> E = std::nullopt, H = std::nullopt, S = std::nullopt;
};

// Writes the states: text as the dialogue's report (each state's notice
// before its line, the first one's before the heading), every line with the
// first column the dialogue gives to carriage control, so that a value
// filling its field shows all its digits; CSV with one header
// line, JSON as an array of objects. The properties the fluid's report has
// no column for in the chosen units are left out.
void write_states(std::ostream& out, const StateList& list, OutputFormat format);

// Writes the fluids with their ranges (the text: molar or engineering units).
void write_fluids(std::ostream& out, const std::vector<fluidprop::Fluid>& fluids,
                  fluidprop::UnitSystem units, OutputFormat format);

// The lines of a message (as the library joins them with '\n') on one line:
// "; " between lines, a blank after a line that ends a sentence.
std::string one_line(const std::string& text);

// The shortest text that reads back as the same double; "nan", "inf" and
// "-inf" for the values that are not finite.
std::string shortest(double v);

// s as a JSON string, quotes included.
std::string json_string(const std::string& s);

// text safe on one line of a terminal: control characters (NUL, line ends,
// escape, the C1 controls) and bytes that are not UTF-8 as \n, \t, \r or
// \xHH; everything else as it is.
std::string printable(const std::string& text);

// An argument echoed in a message: in double quotes, printable, with its own
// quotes and backslashes escaped.
std::string quoted(const std::string& text);

}  // namespace fluidprop::detail
