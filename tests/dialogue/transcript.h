// Transcript checking: a whole session runs on strings, and its output is
// compared line by line with expected lines. An expected line is a list of
// segments: literal text that must match exactly, or a numeric field of a
// format text (Fw.d) whose printed value must lie within a tolerance of an
// independent number (a published table value or a closed form).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/lines.h"
#include "common/reference.h"
#include "common/unit_definitions.h"
#include "dialogue/session.h"

using namespace fluidprop::detail;

namespace transcript {

struct Segment {
  bool numeric = false;
  std::string text;       // literal
  int w = 0, d = 0;       // Fw.d as shown (w already without a carriage-control column)
  double value = 0.0;     // expected value
  double tol = 0.0;       // allowed distance beyond half a unit of the printed digit
  bool any = false;       // numeric field checked for its form only (or asterisks)
  bool rest = false;      // literal text that begins the rest of the line
};

struct Line {
  std::vector<Segment> segs;
};

inline Line L(const std::string& s) { return Line{{Segment{false, s}}}; }
inline Segment lit(const std::string& s) { return Segment{false, s}; }
// A line that begins with the given text (the input-error report's wording
// beyond its first words is the format engine's).
inline Line starts_with(const std::string& s) {
  Segment g{false, s};
  g.rest = true;
  return Line{{g}};
}
inline Segment blanks(int n) { return Segment{false, std::string(static_cast<std::size_t>(n), ' ')}; }
inline Segment num(int w, int d, double value, double tol = 0.0) {
  Segment s;
  s.numeric = true;
  s.w = w;
  s.d = d;
  s.value = value;
  s.tol = tol;
  return s;
}
inline Segment any(int w, int d) {
  Segment s = num(w, d, 0.0);
  s.any = true;
  return s;
}

using ::split_lines;

// A field in the form Fw.d renders: right-justified, optional minus, the
// integer digits (none when below 1 and d > 0), the point, d decimals.
inline bool fixed_form(const std::string& f, int d) {
  std::size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  if (i < f.size() && f[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i, ++digits;
  if (i >= f.size() || f[i] != '.') return false;
  if (d == 0 && digits == 0) return false;
  ++i;
  if (f.size() - i != static_cast<std::size_t>(d)) return false;
  for (; i < f.size(); ++i)
    if (f[i] < '0' || f[i] > '9') return false;
  return true;
}

// Empty string when the line matches, else what differs.
inline std::string match(const std::string& line, const Line& exp) {
  std::size_t pos = 0;
  for (const Segment& s : exp.segs) {
    if (!s.numeric) {
      if (line.compare(pos, s.text.size(), s.text) != 0 || pos + s.text.size() > line.size())
        return "text at column " + std::to_string(pos) + " differs, expected \"" + s.text + "\"";
      pos += s.text.size();
      if (s.rest) return "";
      continue;
    }
    if (pos + static_cast<std::size_t>(s.w) > line.size())
      return "line too short for field at column " + std::to_string(pos);
    const std::string f = line.substr(pos, static_cast<std::size_t>(s.w));
    if (s.any && f.find_first_not_of('*') == std::string::npos) {  // too wide: asterisks
      pos += static_cast<std::size_t>(s.w);
      continue;
    }
    if (!fixed_form(f, s.d))
      return "field \"" + f + "\" at column " + std::to_string(pos) + " is not F" +
             std::to_string(s.w) + "." + std::to_string(s.d);
    if (!s.any) {
      const double v = std::strtod(f.c_str(), nullptr);
      const double allowed = s.tol + 0.5 * std::pow(10.0, -s.d) + 1e-9;
      if (std::fabs(v - s.value) > allowed) {
        std::ostringstream m;
        m.precision(10);
        m << "field \"" << f << "\" at column " << pos << ": expected " << s.value << " +- "
          << allowed;
        return m.str();
      }
    }
    pos += static_cast<std::size_t>(s.w);
  }
  if (pos != line.size()) return "line longer than expected (" + std::to_string(line.size()) + ")";
  return "";
}

inline std::string run(const std::string& input, int* status = nullptr) {
  std::istringstream in(input);
  std::ostringstream out;
  const int rc = run_session(in, out);
  if (status) *status = rc;
  return out.str();
}

inline std::string numbered(const std::vector<std::string>& lines) {
  std::ostringstream o;
  for (std::size_t i = 0; i < lines.size(); ++i) o << i + 1 << ": |" << lines[i] << "|\n";
  return o.str();
}

// The output must consist of exactly the expected lines.
inline void expect_lines(const std::string& output, const std::vector<Line>& expected) {
  const std::vector<std::string> got = split_lines(output);
  bool ok = got.size() == expected.size();
  std::ostringstream why;
  if (!ok) why << "line count " << got.size() << ", expected " << expected.size() << "\n";
  for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i) {
    const std::string m = match(got[i], expected[i]);
    if (!m.empty()) {
      why << "line " << i + 1 << ": " << m << "\n";
      ok = false;
      break;
    }
  }
  EXPECT_TRUE(ok) << why.str() << numbered(got);
}

// ---- The dialogue's own texts as they show on the console ----------------

inline void add(std::vector<Line>& v, const std::vector<Line>& more) {
  v.insert(v.end(), more.begin(), more.end());
}
inline std::vector<Line> lines(std::initializer_list<const char*> texts) {
  std::vector<Line> v;
  for (const char* t : texts) v.push_back(L(t));
  return v;
}

inline std::vector<Line> title_and_credits() {
  return lines({"", "",
                " THIS PROGRAM PROVIDES THE THERMODYNAMIC PROPERTIES OF 11 FLUIDS",
                "             PARA HYDROGEN, NITROGEN, OXYGEN, ARGON",
                "         NITROGEN TRIFLOURIDE, METHANE, ETHANE, ETHYLENE",
                "                PROPANE, ISO BUTANE AND NORMAL BUTANE", "", "",
                "        FLUIDPROP - THERMOPHYSICAL PROPERTIES OF PURE FLUIDS", "",
                "                WRITTEN BY THE FLUIDPROP DEVELOPERS,",
                "             A GROUP OF CONTRIBUTORS WHO BUILD AND TEST",
                "          THE PROGRAM TOGETHER IN ONE SHARED SOURCE TREE,",
                "                AND ISSUED BY THE FLUIDPROP PROJECT",
                "                FOR USE IN ENGINEERING AND TEACHING", "",
                "                            DISTRIBUTION", "",
                "                DISTRIBUTED BY THE FLUIDPROP PROJECT",
                "             WITH ITS SOURCE CODE AND COEFFICIENT FILES", "", "", "",
                "FOR INFORMATION ON HOW TO USE THIS PROGRAM, ENTER \"0\"  OTHERWISE, ENTER \"1\"",
                "", ""});
}

inline std::vector<Line> help_text() {
  return lines({"", "ENTER A NUMBER TO SELECT A FLUID.",
                "ANY ENTRY OTHER THAN A NUMBER WILL TERMINATE THE PROGRAM.",
                "WHEN THE PROGRAM ASKS FOR A PRESSURE, DENSITY AND TEMPERATURE,",
                "ENTER ANY TWO AND A ZERO FOR THE THIRD.  TO SELECT ANOTHER",
                "FLUID ENTER ZERO FOR ALL THREE."});
}

// Without the help text (the answer "1").
inline std::vector<Line> start() { return title_and_credits(); }

inline std::vector<Line> menu() {
  return lines({" SELECT A FLUID BY ENTERING THE CORRESPONDING NUMBER", "",
                " 1=PARA HYDROGEN,   2=NITROGEN,                3=OXYGEN,",
                " 4=ARGON,           5=NITROGEN TRIFLUORIDE,    6=METHANE,",
                " 7=ETHANE,          8=ETHYLENE,                9=PROPANE,",
                "10=ISO BUTANE,     11=NORMAL BUTANE,          12=STOP", ""});
}

// The catalogue's range message of menu number n (argon outside 1..11).
inline std::vector<Line> range_message(int n) {
  switch (n) {
    case 1:
      return lines({"THE TEMPERATURE RANGE FOR HYDROGEN IS 13.8 TO 400 K",
                    "(-434.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)"});
    case 2:
      return lines({"THE RANGE OF TEMPERATURE FOR NITROGEN IS 63.15 TO 1900 K",
                    "(-346 TO 2960 F) WITH PRESSURES TO 1000 MPA (145034 PSIA)"});
    case 3:
      return lines({"THE RANGE OF TEMPERATURE FOR OXYGEN IS 54.359 TO 400 K",
                    "(-361.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)"});
    case 5:
      return lines({"THE RANGE OF TEMPERATURE FOR NITROGEN TRIFLUORIDE IS",
                    "66.36 TO 500 K (-340.2 T0 440 F) AND  50 MPA (7252 PSIA)"});
    case 6:
      return lines({"THE RANGE OF TEMPERATURE FOR METHANE IS 90.68 TO 600 K",
                    "(-296.45 TO 620 F) WITH PRESSURES TO 200 MPA (29007 PSIA)"});
    case 7:
      return lines({"THE RANGE OF TEMPERATURE FOR ETHANE IS 90.35 TO 600 K",
                    "(-297 TO 620 F) WITH PRESSURES TO 70 MPA (10153 PSIA)"});
    case 8:
      return lines({"THE TEMPERATURE RANGE FOR ETHYLENE IS 104 TO 400 K",
                    "(-272.4 TO 260 F) WITH PRESSURES TO 40 MPA (5801 PSIA)"});
    case 9:
      return lines({"THE RANGE OF TEMPERATURE FOR PROPANE IS 85.47 TO 600 K",
                    "(-305.8 TO 620 F) WITH PRESSURES TO 100 MPA (14504 PSIA)"});
    case 10:
      return lines({"THE RANGE OF TEMPERATURE FOR ISO BUTANE IS", "113.55 TO 600 K (-255.2 TO 620 F)",
                    "WITH PRESSURES TO 35 MPA (5076 PSIA)"});
    case 11:
      return lines({"THE RANGE OF TEMPERATURE FOR NORMAL BUTANE IS",
                    "134.68 TO 500 K (-216.9 TO 440 F)", "WITH PRESSURES TO 70 MPA (10153 PSIA)"});
    default:
      return lines({"THE TEMPERATURE RANGE FOR ARGON IS 83.8 TO 400 K",
                    "(-308.8 TO 260 F) WITH PRESSURES TO 100 MPA (14504 PSIA)"});
  }
}

// The three questions after the fluid menu.
inline std::vector<Line> questions() {
  return lines({"FOR ENGINEERING UNITS ENTER \"0\", FOR METRIC ENTER \"1\"", "",
                "FOR SATURATION PROPERTIES ENTER \"0\", FOR FLUID ENTER \"1\"", "",
                "FOR A SINGLE POINT ENTER \"0\", FOR A TABLE ENTER \"1\"", ""});
}
inline std::vector<Line> ask_liquid_vapour() {
  return lines({"FOR SATURATED LIQUID ENTER \"0\", FOR VAPOR ENTER \"1\"", ""});
}
inline std::vector<Line> ask_temperature_pressure() {
  return lines({"TO ENTER WITH TEMPERATURE ENTER \"0\", FOR PRESSURE \"1\"", ""});
}

// Menu, range message of fluid n and the questions.
inline std::vector<Line> select(int n) {
  std::vector<Line> v = menu();
  add(v, range_message(n));
  add(v, questions());
  return v;
}

inline std::vector<Line> stop() {
  std::vector<Line> v = menu();
  v.push_back(L("Stop - Program terminated."));
  return v;
}

// Branch prompts.
inline std::vector<Line> point_prompt(bool metric) {
  return metric ? lines({"ENTER PRESSURE(MPA), DENSITY(MOL/L), AND TEMPERATURE(K)", ""})
                : lines({"ENTER PRESSURE(PSIA), DENSITY(LB/CU FT), AND TEMPERATURE(F)", ""});
}
inline std::vector<Line> satt_prompt(bool metric) {
  return metric ? lines({"ENTER A TEMPERATURE(K)   0 RESTARTS THE PROGRAM", ""})
                : lines({"ENTER A TEMPERATURE IN DEGREES F", ""});
}
inline std::vector<Line> more_prompt() {
  return lines({"ENTER 1 FOR MORE OR 0 TO RESTART PROGRAM", ""});
}
inline std::vector<Line> satp_prompt(bool metric) {
  return metric ? lines({"ENTER A PRESSURE(MPA)   0 RESTARTS THE PROGRAM", ""})
                : lines({"ENTER A PRESSURE IN LB/SQ IN   0 RESTARTS THE PROGRAM", ""});
}
inline std::vector<Line> sattable_prompt(bool metric) {
  return metric ? lines({"ENTER A STARTING TEMPERATURE, A FINAL TEMPERATURE",
                         "AND A TEMPERATURE INCREMENT IN KELVINS AND IN THAT ORDER", ""})
                : lines({" ENTER A STARTING TEMPERATURE, A FINAL TEMPERATURE",
                         "AND A TEMPERATURE INCREMENT, IN DEGREES F AND IN THAT ORDER", ""});
}
inline std::vector<Line> fluidtable_prompt(bool metric) {
  return metric ? lines({"ENTER A PRESSURE(MPA), A STARTING TEMPERATURE(K), A FINAL TEMPERATURE AND A",
                         "TEMPERATURE INCREMENT AND IN THAT ORDER, TO RESTART PROGRAM ENTER "
                         "\"0,0,0,0\"",
                         ""})
                : lines({"ENTER PRESSURE(PSIA), STARTING TEMPERATURE(F), FINAL TEMPERATURE AND A",
                         "TEMPERATURE INCREMENT AND IN THAT ORDER, TO RESTART PROGRAM ENTER "
                         "\"0,0,0,0\"",
                         ""});
}

// The report's heading (its first record is the blank line above it).
inline std::vector<Line> heading(bool metric) {
  const std::string b(1, ' ');
  if (metric)
    return {L(""),
            L("  P     T      DEN     E      H      S    CV    CP   SOUND  VISC  COND  DIEL"),
            L("  MPA   K      MOL/L  === J/MOL ==  ==== J/MOL-K ===  M/S   PA-S MW/M-K  =="),
            L(std::string(60, ' ') + "E+6")};
  return {L(""),
          L("  P     T       DENS   E        H     S     CV    CP  SOUND VISC  COND  DIEL"),
          L("  PSIA  F       LB/   ==== BTU/ === ====== BTU/ =====  F/S   LB/  BTU/  =="),
          L(std::string(16, ' ') + "CU FT" + std::string(6, ' ') + "LB" + std::string(14, ' ') +
            "LB-F" + std::string(13, ' ') + "FT-S" + b + "FT-HR-F"),
          L(std::string(61, ' ') + "E+5")};
}

// ---- Result rows ----------------------------------------------------------

// The optional columns of a line.
enum class Cols { None, Diel, ViscCond, ViscCondDiel };

// Expected values of one state in internal units (J/mol, J/(mol K), m/s,
// micro-Pa s, W/(m K)) with their tolerances, as published.
struct State {
  double P = 0, T = 0, D = 0, E = 0, H = 0, S = 0, CV = 0, CP = 0, W = 0, VISC = 0, COND = 0,
         DIEL = 0;
  double tP = 0, tT = 0, tD = 0, tE = 0, tH = 0, tS = 0, tCV = 0, tCP = 0, tW = 0, tVISC = 0,
         tCOND = 0, tDIEL = 0;
  bool caloric = true;  // false: only P, T, D are checked, the rest for their form
  bool transport = true;
};

// A row as the line formats lay it out; the first column of the P field is
// the carriage control and not shown. Engineering values from the published
// ones by the definitions of the units (wm the molar mass), not by the
// program's factors.
inline Line row(const State& s, bool metric, Cols cols, double wm) {
  Line l;
  auto f = [&](int w, int d, double v, double t, bool check) {
    l.segs.push_back(check ? num(w, d, v, t) : any(w, d));
  };
  const bool c = s.caloric, tr = s.transport;
  if (metric) {
    f(7, 3, s.P, s.tP, true);
    f(7, 2, s.T, s.tT, true);
    f(7, 3, s.D, s.tD, true);
    f(7, 0, s.E, s.tE, c);
    f(7, 0, s.H, s.tH, c);
    f(6, 1, s.S, s.tS, c);
    f(5, 1, s.CV, s.tCV, c);
    f(6, 1, s.CP, s.tCP, c);
    f(6, 0, s.W, s.tW, c);
    if (cols == Cols::Diel) l.segs.push_back(blanks(13));
    if (cols == Cols::ViscCond || cols == Cols::ViscCondDiel) {
      f(6, 1, s.VISC, s.tVISC, tr);
      f(6, 1, s.COND * 1000.0, s.tCOND * 1000.0, tr);
    }
    if (cols == Cols::Diel || cols == Cols::ViscCondDiel) f(8, 5, s.DIEL, s.tDIEL, s.tDIEL > 0);
    return l;
  }
  namespace ud = unit_definitions;
  const double psia = 1.0 / ud::kPsi, lbft3 = wm / ud::kPoundPerCubicFoot;
  const double eu = wm * ud::kBtuPerPound, su = wm * ud::kBtuPerPoundF;
  f(7, 1, s.P * psia, s.tP * psia, true);
  f(7, 2, ud::fahrenheit(s.T), s.tT * ud::kRankine, true);
  f(7, 3, s.D * lbft3, s.tD * lbft3, true);
  f(7, 1, s.E / eu, s.tE / eu, c);
  f(7, 1, s.H / eu, s.tH / eu, c);
  f(6, 3, s.S / su, s.tS / su, c);
  f(6, 3, s.CV / su, s.tCV / su, c);
  f(6, 3, s.CP / su, s.tCP / su, c);
  f(6, 0, s.W / ud::kFoot, s.tW / ud::kFoot, c);
  if (cols == Cols::Diel) l.segs.push_back(blanks(11));
  if (cols == Cols::ViscCond || cols == Cols::ViscCondDiel) {
    const double visc = 0.1 / ud::kPoundPerFootSecond, cond = 1.0 / ud::kBtuPerFootHourF;
    f(5, 2, s.VISC * visc, s.tVISC * visc, tr);
    f(6, 4, s.COND * cond, s.tCOND * cond, tr);
  }
  if (cols == Cols::Diel || cols == Cols::ViscCondDiel) f(8, 5, s.DIEL, s.tDIEL, s.tDIEL > 0);
  return l;
}

// The published state of a coefficient file at (T, P) and phase; a missing
// quantity (e.g. no published viscosity) leaves its column unchecked.
inline State published(const std::string& file, double T, double P,
                       const std::string& phase = "single") {
  State s;
  s.P = P;
  s.T = T;
  bool have_visc = false, have_cond = false;
  int found = 0;
  for (const ReferenceValue& r : reference_values()) {
    if (r.file != file || r.phase != phase || std::fabs(r.T - T) > 1e-9 ||
        std::fabs(r.P - P) > 1e-12)
      continue;
    ++found;
    // Saturation states: the vapour-pressure fits differ a little, so one
    // more unit of the table's last digit is allowed.
    const double t = r.half_unit() * (phase == "single" ? 1.0 : 3.0);
    if (r.quantity == "rho") { s.D = r.value; s.tD = t; }
    if (r.quantity == "u") { s.E = r.value; s.tE = t; }
    if (r.quantity == "h") { s.H = r.value; s.tH = t; }
    if (r.quantity == "s") { s.S = r.value; s.tS = t; }
    if (r.quantity == "cv") { s.CV = r.value; s.tCV = t; }
    if (r.quantity == "cp") { s.CP = r.value; s.tCP = t; }
    if (r.quantity == "w") { s.W = r.value; s.tW = t; }
    if (r.quantity == "viscosity") { s.VISC = r.value; s.tVISC = t; have_visc = true; }
    if (r.quantity == "conductivity") { s.COND = r.value; s.tCOND = t; have_cond = true; }
  }
  EXPECT_GT(found, 0) << "no published state " << file << " " << T << " " << P << " " << phase;
  s.transport = have_visc && have_cond;
  return s;
}

// Dielectric constant of a dilute gas by Clausius-Mossotti,
// (eps - 1)/(eps + 2) = A rho, with the molar polarizability A in cm3/mol
// from the molecule's polarizability; within 10 % of eps - 1.
inline void set_dilute_dielectric(State& s, double A_cm3_per_mol) {
  const double x = A_cm3_per_mol * s.D * 1e-3;
  s.DIEL = (1.0 + 2.0 * x) / (1.0 - x);
  s.tDIEL = 0.1 * (s.DIEL - 1.0) + 1e-5;
}

}  // namespace transcript
