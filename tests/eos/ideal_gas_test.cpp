// Ideal-gas functions: H0 and S0 are the integrals of Cp0 and Cp0/T, the
// plain evaluation reads column 1 only, and the para-hydrogen set-up gives a
// piecewise Cp0 with H0, S0 continuous at 40 K and 140 K whatever column 1
// of the file holds.
#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "eos/ideal_gas.h"
#include "fluids/blocks.h"

namespace {

constexpr double kR = 8.31434;

double cp0(double T) { return ideal_gas_function(T, 1); }
double s0(double T) { return ideal_gas_function(T, 2); }
double h0(double T) { return ideal_gas_function(T, 3); }

// Five-point derivative of f at T with step h.
template <class F>
double derivative(F f, double T, double h) {
  return (8.0 * (f(T + h) - f(T - h)) - (f(T + 2 * h) - f(T - 2 * h))) / (12.0 * h);
}

// dH0/dT = Cp0 and dS0/dT = Cp0/T for every fluid (para-hydrogen inside its
// three ranges, away from the junctions).
TEST(IdealGas, EnthalpyAndEntropyAreIntegralsOfCp0) {
  for (int fluid = 1; fluid <= 11; ++fluid) {
    load_fluid(fluid);
    for (double T : {20.0, 60.0, 100.0, 200.0, 300.0, 600.0}) {
      const double h = 1e-3;
      const double cp = cp0(T);
      EXPECT_NEAR(derivative(h0, T, h), cp, 1e-7 * std::fabs(cp)) << fluid << " T=" << T;
      EXPECT_NEAR(derivative(s0, T, h), cp / T, 1e-7 * std::fabs(cp) / T) << fluid << " T=" << T;
    }
  }
}

TEST(IdealGas, SelectorOutsideRangeGivesCp0) {
  load_fluid(7);
  for (int sel : {0, 4, -3}) EXPECT_EQ(ideal_gas_function(250.0, sel), cp0(250.0)) << sel;
}

// Cp0 of argon is 2.5 R exactly (only row 4); H0 and S0 are then linear in T
// and ln T.
TEST(IdealGas, MonatomicClosedForm) {
  load_fluid(4);
  for (double T : {90.0, 300.0, 1000.0}) {
    EXPECT_NEAR(cp0(T), 2.5 * kR, 1e-12);
    EXPECT_NEAR(h0(T) - h0(100.0), 2.5 * kR * (T - 100.0), 1e-9);
    EXPECT_NEAR(s0(T) - s0(100.0), 2.5 * kR * std::log(T / 100.0), 1e-12);
  }
}

// A fluid other than para-hydrogen evaluates column 1: the fixture has columns
// 2 and 3 poisoned and gives nitrogen's functions, also with IPH2 values
// other than 1; with IPH2 = 1 the poisoned columns are used.
TEST(IdealGas, PlainEvaluationReadsColumnOneOnly) {
  load_fluid(2);
  const double temps[] = {70.0, 150.0, 300.0, 900.0};
  double ref[4][3];
  for (int i = 0; i < 4; ++i)
    for (int sel = 1; sel <= 3; ++sel) ref[i][sel - 1] = ideal_gas_function(temps[i], sel);
  for (int iph2 : {0, 2, -1}) {
    load_fixture("IDEAL_N2.COF", iph2, 0);
    for (int i = 0; i < 4; ++i)
      for (int sel = 1; sel <= 3; ++sel)
        EXPECT_EQ(ideal_gas_function(temps[i], sel), ref[i][sel - 1]) << iph2 << " " << sel;
  }
  load_fixture("IDEAL_N2.COF", 1, 0);
  EXPECT_NE(cp0(300.0), ref[2][0]);
}

// Para-hydrogen: evaluates the column-2 set plainly (as a non-para-hydrogen
// fluid would) after copying rows rows_from..8 of column `col` over column 1.
double plain_ph2(double T, int sel, int col) {
  load_fluid(1);
  for (int i = 1; i <= 11; ++i) cpig(i, 1) = cpig(i, 2);
  for (int i = 1; i <= 8; ++i) cpig(i, 1) = cpig(i, col);
  IPH2() = 0;
  return ideal_gas_function(T, sel);
}

TEST(ParaHydrogen, Cp0PiecewiseWithStrictJunctions) {
  struct Case { double T; int col; };  // col 0: the constant 2.5000315 R
  for (const Case c : {Case{13.9, 0}, Case{39.999, 0}, Case{40.0, 3}, Case{90.0, 3},
                       Case{139.999, 3}, Case{140.0, 2}, Case{400.0, 2}}) {
    load_fluid(1);
    const double got = cp0(c.T);
    const double want = c.col == 0 ? 2.5000315 * kR : plain_ph2(c.T, 1, c.col);
    EXPECT_NEAR(got, want, 1e-13 * want) << c.T;
  }
  load_fluid(1);  // Cp0 steps at both junctions (values differ on the two sides)
  EXPECT_GT(std::fabs(cp0(40.0) - cp0(39.9999999)), 1e-4);
  EXPECT_GT(std::fabs(cp0(140.0) - cp0(139.9999999)), 1e-4);
}

// From 140 K up H0 and S0 are the column-2 functions with column-2 constants.
TEST(ParaHydrogen, ColumnTwoFunctionsFrom140K) {
  for (double T : {140.0, 141.0, 300.0}) {
    for (int sel : {2, 3}) {
      const double want = plain_ph2(T, sel, 2);
      load_fluid(1);
      EXPECT_EQ(ideal_gas_function(T, sel), want) << T << " " << sel;
    }
  }
}

// H0 and S0 just below each junction approach the value at it, by Cp0 dT and
// Cp0 dT / T of the lower range.
TEST(ParaHydrogen, EnthalpyAndEntropyContinuousAtJunctions) {
  load_fluid(1);
  for (double Tj : {40.0, 140.0}) {
    for (double d : {1e-3, 1e-6}) {
      const double T = Tj - d;
      const double cp = cp0(T);
      EXPECT_NEAR(h0(T) + cp * d, h0(Tj), 1e-8 + 1e-2 * cp * d) << Tj << " " << d;
      EXPECT_NEAR(s0(T) + cp * d / T, s0(Tj), 1e-10 + 1e-2 * cp * d / T) << Tj << " " << d;
    }
  }
}

// The file's column 1 has no influence (the fixture poisons it), and no
// result depends on earlier calls (the set-up rewrites column 1 and H2REF).
TEST(ParaHydrogen, ResultsIndependentOfColumnOneAndOfHistory) {
  const double temps[] = {14.0, 39.5, 40.0, 77.0, 139.5, 140.0, 250.0};
  double ref[7][3];
  for (int i = 0; i < 7; ++i)
    for (int sel = 1; sel <= 3; ++sel) {
      load_fluid(1);
      ref[i][sel - 1] = ideal_gas_function(temps[i], sel);
    }
  load_fixture("EOS_PH2_COL1.COF", 1, 0);
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 6; i >= 0; --i)
      for (int sel = 3; sel >= 1; --sel)
        EXPECT_EQ(ideal_gas_function(temps[i], sel), ref[i][sel - 1]) << temps[i] << " " << sel;
}

TEST(ParaHydrogen, IntegralsStoreTheirValuesInH2ref) {
  load_fixture("IDEAL_N2.COF", 0, 0);  // plain fluid: H0 = H2REF(1) + c10, S0 = H2REF(2) + c11
  ideal_gas_integrals(275.0);
  EXPECT_EQ(H2REF[1] + cpig(10, 1), h0(275.0));
  EXPECT_EQ(H2REF[2] + cpig(11, 1), s0(275.0));
}

}  // namespace
