#include "common/reference.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>


double ReferenceValue::half_unit() const { return 0.5 * std::pow(10.0, -decimals); }

const std::vector<ReferenceValue>& reference_values() {
  static const std::vector<ReferenceValue> values = [] {
    std::vector<ReferenceValue> v;
    std::ifstream in(FLUIDPROP_TEST_DATA "/reference.txt");
    if (!in) throw std::runtime_error("reference.txt not found");
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream s(line);
      ReferenceValue r;
      if (s >> r.file >> r.T >> r.P >> r.phase >> r.quantity >> r.value >> r.decimals)
        v.push_back(r);
    }
    return v;
  }();
  return values;
}

int menu_number(const std::string& file) {
  static const char* const files[] = {"PH2.COF",  "N2.COF",   "O2.COF",  "ARGON.COF",
                                      "NF3.COF",  "METH.COF", "C2H6.COF", "C2H4.COF",
                                      "C3H8.COF", "ISOB.COF", "NORB.COF"};
  for (int i = 0; i < 11; ++i)
    if (file == files[i]) return i + 1;
  return 0;
}
