// The equation's own phase equilibrium and critical point: the defining
// equalities, a 60-digit solution of the same equations, the published
// saturation values and phase boundaries, the values the coefficient files
// were composed from, and the approach to the critical point.
#include "phase/equilibrium.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "common/reference.h"
#include "eos/pressure_function.h"
#include "phase/vapour_pressure.h"

using namespace fluidprop::detail;

namespace {

const char* const kStems[] = {"PH2",  "N2",   "O2",   "ARGON", "NF3", "METH",
                              "C2H6", "C2H4", "C3H8", "ISOB",  "NORB"};

int number_of(const std::string& stem) {
  for (int n = 1; n <= kFluidCount; ++n)
    if (stem == kStems[n - 1]) return n;
  return 0;
}

const CriticalPoint& critical(int n) {
  static CriticalPoint points[12];
  if (!points[n].found) points[n] = equation_critical_point(test_fluid(n));
  return points[n];
}

double rel(double a, double b) { return std::fabs(a / b - 1.0); }

double pf(const Coefficients& f, double rho, double T, int selector) {
  return pressure_value(f, rho, T, selector);
}

// Temperatures from TTP towards Tc as the composition of the files spaces
// them: TTP + (Tend - TTP)(1 - (1 - s)^2.5), s evenly spaced in [0, 1].
std::vector<double> temperatures(const Coefficients& f, double Tend, int n) {
  std::vector<double> T;
  for (int i = 0; i < n; ++i) {
    const double s = double(i) / (n - 1);
    T.push_back(f.TTP() + (Tend - f.TTP()) * (1.0 - std::pow(1.0 - s, 2.5)));
  }
  return T;
}

// The critical point and equilibria solved in 60-digit arithmetic from the
// same coefficients (tests/data/make_equilibrium_reference.py).
struct CriticalRow {
  const char* stem;
  double T, D, P;
};
const CriticalRow kCritical[] = {
    {"PH2", 32.9380009838904, 15.555999392127907, 1.2837877278608721},
    {"N2", 126.19847865324485, 11.210660166554909, 3.4000283305276737},
    {"O2", 154.58301876928483, 13.629108099225194, 5.042617750356069},
    {"ARGON", 150.95093336321491, 13.850431257339874, 4.9288206295775775},
    {"NF3", 234.00000393969626, 7.9200042282174932, 4.4607005253137015},
    {"METH", 190.53000002006442, 10.149999951420535, 4.5979699978034441},
    {"C2H6", 305.33999158478831, 6.8749979061387562, 4.8714293342428881},
    {"C2H4", 282.35000722136157, 7.6329988326713643, 5.0422020053843057},
    {"C3H8", 369.85000052553632, 5.000000014662343, 4.2476600229809579},
    {"ISOB", 407.85001839299136, 3.8600015499462568, 3.6400008423635801},
    {"NORB", 425.16000013161729, 3.9200001005837787, 3.7960000111352172},
};

// Per fluid: the triple point, midway, 1e-3 and 1e-6 below Tc.
struct EquilibriumRow {
  const char* stem;
  double T, P, D_liquid, D_vapour;
};
const EquilibriumRow kEquilibria[] = {
    {"PH2", 13.8033, 0.0070508673350789993, 38.212854669127499, 0.062445816060031649},
    {"PH2", 23.37, 0.22853809330784775, 33.185693377474035, 1.4029319681371883},
    {"PH2", 32.905, 1.2774677343815339, 17.163872477504187, 13.933021627359528},
    {"PH2", 32.937968, 1.2837813872023135, 15.608031752994529, 15.50394725760977},
    {"N2", 63.15, 0.012676544042555347, 30.977160827540584, 0.024375564002232238},
    {"N2", 94.67, 0.52925475581452152, 25.711701464527448, 0.77868231527950469},
    {"N2", 126.072, 3.3789119094491127, 12.891125804104646, 9.5752680863730763},
    {"N2", 126.198352, 3.400007065147115, 11.267431455168396, 11.153952380927986},
    {"O2", 54.359, 0.00014715668530890916, 40.819973943362485, 0.00032569182721406964},
    {"O2", 104.47, 0.36366825937221886, 33.333078844678749, 0.45650414549344114},
    {"O2", 154.428, 5.0118748657021325, 15.659761592977343, 11.602186265533746},
    {"O2", 154.582864, 5.042586840115954, 13.699589853214999, 13.558605664695947},
    {"ARGON", 83.8, 0.068711473986515012, 35.420891845309921, 0.10126267270231827},
    {"ARGON", 117.38, 1.0467710891227179, 29.599864582652247, 1.2971195395805701},
    {"ARGON", 150.8, 4.8986790804540269, 15.379529691179217, 12.185509179065602},
    {"ARGON", 150.950782, 4.9287901840477871, 13.901699497052362, 13.799002082685135},
    {"NF3", 66.36, 1.8631262083429605e-7, 26.319236188367642, 3.3767961828668505e-7},
    {"NF3", 150.18, 0.15161756028907109, 21.243191818528304, 0.12784303742303692},
    {"NF3", 233.766, 4.431811832015157, 9.3275657626706727, 6.7343528508645979},
    {"NF3", 233.99977, 4.4606716373819371, 7.9639020079773272, 7.8764515800657334},
    {"METH", 90.68, 0.011742545574854356, 28.158666192001829, 0.015696135027418247},
    {"METH", 140.61, 0.66278764777296438, 23.445495959179615, 0.65380242564323086},
    {"METH", 190.339, 4.5702417711025496, 11.526921446279523, 8.7826434649270737},
    {"METH", 190.529809, 4.5979421207233847, 10.195605730496123, 10.104399412907975},
    {"C2H6", 90.348, 1.1329151985323051e-6, 21.669746980090181, 1.5081790124288572e-6},
    {"C2H6", 197.84, 0.19681566530149192, 17.527274325353325, 0.1265656800114344},
    {"C2H6", 305.035, 4.8400298745326768, 7.9200632398842125, 5.8117154788974306},
    {"C2H6", 305.339686, 4.8713976280753772, 6.9116888092071966, 6.8382568661013579},
    {"C2H4", 103.986, 0.00012180278733850722, 23.389477520564926, 0.00014091533444841172},
    {"C2H4", 193.17, 0.34105646410949427, 18.966935677463002, 0.23029425939157846},
    {"C2H4", 282.068, 5.0100550525645543, 8.8857193118095846, 6.3942714798735838},
    {"C2H4", 282.349725, 5.0421695851912261, 7.6793356229075124, 7.5866671794837414},
    {"C3H8", 85.47, 1.6831421912198905e-10, 16.626019444327684, 2.3685323655953886e-10},
    {"C3H8", 227.66, 0.086965511129235225, 13.269532414460772, 0.047591142104035872},
    {"C3H8", 369.48, 4.2190909339742532, 5.831416048082364, 4.1785773335184645},
    {"C3H8", 369.849631, 4.2476312766229578, 5.0298946288644079, 4.9701091762903411},
    {"ISOB", 113.55, 1.9355570491666226e-8, 12.754689607456131, 2.0501760101330169e-8},
    {"ISOB", 260.7, 0.098022342602852817, 10.22977144405864, 0.047156444693108299},
    {"ISOB", 407.442, 3.6151807620600142, 4.4737151369813375, 3.2955278498529382},
    {"ISOB", 407.849611, 3.6399759955563655, 3.8799010204601975, 3.8401749008493453},
    {"NORB", 134.86, 6.7372840055432308e-7, 12.649995576743523, 6.0086286371641297e-7},
    {"NORB", 280.01, 0.13310751280629796, 10.203675537807718, 0.060198031179572941},
    {"NORB", 424.735, 3.7692365629534189, 4.5535347983828627, 3.3078720395197181},
    {"NORB", 425.159575, 3.79597307440047, 3.9413339670175234, 3.8986956644598934},
};

// The critical point to the rounding of the equation: its temperature and
// pressure to 1e-12 and 1e-11, the density (where the slope is flat) to 1e-7.
TEST(EquationCriticalPoint, AgainstTheHighPrecisionSolution) {
  for (const CriticalRow& r : kCritical) {
    const CriticalPoint& c = critical(number_of(r.stem));
    ASSERT_TRUE(c.found) << r.stem;
    EXPECT_LT(rel(c.T, r.T), 1e-12) << r.stem;
    EXPECT_LT(rel(c.p, r.P), 1e-11) << r.stem;
    EXPECT_LT(rel(c.rho, r.D), 1e-7) << r.stem;
  }
}

// Equal pressure and equal Gibbs energy, checked with the chemical potential
// of each phase at its own pressure (to 1e-10 R T: the rounding of selector
// 5 alone reaches 6e-11 R T for NF3, whose antiderivative constant is 8e4 R T
// at its triple point; 1e-11 for the others). The vapour's pressure equals
// P to 1e-10 of P. The liquid's cannot, where P is tiny: at the triple point
// of C3H8 (1.7e-10 MPa) p(rho_l) is a sum of terms of hundreds of MPa and is
// known to about 1e-13 MPa only, 3 % of P. Its equality is stated relative
// to the larger of P and rho dp/drho: the liquid density is within 1e-10 of
// the one at which p = P.
TEST(EquationEquilibrium, EqualPressureAndGibbsEnergy) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    const CriticalPoint& c = critical(n);
    for (double T : temperatures(f, c.T * (1.0 - 1e-6), 60)) {
      const Equilibrium e = equilibrium_at_temperature(f, c, T);
      ASSERT_TRUE(e.converged()) << n << " " << T << " " << outcome_name(e.outcome);
      EXPECT_EQ(e.T, T);
      const double rl = e.rho_liquid, rv = e.rho_vapour;
      const double pl = pf(f, rl, T, 1), pv = pf(f, rv, T, 1);
      EXPECT_LE(std::fabs(pv - e.p), 1e-10 * e.p) << n << " " << T;
      EXPECT_LE(std::fabs(pl - e.p), 1e-10 * std::fmax(e.p, rl * pf(f, rl, T, 2))) << n << " " << T;
      const double dmu = chemical_potential(f, rl, T) - chemical_potential(f, rv, T);
      EXPECT_LE(std::fabs(dmu), 1e-10 * f.R() * T) << n << " " << T;
      // Both on rising branches, on either side of the critical density.
      EXPECT_GT(pf(f, rl, T, 2), 0.0) << n << " " << T;
      EXPECT_GT(pf(f, rv, T, 2), 0.0) << n << " " << T;
      EXPECT_LT(rv, c.rho) << n << " " << T;
      EXPECT_GT(rl, c.rho) << n << " " << T;
    }
  }
}

