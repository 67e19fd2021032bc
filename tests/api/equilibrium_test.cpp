// The library's face of the equation's own phase equilibrium: values in the
// documented fields and units, the range and its errors, the critical point,
// and the first use from several threads at once.
#include "fluidprop/fluidprop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>


namespace {

using fluidprop::Error;

double rel(double a, double b) { return std::fabs(a / b - 1.0); }

// Values solved in 60-digit arithmetic from the same coefficients
// (tests/data/make_equilibrium_reference.py; the full table is in
// tests/phase/equilibrium_test.cpp).
TEST(LibraryEquilibrium, ValuesInTheirFields) {
  const fluidprop::Fluid argon("argon");
  const fluidprop::Equilibrium e = argon.equilibrium_t(117.38);
  EXPECT_EQ(e.T, 117.38);
  EXPECT_LT(rel(e.P, 1.0467710891227179), 1e-12);
  EXPECT_LT(rel(e.D_liquid, 29.599864582652247), 1e-12);
  EXPECT_LT(rel(e.D_vapour, 1.2971195395805701), 1e-12);
  const fluidprop::Equilibrium p = argon.equilibrium_p(e.P);
  EXPECT_EQ(p.P, e.P);
  EXPECT_LT(rel(p.T, 117.38), 1e-13);
  EXPECT_LT(rel(p.D_vapour, e.D_vapour), 1e-11);

  const fluidprop::CriticalPoint c = fluidprop::Fluid("propane").equation_critical_point();
  EXPECT_LT(rel(c.T, 369.85000052553632), 1e-12);
  EXPECT_LT(rel(c.P, 4.2476600229809579), 1e-11);
  EXPECT_LT(rel(c.D, 5.000000014662343), 1e-7);
}

// Both ends of both ranges, and the message that names the range.
TEST(LibraryEquilibrium, RangeAndErrors) {
  const fluidprop::Fluid n2("nitrogen");
  const fluidprop::CriticalPoint c = n2.equation_critical_point();
  const double ttp = n2.triple_point_temperature();
  const fluidprop::Equilibrium tp = n2.equilibrium_t(ttp);
  EXPECT_LT(rel(tp.P, n2.triple_point_pressure()), 1e-10);
  EXPECT_NO_THROW(n2.equilibrium_t(std::nextafter(c.T, 0.0)));
  EXPECT_NO_THROW(n2.equilibrium_p(tp.P));
  EXPECT_NO_THROW(n2.equilibrium_p(std::nextafter(c.P, 0.0)));
  struct Bad {
    bool by_t;
    double x;
    Error::Kind kind;
    const char* says;  // a part of the message
  };
  const Bad bad[] = {
      {true, std::nextafter(ttp, 0.0), Error::Kind::OutOfRange, "from the triple point 63.15 K"},
      {true, c.T, Error::Kind::OutOfRange, "critical temperature 126.1984787 K (not included)"},
      {true, 300.0, Error::Kind::OutOfRange, "temperature 300 K is outside"},
      {false, 0.5 * tp.P, Error::Kind::OutOfRange, "from 0.01267654404 MPa at the triple point"},
      {false, c.P, Error::Kind::OutOfRange, "critical pressure 3.400028331 MPa"},
      {true, NAN, Error::Kind::InvalidInput, "temperature is not a finite number"},
      {false, INFINITY, Error::Kind::InvalidInput, "pressure is not a finite number"},
  };
  for (const Bad& b : bad) {
    try {
      b.by_t ? n2.equilibrium_t(b.x) : n2.equilibrium_p(b.x);
      ADD_FAILURE() << "no error for " << b.x;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), b.kind) << b.x;
      EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
    }
  }
}

// The critical point and the triple-point equilibrium are found on first
// use: eight threads using one fresh fluid at once all get the values of a
// single thread, bit for bit.
TEST(LibraryEquilibrium, FirstUseFromManyThreads) {
  const std::vector<double> temperatures = {91.0, 120.0, 150.0, 180.0, 189.0, 190.5};
  std::vector<fluidprop::Equilibrium> expected;
  const fluidprop::Fluid reference("methane");
  for (double T : temperatures) expected.push_back(reference.equilibrium_t(T));
  const fluidprop::Fluid shared("methane");
  std::vector<std::vector<fluidprop::Equilibrium>> got(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      for (std::size_t k = 0; k < temperatures.size(); ++k)
        got[i].push_back(i % 2 ? shared.equilibrium_p(expected[k].P)
                               : shared.equilibrium_t(temperatures[k]));
    });
  for (auto& t : threads) t.join();
  for (int i = 0; i < 8; ++i)
    for (std::size_t k = 0; k < temperatures.size(); ++k) {
      const fluidprop::Equilibrium want =
          i % 2 ? reference.equilibrium_p(expected[k].P) : expected[k];
      EXPECT_EQ(got[i][k].P, want.P);
      EXPECT_EQ(got[i][k].T, want.T);
      EXPECT_EQ(got[i][k].D_liquid, want.D_liquid);
      EXPECT_EQ(got[i][k].D_vapour, want.D_vapour);
    }
}

}  // namespace
