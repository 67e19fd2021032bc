// Output fields (Fw.d, Ew.d, Iw) for arbitrary doubles and widths.
//
// Input: 8 bytes of a double, then the kind, the width and the decimals.
// Every field is exactly w columns of digits, sign, point, exponent letter
// or asterisks; a field without asterisks reads back as the value rounded
// to its printed digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "format/format.h"

using namespace fluidprop::detail;

namespace {

void fail(const char* what, const FormatItem& it, double v, const std::string& s) {
  std::fprintf(stderr, "field harness: %s: kind %d w %d d %d value %.17g -> [%s]\n", what,
               static_cast<int>(it.kind), it.w, it.d, v, s.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 11) return 0;
  double v;
  std::memcpy(&v, data, sizeof v);
  FormatItem it{FormatItem::F, std::string(), 1 + data[9] % 40, data[10] % 24};
  switch (data[8] % 3) {
    case 0: it.kind = FormatItem::F; break;
    case 1: it.kind = FormatItem::E; it.d = 1 + it.d % 16; break;
    default: it.kind = FormatItem::I; it.d = 0; break;
  }
  const std::string s = format_field(it, FormatValue(v));
  if (static_cast<int>(s.size()) != it.w) fail("width", it, v, s);
  if (s.find_first_not_of(" 0123456789.-+E*") != std::string::npos) fail("character", it, v, s);
  if (s.find('*') != std::string::npos) {
    if (s.find_first_not_of('*') != std::string::npos) fail("partial asterisks", it, v, s);
    return 0;
  }
  if (!std::isfinite(v)) fail("a non-finite value shows digits", it, v, s);
  if (it.kind == FormatItem::I) {
    const double back = std::strtod(s.c_str(), nullptr);
    if (back != std::trunc(v)) fail("integer reads back differently", it, v, s);
    return 0;
  }
  // Ew.d beyond 99 drops the E: "+123" follows the mantissa directly.
  std::string t = s;
  if (it.kind == FormatItem::E && t.find('E') == std::string::npos) {
    const std::size_t k = t.find_last_of("+-");
    if (k == std::string::npos || k == 0) fail("exponent", it, v, s);
    t.insert(k, 1, 'E');
  }
  const double back = std::strtod(t.c_str(), nullptr);
  double unit;
  if (it.kind == FormatItem::F) {
    unit = std::pow(10.0, -it.d);
  } else {
    const int e = std::atoi(t.c_str() + t.find('E') + 1);
    unit = std::pow(10.0, e - it.d);
  }
  const double err = std::fabs(back - v);
  if (!(err <= 0.5 * unit * (1 + 1e-9) + 4 * std::fabs(v) * 2.3e-16)) fail("value", it, v, s);
  return 0;
}
