// fluidprop: the unit systems of inputs and results, and the conversions of
// each kind of quantity between the library's own molar units and them.
//
//   kind             molar       mass         si         engineering
//   Pressure         MPa         MPa          Pa         psia
//   Temperature      K           K            K          F
//   TemperatureStep  K           K            K          F (a difference)
//   Density          mol/L       kg/m3        kg/m3      lb/ft3
//   Energy           J/mol       kJ/kg        J/kg       Btu/lb
//   Entropy          J/(mol K)   kJ/(kg K)    J/(kg K)   Btu/(lb F)
//   Speed            m/s         m/s          m/s        ft/s
//   Viscosity        uPa s       uPa s        Pa s       1e-5 lb/(ft s)
//   Conductivity     W/(m K)     W/(m K)      W/(m K)    Btu/(ft h F)
//   Dimensionless    -           -            -          -
//   JouleThomson     K/MPa       K/MPa        K/Pa       F/psia
//   Compressibility  1/MPa       1/MPa        1/Pa       1/psia
//   Expansivity      1/K         1/K          1/K        1/F
//   Diffusivity      m2/s        m2/s         m2/s       ft2/s
//
// molar is the library's own system (the default). Energy covers every
// molar energy (E, H, G, A), Entropy the entropy and the heat capacities.
// The engineering units are those of the dialogue's report, converted with
// the dialogue's own factors so that both give the same numbers: its Btu is
// the thermochemical one (1 Btu/(lb F) = 4.184 J/(g K), to the 7 digits its
// factor carries), and its viscosity column is in units of 1e-5 lb/(ft s).
// The derived engineering kinds are built from the same pressure,
// temperature-step and length factors.
#pragma once

#include <string>
#include <vector>

namespace fluidprop {

enum class UnitSystem { Molar, Mass, SI, Engineering };

// "molar", "mass", "si", "engineering".
const char* unit_system_name(UnitSystem system);

// The system of a name, in any case. Throws Error (InvalidInput) naming the
// value and listing the four names.
UnitSystem parse_unit_system(const std::string& name);

enum class Quantity {
  Pressure,
  Temperature,
  TemperatureStep,  // a temperature difference: no offset in F
  Density,
  Energy,           // per mole or per mass
  Entropy,          // and heat capacity
  Speed,
  Viscosity,
  Conductivity,
  Dimensionless,    // DIEL, Q, Z, KAPPA, PRANDTL
  JouleThomson,
  Compressibility,
  Expansivity,
  Diffusivity,      // kinematic viscosity, thermal diffusivity
};

// The unit of a kind in a system, as the table above spells it (ASCII: for
// CSV headers and JSON).
const char* unit_name(UnitSystem system, Quantity quantity);

// A value in the library's molar units to the system, and a value in the
// system to molar units, for a fluid of molar mass molar_mass g/mol (used
// only by the kinds per mass or per volume, where a molar mass that is not
// positive gives NaN). Not-a-number and infinite values pass through. A
// system or kind cast from a number outside its enum has the unit "" and
// converts to NaN.
double from_molar(UnitSystem system, Quantity quantity, double value, double molar_mass);
double to_molar(UnitSystem system, Quantity quantity, double value, double molar_mass);

// The kind of a property by its name: P T D E H S CV CP SOUND VISC COND
// DIEL Q of a state, Z G A JT KT BETA KAPPA PRANDTL NU ALPHA of its derived
// properties. Returns false for any other name.
bool property_quantity(const std::string& name, Quantity& quantity);

// Those names, in that order.
std::vector<std::string> property_names();

}  // namespace fluidprop
