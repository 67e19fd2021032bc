// The dialogue's policy: its completion, check and solve of a point, its
// saturated states and its table walk, as the console reports them.
#include <algorithm>

#include "phase/vapour_pressure.h"
#include "state/state.h"

namespace fluidprop::detail {

// A point by P and D or by D and T is completed before the check; a point
// by P and T is checked before its density is solved.
DialoguePoint dialogue_point(const Coefficients& f, InputPair pair, double a, double b) {
  DialoguePoint s{};
  switch (pair) {
    case InputPair::PT:
      s.P = a;
      s.T = b;
      s.verdict = check_state(f, s.P, s.T);
      if (s.verdict.accepted()) {
        s.density = density_from_pt(f, s.P, s.T);
        s.D = s.density.rho;
      }
      return s;
    case InputPair::DT:
      s.completion = pressure_from_dt(f, a, b);
      s.P = s.completion.value;
      s.D = s.completion.rho;
      s.T = b;
      break;
    case InputPair::PD:
      s.completion = temperature_from_pd(f, a, b);
      s.P = a;
      s.D = s.completion.rho;
      s.T = s.completion.value;
      break;
  }
  s.verdict = check_state(f, s.P, s.T);
  return s;
}

DialogueTableStart dialogue_table_start(const Coefficients& f, double P, double TSTART,
                                        double TFINAL) {
  DialogueTableStart s{};
  s.first = check_state(f, P, TSTART);
  if (!s.first.accepted()) return s;
  s.last = check_state(f, P, TFINAL);
  if (s.last.accepted()) s.density = density_from_pt(f, P, TSTART);
  return s;
}

double saturated_state_pressure(const Coefficients& f, double T, int ILV) {
  double P = vapour_pressure(f, std::min(T, f.TC()));
  if (ILV == 0) P = P + 1.0E-5;
  return P;
}

DialogueSaturated dialogue_saturated(const Coefficients& f, double T, int ILV) {
  const double P = saturated_state_pressure(f, T, ILV);
  return {P, T, density_from_pt(f, P, T)};
}

// From row 2 on the density is solved afresh: from scratch on the liquid
// side below TC, by Newton from the previous row's density otherwise. A
// saturation table (ISAT 0) takes each row's pressure from the vapour
// pressure at min(T, TC): the last step may end a hair above TC, where the
// vapour-pressure equation is undefined. A single point gives exactly one
// row whatever TINCR the dialogue left.
void walk_table(const Coefficients& f, double& P, double& D, double& T, int ITABLE, int ISAT,
                int ILV, double& TFINAL, double TINCR, TableVisitor& visitor) {
  if (ITABLE == 0) TFINAL = T - 1.0;
  for (int I = 1; I <= 500; ++I) {
    if (I > 1) {
      const DensitySolution s = (D >= f.DC() && T <= f.TC()) ? density_from_pt(f, P, T)
                                                             : density_newton(f, P, T, D);
      D = s.rho;
      visitor.solved(s, P, T);
    }
    visitor.row(P, D, T);
    T = T + TINCR;
    if (ITABLE == 0 || T > TFINAL + 0.01) break;
    if (ISAT == 0) P = saturated_state_pressure(f, T, ILV);
  }
}

}  // namespace fluidprop::detail
