// Caloric properties: the ideal-gas closed forms, thermodynamic identities by
// finite differences along isochores, isobars and isentropes, and the defined
// results at zero density, at and beyond a vanishing dP/drho (no speed of
// sound there, whatever the sign of its radicand).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "common/fluid_fixture.h"
#include "eos/caloric.h"
#include "eos/ideal_gas.h"
#include "eos/pressure_function.h"

using namespace fluidprop::detail;

namespace {

constexpr double kR = 8.31434;
constexpr double kReos = 0.00831434;

double pressure(const Coefficients& f, double rho, double T) { return pressure_value(f, rho, T, 1); }

template <class F>
double derivative(F g, double x, double h) {
  return (8.0 * (g(x + h) - g(x - h)) - (g(x + 2 * h) - g(x - 2 * h))) / (12.0 * h);
}

// Density at (P, T) by Newton from a nearby density.
double density_at(const Coefficients& f, double P, double T, double rho) {
  for (int i = 0; i < 60; ++i) {
    const double step = (pressure(f, rho, T) - P) / pressure_value(f, rho, T, 2);
    rho -= step;
    if (std::fabs(step) < 1e-15 * rho) break;
  }
  return rho;
}

// Temperature at (rho, S) by Newton on dS/dT = Cv/T from a nearby temperature.
double temperature_at_entropy(const Coefficients& f, double rho, double S, double T) {
  for (int i = 0; i < 60; ++i) {
    const double step = (entropy(f, rho, T) - S) / (isochoric_heat_capacity(f, rho, T) / T);
    T -= step;
    if (std::fabs(step) < 1e-14 * T) break;
  }
  return T;
}

// (dP/dT - x R)/x^2: the integrand of the residual entropy over density.
double integrand_at(const Coefficients& f, double x, double T) {
  return (pressure_value(f, x, T, 3) - x * f.R()) / (x * x);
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
    const Coefficients& f = test_fluid(s.fluid);
    const double rho = s.rho, T = s.T, hT = 1e-3 * T;
    const double cv = isochoric_heat_capacity(f, rho, T);
    auto u = [&](double t) {
      return enthalpy(f, pressure(f, rho, t), rho, t) - 1000.0 * pressure(f, rho, t) / rho;
    };
    EXPECT_NEAR(derivative(u, T, hT), cv, 1e-7 * cv) << s.what;
    auto st = [&](double t) { return entropy(f, rho, t); };
    EXPECT_NEAR(derivative(st, T, hT), cv / T, 1e-7 * cv / T) << s.what;
    auto sr = [&](double r) { return entropy(f, r, T); };
    const double maxwell =
        -1000.0 * pressure_value(f, rho, T, 3) / (rho * rho) + (1000.0 * f.R() - kR) / rho;
    EXPECT_NEAR(derivative(sr, rho, 1e-4 * rho), maxwell, 1e-7 * (std::fabs(maxwell) + kR / rho))
        << s.what;
  }
}

// Cp = (dH/dT) along the isobar; w^2 = 1e6/WM (dP/drho) along the isentrope.
// Where the file's R differs from the built-in gas constant (O2 by 3e-5, NF3
// by 8e-6) the identities hold only to that relative order.
TEST(Caloric, IsobaricAndIsentropicIdentities) {
  for (const State& s : kStates) {
    const Coefficients& f = test_fluid(s.fluid);
    const double tol = 1e-6 + std::fabs(1000.0 * f.R() - kR) / kR;
    const double P = pressure(f, s.rho, s.T);
    const double hT = 1e-4 * s.T;
    auto h_isobar = [&](double t) { return enthalpy(f, P, density_at(f, P, t, s.rho), t); };
    const double cp = isobaric_heat_capacity(f, s.rho, s.T);
    EXPECT_NEAR(derivative(h_isobar, s.T, hT), cp, tol * cp) << s.what;

    const double S = entropy(f, s.rho, s.T), hr = 1e-4 * s.rho;
    auto p_isentrope = [&](double r) {
      return pressure(f, r, temperature_at_entropy(f, r, S, s.T));
    };
    const double w2 = derivative(p_isentrope, s.rho, hr) * 1e6 / f.WM();
    const double w = speed_of_sound(f, s.rho, s.T);
    EXPECT_NEAR(std::sqrt(w2), w, tol * w) << s.what;
  }
}

// G = 0 and R = 0.00831434: the ideal gas of nitrogen's Cp0.
TEST(Caloric, IdealGasClosedForms) {
  const Coefficients f = fixture_fluid("IDEAL_N2.COF", 0, 0);
  for (double rho : {1e-4, 0.04, 2.0, 25.0}) {
    for (double T : {70.0, 300.0, 1000.0}) {
      const double cp0 = ideal_gas_function(f, T, 1);
      const double P = rho * kReos * T;
      EXPECT_DOUBLE_EQ(isochoric_heat_capacity(f, rho, T), cp0 - kR);
      EXPECT_NEAR(isobaric_heat_capacity(f, rho, T), cp0, 1e-12 * cp0);
      EXPECT_NEAR(enthalpy(f, P, rho, T), ideal_gas_function(f, T, 3), 1e-9);
      EXPECT_NEAR(entropy(f, rho, T), ideal_gas_function(f, T, 2) - kR * std::log(P / 0.101325),
                  1e-11);
      EXPECT_NEAR(speed_of_sound(f, rho, T),
                  std::sqrt(cp0 / (cp0 - kR) * kReos * T * 1e6 / f.WM()),
                  1e-11 * speed_of_sound(f, rho, T));
    }
  }
}