// Against the 60-digit solution: to 1e-10 up to 1e-3 below Tc (the rounding
// of selector 5 leaves NF3 at about 5e-11, the others below 1e-12); 1e-6
// below Tc, where the isotherm is flat (dp/drho about 2e-5 P/DC) and the
// rounding of p moves the densities by 1e-14/(1e-6 x 17), the pressure to
// 1e-12 and the densities to 1e-8.
TEST(EquationEquilibrium, AgainstTheHighPrecisionSolution) {
  for (const EquilibriumRow& r : kEquilibria) {
    const int n = number_of(r.stem);
    const CriticalPoint& c = critical(n);
    const Equilibrium e = equilibrium_at_temperature(test_fluid(n), c, r.T);
    ASSERT_TRUE(e.converged()) << r.stem << " " << r.T;
    const bool near = r.T > c.T * (1.0 - 1e-5);
    EXPECT_LT(rel(e.p, r.P), near ? 1e-12 : 1e-10) << r.stem << " " << r.T;
    EXPECT_LT(rel(e.rho_liquid, r.D_liquid), near ? 1e-8 : 1e-10) << r.stem << " " << r.T;
    EXPECT_LT(rel(e.rho_vapour, r.D_vapour), near ? 1e-8 : 1e-10) << r.stem << " " << r.T;
  }
}

