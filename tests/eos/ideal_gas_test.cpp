// Ideal-gas functions: H0 and S0 are the integrals of Cp0 and Cp0/T, the
// plain evaluation reads column 1 only, and the para-hydrogen sets give a
// piecewise Cp0 with H0, S0 continuous at 40 K and 140 K whatever column 1
// of the file holds.
#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "eos/ideal_gas.h"

using namespace fluidprop::detail;

namespace {

constexpr double kR = 8.31434;

// Five-point derivative of g at T with step h.
template <class F>
double derivative(F g, double T, double h) {
  return (8.0 * (g(T + h) - g(T - h)) - (g(T + 2 * h) - g(T - 2 * h))) / (12.0 * h);
}

// dH0/dT = Cp0 and dS0/dT = Cp0/T for every fluid (para-hydrogen inside its
// three ranges, away from the junctions).
TEST(IdealGas, EnthalpyAndEntropyAreIntegralsOfCp0) {
  for (int fluid = 1; fluid <= kFluidCount; ++fluid) {
    const Coefficients& f = test_fluid(fluid);
    auto s0 = [&](double T) { return ideal_gas_function(f, T, 2); };
    auto h0 = [&](double T) { return ideal_gas_function(f, T, 3); };
    for (double T : {20.0, 60.0, 100.0, 200.0, 300.0, 600.0}) {
      const double h = 1e-3;
      const double cp = ideal_gas_function(f, T, 1);
      EXPECT_NEAR(derivative(h0, T, h), cp, 1e-7 * std::fabs(cp)) << fluid << " T=" << T;
      EXPECT_NEAR(derivative(s0, T, h), cp / T, 1e-7 * std::fabs(cp) / T) << fluid << " T=" << T;
    }
  }
}

TEST(IdealGas, SelectorOutsideRangeGivesCp0) {
  const Coefficients& f = test_fluid(7);
  for (int sel : {0, 4, -3})
    EXPECT_EQ(ideal_gas_function(f, 250.0, sel), ideal_gas_function(f, 250.0, 1)) << sel;
}

// Cp0 of argon is 2.5 R exactly (only row 4); H0 and S0 are then linear in T
// and ln T.
TEST(IdealGas, MonatomicClosedForm) {
  const Coefficients& f = test_fluid(4);
  const double h100 = ideal_gas_function(f, 100.0, 3), s100 = ideal_gas_function(f, 100.0, 2);
  for (double T : {90.0, 300.0, 1000.0}) {
    EXPECT_NEAR(ideal_gas_function(f, T, 1), 2.5 * kR, 1e-12);
    EXPECT_NEAR(ideal_gas_function(f, T, 3) - h100, 2.5 * kR * (T - 100.0), 1e-9);
    EXPECT_NEAR(ideal_gas_function(f, T, 2) - s100, 2.5 * kR * std::log(T / 100.0), 1e-12);
  }
}

// A fluid other than para-hydrogen evaluates column 1: the fixture has columns
// 2 and 3 poisoned and gives nitrogen's functions, also with IPH2 values
// other than 1; with IPH2 = 1 the poisoned columns are used.
TEST(IdealGas, PlainEvaluationReadsColumnOneOnly) {
  const Coefficients& n2 = test_fluid(2);
  const double temps[] = {70.0, 150.0, 300.0, 900.0};
  for (int iph2 : {0, 2, -1}) {
    const Coefficients f = fixture_fluid("IDEAL_N2.COF", iph2, 0);
    for (double T : temps)
      for (int sel = 1; sel <= 3; ++sel)
        EXPECT_EQ(ideal_gas_function(f, T, sel), ideal_gas_function(n2, T, sel))
            << iph2 << " " << T << " " << sel;
  }
  const Coefficients poisoned = fixture_fluid("IDEAL_N2.COF", 1, 0);
  EXPECT_NE(ideal_gas_function(poisoned, 300.0, 1), ideal_gas_function(n2, 300.0, 1));
}

// The integrals leave out the integration constants: with the file's
// constants (rows 10, 11 of column 1) added back they are H0 and S0.
TEST(IdealGas, IntegralsAreH0AndS0WithoutTheirConstants) {
  const Coefficients f = fixture_fluid("IDEAL_N2.COF", 0, 0);
  for (double T : {70.0, 275.0, 900.0}) {
    const IdealGasIntegrals in = ideal_gas_integrals(f, T);
    EXPECT_NEAR(in.h + f.cpig(10, 1), ideal_gas_function(f, T, 3), 1e-12 * std::fabs(in.h)) << T;
    EXPECT_NEAR(in.s + f.cpig(11, 1), ideal_gas_function(f, T, 2), 1e-12 * std::fabs(in.s)) << T;
  }
}

// Para-hydrogen's column col (2 or 3: rows 1..8 over column 2's) as the only
// set of a plain fluid, with column 2's constants.
Coefficients plain_ph2(int col) {
  Coefficients g = test_fluid(1);
  for (int i = 1; i <= kFluidCount; ++i) g.cpig(i, 1) = g.cpig(i, 2);
  for (int i = 1; i <= 8; ++i) g.cpig(i, 1) = g.cpig(i, col);
  g.IPH2() = 0;
  derive_ideal_gas_sets(g);
  return g;
}

TEST(ParaHydrogen, Cp0PiecewiseWithStrictJunctions) {
  const Coefficients& f = test_fluid(1);
  const Coefficients col2 = plain_ph2(2), col3 = plain_ph2(3);
  struct Case { double T; const Coefficients* plain; };  // nullptr: the constant 2.5000315 R
  for (const Case c : {Case{13.9, nullptr}, Case{39.999, nullptr}, Case{40.0, &col3},
                       Case{90.0, &col3}, Case{139.999, &col3}, Case{140.0, &col2},
                       Case{400.0, &col2}}) {
    const double want = c.plain ? ideal_gas_function(*c.plain, c.T, 1) : 2.5000315 * kR;
    EXPECT_NEAR(ideal_gas_function(f, c.T, 1), want, 1e-13 * want) << c.T;
  }
  // Cp0 steps at both junctions (values differ on the two sides).
  EXPECT_GT(std::fabs(ideal_gas_function(f, 40.0, 1) - ideal_gas_function(f, 39.9999999, 1)), 1e-4);
  EXPECT_GT(std::fabs(ideal_gas_function(f, 140.0, 1) - ideal_gas_function(f, 139.9999999, 1)),
            1e-4);
}

// From 140 K up H0 and S0 are the column-2 functions with column-2 constants.
TEST(ParaHydrogen, ColumnTwoFunctionsFrom140K) {
  const Coefficients& f = test_fluid(1);
  const Coefficients col2 = plain_ph2(2);
  for (double T : {140.0, 141.0, 300.0})
    for (int sel : {2, 3})
      EXPECT_EQ(ideal_gas_function(f, T, sel), ideal_gas_function(col2, T, sel)) << T << " " << sel;
}

// H0 and S0 just below each junction approach the value at it, by Cp0 dT and
// Cp0 dT / T of the lower range.
TEST(ParaHydrogen, EnthalpyAndEntropyContinuousAtJunctions) {
  const Coefficients& f = test_fluid(1);
  for (double Tj : {40.0, 140.0}) {
    for (double d : {1e-3, 1e-6}) {
      const double T = Tj - d;
      const double cp = ideal_gas_function(f, T, 1);
      EXPECT_NEAR(ideal_gas_function(f, T, 3) + cp * d, ideal_gas_function(f, Tj, 3),
                  1e-8 + 1e-2 * cp * d)
          << Tj << " " << d;
      EXPECT_NEAR(ideal_gas_function(f, T, 2) + cp * d / T, ideal_gas_function(f, Tj, 2),
                  1e-10 + 1e-2 * cp * d / T)
          << Tj << " " << d;
    }
  }
}

// The file's column 1 has no influence (the fixture poisons it), and no
// result depends on the order of the calls.
TEST(ParaHydrogen, ResultsIndependentOfColumnOneAndOfCallOrder) {
  const Coefficients& f = test_fluid(1);
  const Coefficients poisoned = fixture_fluid("EOS_PH2_COL1.COF", 1, 0);
  const double temps[] = {14.0, 39.5, 40.0, 77.0, 139.5, 140.0, 250.0};
  double ref[7][3];
  for (int i = 0; i < 7; ++i)
    for (int sel = 1; sel <= 3; ++sel) ref[i][sel - 1] = ideal_gas_function(f, temps[i], sel);
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 6; i >= 0; --i)
      for (int sel = 3; sel >= 1; --sel)
        EXPECT_EQ(ideal_gas_function(poisoned, temps[i], sel), ref[i][sel - 1])
            << temps[i] << " " << sel;
}

