// Viscosity and thermal conductivity against published table values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/fluid_fixture.h"
#include "common/reference.h"
#include "eos/pressure_function.h"
#include "transport/conductivity.h"
#include "transport/viscosity.h"

using namespace fluidprop::detail;

namespace {

// Density of the tabulated state: Newton on the equation of state from the
// tabulated density, so the state is the table's phase. Rows without one
// (compressed-liquid states of ethylene) start from the triple-point liquid.
double density_of(const Coefficients& f, const ReferenceValue& point) {
  double rho = -1.0;
  for (const ReferenceValue& r : reference_values())
    if (r.file == point.file && r.T == point.T && r.P == point.P && r.phase == point.phase &&
        r.quantity == "rho")
      rho = r.value;
  if (point.phase != "single") return rho;
  if (rho <= 0.0) rho = f.DLTP();
  for (int i = 0; i < 50; ++i) {
    const double p = pressure_value(f, rho, point.T, 1);
    const double dp = pressure_value(f, rho, point.T, 2);
    if (!(dp > 0.0)) break;
    const double step = (p - point.P) / dp;
    rho -= step;
    if (std::fabs(step) <= 1e-14 * rho) break;
  }
  EXPECT_NEAR(pressure_value(f, rho, point.T, 1), point.P, 1e-9 * point.P)
      << point.file << " T=" << point.T;
  return rho;
}

// Half a unit of the program's printed digit: metric VISC "F6.1" in micro-Pa s,
// COND "F6.1" in mW/(m K).
double printed_half_unit(const std::string& quantity) {
  return quantity == "viscosity" ? 0.05 : 0.05e-3;
}

TEST(TransportReference, PublishedValuesToTheirPrintedDigits) {
  int compared = 0;
  for (const ReferenceValue& r : reference_values()) {
    if (r.quantity != "viscosity" && r.quantity != "conductivity") continue;
    const Coefficients& f = test_fluid(menu_number(r.file));
    const double rho = density_of(f, r);
    if (rho <= 0.0) continue;  // saturation row without a tabulated density
    const double value =
        r.quantity == "viscosity" ? viscosity(f, rho, r.T) : thermal_conductivity(f, rho, r.T);
    const double dev = value - r.value;
    EXPECT_LE(std::fabs(dev), r.half_unit() + printed_half_unit(r.quantity))
        << r.file << " T=" << r.T << " P=" << r.P << " " << r.phase << " " << r.quantity
        << " rho=" << rho << " table " << r.value << " computed " << value
        << " (dev/half_unit " << dev / r.half_unit() << ")";
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
