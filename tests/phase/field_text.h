// Expected field texts of the format engine, written out independently for
// the tests: Fw.d as the engine shows it (no zero before the point).
#pragma once
#include <cstdio>
#include <string>


inline std::string f_field(double v, int w, int d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", d, v);
  std::string s = buf;
  if (d > 0 && s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (d > 0 && s.rfind("-0.", 0) == 0) s.erase(1, 1);
  if (static_cast<int>(s.size()) > w) return std::string(w, '*');
  return std::string(w - s.size(), ' ') + s;
}
