/*
 * Turns a (P, D, T) already solved elsewhere into the full set of properties. Single and
 * four-state calls both prepare temperature factors and equation values, then meet in of(), which
 * adds the ideal-gas, caloric and optional terms.
 */
#include "state/properties.h"

#include "eos/caloric.h"
#include "eos/equation4.h"
#include "eos/ideal_gas.h"
#include "transport/dielectric.h"

namespace fluidprop::detail {

// Only a reference to f is kept, so the coefficients must outlive the evaluator.
PropertyEvaluator::PropertyEvaluator(const Coefficients& f, PropertySet set)
    : f_(f),
      set_(set),
      zero_(zero_density_integrals(f)),
      transport_(set.transport ? transport_constants(f) : TransportConstants{}) {}

// E = H - P V with V = 1/D (P in MPa, so P/D is kJ/mol). At D = 0, which no
// accepted state reaches, the P V term is left out (E = H).
Properties PropertyEvaluator::operator()(double P, double D, double T) const {
  const TemperatureFactors t = temperature_factors(T);
  return of(P, D, T, t, evaluate_derived(f_, D, t));
}

void PropertyEvaluator::four(const double P[4], const double D[4], const double T[4],
                             Properties out[4]) const {
  const TemperatureFactors t[4] = {temperature_factors(T[0]), temperature_factors(T[1]),
                                   temperature_factors(T[2]), temperature_factors(T[3])};
  EquationValues eq[4];
  // Only this step is shared; matching operator() bit for bit rests on it agreeing with
  // evaluate_derived.
  evaluate_derived4(f_, D, t, eq);
  for (int i = 0; i < 4; ++i) out[i] = of(P[i], D[i], T[i], t[i], eq[i]);
}

Properties PropertyEvaluator::of(double P, double D, double T, const TemperatureFactors& t,
                                 const EquationValues& eq) const {
  const IdealGasValues ideal = ideal_gas_values(f_, T);
  const CaloricProperties c =
      caloric_properties(f_, P, D, T, eq, zero_density_values(f_, t, zero_), ideal);
  // Zeroing here leaves VISC and COND at 0 when transport is off.
  Properties r{};
  r.P = P;
  r.D = D;
  r.T = T;
  r.H = c.H;
  // The factor 1000 gives J/mol: P = 2, D = 4 subtracts 500.
  r.E = (D != 0.0) ? r.H - (P * 1000.0) / D : r.H;
  r.S = c.S;
  r.SOUND = c.SOUND;
  r.CP = c.CP;
  r.CV = c.CV;
  if (set_.transport) {
    const TransportProperties tp =
        transport_properties(f_, transport_, D, t, {eq.dPdrho, eq.dPdT, ideal.cp0});
    r.VISC = tp.viscosity;
    r.COND = tp.conductivity;
  }
  r.DIEL = set_.dielectric ? dielectric_constant(f_, P, D, T) : 0.0;
  return r;
}

// Rebuilds the fluid constants on every call.
Properties evaluate_properties(const Coefficients& f, double P, double D, double T, PropertySet set) {
  return PropertyEvaluator(f, set)(P, D, T);
}

}  // namespace fluidprop::detail
