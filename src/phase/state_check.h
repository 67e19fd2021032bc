#pragma once

double melting_pressure(double T);
double melting_temperature(double p);
void check_state(double p, double T, int& status);
