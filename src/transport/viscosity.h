#pragma once

double viscosity(double rho, double T);                 // micro-Pa s
double viscosity_hc(double rho, double T);
double low_density_viscosity_hc(double T, double rho);
double dilute_viscosity(double T);
double dilute_conductivity(double T);
double viscosity_first_density(double rho_m, double T);
double conductivity_first_density(double rho_m, double T);
double viscosity_excess(double rho_m, double T);
double conductivity_excess(double rho_m, double T);
