// The property report: a state's result line, the headings, and the walk
// along a table.
#pragma once

#include "eos/pressure_function.h"
#include "fluids/fluid.h"
#include "format/format.h"
#include "phase/density_solver.h"
#include "transport/transport.h"

namespace fluidprop::detail {

// Every property of one result line in internal units: P MPa, T K, D mol/L,
// E and H J/mol, S, CV, CP J/(mol K), SOUND m/s, VISC micro-Pa s, COND
// W/(m K), DIEL dimensionless. VISC, COND and DIEL are computed only where
// the column set has them (0 otherwise).
struct ReportRow {
  double P, T, D, E, H, S, CV, CP, SOUND, VISC, COND, DIEL;
};

// Whether a column set prints viscosity and conductivity, and the
// dielectric constant.
bool prints_transport(Columns cols);
bool prints_dielectric(Columns cols);

// The properties of the state (P, D, T) for the given column set.
ReportRow compute_row(const Coefficients& f, double P, double D, double T, Columns cols);

// compute_row for many states of one fluid and column set (a table): what
// depends on the fluid alone is computed once, at construction. Each row
// takes everything from one evaluation of the equation of state at (D, T).
class RowComputer {
 public:
  RowComputer(const Coefficients& f, Columns cols);
  ReportRow operator()(double P, double D, double T) const;
  // Four rows at once (the equation for the four in one pass), each the
  // row of its own state bit for bit.
  void rows4(const double P[4], const double D[4], const double T[4], ReportRow out[4]) const;

 private:
  ReportRow row(double P, double D, double T, const TemperatureFactors& t,
                const EquationValues& eq) const;
  const Coefficients& f_;
  Columns cols_;
  ZeroDensityIntegrals zero_;
  TransportConstants transport_;
};

// The heading of a report, and one result line in metric (IUNITS not 0) or
// engineering units (converted with the molar mass wm, g/mol).
void write_heading(Console& c, bool metric);
void write_row(Console& c, double wm, const ReportRow& row, Columns cols, bool metric);

// The records of a result line whose values are already in the units shown
// (shown: metric as computed, or engineering_row's), first column included:
// the console gives that column to carriage control, so a value that fills
// the first field loses its first digit there and keeps it here.
std::vector<std::string> row_records(const ReportRow& shown, Columns cols, bool metric);

// What a walk along a table reports: each density solve of a row after the
// first (with its pressure and temperature), and each row's state.
struct TableVisitor {
  virtual ~TableVisitor() = default;
  virtual void solved(const DensitySolution& s, double P, double T) = 0;
  virtual void row(double P, double D, double T) = 0;
};

// One row (ITABLE 0) or the rows of a table T, T + TINCR, ... while T does
// not exceed TFINAL by more than 0.01 K, at most 500. Writes back P, D, T
// and TFINAL as the printed report does.
void walk_table(const Coefficients& f, double& P, double& D, double& T, int ITABLE, int ISAT, int ILV,
                double& TFINAL, double TINCR, TableVisitor& visitor);

// Prints the heading and one row (ITABLE 0) or the table rows of a state.
// Writes back P, D, T and TFINAL.
void property_report(Console& c, const Coefficients& f, double& P, double& D, double& T, int IUNITS,
                     int ITABLE, int ISAT, int ILV, double& TFINAL, double TINCR);

// The pressure of a saturated state at T: the vapour pressure at min(T, TC)
// (the equation is not meant for temperatures above TC, which the last step
// of a saturation table may pass by a hair), raised by 1.0E-5 MPa for the
// liquid (ILV 0) so that the density solver lands on the liquid side. This
// raised value is the pressure reported.
double saturated_state_pressure(const Coefficients& f, double T, int ILV);

}  // namespace fluidprop::detail
