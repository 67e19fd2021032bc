// Viscosity of both correlation families, and the general-family term
// families shared with the thermal conductivity.
//
// The general family works in mass density (g/cm3); the three term families
// (dilute gas, first density, excess) each have one formula, and the
// viscosity and conductivity members differ only in the slice of TRN they
// read. The slices are passed as 1-based views: c[1] is the first
// coefficient of the member.
#include "transport/viscosity.h"

#include <cmath>

#include "fluids/fluid.h"

namespace fluidprop::detail {

namespace {

// Collision-integral coefficients of the hydrocarbon dilute gas, 1-based.
const double COLL[10] = {0.0,
                         -3.0328138281,
                         16.918880086,
                         -37.189364917,
                         41.288861858,
                         -24.61592114,
                         8.9488430959,
                         -1.8739245042,
                         0.2096610139,
                         -0.0096570437074};

// (f1 + f2 (f3 - ln(T/f4))^2) rho_m
double first_density_term(const double* f, double rho_m, double T) {
  return first_density_coefficient(f, T) * rho_m;
}

double excess_of(const double* e, double rho_m, double T) {
  return excess_term(e, rho_m, T, excess_powers(rho_m, T));
}

}  // namespace

DilutePowers dilute_powers(double T) { return {std::pow(T, -(4.0 / 3.0)), std::pow(T, 1.0 / 3.0)}; }

// S(T) = sum_{i=1..9} c_i T^((i-4)/3), by stepping the power up by T^(1/3).
double dilute_sum(const double* c, const DilutePowers& p) {
  double w = p.w0;
  double s = 0.0;
  for (int i = 1; i <= 9; ++i) {
    w = w * p.q;
    s = c[i] * w + s;
  }
  return s;
}

// f1 + f2 (f3 - ln(T/f4))^2: the density coefficient of the first-density
// term, the same in both families.
double first_density_coefficient(const double* f, double T) {
  return first_density_coefficient_of_log(f, std::log(T / f[4]));
}

double first_density_coefficient_of_log(const double* f, double log_T_f4) {
  const double l = f[3] - log_T_f4;
  return f[1] + f[2] * (l * l);
}

ExcessPowers excess_powers(double rho_m, double T) {
  return {std::pow(rho_m, 0.5), std::pow(rho_m, 0.1), std::pow(T, 1.5)};
}

// exp(A) - exp(B) with theta = ((rho_m - e8)/e8) rho_m^0.5, r = rho_m^0.1,
// A = e1 + e2 theta + e3 r + e4 theta/T^2 + e5 r/T^1.5 + e6/T + e7 theta/T,
// B = e1 + e6/T. At rho_m = 0, theta and r vanish, A == B and the term is 0.
double excess_term(const double* e, double rho_m, double T, const ExcessPowers& p) {
  const double theta = ((rho_m - e[8]) / e[8]) * p.root;
  const double r = p.tenth;
  const double a = e[1] + e[2] * theta + e[3] * r + e[4] * theta / (T * T) + e[5] * r / p.T15 +
                   e[6] / T + e[7] * theta / T;
  const double b = e[1] + e[6] / T;
  return std::exp(a) - std::exp(b);
}

double dilute_viscosity(const Coefficients& f, double T) { return dilute_sum(f.TRN + 0, dilute_powers(T)); }
double dilute_conductivity(const Coefficients& f, double T) {
  return dilute_sum(f.TRN + 9, dilute_powers(T));
}

double viscosity_first_density(const Coefficients& f, double rho_m, double T) {
  return first_density_term(f.TRN + 18, rho_m, T);
}
double conductivity_first_density(const Coefficients& f, double rho_m, double T) {
  return first_density_term(f.TRN + 22, rho_m, T);
}

double viscosity_excess(const Coefficients& f, double rho_m, double T) { return excess_of(f.TRN + 26, rho_m, T); }
double conductivity_excess(const Coefficients& f, double rho_m, double T) { return excess_of(f.TRN + 34, rho_m, T); }

// eta = (first density + dilute gas) + excess.
double viscosity_from(const Coefficients& f, double rho_m, double T, double first_coefficient,
                      double dilute, const ExcessPowers& p) {
  return (first_coefficient * rho_m + dilute) + excess_term(f.TRN + 26, rho_m, T, p);
}

// eta in micro-Pa s; the hydrocarbon family takes the molar density as it is.
double viscosity(const Coefficients& f, double rho, double T) {
  if (f.IHC() == 1) return viscosity_hc(f, rho, T);
  const double rho_m = rho * f.WM() / 1000.0;
  return viscosity_from(f, rho_m, T, first_density_coefficient(f.TRN + 18, T), dilute_viscosity(f, T),
                        excess_powers(rho_m, T));
}

// eta0 = 2.6693 sqrt(M T)/(sigma^2 Omega(T*)), T* = T/(eps/k),
// 1/Omega = sum COLL(i) T*^((i-4)/3); eta1 = f1 + f2 (f3 - ln(T/f4))^2.
LowDensityHc low_density_parts_hc(const Coefficients& f, double T) {
  const double tstar = T / f.HCX[2];
  double w = 1.0 / tstar;
  const double q = std::pow(tstar, 1.0 / 3.0);
  double s = 0.0;
  for (int i = 1; i <= 9; ++i) {
    s = COLL[i] * w + s;
    w = w * q;
  }
  const double omega = 1.0 / s;
  const double eta0 = (std::sqrt(f.HCX[1] * T) * 2.6693) / ((f.HCX[3] * f.HCX[3]) * omega);
  return {eta0, first_density_coefficient(f.TRN + 18, T)};
}

// eta = (exp(u rho^0.1 + v theta) - 1) exp(a1 + a2/T) + eta0 + eta1 rho with
// u = a3 + a4 T^-1.5, v = a5 + a6/T + a7 T^-2, theta = ((rho - DC)/DC) rho^0.5.
double viscosity_hc_from(const Coefficients& f, double rho, double T, const LowDensityHc& low) {
  const double* a = f.TRN + 26;
  const double l = rho * low.eta1 + low.eta0;
  const double u = a[3] + a[4] * std::pow(T, -(3.0 / 2.0));
  const double v = (a[5] + a[6] / T) + a[7] * std::pow(T, -2.0);
  const double e = std::exp(a[1] + a[2] / T);
  const double theta = ((rho - f.DC()) / f.DC()) * std::pow(rho, 0.5);
  return ((std::exp(u * std::pow(rho, 0.1) + v * theta) - 1.0) * e) + l;
}

double viscosity_hc(const Coefficients& f, double rho, double T) {
  return viscosity_hc_from(f, rho, T, low_density_parts_hc(f, T));
}

// eta0 + eta1 rho.
double low_density_viscosity_hc(const Coefficients& f, double rho, double T) {
  const LowDensityHc low = low_density_parts_hc(f, T);
  return rho * low.eta1 + low.eta0;
}

}  // namespace fluidprop::detail
