#pragma once

double dielectric_constant(double p, double rho, double T);
double dielectric_constant_hc(double p, double rho, double T);
