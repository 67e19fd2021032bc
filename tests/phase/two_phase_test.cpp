#include "phase/two_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "common/isochore.h"
#include "field_text.h"
#include "phase/density_solver.h"
#include "phase/state_check.h"
#include "phase/vapour_pressure.h"
#include "phase_helpers.h"
#include "report/messages.h"

using namespace fluidprop::detail;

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

// Nothing for the dialogue to report: no coexistence and no failed
// saturated-density solve.
void expect_single_phase(const Completion& c) {
  EXPECT_EQ(c.coexistence, Completion::None);
  EXPECT_FALSE(coexistence_message(c));
  EXPECT_FALSE(c.vapour.failed());
  EXPECT_FALSE(c.liquid.failed());
}

// A density between the two saturated densities is replaced by the vapour.
TEST(PressureFromDT, CoexistenceGivesTheSaturatedVapour) {
  const Coefficients& f = test_fluid(2);
  const double T = 90.0, ps = vapour_pressure(f, T);
  const Completion c = pressure_from_dt(f, 10.0, T);
  EXPECT_EQ(c.coexistence, Completion::SaturatedVapourByDT);
  EXPECT_FALSE(c.vapour.failed());
  EXPECT_FALSE(c.liquid.failed());
  // The vapour solved 0.0001 MPa below p_sat, a little below it.
  EXPECT_LT(c.value, ps);
  EXPECT_NEAR(c.value, ps - 0.0001, 1e-6 * ps);
  EXPECT_NEAR(eos_pressure(f, c.rho, T), c.value, 1e-12);
  EXPECT_LT(c.rho, f.DC());
  EXPECT_EQ(c.input_rho, 10.0);
  const double rl = density_from_pt(f, ps + 0.0001, T).rho;
  EXPECT_EQ(shown_message(coexistence_message(c)), message_a(c.rho, rl, 10.0));
}

TEST(PressureFromDT, SaturatedDensitiesThemselvesAreSinglePhase) {
  const Coefficients& f = test_fluid(2);
  const double T = 90.0, ps = vapour_pressure(f, T);
  const double rv = density_from_pt(f, ps - 0.0001, T).rho;
  const double rl = density_from_pt(f, ps + 0.0001, T).rho;
  for (double r : {rv, rl, 0.5 * rv, 1.02 * rl}) {
    SCOPED_TRACE(r);
    const Completion c = pressure_from_dt(f, r, T);
    EXPECT_EQ(c.value, eos_pressure(f, r, T));
    EXPECT_EQ(c.rho, r);
    expect_single_phase(c);
  }
  const Completion c = pressure_from_dt(f, f.DC(), f.TC());  // T = TC: no coexistence test
  EXPECT_EQ(c.value, eos_pressure(f, f.DC(), f.TC()));
  EXPECT_FALSE(c.solved_saturated);
  expect_single_phase(c);
}

// Propane at 100 K: p_sat = 2.5e-8 MPa, below the fixed offset of 0.0001 MPa.
// The vapour side stays within 1 % of p_sat and the vapour is the dilute gas.
TEST(PressureFromDT, VeryLowSaturationPressure) {
  const Coefficients& f = test_fluid(9);
  const double T = 100.0, ps = vapour_pressure(f, T);
  ASSERT_LT(ps, 1e-7);
  const Completion c = pressure_from_dt(f, 10.0, T);
  EXPECT_EQ(c.coexistence, Completion::SaturatedVapourByDT);
  EXPECT_FALSE(c.vapour.failed());
  EXPECT_FALSE(c.liquid.failed());
  EXPECT_NEAR(c.value, 0.99 * ps, 1e-6 * ps);
  EXPECT_NEAR(c.rho, 0.99 * ps / (f.R() * T), 1e-4 * c.rho);  // ideal gas at this density
  const Lines lines = shown_message(coexistence_message(c));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "THE DENSITY OF THE SATURATED VAPOR IS  .0000 MOLES/LITER");
}

// Below the triple point no coexistence test is made: the extrapolated
// vapour pressure gave solver failures and a "coexistence" at 1 K.
TEST(PressureFromDT, BelowTheTriplePointIsSinglePhase) {
  const struct { int fluid; double rho, T; } cases[] = {
      {4, 1.0, 1.0}, {4, 30.0, 50.0}, {9, 1.0, 1.0}, {9, 14.0, 80.0}, {2, 30.0, 50.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.fluid);
    const Coefficients& f = test_fluid(k.fluid);
    ASSERT_LT(k.T, f.TTP());
    const Completion c = pressure_from_dt(f, k.rho, k.T);
    EXPECT_EQ(c.rho, k.rho);
    EXPECT_EQ(c.value, eos_pressure(f, k.rho, k.T));
    EXPECT_FALSE(c.solved_saturated);
    expect_single_phase(c);
  }
}

