#pragma once

// Prints the heading and one row (ITABLE 0) or the table rows of a state.
// Writes back P, D, T and TFINAL.
void property_report(double& P, double& D, double& T, int IUNITS, int ITABLE, int ISAT,
                     int ILV, double& TFINAL, double TINCR);
