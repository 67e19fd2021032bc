// A scratch directory of its own for a test: a fresh name under the test
// temporary directory (two test runs at once never share one), removed with
// everything in it when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag = "scratch") {
    std::string tmpl = ::testing::TempDir();
    if (tmpl.empty() || tmpl.back() != '/') tmpl += '/';
    tmpl += "fluidprop-" + tag + "-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    path_ = tmpl;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of name in the directory.
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes text (bytes as given) to name and returns its path.
  std::string write(const std::string& name, const std::string& text) const {
    const std::string p = file(name);
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // A fresh subdirectory name, created, returned as a path.
  std::string subdir(const std::string& name) const {
    const std::string p = file(name);
    std::filesystem::create_directories(p);
    return p;
  }

 private:
  std::string path_;
};