// By pressure: the temperature of each equilibrium back from its pressure,
// to 1e-12 (the rounding of p_sat, 5e-11 at most, over d ln p/d ln T >= 5);
// the densities as far as that moves them, to 1e-10, and 1e-7 within 1e-4
// of Tc (there the rounding of p, 1e-14 of it and ten times that for NF3,
// over a slope of about 17 t P/DC).
TEST(EquationEquilibrium, ByPressureInvertsByTemperature) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    const CriticalPoint& c = critical(n);
    for (double T : temperatures(f, c.T * (1.0 - 1e-6), 8)) {
      const Equilibrium at_t = equilibrium_at_temperature(f, c, T);
      const Equilibrium at_p = equilibrium_at_pressure(f, c, at_t.p);
      ASSERT_TRUE(at_p.converged()) << n << " " << T << " " << outcome_name(at_p.outcome);
      EXPECT_EQ(at_p.p, at_t.p);
      EXPECT_LT(rel(at_p.T, T), 1e-12) << n << " " << T;
      const double tol = T > c.T * (1.0 - 1e-4) ? 1e-7 : 1e-10;
      EXPECT_LT(rel(at_p.rho_liquid, at_t.rho_liquid), tol) << n << " " << T;
      EXPECT_LT(rel(at_p.rho_vapour, at_t.rho_vapour), tol) << n << " " << T;
    }
  }
}

