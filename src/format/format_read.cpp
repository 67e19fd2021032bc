// Fixed-column and free-form reading.
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <string>

#include "format/format.h"

namespace fluidprop::detail {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The decimal text sign, digits int_part.frac_part, exponent as a double,
// correctly rounded by strtod. False when it overflows.
bool to_double(bool negative, const std::string& int_part, const std::string& frac_part,
               const std::string& exponent, double* value) {
  std::string t;
  t.reserve(int_part.size() + frac_part.size() + exponent.size() + 4);
  if (negative) t += '-';
  t += int_part.empty() ? "0" : int_part;
  t += '.';
  t += frac_part;
  if (!exponent.empty()) {
    t += 'e';
    t += exponent;
  }
  const double v = std::strtod(t.c_str(), nullptr);
  if (!std::isfinite(v)) return false;
  *value = v + 0.0;  // -0 reads as 0
  return true;
}

void strip_line_end(std::string& line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
}

// The next console line, with the open output line ended and flushed first;
// the end of the console input ends the program with the report.
std::string next_console_line(Console& c) {
  end_open_line(c);
  std::string line;
  if (c.in == nullptr || !std::getline(*c.in, line))
    input_error(c, "End of file", CONSOLE_DEVICE, ERR_END_OF_FILE);
  strip_line_end(line);
  return line;
}

bool is_separator(char c) { return c == ' ' || c == ',' || c == '\t'; }

// Splits off the next free-form entry of line from pos; false at line end.
bool next_entry(const std::string& line, std::size_t& pos, std::string& entry) {
  while (pos < line.size() && is_separator(line[pos])) ++pos;
  if (pos >= line.size()) return false;
  const std::size_t start = pos;
  while (pos < line.size() && !is_separator(line[pos])) ++pos;
  entry.assign(line, start, pos - start);
  return true;
}

}  // namespace

// Blanks (and tabs) anywhere in the field are ignored; a field without
// digits (blank, a lone sign or point) is 0. Mantissa: sign, digits, point;
// exponent: E or D with an optionally signed integer, or a bare sign and
// integer ("1.5-3"). Without a point the last d mantissa digits are the
// fraction.
bool read_field(const std::string& field, int d, bool is_int, double* value) {
  std::string s;
  for (char c : field)
    if (c != ' ' && c != '\t') s += c;
  std::size_t i = 0;
  const std::size_t n = s.size();
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string int_part, frac_part, exponent;
  while (i < n && is_digit(s[i])) int_part += s[i++];
  bool point = false;
  if (!is_int && i < n && s[i] == '.') {
    point = true;
    ++i;
    while (i < n && is_digit(s[i])) frac_part += s[i++];
  }
  if (!is_int && i < n) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    if (c == 'E' || c == 'D') ++i;
    else if (c != '+' && c != '-') return false;
    if (i < n && (s[i] == '+' || s[i] == '-')) exponent += s[i++];
    std::size_t first = i;
    while (i < n && is_digit(s[i])) exponent += s[i++];
    if (i == first) return false;
  }
  if (i != n) return false;
  if (int_part.empty() && frac_part.empty()) {
    if (!exponent.empty()) return false;
    *value = 0.0;
    return true;
  }
  if (!point && d > 0) {
    if (static_cast<int>(int_part.size()) < d)
      int_part.insert(0, static_cast<std::size_t>(d) - int_part.size(), '0');
    frac_part = int_part.substr(int_part.size() - static_cast<std::size_t>(d));
    int_part.resize(int_part.size() - static_cast<std::size_t>(d));
  }
  return to_double(negative, int_part, frac_part, exponent, value);
}

// A free-form real: sign, digits with an optional point (at least one
// digit), optional exponent E or D with an optionally signed integer.
// "inf", "nan" and the like are not numbers; a value beyond the range of a
// double (1e400) is a range error; one below it reads as 0.
int parse_free_real(const std::string& entry, double* value) {
  std::size_t i = 0;
  const std::size_t n = entry.size();
  bool negative = false;
  if (i < n && (entry[i] == '+' || entry[i] == '-')) negative = entry[i++] == '-';
  std::string int_part, frac_part, exponent;
  while (i < n && is_digit(entry[i])) int_part += entry[i++];
  if (i < n && entry[i] == '.') {
    ++i;
    while (i < n && is_digit(entry[i])) frac_part += entry[i++];
  }
  if (int_part.empty() && frac_part.empty()) return ERR_LIST_DIRECTED;
  if (i < n && (entry[i] == 'E' || entry[i] == 'e' || entry[i] == 'D' || entry[i] == 'd')) {
    ++i;
    if (i < n && (entry[i] == '+' || entry[i] == '-')) exponent += entry[i++];
    const std::size_t first = i;
    while (i < n && is_digit(entry[i])) exponent += entry[i++];
    if (i == first) return ERR_LIST_DIRECTED;
  }
  if (i != n) return ERR_LIST_DIRECTED;
  return to_double(negative, int_part, frac_part, exponent, value) ? 0 : ERR_VALUE_RANGE;
}

