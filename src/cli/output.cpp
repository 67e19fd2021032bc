// The three output formats of the command line. Text goes through the
// report's own heading and line writers; CSV and JSON are written here.
#include "cli/output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "fluids/catalogue.h"
#include "format/format.h"
#include "api/report_row.h"
#include "report/property_report.h"
#include "report/units.h"

namespace fluidprop::detail {

namespace {

using fluidprop::EngineeringState;
using fluidprop::Fluid;
using fluidprop::State;

// The properties of a line in the order of the report, with their units.
struct Property {
  const char* name;
  const char* metric_unit;
  const char* engineering_unit;
};
// The size is fixed here and not taken from the table: a thirteenth row would not compile, but a
// missing one would, leaving null names and units for the writers to build strings from.
constexpr int kProperties = 12;
// These are indexes into kProperty and into Values, so they must move with the rows: 9, 10 and 11
// are the last three of the twelve.
constexpr int kVisc = 9, kCond = 10, kDiel = 11;
const Property kProperty[kProperties] = {
    {"P", "MPa", "psia"},
    {"T", "K", "F"},
    {"D", "mol/L", "lb/ft3"},
    {"E", "J/mol", "Btu/lb"},
    {"H", "J/mol", "Btu/lb"},
    {"S", "J/(mol K)", "Btu/(lb F)"},
    {"CV", "J/(mol K)", "Btu/(lb F)"},
    {"CP", "J/(mol K)", "Btu/(lb F)"},
    {"SOUND", "m/s", "ft/s"},
    {"VISC", "uPa s", "1e-5 lb/(ft s)"},
    {"COND", "W/(m K)", "Btu/(ft h F)"},
    {"DIEL", "-", "-"},
};

const char* unit_of(int k, bool metric) {
  return metric ? kProperty[k].metric_unit : kProperty[k].engineering_unit;
}

// The report's optional columns of a fluid in one unit system, chosen by
// its menu number as the dialogue chooses them (none for a file outside
// the catalogue, as the library loads it).
Columns columns_of(const Fluid& fluid, bool metric) {
  return column_set(fluid.menu_number(), metric);
}

// One state's values in the chosen units, and which of them the report has
// a column for.
struct Values {
  // Both arrays are indexed like kProperty; present false means the state holds no such value, and
  // v at that index is then not to be shown by CSV or JSON.
  double v[kProperties];
  bool present[kProperties];
};

Values values_of(const StateList& list, const State& s) {
  Values out{};
  // In engineering units the row as Fluid::to_engineering converts it.
  Properties r = report_row_of(s);
  // The conversion needs the molar mass because the engineering units count by mass (lb/ft3,
  // Btu/lb) and the molar ones by mole.
  if (!list.metric) r = engineering_row(r, list.fluid.molar_mass());
  // The order must be that of kProperty, entry by entry, since the writers pair v[k] with the name
  // and unit of row k. The copy below reads exactly kProperties values from here.
  const double m[] = {r.P, r.T, r.D, r.E, r.H, r.S, r.CV, r.CP, r.SOUND, r.VISC, r.COND, r.DIEL};
  std::copy(m, m + kProperties, out.v);
  // The comparison is exact and takes the state's own unconverted value, because given is in the
  // library's units. If the library changed the input on the way, the values differ and the
  // converted result stays.
  const auto as_typed = [](const std::optional<Typed>& t, double value, double& shown) {
    if (t && value == t->given) shown = t->shown;
  };
  as_typed(list.P, s.P, out.v[0]);
  as_typed(list.T, s.T, out.v[1]);
  as_typed(list.D, s.D, out.v[2]);
  // Every property the fluid's data carry (the text keeps the report's columns).
  for (int k = 0; k < kProperties; ++k) out.present[k] = true;
  // The first nine properties count as present even when their value is NaN; only these three can
  // be absent, following the optionals of the state.
  out.present[kVisc] = s.VISC.has_value();
  out.present[kCond] = s.COND.has_value();
  out.present[kDiel] = s.DIEL.has_value();
  return out;
}

// The status flags of a state by name, joined by sep.
std::string status_words(unsigned status, const char* sep) {
  std::string words;
  for (const std::string& name : fluidprop::status_names(status))
    words += (words.empty() ? "" : sep) + name;
  return words;
}

// What the text says beside a line that the report's columns do not show:
// a two-phase state's quality.
std::string text_notice(const State& s) {
  // Only the text replaces the notice this way. CSV and JSON print s.notice itself and carry the
  // quality in a Q field of its own. A quality of 0.25 reads "quality 0.250000" here.
  if (s.phase != fluidprop::Phase::TwoPhase) return s.notice;
  char q[64];
  std::snprintf(q, sizeof q, "%.6f", s.Q);
  return "two-phase state, quality " + std::string(q) +
         " (vapour mole fraction): CV, CP, SOUND and the transport properties are undefined";
}

// The lines of a text, each but an empty one after the blank of the column
// that the console takes for carriage control.
void write_shifted(std::ostream& out, const std::string& text) {
  // For example "A\n\nB" comes out as " A", an empty line and " B", each ended by a newline. An
  // empty text writes nothing at all.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out << ' ';
    out.write(text.data() + start, static_cast<std::streamsize>(end - start));
    out << '\n';
    // Steps over the newline. After a last line without one, start lands beyond the size and the
    // loop ends, so a trailing newline does not produce an extra empty line.
    start = end + 1;
  }
}

std::string heading_text(bool metric) {
  std::ostringstream text;
  // A console without input whose output is a string: the report's writer runs unchanged, and
  // write_text can then shift its lines. end_open_line must come before the string is taken, so
  // that a line still open gets its newline.
  Console c{nullptr, &text, false};
  write_heading(c, metric);
  end_open_line(c);
  return text.str();
}

void write_text(std::ostream& out, const StateList& list) {
  const Columns cols = columns_of(list.fluid, list.metric);
  // The heading is written inside the loop, after the first state's notice, so a list without
  // states prints nothing, not even a heading.
  for (std::size_t i = 0; i < list.states.size(); ++i) {
    const State& s = list.states[i];
    write_shifted(out, text_notice(s));
    if (i == 0) write_shifted(out, heading_text(list.metric));
    const Values v = values_of(list, s);
    // The values go in by position, so the order of kProperty, of v and of the members of
    // Properties has to agree.
    const Properties shown{v.v[0], v.v[1], v.v[2], v.v[3],  v.v[4],  v.v[5],
                          v.v[6], v.v[7], v.v[8], v.v[9], v.v[10], v.v[11]};
    for (const std::string& record : row_records(shown, cols, list.metric)) out << record << '\n';
  }
}

// A CSV field: quoted when it holds a separator, a quote or a line end,
// with its quotes doubled.
std::string csv_field(const std::string& s) {
  // A plain field is returned unquoted. Otherwise a"b becomes "a""b": the loop writes each inner
  // quote twice and the outer pair goes round the result.
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char ch : s) {
    if (ch == '"') q += '"';
    q += ch;
  }
  return q + "\"";
}

