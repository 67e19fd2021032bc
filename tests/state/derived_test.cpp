// The derived properties against thermodynamics: central differences of
// the library's own states, the ideal gas in closed form, the phase
// equilibrium, published tables, and NaN wherever a property is undefined.
#include "state/derived.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "common/fluid_fixture.h"
#include "common/reference.h"
#include "eos/caloric.h"
#include "eos/pressure_function.h"
#include "fluidprop/fluidprop.h"

namespace {

using fluidprop::Fluid;
using fluidprop::State;

// A single-phase state's inputs as the library would pass them: the
// public state, the derivatives at its (D, T), the equation's R.
DerivedInputs inputs_of(const Fluid& fluid, const State& s, double R) {
  const double nan = std::nan("");
  return {s.P,
          s.T,
          s.D,
          s.E,
          s.H,
          s.S,
          s.CV,
          s.CP,
          s.VISC.value_or(nan),
          s.COND.value_or(nan),
          fluid.pressure_function(s.D, s.T, 2),
          fluid.pressure_function(s.D, s.T, 3),
          R,
          fluid.molar_mass(),
          false};
}

// The caloric gas constant R' of the entropy's ideal-gas term
// R' ln(D R' T / P0), the same for every fluid; the equation's own R D T
// asks for its R there. Where the two differ (oxygen 0.00831411, nitrogen
// trifluoride 0.00831441) the entropy's density derivative misses
// (R - R')/D, so its thermodynamically consistent form, for the
// differences below, is S - 1000 (R - R') ln D (up to a constant).
constexpr double kCaloricR = 0.00831434;  // MPa L/(mol K)

double consistent_entropy(const Coefficients& f, double rho, double T) {
  return entropy(f, rho, T) - 1000.0 * (f.R() - kCaloricR) * std::log(rho);
}

// The same from the equation at (rho, T) directly, where the state is not
// one the dialogue's policy would return (the equilibrium's densities, a
// fixture fluid).
DerivedInputs inputs_at(const Coefficients& f, double rho, double T) {
  const double P = pressure_value(f, rho, T, 1);
  const double H = enthalpy(f, P, rho, T);
  const double nan = std::nan("");
  return {P,
          T,
          rho,
          H - 1000.0 * P / rho,
          H,
          entropy(f, rho, T),
          isochoric_heat_capacity(f, rho, T),
          isobaric_heat_capacity(f, rho, T),
          nan,
          nan,
          pressure_value(f, rho, T, 2),
          pressure_value(f, rho, T, 3),
          f.R(),
          f.WM(),
          false};
}

struct Case {
  int menu;
  double P, T;  // MPa, K
  const char* where;
};

// Gas, liquid, dense and supercritical states, away from the critical
// point (where the differences below lose their digits).
const Case kCases[] = {
    {1, 0.5, 60.0, "para-hydrogen gas"},
    {1, 1.0, 20.0, "para-hydrogen liquid"},
    {2, 0.1, 300.0, "nitrogen gas"},
    {2, 1.0, 80.0, "nitrogen liquid"},
    {2, 10.0, 150.0, "nitrogen supercritical"},
    {2, 0.101325, 78.4, "nitrogen vapour 1 K above boiling"},
    {2, 0.101325, 76.3, "nitrogen liquid 1 K below boiling"},
    {2, 500.0, 300.0, "nitrogen compressed"},
    {3, 30.0, 100.0, "oxygen compressed liquid"},
    {4, 5.0, 110.0, "argon liquid"},
    {4, 2.0, 200.0, "argon gas"},
    {5, 0.1, 150.0, "nitrogen trifluoride vapour 6 K above boiling"},
    {5, 5.0, 150.0, "nitrogen trifluoride liquid"},
    {6, 20.0, 250.0, "methane supercritical"},
    {6, 0.5, 150.0, "methane vapour"},
    {7, 3.0, 250.0, "ethane liquid"},
    {8, 1.0, 350.0, "ethylene gas"},
    {9, 2.0, 300.0, "propane liquid"},
    {9, 0.1, 100.0, "propane cold liquid"},
    {10, 0.1, 350.0, "isobutane vapour"},
    {11, 10.0, 400.0, "normal butane liquid"},
};

class DerivedAtState : public ::testing::TestWithParam<Case> {};

// The density of (P, T) solved to the rounding of the equation: the
// library's state_pt is the dialogue's, whose densities carry up to 1e-7
// of the solver's tolerance, more than a difference quotient can bear.
double exact_density(const Coefficients& f, double P, double T, double D) {
  for (int i = 0; i < 4; ++i) D -= (pressure_value(f, D, T, 1) - P) / pressure_value(f, D, T, 2);
  return D;
}

// f'(x) to fourth order: (-f(x+2h) + 8 f(x+h) - 8 f(x-h) + f(x-2h)) / 12h.
template <class F>
double derivative(F f, double x, double h) {
  return (-f(x + 2 * h) + 8 * f(x + h) - 8 * f(x - h) + f(x - 2 * h)) / (12 * h);
}

void expect_rel(double got, double want, double tol, const char* what) {
  EXPECT_NEAR(got, want, tol * std::fabs(want)) << what;
}

constexpr double kTol = 1e-7;

TEST_P(DerivedAtState, MatchesDifferencesOfTheStates) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.where);
  const Fluid fluid = Fluid::from_menu_number(c.menu);
  const Coefficients& f = test_fluid(c.menu);
  const double D0 = fluid.state_pt(c.P, c.T).D;
  // The state at (P, T) and its values, by pressure at T and by T at P.
  auto at = [&](double P, double T) {
    const double rho = exact_density(f, P, T, D0);
    DerivedInputs in = inputs_at(f, rho, T);
    in.S = consistent_entropy(f, rho, T);
    return in;
  };
  const DerivedInputs s = at(c.P, c.T);
  const DerivedProperties d = derived_properties(s);
  const double hP = 1e-3 * c.P, hT = 1e-3 * c.T;
  auto by_P = [&](auto value) {
    return derivative([&](double P) { return value(at(P, c.T)); }, c.P, hP);
  };
  auto by_T = [&](auto value) {
    return derivative([&](double T) { return value(at(c.P, T)); }, c.T, hT);
  };
  auto D = [](const DerivedInputs& i) { return i.D; };
  auto H = [](const DerivedInputs& i) { return i.H; };
  auto S = [](const DerivedInputs& i) { return i.S; };
  auto G = [](const DerivedInputs& i) { return derived_properties(i).G; };
  const double dD_dP = by_P(D), dD_dT = by_T(D), dS_dP = by_P(S), dS_dT = by_T(S);

  // KT = (1/D)(dD/dP)_T, BETA = -(1/D)(dD/dT)_P.
  expect_rel(d.KT, dD_dP / s.D, kTol, "KT");
  expect_rel(d.BETA, -dD_dT / s.D, kTol, "BETA");
  // JT = (dT/dP)_H = -(dH/dP)_T / (dH/dT)_P; H J/mol per MPa over J/(mol K).
  expect_rel(d.JT, -by_P(H) / by_T(H), kTol, "JT");
  // KAPPA = (D/P)(dP/dD)_S, (dD/dP)_S = (dD/dP)_T + (dD/dT)_P (dT/dP)_S,
  // (dT/dP)_S = -(dS/dP)_T / (dS/dT)_P: no heat capacity used.
  expect_rel(d.KAPPA, s.D / (c.P * (dD_dP - dD_dT * dS_dP / dS_dT)), kTol, "KAPPA");
  // (dG/dP)_T = V = 1000/D J/(mol MPa), (dG/dT)_P = -S.
  expect_rel(by_P(G), 1000.0 / s.D, kTol, "dG/dP");
  expect_rel(by_T(G), -s.S, kTol, "dG/dT");
}

