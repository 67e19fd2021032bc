#include "dialogue/branches.h"

#include "dialogue/format.h"
#include "fluids/blocks.h"
#include "phase/density_solver.h"
#include "phase/state_check.h"
#include "phase/two_phase.h"
#include "phase/vapour_pressure.h"
#include "report/property_report.h"

namespace {

// Engineering input to internal units, each applied right after its read.
double psia_to_mpa(double value) { return (value / 14.695949) * 0.101325; }
double lbft3_to_moll(double value) { return (value * 16.01846371) / WM(); }
double degf_to_k(double value) { return ((value - 32.0) / 1.8) + 273.15; }
double degf_step_to_k(double value) { return value / 1.8; }

// The limits shown in the messages in the other unit system.
double k_to_degf(double T) { return ((T - 273.15) * 1.8) + 32.0; }
double mpa_to_psia(double P) { return (P * 14.695949) / 0.101325; }

void read3(double& a, double& b, double& c) {
  double* targets[] = {&a, &b, &c};
  read_free(targets, 3);
}

void read4(double& a, double& b, double& c, double& d) {
  double* targets[] = {&a, &b, &c, &d};
  read_free(targets, 4);
}

double read1() {
  double v = 0.0;
  double* targets[] = {&v};
  read_free(targets, 1);
  return v;
}

void saturation_temperature_range_message() {
  write_format(
      "(' FOR SATURATION ',F6.2,' < TEMP < ',F6.2,' K',/,           "
      "' OR ',F7.2,' < TEMP < ',F7.2,' F',/)",
      {TTP(), TC(), k_to_degf(TTP()), k_to_degf(TC())});
}

}  // namespace

// FLUIDPOINT: any two of P, D, T (IUNITS not 0 is metric). The zero tests
// use the converted values, so in engineering units 0 F is a temperature.
BranchExit fluid_point(DialogueState& s) {
  for (;;) {
    if (s.IUNITS != 0) {
      write_format("(' ENTER PRESSURE(MPA), DENSITY(MOL/L), AND TEMPERATURE(K)'  /)");
      read3(s.P, s.D, s.T);
    } else {
      write_format(
          "(' ENTER PRESSURE(PSIA), DENSITY(LB/CU FT), AND TEMPERATURE' '(F)',/)");
      read3(s.P, s.D, s.T);
      s.P = psia_to_mpa(s.P);
      s.D = lbft3_to_moll(s.D);
      s.T = degf_to_k(s.T);
    }
    if (s.P <= 0.0 && s.D <= 0.0) return BranchExit::Menu;
    // A point by P and D or by D and T is completed before the check; a
    // point by P and T is checked before its density is solved.
    bool by_pt = false;
    if (s.P > 0.0 && s.D > 0.0) {
      s.T = temperature_from_pd(s.P, s.D);
    } else if (s.P <= 0.0 && s.T != 0.0) {
      s.P = pressure_from_dt(s.D, s.T);
    } else {
      if (s.P == 0.0 || s.T == 0.0) return BranchExit::Menu;
      by_pt = true;
    }
    check_state(s.P, s.T, s.ISTAT);
    if (s.ISTAT <= 0) continue;
    if (by_pt) s.D = density_from_pt(s.P, s.T);
    property_report(s.P, s.D, s.T, s.IUNITS, 0, s.ISAT, s.ILV, s.TFINAL, s.TINCR);
  }
}

// SATT: saturation point by temperature, TTP <= T <= TC, then the question
// for more points (IMORE exactly 1 asks again).
BranchExit sat_t(DialogueState& s) {
  for (;;) {
    if (s.IUNITS == 1) {
      write_format("(' ENTER A TEMPERATURE(K)   0 RESTARTS THE PROGRAM'/)");
      s.T = read1();
    } else {
      write_format("(' ENTER A TEMPERATURE IN DEGREES F',/)");
      s.T = degf_to_k(read1());
    }
    if (s.T < 1.0E-6) return BranchExit::Menu;
    if (s.T > TC() || s.T < TTP()) {
      saturation_temperature_range_message();
      continue;
    }
    s.P = saturated_state_pressure(s.T, s.ILV);
    s.D = density_from_pt(s.P, s.T);
    property_report(s.P, s.D, s.T, s.IUNITS, 0, s.ISAT, s.ILV, s.TFINAL, s.TINCR);
    write_format("(' ENTER 1 FOR MORE OR 0 TO RESTART PROGRAM'/)");
    s.IMORE = read_free_int();
    if (s.IMORE != 1) return BranchExit::Menu;
  }
}