// The files' triple-point values PTP = VP(9), DLTP, DSAT(21) are this
// equilibrium at TTP, rounded to 15 digits (the rounding of selector 5 allows
// 5e-11 for NF3).
TEST(EquationEquilibrium, TriplePointValuesOfTheFiles) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    const Equilibrium e = equilibrium_at_temperature(f, critical(n), f.TTP());
    ASSERT_TRUE(e.converged()) << n;
    EXPECT_LT(rel(e.p, f.PTP()), 1e-10) << n;
    EXPECT_LT(rel(e.rho_liquid, f.DLTP()), 1e-12) << n;
    EXPECT_LT(rel(e.rho_vapour, f.DSAT[21]), 1e-10) << n;
  }
}

// The published saturation states (tests/data/reference.txt): the pressure
// and both densities within half a unit of the table's last digit. (The
// tables' pressures come from their own vapour-pressure equations; the
// equation's equilibrium is within their rounding all the same.)
TEST(EquationEquilibrium, PublishedSaturationValues) {
  int compared = 0;
  for (const ReferenceValue& r : reference_values()) {
    if (r.phase == "single" || (r.quantity != "p" && r.quantity != "rho")) continue;
    const int n = menu_number(r.file);
    const Equilibrium e = equilibrium_at_temperature(test_fluid(n), critical(n), r.T);
    ASSERT_TRUE(e.converged()) << r.file << " " << r.T;
    const double v = r.quantity == "p" ? e.p : r.phase == "liquid" ? e.rho_liquid : e.rho_vapour;
    EXPECT_LE(std::fabs(v - r.value), r.half_unit())
        << r.file << " " << r.T << " " << r.phase << " " << r.quantity;
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

// Every published single-phase state between the triple and the critical
// temperature lies on the side of the equilibrium pressure that its density
// says: denser than the critical density (liquid) exactly when P is above
// the equilibrium pressure, and no denser than the saturated vapour (or no
// lighter than the saturated liquid) within the table's rounding.
TEST(EquationEquilibrium, PublishedStatesLieOnTheirSideOfTheEquilibrium) {
  for (const ReferenceValue& r : reference_values()) {
    if (r.phase != "single" || r.quantity != "rho") continue;
    const int n = menu_number(r.file);
    const Coefficients& f = test_fluid(n);
    const CriticalPoint& c = critical(n);
    if (r.T < f.TTP() || r.T >= c.T) continue;
    const Equilibrium e = equilibrium_at_temperature(f, c, r.T);
    ASSERT_TRUE(e.converged()) << r.file << " " << r.T;
    const bool liquid = r.value > c.rho;
    EXPECT_EQ(liquid, r.P > e.p) << r.file << " " << r.T << " " << r.P;
    if (liquid)
      EXPECT_GE(r.value + r.half_unit(), e.rho_liquid) << r.file << " " << r.T << " " << r.P;
    else
      EXPECT_LE(r.value - r.half_unit(), e.rho_vapour) << r.file << " " << r.T << " " << r.P;
  }
}

// Towards the critical point the equilibrium follows the equation's own
// analytic limits, p = pc + A dT + B dT d + D d^3 about it (d = rho - rc,
// dT = T - Tc): (rho_l - rho_v)^2 / (Tc - T) -> 24 B / p''' with B =
// d2p/drho dT and p''' = d3p/drho3 at the critical point, (pc - P)/(Tc - T)
// -> dp/dT, and the mean density -> rc, each with corrections of order
// (Tc - T)/Tc = t (at most 600 t, 10 t and 22 t rc here).
TEST(EquationEquilibrium, ApproachesTheCriticalPoint) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    const CriticalPoint& c = critical(n);
    const double hT = 1e-4 * c.T, h = 1e-3 * c.rho;
    const double B = (pf(f, c.rho, c.T + hT, 2) - pf(f, c.rho, c.T - hT, 2)) / (2.0 * hT);
    const double p3 = (pf(f, c.rho + h, c.T, 2) - 2.0 * pf(f, c.rho, c.T, 2) +
                       pf(f, c.rho - h, c.T, 2)) / (h * h);
    const double dpdT = pf(f, c.rho, c.T, 3);
    for (double t : {1e-4, 1e-5, 1e-6}) {
      const double T = c.T * (1.0 - t);
      const Equilibrium e = equilibrium_at_temperature(f, c, T);
      ASSERT_TRUE(e.converged()) << n << " " << t;
      const double width = e.rho_liquid - e.rho_vapour;
      EXPECT_LT(rel(width * width / (c.T - T), 24.0 * B / p3), 1000.0 * t) << n << " " << t;
      EXPECT_LT(rel((c.p - e.p) / (c.T - T), dpdT), 20.0 * t) << n << " " << t;
      EXPECT_LT(std::fabs(0.5 * (e.rho_liquid + e.rho_vapour) - c.rho), 30.0 * t * c.rho)
          << n << " " << t;
    }
  }
}

