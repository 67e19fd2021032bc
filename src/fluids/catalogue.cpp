#include "fluids/catalogue.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "format/format.h"

namespace fluidprop::detail {

namespace {

// Menu numbers 1..11; any other number but 12 takes the argon row.
const CatalogueRow kCatalogue[12] = {
    {nullptr, nullptr, 0, 0, nullptr},
    {"PH2.COF", "para-hydrogen", 1, 0,
     "(' THE TEMPERATURE RANGE FOR HYDROGEN IS 13.8 TO 400 K'     "
     "/' (-434.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)')"},
    {"N2.COF", "nitrogen", 0, 0,
     "(' THE RANGE OF TEMPERATURE FOR NITROGEN IS 63.15 TO 1900 K'"
     "/' (-346 TO 2960 F) WITH PRESSURES TO 1000 MPA (145034 PSIA)')"},
    {"O2.COF", "oxygen", 0, 0,
     "(' THE RANGE OF TEMPERATURE FOR OXYGEN IS 54.359 TO 400 K'  "
     "/' (-361.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)')"},
    {"ARGON.COF", "argon", 0, 0,
     "(' THE TEMPERATURE RANGE FOR ARGON IS 83.8 TO 400 K'        "
     "/' (-308.8 TO 260 F) WITH PRESSURES TO 100 MPA (14504 PSIA)')"},
    {"NF3.COF", "nitrogen trifluoride", 0, 0,
     "(' THE RANGE OF TEMPERATURE FOR NITROGEN TRIFLUORIDE IS'    "
     ",/' 66.36 TO 500 K (-340.2 T0 440 F) AND  50 MPA (7252 PSIA)')"},
    {"METH.COF", "methane", 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR METHANE IS 90.68 TO 600 K'  "
     "/' (-296.45 TO 620 F) WITH PRESSURES TO 200 MPA (29007 PSIA)')"},
    {"C2H6.COF", "ethane", 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR ETHANE IS 90.35 TO 600 K'   "
     "/' (-297 TO 620 F) WITH PRESSURES TO 70 MPA (10153 PSIA)')"},
    {"C2H4.COF", "ethylene", 0, 0,
     "(' THE TEMPERATURE RANGE FOR ETHYLENE IS 104 TO 400 K'      "
     "/' (-272.4 TO 260 F) WITH PRESSURES TO 40 MPA (5801 PSIA)')"},
    {"C3H8.COF", "propane", 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR PROPANE IS 85.47 TO 600 K'  "
     "/' (-305.8 TO 620 F) WITH PRESSURES TO 100 MPA (14504 PSIA)')"},
    {"ISOB.COF", "isobutane", 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR ISO BUTANE IS'              "
     "/' 113.55 TO 600 K (-255.2 TO 620 F)'                             "
     "/' WITH PRESSURES TO 35 MPA (5076 PSIA)')"},
    {"NORB.COF", "normal butane", 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR NORMAL BUTANE IS'           "
     "/' 134.68 TO 500 K (-216.9 TO 440 F)'                             "
     "/' WITH PRESSURES TO 70 MPA (10153 PSIA)')"},
};

const char* const kLine7E = "(7E12.6)";
const char* const kLine3D = "(3D20.13)";
const char* const kLine89 = "(F10.8,E14.8,3F8.2,2F8.4)";

const char* const kDataDirs[] = {FLUIDPROP_DATA_DIRS};

bool readable(const std::string& path) { return std::ifstream(path).good(); }

// The directory of the running program, for an installation that was moved:
// <bin>/../share/fluidprop.
std::string installed_beside_executable(const std::string& name) {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  std::string dir(buf, static_cast<size_t>(n));
  dir.erase(dir.find_last_of('/') == std::string::npos ? 0 : dir.find_last_of('/'));
  return dir + "/../share/fluidprop/" + name;
}

// The reader walks the file strictly line by line, as the layout fixes it.
struct LineReader {
  std::ifstream in;
  int line = 0;
  int error = 0;

