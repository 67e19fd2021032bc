// The temperatures at which an isochore of the equation of state reaches a
// pressure, found independently of the program's solvers: a scan of
// [TMIN, TMAX] in fine steps for each sign change of p(rho, T) - p, each
// crossing bisected to the last bits.
#pragma once
#include <cmath>
#include <vector>

#include "eos/pressure_function.h"
#include "fluids/fluid.h"

namespace isochore {

inline std::vector<double> crossings(const fluidprop::detail::Coefficients& f, double p,
                                     double rho, int steps = 4000) {
  using fluidprop::detail::pressure_value;
  auto e = [&](double T) { return pressure_value(f, rho, T, 1) - p; };
  std::vector<double> roots;
  double lo = f.TMIN(), elo = e(lo);
  for (int i = 1; i <= steps; ++i) {
    const double hi = f.TMIN() + (f.TMAX() - f.TMIN()) * i / steps, ehi = e(hi);
    if ((elo < 0.0) != (ehi < 0.0)) {
      double a = lo, b = hi, ea = elo;
      for (int k = 0; k < 200; ++k) {
        const double m = 0.5 * (a + b), em = e(m);
        if ((em < 0.0) == (ea < 0.0)) {
          a = m;
          ea = em;
        } else {
          b = m;
        }
      }
      roots.push_back(0.5 * (a + b));
    }
    lo = hi;
    elo = ehi;
  }
  return roots;
}

}  // namespace isochore
