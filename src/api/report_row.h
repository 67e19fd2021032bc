// A state of the library as a row of the report, for the code that prints
// or converts library states with the report's own functions.
#pragma once

#include "fluidprop/fluidprop.h"
#include "report/property_report.h"

namespace fluidprop::detail {

// Columns the state does not have are 0: the report prints only those of
// its column set, and the conversions carry the rest along unread.
inline Properties report_row_of(const fluidprop::State& s) {
  return {s.P,     s.T,
          s.D,     s.E,
          s.H,     s.S,
          s.CV,    s.CP,
          s.SOUND, s.VISC.value_or(0.0),
          s.COND.value_or(0.0), s.DIEL.value_or(0.0)};
}

}  // namespace fluidprop::detail
