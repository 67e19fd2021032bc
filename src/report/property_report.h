// The property report: a state's result line, the headings, and the
// printing of a table walk.
#pragma once

#include <string>
#include <vector>

#include "fluids/fluid.h"
#include "format/format.h"
#include "state/properties.h"

namespace fluidprop::detail {

// Whether a column set prints viscosity and conductivity, and the
// dielectric constant; the properties a column set needs computed.
bool prints_transport(Columns cols);
bool prints_dielectric(Columns cols);
PropertySet property_set(Columns cols);

// The heading of a report, and one result line in metric (IUNITS not 0) or
// engineering units (converted with the molar mass wm, g/mol).
void write_heading(Console& c, bool metric);
void write_row(Console& c, double wm, const Properties& row, Columns cols, bool metric);

// The records of a result line whose values are already in the units shown
// (shown: metric as computed, or engineering_row's), first column included:
// the console gives that column to carriage control, so a value that fills
// the first field loses its first digit there and keeps it here.
std::vector<std::string> row_records(const Properties& shown, Columns cols, bool metric);

// Prints the heading and one row (ITABLE 0) or the table rows of a state.
// Writes back P, D, T and TFINAL.
void property_report(Console& c, const Coefficients& f, double& P, double& D, double& T, int IUNITS,
                     int ITABLE, int ISAT, int ILV, double& TFINAL, double TINCR);

}  // namespace fluidprop::detail
