// Rendering of writes: output fields, records and carriage control.
//
// Fields are rendered into a line buffer, records into one output buffer,
// and the whole write goes to the stream in one call; nothing is allocated
// on the heap unless a line outgrows the buffer.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "format/format.h"

namespace fluidprop::detail {

namespace {

// Characters with a fixed buffer, continued on the heap past its end.
class LineBuffer {
 public:
  const char* data() const { return heap_.empty() ? local_ : heap_.data(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() {
    size_ = 0;
    heap_.clear();
  }
  void append(const char* s, std::size_t n) {
    char* p = grow(n);
    if (n) std::memcpy(p, s, n);
  }
  void append(std::size_t n, char c) {
    char* p = grow(n);
    if (n) std::memset(p, c, n);
  }
  void push(char c) { *grow(1) = c; }
  std::string str() const { return std::string(data(), size_); }

  // Room for a field of up to kField characters in the fixed buffer,
  // filled with c, or nullptr (the line has gone to the heap or is near
  // the buffer's end). commit(w) then keeps w of them.
  static constexpr std::size_t kField = 48;
  char* field_room(char c) {
    if (!heap_.empty() || size_ + kField > sizeof local_) return nullptr;
    std::memset(local_ + size_, c, kField);
    return local_ + size_;
  }
  void commit(std::size_t w) { size_ += w; }

 private:
  // Room for n more characters; returns where they go.
  char* grow(std::size_t n) {
    if (heap_.empty() && size_ + n <= sizeof local_) {
      char* p = local_ + size_;
      size_ += n;
      return p;
    }
    if (heap_.empty()) heap_.assign(local_, size_);
    heap_.resize(size_ + n);
    char* p = &heap_[size_];
    size_ += n;
    return p;
  }
  char local_[512];
  std::size_t size_ = 0;
  std::string heap_;
};

const double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr double kTwo52 = 4503599627370496.0;

// a * b rounded to double: with x87 arithmetic the product is stored to
// drop the register's wider exponent range.
inline double product(double a, double b) {
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
  volatile double p = a * b;
  return p;
#else
  return a * b;
#endif
}

// True when a * 10^k (a >= 0) lies exactly halfway between two integers.
// The product is split into its rounded value and exact error (fma), so the
// test is exact; |k| is limited to the exactly representable powers of ten.
bool is_decimal_tie(double a, int k) {
  if (k > 22 || k < -22) return false;
  if (k >= 0) {
    const double s = kPow10[k];
    const double pr = product(a, s);
    if (!std::isfinite(pr)) return false;
    const double e = std::fma(a, s, -pr);
    if (std::fabs(pr) < kTwo52) return e == 0.0 && pr - std::floor(pr) == 0.5;
    const double ae = std::fabs(e);
    return ae - std::floor(ae) == 0.5;
  }
  // a / 10^m = n + 1/2  <=>  2a = (2n + 1) 10^m
  const double s = kPow10[-k];
  const double t = 2.0 * a;
  if (!std::isfinite(t) || t != std::floor(t)) return false;
  return std::fmod(t, 2.0 * s) == s;
}

// Correctly rounded decimal digits of a in fixed or scientific notation, in
// printf's %.*f / %.*e layout, into buf; returns the length. std::to_chars
// gives the exact digits of printf at a fraction of its cost; printf remains
// for a text longer than 128 characters. The callers' buffers hold every
// text the fields ask for (a < 1e300, at most 340 decimals).
int printf_double(char* buf, int size, bool scientific, int prec, double a) {
  const std::to_chars_result r =
      std::to_chars(buf, buf + (size < 128 ? size : 128), a,
                    scientific ? std::chars_format::scientific : std::chars_format::fixed, prec);
  if (r.ec == std::errc()) return static_cast<int>(r.ptr - buf);
  const int n = std::snprintf(buf, static_cast<std::size_t>(size), scientific ? "%.*e" : "%.*f",
                              prec, a);
  return n < 0 ? 0 : (n < size ? n : size - 1);
}

// Digits of a >= 0 rounded to prec places with printf's correct rounding,
// except that exact ties go away from zero (2.5 -> 3, 0.125 -> 0.13).
// scale is the power of ten that moves the rounding place to the units.
int rounded(char* buf, int size, bool scientific, int prec, double a, int scale) {
  if (is_decimal_tie(a, scale)) a = std::nextafter(a, INFINITY);
  return printf_double(buf, size, scientific, prec, a);
}

// text right-justified in w columns, or w asterisks when it is longer.
void put_fitted(LineBuffer& out, const char* text, int len, int w) {
  if (w <= 0) return;
  if (len > w) {
    out.append(static_cast<std::size_t>(w), '*');
    return;
  }
  out.append(static_cast<std::size_t>(w - len), ' ');
  out.append(text, static_cast<std::size_t>(len));
}

void put_stars(LineBuffer& out, int w) {
  if (w > 0) out.append(static_cast<std::size_t>(w), '*');
}

bool all_zero_digits(const char* s, int n) {
  for (int i = 0; i < n; ++i)
    if (s[i] >= '1' && s[i] <= '9') return false;
  return true;
}

// The eight decimal digits of n < 10^8, leading zeros included, as the
// bytes of one word in memory order on a little-endian machine (the most
// significant digit in the lowest byte): the halves, quarters and digits
// are split side by side in the lanes of the word, each quotient by a
// multiply and shift that is exact in its range (v/100 = (v 10486) >> 20
// for v < 10^4, v/10 = (v 103) >> 10 for v < 100).
inline std::uint64_t digit_word(std::uint32_t n) {
  const std::uint64_t halves = (n / 10000) | (std::uint64_t(n % 10000) << 32);
  const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007Fu;
  const std::uint64_t quarters = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((quarters * 103) >> 10) & 0x000F000F000F000Fu;
  return (tens | ((quarters - tens * 10) << 8)) + 0x3030303030303030u;
}

// The number of decimal digits of n (0 for 0): from its bit length, the
// power of ten below it, one comparison.
int decimal_length(std::uint32_t n) {
  static const std::uint32_t kTens[] = {1u,      10u,      100u,      1000u,      10000u,
                                        100000u, 1000000u, 10000000u, 100000000u, 1000000000u};
  if (n == 0) return 0;
  const int t = ((32 - __builtin_clz(n)) * 1233) >> 12;  // 1233/4096 ~ log10(2)
  return t + (n >= kTens[t]);
}

constexpr int kFastWidth = 40;

// Fw.d for w <= 40 and d <= 8 where a 10^d = p (rounded) lies below 10^8
// and clearly off a rounding tie: the digits of n = p rounded to an integer,
// d of them after the point, laid out as the general path lays them out.
// Below 10^8 the rounding error of p is under 2^-27, so when the fraction
// of p is more than 2^-22 from one half, p rounds as a 10^d does; nearer
// (a tie, or nearly one), and for every other field, the general path.
// The digits are placed by two word stores: the whole part, then the point
// and the fraction over its tail.
__attribute__((always_inline)) inline bool fixed_field_fast(LineBuffer& out, double v, int w,
                                                             int d) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if (d > 8 || w < 1 || w > kFastWidth) return false;
  const double p = product(std::fabs(v), kPow10[d]);
  if (!(p < 1e8)) return false;
  std::uint32_t n = static_cast<std::uint32_t>(p);
  const double c = (p - n) - 0.5;  // both steps exact
  if (!(std::fabs(c) > 0x1p-22)) return false;
  n += c > 0.0;
  if (n >= 100000000u) return false;
  const int significant = decimal_length(n);
  const bool minus = std::signbit(v) && n != 0;
  int whole = significant > d ? significant - d : 0;  // digits before the point
  if (d == 0 && whole == 0) whole = 1;                // "0."
  const int len = minus + whole + 1 + d;
  char* f = out.field_room(len > w ? '*' : ' ');
  if (f == nullptr) return false;
  if (len <= w) {
    const int shown = whole + d;  // 1..8
    const std::uint64_t digits = digit_word(n) >> (8 * (8 - shown));
    const std::uint64_t int_part =
        whole == 8 ? digits : digits & ((std::uint64_t(1) << (8 * whole)) - 1);
    const std::uint64_t fraction = whole == 8 ? 0 : digits >> (8 * whole);
    char* q = f + (w - len);
    if (minus) *q++ = '-';
    std::memcpy(q, &int_part, 8);
    q[whole] = '.';
    std::memcpy(q + whole + 1, &fraction, 8);
  }
  out.commit(static_cast<std::size_t>(w));
  return true;
#else
  (void)out, (void)v, (void)w, (void)d;
  return false;
#endif
}

// Fw.d: the value rounded to d places; no digit before the point when d > 0
// and the rounded magnitude is below 1; "0." for d = 0; no sign on zero.
// (The caller has tried fixed_field_fast.)
void fixed_field_general(LineBuffer& out, double v, int w, int d) {
  if (!std::isfinite(v)) return put_stars(out, w);
  if (d > 340) d = 340;
  const double a = std::fabs(v);
  if (a >= 1e300) return put_stars(out, w);  // wider than any field this engine renders
  char buf[704];
  char* s = buf + 1;  // room for the sign
  int n = rounded(s, static_cast<int>(sizeof buf) - 2, false, d, a, d);
  if (d == 0) {
    s[n++] = '.';
  } else if (n >= 2 && s[0] == '0' && s[1] == '.') {
    ++s;
    --n;
  }
  if (std::signbit(v) && !all_zero_digits(s, n)) {
    *--s = '-';
    ++n;
  }
  put_fitted(out, s, n, w);
}

// Ew.d: .d1d2...dd followed by E+ee, or +eee (no E) beyond 99. Zero shows
// as .000E+00.
void exponent_field(LineBuffer& out, double v, int w, int d) {
  if (!std::isfinite(v) || d < 1) return put_stars(out, w);
  if (d > 40) d = 40;
  const double a = std::fabs(v);
  char text[64];
  int len = 0;
  if (std::signbit(v) && a != 0.0) text[len++] = '-';
  text[len++] = '.';
  int exponent = 0;
  if (a == 0.0) {
    for (int i = 0; i < d; ++i) text[len++] = '0';
  } else {
    char s[64];
    int n = printf_double(s, sizeof s - 1, true, d - 1, a);
    s[n] = '\0';
    int x = std::atoi(std::strchr(s, 'e') + 1);
    n = rounded(s, sizeof s - 1, true, d - 1, a, d - 1 - x);
    s[n] = '\0';
    const char* epos = std::strchr(s, 'e');
    x = std::atoi(epos + 1);
    for (const char* p = s; p < epos; ++p)
      if (*p != '.') text[len++] = *p;
    exponent = x + 1;
  }
  const int ae = exponent < 0 ? -exponent : exponent;
  if (ae > 999) return put_stars(out, w);
  if (ae <= 99)
    len += std::snprintf(text + len, sizeof text - len, "E%c%02d", exponent < 0 ? '-' : '+', ae);
  else
    len += std::snprintf(text + len, sizeof text - len, "%c%03d", exponent < 0 ? '-' : '+', ae);
  put_fitted(out, text, len, w);
}

// Iw: a real written to an I field is truncated toward zero.
void integer_field(LineBuffer& out, const FormatValue& v, int w) {
  long long n = v.i;
  if (!v.is_int) {
    if (!std::isfinite(v.r) || std::fabs(v.r) >= 9.0e18) return put_stars(out, w);
    n = static_cast<long long>(v.r);
  }
  char text[24];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, n);
  put_fitted(out, text, static_cast<int>(r.ptr - text), w);
}

void fixed_field(LineBuffer& out, double v, int w, int d) {
  if (!fixed_field_fast(out, v, w, d)) fixed_field_general(out, v, w, d);
}

void append_field(LineBuffer& out, const FormatItem& item, const FormatValue& v) {
  const double r = v.is_int ? static_cast<double>(v.i) : v.r;
  switch (item.kind) {
    case FormatItem::F:
      return fixed_field(out, r, item.w, item.d);
    case FormatItem::E:
    case FormatItem::D:
      return exponent_field(out, r, item.w, item.d);
    case FormatItem::I:
      return integer_field(out, v, item.w);
    default:
      return;
  }
}

// Items are taken in order; the write ends at the first data item with no
// value left, or at the end of the text, finishing the record being built.
// Each record is handed to emit(record) as built, first column included.
template <class Emit>
void render(const std::vector<FormatItem>& items, const FormatValue* values, int n, Emit emit) {
  LineBuffer rec;
  const FormatValue* next = values;
  const FormatValue* const last = values + n;
  for (const FormatItem& it : items) {
    if (it.kind == FormatItem::F) {  // the common field, inline
      if (next == last) break;
      const FormatValue& v = *next++;
      const double r = v.is_int ? static_cast<double>(v.i) : v.r;
      if (!fixed_field_fast(rec, r, it.w, it.d)) fixed_field_general(rec, r, it.w, it.d);
    } else if (it.kind == FormatItem::Literal) {
      rec.append(it.text.data(), it.text.size());
    } else if (it.kind == FormatItem::Blanks) {
      rec.append(static_cast<std::size_t>(it.w), ' ');
    } else if (it.kind == FormatItem::Slash) {
      emit(rec);
      rec.clear();
    } else {
      if (next == last) break;
      append_field(rec, it, *next++);
    }
  }
  emit(rec);
}

std::vector<std::string> records_of(const std::vector<FormatItem>& items, const FormatValue* values,
                                    int n) {
  std::vector<std::string> records;
  render(items, values, n, [&](const LineBuffer& rec) { records.push_back(rec.str()); });
  return records;
}

// Writes the records: the first character of each selects the line
// advance, the rest is shown. The advance of a record is made when the
// record starts, so the last line stays open.
void write_records(Console& c, const std::vector<FormatItem>& items, const FormatValue* values,
                   int n) {
  if (c.out == nullptr) return;
  LineBuffer shown;
  bool open = c.line_open;
  render(items, values, n, [&](const LineBuffer& rec) {
    const char cc = rec.empty() ? ' ' : rec.data()[0];
    if (cc == '+') {
      if (open) shown.push('\r');
    } else {
      if (open) shown.push('\n');
      if (cc == '0') shown.push('\n');
    }
    if (rec.size() > 1) shown.append(rec.data() + 1, rec.size() - 1);
    open = true;
  });
  c.out->write(shown.data(), static_cast<std::streamsize>(shown.size()));
  c.line_open = open;
}

}  // namespace

std::string format_field(const FormatItem& item, const FormatValue& v) {
  LineBuffer out;
  append_field(out, item, v);
  return out.str();
}

std::vector<std::string> format_records(const char* fmt, std::initializer_list<FormatValue> values) {
  return format_records(fmt, values.begin(), static_cast<int>(values.size()));
}

std::vector<std::string> format_records(const char* fmt, const FormatValue* values, int n) {
  return with_items(fmt, [&](const std::vector<FormatItem>& items) {
    return records_of(items, values, n);
  });
}

std::vector<std::string> format_records(const FormatText& fmt, const FormatValue* values, int n) {
  return records_of(fmt.items(), values, n);
}

void write_format(Console& c, const char* fmt, std::initializer_list<FormatValue> values) {
  write_format(c, fmt, values.begin(), static_cast<int>(values.size()));
}

void write_format(Console& c, const char* fmt, const FormatValue* values, int n) {
  with_items(fmt, [&](const std::vector<FormatItem>& items) {
    write_records(c, items, values, n);
  });
}

void write_format(Console& c, const FormatText& fmt, std::initializer_list<FormatValue> values) {
  write_records(c, fmt.items(), values.begin(), static_cast<int>(values.size()));
}

void write_format(Console& c, const FormatText& fmt, const FormatValue* values, int n) {
  write_records(c, fmt.items(), values, n);
}

// Shown whole, on a line of its own.
void write_line(Console& c, const std::string& text) {
  if (c.out == nullptr) return;
  if (c.line_open) *c.out << '\n';
  *c.out << text;
  c.line_open = true;
}

}  // namespace fluidprop::detail
