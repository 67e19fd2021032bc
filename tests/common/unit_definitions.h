// The engineering units by their definitions, for the tests to check the
// program's conversion factors against (never the factors themselves).
#pragma once

namespace unit_definitions {

constexpr double kPound = 0.45359237;     // kg, the international pound
constexpr double kFoot = 0.3048;          // m
constexpr double kInch = 0.0254;          // m
constexpr double kGravity = 9.80665;      // m/s2, standard gravity (lbf = lb g)
constexpr double kAtmosphere = 0.101325;  // MPa
constexpr double kCalorie = 4.184;        // J, the thermochemical calorie
constexpr double kRankine = 1.8;          // degrees F per K

constexpr double kPsi = kPound * kGravity / (kInch * kInch) * 1e-6;  // MPa
constexpr double kPoundPerCubicFoot = kPound / (kFoot * kFoot * kFoot);  // kg/m3 = g/L
// The thermochemical Btu heats a pound by one degree F as the calorie heats
// a gram by one K: 1 Btu/(lb F) = 4.184 J/(g K), 1 Btu/lb = 4.184/1.8 J/g.
constexpr double kBtuPerPoundF = kCalorie;               // J/(g K)
constexpr double kBtuPerPound = kCalorie / kRankine;     // J/g
constexpr double kBtu = kBtuPerPound * kPound * 1000.0;  // J
constexpr double kBtuPerFootHourF = kBtu / (kFoot * 3600.0 / kRankine);  // W/(m K)
constexpr double kPoundPerFootSecond = kPound / kFoot;                   // Pa s

// Degrees F of a temperature in K, and back.
constexpr double fahrenheit(double K) { return (K - 273.15) * kRankine + 32.0; }
constexpr double kelvin(double F) { return (F - 32.0) / kRankine + 273.15; }

}  // namespace unit_definitions