// At rho R T = 0.101325 MPa the logarithm vanishes: S = S0 plus the residual
// entropy -1000 integral_0^rho (dP/dT - x R)/x^2 dx, here by quadrature.
TEST(Caloric, EntropyAtTheReferencePressureOfTheIdealGas) {
  struct Case { int fluid; double T; };
  for (const Case c : {Case{7, 300.0}, Case{2, 150.0}, Case{9, 250.0}}) {
    const Coefficients& f = test_fluid(c.fluid);
    const double T = c.T, rho = 0.101325 / (kReos * T);
    auto integrand = [&](double x) {
      if (x == 0.0) return 2.0 * integrand_at(f, 1e-5, T) - integrand_at(f, 2e-5, T);
      return integrand_at(f, x, T);
    };
    const int n = 2000;
    const double h = rho / n;
    double sum = integrand(0.0) + integrand(rho);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4.0 : 2.0) * integrand(i * h);
    const double residual = -1000.0 * sum * h / 3.0;
    EXPECT_NE(residual, 0.0);
    EXPECT_NEAR(entropy(f, rho, T), ideal_gas_function(f, T, 2) + residual,
                1e-8 * std::fabs(residual) + 1e-11)
        << c.fluid;
  }
}

// The enthalpy takes the caller's pressure: slope 1000/rho in P.
TEST(Caloric, EnthalpyLinearInThePressureArgument) {
  const Coefficients& f = test_fluid(3);
  const double rho = 30.0, T = 90.0, P = pressure(f, rho, T);
  for (double dP : {0.5, -2.0, 10.0})
    EXPECT_NEAR(enthalpy(f, P + dP, rho, T) - enthalpy(f, P, rho, T), 1000.0 * dP / rho, 1e-9);
}

// rho = 0: Cv, Cp, H and w are the zero-density limits (here approached from
// 1e-9 mol/L), S (unbounded) is DBL_MAX.
TEST(Caloric, ZeroDensityGivesTheLimits) {
  for (int fluid : {1, 2, 9}) {
    const Coefficients& f = test_fluid(fluid);
    const double T = 300.0, r = 1e-9;
    EXPECT_NEAR(isochoric_heat_capacity(f, 0.0, T), isochoric_heat_capacity(f, r, T), 1e-6)
        << fluid;
    EXPECT_NEAR(isobaric_heat_capacity(f, 0.0, T), isobaric_heat_capacity(f, r, T), 1e-6)
        << fluid;
    EXPECT_NEAR(enthalpy(f, 0.0, 0.0, T), enthalpy(f, pressure(f, r, T), r, T), 1e-5) << fluid;
    EXPECT_NEAR(speed_of_sound(f, 0.0, T), speed_of_sound(f, r, T), 1e-6) << fluid;
    EXPECT_EQ(entropy(f, 0.0, T), DBL_MAX) << fluid;
    EXPECT_EQ(entropy(f, -1.0, T), DBL_MAX) << fluid;
  }
}

// A model fluid with P = R rho T + G3 rho^2, R T = 1 and G3 = -1/2: dP/drho
// = 1 - rho vanishes at rho = 1 and is negative beyond.
Coefficients spinodal_model() {
  Coefficients f = fixture_fluid("IDEAL_N2.COF", 0, 0);
  f.R() = 0.0625;
  f.G(3) = -0.5;
  return f;
}

// At the limit of stability Cp is infinite. The speed of sound is defined
// only where dP/drho > 0: at the limit and beyond it (where Cp < 0 makes
// the radicand (Cp/Cv) dP/drho positive again just past rho = 1) there is
// none. On the stable side it is the closed form of the model,
// w^2 = (Cp/Cv) (1 - rho) 1e6/WM with Cp - Cv = 1000 T dP/dT^2/(rho^2 dP/drho)
// and dP/dT = R rho.
TEST(Caloric, VanishingPressureDerivative) {
  const Coefficients f = spinodal_model();
  const double T = 16.0;
  ASSERT_EQ(pressure_value(f, 1.0, T, 2), 0.0);
  EXPECT_EQ(isobaric_heat_capacity(f, 1.0, T), DBL_MAX);
  EXPECT_TRUE(std::isnan(speed_of_sound(f, 1.0, T)));
  const double beyond = 1.0 + 1e-3;
  ASSERT_GT(isobaric_heat_capacity(f, beyond, T) / isochoric_heat_capacity(f, beyond, T) *
                pressure_value(f, beyond, T, 2),
            0.0);
  EXPECT_TRUE(std::isnan(speed_of_sound(f, beyond, T)));
  for (double rho : {0.5, 1.0 - 1e-3}) {
    SCOPED_TRACE(rho);
    const double cv = isochoric_heat_capacity(f, rho, T);
    const double dpdt = f.R() * rho, dpdrho = 1.0 - rho;
    const double cp = cv + 1000.0 * T * dpdt * dpdt / (rho * rho * dpdrho);
    const double w = std::sqrt(cp / cv * dpdrho * 1e6 / f.WM());
    EXPECT_NEAR(speed_of_sound(f, rho, T), w, 1e-9 * w);
  }
}

// Beyond the limit of stability with a negative radicand too: no speed of
// sound either.
TEST(Caloric, NegativeRadicandGivesNoSpeedOfSound) {
  const Coefficients f = spinodal_model();
  EXPECT_TRUE(std::isnan(speed_of_sound(f, 10.0, 16.0)));
  EXPECT_GT(speed_of_sound(f, 0.5, 16.0), 0.0);
}

}  // namespace
