#pragma once

double saturated_liquid_density(double T);
double saturated_vapour_density(double T);
double saturated_liquid_density_hc(double T);
double saturated_vapour_density_hc(double T);