void write_csv(std::ostream& out, const StateList& list) {
  out << "phase";
  for (int k = 0; k < kProperties; ++k)
    out << ',' << csv_field(std::string(kProperty[k].name) + " [" + unit_of(k, list.metric) + "]");
  out << ",Q,status,notice\n";
  for (const State& s : list.states) {
    const Values v = values_of(list, s);
    out << fluidprop::phase_name(s.phase);
    // The comma is written even for an absent property, so every row keeps the sixteen columns of
    // the header: phase, twelve properties, Q, status and notice. An absent value is an empty
    // field, while a present NaN is written as nan.
    for (int k = 0; k < kProperties; ++k) {
      out << ',';
      if (v.present[k]) out << shortest(v.v[k]);
    }
    out << ',';
    // A NaN quality means the state has none, and the field stays empty.
    if (!std::isnan(s.Q)) out << shortest(s.Q);
    // one_line folds the notice first, so a message of several lines does not break the record
    // over several lines of the file.
    out << ',' << csv_field(status_words(s.status, " ")) << ',' << csv_field(one_line(s.notice))
        << '\n';
  }
}

// A JSON number; JSON has none for the values that are not finite.
std::string json_number(double v) { return std::isfinite(v) ? shortest(v) : "null"; }

void write_json(std::ostream& out, const StateList& list) {
  out << '[';
  for (std::size_t i = 0; i < list.states.size(); ++i) {
    const State& s = list.states[i];
    const Values v = values_of(list, s);
    out << (i == 0 ? "\n  {" : ",\n  {") << "\"fluid\": " << json_string(list.fluid.name())
        << ", \"phase\": " << json_string(fluidprop::phase_name(s.phase));
    // The units are gathered in the same pass as the values, so the units object has exactly the
    // keys written for this state. An absent property is missing from both, unlike the CSV, which
    // keeps its place.
    std::string units;
    for (int k = 0; k < kProperties; ++k) {
      if (!v.present[k]) continue;
      out << ", " << json_string(kProperty[k].name) << ": " << json_number(v.v[k]);
      units += std::string(units.empty() ? "" : ", ") + json_string(kProperty[k].name) + ": " +
               json_string(unit_of(k, list.metric));
    }
    out << ", \"units\": {" << units << '}';
    if (!std::isnan(s.Q)) out << ", \"Q\": " << json_number(s.Q);
    std::string status;
    for (const std::string& name : fluidprop::status_names(s.status))
      status += (status.empty() ? "" : ", ") + json_string(name);
    out << ", \"status\": [" << status << ']';
    if (!s.notice.empty()) out << ", \"notice\": " << json_string(s.notice);
    out << '}';
  }
  // Without states the result is "[]"; otherwise the closing bracket gets a line of its own after
  // the last object.
  out << (list.states.empty() ? "]\n" : "\n]\n");
}