// No step on the way: from 2 % below Tc (where the wide loops give way to the
// narrow ones) to 1e-7 below it, P rises and the two densities approach
// each other monotonically.
TEST(EquationEquilibrium, MonotonicUpToTheCriticalPoint) {
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    const CriticalPoint& c = critical(n);
    Equilibrium last;
    for (int i = 0; i <= 100; ++i) {
      const double t = 2e-2 * std::pow(5e-6, i / 100.0);
      const Equilibrium e = equilibrium_at_temperature(f, c, c.T * (1.0 - t));
      ASSERT_TRUE(e.converged()) << n << " " << t;
      if (i > 0) {
        EXPECT_GT(e.p, last.p) << n << " " << t;
        EXPECT_LT(e.rho_liquid, last.rho_liquid) << n << " " << t;
        EXPECT_GT(e.rho_vapour, last.rho_vapour) << n << " " << t;
      }
      last = e;
    }
  }
}

// The largest deviation of each file's vapour-pressure equation from the
// equation's own equilibrium pressure, on the 160 temperatures of the fit
// (up to 1e-4 below the lower of Tc and the equation's critical temperature,
// plus the critical point where it lies below Tc), as data/README.md gives
// it in per cent: at and above 1 kPa, and below 1 kPa (0: none there).
TEST(EquationEquilibrium, VapourPressureEquationAgainstTheEquilibrium) {
  const double kDeviation[12][2] = {
      {},                                                // by menu number:
      {0.0055, 0},     {0.0069, 0},     {0.0258, 0.026},  // PH2 N2 O2
      {0.0045, 0},     {0.0761, 0.076}, {0.0025, 0},      // ARGON NF3 METH
      {0.0318, 0.032}, {0.0179, 0.018}, {0.0167, 0.559},  // C2H6 C2H4 C3H8
      {0.0182, 1.520}, {0.0136, 0.045}};                  // ISOB NORB
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    const CriticalPoint& c = critical(n);
    double high = 0.0, low = 0.0;
    auto account = [&](double T, double p) {
      double& largest = p >= 1e-3 ? high : low;
      largest = std::fmax(largest, 100.0 * std::fabs(vapour_pressure(f, T) / p - 1.0));
    };
    for (double T : temperatures(f, (1.0 - 1e-4) * std::fmin(f.TC(), c.T), 160)) {
      const Equilibrium e = equilibrium_at_temperature(f, c, T);
      ASSERT_TRUE(e.converged()) << n << " " << T;
      account(T, e.p);
    }
    if (c.T <= f.TC()) account(c.T, c.p);
    EXPECT_NEAR(high, kDeviation[n][0], 0.00005 + 2e-3 * kDeviation[n][0]) << n;
    EXPECT_NEAR(low, kDeviation[n][1], 0.0005 + 2e-3 * kDeviation[n][1]) << n;
  }
}

