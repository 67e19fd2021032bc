/*
 * Storage for the global coefficient blocks, all zero at start; element 0 is the unused one.
 */
#include "fluids/blocks.h"

int    NFLUID = 0;
int    IFLAG[3] = {};
double FCON[9] = {};
double EOSDAT[53] = {};
double DIELMELT[13] = {};
double CPIG[34] = {};
double TRN[43] = {};
double DSAT[23] = {};
double SCAL[7] = {};
double HCCRIT[13] = {};
double HCX[4] = {};
double XTRA[4] = {};
double H2REF[3] = {};