// SATP: saturation point by pressure, PTP <= P <= PC. The pressure reported
// is the vapour pressure at the saturation temperature, not the entry.
BranchExit sat_p(DialogueState& s) {
  for (;;) {
    if (s.IUNITS == 1) {
      write_format("(' ENTER A PRESSURE(MPA)   0 RESTARTS THE PROGRAM'/)");
      s.P = read1();
      if (s.P <= 0.0) return BranchExit::Menu;
    } else {
      write_format("(' ENTER A PRESSURE IN LB/SQ IN   0 RESTARTS THE PROGRAM'/)");
      const double value = read1();
      if (value <= 0.0) return BranchExit::Menu;
      s.P = psia_to_mpa(value);
    }
    if (s.P > PC() || s.P < PTP()) {
      write_format(
          "(' YOUR INPUT PRESSURE IS OUTSIDE THE RANGE OF SATURATION'   ' PRESSURES'"
          "/' FOR THIS FLUID THE RANGE IS ',F6.5,' TO ',F6.3,    ' MPA'"
          "/' OR ',F6.2,' TO ',F6.1,' PSIA'/'  TRY AGAIN',/)",
          {PTP(), PC(), mpa_to_psia(PTP()), mpa_to_psia(PC())});
      continue;
    }
    s.T = saturation_temperature(s.P);
    s.P = saturated_state_pressure(s.T, s.ILV);
    s.D = density_from_pt(s.P, s.T);
    property_report(s.P, s.D, s.T, s.IUNITS, 0, s.ISAT, s.ILV, s.TFINAL, s.TINCR);
  }
}

// SATTABLE: one saturation table from TSTART to TFINAL. The increment is
// tested as entered, before any conversion; no check that TFINAL >= TSTART.
BranchExit sat_table(DialogueState& s) {
  if (s.IUNITS == 1) {
    write_format(
        "(' ENTER A STARTING TEMPERATURE, A FINAL TEMPERATURE'       "
        "/' AND A TEMPERATURE INCREMENT IN KELVINS AND IN THAT ORDER',/)");
  } else {
    write_format(
        "('  ENTER A STARTING TEMPERATURE, A FINAL TEMPERATURE'       "
        "/' AND A TEMPERATURE INCREMENT, IN DEGREES F AND IN THAT ORDER'/)");
  }
  read3(s.TSTART, s.TFINAL, s.TINCR);
  if (s.TINCR <= 0.0) return BranchExit::Menu;
  if (s.IUNITS != 1) {
    s.TSTART = degf_to_k(s.TSTART);
    s.TFINAL = degf_to_k(s.TFINAL);
    s.TINCR = degf_step_to_k(s.TINCR);
  }
  if (s.TSTART < TTP() || s.TSTART > TC() || s.TFINAL < TTP() || s.TFINAL > TC()) {
    write_format(
        "(' FOR SATURATION,  ',F6.2,' < TEMP < ',F6.2,' K',/,         ,"
        "13X,'OR, ',F7.1,' < TEMP < ',F7.1,' F.  TRY AGAIN.',/)",
        {TTP(), TC(), k_to_degf(TTP()), k_to_degf(TC())});
    return BranchExit::Table;
  }
  s.T = s.TSTART;
  s.P = saturated_state_pressure(s.T, s.ILV);
  s.D = density_from_pt(s.P, s.T);
  property_report(s.P, s.D, s.T, s.IUNITS, 1, s.ISAT, s.ILV, s.TFINAL, s.TINCR);
  return BranchExit::Table;
}

// FLUIDTABLE: one isobaric table. Only the increment selects a restart; the
// first and the last temperature are checked, the ones between are not.
BranchExit fluid_table(DialogueState& s) {
  if (s.IUNITS == 1) {
    write_format(
        "(' ENTER A PRESSURE(MPA), A STARTING TEMPERATURE(K), A '    "
        "'FINAL TEMPERATURE AND A'/' TEMPERATURE INCREMENT'                "
        "' AND IN THAT ORDER, TO RESTART PROGRAM ENTER \"0,0,0,0\"',/)");
  } else {
    write_format(
        "(' ENTER PRESSURE(PSIA), STARTING TEMPERATURE(F), FINAL '    "
        "'TEMPERATURE AND A'/' TEMPERATURE INCREMENT'                     "
        "' AND IN THAT ORDER, TO RESTART PROGRAM ENTER \"0,0,0,0\"',/)");
  }
  read4(s.P, s.TSTART, s.TFINAL, s.TINCR);
  if (s.TINCR <= 0.0) return BranchExit::Menu;
  if (s.IUNITS != 1) {
    s.P = psia_to_mpa(s.P);
    s.TSTART = degf_to_k(s.TSTART);
    s.TFINAL = degf_to_k(s.TFINAL);
    s.TINCR = degf_step_to_k(s.TINCR);
  }
  s.T = s.TSTART;
  check_state(s.P, s.T, s.ISTAT);
  if (s.ISTAT <= 0) return BranchExit::Table;
  check_state(s.P, s.TFINAL, s.ISTAT);
  if (s.ISTAT <= 0) return BranchExit::Table;
  s.D = density_from_pt(s.P, s.T);
  property_report(s.P, s.D, s.T, s.IUNITS, 1, s.ISAT, s.ILV, s.TFINAL, s.TINCR);
  return BranchExit::Table;
}
