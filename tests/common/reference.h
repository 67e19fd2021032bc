// Published table values (tests/data/reference.txt, flattened from the
// reference tables by tests/data/make_reference.py).
#pragma once
#include <string>
#include <vector>


struct ReferenceValue {
  std::string file;      // coefficient file, e.g. "ARGON.COF"
  double T;              // K
  double P;              // MPa (saturation rows: the tabulated saturation pressure)
  std::string phase;     // "single", "liquid", "vapour" or "saturation"
  std::string quantity;  // rho u h s cv cp w viscosity conductivity, or p
  double value;
  int decimals;          // digits after the point in the table (negative: tens...)
  // Half a unit of the table's last digit.
  double half_unit() const;
};

const std::vector<ReferenceValue>& reference_values();

// Menu number of a coefficient file ("ARGON.COF" -> 4).
int menu_number(const std::string& file);
