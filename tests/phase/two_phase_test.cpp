#include "phase/two_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "fluids/blocks.h"
#include "field_text.h"
#include "phase/density_solver.h"
#include "phase/vapour_pressure.h"
#include "phase_helpers.h"

namespace {

using Lines = std::vector<std::string>;

Lines message_a(double rv, double rl, double rho) {
  return {"THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO A ",
          "DENSITY IN THE LIQUID VAPOR COEXISTENCE REGION",
          "THE DENSITY OF THE SATURATED VAPOR IS " + f_field(rv, 6, 4) + " MOLES/LITER",
          "THE DENSITY OF THE SATURATED LIQUID IS " + f_field(rl, 8, 4) + " MOLES/LITER",
          "AND THE INPUT DENSITY IS " + f_field(rho, 8, 4) + " MOLES/LITER",
          "SATURATED VAPOR IS ASSUMED"};
}

Lines message_b(double rv, double rl, double rho) {
  return {"THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO",
          "A DENSITY IN THE LIQUID VAPOR COEXISTENCE REGION",
          "DENSITY OF THE SATURATED VAPOR IS" + f_field(rv, 8, 4) + " MOLES/LITER",
          "DENSITY OF THE SATURATED LIQUID IS" + f_field(rl, 8, 4) + " MOLES/LITER",
          "INPUT DENSITY IS" + f_field(rho, 8, 4) + " MOLES/LITER",
          "SATURATED VAPOR CONDITIONS ARE ASSUMED"};
}

// A density between the two saturated densities is replaced by the vapour.
TEST(PressureFromDT, CoexistenceGivesTheSaturatedVapour) {
  load_fluid(2);
  const double T = 90.0, ps = vapour_pressure(T);
  StringConsole c;
  double rho = 10.0;
  const double p = pressure_from_dt(rho, T);
  // The vapour solved 0.0001 MPa below p_sat, a little below it.
  EXPECT_LT(p, ps);
  EXPECT_NEAR(p, ps - 0.0001, 1e-6 * ps);
  EXPECT_NEAR(eos_pressure(rho, T), p, 1e-12);
  EXPECT_LT(rho, DC());
  const double rl = density_from_pt(ps + 0.0001, T);
  EXPECT_EQ(shown_lines(c.output()), message_a(rho, rl, 10.0));
}

TEST(PressureFromDT, SaturatedDensitiesThemselvesAreSinglePhase) {
  load_fluid(2);
  const double T = 90.0, ps = vapour_pressure(T);
  StringConsole c;
  const double rv = density_from_pt(ps - 0.0001, T);
  const double rl = density_from_pt(ps + 0.0001, T);
  for (double r : {rv, rl, 0.5 * rv, 1.02 * rl}) {
    double rho = r;
    EXPECT_EQ(pressure_from_dt(rho, T), eos_pressure(r, T));
    EXPECT_EQ(rho, r);
  }
  double rho = DC();  // T = TC: no coexistence test
  EXPECT_EQ(pressure_from_dt(rho, TC()), eos_pressure(DC(), TC()));
  EXPECT_EQ(c.output(), "");
}

// Propane at 100 K: p_sat = 2.5e-8 MPa, below the fixed offset of 0.0001 MPa.
// The vapour side stays within 1 % of p_sat and the vapour is the dilute gas.
TEST(PressureFromDT, VeryLowSaturationPressure) {
  load_fluid(9);
  const double T = 100.0, ps = vapour_pressure(T);
  ASSERT_LT(ps, 1e-7);
  StringConsole c;
  double rho = 10.0;
  const double p = pressure_from_dt(rho, T);
  EXPECT_NEAR(p, 0.99 * ps, 1e-6 * ps);
  EXPECT_NEAR(rho, 0.99 * ps / (R() * T), 1e-4 * rho);  // ideal gas at this density
  const auto lines = shown_lines(c.output());
  ASSERT_EQ(lines.size(), 6u) << c.output();
  EXPECT_EQ(lines[2], "THE DENSITY OF THE SATURATED VAPOR IS  .0000 MOLES/LITER");
}

// Below the triple point no coexistence test is made: the extrapolated
// vapour pressure gave solver failures and a "coexistence" at 1 K.
TEST(PressureFromDT, BelowTheTriplePointIsSinglePhase) {
  const struct { int fluid; double rho, T; } cases[] = {
      {4, 1.0, 1.0}, {4, 30.0, 50.0}, {9, 1.0, 1.0}, {9, 14.0, 80.0}, {2, 30.0, 50.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.fluid);
    load_fluid(k.fluid);
    ASSERT_LT(k.T, TTP());
    StringConsole c;
    double rho = k.rho;
    const double p = pressure_from_dt(rho, k.T);
    EXPECT_EQ(rho, k.rho);
    EXPECT_EQ(p, eos_pressure(k.rho, k.T));
    EXPECT_EQ(c.output(), "");
  }
}

TEST(TemperatureFromPD, CoexistenceGivesTheSaturationTemperature) {
  load_fluid(2);
  const double p = 0.101325;
  StringConsole c;
  double rho = 10.0;
  const double T = temperature_from_pd(p, rho);
  EXPECT_NEAR(vapour_pressure(T), p, 1e-6 * p);
  EXPECT_NEAR(eos_pressure(rho, T), p - 0.00001, 1e-6 * p);
  const double rl = density_from_pt(p + 0.0001, T);
  EXPECT_EQ(shown_lines(c.output()), message_b(rho, rl, 10.0));
}

TEST(TemperatureFromPD, SinglePhaseStatesSolveTheEquation) {
  struct Case {
    int fluid;
    double p, rho;
  } cases[] = {
      {2, 1.0, 25.0},    // liquid
      {2, 0.1, 0.01},    // vapour
      {2, 3.3991, 5.0},  // p = PC: Newton from TC
      {2, 50.0, 20.0},   // supercritical
      {9, 1e-6, 1e-7},   // propane vapour at very low pressure
      {4, 0.01, 1e-3},   // argon vapour below the triple-point pressure
  };
  for (const auto& k : cases) {
    load_fluid(k.fluid);
    StringConsole c;
    double rho = k.rho;
    const double T = temperature_from_pd(k.p, rho);
    EXPECT_EQ(rho, k.rho);
    // Newton stops on a step of 1e-5 K: the temperature is that close.
    double dpdt;
    pressure_function(dpdt, rho, T, 3);
    EXPECT_LE(std::fabs(eos_pressure(rho, T) - k.p) / dpdt, 2e-5) << k.fluid << " " << k.p;
    EXPECT_EQ(c.output(), "") << k.fluid << " " << k.p;
  }
}

// Compressed liquid far below T_sat(p): the Newton from T_sat(p) takes a
// first step to below half of it and comes back up. The iterates stay
// positive, so the result is the plain Newton's, to the last bit.
TEST(TemperatureFromPD, LargeNewtonStepsThatStayPositiveAreTaken) {
  struct Case {
    int fluid;
    double p, rho;
  } cases[] = {{3, 1.0, 39.70}, {3, 2.0, 38.95}, {2, 10.0, 31.07}};
  for (const auto& k : cases) {
    load_fluid(k.fluid);
    StringConsole c;
    // The plain iteration: T <- T - (p(rho, T) - p)/p_T, at most 50 passes,
    // ending at |p - p(rho, T)| <= 1e-7 p or a step of at most 1e-5 K.
    double T = saturation_temperature(k.p), first = 0.0;
    for (int pass = 0; pass < 50; ++pass) {
      const double pc = eos_pressure(k.rho, T);
      if (std::fabs(k.p - pc) <= 1e-7 * k.p) break;
      double dpdt;
      pressure_function(dpdt, k.rho, T, 3);
      const double step = (pc - k.p) / dpdt;
      if (std::fabs(step) <= 1e-5) break;
      if (pass == 0) first = T - step;
      T -= step;
    }
    ASSERT_LT(first, 0.5 * saturation_temperature(k.p)) << k.fluid << " " << k.p;
    ASSERT_GT(first, 0.0);
    double rho = k.rho;
    EXPECT_EQ(temperature_from_pd(k.p, rho), T) << k.fluid << " " << k.p << " " << k.rho;
    EXPECT_EQ(rho, k.rho);
    EXPECT_EQ(c.output(), "");
  }
}

// Below the triple-point pressure no liquid exists: the test runs at TTP,
// with DLTP as the liquid density.
TEST(TemperatureFromPD, BelowTriplePointPressure) {
  load_fluid(4);
  const double p = 0.01;
  ASSERT_LT(p, PTP());
  StringConsole c;
  double rho = 1.0;
  const double T = temperature_from_pd(p, rho);
  EXPECT_EQ(T, TTP());
  EXPECT_NEAR(rho, (p - 0.00001) / (R() * TTP()), 0.01 * rho);
  EXPECT_EQ(shown_lines(c.output()), message_b(rho, DLTP(), 1.0));
}

// Propane at 5e-6 MPa: the vapour side sits 1 % below p, not at -5e-6 MPa.
TEST(TemperatureFromPD, VeryLowPressureVapourSide) {
  load_fluid(9);
  const double p = 5e-6;
  StringConsole c;
  double rho = 5.0;
  const double T = temperature_from_pd(p, rho);
  EXPECT_NEAR(vapour_pressure(T), p, 1e-6 * p);
  EXPECT_NEAR(eos_pressure(rho, T), 0.99 * p, 1e-6 * p);
  const auto lines = shown_lines(c.output());
  ASSERT_EQ(lines.size(), 6u) << c.output();
  EXPECT_EQ(lines[5], "SATURATED VAPOR CONDITIONS ARE ASSUMED");
}

}  // namespace
