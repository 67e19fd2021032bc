/*
 * Checks the vapour-pressure curve, its slope and its inverse against the fit's coefficients,
 * finite differences, tabulated values and each other. VP(7) and VP(8) are the temperatures at the
 * two ends of the curve, and VP(9) is the pressure at the lower end. The slope takes the pressure
 * as an argument, so the tests compute vapour_pressure first; saturation_temperature is checked by
 * feeding its result back into vapour_pressure.
 */
#include "phase/vapour_pressure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/fluid_fixture.h"
#include "common/reference.h"

using namespace fluidprop::detail;

namespace {

TEST(VapourPressure, AnchoredAtTriplePointAndCriticalPoint) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    SCOPED_TRACE(n);
    EXPECT_EQ(vapour_pressure(f, f.VP(7)), f.VP(9));
    EXPECT_DOUBLE_EQ(vapour_pressure(f, f.VP(8)),
                     f.VP(9) * std::exp(f.VP(1) + f.VP(2) + f.VP(3) + f.VP(4)));
  }
}

TEST(VapourPressure, SlopeMatchesCentralDifference) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    // At 0.999 the point T + h must stay below VP(8), above which the slope is zero: on a curve
    // from 60 to 120 K, T = 119.94 and h is about 0.0012, well inside the remaining 0.06 K.
    for (double x : {0.0, 0.1, 0.4, 0.7, 0.95, 0.999}) {
      const double T = f.VP(7) + x * (f.VP(8) - f.VP(7));
      const double h = 1e-5 * T;
      const double fd = (vapour_pressure(f, T + h) - vapour_pressure(f, T - h)) / (2 * h);
      EXPECT_NEAR(vapour_pressure_slope(f, T, vapour_pressure(f, T)), fd, 1e-6 * std::fabs(fd))
          << "fluid " << n << " T " << T;
    }
  }
}

TEST(VapourPressure, SlopeUsesThePassedPressureAndVanishesAboveTc) {
  const Coefficients& f = test_fluid(4);
  const double T = 120.0;
  const double ps = vapour_pressure(f, T);
  // The slope is proportional to the pressure passed in, so a caller must pass the pressure
  // belonging to the same T.
  EXPECT_DOUBLE_EQ(vapour_pressure_slope(f, T, 2 * ps), 2 * vapour_pressure_slope(f, T, ps));
  EXPECT_EQ(vapour_pressure_slope(f, f.VP(8) * (1 + 1e-12), 1.0), 0.0);
  // At Tc the (1 - x)^eps terms vanish: dp/dT = p dx/dT (a1 + 2a2 + 3a3 + 4a4).
  const double tc = f.VP(8), pc = vapour_pressure(f, tc);
  // Derivative at Tc of x = (1 - VP(7)/T) / (1 - VP(7)/Tc), which runs from 0 at VP(7) to 1 at Tc.
  const double dxdt = f.VP(7) / (tc * tc) / (1 - f.VP(7) / tc);
  EXPECT_NEAR(vapour_pressure_slope(f, tc, pc),
              pc * dxdt * (f.VP(1) + 2 * f.VP(2) + 3 * f.VP(3) + 4 * f.VP(4)), 1e-12 * pc);
}

TEST(VapourPressure, PublishedSaturationPressures) {
  int n = 0;
  for (const auto& r : reference_values()) {
    if (r.phase != "saturation" || r.quantity != "p") continue;
    const Coefficients& f = test_fluid(menu_number(r.file));
    // The table's own vapour-pressure equation differs slightly from the fit.
    EXPECT_NEAR(vapour_pressure(f, r.T), r.value, r.half_unit() + 2e-3 * r.value)
        << r.file << " " << r.T;
    ++n;
  }
  // Without this the test would pass even if the filter matched no row.
  EXPECT_GT(n, 0);
}

TEST(SaturationTemperature, InvertsVapourPressureOverTheWholeCurve) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    for (int i = 0; i <= 40; ++i) {
      const double T = f.VP(7) + (f.VP(8) - f.VP(7)) * i / 40.0;
      const double p = vapour_pressure(f, T);
      const double ts = saturation_temperature(f, p);
      // The error is relative because the pressures span many orders of magnitude; the temperature
      // is compared as well, so both sides of the inversion are held.
      EXPECT_NEAR(vapour_pressure(f, ts), p, 1e-6 * p) << "fluid " << n << " T " << T;
      EXPECT_NEAR(ts, T, 1e-5 * T) << "fluid " << n;
    }
  }
}

// Low pressures take more than ten Newton passes from Tc: propane at 1e-6 MPa
// stopped near 139 K after ten.
TEST(SaturationTemperature, ConvergesAtVeryLowPressure) {
  const Coefficients& f = test_fluid(9);
  const double ts = saturation_temperature(f, 1e-6);
  EXPECT_NEAR(vapour_pressure(f, ts), 1e-6, 1e-12);
  EXPECT_NEAR(ts, 114.7, 0.05);
  // Down to the triple-point pressure of propane (1.7e-10 MPa).
  EXPECT_NEAR(saturation_temperature(f, f.PTP()), f.TTP(), 1e-4);
}

TEST(SaturationTemperature, CriticalPressureAndAbove) {
  for (int n : {2, 4, 8}) {  // fits with vapour_pressure(Tc) != PC
    const Coefficients& f = test_fluid(n);
    const double tc = f.VP(8);
    // The pressure comes from the curve at Tc, not from PC, since for these fits the two differ
    // and only the former must return Tc exactly.
    EXPECT_EQ(saturation_temperature(f, vapour_pressure(f, tc)), tc);
    // Above p_sat(Tc) the iterate is held at Tc instead of leaving the curve.
    const double t_hi = saturation_temperature(f, 1.01 * vapour_pressure(f, tc));
    EXPECT_EQ(t_hi, tc);
  }
}

TEST(SaturationTemperature, NonsenseInputStaysDefined) {
  const Coefficients& f = test_fluid(4);
  EXPECT_TRUE(std::isnan(saturation_temperature(f, NAN)));
  // Zero and negative pressures have no point on the curve; the result only has to be finite, and
  // for zero also positive, whereas NaN must come back as NaN.
  const double t0 = saturation_temperature(f, 0.0);
  EXPECT_TRUE(std::isfinite(t0));
  EXPECT_GT(t0, 0.0);
  EXPECT_TRUE(std::isfinite(saturation_temperature(f, -1.0)));
}

}  // namespace
