// Range of the equation of state and the melting curve.
#include "phase/state_check.h"

#include <cmath>

#include "dialogue/format.h"
#include "fluids/blocks.h"

// p_m = a + b T^c: MELT(4..6) for para-hydrogen from 22 K up, else MELT(1..3).
double melting_pressure(double T) {
  if (IPH2() == 1 && T >= 22.0) return MELT(4) + MELT(5) * std::pow(T, MELT(6));
  return MELT(1) + MELT(2) * std::pow(T, MELT(3));
}

// T_m = ((p - a)/b)^(1/c): MELT(4..6) for para-hydrogen from 31.64 MPa up.
double melting_temperature(double p) {
  if (IPH2() == 1 && p >= 31.64)
    return std::pow((p - MELT(4)) / MELT(5), 1.0 / MELT(6));
  return std::pow((p - MELT(1)) / MELT(2), 1.0 / MELT(3));
}

// Accepts (status 1) a state with 0 < p <= PMAX, TMIN <= T <= TMAX and p at
// or below the melting pressure; otherwise one message and status 0, the
// first failing test deciding. A pressure of zero or below has no state of
// the equation and gets the pressure message; a value that is not a number
// fails its range test.
void check_state(double p, double T, int& status) {
  if (!(p > 0.0) || p > PMAX()) {
    // The psia conversion constants of this message are single precision.
    const double psia = PMAX() / static_cast<double>(0.101325f) * static_cast<double>(14.6959f);
    write_format(
        "(' THE INPUT PRESSURE IS OUT OF THE RANGE OF THIS EQUATION '/' THE PRESSURE MUST BE BELOW ',F6.0,' MPA OR ',F7.0,' PSIA')",
        {PMAX(), psia});
    status = 0;
    return;
  }
  if (!(T >= TMIN() && T <= TMAX())) {
    write_format(
        "(' THE INPUT TEMPERATURE IS OUT OF RANGE'                    /' THE RANGE FOR THIS EQUATION IS  ',F6.2,' K   TO ',F6.0,' K',/, 27X,' OR ',F8.2,' F   TO ',F6.0,' F')",
        {TMIN(), TMAX(), (TMIN() - 273.15) * 1.8 + 32.0, (TMAX() - 273.15) * 1.8 + 32.0});
    status = 0;
    return;
  }
  if (p <= melting_pressure(T)) {
    status = 1;
    return;
  }
  const double tm = melting_temperature(p);
  write_format(
      "(' SOLID PHASE DETECTED.',/,' FOR THIS PRESSURE,  TEMP'      ' SHOULD EXCEED ',F8.3,' K, OR',F9.3,' F')",
      {tm, (tm - 273.15) * 1.8 + 32.0});
  status = 0;
}
