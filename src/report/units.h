// The engineering units of the dialogue: the conversions of its inputs and
// of its result lines. Each keeps the order of operations the printed digits
// were fixed with.
#pragma once

#include "report/property_report.h"

namespace fluidprop::detail {

// The limits of the messages in the other unit system: K to degrees F,
// MPa to psia.
inline double k_to_degf(double T) { return ((T - 273.15) * 1.8) + 32.0; }
inline double mpa_to_psia(double P) { return (P * 14.695949) / 0.101325; }

// Inputs to internal units, each applied right after its read.
inline double psia_to_mpa(double value) { return (value / 14.695949) * 0.101325; }
inline double lbft3_to_moll(double value, double wm) { return (value * 16.01846371) / wm; }
inline double degf_to_k(double value) { return ((value - 32.0) / 1.8) + 273.15; }
inline double degf_step_to_k(double value) { return value / 1.8; }

// A result row in engineering units (wm the molar mass, g/mol): P psia, T F,
// D lb/ft3, E and H Btu/lb, S, CV, CP Btu/(lb F), SOUND ft/s, VISC
// lb/(ft s) times 1e5, COND Btu/(ft h F); DIEL as it is.
inline Properties engineering_row(const Properties& r, double wm) {
  Properties e;
  e.P = (r.P / 0.101325) * 14.695949;
  e.T = r.T * 1.8 - 459.67;
  e.D = (r.D * wm) / 16.01846371;
  e.E = r.E / (wm * 2.324445);
  e.H = r.H / (wm * 2.324445);
  e.S = r.S / (wm * 4.184001);
  e.CV = r.CV / (wm * 4.184001);
  e.CP = r.CP / (wm * 4.184001);
  e.SOUND = r.SOUND * 3.28084;
  e.VISC = r.VISC * 0.067196897;
  e.COND = r.COND * 0.578176;
  e.DIEL = r.DIEL;
  return e;
}

}  // namespace fluidprop::detail
