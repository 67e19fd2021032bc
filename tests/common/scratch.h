// A scratch directory of its own for a test: a fresh name under the test
// temporary directory (two test runs at once never share one), removed with
// everything in it when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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

// Sets an environment variable for one scope and restores it after.
struct ScopedEnv {
  ScopedEnv(const char* name, const std::string& value) : name(name) {
    if (const char* old = std::getenv(name)) {
      saved = old;
      had = true;
    }
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had)
      setenv(name, saved.c_str(), 1);
    else
      unsetenv(name);
  }
  const char* name;
  std::string saved;
  bool had = false;
};

// Works in another directory for one scope.
struct ScopedCwd {
  explicit ScopedCwd(const std::string& dir) {
    if (getcwd(old, sizeof old) == nullptr) old[0] = '\0';
    ok = chdir(dir.c_str()) == 0;
  }
  ~ScopedCwd() {
    if (old[0] != '\0' && chdir(old) != 0) std::abort();
  }
  char old[4096];
  bool ok;
};