// The ranges of a fluid as states, so that the engineering values come
// from the library's own conversion.
struct Ranges {
  // Filled by position in both returns of ranges_of, so a change of order here must be made in
  // both lists there as well.
  double Tmin, Tmax, Pmax, Ttp, Ptp, Tc, Pc, Dc, M;
};

Ranges ranges_of(const Fluid& fl, bool metric) {
  Ranges r{fl.min_temperature(),          fl.max_temperature(),       fl.max_pressure(),
           fl.triple_point_temperature(), fl.triple_point_pressure(), fl.critical_temperature(),
           fl.critical_pressure(),        fl.critical_density(),      fl.molar_mass()};
  if (metric) return r;
  // Wraps bare values in a zeroed State, because the library's conversion takes a whole state.
  // Only the converted members that were given a real value are read afterwards.
  auto eng = [&](double P, double T, double D) {
    State s{};
    s.P = P;
    s.T = T;
    s.D = D;
    return fl.to_engineering(s);
  };
  // Four states cover the eight values to convert. The pressure in lo and the zero densities are
  // mere filler, and their converted values are not used. The molar mass is not converted, being
  // g/mol in both systems.
  const EngineeringState lo = eng(r.Ptp, r.Tmin, 0.0), hi = eng(r.Pmax, r.Tmax, 0.0),
                         tp = eng(r.Ptp, r.Ttp, 0.0), cp = eng(r.Pc, r.Tc, r.Dc);
  return {lo.T, hi.T, hi.P, tp.T, tp.P, cp.T, cp.P, cp.D, r.M};
}

