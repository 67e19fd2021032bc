// The coefficient-file reader on arbitrary file contents.
//
// The bytes are written to a file in memory (/dev/shm when present) and read
// with both flag sets (IHC 0: 95 lines, IHC 1: 98 lines). The reader must
// return one of its four codes, name a line only on failure, and store
// nothing but finite doubles (a field beyond the range of a double is not a
// number). The numerics take the blocks as they are; they are not run here.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fluids/blocks.h"
#include "fluids/catalogue.h"

namespace {

std::string scratch_path() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/fluidprop-fuzz-" + std::to_string(getpid()) + ".COF";
}

void fail(const char* what, int code, int line) {
  std::fprintf(stderr, "coefficient harness: %s (code %d, line %d)\n", what, code, line);
  std::abort();
}

template <int N>
void check_finite(const double (&block)[N], const char* name, int code, int line) {
  for (int i = 0; i < N; ++i)
    if (!std::isfinite(block[i])) {
      std::fprintf(stderr, "block %s[%d]\n", name, i);
      fail("a block element is not a finite number", code, line);
    }
}

// Every block starts each read finite (zero), so anything else came from the
// file.
void clear_blocks() {
  for (double& v : FCON) v = 0.0;
  for (double& v : EOSDAT) v = 0.0;
  for (double& v : DIELMELT) v = 0.0;
  for (double& v : CPIG) v = 0.0;
  for (double& v : TRN) v = 0.0;
  for (double& v : DSAT) v = 0.0;
  for (double& v : SCAL) v = 0.0;
  for (double& v : HCCRIT) v = 0.0;
  for (double& v : HCX) v = 0.0;
  for (double& v : XTRA) v = 0.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = scratch_path();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  const bool written = std::fwrite(data, 1, size, f) == size;
  std::fclose(f);
  if (!written) return 0;

  for (int ihc = 0; ihc <= 1; ++ihc) {
    clear_blocks();
    IPH2() = 0;
    IHC() = ihc;
    int line = -1;
    const int code = read_coefficient_file(path, &line);
    if (code < 0 || code > 3) fail("unknown return code", code, line);
    if (code == 0 && line != 0) fail("success names a line", code, line);
    if (code == 1) fail("the scratch file could not be opened", code, line);
    if (code >= 2 && (line < 1 || line > (ihc ? 98 : 95))) fail("line out of range", code, line);
    check_finite(FCON, "FCON", code, line);
    check_finite(EOSDAT, "EOSDAT", code, line);
    check_finite(DIELMELT, "DIELMELT", code, line);
    check_finite(CPIG, "CPIG", code, line);
    check_finite(TRN, "TRN", code, line);
    check_finite(DSAT, "DSAT", code, line);
    check_finite(SCAL, "SCAL", code, line);
    check_finite(HCCRIT, "HCCRIT", code, line);
    check_finite(HCX, "HCX", code, line);
    check_finite(XTRA, "XTRA", code, line);
  }
  return 0;
}
