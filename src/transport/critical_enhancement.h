#pragma once

double critical_enhancement(double rho_m, double T);    // W/(m K)
double scaled_compressibility(double rho_m, double T);
double critical_enhancement_hc(double rho, double T);
