#pragma once

#include "fluids/fluid.h"

double isochoric_heat_capacity(const Fluid& f, double rho, double T);   // J/(mol K)
double isobaric_heat_capacity(const Fluid& f, double rho, double T);    // J/(mol K)
double enthalpy(const Fluid& f, double P, double rho, double T);        // J/mol
double entropy(const Fluid& f, double rho, double T);                   // J/(mol K)
double speed_of_sound(const Fluid& f, double rho, double T);            // m/s
