#pragma once

double thermal_conductivity(double rho, double T);      // W/(m K)
double thermal_conductivity_hc(double rho, double T);
double dilute_conductivity_hc(double T);