// (dA/dT)_D = -S and (dA/dD)_T = P/D^2 (1000 J per MPa L), by differences
// in (D, T) of the equation's states.
TEST_P(DerivedAtState, HelmholtzEnergyByDensityAndTemperature) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.where);
  const Coefficients& f = test_fluid(c.menu);
  const double D0 = Fluid::from_menu_number(c.menu).state_pt(c.P, c.T).D;
  const double rho = exact_density(f, c.P, c.T, D0);
  auto A = [&](double D, double T) {
    DerivedInputs in = inputs_at(f, D, T);
    in.S = consistent_entropy(f, D, T);
    return derived_properties(in).A;
  };
  const double dA_dD = derivative([&](double D) { return A(D, c.T); }, rho, 1e-3 * rho);
  const double dA_dT = derivative([&](double T) { return A(rho, T); }, c.T, 1e-3 * c.T);
  // In a liquid at low pressure P is a small remainder of terms of the size
  // of the ideal-gas pressure D R T: the differences keep digits of those.
  EXPECT_NEAR(dA_dD, 1000.0 * c.P / (rho * rho),
              kTol * 1000.0 * (c.P + rho * f.R() * c.T) / (rho * rho)) << "dA/dD";
  expect_rel(dA_dT, -consistent_entropy(f, rho, c.T), kTol, "dA/dT");
}

