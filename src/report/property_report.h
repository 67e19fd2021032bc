#pragma once

// Prints the heading and one row (ITABLE 0) or the table rows of a state.
// Writes back P, D, T and TFINAL.
void property_report(double& P, double& D, double& T, int IUNITS, int ITABLE, int ISAT,
                     int ILV, double& TFINAL, double TINCR);

// The pressure of a saturated state at T: the vapour pressure at min(T, TC)
// (the equation is not meant for temperatures above TC, which the last step
// of a saturation table may pass by a hair), raised by 1.0E-5 MPa for the
// liquid (ILV 0) so that the density solver lands on the liquid side. This
// raised value is the pressure reported.
double saturated_state_pressure(double T, int ILV);