TEST(TemperatureFromPD, CoexistenceGivesTheSaturationTemperature) {
  const Coefficients& f = test_fluid(2);
  const double p = 0.101325;
  const Completion c = temperature_from_pd(f, p, 10.0);
  EXPECT_EQ(c.coexistence, Completion::SaturatedVapourByPD);
  EXPECT_FALSE(c.vapour.failed());
  EXPECT_FALSE(c.liquid.failed());
  const double T = c.value;
  EXPECT_NEAR(vapour_pressure(f, T), p, 1e-6 * p);
  EXPECT_NEAR(eos_pressure(f, c.rho, T), p - 0.00001, 1e-6 * p);
  const double rl = density_from_pt(f, p + 0.0001, T).rho;
  EXPECT_EQ(shown_message(coexistence_message(c)), message_b(c.rho, rl, 10.0));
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
    SCOPED_TRACE(testing::Message() << k.fluid << " " << k.p);
    const Coefficients& f = test_fluid(k.fluid);
    const Completion c = temperature_from_pd(f, k.p, k.rho);
    EXPECT_EQ(c.rho, k.rho);
    expect_single_phase(c);
    // Newton stops on a step of 1e-5 K: the temperature is that close.
    const double T = c.value;
    const double dpdt = pressure_value(f, k.rho, T, 3);
    EXPECT_LE(std::fabs(eos_pressure(f, k.rho, T) - k.p) / dpdt, 2e-5);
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
    SCOPED_TRACE(testing::Message() << k.fluid << " " << k.p << " " << k.rho);
    const Coefficients& f = test_fluid(k.fluid);
    // The plain iteration: T <- T - (p(rho, T) - p)/p_T, at most 50 passes,
    // ending at |p - p(rho, T)| <= 1e-7 p or a step of at most 1e-5 K.
    double T = saturation_temperature(f, k.p), first = 0.0;
    for (int pass = 0; pass < 50; ++pass) {
      const double pc = eos_pressure(f, k.rho, T);
      if (std::fabs(k.p - pc) <= 1e-7 * k.p) break;
      const double dpdt = pressure_value(f, k.rho, T, 3);
      const double step = (pc - k.p) / dpdt;
      if (std::fabs(step) <= 1e-5) break;
      if (pass == 0) first = T - step;
      T -= step;
    }
    ASSERT_LT(first, 0.5 * saturation_temperature(f, k.p));
    ASSERT_GT(first, 0.0);
    const Completion c = temperature_from_pd(f, k.p, k.rho);
    EXPECT_EQ(c.value, T);
    EXPECT_EQ(c.rho, k.rho);
    expect_single_phase(c);
  }
}

// Below the triple-point pressure no liquid exists: the test runs at TTP,
// with DLTP as the liquid density.
TEST(TemperatureFromPD, BelowTriplePointPressure) {
  const Coefficients& f = test_fluid(4);
  const double p = 0.01;
  ASSERT_LT(p, f.PTP());
  const Completion c = temperature_from_pd(f, p, 1.0);
  EXPECT_EQ(c.coexistence, Completion::SaturatedVapourByPD);
  EXPECT_FALSE(c.vapour.failed());
  EXPECT_EQ(c.value, f.TTP());
  EXPECT_EQ(c.liquid.rho, f.DLTP());
  EXPECT_NEAR(c.rho, (p - 0.00001) / (f.R() * f.TTP()), 0.01 * c.rho);
  EXPECT_EQ(shown_message(coexistence_message(c)), message_b(c.rho, f.DLTP(), 1.0));
}

// Propane at 5e-6 MPa: the vapour side sits 1 % below p, not at -5e-6 MPa.
TEST(TemperatureFromPD, VeryLowPressureVapourSide) {
  const Coefficients& f = test_fluid(9);
  const double p = 5e-6;
  const Completion c = temperature_from_pd(f, p, 5.0);
  EXPECT_EQ(c.coexistence, Completion::SaturatedVapourByPD);
  EXPECT_FALSE(c.vapour.failed());
  EXPECT_FALSE(c.liquid.failed());
  EXPECT_NEAR(vapour_pressure(f, c.value), p, 1e-6 * p);
  EXPECT_NEAR(eos_pressure(f, c.rho, c.value), 0.99 * p, 1e-6 * p);
  const Lines lines = shown_message(coexistence_message(c));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], "SATURATED VAPOR CONDITIONS ARE ASSUMED");
}

