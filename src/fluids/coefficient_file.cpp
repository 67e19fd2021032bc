#include "fluids/coefficient_file.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "format/format.h"

#ifndef FLUIDPROP_DATA_SUBDIR
#define FLUIDPROP_DATA_SUBDIR "share/fluidprop"
#endif

namespace fluidprop::detail {

namespace {

const char* const kLine7E = "(7E12.6)";
const char* const kLine3D = "(3D20.13)";
const char* const kLine89 = "(F10.8,E14.8,3F8.2,2F8.4)";

// No coefficient of any fluid comes near this (the largest, of an ideal-gas
// exponential term, is about 1e31): a larger one is a damaged file.
constexpr double kMaxMagnitude = 1e50;

// What a path names, when it is not a regular file: nullptr for a regular
// file or nothing at all.
const char* kind_of_non_file(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return nullptr;
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISCHR(st.st_mode)) return "a character device";
  if (S_ISBLK(st.st_mode)) return "a block device";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "not a regular file";
}

// Present under that name: anything but a regular file (the read then says
// what it found), or a regular file this process may read; one it may not
// read is passed over for the next place, as the lookup always has.
bool present(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  return !S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) == 0;
}

// The reader walks the file strictly line by line, as the layout fixes it.
struct LineReader {
  std::ifstream in;
  int line = 0;
  int error = 0;
  int huge_line = 0;  // the first line with a value beyond kMaxMagnitude

  // Reads the next line with fmt into the targets; on failure keeps the first
  // error and its line.
  void read(const char* fmt, std::initializer_list<double*> targets) {
    if (error) return;
    std::string text;
    ++line;
    if (!std::getline(in, text)) {
      error = kReadEndsEarly;
      return;
    }
    if (!read_fixed(text, fmt, targets.begin(), static_cast<int>(targets.size()))) {
      error = kReadNotANumber;
      return;
    }
    for (const double* t : targets)
      if (huge_line == 0 && std::fabs(*t) > kMaxMagnitude) huge_line = line;
  }
};

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string real_path(const char* path) {
  if (path == nullptr || *path == '\0') return std::string();
  char* r = ::realpath(path, nullptr);
  if (r == nullptr) return std::string();
  std::string s(r);
  std::free(r);
  return s;
}

// The binary that holds this code: the shared module that links the
// library, or the executable.
std::string binary_of_this_code() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&data_directories), &info) == 0) return std::string();
  return real_path(info.dli_fname);
}

