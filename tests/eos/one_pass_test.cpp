// One evaluation per state: every one-pass form of the equation of state,
// and the caloric and ideal-gas values of one state, bit-identical to the
// quantities asked for one at a time. pressure_function itself is held to
// the established form of each selector: its basis values written out in
// their original order of operations, summed in ascending k (the form the
// published digits were fixed with), on a grid of states of every fluid,
// including the edges (zero, tiny, negative and not-a-number densities,
// temperatures far outside the model, GAMMA = 0, a coefficient that is not
// a number).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "eos/caloric.h"
#include "eos/ideal_gas.h"
#include "eos/pressure_function.h"

using namespace fluidprop::detail;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The same double: the same bits, or both not a number.
bool same(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

#define EXPECT_SAME(a, b, where) \
  EXPECT_TRUE(same((a), (b))) << where << ": " << #a << " = " << (a) << ", " << #b << " = " << (b)

// The established form of selector sel: X_k expression by expression.
double established(const Coefficients& f, double rho, double T, int sel) {
  if (!(T > 0.0)) return 0.0;
  double r[15];
  r[0] = 1.0;
  r[1] = rho;
  for (int i = 2; i <= 14; ++i) r[i] = rho * r[i - 1];
  const double sT = std::sqrt(T), T2 = T * T, T3 = T * T2, T4 = T * T3, T5 = T * T4;
  const double gam = f.GAMMA(), F = std::exp(gam * r[2]);
  double I[7];
  if (gam == 0.0) {
    for (int j = 1; j <= 6; ++j) I[j] = r[2 * j] / (2.0 * j);
  } else {
    const double g2 = 2.0 * gam;
    I[1] = F / g2;
    for (int j = 2; j <= 6; ++j) I[j] = (F * r[2 * j - 2] - (2.0 * j - 2.0) * I[j - 1]) / g2;
  }
  double X[33];
  switch (sel) {
    case 2: {
      const double g2 = 2.0 * gam;
      const double d[7] = {0, (3.0 * r[2] + g2 * r[4]) * F, (5.0 * r[4] + g2 * r[6]) * F,
                           (7.0 * r[6] + g2 * r[8]) * F, (9.0 * r[8] + g2 * r[10]) * F,
                           (11.0 * r[10] + g2 * r[12]) * F, (13.0 * r[12] + g2 * r[14]) * F};
      const double x[33] = {0, 2.0 * rho * T, 2.0 * rho * sT, 2.0 * rho, 2.0 * rho / T,
                            2.0 * rho / T2, 3.0 * r[2] * T, 3.0 * r[2], 3.0 * r[2] / T,
                            3.0 * r[2] / T2, 4.0 * r[3] * T, 4.0 * r[3], 4.0 * r[3] / T,
                            5.0 * r[4], 6.0 * r[5] / T, 6.0 * r[5] / T2, 7.0 * r[6] / T,
                            8.0 * r[7] / T, 8.0 * r[7] / T2, 9.0 * r[8] / T2, d[1] / T2,
                            d[1] / T3, d[2] / T2, d[2] / T4, d[3] / T2, d[3] / T3, d[4] / T2,
                            d[4] / T4, d[5] / T2, d[5] / T3, d[6] / T2, d[6] / T3, d[6] / T4};
      std::memcpy(X, x, sizeof X);
      break;
    }
    case 3: {
      const double x[33] = {0, r[2], r[2] / (2.0 * sT), 0.0, -r[2] / T2, -2.0 * r[2] / T3,
                            r[3], 0.0, -r[3] / T2, -2.0 * r[3] / T3, r[4], 0.0, -r[4] / T2,
                            0.0, -r[6] / T2, -2.0 * r[6] / T3, -r[7] / T2, -r[8] / T2,
                            -2.0 * r[8] / T3, -2.0 * r[9] / T3, -2.0 * r[3] * F / T3,
                            -3.0 * r[3] * F / T4, -2.0 * r[5] * F / T3, -4.0 * r[5] * F / T5,
                            -2.0 * r[7] * F / T3, -3.0 * r[7] * F / T4, -2.0 * r[9] * F / T3,
                            -4.0 * r[9] * F / T5, -2.0 * r[11] * F / T3, -3.0 * r[11] * F / T4,
                            -2.0 * r[13] * F / T3, -3.0 * r[13] * F / T4, -4.0 * r[13] * F / T5};
      std::memcpy(X, x, sizeof X);
      break;
    }
    case 4: {
      const double x[33] = {0, -rho, -rho / (2.0 * sT), 0.0, rho / T2, 2.0 * rho / T3,
                            -r[2] / 2.0, 0.0, r[2] / (2.0 * T2), 2.0 * r[2] / (2.0 * T3),
                            -r[3] / 3.0, 0.0, r[3] / (3.0 * T2), 0.0, r[5] / (5.0 * T2),
                            2.0 * r[5] / (5.0 * T3), r[6] / (6.0 * T2), r[7] / (7.0 * T2),
                            2.0 * r[7] / (7.0 * T3), 2.0 * r[8] / (8.0 * T3), 2.0 * I[1] / T3,
                            3.0 * I[1] / T4, 2.0 * I[2] / T3, 4.0 * I[2] / T5, 2.0 * I[3] / T3,
                            3.0 * I[3] / T4, 2.0 * I[4] / T3, 4.0 * I[4] / T5, 2.0 * I[5] / T3,
                            3.0 * I[5] / T4, 2.0 * I[6] / T3, 3.0 * I[6] / T4, 4.0 * I[6] / T5};
      std::memcpy(X, x, sizeof X);
      break;
    }
    case 5: {
      const double x[33] = {0, rho * T, rho * sT, rho, rho / T, rho / T2, r[2] * T / 2.0,
                            r[2] / 2.0, r[2] / (2.0 * T), r[2] / (2.0 * T2), r[3] * T / 3.0,
                            r[3] / 3.0, r[3] / (3.0 * T), r[4] / 4.0, r[5] / (5.0 * T),
                            r[5] / (5.0 * T2), r[6] / (6.0 * T), r[7] / (7.0 * T),
                            r[7] / (7.0 * T2), r[8] / (8.0 * T2), I[1] / T2, I[1] / T3,
                            I[2] / T2, I[2] / T4, I[3] / T2, I[3] / T3, I[4] / T2, I[4] / T4,
                            I[5] / T2, I[5] / T3, I[6] / T2, I[6] / T3, I[6] / T4};
      std::memcpy(X, x, sizeof X);
      break;
    }
    case 6: {
      const double x[33] = {0, 0.0, -rho / (4.0 * sT), 0.0, 2.0 * rho / T2, 6.0 * rho / T3,
                            0.0, 0.0, 2.0 * r[2] / (2.0 * T2), 6.0 * r[2] / (2.0 * T3), 0.0,
                            0.0, 2.0 * r[3] / (3.0 * T2), 0.0, 2.0 * r[5] / (5.0 * T2),
                            6.0 * r[5] / (5.0 * T3), 2.0 * r[6] / (6.0 * T2),
                            2.0 * r[7] / (7.0 * T2), 6.0 * r[7] / (7.0 * T3),
                            6.0 * r[8] / (8.0 * T3), 6.0 * I[1] / T3, 12.0 * I[1] / T4,
                            6.0 * I[2] / T3, 20.0 * I[2] / T5, 6.0 * I[3] / T3,
                            12.0 * I[3] / T4, 6.0 * I[4] / T3, 20.0 * I[4] / T5,
                            6.0 * I[5] / T3, 12.0 * I[5] / T4, 6.0 * I[6] / T3,
                            12.0 * I[6] / T4, 20.0 * I[6] / T5};
      std::memcpy(X, x, sizeof X);
      break;
    }
    default: {
      const double x[33] = {0, r[2] * T, r[2] * sT, r[2], r[2] / T, r[2] / T2, r[3] * T, r[3],
                            r[3] / T, r[3] / T2, r[4] * T, r[4], r[4] / T, r[5], r[6] / T,
                            r[6] / T2, r[7] / T, r[8] / T, r[8] / T2, r[9] / T2,
                            r[3] * F / T2, r[3] * F / T3, r[5] * F / T2, r[5] * F / T4,
                            r[7] * F / T2, r[7] * F / T3, r[9] * F / T2, r[9] * F / T4,
                            r[11] * F / T2, r[11] * F / T3, r[13] * F / T2, r[13] * F / T3,
                            r[13] * F / T4};
      std::memcpy(X, x, sizeof X);
      break;
    }
  }
  double sum = 0.0;
  for (int k = 1; k <= 32; ++k) sum = sum + f.G(k) * X[k];
  switch (sel) {
    case 2: return sum + f.R() * T;
    case 3: return sum + f.R() * rho;
    case 4:
    case 5:
    case 6: return sum;
    default: return sum + f.R() * rho * T;
  }
}

// Every fluid of the menu, and variants at the edges of the model.
std::vector<std::pair<std::string, Coefficients>> fluids() {
  std::vector<std::pair<std::string, Coefficients>> out;
  for (int n = 1; n <= kFluidCount; ++n) out.push_back({"fluid " + std::to_string(n), test_fluid(n)});
  Coefficients g = test_fluid(2);
  g.GAMMA() = 0.0;
  out.push_back({"nitrogen, GAMMA = 0", g});
  g = test_fluid(2);
  g.G(3) = kNaN;
  out.push_back({"nitrogen, G(3) not a number", g});
  g = test_fluid(4);
  g.GAMMA() = kNaN;
  out.push_back({"argon, GAMMA not a number", g});
  return out;
}

// Densities and temperatures of the grid: the model's own range and its
// edges (powers of rho that underflow, T whose powers over- or underflow).
std::vector<double> densities(const Coefficients& f) {
  return {0.0,   -0.0, 1e-300,          1e-30,        1e-3, 0.5,  3.0,  0.5 * f.DC(), f.DC(),
          1.5 * f.DC(), f.DLTP(), 45.0, 60.0, 1e30, -2.0, kNaN};
}
std::vector<double> temperatures(const Coefficients& f) {
  return {1e-70, 1e-3, f.TTP(), 0.9 * f.TC(), f.TC(), 1.5 * f.TC(), f.TMAX(),
          1e4,   1e70, 0.0,     -5.0,         kNaN};
}

TEST(OnePass, PressureFunctionIsTheEstablishedFormOfEverySelector) {
  for (const auto& [name, f] : fluids())
    for (double rho : densities(f))
      for (double T : temperatures(f))
        for (int sel : {0, 1, 2, 3, 4, 5, 6, 7}) {
          double v;
          pressure_function(f, v, rho, T, sel);
          EXPECT_SAME(v, established(f, rho, T, sel),
                      name << " rho=" << rho << " T=" << T << " selector " << sel);
        }
}

TEST(OnePass, EveryFormGivesTheSelectorsValues) {
  for (const auto& [name, f] : fluids())
    for (double rho : densities(f))
      for (double T : temperatures(f)) {
        const std::string where = name + " rho=" + std::to_string(rho) + " T=" + std::to_string(T);
        double s[7];
        for (int sel = 1; sel <= 6; ++sel) s[sel] = pressure_value(f, rho, T, sel);
        const EquationValues all = evaluate_equation(f, rho, T);
        const double six[7] = {0, all.P, all.dPdrho, all.dPdT, all.S, all.A, all.C};
        for (int sel = 1; sel <= 6; ++sel) EXPECT_SAME(six[sel], s[sel], where << " selector " << sel);
        const TemperatureFactors t = temperature_factors(T);
        const EquationValues derived = evaluate_derived(f, rho, t);
        const double five[7] = {0, 0, derived.dPdrho, derived.dPdT, derived.S, derived.A, derived.C};
        for (int sel = 2; sel <= 6; ++sel) EXPECT_SAME(five[sel], s[sel], where << " selector " << sel);
        const PressureSlope ps = pressure_and_slope(f, rho, t);
        EXPECT_SAME(ps.P, s[1], where);
        EXPECT_SAME(ps.dPdrho, s[2], where);
        const PressureDerivatives pd = pressure_derivatives(f, rho, t);
        EXPECT_SAME(pd.dPdrho, s[2], where);
        EXPECT_SAME(pd.dPdT, s[3], where);
      }
}

// The zero-density values come from known zeros for the polynomial terms
// and, with the fluid's integrals, without the chain of divisions: the
// same values as selectors 4..6 at rho = 0, also where that shortcut does
// not apply (T beyond 1e+-60, GAMMA not finite, integrals of another GAMMA).
TEST(OnePass, ZeroDensityValuesAreTheSelectorsAtRhoZero) {
  for (const auto& [name, f] : fluids()) {
    Coefficients other = f;
    other.GAMMA() = 0.5 * f.GAMMA();
    const ZeroDensityIntegrals own = zero_density_integrals(f);
    const ZeroDensityIntegrals foreign = zero_density_integrals(other);
    std::vector<double> Ts = temperatures(f);
    for (double T : {1e-61, 1e-60, 1e60, 1e61}) Ts.push_back(T);
    for (double T : Ts) {
      const std::string where = name + " T=" + std::to_string(T);
      const TemperatureFactors t = temperature_factors(T);
      for (const ZeroDensityValues& z :
           {zero_density_values(f, t), zero_density_values(f, t, own),
            zero_density_values(f, t, foreign)}) {
        EXPECT_SAME(z.S, established(f, 0.0, T, 4), where);
        EXPECT_SAME(z.A, established(f, 0.0, T, 5), where);
        EXPECT_SAME(z.C, established(f, 0.0, T, 6), where);
      }
    }
  }
}

TEST(OnePass, IdealGasValuesAreTheThreeSelectors) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    // Para-hydrogen's three sets meet at 40 K and 140 K.
    for (double T : {15.0, 39.999, 40.0, 90.0, 139.999, 140.0, f.TTP(), f.TC(), 300.0, f.TMAX()}) {
      const IdealGasValues v = ideal_gas_values(f, T);
      EXPECT_SAME(v.cp0, ideal_gas_function(f, T, 1), "fluid " << n << " T=" << T);
      EXPECT_SAME(v.s0, ideal_gas_function(f, T, 2), "fluid " << n << " T=" << T);
      EXPECT_SAME(v.h0, ideal_gas_function(f, T, 3), "fluid " << n << " T=" << T);
    }
  }
}

