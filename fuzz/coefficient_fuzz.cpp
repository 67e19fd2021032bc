// The coefficient-file reader on arbitrary file contents.
//
// The bytes are written to a file in memory (/dev/shm when present) and read
// with both flag sets (IHC 0: 95 lines, IHC 1: 98 lines). The reader must
// return one of its four codes, name a line only on failure, store nothing
// but finite doubles (a field beyond the range of a double is not a number)
// and leave the destination as it was when the read fails. The numerics take
// the blocks as they are; they are not run here.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fluids/catalogue.h"
#include "fluids/fluid.h"

using namespace fluidprop::detail;

namespace {

std::string scratch_path() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/fluidprop-fuzz-" + std::to_string(getpid()) + ".COF";
}

void fail(const char* what, int code, int line) {
  std::fprintf(stderr, "coefficient harness: %s (code %d, line %d)\n", what, code, line);
  std::abort();
}

// Calls fn(name, block) for every block the reader fills.
template <class F, class Fn>
void each_block(F& f, Fn fn) {
  fn("FCON", f.FCON);
  fn("EOSDAT", f.EOSDAT);
  fn("DIELMELT", f.DIELMELT);
  fn("CPIG", f.CPIG);
  fn("TRN", f.TRN);
  fn("DSAT", f.DSAT);
  fn("SCAL", f.SCAL);
  fn("HCCRIT", f.HCCRIT);
  fn("HCX", f.HCX);
  fn("XTRA", f.XTRA);
}

// A destination no read produces: a failed read must leave it so.
constexpr double kSentinel = -12345.5;
constexpr int kSentinelFlag = -7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = scratch_path();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  const bool written = std::fwrite(data, 1, size, file) == size;
  std::fclose(file);
  if (!written) return 0;

  for (int ihc = 0; ihc <= 1; ++ihc) {
    Coefficients out;
    out.IPH2() = kSentinelFlag;
    out.IHC() = kSentinelFlag;
    each_block(out, [](const char*, auto& block) {
      for (double& v : block) v = kSentinel;
    });
    const ReadOutcome r = read_coefficient_file(path, 0, ihc, out);
    const int code = r.code, line = r.line;
    if (code < 0 || code > 3) fail("unknown return code", code, line);
    if (code == 0 && line != 0) fail("success names a line", code, line);
    if (code == 1) fail("the scratch file could not be opened", code, line);
    if (code >= 2 && (line < 1 || line > (ihc ? 98 : 95))) fail("line out of range", code, line);
    if (code == 0) {
      if (out.IPH2() != 0 || out.IHC() != ihc) fail("the flags were not kept", code, line);
      each_block(out, [&](const char* name, const auto& block) {
        for (const double& v : block)
          if (!std::isfinite(v)) {
            std::fprintf(stderr, "block %s[%d]\n", name, static_cast<int>(&v - block));
            fail("a block element is not a finite number", code, line);
          }
      });
    } else {
      if (out.IPH2() != kSentinelFlag || out.IHC() != kSentinelFlag)
        fail("a failed read changed the flags", code, line);
      each_block(out, [&](const char* name, const auto& block) {
        for (const double& v : block)
          if (v != kSentinel) {
            std::fprintf(stderr, "block %s[%d]\n", name, static_cast<int>(&v - block));
            fail("a failed read changed the destination", code, line);
          }
      });
    }
  }
  return 0;
}
