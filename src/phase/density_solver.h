#pragma once

double density_from_pt(double p, double T);
double density_newton(double p, double T, double rho0);
void density_bracket(double p, double& rho, double T);
