// property_report on its own: the column set of every menu number in both
// unit systems, one row per single point whatever the increment, a
// saturation table that ends a hair above TC, fields too wide.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "common/fluid_fixture.h"
#include "dialogue/transcript.h"
#include "eos/load.h"
#include "phase/density_solver.h"
#include "phase/vapour_pressure.h"
#include "report/property_report.h"
#include "state/state.h"

using namespace fluidprop::detail;

using namespace transcript;

namespace {

// Output lines of one call.
std::vector<std::string> report(const Coefficients& f, double& P, double& D, double& T, int IUNITS,
                                int ITABLE, int ISAT, int ILV, double& TFINAL, double TINCR) {
  StringConsole c;
  property_report(c.console, f, P, D, T, IUNITS, ITABLE, ISAT, ILV, TFINAL, TINCR);
  return split_lines(c.output() + "\n");
}

// The heading takes 4 lines in metric and 5 in engineering units, and the
// rows end with one blank line.
std::vector<std::string> rows_of(const std::vector<std::string>& out, bool metric) {
  const std::size_t head = metric ? 4 : 5;
  EXPECT_GE(out.size(), head + 1);
  EXPECT_EQ(out.back(), "");
  return std::vector<std::string>(out.begin() + static_cast<long>(head), out.end() - 1);
}

struct ColumnCase {
  int nfluid;
  Cols metric, engineering;
};

class ColumnSetByNumber : public ::testing::TestWithParam<ColumnCase> {};

// Argon data under every menu number: the columns follow the number as
// typed, not the fluid loaded. Any units answer other than 0 is metric.
TEST_P(ColumnSetByNumber, ColumnsFollowTheMenuNumber) {
  const ColumnCase& c = GetParam();
  Coefficients f;
  ASSERT_EQ(load_fluid_file(coefficient_file_path("ARGON.COF"), 0, 0, c.nfluid, f).code, 0);
  const double wm = f.WM();
  for (int iunits : {0, 1, 2, -1}) {
    SCOPED_TRACE(iunits);
    const bool metric = iunits != 0;
    State s = published("ARGON.COF", 300, 0.101325);
    s.transport = false;  // the columns' presence is what is tested here
    double P = s.P, D = s.D, T = s.T, TFINAL = 0.0;
    const std::vector<std::string> rows =
        rows_of(report(f, P, D, T, iunits, 0, 1, 0, TFINAL, 0.0), metric);
    ASSERT_EQ(rows.size(), 1u);
    const std::string m = match(rows[0], row(s, metric, metric ? c.metric : c.engineering, wm));
    EXPECT_EQ(m, "") << rows[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllNumbers, ColumnSetByNumber,
    ::testing::Values(ColumnCase{-3, Cols::None, Cols::None}, ColumnCase{0, Cols::None, Cols::None},
                      ColumnCase{1, Cols::Diel, Cols::Diel},
                      ColumnCase{2, Cols::ViscCondDiel, Cols::ViscCondDiel},
                      ColumnCase{3, Cols::ViscCondDiel, Cols::ViscCondDiel},
                      ColumnCase{4, Cols::ViscCond, Cols::ViscCond},
                      ColumnCase{5, Cols::None, Cols::None},
                      ColumnCase{6, Cols::ViscCondDiel, Cols::ViscCondDiel},
                      ColumnCase{7, Cols::Diel, Cols::None}, ColumnCase{8, Cols::None, Cols::None},
                      ColumnCase{9, Cols::Diel, Cols::None},
                      ColumnCase{10, Cols::ViscCondDiel, Cols::None},
                      ColumnCase{11, Cols::ViscCondDiel, Cols::None},
                      ColumnCase{13, Cols::ViscCondDiel, Cols::None},
                      ColumnCase{99, Cols::ViscCondDiel, Cols::None}));

// A single point is one row whatever increment the dialogue holds (a
// rejected table entry can leave one of -0.99 or less, which would step
// downwards past TFINAL = T - 1 + 0.01 for ever). TFINAL is written back
// as T - 1 and T moves one step on; P and D stay.
TEST(PropertyReport, SinglePointIsOneRowWhateverTheIncrement) {
  const Coefficients& f = test_fluid(4);
  for (double tincr : {0.0, 10.0, -0.5, -0.99, -1.0, -1.0e6}) {
    SCOPED_TRACE(tincr);
    double P = 0.101325, D = 0.04065, T = 300.0, TFINAL = 1234.0;
    const std::vector<std::string> rows =
        rows_of(report(f, P, D, T, 1, 0, 0, 0, TFINAL, tincr), true);
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(TFINAL, 299.0);
    EXPECT_EQ(T, 300.0 + tincr);
    EXPECT_EQ(P, 0.101325);
    EXPECT_EQ(D, 0.04065);
  }
}

// A saturation table whose final temperature is TC itself: the steps end
// 0.009 K above TC, within the 0.01 K tolerance. That row's pressure is the
// vapour pressure at TC (the equation is not meant for temperatures above
// it; extrapolated, it would give 0.0017 MPa more here). No solver failure.
TEST(PropertyReport, SaturationTableEndingAboveTcUsesTheCriticalVapourPressure) {
  const Coefficients& f = test_fluid(4);
  const double tc = f.TC();
  for (int ilv : {0, 1}) {
    SCOPED_TRACE(ilv);
    const double offset = ilv == 0 ? 1.0E-5 : 0.0;
    // The first row as the dialogue starts it.
    double T = tc - 0.991, TFINAL = tc;
    double P = vapour_pressure(f, T) + offset;
    double D = density_from_pt(f, P, T).rho;
    // The same walk twice: once for the solves' outcomes, once printed.
    struct Solves : TableVisitor {
      void solved(const DensitySolution& s, double, double) override { outcomes.push_back(s); }
      void row(double, double, double) override {}
      std::vector<DensitySolution> outcomes;
    } solves;
    double P1 = P, D1 = D, T1 = T, TFINAL1 = TFINAL;
    walk_table(f, P1, D1, T1, 1, 0, ilv, TFINAL1, 0.5, solves);
    ASSERT_EQ(solves.outcomes.size(), 2u);
    for (const DensitySolution& s : solves.outcomes) EXPECT_FALSE(s.failed());
    const std::vector<std::string> rows =
        rows_of(report(f, P, D, T, 1, 1, 0, ilv, TFINAL, 0.5), true);
    ASSERT_EQ(rows.size(), 3u);
    const std::string& last = rows[2];
    char t[16], p[16];
    std::snprintf(t, sizeof t, "%7.2f", tc + 0.009);
    std::snprintf(p, sizeof p, "%7.3f", vapour_pressure(f, tc) + offset);
    EXPECT_EQ(last.substr(7, 7), t) << last;
    EXPECT_EQ(last.substr(0, 7), p) << last;
  }
}

// A value too wide for its field shows as asterisks and the line keeps its
// layout: 1e5 MPa needs ten columns of F8.3 and of F8.1 (in psia). The
// first asterisk goes to carriage control.
TEST(PropertyReport, TooWideValuesShowAsAsterisks) {
  const Coefficients& f = test_fluid(4);
  for (int iunits : {1, 0}) {
    double P = 1.0e5, D = 30.0, T = 300.0, TFINAL = 0.0;
    const std::vector<std::string> rows =
        rows_of(report(f, P, D, T, iunits, 0, 1, 0, TFINAL, 0.0), iunits != 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(0, 14), iunits ? "******* 300.00" : "*******  80.33") << rows[0];
    EXPECT_EQ(rows[0].size(), 70u) << rows[0];
  }
}

// A zero density (which no accepted state reaches) prints no NaN: the
// flow term of E is left out and whatever cannot be computed is asterisks.
TEST(PropertyReport, ZeroDensityPrintsNoNan) {
  const Coefficients& f = test_fluid(2);
  for (int iunits : {1, 0}) {
    double P = 0.1, D = 0.0, T = 300.0, TFINAL = 0.0;
    const std::vector<std::string> rows =
        rows_of(report(f, P, D, T, iunits, 0, 1, 0, TFINAL, 0.0), iunits != 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].find("nan"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[0].find("inf"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[0].size(), 78u) << rows[0];
  }
}

}  // namespace
