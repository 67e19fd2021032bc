// The unit systems against the definitions of their units, and the
// engineering system against the dialogue's own conversions.
#include "fluidprop/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "api/report_row.h"
#include "fluidprop/fluidprop.h"
#include "report/units.h"

namespace {

using fluidprop::Error;
using fluidprop::from_molar;
using fluidprop::Quantity;
using fluidprop::to_molar;
using fluidprop::UnitSystem;

constexpr UnitSystem kSystems[] = {UnitSystem::Molar, UnitSystem::Mass, UnitSystem::SI,
                                   UnitSystem::Engineering};
constexpr Quantity kQuantities[] = {
    Quantity::Pressure,      Quantity::Temperature,  Quantity::TemperatureStep,
    Quantity::Density,       Quantity::Energy,       Quantity::Entropy,
    Quantity::Speed,         Quantity::Viscosity,    Quantity::Conductivity,
    Quantity::Dimensionless, Quantity::JouleThomson, Quantity::Compressibility,
    Quantity::Expansivity,   Quantity::Diffusivity};

// Definitions, in SI units.
constexpr double kLb = 0.45359237;                         // kg
constexpr double kFoot = 0.3048;                           // m
constexpr double kInch = 0.0254;                           // m
constexpr double kStandardGravity = 9.80665;               // m/s2
constexpr double kPsi = kLb * kStandardGravity / (kInch * kInch);  // Pa, 6894.757293168...
constexpr double kDegF = 1.0 / 1.8;                        // K, a Fahrenheit step
constexpr double kHour = 3600.0;                           // s
// The thermochemical Btu: what heats a pound of water by a degree F at
// 4.184 J/(g K), 1054.350264... J.
constexpr double kBtu = 4.184 * (kLb * 1000.0) * kDegF;

// The size in SI units of one unit of each kind. Per mole or per mass
// through the molar mass M g/mol: a mol/L is M kg/m3, a J/mol is 1000/M J/kg.
struct Unit {
  double si;   // size, times M^m
  int m;
};
double size(Unit u, double M) { return u.si * std::pow(M, u.m); }

// The library's molar units.
Unit molar_unit(Quantity q) {
  switch (q) {
    case Quantity::Pressure: return {1e6, 0};
    case Quantity::Density: return {1.0, 1};
    case Quantity::Energy: return {1000.0, -1};
    case Quantity::Entropy: return {1000.0, -1};
    case Quantity::Viscosity: return {1e-6, 0};
    case Quantity::JouleThomson: return {1e-6, 0};
    case Quantity::Compressibility: return {1e-6, 0};
    default: return {1.0, 0};  // K, m/s, W/(m K), 1/K, m2/s, dimensionless
  }
}

// A system's unit of a kind by its definition, and how close the system's
// factor must come to it: the digits it carries.
struct Expected {
  UnitSystem system;
  Quantity quantity;
  Unit unit;
  double tol;  // relative
  const char* why;
};

const Expected kExpected[] = {
    {UnitSystem::Mass, Quantity::Pressure, {1e6, 0}, 1e-16, "MPa"},
    {UnitSystem::Mass, Quantity::TemperatureStep, {1.0, 0}, 0.0, "K"},
    {UnitSystem::Mass, Quantity::Density, {1.0, 0}, 1e-16, "kg/m3"},
    {UnitSystem::Mass, Quantity::Energy, {1000.0, 0}, 2e-16, "kJ/kg"},
    {UnitSystem::Mass, Quantity::Entropy, {1000.0, 0}, 2e-16, "kJ/(kg K)"},
    {UnitSystem::Mass, Quantity::Speed, {1.0, 0}, 0.0, "m/s"},
    {UnitSystem::Mass, Quantity::Viscosity, {1e-6, 0}, 1e-16, "uPa s"},
    {UnitSystem::Mass, Quantity::Conductivity, {1.0, 0}, 0.0, "W/(m K)"},
    {UnitSystem::Mass, Quantity::JouleThomson, {1e-6, 0}, 1e-16, "K/MPa"},
    {UnitSystem::Mass, Quantity::Compressibility, {1e-6, 0}, 1e-16, "1/MPa"},
    {UnitSystem::Mass, Quantity::Expansivity, {1.0, 0}, 0.0, "1/K"},
    {UnitSystem::Mass, Quantity::Diffusivity, {1.0, 0}, 0.0, "m2/s"},
    {UnitSystem::SI, Quantity::Pressure, {1.0, 0}, 2e-16, "Pa"},
    {UnitSystem::SI, Quantity::TemperatureStep, {1.0, 0}, 0.0, "K"},
    {UnitSystem::SI, Quantity::Density, {1.0, 0}, 1e-16, "kg/m3"},
    {UnitSystem::SI, Quantity::Energy, {1.0, 0}, 3e-16, "J/kg"},
    {UnitSystem::SI, Quantity::Entropy, {1.0, 0}, 3e-16, "J/(kg K)"},
    {UnitSystem::SI, Quantity::Speed, {1.0, 0}, 0.0, "m/s"},
    {UnitSystem::SI, Quantity::Viscosity, {1.0, 0}, 2e-16, "Pa s"},
    {UnitSystem::SI, Quantity::Conductivity, {1.0, 0}, 0.0, "W/(m K)"},
    {UnitSystem::SI, Quantity::JouleThomson, {1.0, 0}, 2e-16, "K/Pa"},
    {UnitSystem::SI, Quantity::Compressibility, {1.0, 0}, 2e-16, "1/Pa"},
    {UnitSystem::SI, Quantity::Expansivity, {1.0, 0}, 0.0, "1/K"},
    {UnitSystem::SI, Quantity::Diffusivity, {1.0, 0}, 0.0, "m2/s"},
    // The dialogue's factors: 14.695949 psia/atm (8 digits, all right).
    {UnitSystem::Engineering, Quantity::Pressure, {kPsi, 0}, 3.4e-8, "psia"},
    {UnitSystem::Engineering, Quantity::TemperatureStep, {kDegF, 0}, 2e-16, "F step"},
    // 16.01846371 kg/m3 per lb/ft3: right to 8 digits (16.018463374).
    {UnitSystem::Engineering, Quantity::Density, {kLb / (kFoot * kFoot * kFoot), 0}, 3.2e-8,
     "lb/ft3"},
    // 2.324445 J/g per Btu/lb and 4.184001 J/(g K) per Btu/(lb F): each one
    // unit above the thermochemical 2.3244444 and 4.184 in its 7th digit.
    {UnitSystem::Engineering, Quantity::Energy, {kBtu / kLb, 0}, 2.5e-7, "Btu/lb"},
    {UnitSystem::Engineering, Quantity::Entropy, {kBtu / (kLb * kDegF), 0}, 2.5e-7,
     "Btu/(lb F)"},
    // 3.28084 ft/m (6 digits).
    {UnitSystem::Engineering, Quantity::Speed, {kFoot, 0}, 1.6e-6, "ft/s"},
    // 0.067196897 (8 digits, the last cut, not rounded, from ...8975).
    {UnitSystem::Engineering, Quantity::Viscosity, {1e-5 * kLb / kFoot, 0}, 1.5e-8,
     "1e-5 lb/(ft s)"},
    // 0.578176 (6 digits).
    {UnitSystem::Engineering, Quantity::Conductivity, {kBtu / (kFoot * kHour * kDegF), 0}, 8.7e-7,
     "Btu/(ft h F)"},
    // The derived kinds from the same factors: psia, the F step, the foot.
    {UnitSystem::Engineering, Quantity::JouleThomson, {kDegF / kPsi, 0}, 3.4e-8, "F/psia"},
    {UnitSystem::Engineering, Quantity::Compressibility, {1.0 / kPsi, 0}, 3.4e-8, "1/psia"},
    {UnitSystem::Engineering, Quantity::Expansivity, {1.0 / kDegF, 0}, 2e-16, "1/F"},
    {UnitSystem::Engineering, Quantity::Diffusivity, {kFoot * kFoot, 0}, 3.2e-6, "ft2/s"},
};

TEST(Units, EachUnitIsItsDefinition) {
  for (const Expected& e : kExpected) {
    for (double M : {2.01588, 28.013, 58.125}) {
      for (double v : {1.0, -273.5, 1.234e-5, 6.02e4}) {
        const double want = v * size(molar_unit(e.quantity), M) / size(e.unit, M);
        const double got = from_molar(e.system, e.quantity, v, M);
        EXPECT_NEAR(got, want, std::fabs(want) * (e.tol + 1e-16))
            << fluidprop::unit_system_name(e.system) << " " << e.why << " M " << M;
      }
    }
  }
}

// F = 1.8 (K - 273.15) + 32: 0 F is 255.372... K, -459.67 F absolute zero.
TEST(Units, FahrenheitTemperatures) {
  const struct {
    double K, F;
  } points[] = {{273.15, 32.0}, {373.15, 212.0}, {0.0, -459.67}, {255.3722222222222, 0.0},
                {77.355, -320.431}};
  for (const auto& p : points) {
    EXPECT_NEAR(from_molar(UnitSystem::Engineering, Quantity::Temperature, p.K, 28.0), p.F, 1e-12);
    EXPECT_NEAR(to_molar(UnitSystem::Engineering, Quantity::Temperature, p.F, 28.0), p.K, 1e-12);
  }
  // A temperature difference has no offset.
  EXPECT_DOUBLE_EQ(from_molar(UnitSystem::Engineering, Quantity::TemperatureStep, 10.0, 1.0), 18.0);
  for (UnitSystem s : {UnitSystem::Molar, UnitSystem::Mass, UnitSystem::SI})
    EXPECT_EQ(from_molar(s, Quantity::Temperature, 77.355, 28.0), 77.355);
}

// Where a system's unit has the molar unit's name its conversion is the
// identity, and where the name differs it is not.
TEST(Units, SameNameSameNumber) {
  for (UnitSystem s : kSystems) {
    for (Quantity q : kQuantities) {
      const char* unit = fluidprop::unit_name(s, q);
      ASSERT_TRUE(unit && *unit);
      const bool same = std::strcmp(unit, fluidprop::unit_name(UnitSystem::Molar, q)) == 0;
      const double v = 123.456;
      EXPECT_EQ(from_molar(s, q, v, 44.098) == v, same)
          << fluidprop::unit_system_name(s) << " " << unit;
      EXPECT_EQ(to_molar(s, q, v, 44.098) == v, same)
          << fluidprop::unit_system_name(s) << " " << unit;
    }
  }
}

// There and back: within a few roundings, for every kind in every system.
TEST(Units, RoundTrips) {
  for (UnitSystem s : kSystems)
    for (Quantity q : kQuantities)
      for (double v : {-12345.678, -0.5, 1e-9, 0.1013, 300.0, 5.5e6}) {
        const double back = to_molar(s, q, from_molar(s, q, v, 16.043), 16.043);
        // F is affine: its offset of 459.67 costs digits near absolute zero.
        const double tol = 1e-15 * (std::fabs(v) + (q == Quantity::Temperature ? 500.0 : 0.0));
        EXPECT_NEAR(back, v, tol) << fluidprop::unit_system_name(s) << " "
                                  << fluidprop::unit_name(s, q);
      }
}

// What cannot be converted is not a number; what is not a number stays so.
TEST(Units, NotANumber) {
  for (UnitSystem s : {UnitSystem::Mass, UnitSystem::SI, UnitSystem::Engineering})
    for (Quantity q : {Quantity::Density, Quantity::Energy, Quantity::Entropy})
      for (double M : {0.0, -28.0, std::nan("")}) {
        EXPECT_TRUE(std::isnan(from_molar(s, q, 1.0, M)));
        EXPECT_TRUE(std::isnan(to_molar(s, q, 1.0, M)));
      }
  for (UnitSystem s : kSystems)
    for (Quantity q : kQuantities) {
      EXPECT_TRUE(std::isnan(from_molar(s, q, std::nan(""), 28.0)));
      EXPECT_TRUE(std::isinf(to_molar(s, q, INFINITY, 28.0)));
    }
  // An enum value from outside its range has no unit and converts to NaN.
  const auto no_system = static_cast<UnitSystem>(7);
  const auto no_quantity = static_cast<Quantity>(-1);
  EXPECT_STREQ(fluidprop::unit_system_name(no_system), "");
  EXPECT_STREQ(fluidprop::unit_name(no_system, Quantity::Pressure), "");
  EXPECT_TRUE(std::isnan(from_molar(no_system, Quantity::Pressure, 1.0, 28.0)));
  EXPECT_TRUE(std::isnan(to_molar(UnitSystem::SI, no_quantity, 1.0, 28.0)));
  // Per-mole kinds need no molar mass.
  EXPECT_EQ(from_molar(UnitSystem::SI, Quantity::Pressure, 2.0, std::nan("")), 2e6);
}

// The engineering system is the dialogue's: its report's columns and its
// inputs, to the last bit.
TEST(Units, EngineeringIsTheDialogues) {
  using namespace fluidprop::detail;
  const fluidprop::Fluid n2("nitrogen");
  const double M = n2.molar_mass();
  const UnitSystem E = UnitSystem::Engineering;
  for (auto [P, T] : {std::pair{0.1, 300.0}, {5.0, 100.0}, {30.0, 70.0}}) {
    const fluidprop::State s = n2.state_pt(P, T);
    const Properties r = engineering_row(report_row_of(s), M);
    EXPECT_EQ(from_molar(E, Quantity::Pressure, s.P, M), r.P);
    EXPECT_EQ(from_molar(E, Quantity::Temperature, s.T, M), r.T);
    EXPECT_EQ(from_molar(E, Quantity::Density, s.D, M), r.D);
    EXPECT_EQ(from_molar(E, Quantity::Energy, s.E, M), r.E);
    EXPECT_EQ(from_molar(E, Quantity::Energy, s.H, M), r.H);
    EXPECT_EQ(from_molar(E, Quantity::Entropy, s.S, M), r.S);
    EXPECT_EQ(from_molar(E, Quantity::Entropy, s.CP, M), r.CP);
    EXPECT_EQ(from_molar(E, Quantity::Speed, s.SOUND, M), r.SOUND);
    EXPECT_EQ(from_molar(E, Quantity::Viscosity, *s.VISC, M), r.VISC);
    EXPECT_EQ(from_molar(E, Quantity::Conductivity, *s.COND, M), r.COND);
    const fluidprop::EngineeringState e = n2.to_engineering(s);
    EXPECT_EQ(from_molar(E, Quantity::Energy, s.H, M), e.H);
  }
  for (double v : {-40.0, 0.0, 14.7, 212.0, 1000.0, 14503.8}) {
    EXPECT_EQ(to_molar(E, Quantity::Pressure, v, M), fluidprop::psia_to_mpa(v));
    EXPECT_EQ(to_molar(E, Quantity::Temperature, v, M), fluidprop::degf_to_k(v));
    EXPECT_EQ(to_molar(E, Quantity::TemperatureStep, v, M), fluidprop::degf_step_to_k(v));
    EXPECT_EQ(to_molar(E, Quantity::Density, v, M), fluidprop::lbft3_to_moll(v, M));
  }
}

TEST(Units, SystemsByName) {
  const struct {
    const char* name;
    UnitSystem system;
  } names[] = {{"molar", UnitSystem::Molar}, {"MASS", UnitSystem::Mass}, {"Si", UnitSystem::SI},
               {"engineering", UnitSystem::Engineering}, {"ENGINEERING", UnitSystem::Engineering}};
  for (const auto& n : names) {
    EXPECT_EQ(fluidprop::parse_unit_system(n.name), n.system);
    EXPECT_EQ(fluidprop::parse_unit_system(fluidprop::unit_system_name(n.system)), n.system);
  }
  for (const char* bad : {"metric", "", "si ", "kg", "molar\n", "英"}) {
    try {
      fluidprop::parse_unit_system(bad);
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::InvalidInput);
      EXPECT_EQ(std::string(e.what()), "unknown unit system \"" + std::string(bad) +
                                           "\": the unit systems are molar, mass, si and "
                                           "engineering");
    }
  }
}

// Every property name has its kind, once; others have none.
TEST(Units, PropertyKinds) {
  std::set<std::string> seen;
  for (const std::string& name : fluidprop::property_names()) {
    Quantity q;
    EXPECT_TRUE(fluidprop::property_quantity(name, q)) << name;
    EXPECT_TRUE(seen.insert(name).second) << name << " twice";
  }
  for (const char* name : {"P", "H", "CP", "DIEL", "Q", "Z", "JT", "NU", "ALPHA"})
    EXPECT_TRUE(seen.count(name)) << name;
  Quantity q = Quantity::Speed;
  EXPECT_FALSE(fluidprop::property_quantity("h", q));
  EXPECT_FALSE(fluidprop::property_quantity("", q));
  EXPECT_EQ(q, Quantity::Speed);
  fluidprop::property_quantity("KT", q);
  EXPECT_EQ(q, Quantity::Compressibility);
  fluidprop::property_quantity("G", q);
  EXPECT_EQ(q, Quantity::Energy);
}

}  // namespace