  // Reads the next line with fmt into the targets; on failure keeps the first
  // error and its line.
  void read(const char* fmt, std::initializer_list<double*> targets) {
    if (error) return;
    std::string text;
    ++line;
    if (!std::getline(in, text)) {
      error = 2;
      return;
    }
    if (!read_fixed(text, fmt, targets.begin(), static_cast<int>(targets.size()))) error = 3;
  }
};

}  // namespace

std::string coefficient_file_path(const std::string& name) {
  if (readable(name)) return name;
  if (const char* env = std::getenv("FLUIDPROP_DATA")) {
    if (*env != '\0') {
      const std::string path = std::string(env) + "/" + name;
      if (readable(path)) return path;
    }
  }
  for (const char* dir : kDataDirs) {
    const std::string path = std::string(dir) + "/" + name;
    if (readable(path)) return path;
  }
  const std::string beside = installed_beside_executable(name);
  if (!beside.empty() && readable(beside)) return beside;
  return name;
}

const CatalogueRow& catalogue_row(int nfluid) {
  return kCatalogue[(nfluid >= 1 && nfluid <= 11) ? nfluid : 4];
}

// By the menu number as typed: an argon loaded for 0 or 13 is not menu 4.
Columns column_set(int nfluid, bool metric) {
  if (nfluid == 2 || nfluid == 3 || nfluid == 6) return Columns::VISC_COND_DIEL;
  if (nfluid > 9) return metric ? Columns::VISC_COND_DIEL : Columns::NONE;
  if (nfluid == 4) return Columns::VISC_COND;
  if (nfluid == 1) return Columns::DIEL_ONLY;
  if (nfluid == 7 || nfluid == 9) return metric ? Columns::DIEL_ONLY : Columns::NONE;
  return Columns::NONE;  // 5, 8, and 0 or below
}

ReadOutcome read_coefficient_file(const std::string& path, int iph2, int ihc, Coefficients& out) {
  LineReader r;
  r.in.open(path);
  if (!r.in) return {1, 0};
  Coefficients f;
  f.IPH2() = iph2;
  f.IHC() = ihc;
  r.read(kLine7E, {&f.FCON[8], &f.SCAL[2], &f.SCAL[1], &f.SCAL[3], &f.SCAL[4], &f.SCAL[5],
                   &f.SCAL[6]});
  r.read(kLine7E, {&f.FCON[1], &f.FCON[2], &f.FCON[3], &f.FCON[4], &f.FCON[5], &f.FCON[6],
                   &f.FCON[7]});
  for (int k = 1; k <= 32; ++k) r.read(kLine3D, {&f.G(k)});
  for (int k = 1; k <= 20; ++k) r.read(kLine3D, {&f.DSAT[k]});
  for (int i = 1; i <= 11; ++i) r.read(kLine3D, {&f.cpig(i, 1), &f.cpig(i, 2), &f.cpig(i, 3)});
  for (int i = 1; i <= 9; ++i) r.read(kLine3D, {&f.VP(i), &f.TRN[i], &f.TRN[i + 9]});
  // The fixed points come from the vapour-pressure equation, whatever the
  // rest of the file holds.
  f.TC() = f.VP(8);
  f.PTP() = f.VP(9);
  f.TTP() = f.VP(7);
  for (int i = 1; i <= 8; ++i) r.read(kLine3D, {&f.TRN[i + 26], &f.TRN[i + 34]});
  for (int i = 1; i <= 4; ++i) r.read(kLine3D, {&f.TRN[i + 18], &f.TRN[i + 22]});
  r.read(kLine3D, {&f.DLTP(), &f.DSAT[21]});
  r.read(kLine3D, {&f.XTRA[1], &f.XTRA[2], &f.XTRA[3]});
  r.read(kLine89, {&f.R(), &f.GAMMA(), &f.TMAX(), &f.TMIN(), &f.PMAX(), &f.DC(), &f.PC()});
  for (int i = 1; i <= 6; ++i) r.read(kLine3D, {&f.DIEL(i), &f.MELT(i)});
  if (f.IHC() != 0) {
    r.read(kLine7E, {&f.HCCRIT[1], &f.HCCRIT[2], &f.HCCRIT[3], &f.HCCRIT[4], &f.HCCRIT[5],
                     &f.HCCRIT[6]});
    r.read(kLine7E, {&f.HCCRIT[7], &f.HCCRIT[8], &f.HCCRIT[9], &f.HCCRIT[10], &f.HCCRIT[11],
                     &f.HCCRIT[12]});
    r.read(kLine7E, {&f.HCX[1], &f.HCX[2], &f.HCX[3], &f.DSAT[22]});
    f.WM() = f.HCX[1];
  }
  if (r.error) return {r.error, r.line};
  out = f;
  return {0, 0};
}

}  // namespace fluidprop::detail
