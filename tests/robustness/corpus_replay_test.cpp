// The seed corpora of the fuzzing harnesses, replayed in the test suite (and
// so in its sanitizer build): every dialogue seed ends through menu 12 or the
// input-error report with no NaN or infinity spelt out; every coefficient
// seed reads with one of the reader's codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/session.h"
#include "fluids/catalogue.h"
#include "fluids/fluid.h"

using namespace fluidprop::detail;

namespace {

std::vector<std::filesystem::path> seeds(const char* harness) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir = std::filesystem::path(FLUIDPROP_SOURCE_DIR) / "fuzz/corpus" / harness;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string contents(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(CorpusReplay, DialogueSeedsEndAsSpecified) {
  const auto files = seeds("dialogue");
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    std::istringstream in(contents(f));
    std::ostringstream out;
    const int status = run_session(in, out);
    const std::string text = out.str();
    if (status == 0)
      EXPECT_NE(text.find("Stop - Program terminated."), std::string::npos);
    else
      EXPECT_NE(text.find("? Error: "), std::string::npos);
    for (const char* word : {"nan", "NAN", "inf", "INF "})
      EXPECT_EQ(text.find(word), std::string::npos) << word;
  }
}

TEST(CorpusReplay, CoefficientSeedsReadWithTheReaderCodes) {
  const auto files = seeds("coefficient");
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    for (int ihc = 0; ihc <= 1; ++ihc) {
      Coefficients out;
      const ReadOutcome r = read_coefficient_file(f.string(), 0, ihc, out);
      EXPECT_TRUE(r.code == 0 || r.code == 2 || r.code == 3) << r.code;
      EXPECT_EQ(r.line == 0, r.code == 0) << r.line;
    }
  }
}