// The nearest of the binary's directory and its parents that holds
// FLUIDPROP_DATA_SUBDIR, "" when none does.
std::string installed_beside(const std::string& binary) {
  if (binary.empty()) return std::string();
  for (std::string dir = directory_of(binary);; dir = directory_of(dir)) {
    const std::string data = (dir == "/" ? std::string() : dir) + "/" FLUIDPROP_DATA_SUBDIR;
    struct stat st;
    if (::stat(data.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return data;
    if (dir == "/") return std::string();
  }
}

const char* data_env() {
  const char* env = std::getenv("FLUIDPROP_DATA");
  return env != nullptr && *env != '\0' ? env : nullptr;
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace

std::vector<std::string> data_directories() {
  std::vector<std::string> dirs;
  auto add = [&dirs](const std::string& d) {
    if (d.empty()) return;
    for (const std::string& known : dirs)
      if (known == d) return;
    dirs.push_back(d);
  };
  if (const char* env = data_env()) add(env);
  add(installed_beside(binary_of_this_code()));
  add(installed_beside(real_path("/proc/self/exe")));
  return dirs;
}

std::string library_file_path(const std::string& name) {
  for (const std::string& dir : data_directories()) {
    const std::string path = dir + "/" + name;
    if (present(path)) return path;
  }
  return std::string();
}

std::string coefficient_file_path(const std::string& name) {
  if (present(name)) return name;
  const std::string path = library_file_path(name);
  return path.empty() ? name : path;
}

std::string searched_places() {
  std::string text;
  const char* env = data_env();
  text = env != nullptr ? "in FLUIDPROP_DATA (" + std::string(env) + ")"
                        : std::string("in FLUIDPROP_DATA (not set)");
  const std::vector<std::string> dirs = data_directories();
  bool installed = false;
  for (const std::string& d : dirs) {
    if (env != nullptr && d == env) continue;
    text += ", nor in " + d;
    installed = true;
  }
  if (!installed)
    text += ", nor in an installed data directory (no " FLUIDPROP_DATA_SUBDIR
            " beside the program or above it)";
  return text;
}

ReadOutcome read_coefficient_file(const std::string& path, int iph2, int ihc, Coefficients& out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {kReadCannotOpen, 0};
  if (const char* what = kind_of_non_file(st)) return {kReadNotAFile, 0, what};
  if (st.st_size > kMaxCoefficientFileBytes) return {kReadTooLarge, 0};
  LineReader r;
  r.in.open(path);
  if (!r.in) return {kReadCannotOpen, 0};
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
  return {kReadOk, 0, nullptr, r.huge_line};
}

// The lines of the values checked: the vapour-pressure block's fixed points
// (72..74), the limits (89), the molar mass (2, or 98 for a hydrocarbon).
Implausible implausible_value(const Coefficients& f, const ReadOutcome& read) {
  if (const int line = read.huge_line)
    return {line, "a value beyond " + number(kMaxMagnitude) + " in magnitude, which no "
                  "coefficient of a fluid comes near"};
  const int wm_line = f.IHC() != 0 ? 98 : 2;
  struct Positive {
    double value;
    int line;
    const char* what;
  };
  const Positive positive[] = {
      {f.WM(), wm_line, "the molar mass"},
      {f.TC(), 73, "the critical temperature"},
      {f.R(), 89, "the gas constant R"},
      {f.TMAX(), 89, "the upper temperature limit TMAX"},
      {f.TMIN(), 89, "the lower temperature limit TMIN"},
      {f.PMAX(), 89, "the pressure limit PMAX"},
      {f.DC(), 89, "the critical density"},
      {f.PC(), 89, "the critical pressure"}};
  for (const Positive& p : positive)
    if (!(p.value > 0.0) || !std::isfinite(p.value))
      return {p.line, std::string(p.what) + " " + number(p.value) + " is not positive"};
  // A triple point of zero is one not yet known (a file being composed);
  // below zero it is none.
  const Positive non_negative[] = {{f.TTP(), 72, "the triple-point temperature"},
                                   {f.PTP(), 74, "the triple-point pressure"}};
  for (const Positive& p : non_negative)
    if (!(p.value >= 0.0) || !std::isfinite(p.value))
      return {p.line, std::string(p.what) + " " + number(p.value) + " is negative"};
  // The molar gas constant, in MPa L/(mol K); a file in other units or with
  // a damaged R gives every property wrong.
  constexpr double kMolarGasConstant = 0.0083144626;
  if (std::fabs(f.R() / kMolarGasConstant - 1.0) > 0.01)
    return {89, "the gas constant R " + number(f.R()) + " MPa L/(mol K) is not the molar gas "
                "constant " + number(kMolarGasConstant)};
  if (!(f.TMIN() < f.TMAX()))
    return {89, "the lower temperature limit TMIN " + number(f.TMIN()) +
                    " K is not below the upper limit TMAX " + number(f.TMAX()) + " K"};
  if (!(f.TTP() < f.TC()))
    return {72, "the triple-point temperature " + number(f.TTP()) +
                    " K is not below the critical temperature " + number(f.TC()) + " K"};
  if (!(f.PTP() < f.PC()))
    return {74, "the triple-point pressure " + number(f.PTP()) +
                    " MPa is not below the critical pressure " + number(f.PC()) + " MPa"};
  return {0, std::string()};
}

}  // namespace fluidprop::detail
