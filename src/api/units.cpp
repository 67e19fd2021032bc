// The unit systems: one table of every kind in every system, and the two
// directions of conversion read from it.
#include "fluidprop/units.h"

#include <cctype>
#include <cmath>

#include "fluidprop/fluidprop.h"

namespace fluidprop {

namespace {

// A kind in one system. From molar units:
//   k =  0: x = (v / div) * mul + offset
//   k = +1: x = ((v M) / div) * mul          (per volume: mol -> mass)
//   k = -1: x = (v / (M div)) * mul          (per mass)
// and back, to molar units:
//   k =  0: v = ((x - in_before) / mul) * div + in_after
//   k = +1: v = ((x / mul) * div) / M
//   k = -1: v = (x / mul) * (M div)
// The engineering entries keep the dialogue's factors and its order of
// operations (its report's columns and its inputs), so that a converted
// value is the dialogue's to the last bit. The temperature is the one
// affine kind: F = 1.8 K - 459.67 on output, K = (F - 32) / 1.8 + 273.15
// on input, each as the dialogue writes it.
struct Conversion {
  const char* unit;
  int k;  // power of the molar mass
  double mul, div;
  double offset, in_before, in_after;
};

constexpr int kSystems = 4;
constexpr int kQuantities = 14;

// The dialogue's engineering factors.
constexpr double kAtm = 0.101325;         // MPa
constexpr double kAtmPsi = 14.695949;     // psia in one atmosphere
constexpr double kDegF = 1.8;             // F per K
constexpr double kLbFt3 = 16.01846371;    // kg/m3 in one lb/ft3
constexpr double kBtuLb = 2.324445;       // J/g in one Btu/lb
constexpr double kBtuLbF = 4.184001;      // J/(g K) in one Btu/(lb F)
constexpr double kFt = 3.28084;           // ft in one m
constexpr double kVisc = 0.067196897;     // 1e-5 lb/(ft s) in one uPa s
constexpr double kCond = 0.578176;        // Btu/(ft h F) in one W/(m K)

constexpr Conversion same(const char* unit) { return {unit, 0, 1.0, 1.0, 0.0, 0.0, 0.0}; }
constexpr Conversion scaled(const char* unit, double mul, double div) {
  return {unit, 0, mul, div, 0.0, 0.0, 0.0};
}
constexpr Conversion per_volume(const char* unit, double div) {
  return {unit, 1, 1.0, div, 0.0, 0.0, 0.0};
}
constexpr Conversion per_mass(const char* unit, double mul, double div) {
  return {unit, -1, mul, div, 0.0, 0.0, 0.0};
}

// Rows in the order of Quantity, columns in the order of UnitSystem.
constexpr Conversion kTable[kQuantities][kSystems] = {
    // Pressure
    {same("MPa"), same("MPa"), scaled("Pa", 1.0e6, 1.0), scaled("psia", kAtmPsi, kAtm)},
    // Temperature
    {same("K"), same("K"), same("K"), {"F", 0, kDegF, 1.0, -459.67, 32.0, 273.15}},
    // TemperatureStep
    {same("K"), same("K"), same("K"), scaled("F", kDegF, 1.0)},
    // Density
    {same("mol/L"), per_volume("kg/m3", 1.0), per_volume("kg/m3", 1.0),
     per_volume("lb/ft3", kLbFt3)},
    // Energy
    {same("J/mol"), per_mass("kJ/kg", 1.0, 1.0), per_mass("J/kg", 1000.0, 1.0),
     per_mass("Btu/lb", 1.0, kBtuLb)},
    // Entropy
    {same("J/(mol K)"), per_mass("kJ/(kg K)", 1.0, 1.0), per_mass("J/(kg K)", 1000.0, 1.0),
     per_mass("Btu/(lb F)", 1.0, kBtuLbF)},
    // Speed
    {same("m/s"), same("m/s"), same("m/s"), scaled("ft/s", kFt, 1.0)},
    // Viscosity
    {same("uPa s"), same("uPa s"), scaled("Pa s", 1.0, 1.0e6),
     scaled("1e-5 lb/(ft s)", kVisc, 1.0)},
    // Conductivity
    {same("W/(m K)"), same("W/(m K)"), same("W/(m K)"), scaled("Btu/(ft h F)", kCond, 1.0)},
    // Dimensionless
    {same("-"), same("-"), same("-"), same("-")},
    // JouleThomson
    {same("K/MPa"), same("K/MPa"), scaled("K/Pa", 1.0, 1.0e6),
     scaled("F/psia", kDegF * kAtm, kAtmPsi)},
    // Compressibility
    {same("1/MPa"), same("1/MPa"), scaled("1/Pa", 1.0, 1.0e6), scaled("1/psia", kAtm, kAtmPsi)},
    // Expansivity
    {same("1/K"), same("1/K"), same("1/K"), scaled("1/F", 1.0, kDegF)},
    // Diffusivity
    {same("m2/s"), same("m2/s"), same("m2/s"), scaled("ft2/s", kFt * kFt, 1.0)},
};

// A value cast to either enum from outside its range converts to NaN, with
// no unit.
constexpr Conversion kNone = {"", 0, NAN, NAN, 0.0, 0.0, 0.0};

const Conversion& conversion(UnitSystem system, Quantity quantity) {
  const int q = static_cast<int>(quantity), s = static_cast<int>(system);
  if (q < 0 || q >= kQuantities || s < 0 || s >= kSystems) return kNone;
  return kTable[q][s];
}

const char* const kSystemNames[kSystems] = {"molar", "mass", "si", "engineering"};

struct PropertyKind {
  const char* name;
  Quantity quantity;
};
constexpr PropertyKind kProperties[] = {
    {"P", Quantity::Pressure},           {"T", Quantity::Temperature},
    {"D", Quantity::Density},            {"E", Quantity::Energy},
    {"H", Quantity::Energy},             {"S", Quantity::Entropy},
    {"CV", Quantity::Entropy},           {"CP", Quantity::Entropy},
    {"SOUND", Quantity::Speed},          {"VISC", Quantity::Viscosity},
    {"COND", Quantity::Conductivity},    {"DIEL", Quantity::Dimensionless},
    {"Q", Quantity::Dimensionless},      {"Z", Quantity::Dimensionless},
    {"G", Quantity::Energy},             {"A", Quantity::Energy},
    {"JT", Quantity::JouleThomson},      {"KT", Quantity::Compressibility},
    {"BETA", Quantity::Expansivity},     {"KAPPA", Quantity::Dimensionless},
    {"PRANDTL", Quantity::Dimensionless}, {"NU", Quantity::Diffusivity},
    {"ALPHA", Quantity::Diffusivity},
};

}  // namespace

const char* unit_system_name(UnitSystem system) {
  const int s = static_cast<int>(system);
  return s >= 0 && s < kSystems ? kSystemNames[s] : "";
}

UnitSystem parse_unit_system(const std::string& name) {
  std::string lower;
  for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (int i = 0; i < kSystems; ++i)
    if (lower == kSystemNames[i]) return static_cast<UnitSystem>(i);
  throw Error(Error::Kind::InvalidInput, "unknown unit system \"" + name +
                                             "\": the unit systems are molar, mass, si and "
                                             "engineering");
}

const char* unit_name(UnitSystem system, Quantity quantity) {
  return conversion(system, quantity).unit;
}

double from_molar(UnitSystem system, Quantity quantity, double value, double molar_mass) {
  const Conversion& c = conversion(system, quantity);
  if (c.k != 0 && !(molar_mass > 0.0)) return NAN;
  if (c.k > 0) return ((value * molar_mass) / c.div) * c.mul;
  if (c.k < 0) return (value / (molar_mass * c.div)) * c.mul;
  const double x = (value / c.div) * c.mul;
  return c.offset == 0.0 ? x : x + c.offset;
}

double to_molar(UnitSystem system, Quantity quantity, double value, double molar_mass) {
  const Conversion& c = conversion(system, quantity);
  if (c.k != 0 && !(molar_mass > 0.0)) return NAN;
  if (c.k > 0) return ((value / c.mul) * c.div) / molar_mass;
  if (c.k < 0) return (value / c.mul) * (molar_mass * c.div);
  if (c.in_before == 0.0 && c.in_after == 0.0) return (value / c.mul) * c.div;
  return ((value - c.in_before) / c.mul) * c.div + c.in_after;
}

bool property_quantity(const std::string& name, Quantity& quantity) {
  for (const PropertyKind& p : kProperties) {
    if (name == p.name) {
      quantity = p.quantity;
      return true;
    }
  }
  return false;
}

std::vector<std::string> property_names() {
  std::vector<std::string> names;
  for (const PropertyKind& p : kProperties) names.emplace_back(p.name);
  return names;
}

}  // namespace fluidprop
