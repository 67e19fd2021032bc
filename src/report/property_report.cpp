#include "report/property_report.h"

#include <algorithm>

#include "dialogue/format.h"
#include "eos/caloric.h"
#include "fluids/blocks.h"
#include "phase/density_solver.h"
#include "phase/vapour_pressure.h"
#include "transport/conductivity.h"
#include "transport/dielectric.h"
#include "transport/viscosity.h"

namespace {

// The optional columns after SOUND.
enum Columns { NONE, DIEL_ONLY, VISC_COND, VISC_COND_DIEL };

// Chosen by the menu number as typed (an argon loaded for 0 or 13 is not
// menu 4) and by the unit system.
Columns column_set(int nfluid, bool metric) {
  if (nfluid == 2 || nfluid == 3 || nfluid == 6) return VISC_COND_DIEL;
  if (nfluid > 9) return metric ? VISC_COND_DIEL : NONE;
  if (nfluid == 4) return VISC_COND;
  if (nfluid == 1) return DIEL_ONLY;
  if (nfluid == 7 || nfluid == 9) return metric ? DIEL_ONLY : NONE;
  return NONE;  // 5, 8, and 0 or below
}

void metric_heading() {
  write_format("(' ')");
  write_format(
      "(3X,'P',5X,'T',6X,'DEN',5X,'E',6X,'H',6X,'S',4X,'CV',4X,     "
      "'CP',3X,'SOUND',2X,'VISC',2X,'COND',2X,'DIEL')");
  write_format(
      "(3X,'MPA',3X,'K',6X,'MOL/L',2X,'=== J/MOL ==',2X,'==== ',    "
      "'J/MOL-K ===',2X,'M/S',3X,'PA-S',1X,'MW/M-K',2X,'==',/,61X,'E+6')");
}

void engineering_heading() {
  write_format("(' ')");
  write_format(
      "(3X,'P',5X,'T',7X,'DENS',3X,'E',8X,'H',5X,'S',5X,'CV',       "
      "4X,'CP',2X,'SOUND',1X,'VISC',2X,'COND',2X,'DIEL')");
  write_format(
      "(3X,'PSIA',2X,'F',7X,'LB/',3X,'==== BTU/ ===',1X,'======',   "
      "' BTU/ =====',2X,'F/S',3X,'LB/',2X,'BTU/',2X,'==',/,17X,'CU FT',  "
      "6X,'LB',14X,'LB-F',13X,'FT-S',1X,'FT-HR-F',/,62X,'E+5')");
}

// One result line at (P, D, T), internal units in, printed in the chosen
// units. E = H - P V with V = 1/D (P in MPa, so P/D is kJ/mol). At D = 0,
// which no accepted state reaches, the P V term is left out (E = H).
void report_row(double P, double D, double T, bool metric) {
  const double H = enthalpy(P, D, T);
  const double E = (D != 0.0) ? H - (P * 1000.0) / D : H;
  const double S = entropy(D, T);
  const double SOUND = speed_of_sound(D, T);
  const double CP = isobaric_heat_capacity(D, T);
  const double CV = isochoric_heat_capacity(D, T);

  const Columns cols = column_set(NFLUID, metric);
  const bool has_transport = (cols == VISC_COND || cols == VISC_COND_DIEL);
  const bool has_diel = (cols == DIEL_ONLY || cols == VISC_COND_DIEL);
  const double VISC = has_transport ? viscosity(D, T) : 0.0;
  const double COND = has_transport ? thermal_conductivity(D, T) : 0.0;
  const double DIEL = has_diel ? dielectric_constant(P, D, T) : 0.0;

  if (metric) {
    const double cond = COND * 1000.0;
    switch (cols) {
      case NONE:
        write_format("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0)",
                     {P, T, D, E, H, S, CV, CP, SOUND});
        break;
      case DIEL_ONLY:
        write_format("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,13X,F8.5)",
                     {P, T, D, E, H, S, CV, CP, SOUND, DIEL});
        break;
      case VISC_COND:
        write_format("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1)",
                     {P, T, D, E, H, S, CV, CP, SOUND, VISC, cond});
        break;
      case VISC_COND_DIEL:
        write_format("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1,F8.5)",
                     {P, T, D, E, H, S, CV, CP, SOUND, VISC, cond, DIEL});
        break;
    }
    return;
  }

  const double wm = WM();
  const double p = (P / 0.101325) * 14.695949;
  const double t = T * 1.8 - 459.67;
  const double d = (D * wm) / 16.01846371;
  const double e = E / (wm * 2.324445);
  const double h = H / (wm * 2.324445);
  const double s = S / (wm * 4.184001);
  const double cv = CV / (wm * 4.184001);
  const double cp = CP / (wm * 4.184001);
  const double w = SOUND * 3.28084;
  const double visc = VISC * 0.067196897;
  const double cond = COND * 0.578176;
  switch (cols) {
    case NONE:
      write_format("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0)", {p, t, d, e, h, s, cv, cp, w});
      break;
    case DIEL_ONLY:
      write_format("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,11X,F8.5)",
                   {p, t, d, e, h, s, cv, cp, w, DIEL});
      break;
    case VISC_COND:
      write_format("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,F5.2,F6.4)",
                   {p, t, d, e, h, s, cv, cp, w, visc, cond});
      break;
    case VISC_COND_DIEL:
      write_format("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,F5.2,F6.4,F8.5)",
                   {p, t, d, e, h, s, cv, cp, w, visc, cond, DIEL});
      break;
  }
}

}  // namespace

// One row (ITABLE 0) or a table of rows T, T + TINCR, ... while T does not
// exceed TFINAL by more than 0.01 K, at most 500. From row 2 on the density
// is solved afresh: from scratch on the liquid side below TC, by Newton from
// the previous row's density otherwise. A saturation table (ISAT 0) takes
// each row's pressure from the vapour pressure at min(T, TC): the last step
// may end a hair above TC, where the vapour-pressure equation is undefined.
// A single point prints exactly one row whatever TINCR the dialogue left.
void property_report(double& P, double& D, double& T, int IUNITS, int ITABLE, int ISAT,
                     int ILV, double& TFINAL, double TINCR) {
  if (ITABLE == 0) TFINAL = T - 1.0;
  const bool metric = (IUNITS != 0);
  if (metric)
    metric_heading();
  else
    engineering_heading();

  for (int I = 1; I <= 500; ++I) {
    if (I > 1) {
      if (D >= DC() && T <= TC())
        D = density_from_pt(P, T);
      else
        D = density_newton(P, T, D);
    }
    report_row(P, D, T, metric);
    T = T + TINCR;
    if (ITABLE == 0 || T > TFINAL + 0.01) break;
    if (ISAT == 0) P = saturated_state_pressure(T, ILV);
  }
  write_format("(' ')");
}

double saturated_state_pressure(double T, int ILV) {
  double P = vapour_pressure(std::min(T, TC()));
  if (ILV == 0) P = P + 1.0E-5;
  return P;
}
