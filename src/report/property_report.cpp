#include "report/property_report.h"

#include <algorithm>

#include "eos/caloric.h"
#include "eos/equation4.h"
#include "eos/ideal_gas.h"
#include "eos/pressure_function.h"
#include "phase/vapour_pressure.h"
#include "report/messages.h"
#include "report/units.h"
#include "transport/conductivity.h"
#include "transport/dielectric.h"
#include "transport/viscosity.h"

namespace fluidprop::detail {

namespace {

// The blank record before a heading and after a report.
void blank_line(Console& c) {
  static const FormatText kBlank("(' ')");
  write_format(c, kBlank);
}

void metric_heading(Console& c) {
  static const FormatText kNames(
      "(3X,'P',5X,'T',6X,'DEN',5X,'E',6X,'H',6X,'S',4X,'CV',4X,     "
      "'CP',3X,'SOUND',2X,'VISC',2X,'COND',2X,'DIEL')");
  static const FormatText kUnits(
      "(3X,'MPA',3X,'K',6X,'MOL/L',2X,'=== J/MOL ==',2X,'==== ',    "
      "'J/MOL-K ===',2X,'M/S',3X,'PA-S',1X,'MW/M-K',2X,'==',/,61X,'E+6')");
  blank_line(c);
  write_format(c, kNames);
  write_format(c, kUnits);
}

void engineering_heading(Console& c) {
  static const FormatText kNames(
      "(3X,'P',5X,'T',7X,'DENS',3X,'E',8X,'H',5X,'S',5X,'CV',       "
      "4X,'CP',2X,'SOUND',1X,'VISC',2X,'COND',2X,'DIEL')");
  static const FormatText kUnits(
      "(3X,'PSIA',2X,'F',7X,'LB/',3X,'==== BTU/ ===',1X,'======',   "
      "' BTU/ =====',2X,'F/S',3X,'LB/',2X,'BTU/',2X,'==',/,17X,'CU FT',  "
      "6X,'LB',14X,'LB-F',13X,'FT-S',1X,'FT-HR-F',/,62X,'E+5')");
  blank_line(c);
  write_format(c, kNames);
  write_format(c, kUnits);
}

// The result-line formats, parsed once: [column set] in metric and in
// engineering units.
const FormatText& metric_row_format(Columns cols) {
  static const FormatText kFormats[4] = {
      FormatText("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0)"),
      FormatText("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,13X,F8.5)"),
      FormatText("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1)"),
      FormatText("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1,F8.5)")};
  return kFormats[static_cast<int>(cols)];
}

const FormatText& engineering_row_format(Columns cols) {
  static const FormatText kFormats[4] = {
      FormatText("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0)"),
      FormatText("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,11X,F8.5)"),
      FormatText("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,F5.2,F6.4)"),
      FormatText("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,F5.2,F6.4,F8.5)")};
  return kFormats[static_cast<int>(cols)];
}

}  // namespace

bool prints_transport(Columns cols) {
  return cols == Columns::VISC_COND || cols == Columns::VISC_COND_DIEL;
}

bool prints_dielectric(Columns cols) {
  return cols == Columns::DIEL_ONLY || cols == Columns::VISC_COND_DIEL;
}

RowComputer::RowComputer(const Coefficients& f, Columns cols)
    : f_(f),
      cols_(cols),
      zero_(zero_density_integrals(f)),
      transport_(prints_transport(cols) ? transport_constants(f) : TransportConstants{}) {}

// E = H - P V with V = 1/D (P in MPa, so P/D is kJ/mol). At D = 0, which no
// accepted state reaches, the P V term is left out (E = H).
ReportRow RowComputer::operator()(double P, double D, double T) const {
  const TemperatureFactors t = temperature_factors(T);
  return row(P, D, T, t, evaluate_derived(f_, D, t));
}

void RowComputer::rows4(const double P[4], const double D[4], const double T[4],
                        ReportRow out[4]) const {
  const TemperatureFactors t[4] = {temperature_factors(T[0]), temperature_factors(T[1]),
                                   temperature_factors(T[2]), temperature_factors(T[3])};
  EquationValues eq[4];
  evaluate_derived4(f_, D, t, eq);
  for (int i = 0; i < 4; ++i) out[i] = row(P[i], D[i], T[i], t[i], eq[i]);
}

ReportRow RowComputer::row(double P, double D, double T, const TemperatureFactors& t,
                           const EquationValues& eq) const {
  const IdealGasValues ideal = ideal_gas_values(f_, T);
  const CaloricProperties c =
      caloric_properties(f_, P, D, T, eq, zero_density_values(f_, t, zero_), ideal);
  ReportRow r{};
  r.P = P;
  r.D = D;
  r.T = T;
  r.H = c.H;
  r.E = (D != 0.0) ? r.H - (P * 1000.0) / D : r.H;
  r.S = c.S;
  r.SOUND = c.SOUND;
  r.CP = c.CP;
  r.CV = c.CV;
  if (prints_transport(cols_)) {
    const TransportProperties tp =
        transport_properties(f_, transport_, D, t, {eq.dPdrho, eq.dPdT, ideal.cp0});
    r.VISC = tp.viscosity;
    r.COND = tp.conductivity;
  }
  r.DIEL = prints_dielectric(cols_) ? dielectric_constant(f_, P, D, T) : 0.0;
  return r;
}

ReportRow compute_row(const Coefficients& f, double P, double D, double T, Columns cols) {
  return RowComputer(f, cols)(P, D, T);
}

void write_heading(Console& c, bool metric) {
  if (metric)
    metric_heading(c);
  else
    engineering_heading(c);
}

namespace {

// The values of a result line in print order: the nine properties of
// shown, then DIEL, or VISC and cond (and DIEL), as the column set has
// them. Returns their number.
int line_values(const ReportRow& shown, double cond, Columns cols, FormatValue v[12]) {
  const double nine[9] = {shown.P, shown.T, shown.D,  shown.E,    shown.H,
                          shown.S, shown.CV, shown.CP, shown.SOUND};
  int n = 0;
  for (double x : nine) v[n++] = x;
  if (prints_transport(cols)) {
    v[n++] = shown.VISC;
    v[n++] = cond;
  }
  if (prints_dielectric(cols)) v[n++] = shown.DIEL;
  return n;
}

}  // namespace

// The row in the chosen units: metric as computed (conductivity in mW/(m K)),
// engineering converted property by property.
void write_row(Console& c, double wm, const ReportRow& row, Columns cols, bool metric) {
  FormatValue v[12];
  if (metric) {
    const int n = line_values(row, row.COND * 1000.0, cols, v);
    write_format(c, metric_row_format(cols), v, n);
    return;
  }
  const ReportRow en = engineering_row(row, wm);
  const int n = line_values(en, en.COND, cols, v);
  write_format(c, engineering_row_format(cols), v, n);
}

std::vector<std::string> row_records(const ReportRow& shown, Columns cols, bool metric) {
  FormatValue v[12];
  const int n = line_values(shown, metric ? shown.COND * 1000.0 : shown.COND, cols, v);
  return format_records(metric ? metric_row_format(cols) : engineering_row_format(cols), v, n);
}

namespace {

// Prints the heading, then each solve's failure message and each row.
struct PrintingVisitor : TableVisitor {
  PrintingVisitor(Console& c, const Coefficients& f, bool metric)
      : c(c), f(f), metric(metric), cols(metric ? f.metric_columns : f.engineering_columns),
        compute(f, cols) {}
  void solved(const DensitySolution& s, double P, double T) override {
    if (s.failed()) write_message(c, failure_message(s, P, T));
  }
  void row(double P, double D, double T) override {
    write_row(c, f.WM(), compute(P, D, T), cols, metric);
  }
  Console& c;
  const Coefficients& f;
  bool metric;
  Columns cols;
  RowComputer compute;
};

}  // namespace

// From row 2 on the density is solved afresh: from scratch on the liquid
// side below TC, by Newton from the previous row's density otherwise. A
// saturation table (ISAT 0) takes each row's pressure from the vapour
// pressure at min(T, TC): the last step may end a hair above TC, where the
// vapour-pressure equation is undefined. A single point gives exactly one
// row whatever TINCR the dialogue left.
void walk_table(const Coefficients& f, double& P, double& D, double& T, int ITABLE, int ISAT, int ILV,
                double& TFINAL, double TINCR, TableVisitor& visitor) {
  if (ITABLE == 0) TFINAL = T - 1.0;
  for (int I = 1; I <= 500; ++I) {
    if (I > 1) {
      const DensitySolution s = (D >= f.DC() && T <= f.TC()) ? density_from_pt(f, P, T)
                                                             : density_newton(f, P, T, D);
      D = s.rho;
      visitor.solved(s, P, T);
    }
    visitor.row(P, D, T);
    T = T + TINCR;
    if (ITABLE == 0 || T > TFINAL + 0.01) break;
    if (ISAT == 0) P = saturated_state_pressure(f, T, ILV);
  }
}

void property_report(Console& c, const Coefficients& f, double& P, double& D, double& T, int IUNITS,
                     int ITABLE, int ISAT, int ILV, double& TFINAL, double TINCR) {
  const bool metric = (IUNITS != 0);
  write_heading(c, metric);
  PrintingVisitor printer(c, f, metric);
  walk_table(f, P, D, T, ITABLE, ISAT, ILV, TFINAL, TINCR, printer);
  blank_line(c);
}

double saturated_state_pressure(const Coefficients& f, double T, int ILV) {
  double P = vapour_pressure(f, std::min(T, f.TC()));
  if (ILV == 0) P = P + 1.0E-5;
  return P;
}

}  // namespace fluidprop::detail