namespace {

// read_fixed over the parsed items of its format.
bool read_fixed_items(const std::string& line_in, const std::vector<FormatItem>& items,
                      double* const* targets, int n) {
  std::string line = line_in;
  strip_line_end(line);
  std::size_t pos = 0;
  int k = 0;
  for (const FormatItem& it : items) {
    if (k >= n || it.kind == FormatItem::Slash) break;
    const std::size_t w = it.w > 0 ? static_cast<std::size_t>(it.w) : 0;
    if (it.kind == FormatItem::Blanks || it.kind == FormatItem::Literal) {
      pos += w;
      continue;
    }
    const std::string field = pos < line.size() ? line.substr(pos, w) : std::string();
    pos += w;
    double v = 0.0;
    if (!read_field(field, it.d, it.kind == FormatItem::I, &v)) return false;
    if (targets[k] != nullptr) *targets[k] = v;
    ++k;
  }
  return k == n;
}

}  // namespace

// Fields are positional: each takes the next w columns, whatever they hold,
// so neighbouring fields may touch. A short line reads as padded with
// blanks; a trailing line end (also "\r\n") is not part of any field. nX and
// literals skip their columns; the read stops at a slash.
bool read_fixed(const std::string& line_in, const char* fmt, double* const* targets, int n) {
  return with_items(fmt, [&](const std::vector<FormatItem>& items) {
    return read_fixed_items(line_in, items, targets, n);
  });
}

// "(I1)": the first column of the next line; a digit is its value, a blank,
// a lone sign or an empty line is 0, anything else is a data format error.
int read_answer(Console& c) {
  const std::string line = next_console_line(c);
  double v = 0.0;
  if (!read_field(line.substr(0, 1), 0, true, &v))
    input_error(c, "Data format", CONSOLE_DEVICE, ERR_DATA_FORMAT);
  return static_cast<int>(v);
}

// Entries are separated by any run of commas, blanks and tabs (an empty
// entry between two commas is skipped); the read continues over lines until
// n values are read, and the rest of the last line is discarded unread.
void read_free(Console& c, double* const* targets, int n) {
  int k = 0;
  while (k < n) {
    const std::string line = next_console_line(c);
    std::size_t pos = 0;
    std::string entry;
    while (k < n && next_entry(line, pos, entry)) {
      double v = 0.0;
      if (int code = parse_free_real(entry, &v)) input_error(c, "List directed", CONSOLE_DEVICE, code);
      if (targets[k] != nullptr) *targets[k] = v;
      ++k;
    }
  }
}

// One free-form integer: sign and digits only. A fraction or an exponent
// ("2.5", "2.", "1e3") is a list-directed error, as is any non-number; a
// value beyond the 32-bit range is a range error.
int read_free_int(Console& c) {
  for (;;) {
    const std::string line = next_console_line(c);
    std::size_t pos = 0;
    std::string entry;
    if (!next_entry(line, pos, entry)) continue;
    std::size_t i = 0;
    bool negative = false;
    if (i < entry.size() && (entry[i] == '+' || entry[i] == '-')) negative = entry[i++] == '-';
    if (i == entry.size()) input_error(c, "List directed", CONSOLE_DEVICE, ERR_LIST_DIRECTED);
    long long v = 0;
    bool overflow = false;
    for (; i < entry.size(); ++i) {
      if (!is_digit(entry[i])) input_error(c, "List directed", CONSOLE_DEVICE, ERR_LIST_DIRECTED);
      if (!overflow) {
        v = v * 10 + (entry[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) overflow = true;
      }
    }
    if (negative) v = -v;
    if (overflow || v > INT_MAX || v < INT_MIN)
      input_error(c, "List directed", CONSOLE_DEVICE, ERR_VALUE_RANGE);
    return static_cast<int>(v);
  }
}

}  // namespace fluidprop::detail
