// The coefficient blocks of one fluid as a value.
//
// Every block keeps its fixed size and 1-based layout (element 0 unused), so
// code reads EOSDAT[47] or f.TC() exactly as the block layout names it. The
// blocks are a value, filled once by the reader and only read afterwards,
// not global blocks rewritten by each fluid selection: so one loaded fluid
// can serve any number of callers at once (a program embedding the library
// with two fluids side by side, or states on several threads), and nothing
// in the computation writes shared state. What depends only on the fluid (the para-hydrogen
// ideal-gas sets, the correlation family, the printed columns) is derived
// once when the fluid is loaded.
#pragma once

namespace fluidprop::detail {

// The gas constant built into the caloric functions (the ideal-gas
// integrals, the residual heat capacities, the reference of H and S) and the
// dilute-gas conductivity, in J/(mol K). It is not the R of each equation of
// state, read from its coefficient file (Coefficients::R()): for oxygen
// (8.31411) and nitrogen trifluoride (8.31441) the two differ, and the
// difference is kept on purpose, as the program has always computed with
// both (the Gibbs energies h - T s of the two phases of those equations' own
// equilibrium then differ by about 2e-4 R T).
constexpr double kCaloricR = 8.31434;
// The same in MPa L/(mol K), the equation's units (8.31434 / 1000 exactly).
constexpr double kCaloricRInEquationUnits = kCaloricR / 1000.0;

// Which optional columns a property report prints after SOUND.
enum class Columns { NONE, DIEL_ONLY, VISC_COND, VISC_COND_DIEL };

struct Coefficients {
  int    IFLAG[3] = {};        // IFLAG[1] = IPH2, IFLAG[2] = IHC
  double FCON[9] = {};         // molar mass and critical-term constants
  double EOSDAT[53] = {};      // equation of state, vapour pressure, limits
  double DIELMELT[13] = {};    // DIEL(1..6) = 1..6, MELT(1..6) = 7..12
  double CPIG[34] = {};        // CPIG(I,J) is element I + 11(J-1)
  double TRN[43] = {};         // viscosity and conductivity
  double DSAT[23] = {};        // saturated densities
  double SCAL[7] = {};         // scaling law of the critical term
  double HCCRIT[13] = {};      // hydrocarbon critical term
  double HCX[4] = {};          // hydrocarbon molar mass, eps/k, sigma
  double XTRA[4] = {};         // read and kept, unused

  // Derived at load (load_fluid, load_fluid_file): a value filled by the
  // reader alone has none of these, and a copy whose CPIG or flags are
  // changed keeps the old ones until derive_ideal_gas_sets is run again.
  // The ideal-gas coefficient set (rows 1..11, 1-based) in
  // force at each temperature: set[0] from 140 K up (and for every fluid but
  // para-hydrogen the file's column 1, at every T), set[1] for
  // 40 K <= T < 140 K, set[2] below 40 K (para-hydrogen only).
  double ideal_gas_sets[3][12] = {};
  // The optional columns of the report in metric and in engineering units,
  // chosen by the menu number the fluid was selected with.
  Columns metric_columns = Columns::NONE;
  Columns engineering_columns = Columns::NONE;

  int IPH2() const { return IFLAG[1]; }
  int IHC() const { return IFLAG[2]; }

  double WM() const { return FCON[1]; }

  double G(int k) const { return EOSDAT[k]; }       // k = 1..32
  double R() const { return EOSDAT[33]; }           // MPa L/(mol K)
  double GAMMA() const { return EOSDAT[34]; }       // (L/mol)^2
  double VP(int i) const { return EOSDAT[34 + i]; } // i = 1..9
  double DLTP() const { return EOSDAT[44]; }
  double PC() const { return EOSDAT[45]; }
  double PTP() const { return EOSDAT[46]; }
  double TC() const { return EOSDAT[47]; }
  double TTP() const { return EOSDAT[48]; }
  double TMAX() const { return EOSDAT[49]; }
  double TMIN() const { return EOSDAT[50]; }
  double PMAX() const { return EOSDAT[51]; }
  double DC() const { return EOSDAT[52]; }

  double DIEL(int i) const { return DIELMELT[i]; }      // i = 1..6
  double MELT(int i) const { return DIELMELT[6 + i]; }  // i = 1..6

  double cpig(int i, int j) const { return CPIG[i + 11 * (j - 1)]; }  // CPIG(I,J)

  // The same elements for the reader, which fills a fresh value.
  int& IPH2() { return IFLAG[1]; }
  int& IHC() { return IFLAG[2]; }
  double& WM() { return FCON[1]; }
  double& G(int k) { return EOSDAT[k]; }
  double& R() { return EOSDAT[33]; }
  double& GAMMA() { return EOSDAT[34]; }
  double& VP(int i) { return EOSDAT[34 + i]; }
  double& DLTP() { return EOSDAT[44]; }
  double& PC() { return EOSDAT[45]; }
  double& PTP() { return EOSDAT[46]; }
  double& TC() { return EOSDAT[47]; }
  double& TTP() { return EOSDAT[48]; }
  double& TMAX() { return EOSDAT[49]; }
  double& TMIN() { return EOSDAT[50]; }
  double& PMAX() { return EOSDAT[51]; }
  double& DC() { return EOSDAT[52]; }
  double& DIEL(int i) { return DIELMELT[i]; }
  double& MELT(int i) { return DIELMELT[6 + i]; }
  double& cpig(int i, int j) { return CPIG[i + 11 * (j - 1)]; }
};

}  // namespace fluidprop::detail