// The five caloric properties of one state from one evaluation, against the
// functions of one property each, at states of every phase and at the
// defined limits (rho = 0, a density whose square underflows, unstable
// states with no speed of sound).
TEST(OnePass, CaloricPropertiesOfOneStateAreTheSingleFunctions) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    const ZeroDensityIntegrals integrals = zero_density_integrals(f);
    for (double rho : {0.0, 1e-160, 1e-3, 0.5, 0.4 * f.DC(), f.DC(), 1.6 * f.DC(), f.DLTP()})
      for (double T : {f.TTP(), 0.8 * f.TC(), 0.95 * f.TC(), f.TC(), 1.3 * f.TC(), f.TMAX()}) {
        const std::string where = "fluid " + std::to_string(n) + " rho=" + std::to_string(rho) +
                                  " T=" + std::to_string(T);
        const double P = pressure_value(f, rho, T, 1);
        const TemperatureFactors t = temperature_factors(T);
        const CaloricProperties c =
            caloric_properties(f, P, rho, T, evaluate_derived(f, rho, t),
                               zero_density_values(f, t, integrals), ideal_gas_values(f, T));
        EXPECT_SAME(c.CV, isochoric_heat_capacity(f, rho, T), where);
        EXPECT_SAME(c.CP, isobaric_heat_capacity(f, rho, T), where);
        EXPECT_SAME(c.H, enthalpy(f, P, rho, T), where);
        EXPECT_SAME(c.S, entropy(f, rho, T), where);
        EXPECT_SAME(c.SOUND, speed_of_sound(f, rho, T), where);
      }
  }
}

}  // namespace
