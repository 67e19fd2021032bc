// Rendering of writes: output fields, records and carriage control.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "format/format.h"

namespace {

const double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// True when a * 10^k (a >= 0) lies exactly halfway between two integers.
// The product is split into its rounded value and exact error (fma), so the
// test is exact; |k| is limited to the exactly representable powers of ten.
bool is_decimal_tie(double a, int k) {
  if (k > 22 || k < -22) return false;
  if (k >= 0) {
    const double s = kPow10[k];
    volatile double p = a * s;  // rounded to double also with x87 arithmetic
    const double pr = p;
    if (!std::isfinite(pr)) return false;
    const double e = std::fma(a, s, -pr);
    if (std::fabs(pr) < 4503599627370496.0) return e == 0.0 && pr - std::floor(pr) == 0.5;
    const double ae = std::fabs(e);
    return ae - std::floor(ae) == 0.5;
  }
  // a / 10^m = n + 1/2  <=>  2a = (2n + 1) 10^m
  const double s = kPow10[-k];
  const double t = 2.0 * a;
  if (!std::isfinite(t) || t != std::floor(t)) return false;
  return std::fmod(t, 2.0 * s) == s;
}

// Correctly rounded decimal digits of a in fixed (%.*f) or scientific
// (%.*e) notation, in printf's layout. std::to_chars gives the exact same
// digits as printf at a fraction of its cost; printf remains for a text
// longer than the buffer.
std::string printf_double(const char* conversion, int prec, double a) {
  const bool scientific = conversion[std::char_traits<char>::length(conversion) - 1] == 'e';
  char buf[128];
  const std::to_chars_result r =
      std::to_chars(buf, buf + sizeof buf, a,
                    scientific ? std::chars_format::scientific : std::chars_format::fixed, prec);
  if (r.ec == std::errc()) return std::string(buf, r.ptr);
  const int n = std::snprintf(nullptr, 0, conversion, prec, a);
  if (n < 0) return std::string();
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(&s[0], s.size(), conversion, prec, a);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

// Digits of a >= 0 rounded to prec places with printf's correct rounding,
// except that exact ties go away from zero (2.5 -> 3, 0.125 -> 0.13).
// scale is the power of ten that moves the rounding place to the units.
std::string rounded(const char* conversion, int prec, double a, int scale) {
  if (is_decimal_tie(a, scale)) a = std::nextafter(a, INFINITY);
  return printf_double(conversion, prec, a);
}

std::string fit(const std::string& text, int w) {
  if (w <= 0) return std::string();
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

std::string stars(int w) { return std::string(w > 0 ? static_cast<std::size_t>(w) : 0, '*'); }

bool all_zero_digits(const std::string& s) {
  for (char c : s)
    if (c >= '1' && c <= '9') return false;
  return true;
}

// Fw.d: the value rounded to d places; no digit before the point when d > 0
// and the rounded magnitude is below 1; "0." for d = 0; no sign on zero.
std::string fixed_field(double v, int w, int d) {
  if (!std::isfinite(v)) return stars(w);
  if (d > 340) d = 340;
  const double a = std::fabs(v);
  if (a >= 1e300) return stars(w);  // wider than any field this engine renders
  std::string s = rounded("%.*f", d, a, d);
  if (d == 0) {
    s += '.';
  } else if (s.size() >= 2 && s[0] == '0' && s[1] == '.') {
    s.erase(0, 1);
  }
  if (std::signbit(v) && !all_zero_digits(s)) s.insert(0, 1, '-');
  return fit(s, w);
}

// Ew.d: .d1d2...dd followed by E+ee, or +eee (no E) beyond 99. Zero shows
// as .000E+00.
std::string exponent_field(double v, int w, int d) {
  if (!std::isfinite(v) || d < 1) return stars(w);
  if (d > 40) d = 40;
  const double a = std::fabs(v);
  std::string digits;
  int exponent = 0;
  if (a == 0.0) {
    digits.assign(static_cast<std::size_t>(d), '0');
  } else {
    std::string s = printf_double("%.*e", d - 1, a);
    int x = std::atoi(s.c_str() + s.find('e') + 1);
    s = rounded("%.*e", d - 1, a, d - 1 - x);
    const std::size_t epos = s.find('e');
    x = std::atoi(s.c_str() + epos + 1);
    for (std::size_t i = 0; i < epos; ++i)
      if (s[i] != '.') digits += s[i];
    exponent = x + 1;
  }
  char ebuf[16];
  const int ae = exponent < 0 ? -exponent : exponent;
  if (ae > 999) return stars(w);
  if (ae <= 99)
    std::snprintf(ebuf, sizeof ebuf, "E%c%02d", exponent < 0 ? '-' : '+', ae);
  else
    std::snprintf(ebuf, sizeof ebuf, "%c%03d", exponent < 0 ? '-' : '+', ae);
  std::string s = "." + digits + ebuf;
  if (std::signbit(v) && a != 0.0) s.insert(0, 1, '-');
  return fit(s, w);
}

// Iw: a real written to an I field is truncated toward zero.
std::string integer_field(const FormatValue& v, int w) {
  long long n = v.i;
  if (!v.is_int) {
    if (!std::isfinite(v.r) || std::fabs(v.r) >= 9.0e18) return stars(w);
    n = static_cast<long long>(v.r);
  }
  return fit(std::to_string(n), w);
}

// Writes one record: its first character selects the line advance, the rest
// is shown. The advance of a record is made when the record starts, so the
// last line stays open.
void put_record(Console& c, const std::string& rec) {
  if (c.out == nullptr) return;
  std::ostream& out = *c.out;
  const char cc = rec.empty() ? ' ' : rec[0];
  if (cc == '+') {
    if (c.line_open) out << '\r';
  } else {
    if (c.line_open) out << '\n';
    if (cc == '0') out << '\n';
  }
  if (rec.size() > 1) out.write(rec.data() + 1, static_cast<std::streamsize>(rec.size() - 1));
  c.line_open = true;
}

}  // namespace

std::string format_field(const FormatItem& item, const FormatValue& v) {
  const double r = v.is_int ? static_cast<double>(v.i) : v.r;
  switch (item.kind) {
    case FormatItem::F:
      return fixed_field(r, item.w, item.d);
    case FormatItem::E:
    case FormatItem::D:
      return exponent_field(r, item.w, item.d);
    case FormatItem::I:
      return integer_field(v, item.w);
    default:
      return std::string();
  }
}

// Items are taken in order; the write ends at the first data item with no
// value left, or at the end of the text, finishing the record being built.
std::vector<std::string> format_records(const char* fmt, std::initializer_list<FormatValue> values) {
  return format_records(fmt, values.begin(), static_cast<int>(values.size()));
}

std::vector<std::string> format_records(const char* fmt, const FormatValue* values, int n) {
  std::vector<std::string> records;
  std::string rec;
  const FormatValue* next = values;
  const FormatValue* const last = values + n;
  for (const FormatItem& it : parse_format(fmt)) {
    bool done = false;
    switch (it.kind) {
      case FormatItem::Literal:
        rec += it.text;
        break;
      case FormatItem::Blanks:
        rec.append(static_cast<std::size_t>(it.w), ' ');
        break;
      case FormatItem::Slash:
        records.push_back(rec);
        rec.clear();
        break;
      default:
        if (next == last) {
          done = true;
        } else {
          rec += format_field(it, *next++);
        }
    }
    if (done) break;
  }
  records.push_back(rec);
  return records;
}

void write_format(Console& c, const char* fmt, std::initializer_list<FormatValue> values) {
  write_format(c, fmt, values.begin(), static_cast<int>(values.size()));
}

void write_format(Console& c, const char* fmt, const FormatValue* values, int n) {
  for (const std::string& rec : format_records(fmt, values, n)) put_record(c, rec);
}

// Shown whole, on a line of its own.
void write_line(Console& c, const std::string& text) {
  if (c.out == nullptr) return;
  if (c.line_open) *c.out << '\n';
  *c.out << text;
  c.line_open = true;
}
