// A result row from one evaluation of the equation per state: every
// property of evaluate_properties (and of a PropertyEvaluator serving a whole table)
// bit-identical to the function of that property alone, for every fluid and
// column set, at states of every phase, near the critical point (where the
// enhancement of the conductivity takes its scaled branch) and at densities
// whose round trip through the mass density does not return the same
// number (where the enhancement evaluates the equation afresh).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "common/fluid_fixture.h"
#include "eos/caloric.h"
#include "eos/pressure_function.h"
#include "report/property_report.h"
#include "state/state.h"
#include "transport/conductivity.h"
#include "transport/dielectric.h"
#include "transport/viscosity.h"

using namespace fluidprop::detail;

namespace {

bool same(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

#define EXPECT_SAME(a, b, where) \
  EXPECT_TRUE(same((a), (b))) << where << ": " << #a << " = " << (a) << ", " << #b << " = " << (b)

// The row as the property functions give it one by one.
Properties separately(const Coefficients& f, double P, double D, double T, Columns cols) {
  Properties r{};
  r.P = P;
  r.D = D;
  r.T = T;
  r.H = enthalpy(f, P, D, T);
  r.E = D != 0.0 ? r.H - (P * 1000.0) / D : r.H;
  r.S = entropy(f, D, T);
  r.SOUND = speed_of_sound(f, D, T);
  r.CP = isobaric_heat_capacity(f, D, T);
  r.CV = isochoric_heat_capacity(f, D, T);
  if (prints_transport(cols)) {
    r.VISC = viscosity(f, D, T);
    r.COND = thermal_conductivity(f, D, T);
  }
  if (prints_dielectric(cols)) r.DIEL = dielectric_constant(f, P, D, T);
  return r;
}

void expect_same_row(const Properties& a, const Properties& b, const std::string& where) {
  const double x[] = {a.P, a.T, a.D, a.E, a.H, a.S, a.CV, a.CP, a.SOUND, a.VISC, a.COND, a.DIEL};
  const double y[] = {b.P, b.T, b.D, b.E, b.H, b.S, b.CV, b.CP, b.SOUND, b.VISC, b.COND, b.DIEL};
  const char* name[] = {"P", "T", "D", "E", "H", "S", "CV", "CP", "SOUND", "VISC", "COND", "DIEL"};
  for (int i = 0; i < 12; ++i) EXPECT_SAME(x[i], y[i], where << " " << name[i]);
}

TEST(PropertyEvaluator, EveryPropertyIsItsOwnFunction) {
  const Columns sets[] = {Columns::NONE, Columns::DIEL_ONLY, Columns::VISC_COND,
                          Columns::VISC_COND_DIEL};
  int moved = 0;  // states whose density the enhancement re-rounds
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    for (Columns cols : sets) {
      const PropertyEvaluator table(f, property_set(cols));
      for (double D : {0.0, 1e-4, 0.3, 0.5 * f.DC(), 0.9 * f.DC(), f.DC(), 1.1 * f.DC(),
                       2.0 * f.DC(), 0.98 * f.DLTP()})
        for (double T : {f.TTP() + 1.0, 0.8 * f.TC(), 0.99 * f.TC(), f.TC(), 1.01 * f.TC(),
                         1.5 * f.TC(), f.TMAX()}) {
          const double P = pressure_value(f, D, T, 1);
          const std::string where = "fluid " + std::to_string(n) + " columns " +
                                    std::to_string(static_cast<int>(cols)) +
                                    " D=" + std::to_string(D) + " T=" + std::to_string(T);
          const Properties expected = separately(f, P, D, T, cols);
          expect_same_row(evaluate_properties(f, P, D, T, property_set(cols)), expected, where);
          expect_same_row(table(P, D, T), expected, where);
          const double rho_m = D * f.WM() / 1000.0;
          moved += (rho_m * 1000.0) / f.WM() != D;
        }
    }
  }
  EXPECT_GT(moved, 0) << "no state where the enhancement's density differs from the row's";
}

}  // namespace