// The state of a Newton that ran out of passes, against the isochore's own
// crossings: none in [TMIN, TMAX] gives NaN, which the state check rejects as
// a temperature out of range (or, above PMAX, as a pressure out of range);
// one gives that temperature, to the bits (the
// better end of a bracket of adjacent doubles).
void expect_isochore_state(const Coefficients& f, double p, double rho, const Completion& c,
                           int steps = 4000) {
  const std::vector<double> roots = isochore::crossings(f, p, rho, steps);
  ASSERT_LE(roots.size(), 1u) << "the bracket on [TMIN, TMAX] cannot tell two crossings";
  if (roots.empty()) {
    EXPECT_TRUE(std::isnan(c.value)) << c.value;
    // The pressure test comes first, as for any state.
    EXPECT_EQ(check_state(f, p, c.value).kind, p > f.PMAX() ? StateVerdict::PressureOutOfRange
                                                            : StateVerdict::TemperatureOutOfRange);
    return;
  }
  const double T = roots[0];
  EXPECT_NEAR(c.value, T, 1e-12 * T);
  // At liquid densities the equation's sum has rounding noise of some 1e-11 p.
  EXPECT_LE(std::fabs(eos_pressure(f, rho, c.value) - p), 1e-10 * p);
}

// States whose temperature Newton ends after its 50 passes without meeting
// an exit: the two liquids far denser than any state at that pressure (the
// equation gives hundreds of MPa at TMIN already) and a nitrogen trifluoride
// liquid whose Newton wanders off to 68.8 K where the equation's state at
// 136.27 K exists.
TEST(TemperatureFromPD, NewtonOutOfPassesSearchesTheIsochore) {
  const struct { int fluid; double p, rho; } cases[] = {
      {2, 1e-6, 36.5},
      {11, 1e-5, 16.0},
      {10, 1e-6, 17.0},
      {5, 2.5861071555860269, 22.271588917937976},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.fluid << " " << k.p << " " << k.rho);
    const Coefficients& f = test_fluid(k.fluid);
    const Completion c = temperature_from_pd(f, k.p, k.rho);
    EXPECT_TRUE(c.searched_isochore);
    EXPECT_EQ(c.coexistence, Completion::None);
    EXPECT_EQ(c.rho, k.rho);
    expect_isochore_state(f, k.p, k.rho, c);
  }
  const Completion nf3 = temperature_from_pd(test_fluid(5), 2.5861071555860269, 22.271588917937976);
  EXPECT_NEAR(nf3.value, 136.27, 0.005);
  EXPECT_TRUE(check_state(test_fluid(5), 2.5861071555860269, nf3.value).accepted());
}

// A (p, rho) grid per fluid, p from 1e-6 MPa to PMAX and rho from 1e-4 mol/L
// to 1.2 DLTP: every accepted single-phase state has the equation's
// pressure p to the Newton's exits (|p(rho, T) - p| <= 1e-7 p, or a step
// of at most 1e-5 K, |p(rho, T) - p| <= 1e-5 p_T); a state the Newton did
// not find is the isochore's or rejected.
TEST(TemperatureFromPD, AcceptedStatesOnAGridHaveThePressure) {
  const int n = 120;
  for (int fluid = 1; fluid <= kFluidCount; ++fluid) {
    const Coefficients& f = test_fluid(fluid);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double p = std::exp(std::log(1e-6) + std::log(f.PMAX() / 1e-6) * i / (n - 1));
        const double rho = std::exp(std::log(1e-4) + std::log(1.2 * f.DLTP() / 1e-4) * j / (n - 1));
        SCOPED_TRACE(testing::Message() << fluid << " p=" << p << " rho=" << rho);
        const Completion c = temperature_from_pd(f, p, rho);
        if (c.searched_isochore) expect_isochore_state(f, p, rho, c, 400);
        if (c.coexistence != Completion::None || !check_state(f, p, c.value).accepted()) continue;
        const double T = c.value;
        const double err = std::fabs(eos_pressure(f, rho, T) - p);
        ASSERT_LE(err, std::fmax(1e-7 * p, 1e-5 * std::fabs(pressure_value(f, rho, T, 3))) * (1 + 1e-9))
            << "T=" << T;
      }
  }
}

}  // namespace
