#include "dialogue/branches.h"

#include "phase/vapour_pressure.h"
#include "report/messages.h"
#include "report/property_report.h"
#include "report/units.h"
#include "state/state.h"

namespace fluidprop::detail {

namespace {

void read3(Console& con, double& a, double& b, double& c) {
  double* targets[] = {&a, &b, &c};
  read_free(con, targets, 3);
}

void read4(Console& con, double& a, double& b, double& c, double& d) {
  double* targets[] = {&a, &b, &c, &d};
  read_free(con, targets, 4);
}

double read1(Console& con) {
  double v = 0.0;
  double* targets[] = {&v};
  read_free(con, targets, 1);
  return v;
}

// The failure message of a density solve.
void report_solve(DialogueState& s, const DensitySolution& d, double p, double T) {
  write_message(s.console, failure_message(d, p, T));
}

// The messages of a completed point in the order they arise: the failures
// of the saturated-density solves, then the coexistence notice.
void report_completion(DialogueState& s, const Completion& c) {
  for (const Message& m : completion_messages(c).m) write_message(s.console, m);
}

// The state check's outcome: ISTAT 1 accepted, 0 rejected after its message.
void report_verdict(DialogueState& s, const StateVerdict& v) {
  s.ISTAT = v.accepted() ? 1 : 0;
  write_message(s.console, verdict_message(s.fluid, v));
}

// A saturated state at s.T for s.ILV, its failure message printed.
void saturated(DialogueState& s) {
  const DialogueSaturated sat = dialogue_saturated(s.fluid, s.T, s.ILV);
  s.P = sat.P;
  s.D = sat.density.rho;
  report_solve(s, sat.density, s.P, s.T);
}

void report(DialogueState& s, int ITABLE) {
  property_report(s.console, s.fluid, s.P, s.D, s.T, s.IUNITS, ITABLE, s.ISAT, s.ILV, s.TFINAL,
                  s.TINCR);
}

}  // namespace

// FLUIDPOINT: any two of P, D, T (IUNITS not 0 is metric). The zero tests
// use the converted values, so in engineering units 0 F is a temperature.
BranchExit fluid_point(DialogueState& s) {
  Console& c = s.console;
  for (;;) {
    if (s.IUNITS != 0) {
      write_format(c, "(' ENTER PRESSURE(MPA), DENSITY(MOL/L), AND TEMPERATURE(K)'  /)");
      read3(c, s.P, s.D, s.T);
    } else {
      write_format(c,
          "(' ENTER PRESSURE(PSIA), DENSITY(LB/CU FT), AND TEMPERATURE' '(F)',/)");
      read3(c, s.P, s.D, s.T);
      s.P = psia_to_mpa(s.P);
      s.D = lbft3_to_moll(s.D, s.fluid.WM());
      s.T = degf_to_k(s.T);
    }
    if (s.P <= 0.0 && s.D <= 0.0) return BranchExit::Menu;
    InputPair pair;
    double a, b;
    if (s.P > 0.0 && s.D > 0.0) {
      pair = InputPair::PD, a = s.P, b = s.D;
    } else if (s.P <= 0.0 && s.T != 0.0) {
      pair = InputPair::DT, a = s.D, b = s.T;
    } else {
      if (s.P == 0.0 || s.T == 0.0) return BranchExit::Menu;
      pair = InputPair::PT, a = s.P, b = s.T;
    }
    const DialoguePoint point = dialogue_point(s.fluid, pair, a, b);
    if (pair != InputPair::PT) report_completion(s, point.completion);
    s.P = point.P;
    s.T = point.T;
    if (pair != InputPair::PT) s.D = point.D;
    report_verdict(s, point.verdict);
    if (s.ISTAT <= 0) continue;
    if (pair == InputPair::PT) {
      s.D = point.D;
      report_solve(s, point.density, s.P, s.T);
    }
    report(s, 0);
  }
}

// SATT: saturation point by temperature, TTP <= T <= TC, then the question
// for more points (IMORE exactly 1 asks again).
BranchExit sat_t(DialogueState& s) {
  Console& c = s.console;
  for (;;) {
    if (s.IUNITS == 1) {
      write_format(c, "(' ENTER A TEMPERATURE(K)   0 RESTARTS THE PROGRAM'/)");
      s.T = read1(c);
    } else {
      write_format(c, "(' ENTER A TEMPERATURE IN DEGREES F',/)");
      s.T = degf_to_k(read1(c));
    }
    if (s.T < 1.0E-6) return BranchExit::Menu;
    if (s.T > s.fluid.TC() || s.T < s.fluid.TTP()) {
      write_message(c, saturation_temperature_range_message(s.fluid));
      continue;
    }
    saturated(s);
    report(s, 0);
    write_format(c, "(' ENTER 1 FOR MORE OR 0 TO RESTART PROGRAM'/)");
    s.IMORE = read_free_int(c);
    if (s.IMORE != 1) return BranchExit::Menu;
  }
}

// SATP: saturation point by pressure, PTP <= P <= PC. The pressure reported
// is the vapour pressure at the saturation temperature, not the entry.
BranchExit sat_p(DialogueState& s) {
  Console& c = s.console;
  for (;;) {
    if (s.IUNITS == 1) {
      write_format(c, "(' ENTER A PRESSURE(MPA)   0 RESTARTS THE PROGRAM'/)");
      s.P = read1(c);
      if (s.P <= 0.0) return BranchExit::Menu;
    } else {
      write_format(c, "(' ENTER A PRESSURE IN LB/SQ IN   0 RESTARTS THE PROGRAM'/)");
      const double value = read1(c);
      if (value <= 0.0) return BranchExit::Menu;
      s.P = psia_to_mpa(value);
    }
    if (s.P > s.fluid.PC() || s.P < s.fluid.PTP()) {
      write_message(c, saturation_pressure_range_message(s.fluid));
      continue;
    }
    s.T = saturation_temperature(s.fluid, s.P);
    saturated(s);
    report(s, 0);
  }
}

// SATTABLE: one saturation table from TSTART to TFINAL. The increment is
// tested as entered, before any conversion; no check that TFINAL >= TSTART.
BranchExit sat_table(DialogueState& s) {
  Console& c = s.console;
  const Coefficients& f = s.fluid;
  if (s.IUNITS == 1) {
    write_format(c,
        "(' ENTER A STARTING TEMPERATURE, A FINAL TEMPERATURE'       "
        "/' AND A TEMPERATURE INCREMENT IN KELVINS AND IN THAT ORDER',/)");
  } else {
    write_format(c,
        "('  ENTER A STARTING TEMPERATURE, A FINAL TEMPERATURE'       "
        "/' AND A TEMPERATURE INCREMENT, IN DEGREES F AND IN THAT ORDER'/)");
  }
  read3(c, s.TSTART, s.TFINAL, s.TINCR);
  if (s.TINCR <= 0.0) return BranchExit::Menu;
  if (s.IUNITS != 1) {
    s.TSTART = degf_to_k(s.TSTART);
    s.TFINAL = degf_to_k(s.TFINAL);
    s.TINCR = degf_step_to_k(s.TINCR);
  }
  if (s.TSTART < f.TTP() || s.TSTART > f.TC() || s.TFINAL < f.TTP() || s.TFINAL > f.TC()) {
    write_message(c, saturation_table_range_message(f));
    return BranchExit::Table;
  }
  s.T = s.TSTART;
  saturated(s);
  report(s, 1);
  return BranchExit::Table;
}

// FLUIDTABLE: one isobaric table. Only the increment selects a restart; the
// first and the last temperature are checked, the ones between are not.
BranchExit fluid_table(DialogueState& s) {
  Console& c = s.console;
  if (s.IUNITS == 1) {
    write_format(c,
        "(' ENTER A PRESSURE(MPA), A STARTING TEMPERATURE(K), A '    "
        "'FINAL TEMPERATURE AND A'/' TEMPERATURE INCREMENT'                "
        "' AND IN THAT ORDER, TO RESTART PROGRAM ENTER \"0,0,0,0\"',/)");
  } else {
    write_format(c,
        "(' ENTER PRESSURE(PSIA), STARTING TEMPERATURE(F), FINAL '    "
        "'TEMPERATURE AND A'/' TEMPERATURE INCREMENT'                     "
        "' AND IN THAT ORDER, TO RESTART PROGRAM ENTER \"0,0,0,0\"',/)");
  }
  read4(c, s.P, s.TSTART, s.TFINAL, s.TINCR);
  if (s.TINCR <= 0.0) return BranchExit::Menu;
  if (s.IUNITS != 1) {
    s.P = psia_to_mpa(s.P);
    s.TSTART = degf_to_k(s.TSTART);
    s.TFINAL = degf_to_k(s.TFINAL);
    s.TINCR = degf_step_to_k(s.TINCR);
  }
  s.T = s.TSTART;
  const DialogueTableStart start = dialogue_table_start(s.fluid, s.P, s.T, s.TFINAL);
  report_verdict(s, start.first);
  if (s.ISTAT <= 0) return BranchExit::Table;
  report_verdict(s, start.last);
  if (s.ISTAT <= 0) return BranchExit::Table;
  s.D = start.density.rho;
  report_solve(s, start.density, s.P, s.T);
  report(s, 1);
  return BranchExit::Table;
}

}  // namespace fluidprop::detail
