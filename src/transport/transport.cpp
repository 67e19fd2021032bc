#include "transport/transport.h"

#include <cmath>

#include "transport/conductivity.h"
#include "transport/viscosity.h"

namespace fluidprop::detail {

namespace {

// General family. The enhancement works at rho_m and at the molar density
// 1000 rho_m / M, which rounds back to rho or next to it: its derivatives and
// viscosity are the state's own when it is rho (the viscosity: when it gives
// the same rho_m), else evaluated there.
TransportProperties general_family(const Coefficients& f, const TransportConstants& k, double rho,
                                   const TemperatureFactors& t, const TransportInputs& in) {
  const double T = t.T;
  const double rho_m = rho * f.WM() / 1000.0;
  const DilutePowers dilute = dilute_powers(T);
  const ExcessPowers excess = excess_powers(rho_m, T);
  // ln(T/f4) of the two first-density terms: one logarithm when their f4
  // is the same number.
  const double log_v = std::log(T / f.TRN[22]);
  const double log_c = f.TRN[26] == f.TRN[22] ? log_v : std::log(T / f.TRN[26]);
  const double eta = viscosity_from(f, rho_m, T, first_density_coefficient_of_log(f.TRN + 18, log_v),
                                    dilute_sum(f.TRN + 0, dilute), excess);
  double lc = 0.0;
  if (has_critical_enhancement(f, rho_m)) {
    const double rho_c = (rho_m * 1000.0) / f.WM();
    CriticalInputs c{in.dPdrho, in.dPdT, eta};
    if (rho_c != rho) {
      const PressureDerivatives d = pressure_derivatives(f, rho_c, t);
      c.dPdrho = d.dPdrho;
      c.dPdT = d.dPdT;
      if (rho_c * f.WM() / 1000.0 != rho_m) c.viscosity = viscosity(f, rho_c, T);
    }
    lc = critical_enhancement_from(f, k.critical, rho_m, T, c);
  }
  const double lambda = ((first_density_coefficient_of_log(f.TRN + 22, log_c) * rho_m +
                          dilute_sum(f.TRN + 9, dilute)) +
                         excess_term(f.TRN + 34, rho_m, T, excess)) +
                        lc;
  return {eta, lambda};
}

// Hydrocarbon family: the low-density viscosity's parts serve the viscosity
// and the dilute-gas conductivity (its value at rho = 0), the viscosity the
// enhancement.
TransportProperties hydrocarbon_family(const Coefficients& f, double rho, const TemperatureFactors& t,
                                       const TransportInputs& in) {
  const double T = t.T;
  const LowDensityHc low = low_density_parts_hc(f, T);
  const double eta = viscosity_hc_from(f, rho, T, low);
  const double dilute = dilute_conductivity_hc_from(f, T, in.cp0, 0.0 * low.eta1 + low.eta0);
  const double lb = background_conductivity_hc(f, rho, T, dilute);
  return {eta, critical_enhancement_hc_from(f, rho, T, in.dPdrho, in.dPdT, eta) + lb};
}

}  // namespace

TransportConstants transport_constants(const Coefficients& f) { return {critical_constants(f)}; }

TransportProperties transport_properties(const Coefficients& f, const TransportConstants& k, double rho,
                                         const TemperatureFactors& t, const TransportInputs& in) {
  if (f.IHC() == 1) return hydrocarbon_family(f, rho, t, in);
  return general_family(f, k, rho, t, in);
}

}  // namespace fluidprop::detail
