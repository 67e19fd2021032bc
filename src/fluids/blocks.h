// Coefficient blocks of the selected fluid.
//
// Global, fixed-size and 1-based: element 0 of every array is unused, so code
// reads EOSDAT[47] exactly as the block layout names it. Every block is
// rewritten by select_fluid; the hydrocarbon-only blocks (HCCRIT, HCX, DSAT[22])
// only when IHC() == 1. Named elements have one spelling each: the inline
// accessors below.
#pragma once

extern int    NFLUID;        // block FLUIDNO: menu number as typed
extern int    IFLAG[3];      // IFLAG[1] = IPH2, IFLAG[2] = IHC
extern double FCON[9];       // molar mass and critical-term constants
extern double EOSDAT[53];    // equation of state, vapour pressure, limits
extern double DIELMELT[13];  // DIEL(1..6) = 1..6, MELT(1..6) = 7..12
extern double CPIG[34];      // CPIG(I,J) is element I + 11(J-1)
extern double TRN[43];       // viscosity and conductivity
extern double DSAT[23];      // saturated densities
extern double SCAL[7];       // scaling law of the critical term
extern double HCCRIT[13];    // hydrocarbon critical term
extern double HCX[4];        // hydrocarbon molar mass, eps/k, sigma
extern double XTRA[4];       // read and kept, unused
extern double H2REF[3];      // para-hydrogen work area of the ideal-gas set-up

inline int& IPH2() { return IFLAG[1]; }
inline int& IHC() { return IFLAG[2]; }

inline double& WM() { return FCON[1]; }

inline double& G(int k) { return EOSDAT[k]; }      // k = 1..32
inline double& R() { return EOSDAT[33]; }          // MPa L/(mol K)
inline double& GAMMA() { return EOSDAT[34]; }      // (L/mol)^2
inline double& VP(int i) { return EOSDAT[34 + i]; } // i = 1..9
inline double& DLTP() { return EOSDAT[44]; }
inline double& PC() { return EOSDAT[45]; }
inline double& PTP() { return EOSDAT[46]; }
inline double& TC() { return EOSDAT[47]; }
inline double& TTP() { return EOSDAT[48]; }
inline double& TMAX() { return EOSDAT[49]; }
inline double& TMIN() { return EOSDAT[50]; }
inline double& PMAX() { return EOSDAT[51]; }
inline double& DC() { return EOSDAT[52]; }

inline double& DIEL(int i) { return DIELMELT[i]; }     // i = 1..6
inline double& MELT(int i) { return DIELMELT[6 + i]; } // i = 1..6

inline double& cpig(int i, int j) { return CPIG[i + 11 * (j - 1)]; } // CPIG(I,J)
