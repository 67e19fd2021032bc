// Caloric properties: the ideal-gas closed forms, thermodynamic identities by
// finite differences along isochores, isobars and isentropes, and the defined
// results at zero density, at a vanishing dP/drho and for a negative radicand
// of the speed of sound.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "common/fluid_fixture.h"
#include "eos/caloric.h"
#include "eos/ideal_gas.h"
#include "eos/pressure_function.h"
#include "fluids/blocks.h"

namespace {

constexpr double kR = 8.31434;
constexpr double kReos = 0.00831434;

double pf(double rho, double T, int sel) {
  double v;
  pressure_function(v, rho, T, sel);
  return v;
}

double pressure(double rho, double T) { return pf(rho, T, 1); }

template <class F>
double derivative(F f, double x, double h) {
  return (8.0 * (f(x + h) - f(x - h)) - (f(x + 2 * h) - f(x - 2 * h))) / (12.0 * h);
}

// Density at (P, T) by Newton from a nearby density.
double density_at(double P, double T, double rho) {
  for (int i = 0; i < 60; ++i) {
    const double step = (pressure(rho, T) - P) / pf(rho, T, 2);
    rho -= step;
    if (std::fabs(step) < 1e-15 * rho) break;
  }
  return rho;
}

// Temperature at (rho, S) by Newton on dS/dT = Cv/T from a nearby temperature.
double temperature_at_entropy(double rho, double S, double T) {
  for (int i = 0; i < 60; ++i) {
    const double step = (entropy(rho, T) - S) / (isochoric_heat_capacity(rho, T) / T);
    T -= step;
    if (std::fabs(step) < 1e-14 * T) break;
  }
  return T;
}

struct State { int fluid; double rho, T; const char* what; };
const State kStates[] = {
    {2, 28.0, 80.0, "N2 liquid"},       {2, 0.5, 150.0, "N2 vapour"},
    {2, 10.0, 200.0, "N2 supercritical"}, {1, 38.0, 20.0, "PH2 liquid"},
    {1, 5.0, 100.0, "PH2 gas"},         {6, 0.3899, 135.0, "CH4 vapour"},
    {9, 16.52, 90.0, "C3H8 liquid"},    {5, 19.81, 170.0, "NF3 liquid"},
    {3, 8.092, 205.0, "O2 supercritical"}, {11, 8.0, 500.0, "C4H10 supercritical"},
};

// Cv = (dU/dT) at constant rho with U = H - 1000 P/rho;
// (dS/dT) at rho = Cv/T; (dS/drho) at T = -1000 (dP/dT)/rho^2 (Maxwell), plus
// (1000 R - 8.31434)/rho where the file's R differs from the built-in gas
// constant of the entropy's ideal-gas term (O2, NF3).
TEST(Caloric, IsochoricIdentities) {
  for (const State& s : kStates) {
    load_fluid(s.fluid);
    const double rho = s.rho, T = s.T, hT = 1e-3 * T;
    const double cv = isochoric_heat_capacity(rho, T);
    auto u = [&](double t) { return enthalpy(pressure(rho, t), rho, t) - 1000.0 * pressure(rho, t) / rho; };
    EXPECT_NEAR(derivative(u, T, hT), cv, 1e-7 * cv) << s.what;
    auto st = [&](double t) { return entropy(rho, t); };
    EXPECT_NEAR(derivative(st, T, hT), cv / T, 1e-7 * cv / T) << s.what;
    auto sr = [&](double r) { return entropy(r, T); };
    const double maxwell = -1000.0 * pf(rho, T, 3) / (rho * rho) + (1000.0 * R() - kR) / rho;
    EXPECT_NEAR(derivative(sr, rho, 1e-4 * rho), maxwell, 1e-7 * (std::fabs(maxwell) + kR / rho))
        << s.what;
  }
}

// Cp = (dH/dT) along the isobar; w^2 = 1e6/WM (dP/drho) along the isentrope.
// Where the file's R differs from the built-in gas constant (O2 by 3e-5, NF3
// by 8e-6) the identities hold only to that relative order.
TEST(Caloric, IsobaricAndIsentropicIdentities) {
  for (const State& s : kStates) {
    load_fluid(s.fluid);
    const double tol = 1e-6 + std::fabs(1000.0 * R() - kR) / kR;
    const double P = pressure(s.rho, s.T);
    const double hT = 1e-4 * s.T;
    auto h_isobar = [&](double t) { return enthalpy(P, density_at(P, t, s.rho), t); };
    const double cp = isobaric_heat_capacity(s.rho, s.T);
    EXPECT_NEAR(derivative(h_isobar, s.T, hT), cp, tol * cp) << s.what;

    const double S = entropy(s.rho, s.T), hr = 1e-4 * s.rho;
    auto p_isentrope = [&](double r) { return pressure(r, temperature_at_entropy(r, S, s.T)); };
    const double w2 = derivative(p_isentrope, s.rho, hr) * 1e6 / WM();
    const double w = speed_of_sound(s.rho, s.T);
    EXPECT_NEAR(std::sqrt(w2), w, tol * w) << s.what;
  }
}

// G = 0 and R = 0.00831434: the ideal gas of nitrogen's Cp0.
TEST(Caloric, IdealGasClosedForms) {
  load_fixture("IDEAL_N2.COF", 0, 0);
  for (double rho : {1e-4, 0.04, 2.0, 25.0}) {
    for (double T : {70.0, 300.0, 1000.0}) {
      const double cp0 = ideal_gas_function(T, 1);
      const double P = rho * kReos * T;
      EXPECT_DOUBLE_EQ(isochoric_heat_capacity(rho, T), cp0 - kR);
      EXPECT_NEAR(isobaric_heat_capacity(rho, T), cp0, 1e-12 * cp0);
      EXPECT_NEAR(enthalpy(P, rho, T), ideal_gas_function(T, 3), 1e-9);
      EXPECT_NEAR(entropy(rho, T), ideal_gas_function(T, 2) - kR * std::log(P / 0.101325), 1e-11);
      EXPECT_NEAR(speed_of_sound(rho, T), std::sqrt(cp0 / (cp0 - kR) * kReos * T * 1e6 / WM()),
                  1e-11 * speed_of_sound(rho, T));
    }
  }
}

// At rho R T = 0.101325 MPa the logarithm vanishes: S = S0 + 1000 (X4(rho) - X4(0)).
TEST(Caloric, EntropyAtTheReferencePressureOfTheIdealGas) {
  load_fluid(7);
  const double T = 300.0, rho = 0.101325 / (kReos * T);
  EXPECT_NEAR(entropy(rho, T),
              ideal_gas_function(T, 2) + 1000.0 * (pf(rho, T, 4) - pf(0.0, T, 4)), 1e-11);
}

// The enthalpy takes the caller's pressure: slope 1000/rho in P.
TEST(Caloric, EnthalpyLinearInThePressureArgument) {
  load_fluid(3);
  const double rho = 30.0, T = 90.0, P = pressure(rho, T);
  for (double dP : {0.5, -2.0, 10.0})
    EXPECT_NEAR(enthalpy(P + dP, rho, T) - enthalpy(P, rho, T), 1000.0 * dP / rho, 1e-9);
}

// rho = 0: Cv, Cp, H and w are the zero-density limits (here approached from
// 1e-9 mol/L), S (unbounded) is DBL_MAX.
TEST(Caloric, ZeroDensityGivesTheLimits) {
  for (int fluid : {1, 2, 9}) {
    load_fluid(fluid);
    const double T = 300.0, r = 1e-9;
    EXPECT_NEAR(isochoric_heat_capacity(0.0, T), isochoric_heat_capacity(r, T), 1e-6) << fluid;
    EXPECT_NEAR(isobaric_heat_capacity(0.0, T), isobaric_heat_capacity(r, T), 1e-6) << fluid;
    EXPECT_NEAR(enthalpy(0.0, 0.0, T), enthalpy(pressure(r, T), r, T), 1e-5) << fluid;
    EXPECT_NEAR(speed_of_sound(0.0, T), speed_of_sound(r, T), 1e-6) << fluid;
    EXPECT_EQ(entropy(0.0, T), DBL_MAX) << fluid;
    EXPECT_EQ(entropy(-1.0, T), DBL_MAX) << fluid;
  }
}

// A model fluid with P = R rho T + G3 rho^2, R T = 1 and G3 = -1/2: dP/drho
// = 1 - rho vanishes at rho = 1 and is negative beyond.
void load_spinodal_model() {
  load_fixture("IDEAL_N2.COF", 0, 0);
  R() = 0.0625;
  G(3) = -0.5;
}

TEST(Caloric, VanishingPressureDerivative) {
  load_spinodal_model();
  const double T = 16.0;
  ASSERT_EQ(pf(1.0, T, 2), 0.0);
  EXPECT_EQ(isobaric_heat_capacity(1.0, T), DBL_MAX);
  // w is continuous through the point where Cp is infinite.
  const double w = speed_of_sound(1.0, T);
  EXPECT_GT(w, 0.0);
  EXPECT_NEAR(w, speed_of_sound(1.0 - 1e-9, T), 1e-6 * w);
  EXPECT_NEAR(w, speed_of_sound(1.0 + 1e-9, T), 1e-6 * w);
}

TEST(Caloric, NegativeRadicandGivesZeroSpeedOfSound) {
  load_spinodal_model();
  EXPECT_EQ(speed_of_sound(10.0, 16.0), 0.0);
  EXPECT_GT(speed_of_sound(0.5, 16.0), 0.0);
}

}  // namespace
