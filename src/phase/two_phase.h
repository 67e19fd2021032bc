#pragma once

double pressure_from_dt(double& rho, double T);
double temperature_from_pd(double p, double& rho);
