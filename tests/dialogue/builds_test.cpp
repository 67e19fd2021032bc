// fluidprop87 (x87 arithmetic) against fluidprop on generated sessions that
// put typed values where a last bit decides: engineering entries exactly at
// every limit of every fluid (TMIN, TMAX, PMAX, TTP, TC, PTP, PC converted to
// F and psia and typed with 17 and 16 significant digits), printed values on
// a decimal tie, table ends on the 0.01 K margin, and a few hundred random
// requests. The two programs must print the same bytes and end with the same
// status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/fluid_fixture.h"
#include "common/scratch.h"
#include "phase/vapour_pressure.h"

using namespace fluidprop::detail;

namespace {

const std::string BIN = FLUIDPROP_BINARY_DIR;

std::string fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}
std::string sig(double v, int digits) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*g", digits, v);
  return b;
}
double to_psia(double P) { return (P * 14.695949) / 0.101325; }
double to_degf(double T) { return ((T - 273.15) * 1.8) + 32.0; }

// A deterministic generator (splitmix64), the same on every platform.
struct Random {
  std::uint64_t s;
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  double uniform(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1.0p-53;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

struct Limits {
  int menu;
  double TMIN, TMAX, PMAX, TTP, TC, PTP, PC, DC, DLTP;
};

std::vector<Limits> fluids() {
  std::vector<Limits> v;
  for (int n = 1; n <= kFluidCount; ++n) {
    const Coefficients& f = test_fluid(n);
    v.push_back({n, f.TMIN(), f.TMAX(), f.PMAX(), f.TTP(), f.TC(), f.PTP(), f.PC(), f.DC(),
                 f.DLTP()});
  }
  return v;
}

// One request from the fluid menu on, back to the menu by its restart
// entry. units: 0 engineering, 1 metric. The values are typed as given.
std::string head(int menu, int units, int sat, int table) {
  return std::to_string(menu) + "\n" + std::to_string(units) + "\n" + std::to_string(sat) + "\n" +
         std::to_string(table) + "\n";
}
std::string fluid_point(int menu, int units, const std::string& pdt) {
  return head(menu, units, 1, 0) + pdt + "\n0,0,0\n";
}
std::string fluid_table(int menu, int units, const std::string& line) {
  return head(menu, units, 1, 1) + line + "\n0,0,0,0\n";
}
// "-500" restarts in both unit systems, as a temperature (below absolute
// zero) and as the answer to the question for more points.
std::string sat_t(int menu, int units, int ilv, const std::string& t) {
  return head(menu, units, 0, 0) + std::to_string(ilv) + "\n0\n" + t + "\n" +
         (units ? "0" : "-500") + "\n";
}
std::string sat_p(int menu, int units, int ilv, const std::string& p) {
  return head(menu, units, 0, 0) + std::to_string(ilv) + "\n1\n" + p + "\n0\n";
}
std::string sat_table(int menu, int units, int ilv, const std::string& line) {
  return head(menu, units, 0, 1) + std::to_string(ilv) + "\n" + line + "\n0,0,0\n";
}

// A temperature or pressure in the unit system's input unit.
std::string temp(const Limits&, int units, double T, int digits) {
  return sig(units ? T : to_degf(T), digits);
}
std::string pres(int units, double P, int digits) { return sig(units ? P : to_psia(P), digits); }

std::string limit_requests() {
  std::string s;
  for (const Limits& f : fluids()) {
    for (int units : {0, 1}) {
      for (int digits : {17, 16}) {
        const double pm = 0.5 * (f.PC < f.PMAX ? f.PC : f.PMAX);
        const double tm = 0.5 * (f.TMIN + f.TMAX);
        for (double T : {f.TMIN, f.TMAX, f.TTP, f.TC}) {
          s += fluid_point(f.menu, units, pres(units, pm, 17) + ",0," + temp(f, units, T, digits));
          s += fluid_point(f.menu, units, pres(units, f.PMAX, digits) + ",0," +
                                              temp(f, units, T, digits));
          s += fluid_table(f.menu, units, pres(units, pm, 17) + "," + temp(f, units, T, digits) +
                                              "," + temp(f, units, T, digits) + ",1");
          s += fluid_table(f.menu, units, pres(units, pm, 17) + "," +
                                              temp(f, units, f.TMIN, digits) + "," +
                                              temp(f, units, T, digits) + "," +
                                              sig((units ? 1.0 : 1.8) * (T - f.TMIN) / 3 + 0.01, 17));
        }
        for (double P : {f.PMAX, f.PTP, f.PC}) {
          for (double T : {f.TMAX, tm, f.TC})
            s += fluid_point(f.menu, units, pres(units, P, digits) + ",0," + temp(f, units, T, 17));
          s += fluid_table(f.menu, units, pres(units, P, digits) + "," + temp(f, units, f.TC, 17) +
                                              "," + temp(f, units, f.TMAX, 17) + "," +
                                              sig((units ? 1.0 : 1.8) * (f.TMAX - f.TC) / 4, 17));
        }
        for (int ilv : {0, 1}) {
          for (double T : {f.TTP, f.TC}) s += sat_t(f.menu, units, ilv, temp(f, units, T, digits));
          for (double P : {f.PTP, f.PC}) s += sat_p(f.menu, units, ilv, pres(units, P, digits));
          s += sat_table(f.menu, units, ilv,
                         temp(f, units, f.TTP, digits) + "," + temp(f, units, f.TC, digits) + "," +
                             sig((units ? 1.0 : 1.8) * (f.TC - f.TTP) / 5, 17));
          s += sat_table(f.menu, units, ilv,
                         temp(f, units, f.TC - 1.0, 17) + "," + temp(f, units, f.TC, digits) +
                             "," + (units ? "0.25" : "0.45"));
        }
      }
    }
  }
  return s;
}

// Fluid points whose pressure or temperature lies on a tie of its printed
// field once converted (psia with two decimals ending in 5 for F8.1, F with
// three decimals ending in 5 for F7.2; MPa with four, K with three).
std::string tie_requests(Random& r, int n) {
  const std::vector<Limits> fl = fluids();
  std::string s;
  for (int i = 0; i < n; ++i) {
    const Limits& f = fl[static_cast<std::size_t>(r.below(kFluidCount))];
    const int units = r.below(2);
    const double T = r.uniform(f.TMIN, f.TMAX < 3 * f.TC ? f.TMAX : 3 * f.TC);
    const double P = r.uniform(0.01, f.PMAX < 3 * f.PC ? f.PMAX : 3 * f.PC);
    const double sign = r.below(2) ? 0.5 : -0.5;
    std::string line;
    if (units == 0) {
      const double p = std::floor(to_psia(P) * 10) / 10 + sign * 0.1;
      const double t = std::floor(to_degf(T) * 100) / 100 + sign * 0.01;
      line = fmt("%.2f", p) + " 0 " + fmt("%.3f", t);
    } else {
      const double p = std::floor(P * 1000) / 1000 + sign * 0.001;
      const double t = std::floor(T * 100) / 100 + sign * 0.01;
      line = fmt("%.4f", p) + ",0," + fmt("%.3f", t);
    }
    s += fluid_point(f.menu, units, line);
  }
  return s;
}

// Tables whose last step ends exactly 0.01 K (0.018 F) above the final
// temperature, written in exact decimals (thousandths of a degree).
std::string margin_requests(Random& r, int n) {
  const std::vector<Limits> fl = fluids();
  std::string s;
  auto thousandths = [](long long v) {
    char b[64];
    std::snprintf(b, sizeof b, "%s%lld.%03lld", v < 0 ? "-" : "", (v < 0 ? -v : v) / 1000,
                  (v < 0 ? -v : v) % 1000);
    return std::string(b);
  };
  for (int i = 0; i < n; ++i) {
    const Limits& f = fl[static_cast<std::size_t>(r.below(kFluidCount))];
    const int units = r.below(2);
    const int steps = 1 + r.below(4);
    const bool saturation = r.below(3) == 0;
    const double lo = saturation ? f.TTP : f.TMIN, hi = saturation ? f.TC - 1.0 : f.TMAX;
    const double lo_u = units ? lo : to_degf(lo), hi_u = units ? hi : to_degf(hi);
    const long long start = static_cast<long long>(r.uniform(lo_u, hi_u - 1) * 10) * 100;
    const long long room = static_cast<long long>((hi_u - start / 1000.0) / steps * 1000);
    const long long incr = 100 + static_cast<long long>(r.uniform(0, 1) * (room > 200 ? room - 100 : 100));
    const long long final = start + steps * incr - (units ? 10 : 18);
    const std::string line = thousandths(start) + "," + thousandths(final) + "," + thousandths(incr);
    if (saturation) {
      s += sat_table(f.menu, units, r.below(2), line);
    } else {
      const double P = r.uniform(0.01, f.PMAX < 3 * f.PC ? f.PMAX : 3 * f.PC);
      s += fluid_table(f.menu, units, fmt("%.4f", units ? P : to_psia(P)) + "," + line);
    }
  }
  return s;
}

std::string random_requests(Random& r, int n) {
  const std::vector<Limits> fl = fluids();
  std::string s;
  for (int i = 0; i < n; ++i) {
    const Limits& f = fl[static_cast<std::size_t>(r.below(kFluidCount))];
    const Coefficients& fluid = test_fluid(f.menu);  // for the vapour pressure
    const int units = r.below(2);
    const int digits = r.below(3) == 0 ? 17 : (r.below(2) ? 10 : 6);
    const double T = r.uniform(f.TMIN, f.TMAX);
    const double P = std::exp(r.uniform(std::log(f.PTP > 1e-4 ? f.PTP : 1e-4), std::log(f.PMAX)));
    const double D = r.uniform(0.01, f.DLTP);
    const double Dv = units ? D : D * fluid.WM() / 16.01846371;
    switch (r.below(7)) {
      case 0:
        s += fluid_point(f.menu, units, pres(units, P, digits) + ",0," + temp(f, units, T, digits));
        break;
      case 1:
        s += fluid_point(f.menu, units, "0," + sig(Dv, digits) + "," + temp(f, units, T, digits));
        break;
      case 2:
        s += fluid_point(f.menu, units, pres(units, P, digits) + "," + sig(Dv, digits) + ",0");
        break;
      case 3: {
        // near saturation and near the critical point
        const double Ts = f.TC * (1 - r.uniform(0, 1) * (r.below(2) ? 1e-5 : 1e-2));
        const double Ps = vapour_pressure(fluid, Ts) * (1 + r.uniform(-1e-4, 1e-4));
        s += fluid_point(f.menu, units, pres(units, Ps, 17) + ",0," + temp(f, units, Ts, 17));
        break;
      }
      case 4:
        s += sat_t(f.menu, units, r.below(2), temp(f, units, r.uniform(f.TTP, f.TC), digits));
        break;
      case 5:
        s += sat_p(f.menu, units, r.below(2),
                   pres(units, std::exp(r.uniform(std::log(f.PTP), std::log(f.PC))), digits));
        break;
      default: {
        const double a = r.uniform(f.TMIN, f.TMAX), b = r.uniform(a, f.TMAX);
        const double step = (b - a) / (1 + r.below(20)) + 0.01;
        s += fluid_table(f.menu, units,
                         pres(units, P, digits) + "," + temp(f, units, a, digits) + "," +
                             temp(f, units, b, digits) + "," + sig(units ? step : 1.8 * step, digits));
      }
    }
  }
  return s;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs both programs on the session and compares; name labels the files.
// ok: the session ends by menu 12 (status 0), else by an input error.
// Returns fluidprop's transcript.
std::string expect_same(const std::string& name, const std::string& session, bool ok = true) {
  const ScratchDir scratch("builds");
  const std::string dir = scratch.path();
  const std::string input = dir + "/" + name + "_in.txt";
  {
    std::ofstream in(input, std::ios::binary);
    in << session;
  }
  std::string out[2];
  int status[2];
  const char* const names[2] = {"fluidprop", "fluidprop87"};
  for (int i = 0; i < 2; ++i) {
    const std::string file = dir + "/" + names[i] + "_" + name + "_out.txt";
    const std::string cmd =
        "\"" + BIN + "/" + names[i] + "\" < \"" + input + "\" > \"" + file + "\" 2>&1";
    const int rc = std::system(cmd.c_str());
    status[i] = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    out[i] = slurp(file);
  }
  if (ok) {
    EXPECT_EQ(status[0], 0) << name;
  } else {
    EXPECT_NE(status[0], 0) << name;
  }
  EXPECT_EQ(status[1], status[0]) << name;
  EXPECT_GT(out[0].size(), session.size()) << name;
  EXPECT_TRUE(out[0] == out[1]) << name << ": the transcripts differ";
  if (out[0] != out[1]) {
    std::istringstream a(out[0]), b(out[1]);
    std::string la, lb, before;
    for (int n = 1; std::getline(a, la) && std::getline(b, lb); ++n) {
      if (la != lb) {
        ADD_FAILURE() << name << " line " << n << " (after \"" << before << "\"):\n"
                      << "fluidprop:   " << la << "\nfluidprop87: " << lb;
        break;
      }
      if (la.find("ENTER") == std::string::npos) before = la;
    }
  }
  return out[0];
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The cases of the issue that went the other way in fluidprop87, with the
// outcome of double arithmetic: methane at exactly TMIN in F is accepted
// (the range is inclusive and -296.44599999999997 F converts back to TMIN);
// para-hydrogen at 17404.528793486308 psia converts to a hair above PMAX and
// is rejected; the oxygen isobar's second temperature, 0.01 K above the
// final one, still gets its row; and 55.85 psia of ethane converts back to
// a pressure just below the tie, 55.8.
TEST(BothBuilds, ValuesOnALimitOrATieGoTheSameWay) {
  const std::string out =
      expect_same("issue_cases", "1\n" + fluid_point(6, 0, "1.70310740801991,0,-296.44599999999997") +
                                     fluid_point(1, 0, "17404.528793486308,0,260.33") +
                                     fluid_table(3, 0, "0.0174,-125.6,98.493,224.111") +
                                     fluid_point(7, 0, "55.85 0 284.87") + "12\n");
  EXPECT_EQ(count(out, "THE INPUT TEMPERATURE IS OUT OF RANGE"), 0);
  EXPECT_EQ(count(out, "THE INPUT PRESSURE IS OUT OF THE RANGE OF THIS EQUATION"), 1);
  EXPECT_EQ(count(out, "\n    1.7-296.45"), 1);  // the methane row
  EXPECT_EQ(count(out, "\n     .0-125.60"), 1);   // the oxygen rows
  EXPECT_EQ(count(out, "\n     .0  98.51"), 1);
  EXPECT_EQ(count(out, "\n   55.8 284.87"), 1);  // the ethane row
}

TEST(BothBuilds, EngineeringAndMetricEntriesAtEveryLimit) {
  expect_same("limits", "1\n" + limit_requests() + "12\n");
}

TEST(BothBuilds, DecimalTies) {
  Random r{10};
  expect_same("ties", "1\n" + tie_requests(r, 400) + "12\n");
}

TEST(BothBuilds, TableEndsOnTheMargin) {
  Random r{20};
  expect_same("margins", "1\n" + margin_requests(r, 300) + "12\n");
}

TEST(BothBuilds, RandomRequests) {
  Random r{30};
  expect_same("random", "1\n" + random_requests(r, 400) + "12\n");
}

// A session that ends on a bad entry: the same report and exit status.
TEST(BothBuilds, InputErrorEndsBothAlike) {
  expect_same("input_error", "1\n4\n1\n1\n0\n0.1,0,300\nX\n", false);
}

}  // namespace
