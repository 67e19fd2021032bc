// Each correlation family reads only its own coefficients: fixture copies of
// a real file carry huge values (1e300) in every element that only the other
// family uses, and the results must not move.
//   TRNMETH.COF: METH.COF with SCAL, FCON(1..7), TRN(1..9), TRN(12..18),
//                TRN(23..26), TRN(34) and DIEL(6) set to 1e300.
//   TRNN2.COF:   N2.COF with DC, PC and VP(8) (so TC) set to 1e300; the
//                hydrocarbon blocks HCCRIT, HCX are poisoned in memory, since
//                a general-family file does not carry them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/fluid_fixture.h"
#include "transport/conductivity.h"
#include "transport/dielectric.h"
#include "transport/viscosity.h"

using namespace fluidprop::detail;

namespace {

struct State {
  double p, rho, T;
};

struct Values {
  double eta, lambda, eps;
};

std::vector<Values> evaluate(const Coefficients& f, const std::vector<State>& states) {
  std::vector<Values> v;
  for (const State& s : states)
    v.push_back({viscosity(f, s.rho, s.T), thermal_conductivity(f, s.rho, s.T),
                 dielectric_constant(f, s.p, s.rho, s.T)});
  return v;
}

void expect_same(const std::vector<Values>& a, const std::vector<Values>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].eta, b[i].eta) << "state " << i;
    EXPECT_EQ(a[i].lambda, b[i].lambda) << "state " << i;
    EXPECT_EQ(a[i].eps, b[i].eps) << "state " << i;
  }
}

TEST(FamilySplit, HydrocarbonReadsNoGeneralFamilyCoefficient) {
  // Dilute gas, liquid, near-critical (scaled region and isochore), dense.
  const std::vector<State> states = {{0.1, 0.0, 300.0},   {0.1, 0.04, 300.0},
                                     {5.0, 25.0, 120.0},  {4.6, 10.139, 191.0},
                                     {4.6, 11.0, 192.0},  {4.6, 9.5, 190.0},
                                     {100.0, 20.0, 400.0}};
  Coefficients poisoned = fixture_fluid("TRNMETH.COF", 0, 1, 6);
  ASSERT_EQ(poisoned.TRN[1], 1e300);
  ASSERT_EQ(poisoned.SCAL[1], 1e300);
  poisoned.WM() = 1e300;  // replaced by HCX(1) at load; poisoned again here
  expect_same(evaluate(test_fluid(6), states), evaluate(poisoned, states));
}

TEST(FamilySplit, GeneralFamilyReadsNoHydrocarbonCoefficient) {
  // Dilute gas, liquid, near-critical (scaled region, both sides), dense.
  const std::vector<State> states = {{0.1, 0.0, 300.0},   {0.1, 0.04, 300.0},
                                     {1.0, 28.0, 80.0},   {3.4, 11.2, 126.5},
                                     {3.4, 12.0, 127.0},  {3.4, 10.0, 125.0},
                                     {100.0, 25.0, 300.0}};
  Coefficients poisoned = fixture_fluid("TRNN2.COF", 0, 0, 2);
  ASSERT_EQ(poisoned.DC(), 1e300);
  ASSERT_EQ(poisoned.TC(), 1e300);
  for (int k = 1; k <= 12; ++k) poisoned.HCCRIT[k] = 1e300;
  for (int k = 1; k <= 3; ++k) poisoned.HCX[k] = 1e300;
  expect_same(evaluate(test_fluid(2), states), evaluate(poisoned, states));
}

}  // namespace
