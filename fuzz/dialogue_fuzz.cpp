// The whole dialogue on arbitrary standard input.
//
// Each input is one session: run_session reads it as the console input and
// writes into a string. Besides the sanitizers, the harness checks what the
// user would see: the session ends through menu 12 (status 0) or the
// input-error report (a non-zero status), and no field shows a NaN or an
// infinity spelt out by the C library (the program's own texts are upper
// case; a numeric field that cannot show its value shows asterisks).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "dialogue/session.h"

using namespace fluidprop::detail;

namespace {

// A bound per input besides libFuzzer's -timeout and -max_len: only the
// first kMaxLines lines are fed, so one input runs a bounded number of
// requests (a table is at most 500 rows).
constexpr int kMaxLines = 64;

std::string first_lines(const uint8_t* data, size_t size) {
  std::string s(reinterpret_cast<const char*>(data), size);
  int lines = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n' && ++lines == kMaxLines) {
      s.resize(i + 1);
      break;
    }
  }
  return s;
}

void fail(const char* what, const std::string& out) {
  std::fprintf(stderr, "dialogue harness: %s\n--- output tail ---\n%s\n", what,
               out.substr(out.size() > 2000 ? out.size() - 2000 : 0).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(first_lines(data, size));
  std::ostringstream out;
  const int status = run_session(in, out);
  const std::string text = out.str();
  if (status < 0 || status > 255) fail("exit status out of range", text);
  const bool stopped = text.find("Stop - Program terminated.") != std::string::npos;
  const bool reported = text.find("? Error: ") != std::string::npos;
  if (status == 0 && !stopped) fail("status 0 without the stop message", text);
  if (status != 0 && !reported) fail("non-zero status without the input-error report", text);
  if (text.find("nan") != std::string::npos || text.find("inf") != std::string::npos ||
      text.find("NAN") != std::string::npos || text.find("INF ") != std::string::npos)
    fail("a field shows NaN or infinity", text);
  return 0;
}