INSTANTIATE_TEST_SUITE_P(States, DerivedAtState, ::testing::ValuesIn(kCases));

// At the equation's own equilibrium the two phases have one Gibbs energy,
// but for the caloric gas constant: the entropy's ideal-gas term is
// R' ln(D R' T / P0) with R' = 0.00831434 MPa L/(mol K) for every fluid,
// where the equation's own R (its R D T) would make it consistent. For the
// two fluids whose R differs (oxygen 0.00831411, nitrogen trifluoride
// 0.00831441) that leaves G_liquid - G_vapour = 1000 T (R' - R) ln(D_l/D_v),
// up to 0.14 J/mol; for the others it is zero.
TEST(DerivedProperties, GibbsEnergyOfCoexistingPhases) {
  for (int menu = 1; menu <= kFluidCount; ++menu) {
    const Fluid fluid = Fluid::from_menu_number(menu);
    const Coefficients& f = test_fluid(menu);
    for (double x : {0.05, 0.5, 0.9}) {
      const double T = fluid.triple_point_temperature() +
                       x * (fluid.critical_temperature() - fluid.triple_point_temperature());
      const fluidprop::Equilibrium e = fluid.equilibrium_t(T);
      const DerivedProperties l = derived_properties(inputs_at(f, e.D_liquid, T));
      const DerivedProperties v = derived_properties(inputs_at(f, e.D_vapour, T));
      const double offset = 1000.0 * T * (0.00831434 - f.R()) * std::log(e.D_liquid / e.D_vapour);
      EXPECT_NEAR(l.G - v.G, offset, 1e-8 * 8.31434 * T) << fluid.name() << " at " << T << " K";
    }
  }
}

// Towards zero density every fluid is an ideal gas: Z -> 1 with the
// equation's own R (R' would leave 3e-5 for oxygen).
TEST(DerivedProperties, IdealGasLimitOfEveryFluid) {
  for (int menu = 1; menu <= kFluidCount; ++menu) {
    const Coefficients& f = test_fluid(menu);
    const double T = 0.5 * (f.TMIN() + f.TMAX());
    const DerivedProperties d = derived_properties(inputs_at(f, 1e-12, T));
    EXPECT_NEAR(d.Z, 1.0, 1e-11) << "menu " << menu;
  }
}

// The ideal-gas fixture (all G zero): P = R D T exactly, so Z = 1,
// KT = 1/P, BETA = 1/T, JT = 0 and KAPPA = CP/CV, at any state.
TEST(DerivedProperties, IdealGasFixtureInClosedForm) {
  const Coefficients f = fixture_fluid("IDEAL_N2.COF", 0, 0);
  for (const auto& [rho, T] : {std::pair{0.01, 100.0}, {1.0, 300.0}, {20.0, 900.0}}) {
    const DerivedInputs in = inputs_at(f, rho, T);
    const DerivedProperties d = derived_properties(in);
    EXPECT_NEAR(d.Z, 1.0, 1e-15);
    EXPECT_NEAR(d.KT, 1.0 / in.P, 1e-15 / in.P);
    EXPECT_NEAR(d.BETA, 1.0 / T, 1e-15 / T);
    EXPECT_NEAR(d.JT, 0.0, 1e-12);
    EXPECT_NEAR(d.KAPPA, in.CP / in.CV, 1e-15);
  }
}

