// pressure_function: each basis term against its closed form, the selectors
// against finite differences of one another, the density integrals against
// quadrature, and the defined results at zero density, T <= 0, GAMMA = 0.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "common/fluid_fixture.h"
#include "common/reference.h"
#include "eos/pressure_function.h"

using namespace fluidprop::detail;

namespace {

double pf(const Coefficients& f, double rho, double T, int sel) {
  double v;
  pressure_function(f, v, rho, T, sel);
  return v;
}

// Pressure term k without its coefficient, from the term tables: rho^n T^e
// (k <= 19) or rho^n exp(GAMMA rho^2) / T^m.
double pressure_term(const Coefficients& f, int k, double rho, double T) {
  static const double n_poly[20] = {0, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 6, 6, 7, 8, 8, 9};
  static const double e_poly[20] = {0, 1, 0.5, 0, -1, -2, 1, 0, -1, -2, 1,
                                    0, -1, 0, -1, -2, -1, -1, -2, -2};
  static const int n_exp[33] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0, 0, 0, 3, 3, 5, 5, 7, 7, 9, 9, 11, 11, 13, 13, 13};
  static const int m_exp[33] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0, 0, 0, 2, 3, 2, 4, 2, 3, 2, 4, 2, 3, 2, 3, 4};
  if (k <= 19) return std::pow(rho, n_poly[k]) * std::pow(T, e_poly[k]);
  return std::pow(rho, n_exp[k]) * std::exp(f.GAMMA() * rho * rho) / std::pow(T, m_exp[k]);
}

// Five-point central difference of selector sel in rho or T, relative step 1e-4.
template <class F>
double five_point(F f, double x) {
  const double h = 1e-4 * x;
  return (8.0 * (f(x + h) - f(x - h)) - (f(x + 2 * h) - f(x - 2 * h))) / (12.0 * h);
}
double d_rho(const Coefficients& f, double rho, double T, int sel) {
  return five_point([&](double r) { return pf(f, r, T, sel); }, rho);
}
double d_T(const Coefficients& f, double rho, double T, int sel) {
  return five_point([&](double t) { return pf(f, rho, t, sel); }, T);
}

// The five derivative relations between the selectors at (rho, T), each as
// (analytic, numerical, scale of the compared quantities).
void expect_consistent(const Coefficients& f, double rho, double T, double tol, const std::string& where) {
  const double P = pf(f, rho, T, 1), RT = f.R() * T;
  const double s4 = pf(f, rho, T, 4), s5 = pf(f, rho, T, 5), s6 = pf(f, rho, T, 6);
  const double dP = pf(f, rho, T, 2), dPT = pf(f, rho, T, 3);
  const double dres = (P - rho * RT) / (rho * rho);
  const std::tuple<const char*, double, double, double> checks[] = {
      {"2 = dP/drho", dP, d_rho(f, rho, T, 1), std::fabs(dP) + RT + std::fabs(P) / rho},
      {"3 = dP/dT", dPT, d_T(f, rho, T, 1), std::fabs(dPT) + f.R() * rho + std::fabs(P) / T},
      {"d5/drho = (P - rho R T)/rho^2", dres, d_rho(f, rho, T, 5),
       std::fabs(dres) + RT / rho + std::fabs(P) / (rho * rho) + std::fabs(s5) / rho},
      {"4 = -d5/dT", s4, -d_T(f, rho, T, 5), std::fabs(s4) + std::fabs(s5) / T},
      {"6 = -T d4/dT", s6, -T * d_T(f, rho, T, 4), std::fabs(s6) + std::fabs(s4)},
  };
  for (const auto& [what, exact, numeric, scale] : checks)
    EXPECT_NEAR(exact, numeric, tol * scale) << where << " selector " << what << " at rho=" << rho
                                             << " T=" << T;
}

// Every term alone (G = unit vector, R = 0), with the file's GAMMA and with
// GAMMA = 0, at low, medium and high density.
TEST(PressureFunction, EachTermMatchesItsClosedFormAndDerivatives) {
  const Coefficients ideal = fixture_fluid("IDEAL_N2.COF", 0, 0);
  for (double gamma : {-5.5542372e-3, -0.04, 0.0}) {
    for (int k = 1; k <= 32; ++k) {
      Coefficients f = ideal;
      f.R() = 0.0;
      f.GAMMA() = gamma;
      f.G(k) = 1.0;
      for (double rho : {0.3, 8.0, 27.0}) {
        for (double T : {70.0, 140.0, 500.0}) {
          const double x = pressure_term(f, k, rho, T);
          EXPECT_NEAR(pf(f, rho, T, 1), x, 1e-14 * std::fabs(x)) << "term " << k;
          expect_consistent(f, rho, T, 1e-8,
                            "term " + std::to_string(k) + " gamma " + std::to_string(gamma));
        }
      }
    }
  }
}

// The full equation of state of every fluid at its published single-phase
// states: liquid, vapour and supercritical.
TEST(PressureFunction, SelectorsConsistentAtPublishedStatesOfEveryFluid) {
  for (const auto& r : reference_values()) {
    if (r.phase != "single" || r.quantity != "rho") continue;
    expect_consistent(test_fluid(menu_number(r.file)), r.value, r.T, 1e-7, r.file);
  }
}

// Composite Simpson rule on [0, rho] of f(x).
template <class F>
double simpson(F f, double rho, int n = 2000) {
  const double h = rho / n;
  double s = f(0.0) + f(rho);
  for (int i = 1; i < n; ++i) s += (i % 2 ? 4.0 : 2.0) * f(i * h);
  return s * h / 3.0;
}

