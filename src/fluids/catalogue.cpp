#include "fluids/catalogue.h"

#include <fstream>
#include <string>
#include <unistd.h>

#include "dialogue/format.h"
#include "fluids/blocks.h"

namespace {

struct CatalogueRow {
  const char* file;
  int iph2;
  int ihc;
  const char* range_message;
};

// Menu numbers 1..11; any other number but 12 takes the argon row.
const CatalogueRow kCatalogue[12] = {
    {nullptr, 0, 0, nullptr},
    {"PH2.COF", 1, 0,
     "(' THE TEMPERATURE RANGE FOR HYDROGEN IS 13.8 TO 400 K'     "
     "/' (-434.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)')"},
    {"N2.COF", 0, 0,
     "(' THE RANGE OF TEMPERATURE FOR NITROGEN IS 63.15 TO 1900 K'"
     "/' (-346 TO 2960 F) WITH PRESSURES TO 1000 MPA (145034 PSIA)')"},
    {"O2.COF", 0, 0,
     "(' THE RANGE OF TEMPERATURE FOR OXYGEN IS 54.359 TO 400 K'  "
     "/' (-361.8 TO 260 F) WITH PRESSURES TO 120 MPA (17404 PSIA)')"},
    {"ARGON.COF", 0, 0,
     "(' THE TEMPERATURE RANGE FOR ARGON IS 83.8 TO 400 K'        "
     "/' (-308.8 TO 260 F) WITH PRESSURES TO 100 MPA (14504 PSIA)')"},
    {"NF3.COF", 0, 0,
     "(' THE RANGE OF TEMPERATURE FOR NITROGEN TRIFLUORIDE IS'    "
     ",/' 66.36 TO 500 K (-340.2 T0 440 F) AND  50 MPA (7252 PSIA)')"},
    {"METH.COF", 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR METHANE IS 90.68 TO 600 K'  "
     "/' (-296.45 TO 620 F) WITH PRESSURES TO 200 MPA (29007 PSIA)')"},
    {"C2H6.COF", 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR ETHANE IS 90.35 TO 600 K'   "
     "/' (-297 TO 620 F) WITH PRESSURES TO 70 MPA (10153 PSIA)')"},
    {"C2H4.COF", 0, 0,
     "(' THE TEMPERATURE RANGE FOR ETHYLENE IS 104 TO 400 K'      "
     "/' (-272.4 TO 260 F) WITH PRESSURES TO 40 MPA (5801 PSIA)')"},
    {"C3H8.COF", 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR PROPANE IS 85.47 TO 600 K'  "
     "/' (-305.8 TO 620 F) WITH PRESSURES TO 100 MPA (14504 PSIA)')"},
    {"ISOB.COF", 0, 1,
     "(' THE RANGE OF TEMPERATURE FOR ISO BUTANE IS'              "
     "/' 113.55 TO 600 K (-255.2 TO 620 F)'                             "
     "/' WITH PRESSURES TO 35 MPA (5076 PSIA)')"},
    {"NORB.COF", 0, 1,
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
  for (const char* dir : kDataDirs) {
    const std::string path = std::string(dir) + "/" + name;
    if (readable(path)) return path;
  }
  const std::string beside = installed_beside_executable(name);
  if (!beside.empty() && readable(beside)) return beside;
  return name;
}

int read_coefficient_file(const std::string& path, int* bad_line) {
  LineReader r;
  r.in.open(path);
  if (!r.in) {
    if (bad_line) *bad_line = 0;
    return 1;
  }
  r.read(kLine7E, {&FCON[8], &SCAL[2], &SCAL[1], &SCAL[3], &SCAL[4], &SCAL[5], &SCAL[6]});
  r.read(kLine7E, {&FCON[1], &FCON[2], &FCON[3], &FCON[4], &FCON[5], &FCON[6], &FCON[7]});
  for (int k = 1; k <= 32; ++k) r.read(kLine3D, {&G(k)});
  for (int k = 1; k <= 20; ++k) r.read(kLine3D, {&DSAT[k]});
  for (int i = 1; i <= 11; ++i) r.read(kLine3D, {&cpig(i, 1), &cpig(i, 2), &cpig(i, 3)});
  for (int i = 1; i <= 9; ++i) r.read(kLine3D, {&VP(i), &TRN[i], &TRN[i + 9]});
  // The fixed points come from the vapour-pressure equation, whatever the
  // rest of the file holds.
  TC() = VP(8);
  PTP() = VP(9);
  TTP() = VP(7);
  for (int i = 1; i <= 8; ++i) r.read(kLine3D, {&TRN[i + 26], &TRN[i + 34]});
  for (int i = 1; i <= 4; ++i) r.read(kLine3D, {&TRN[i + 18], &TRN[i + 22]});
  r.read(kLine3D, {&DLTP(), &DSAT[21]});
  r.read(kLine3D, {&XTRA[1], &XTRA[2], &XTRA[3]});
  r.read(kLine89, {&R(), &GAMMA(), &TMAX(), &TMIN(), &PMAX(), &DC(), &PC()});
  for (int i = 1; i <= 6; ++i) r.read(kLine3D, {&DIEL(i), &MELT(i)});
  if (IHC() != 0) {
    r.read(kLine7E, {&HCCRIT[1], &HCCRIT[2], &HCCRIT[3], &HCCRIT[4], &HCCRIT[5], &HCCRIT[6]});
    r.read(kLine7E, {&HCCRIT[7], &HCCRIT[8], &HCCRIT[9], &HCCRIT[10], &HCCRIT[11], &HCCRIT[12]});
    r.read(kLine7E, {&HCX[1], &HCX[2], &HCX[3], &DSAT[22]});
    if (!r.error) WM() = HCX[1];
  }
  if (bad_line) *bad_line = r.error ? r.line : 0;
  return r.error;
}

void select_fluid(int nfluid) {
  NFLUID = nfluid;
  if (nfluid == 12) {
    write_line("Stop - Program terminated.");
    end_program(0);
  }
  const CatalogueRow& row = kCatalogue[(nfluid >= 1 && nfluid <= 11) ? nfluid : 4];
  write_format(row.range_message);
  const std::string path = coefficient_file_path(row.file);
  IPH2() = row.iph2;
  IHC() = row.ihc;
  int line = 0;
  switch (read_coefficient_file(path, &line)) {
    case 0:
      return;
    case 1:
      input_error("File not found", row.file, ERR_FILE_NOT_FOUND);
    case 2:
      input_error("End of file", row.file, ERR_END_OF_FILE, line);
    default:
      input_error("Data format", row.file, ERR_DATA_FORMAT, line);
  }
}