struct RangeColumn {
  const char* name;
  const char* metric_unit;
  const char* engineering_unit;
  // A pointer to member lets the CSV and JSON writers walk one table for header, value and unit,
  // reading the value as r.*col.field.
  double Ranges::*field;
};
// The order here is the column order of the CSV and the key order of the JSON. The text listing
// does not use this table: a new range needs its own column there.
const RangeColumn kRange[] = {
    {"Tmin", "K", "F", &Ranges::Tmin},        {"Tmax", "K", "F", &Ranges::Tmax},
    {"Pmax", "MPa", "psia", &Ranges::Pmax},   {"Ttriple", "K", "F", &Ranges::Ttp},
    {"Ptriple", "MPa", "psia", &Ranges::Ptp}, {"Tc", "K", "F", &Ranges::Tc},
    {"Pc", "MPa", "psia", &Ranges::Pc},       {"Dc", "mol/L", "lb/ft3", &Ranges::Dc},
    {"M", "g/mol", "g/mol", &Ranges::M},
};

void write_fluids_text(std::ostream& out, const std::vector<Fluid>& fluids, bool metric) {
  char line[256];
  // The two heading lines and the rows share the same field widths, 108 characters in all, and
  // must be changed together. The widths are minimums: a name longer than 21 characters pushes the
  // rest of its row to the right.
  std::snprintf(line, sizeof line, "%3s  %-21s%9s%9s%10s%9s%11s%9s%9s%8s%8s\n", "NO", "FLUID",
                "TMIN", "TMAX", "PMAX", "TTRIPLE", "PTRIPLE", "TC", "PC", "DC", "M");
  out << line;
  const char* T = metric ? "K" : "F";
  const char* P = metric ? "MPA" : "PSIA";
  std::snprintf(line, sizeof line, "%3s  %-21s%9s%9s%10s%9s%11s%9s%9s%8s%8s\n", "", "", T, T, P, T,
                P, T, P, metric ? "MOL/L" : "LB/FT3", "G/MOL");
  out << line;
  for (const Fluid& fl : fluids) {
    const Ranges r = ranges_of(fl, metric);
    std::snprintf(line, sizeof line, "%3d  %-21s%9.2f%9.2f%10.1f%9.3f%11.4e%9.3f%9.4f%8.3f%8.3f\n",
                  fl.menu_number(), fl.name().c_str(), r.Tmin, r.Tmax, r.Pmax, r.Ttp, r.Ptp, r.Tc,
                  r.Pc, r.Dc, r.M);
    out << line;
  }
}

void write_fluids_csv(std::ostream& out, const std::vector<Fluid>& fluids, bool metric) {
  out << "number,name";
  for (const RangeColumn& col : kRange)
    out << ','
        << csv_field(std::string(col.name) + " [" +
                     (metric ? col.metric_unit : col.engineering_unit) + "]");
  out << '\n';
  for (const Fluid& fl : fluids) {
    const Ranges r = ranges_of(fl, metric);
    out << fl.menu_number() << ',' << csv_field(fl.name());
    for (const RangeColumn& col : kRange) out << ',' << shortest(r.*col.field);
    out << '\n';
  }
}

void write_fluids_json(std::ostream& out, const std::vector<Fluid>& fluids, bool metric) {
  out << '[';
  for (std::size_t i = 0; i < fluids.size(); ++i) {
    const Fluid& fl = fluids[i];
    const Ranges r = ranges_of(fl, metric);
    out << (i == 0 ? "\n  {" : ",\n  {") << "\"number\": " << fl.menu_number()
        << ", \"name\": " << json_string(fl.name());
    std::string units;
    for (const RangeColumn& col : kRange) {
      out << ", " << json_string(col.name) << ": " << json_number(r.*col.field);
      units += std::string(units.empty() ? "" : ", ") + json_string(col.name) + ": " +
               json_string(metric ? col.metric_unit : col.engineering_unit);
    }
    out << ", \"units\": {" << units << "}}";
  }
  out << (fluids.empty() ? "]\n" : "\n]\n");
}

}  // namespace

void write_states(std::ostream& out, const StateList& list, OutputFormat format) {
  // There is no default, so a new format without a case here and in write_fluids would write
  // nothing.
  switch (format) {
    case OutputFormat::Text: write_text(out, list); break;
    case OutputFormat::Csv: write_csv(out, list); break;
    case OutputFormat::Json: write_json(out, list); break;
  }
}

