// Critical enhancement of the thermal conductivity:
//   lambda_c = kB T^2 (dP/dT)^2 sqrt(K_T/(n kB T)) / (6 pi eta xi) * damping,
// K_T from the equation of state away from the critical point and from a
// scaled equation close to it. General family in cgs units, hydrocarbon
// family in SI units.
#include "transport/critical_enhancement.h"

#include <cfloat>
#include <cmath>

#include "eos/pressure_function.h"
#include "fluids/fluid.h"
#include "transport/viscosity.h"

namespace fluidprop::detail {

namespace {

const double NA = 6.0225e+23;   // 1/mol
const double KB = 1.38054e-16;  // erg/K
const double PI = 3.14159;      // the value the correlations were fitted with

}  // namespace

// General family, rho_m in g/cm3:
//   lambda' = kB T^2 pT^2 s / (6 pi eta l sqrt(n kB T)), n = rho_m NA/M,
//   l = FCON6 FCON3 sqrt(n FCON3^3 FCON2/T), s = K_T^0.5,
//   result lambda' exp(z)/1e5 W/(m K), z = max(-100, -18.66 dT^2 - 4.25 drho^4).
// Points the correlation leaves open:
// - zero density: 0, the limit (lambda' falls as rho_m^0.5);
// - no critical term in the file (FCON(4) or FCON(5) zero, or a zero
//   correlation length as for ethylene): 0;
// - dP/drho <= 0 (mechanically unstable state): replaced by 1 in cgs units,
//   for a zero as for a negative value, so the compressibility is large but
//   finite.
double critical_enhancement(const Coefficients& f, double rho_m, double T) {
  if (!has_critical_enhancement(f, rho_m)) return 0.0;
  const double rho = (rho_m * 1000.0) / f.WM();
  const double pt = pressure_value(f, rho, T, 3);
  const double dpdrho = pressure_value(f, rho, T, 2);
  return critical_enhancement_from(f, critical_constants(f), rho_m, T,
                                   {dpdrho, pt, viscosity(f, rho, T)});
}

CriticalConstants critical_constants(const Coefficients& f) {
  return {f.FCON[6] * std::sqrt(f.FCON[2]), std::pow(f.FCON[3], 2.5), std::sqrt(NA / f.WM())};
}

bool has_critical_enhancement(const Coefficients& f, double rho_m) {
  return rho_m > 0.0 && f.FCON[4] > 0.0 && f.FCON[5] > 0.0;
}

double critical_enhancement_from(const Coefficients& f, const CriticalConstants& k, double rho_m, double T,
                                 const CriticalInputs& in) {
  const double M = f.WM();
  const double tcf = f.FCON[4];
  const double rhomc = f.FCON[5];
  if (!has_critical_enhancement(f, rho_m)) return 0.0;
  const double drho = std::fabs(rho_m - rhomc) / rhomc;
  const double dt = std::fabs(T - tcf) / tcf;
  const double ell = (k.length_factor * (std::sqrt(rho_m) * k.fcon3_power * k.na_root)) / std::sqrt(T);
  const double pt = in.dPdT * 1e7;
  double prho = ((1000.0 * in.dPdrho) * 1e7) / M;
  if (prho <= 0.0) prho = 1.0;
  const double eta = in.viscosity * 1e-05;
  double s;
  if (drho <= 0.25 && dt <= 0.025)
    s = scaled_compressibility(f, rho_m, T);
  else
    s = 1.0 / std::pow(rho_m * prho, 0.5);
  const double n = (((pt * pt) * (T * T)) * KB) * s;
  const double q = ((std::sqrt(rho_m) * std::sqrt(T * KB)) * k.na_root) * ell;
  const double denominator = ((q * 6.0) * PI) * eta;
  if (!(denominator > 0.0)) return 0.0;
  const double lambda = n / denominator;
  const double tr = (T - tcf) / tcf;
  const double dr = (rho_m - rhomc) / rhomc;
  double z = -(18.66 * (tr * tr)) - 4.25 * ((dr * dr) * (dr * dr));
  if (z < -100.0) z = -100.0;
  return (lambda * std::exp(z)) / 100000.0;
}

// Square root of K_T in (cm^2/dyn)^0.5 from the scaled equation
//   K* = 1/(rho*^2 q), q = (delta h - (x/beta) h') d^(delta-1),
//   h = E1 y (1 + E2 y^(2 beta))^((gamma-1)/(2 beta)), y = 1 + x/x0,
//   x = tau/d^(1/beta), result (K*/(FCON7 1e7))^0.5.
// The reduced distances are the absolute ones, tau = |T - Tc|/Tc and
// d = |rho_m - rho_mc|/rho_mc, as in the hydrocarbon form and as SCAL was
// fitted: the scaled form is symmetric about the critical point and has no
// coexistence curve of its own (the equation of state places the phases), so
// x >= 0 and y >= 1. A signed tau would take the two-phase side below Tc to
// x < -x0, where y^(2 beta) has no value.
// On the critical isochore (d = 0) q is its limit under delta = 1 + gamma/beta,
// q = E1 E2^((gamma-1)/(2 beta)) (tau/x0)^gamma, the power law K* ~ tau^-gamma;
// at the critical point itself tau is held at DBL_EPSILON (a large finite
// value: K_T diverges there). Outside its domain (zero density, or no scaled
// equation in the file: x0, beta, E1 or FCON(7) not positive) the result is 0.
double scaled_compressibility(const Coefficients& f, double rho_m, double T) {
  const double beta = f.SCAL[1];
  const double x0 = f.SCAL[2];
  const double delta = f.SCAL[3];
  const double e1 = f.SCAL[4];
  const double e2 = f.SCAL[5];
  const double gamma = f.SCAL[6];
  const double tcf = f.FCON[4];
  const double rhomc = f.FCON[5];
  if (!(rho_m > 0.0) || !(tcf > 0.0) || !(rhomc > 0.0) || !(x0 > 0.0) || !(beta > 0.0) ||
      !(e1 > 0.0) || !(f.FCON[7] > 0.0))
    return 0.0;
  const double rs = rho_m / rhomc;
  const double tau = std::fabs(T - tcf) / tcf;
  const double d = std::fabs(rho_m - rhomc) / rhomc;
  double q;
  if (d == 0.0) {
    const double t = tau > DBL_EPSILON ? tau : DBL_EPSILON;
    q = e1 * std::pow(e2, (gamma - 1.0) / (beta * 2.0)) * std::pow(t / x0, gamma);
  } else {
    const double x = tau / std::pow(d, 1.0 / beta);
    const double y = (x0 + x) / x0;
    const double yy = std::pow(y, beta * 2.0);
    const double u = e2 * yy + 1.0;
    const double w = std::pow(u, (gamma - 1.0) / (beta * 2.0));
    const double h = (e1 * y) * w;
    const double hp = (e1 / x0) * w + ((((gamma - 1.0) / x0) * e1) * e2) *
                                          std::pow(u, ((gamma - 1.0) - beta * 2.0) / (beta * 2.0)) *
                                          yy;
    q = (delta * h - (x / beta) * hp) * std::pow(d, delta - 1.0);
  }
  if (!(q > 0.0)) return 0.0;
  const double kstar = 1.0 / ((rs * rs) * q);
  return std::pow(kstar / (f.FCON[7] * 1e7), 0.5);
}

// Hydrocarbon family, rho in mol/L:
//   lambda_c = A1 A2/Pc (T PT/rho*)^2 chi*^m exp(-z)/(6 pi xi0 eta),
//   z = min(100, cT dT^4 + crho drho^4), chi* the reduced compressibility
//   (critical isochore power law; equation of state; scaled equation).
// Points the correlation leaves open:
// - zero density: 0, the limit (chi* falls with rho);
// - the critical point (rho = DC, T = TC): dT held at DBL_EPSILON, a large
//   finite value (the enhancement diverges there);
// - dP/drho <= 0 in the equation-of-state case: replaced by 1 Pa L/mol, as
//   the general family does, so chi* stays positive and large.
double critical_enhancement_hc(const Coefficients& f, double rho, double T) {
  if (!(rho > 0.0)) return 0.0;
  const double eta = viscosity_hc(f, rho, T);
  const double dpdrho = pressure_value(f, rho, T, 2);
  const double dpdt = pressure_value(f, rho, T, 3);
  return critical_enhancement_hc_from(f, rho, T, dpdrho, dpdt, eta);
}

double critical_enhancement_hc_from(const Coefficients& f, double rho, double T, double dPdrho, double dPdT,
                                    double viscosity) {
  const double e2 = f.HCCRIT[1];
  const double gamma = f.HCCRIT[2];
  const double beta = f.HCCRIT[3];
  const double delta = f.HCCRIT[4];
  const double a1 = f.HCCRIT[5];
  const double e1 = f.HCCRIT[6];
  const double x0 = f.HCCRIT[7];
  const double xi0 = f.HCCRIT[8];
  const double ct = f.HCCRIT[9];
  const double crho = f.HCCRIT[10];
  const double m = f.HCCRIT[11];
  const double a2 = f.HCCRIT[12];
  if (!(rho > 0.0)) return 0.0;
  const double pc = f.PC() * 1000000.0;
  const double drho = std::fabs(rho - f.DC()) / f.DC();
  const double dt = std::fabs(T - f.TC()) / f.TC();
  double z = ct * std::pow(dt, 4.0) + crho * std::pow(drho, 4.0);
  if (z > 100.0) z = 100.0;
  const double damping = std::exp(-z);
  const double rs = rho / f.DC();
  const double eta = viscosity * 1e-06;
  double prho = dPdrho * 1000000.0;
  const double pt = dPdT * 1000000.0;
  double chi;
  if (drho == 0.0) {
    const double t = dt > DBL_EPSILON ? dt : DBL_EPSILON;
    chi = std::pow(t, -gamma) *
          ((std::pow(x0, gamma) / e1) * std::pow((e2 + 1.0) / e2, (gamma - 1.0) / (beta * 2.0)));
  } else if (drho > 0.25 || dt >= 0.03) {
    if (prho <= 0.0) prho = 1.0;
    chi = (rho * pc) / ((f.DC() * f.DC()) * prho);
  } else {
    const double x = dt / std::pow(drho, 1.0 / beta);
    const double y = (x0 + x) / x0;
    const double yy = std::pow(y, beta * 2.0);
    const double w = std::pow((e2 + 1.0) / (e2 * yy + 1.0), (gamma - 1.0) / (beta * 2.0));
    chi = (w * std::pow(drho, -gamma / beta)) /
          (e1 * (delta + ((y - 1.0) * ((delta - 1.0 / beta) + e2 * yy)) / (e2 * yy + 1.0)));
  }
  const double g = std::pow(chi, m);
  const double tp = (T * pt) / rs;
  return ((((a2 * a1) / pc) * (tp * tp)) * g * damping) / (((xi0 * 6.0) * PI) * eta);
}

}  // namespace fluidprop::detail