// The differences X(rho) - X(0) of selectors 4, 5, 6 are the residual
// integrals from zero density; integrands from selectors 1 and 3 and a
// difference quotient of selector 3 in T.
TEST(PressureFunction, DensityIntegralsFromZeroMatchQuadrature) {
  struct Case { int fluid; double rho, T; };
  for (const Case c : {Case{2, 28.0, 80.0}, Case{2, 10.0, 130.0}, Case{6, 20.0, 150.0},
                       Case{9, 11.0, 300.0}, Case{1, 38.0, 20.0}}) {
    const Coefficients& f = test_fluid(c.fluid);
    const double T = c.T;
    // Integrands; at x = 0 extrapolated linearly from two small densities.
    auto at = [](auto f) {
      return [f](double x) { return x == 0.0 ? 2.0 * f(1e-5) - f(2e-5) : f(x); };
    };
    const double hT = 1e-4 * T;
    const double i5 =
        simpson(at([&](double x) { return (pf(f, x, T, 1) - x * f.R() * T) / (x * x); }), c.rho);
    const double i4 = simpson(at([&](double x) { return -(pf(f, x, T, 3) - x * f.R()) / (x * x); }),
                              c.rho);
    const double i6 = simpson(at([&](double x) {
      return T * (pf(f, x, T + hT, 3) - pf(f, x, T - hT, 3)) / (2 * hT) / (x * x);
    }), c.rho);
    const double d4 = pf(f, c.rho, T, 4) - pf(f, 0.0, T, 4);
    const double d5 = pf(f, c.rho, T, 5) - pf(f, 0.0, T, 5);
    const double d6 = pf(f, c.rho, T, 6) - pf(f, 0.0, T, 6);
    EXPECT_NEAR(d5, i5, 1e-8 * (std::fabs(d5) + f.R() * T)) << c.fluid;
    EXPECT_NEAR(d4, i4, 1e-8 * (std::fabs(d4) + f.R())) << c.fluid;
    EXPECT_NEAR(d6, i6, 1e-6 * (std::fabs(d6) + f.R())) << c.fluid;
  }
}

TEST(PressureFunction, ZeroDensity) {
  const Coefficients& f = test_fluid(2);
  const double T = 150.0;
  EXPECT_EQ(pf(f, 0.0, T, 1), 0.0);
  EXPECT_EQ(pf(f, 0.0, T, 2), f.R() * T);
  EXPECT_EQ(pf(f, 0.0, T, 3), 0.0);
  // Zero-density values of the exponential terms: F = 1, I1 = 1/(2 GAMMA),
  // Ij = -(2j - 2) I(j-1) / (2 GAMMA).
  double I[7];
  I[1] = 1.0 / (2.0 * f.GAMMA());
  for (int j = 2; j <= 6; ++j) I[j] = -(2.0 * j - 2.0) * I[j - 1] / (2.0 * f.GAMMA());
  const int jk[13] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6};
  const int mk[13] = {2, 3, 2, 4, 2, 3, 2, 4, 2, 3, 2, 3, 4};
  double x4 = 0, x5 = 0, x6 = 0;
  for (int i = 0; i < 13; ++i) {
    const double m = mk[i], Ij = I[jk[i]];
    x4 += f.G(20 + i) * m * Ij / std::pow(T, m + 1);
    x5 += f.G(20 + i) * Ij / std::pow(T, m);
    x6 += f.G(20 + i) * m * (m + 1) * Ij / std::pow(T, m + 1);
  }
  EXPECT_NE(x5, 0.0);
  EXPECT_NEAR(pf(f, 0.0, T, 4), x4, 1e-12 * std::fabs(x4));
  EXPECT_NEAR(pf(f, 0.0, T, 5), x5, 1e-12 * std::fabs(x5));
  EXPECT_NEAR(pf(f, 0.0, T, 6), x6, 1e-12 * std::fabs(x6));
}

TEST(PressureFunction, AllCoefficientsZeroIsTheIdealGas) {
  const Coefficients f = fixture_fluid("IDEAL_N2.COF", 0, 0);
  for (double rho : {0.0, 0.01, 3.0, 30.0}) {
    for (double T : {50.0, 300.0}) {
      EXPECT_EQ(pf(f, rho, T, 1), f.R() * rho * T);
      EXPECT_EQ(pf(f, rho, T, 2), f.R() * T);
      EXPECT_EQ(pf(f, rho, T, 3), f.R() * rho);
      for (int sel : {4, 5, 6}) EXPECT_EQ(pf(f, rho, T, sel), 0.0) << sel;
    }
  }
}

TEST(PressureFunction, SelectorOutsideRangeGivesPressure) {
  const Coefficients& f = test_fluid(6);
  for (int sel : {0, 7, -1, 1000}) EXPECT_EQ(pf(f, 15.0, 160.0, sel), pf(f, 15.0, 160.0, 1)) << sel;
}

// Outside the model: T <= 0 gives 0 for every selector (nothing divides by
// zero), and GAMMA = 0 gives finite density integrals.
TEST(PressureFunction, DefinedResultsOutsideTheModel) {
  const Coefficients& f = test_fluid(2);
  for (int sel = 0; sel <= 7; ++sel) {
    EXPECT_EQ(pf(f, 10.0, 0.0, sel), 0.0) << sel;
    EXPECT_EQ(pf(f, 10.0, -5.0, sel), 0.0) << sel;
  }
  Coefficients g = f;
  g.GAMMA() = 0.0;
  for (int sel = 1; sel <= 6; ++sel) {
    EXPECT_TRUE(std::isfinite(pf(g, 10.0, 100.0, sel))) << sel;
    EXPECT_TRUE(std::isfinite(pf(g, 0.0, 100.0, sel))) << sel;
  }
}

}  // namespace
