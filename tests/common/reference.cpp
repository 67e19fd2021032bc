/*
 * Parses the reference table into one list on first use and gives half of each value's last
 * printed digit.
 */
#include "common/reference.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "fluids/catalogue.h"


// Two decimals give 0.005; -1, a value tabulated to tens, gives 5.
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
      // A line whose seven fields do not all parse, such as a blank one, is skipped silently.
      if (s >> r.file >> r.T >> r.P >> r.phase >> r.quantity >> r.value >> r.decimals)
        v.push_back(r);
    }
    return v;
  }();
  return values;
}

int menu_number(const std::string& file) {
  return fluidprop::detail::catalogue_menu_number_of_file(file);
}