// Below 40 K the set is Cp0 = 2.5000315 R alone, so its integrals are
// 2.5000315 R T and 2.5000315 R ln T, whatever was evaluated before (the
// integrals once read a set left by the previous call: -92906.18 J/mol at
// 20 K after a call at 300 K).
TEST(ParaHydrogen, IntegralsBelow40KAreTheClosedFormWhateverCameBefore) {
  const Coefficients& f = test_fluid(1);
  const double c = 2.5000315 * kR;
  for (double before : {300.0, 20.0, 100.0, 140.0, 39.999}) {
    ideal_gas_function(f, before, 3);
    ideal_gas_integrals(f, before);
    for (double T : {20.0, 13.9, 39.999}) {
      const IdealGasIntegrals in = ideal_gas_integrals(f, T);
      EXPECT_NEAR(in.h, c * T, 1e-12 * c * T) << "T=" << T << " after " << before;
      EXPECT_NEAR(in.s, c * std::log(T), 1e-12 * c * std::log(T)) << "T=" << T << " after "
                                                                  << before;
    }
  }
}

// The integrals are antiderivatives of Cp0 and Cp0/T of the set in force, in
// each para-hydrogen range.
TEST(ParaHydrogen, IntegralsAreAntiderivativesOfCp0InEachRange) {
  const Coefficients& f = test_fluid(1);
  auto h = [&](double T) { return ideal_gas_integrals(f, T).h; };
  auto s = [&](double T) { return ideal_gas_integrals(f, T).s; };
  for (double T : {20.0, 39.0, 41.0, 100.0, 139.0, 141.0, 300.0}) {
    const double cp = ideal_gas_function(f, T, 1);
    EXPECT_NEAR(derivative(h, T, 1e-3), cp, 1e-7 * cp) << T;
    EXPECT_NEAR(derivative(s, T, 1e-3), cp / T, 1e-7 * cp / T) << T;
  }
}

}  // namespace