void write_fluids(std::ostream& out, const std::vector<fluidprop::Fluid>& fluids, bool metric,
                  OutputFormat format) {
  switch (format) {
    case OutputFormat::Text: write_fluids_text(out, fluids, metric); break;
    case OutputFormat::Csv: write_fluids_csv(out, fluids, metric); break;
    case OutputFormat::Json: write_fluids_json(out, fluids, metric); break;
  }
}

std::string one_line(const std::string& text) {
  std::string joined;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Advanced before the test for a blank line; otherwise the continue below would find the same
    // line again without end.
    start = end + 1;
    const std::size_t first = line.find_first_not_of(' ');
    // A line of blanks adds neither text nor separator, so separators never stand at the start or
    // double up.
    if (first == std::string::npos) continue;
    line = line.substr(first, line.find_last_not_of(' ') - first + 1);
    // "Too hot.\n  Retry\nend" becomes "Too hot. Retry; end": the full stop already ends the first
    // sentence, while the second line needs a semicolon.
    if (!joined.empty()) joined += joined.back() == '.' ? " " : "; ";
    joined += line;
  }
  return joined;
}

std::string shortest(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
  // to_chars cannot run out of room.
  char buf[32];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating NUL; the length comes from r.ptr.
  return std::string(buf, r.ptr);
}

// Quote, backslash and the control characters are escaped; everything
// else (UTF-8 included) passes as it is.
std::string json_string(const std::string& s) {
  std::string q = "\"";
  // Taken as unsigned: with a signed char the bytes of a UTF-8 sequence would be negative and fall
  // under the test for control characters.
  for (unsigned char ch : s) {
    switch (ch) {
      case '"': q += "\\\""; break;
      case '\\': q += "\\\\"; break;
      case '\n': q += "\\n"; break;
      case '\r': q += "\\r"; break;
      case '\t': q += "\\t"; break;
      default:
        if (ch < 0x20) {
          char u[8];
          std::snprintf(u, sizeof u, "\\u%04x", ch);
          q += u;
        } else {
          q += static_cast<char>(ch);
        }
    }
  }
  return q + "\"";
}

namespace {

// The length of the UTF-8 sequence at s[i] (2 to 4 bytes, no overlong
// forms, surrogates or values beyond U+10FFFF), 0 when there is none.
std::size_t utf8_sequence(const std::string& s, std::size_t i) {
  // The cast matters where char is signed: byte 0xC3 would otherwise compare as a negative number.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  // The length test comes before any further byte is read, so a sequence cut off by the end of the
  // text yields 0.
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  const unsigned char b1 = byte(i + 1);
  if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0) || (b == 0xF0 && b1 < 0x90) ||
      (b == 0xF4 && b1 >= 0x90))
    return 0;
  // With 0 returned, the caller escapes the bytes one at a time: C2 85 is shown as \xC2\x85.
  if (b == 0xC2 && b1 < 0xA0) return 0;  // U+0080..U+009F, the C1 controls
  return n;
}

std::string escaped(const std::string& text, bool in_quotes) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch >= 0x80) {
      const std::size_t n = utf8_sequence(text, i);
      if (n > 0) {
        out.append(text, i, n);
        i += n;
        continue;
      }
    }
    // Reached by ASCII and by a byte that starts no accepted sequence. Just one byte is consumed,
    // so the scan can pick up a valid sequence right after a bad byte.
    ++i;
    // Outside quotes these two pass unchanged; inside, the backslash keeps the end of the quoted
    // text recognisable, so a"b is shown as "a\"b".
    if (in_quotes && (ch == '"' || ch == '\\')) {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch < 0x20 || ch >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", ch);
      out += hex;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out;
}

}  // namespace

std::string printable(const std::string& text) { return escaped(text, false); }

std::string quoted(const std::string& text) { return '"' + escaped(text, true) + '"'; }

}  // namespace fluidprop::detail
