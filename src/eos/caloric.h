#pragma once

double isochoric_heat_capacity(double rho, double T);   // J/(mol K)
double isobaric_heat_capacity(double rho, double T);    // J/(mol K)
double enthalpy(double P, double rho, double T);        // J/mol
double entropy(double rho, double T);                   // J/(mol K)
double speed_of_sound(double rho, double T);            // m/s
