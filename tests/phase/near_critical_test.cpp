// The band just below the critical temperature, 0.99999 VP(8) < T < TC,
// where the first estimate is the supercritical one but the isotherm can
// still have a vapour and a liquid root. For pressures on both sides of
// p_sat(T) the solvers return a positive, stable root of the equation of
// state: the vapour root (the first crossing of p from zero density up) at
// p <= p_sat(T), else the liquid root (the first crossing from DLTP down).
// That root lies on the side of DC that the vapour pressure asks for
// whenever the isotherm has a root on that side at all; where the fitted
// vapour pressure lies outside the pressure range of the isotherm's loop,
// the isotherm has one root only, and that is the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/fluid_fixture.h"
#include "phase/density_solver.h"
#include "phase/vapour_pressure.h"
#include "phase_helpers.h"

using namespace fluidprop::detail;

namespace {

// An isotherm on a grid that is fine (2e-5 DC) from 0.8 DC to 1.2 DC, where
// the loops of this band lie, and coarse elsewhere, from zero density up to
// DLTP; with the highest pressure up to each grid density and the lowest
// from it on.
struct Isotherm {
  std::vector<double> rho, max_up_to, min_from;
};

Isotherm isotherm(const Coefficients& f, double T) {
  Isotherm iso;
  for (int i = 1; i <= 400; ++i) iso.rho.push_back(0.8 * f.DC() * i / 400);
  for (int i = 1; i <= 20000; ++i) iso.rho.push_back(0.8 * f.DC() + 0.4 * f.DC() * i / 20000);
  for (int i = 1; i <= 400; ++i) iso.rho.push_back(1.2 * f.DC() + (f.DLTP() - 1.2 * f.DC()) * i / 400);
  const std::size_t n = iso.rho.size();
  std::vector<double> p(n);
  for (std::size_t i = 0; i < n; ++i) p[i] = eos_pressure(f, iso.rho[i], T);
  iso.max_up_to = p;
  iso.min_from = p;
  for (std::size_t i = 1; i < n; ++i) iso.max_up_to[i] = std::fmax(iso.max_up_to[i - 1], p[i]);
  for (std::size_t i = n - 1; i-- > 0;) iso.min_from[i] = std::fmin(iso.min_from[i + 1], p[i]);
  return iso;
}

// The highest pressure of the isotherm's grid at densities up to hi (0 when
// none), and the lowest at densities from lo on up to DLTP.
double highest_up_to(const Isotherm& iso, double hi) {
  const auto k = std::upper_bound(iso.rho.begin(), iso.rho.end(), hi) - iso.rho.begin();
  return k == 0 ? 0.0 : iso.max_up_to[static_cast<std::size_t>(k - 1)];
}
double lowest_from(const Isotherm& iso, double lo) {
  const auto k = std::lower_bound(iso.rho.begin(), iso.rho.end(), lo) - iso.rho.begin();
  return k == static_cast<long>(iso.rho.size()) ? INFINITY
                                                 : iso.min_from[static_cast<std::size_t>(k)];
}

std::vector<double> band_temperatures(const Coefficients& f) {
  const double lo = 0.99999 * f.VP(8), hi = f.TC();
  std::vector<double> t = {std::nextafter(lo, hi), std::nextafter(hi, lo)};
  const int n = 12;
  for (int i = 1; i < n; ++i) t.push_back(lo + (hi - lo) * i / n);
  return t;
}

// The solvers at T for pressures on both sides of p_sat(T): density_from_pt
// and a table row's Newton from a previous density on either side of DC.
// Returns the number of pressures whose asked side has no root at all.
int check_isotherm(int fluid, double T) {
  const Coefficients& f = test_fluid(fluid);
  const Isotherm iso = isotherm(f, T);
  const double ps = vapour_pressure(f, T);
  std::vector<double> pressures = {ps};
  for (double e : {1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2}) {
    pressures.push_back(ps * (1 - e));
    pressures.push_back(ps * (1 + e));
  }
  int asked_side_has_no_root = 0;
  for (double p : pressures) {
    const bool vapour = p <= ps;
    // The isotherm starts below p at zero density and ends above it at DLTP.
    if (vapour ? highest_up_to(iso, f.DC()) < p : lowest_from(iso, f.DC()) > p)
      ++asked_side_has_no_root;
    const DensitySolution from_pt = density_from_pt(f, p, T);
    const DensitySolution newton_below = density_newton(f, p, T, 0.9 * f.DC());
    const DensitySolution newton_above = density_newton(f, p, T, 1.1 * f.DC());
    for (const DensitySolution& s : {from_pt, newton_below, newton_above}) {
      const double rho = s.rho;
      EXPECT_FALSE(s.failed()) << s.outcome;
      SCOPED_TRACE(testing::Message() << "fluid " << fluid << " T " << T << " p/p_sat - 1 "
                                      << p / ps - 1 << " rho " << rho << " DC " << f.DC());
      EXPECT_TRUE(rho > 0.0 && std::isfinite(rho));
      EXPECT_GT(eos_dpdrho(f, rho, T), 0.0);
      const double pr = eos_pressure(f, rho, T);
      EXPECT_LE(std::fabs(pr - p), 1e-5 * p);  // the bracketing stage's tolerance
      // The first crossing of p: from zero density up for the vapour, from
      // DLTP down for the liquid. No density before it reaches beyond p and
      // p(rho) (the solver's own tolerance) by more than 1e-9 p.
      const double above = std::fmax(p, pr) + 1e-9 * p, below = std::fmin(p, pr) - 1e-9 * p;
      if (vapour) {
        EXPECT_LE(highest_up_to(iso, rho * (1 - 1e-6)), above) << "not the vapour root";
      } else {
        EXPECT_GE(lowest_from(iso, rho * (1 + 1e-6)), below) << "not the liquid root";
      }
      // So it is on the asked side of DC where the isotherm reaches past p
      // there.
      if (vapour ? highest_up_to(iso, f.DC()) > above : lowest_from(iso, f.DC()) < below) {
        EXPECT_TRUE(vapour ? rho < f.DC() : rho > f.DC()) << (vapour ? "vapour" : "liquid");
      }
    }
  }
  EXPECT_EQ(pressures.size(), 17u);
  return asked_side_has_no_root;
}

TEST(NearCriticalBand, EveryFluidGivesTheRootThatTheVapourPressureAsksFor) {
  for (int fluid = 1; fluid <= kFluidCount; ++fluid) {
    int states = 0, asked_side_has_no_root = 0;
    for (double T : band_temperatures(test_fluid(fluid))) {
      asked_side_has_no_root += check_isotherm(fluid, T);
      states += 17;
    }
    // Argon's equation has its critical point 6e-4 TC above TC: every state
    // of the band has a root on the asked side; the other fluids most.
    if (fluid == 4) {
      EXPECT_EQ(asked_side_has_no_root, 0);
    }
    EXPECT_LT(asked_side_has_no_root, states / 2) << "fluid " << fluid;
  }
}

// Below the band the first estimate is already the saturated density, but
// a Newton from it or from a table row can still end on the other side, and
// the 1 % isotherm march can step over a loop narrower than its step.
TEST(NearCriticalBand, JustBelowTheBandTooNoLoopIsSteppedOver) {
  for (int fluid = 1; fluid <= kFluidCount; ++fluid) {
    const double TC = test_fluid(fluid).TC();
    for (double k : {2.0, 3.0, 5.0, 9.0}) check_isotherm(fluid, TC * (1 - k * 1e-5));
  }
}

}  // namespace
