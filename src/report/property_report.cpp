#include "report/property_report.h"

#include <algorithm>

#include "eos/caloric.h"
#include "phase/vapour_pressure.h"
#include "report/messages.h"
#include "report/units.h"
#include "transport/conductivity.h"
#include "transport/dielectric.h"
#include "transport/viscosity.h"

namespace {

void metric_heading(Console& c) {
  write_format(c, "(' ')");
  write_format(c,
      "(3X,'P',5X,'T',6X,'DEN',5X,'E',6X,'H',6X,'S',4X,'CV',4X,     "
      "'CP',3X,'SOUND',2X,'VISC',2X,'COND',2X,'DIEL')");
  write_format(c,
      "(3X,'MPA',3X,'K',6X,'MOL/L',2X,'=== J/MOL ==',2X,'==== ',    "
      "'J/MOL-K ===',2X,'M/S',3X,'PA-S',1X,'MW/M-K',2X,'==',/,61X,'E+6')");
}

void engineering_heading(Console& c) {
  write_format(c, "(' ')");
  write_format(c,
      "(3X,'P',5X,'T',7X,'DENS',3X,'E',8X,'H',5X,'S',5X,'CV',       "
      "4X,'CP',2X,'SOUND',1X,'VISC',2X,'COND',2X,'DIEL')");
  write_format(c,
      "(3X,'PSIA',2X,'F',7X,'LB/',3X,'==== BTU/ ===',1X,'======',   "
      "' BTU/ =====',2X,'F/S',3X,'LB/',2X,'BTU/',2X,'==',/,17X,'CU FT',  "
      "6X,'LB',14X,'LB-F',13X,'FT-S',1X,'FT-HR-F',/,62X,'E+5')");
}

}  // namespace

bool has_transport(Columns cols) {
  return cols == Columns::VISC_COND || cols == Columns::VISC_COND_DIEL;
}

bool has_dielectric(Columns cols) {
  return cols == Columns::DIEL_ONLY || cols == Columns::VISC_COND_DIEL;
}

// E = H - P V with V = 1/D (P in MPa, so P/D is kJ/mol). At D = 0, which no
// accepted state reaches, the P V term is left out (E = H).
ReportRow compute_row(const Fluid& f, double P, double D, double T, Columns cols) {
  ReportRow r{};
  r.P = P;
  r.D = D;
  r.T = T;
  r.H = enthalpy(f, P, D, T);
  r.E = (D != 0.0) ? r.H - (P * 1000.0) / D : r.H;
  r.S = entropy(f, D, T);
  r.SOUND = speed_of_sound(f, D, T);
  r.CP = isobaric_heat_capacity(f, D, T);
  r.CV = isochoric_heat_capacity(f, D, T);
  r.VISC = has_transport(cols) ? viscosity(f, D, T) : 0.0;
  r.COND = has_transport(cols) ? thermal_conductivity(f, D, T) : 0.0;
  r.DIEL = has_dielectric(cols) ? dielectric_constant(f, P, D, T) : 0.0;
  return r;
}

void write_heading(Console& c, bool metric) {
  if (metric)
    metric_heading(c);
  else
    engineering_heading(c);
}

// The row in the chosen units: metric as computed (conductivity in mW/(m K)),
// engineering converted property by property.
void write_row(Console& c, const Fluid& f, const ReportRow& row, Columns cols, bool metric) {
  const double P = row.P, T = row.T, D = row.D, E = row.E, H = row.H, S = row.S, CV = row.CV,
               CP = row.CP, SOUND = row.SOUND, VISC = row.VISC, COND = row.COND, DIEL = row.DIEL;
  if (metric) {
    const double cond = COND * 1000.0;
    switch (cols) {
      case Columns::NONE:
        write_format(c, "(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0)",
                     {P, T, D, E, H, S, CV, CP, SOUND});
        break;
      case Columns::DIEL_ONLY:
        write_format(c, "(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,13X,F8.5)",
                     {P, T, D, E, H, S, CV, CP, SOUND, DIEL});
        break;
      case Columns::VISC_COND:
        write_format(c, "(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1)",
                     {P, T, D, E, H, S, CV, CP, SOUND, VISC, cond});
        break;
      case Columns::VISC_COND_DIEL:
        write_format(c, "(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1,F8.5)",
                     {P, T, D, E, H, S, CV, CP, SOUND, VISC, cond, DIEL});
        break;
    }
    return;
  }

  const ReportRow en = engineering_row(row, f.WM());
  const double p = en.P, t = en.T, d = en.D, e = en.E, h = en.H, s = en.S, cv = en.CV,
               cp = en.CP, w = en.SOUND, visc = en.VISC, cond = en.COND;
  switch (cols) {
    case Columns::NONE:
      write_format(c, "(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0)", {p, t, d, e, h, s, cv, cp, w});
      break;
    case Columns::DIEL_ONLY:
      write_format(c, "(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,11X,F8.5)",
                   {p, t, d, e, h, s, cv, cp, w, DIEL});
      break;
    case Columns::VISC_COND:
      write_format(c, "(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,F5.2,F6.4)",
                   {p, t, d, e, h, s, cv, cp, w, visc, cond});
      break;
    case Columns::VISC_COND_DIEL:
      write_format(c, "(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,F5.2,F6.4,F8.5)",
                   {p, t, d, e, h, s, cv, cp, w, visc, cond, DIEL});
      break;
  }
}

namespace {

// Prints the heading, then each solve's failure message and each row.
struct PrintingVisitor : TableVisitor {
  PrintingVisitor(Console& c, const Fluid& f, bool metric)
      : c(c), f(f), metric(metric), cols(metric ? f.metric_columns : f.engineering_columns) {}
  void solved(const DensitySolution& s, double P, double T) override {
    write_message(c, failure_message(s, P, T));
  }
  void row(double P, double D, double T) override {
    write_row(c, f, compute_row(f, P, D, T, cols), cols, metric);
  }
  Console& c;
  const Fluid& f;
  bool metric;
  Columns cols;
};

}  // namespace

// From row 2 on the density is solved afresh: from scratch on the liquid
// side below TC, by Newton from the previous row's density otherwise. A
// saturation table (ISAT 0) takes each row's pressure from the vapour
// pressure at min(T, TC): the last step may end a hair above TC, where the
// vapour-pressure equation is undefined. A single point gives exactly one
// row whatever TINCR the dialogue left.
void walk_table(const Fluid& f, double& P, double& D, double& T, int ITABLE, int ISAT, int ILV,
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

void property_report(Console& c, const Fluid& f, double& P, double& D, double& T, int IUNITS,
                     int ITABLE, int ISAT, int ILV, double& TFINAL, double TINCR) {
  const bool metric = (IUNITS != 0);
  write_heading(c, metric);
  PrintingVisitor printer(c, f, metric);
  walk_table(f, P, D, T, ITABLE, ISAT, ILV, TFINAL, TINCR, printer);
  write_format(c, "(' ')");
}

double saturated_state_pressure(const Fluid& f, double T, int ILV) {
  double P = vapour_pressure(f, std::min(T, f.TC()));
  if (ILV == 0) P = P + 1.0E-5;
  return P;
}