// Published tables: Z, G, A, and the transport numbers from the tables' own
// density, energies, entropy, heat capacity, viscosity and conductivity,
// each within the rounding of the table's digits (the library's state
// agrees with the table to those digits, so twice the table's rounding).
TEST(DerivedProperties, AgreeWithPublishedTables) {
  using Key = std::tuple<std::string, double, double>;
  std::map<Key, std::map<std::string, ReferenceValue>> points;
  for (const ReferenceValue& r : reference_values())
    if (r.phase == "single") points[{r.file, r.T, r.P}][r.quantity] = r;
  int compared = 0;
  for (const auto& [key, q] : points) {
    const auto& [file, T, P] = key;
    if (!q.count("rho") || !q.count("h") || !q.count("s") || !q.count("u")) continue;
    const int menu = menu_number(file);
    const Fluid fluid = Fluid::from_menu_number(menu);
    const DerivedProperties d =
        derived_properties(inputs_of(fluid, fluid.state_pt(P, T), test_fluid(menu).R()));
    SCOPED_TRACE(file + " " + std::to_string(P) + " MPa " + std::to_string(T) + " K");
    const ReferenceValue &rho = q.at("rho"), &h = q.at("h"), &s = q.at("s"), &u = q.at("u");
    const double Z = P / (rho.value * 0.00831434 * T);
    EXPECT_NEAR(d.Z, Z, 2 * Z * rho.half_unit() / rho.value + 3e-5 * Z);  // R to 3e-5
    EXPECT_NEAR(d.G, h.value - T * s.value, 2 * (h.half_unit() + T * s.half_unit()));
    EXPECT_NEAR(d.A, u.value - T * s.value, 2 * (u.half_unit() + T * s.half_unit()));
    if (!fluid.has_transport() || !q.count("cp") || !q.count("viscosity") ||
        !q.count("conductivity"))
      continue;
    const ReferenceValue &cp = q.at("cp"), &mu = q.at("viscosity"), &k = q.at("conductivity");
    const double e_cp = cp.half_unit() / cp.value, e_mu = mu.half_unit() / mu.value,
                 e_k = k.half_unit() / k.value, e_rho = rho.half_unit() / rho.value;
    // Per kg: rho_m = rho M g/L, cp_m = cp / M kJ/(kg K), mu 1e-6 Pa s.
    const double M = fluid.molar_mass();
    const double Pr = (cp.value / M * 1e3) * (mu.value * 1e-6) / k.value;
    const double nu = (mu.value * 1e-6) / (rho.value * M);
    const double alpha = k.value / (rho.value * M * cp.value / M * 1e3);
    EXPECT_NEAR(d.PRANDTL, Pr, 2 * Pr * (e_cp + e_mu + e_k));
    EXPECT_NEAR(d.NU, nu, 2 * nu * (e_mu + e_rho));
    EXPECT_NEAR(d.ALPHA, alpha, 2 * alpha * (e_k + e_rho + e_cp));
    ++compared;
  }
  EXPECT_GT(compared, 0) << "no published state with transport values";
}

// Where a property has no meaning it is NaN, and only those properties.
TEST(DerivedProperties, UndefinedIsNotANumber) {
  const Fluid n2 = Fluid::from_menu_number(2);
  const DerivedInputs gas = inputs_of(n2, n2.state_pt(0.1, 300.0), test_fluid(2).R());
  struct Edge {
    const char* what;
    DerivedInputs in;
    bool derivatives, transport, Z;  // which are defined
  };
  auto with = [&](auto change) {
    DerivedInputs in = gas;
    change(in);
    return in;
  };
  const Edge edges[] = {
      {"a stable gas", gas, true, true, true},
      {"two-phase", with([](DerivedInputs& i) { i.two_phase = true; }), false, false, true},
      {"a flat isotherm", with([](DerivedInputs& i) { i.dPdD = 0.0; }), false, false, true},
      {"an unstable state", with([](DerivedInputs& i) { i.dPdD = -1.0; }), false, false, true},
      {"no transport", with([](DerivedInputs& i) { i.VISC = i.COND = std::nan(""); }), true,
       false, true},
      {"no density", with([](DerivedInputs& i) { i.D = 0.0; }), false, false, false},
      {"no temperature", with([](DerivedInputs& i) { i.T = 0.0; }), true, true, false},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.what);
    const DerivedProperties d = derived_properties(e.in);
    EXPECT_EQ(std::isfinite(d.Z), e.Z);
    EXPECT_TRUE(std::isfinite(d.G) && std::isfinite(d.A));
    for (double v : {d.JT, d.KT, d.BETA, d.KAPPA}) EXPECT_EQ(std::isnan(v), !e.derivatives);
    for (double v : {d.PRANDTL, d.NU, d.ALPHA}) EXPECT_EQ(std::isnan(v), !e.transport);
  }
  // A state under tension has a compressibility but no isentropic exponent.
  const DerivedProperties tension =
      derived_properties(with([](DerivedInputs& i) { i.P = -1.0; }));
  EXPECT_TRUE(std::isnan(tension.KAPPA));
  EXPECT_TRUE(std::isfinite(tension.KT) && std::isfinite(tension.JT));
}

}  // namespace
