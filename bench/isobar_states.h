// The supercritical isobar states of argon, nitrogen and methane that the
// library's (P, T) benchmarks walk: 30 isobars from 5 to 92 MPa, argon
// 160..400 K by 0.48, nitrogen 130..400 K by 0.54, methane 200..500 K by 0.6
// (45,000 states), each fluid's set repeated `repeats` times.
#pragma once

#include <vector>

#include "fluidprop/fluidprop.h"

struct IsobarStates {
  std::vector<fluidprop::Fluid> fluids;
  std::vector<std::vector<double>> P, T;

  explicit IsobarStates(int repeats = 1) {
    const char* names[3] = {"argon", "nitrogen", "methane"};
    const double T0[3] = {160.0, 130.0, 200.0}, step[3] = {0.48, 0.54, 0.6};
    for (int k = 0; k < 3; ++k) {
      fluids.emplace_back(names[k]);
      P.emplace_back();
      T.emplace_back();
      for (int rep = 0; rep < repeats; ++rep)
        for (int j = 0; j < 30; ++j)
          for (int i = 0; i < 500; ++i) {
            P.back().push_back(5.0 + 87.0 * j / 29.0);
            T.back().push_back(T0[k] + step[k] * i);
          }
    }
  }
};
