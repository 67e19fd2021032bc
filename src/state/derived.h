// The properties engineers derive from a state: what one evaluation of the
// equation of state already holds (its P, dP/dD, dP/dT and the caloric
// values) combined, with no further evaluation and no finite differences.
#pragma once

namespace fluidprop::detail {

// One state's values in the library's molar units: P MPa, T K, D mol/L, E
// and H J/mol, S, CV, CP J/(mol K), VISC micro-Pa s and COND W/(m K) (NaN
// where the fluid has none), dPdD MPa L/mol and dPdT MPa/K from the
// evaluation at (D, T); R the gas constant of the equation of state
// (EOSDAT(33), MPa L/(mol K): its ideal-gas term R D T, so that Z is 1 in
// the limit of zero density), WM the molar mass g/mol. A two-phase state
// has its mixture values (P, T, D, E, H, S) and no derivatives.
struct DerivedInputs {
  double P, T, D, E, H, S, CV, CP;
  double VISC, COND;
  double dPdD, dPdT;
  double R, WM;
  bool two_phase;
};

// Z, KAPPA, PRANDTL dimensionless; G, A J/mol; JT K/MPa; KT 1/MPa; BETA
// 1/K; NU (kinematic viscosity) and ALPHA (thermal diffusivity) m2/s.
struct DerivedProperties {
  double Z, G, A, JT, KT, BETA, KAPPA, PRANDTL, NU, ALPHA;
};

// NaN where a property is undefined: every derivative (JT, KT, BETA, KAPPA)
// and every transport property of a two-phase state or of a state that is
// not mechanically stable (dP/dD <= 0); KAPPA also where P <= 0; the
// transport properties where VISC or COND is not a number; Z where D or T
// is not positive.
DerivedProperties derived_properties(const DerivedInputs& in);

}  // namespace fluidprop::detail
