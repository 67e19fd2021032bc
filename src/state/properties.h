// The properties of one state (P, D, T) of a fluid, from one evaluation of
// the equation of state.
#pragma once

#include "eos/pressure_function.h"
#include "fluids/fluid.h"
#include "transport/transport.h"

namespace fluidprop::detail {

// Every property of a state in internal units: P MPa, T K, D mol/L, E and
// H J/mol, S, CV, CP J/(mol K), SOUND m/s, VISC micro-Pa s, COND W/(m K),
// DIEL dimensionless. VISC, COND and DIEL are computed only where asked for
// (0 otherwise).
struct Properties {
  double P, T, D, E, H, S, CV, CP, SOUND, VISC, COND, DIEL;
};

// Which of the optional properties to compute.
struct PropertySet {
  bool transport = false;   // VISC and COND
  bool dielectric = false;  // DIEL
};

// The properties of many states of one fluid: what depends on the fluid
// alone is computed once, at construction. Each state takes everything from
// one evaluation of the equation of state at (D, T).
class PropertyEvaluator {
 public:
  PropertyEvaluator(const Coefficients& f, PropertySet set);
  Properties operator()(double P, double D, double T) const;
  // Four states at once (the equation for the four in one pass), each the
  // properties of its own state bit for bit.
  void four(const double P[4], const double D[4], const double T[4], Properties out[4]) const;
  const Coefficients& fluid() const { return f_; }

 private:
  Properties of(double P, double D, double T, const TemperatureFactors& t,
                const EquationValues& eq) const;
  const Coefficients& f_;
  PropertySet set_;
  ZeroDensityIntegrals zero_;
  TransportConstants transport_;
};

// One state without keeping an evaluator.
Properties evaluate_properties(const Coefficients& f, double P, double D, double T, PropertySet set);

}  // namespace fluidprop::detail
