#pragma once

double vapour_pressure(double T);                       // MPa
double vapour_pressure_slope(double T, double p_sat);   // MPa/K
double saturation_temperature(double p);                // K
