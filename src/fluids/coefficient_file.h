// Coefficient files: where they are found, how they are read, and what no
// fluid's file can hold.
#pragma once
#include <string>
#include <vector>

#include "fluids/fluid.h"

namespace fluidprop::detail {

// The largest coefficient file read (the files are a few kilobytes): a
// larger one, or one without end such as a device, is not a coefficient file.
constexpr long long kMaxCoefficientFileBytes = 1 << 20;

// What a read of a coefficient file came to.
enum ReadCode {
  kReadOk = 0,
  kReadCannotOpen = 1,   // absent or unreadable
  kReadEndsEarly = 2,    // ends before the last line needed (line: the one missing)
  kReadNotANumber = 3,   // a field is not a number (line: its line)
  kReadNotAFile = 4,     // a directory, FIFO, device... (found: what it is)
  kReadTooLarge = 5,     // more than kMaxCoefficientFileBytes
};

// code, the line that failed (0 where no line), for kReadNotAFile what was
// found instead ("a directory", "a FIFO", ...), and of a file read the first
// line holding a value no coefficient comes near (0 when none).
struct ReadOutcome {
  int code;
  int line;
  const char* found = nullptr;
  int huge_line = 0;
};

// Reads a coefficient file with the given flags into a fresh value and
// hands it to out only when the whole file has been read: a bad or short
// file leaves out as it was. Only a regular file of at most
// kMaxCoefficientFileBytes is opened. Nothing derived is filled in (see
// load_fluid).
ReadOutcome read_coefficient_file(const std::string& path, int iph2, int ihc, Coefficients& out);

// The directories the library looks in for its coefficient files, in order:
// the one named by FLUIDPROP_DATA (when set and not empty), then the data
// installed with the program, found relative to the binary that holds this
// code (the shared module that links the library, and the executable): the
// nearest of its directory and their parents, up to the filesystem root,
// that holds <datadir>/fluidprop. No absolute path is compiled in, so a
// moved installation finds its own data; a build tree has a link to the
// source data at the same place.
std::vector<std::string> data_directories();

// Where the library finds the coefficient file name (a base name): the
// first of data_directories() that holds it, "" when none does. The current
// directory is not searched.
std::string library_file_path(const std::string& name);

// Where the dialogue finds it: the current directory first, then
// data_directories(); in each, a regular file this process may not read
// counts as absent. Returns name itself when none has it (the open then
// fails).
std::string coefficient_file_path(const std::string& name);

// The places library_file_path searches, as a phrase for the error that says
// a file was found in none: "in FLUIDPROP_DATA (/dir), nor in
// /prefix/share/fluidprop".
std::string searched_places();

// A value no fluid can have (a negative TMIN, TMIN above TMAX, a triple
// point above the critical temperature, a magnitude beyond any
// coefficient's...): the line of the file that holds it and what is wrong,
// line 0 when the values are plausible. read: the outcome of the read that
// filled f.
struct Implausible {
  int line;
  std::string what;
};
Implausible implausible_value(const Coefficients& f, const ReadOutcome& read);

}  // namespace fluidprop::detail
