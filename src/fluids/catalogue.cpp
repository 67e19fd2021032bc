/*
 * Holds one constant table of the menu's fluids and answers lookups in it. Typed text or a file
 * name is first normalised and then turned into a menu number, with 0 for no match; that number in
 * turn selects a row or its report columns. The row lookup accepts any number and falls back to
 * argon, so a caller that must reject unknown fluids has to test for 0 first. Nothing here changes
 * after start-up.
 */
#include "fluids/catalogue.h"

#include <cctype>
#include <string>

namespace fluidprop::detail {

namespace {

// The names of each fluid, normalised (lower case, no blanks, '-' or '_').
const char* const kPH2[] = {"parahydrogen", "hydrogen", "ph2", "h2", nullptr};
// Each list must end in nullptr, the only thing that stops the search loop. Entries are compared
// as they stand, so one written with a capital, blank or hyphen could never match.
const char* const kN2[] = {"nitrogen", "n2", nullptr};
const char* const kO2[] = {"oxygen", "o2", nullptr};
const char* const kAr[] = {"argon", "ar", nullptr};
const char* const kNF3[] = {"nitrogentrifluoride", "nf3", nullptr};
const char* const kCH4[] = {"methane", "ch4", "meth", nullptr};
const char* const kC2H6[] = {"ethane", "c2h6", nullptr};
const char* const kC2H4[] = {"ethylene", "c2h4", "ethene", nullptr};
const char* const kC3H8[] = {"propane", "c3h8", nullptr};
const char* const kIC4[] = {"isobutane", "ibutane", "isob", "ic4h10", "ic4", "2methylpropane",
                            nullptr};
const char* const kNC4[] = {"normalbutane", "nbutane", "butane", "norb", "nc4h10", "nc4",
                            nullptr};

constexpr Columns NONE = Columns::NONE, DIEL = Columns::DIEL_ONLY, VC = Columns::VISC_COND,
                  VCD = Columns::VISC_COND_DIEL;

// Menu numbers 1..kFluidCount; row 0 is unused.
const CatalogueRow kCatalogue[kFluidCount + 1] = {
    {nullptr, nullptr, nullptr, 0, 0, nullptr, NONE, NONE},
    {"PH2.COF", "para-hydrogen", kPH2, 1, 0,
     "(' THE TEMPERATURE RANGE FOR HYDROGEN IS 13.8 TO 400 K'     "
     "/' (-434.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)')",
     DIEL, DIEL},
    {"N2.COF", "nitrogen", kN2, 0, 0,
     "(' THE RANGE OF TEMPERATURE FOR NITROGEN IS 63.15 TO 1900 K'"
     "/' (-346 TO 2960 F) WITH PRESSURES TO 1000 MPA (145034 PSIA)')",
     VCD, VCD},
    {"O2.COF", "oxygen", kO2, 0, 0,
     "(' THE RANGE OF TEMPERATURE FOR OXYGEN IS 54.359 TO 400 K'  "
     "/' (-361.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)')",
     VCD, VCD},
    {"ARGON.COF", "argon", kAr, 0, 0,
     "(' THE TEMPERATURE RANGE FOR ARGON IS 83.8 TO 400 K'        "
     "/' (-308.8 TO 260 F) WITH PRESSURES TO 100 MPA (14504 PSIA)')",
     VC, VC},
    {"NF3.COF", "nitrogen trifluoride", kNF3, 0, 0,
     "(' THE RANGE OF TEMPERATURE FOR NITROGEN TRIFLUORIDE IS'    "
     ",/' 66.36 TO 500 K (-340.2 T0 440 F) AND  50 MPA (7252 PSIA)')",
     NONE, NONE},
    {"METH.COF", "methane", kCH4, 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR METHANE IS 90.68 TO 600 K'  "
     "/' (-296.45 TO 620 F) WITH PRESSURES TO 200 MPA (29007 PSIA)')",
     VCD, VCD},
    {"C2H6.COF", "ethane", kC2H6, 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR ETHANE IS 90.35 TO 600 K'   "
     "/' (-297 TO 620 F) WITH PRESSURES TO 70 MPA (10153 PSIA)')",
     DIEL, NONE},
    {"C2H4.COF", "ethylene", kC2H4, 0, 0,
     "(' THE TEMPERATURE RANGE FOR ETHYLENE IS 104 TO 400 K'      "
     "/' (-272.4 TO 260 F) WITH PRESSURES TO 40 MPA (5801 PSIA)')",
     NONE, NONE},
    {"C3H8.COF", "propane", kC3H8, 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR PROPANE IS 85.47 TO 600 K'  "
     "/' (-305.8 TO 620 F) WITH PRESSURES TO 100 MPA (14504 PSIA)')",
     DIEL, NONE},
    {"ISOB.COF", "isobutane", kIC4, 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR ISO BUTANE IS'              "
     "/' 113.55 TO 600 K (-255.2 TO 620 F)'                             "
     "/' WITH PRESSURES TO 35 MPA (5076 PSIA)')",
     VCD, NONE},
    {"NORB.COF", "normal butane", kNC4, 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR NORMAL BUTANE IS'           "
     "/' 134.68 TO 500 K (-216.9 TO 440 F)'                             "
     "/' WITH PRESSURES TO 70 MPA (10153 PSIA)')",
     VCD, NONE},
};

// Drops blanks, tabs, '-' and '_' and lowers the rest, so "Iso-Butane" becomes "isobutane". The
// cast to unsigned char is needed because tolower is undefined for negative values other than EOF.
std::string normalised(const std::string& s) {
  std::string n;
  for (char c : s) {
    if (c == ' ' || c == '-' || c == '_' || c == '\t') continue;
    n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return n;
}

bool in_menu(int nfluid) { return nfluid >= 1 && nfluid <= kFluidCount; }

}  // namespace

const CatalogueRow& catalogue_row(int nfluid) {
  // Index 4 is argon's row; moving the rows would change this fallback as well as the menu
  // numbers.
  return kCatalogue[in_menu(nfluid) ? nfluid : 4];
}

// A number outside the menu loads argon, with the columns of the number as
// typed: none at 0 or below, above the stop entry those of the last rows.
Columns column_set(int nfluid, bool metric) {
  if (!in_menu(nfluid)) {
    if (nfluid <= 0) return Columns::NONE;
    // For example, 13 takes the normal butane row: VISC_COND_DIEL in metric units, NONE in
    // engineering units.
    const CatalogueRow& last = kCatalogue[kFluidCount];
    return metric ? last.metric_columns : last.engineering_columns;
  }
  const CatalogueRow& row = kCatalogue[nfluid];
  return metric ? row.metric_columns : row.engineering_columns;
}

int catalogue_menu_number(const std::string& text) {
  const std::string n = normalised(text);
  if (n.empty()) return 0;
  // At most two characters count as a number, which keeps stoi within range; "007" is compared
  // with the names instead and gives 0.
  bool digits = n.size() <= 2;
  for (char c : n) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if (digits) {
    // The separators are already gone, so "-3" gives 3 and "1 1" gives 11, while "12" is outside
    // the menu and gives 0.
    const int k = std::stoi(n);
    return in_menu(k) ? k : 0;
  }
  // Starts at 1 because row 0 has a null name list. The whole name must match, and the lowest menu
  // number wins if two rows share one.
  for (int k = 1; k <= kFluidCount; ++k)
    for (const char* const* name = kCatalogue[k].names; *name != nullptr; ++name)
      if (n == *name) return k;
  return 0;
}

int catalogue_menu_number_of_file(const std::string& base_name) {
  const std::string n = normalised(base_name);
  // The table's file name is normalised too, since it is stored in capitals: "n2.cof" finds
  // "N2.COF". A directory in front of the name would prevent the match.
  for (int k = 1; k <= kFluidCount; ++k)
    if (n == normalised(kCatalogue[k].file)) return k;
  return 0;
}

}  // namespace fluidprop::detail