// Outside the range, an input that is not a number, and a coefficient set
// without a liquid-vapour region: an outcome, never a value.
TEST(EquationEquilibrium, OutcomesOutsideTheRange) {
  const Coefficients& f = test_fluid(4);
  const CriticalPoint& c = critical(4);
  EXPECT_EQ(equilibrium_at_temperature(f, c, std::nextafter(f.TTP(), 0.0)).outcome,
            EquilibriumOutcome::OutOfRange);
  EXPECT_EQ(equilibrium_at_temperature(f, c, c.T).outcome, EquilibriumOutcome::OutOfRange);
  EXPECT_EQ(equilibrium_at_temperature(f, c, NAN).outcome, EquilibriumOutcome::NotANumber);
  EXPECT_EQ(equilibrium_at_pressure(f, c, c.p).outcome, EquilibriumOutcome::OutOfRange);
  EXPECT_EQ(equilibrium_at_pressure(f, c, 0.99 * f.PTP()).outcome,
            EquilibriumOutcome::OutOfRange);
  EXPECT_EQ(equilibrium_at_pressure(f, c, NAN).outcome, EquilibriumOutcome::NotANumber);
  // The last representable temperature below Tc: a result at the critical
  // point (to the resolution of the loop), never a failure.
  const Equilibrium top = equilibrium_at_temperature(f, c, std::nextafter(c.T, 0.0));
  EXPECT_TRUE(top.converged() || top.outcome == EquilibriumOutcome::NoTwoPhaseRegion);
  EXPECT_LT(rel(top.rho_liquid, c.rho), 1e-4);
  EXPECT_LT(rel(top.rho_vapour, c.rho), 1e-4);
  EXPECT_LT(rel(top.p, c.p), 1e-12);

  Coefficients ideal = f;  // an ideal gas: no loop anywhere
  for (int k = 1; k <= 32; ++k) ideal.G(k) = 0.0;
  EXPECT_FALSE(equation_critical_point(ideal).found);
  EXPECT_EQ(equilibrium_at_temperature(ideal, equation_critical_point(ideal), 100.0).outcome,
            EquilibriumOutcome::OutOfRange);
}

}  // namespace
