// The built programs as processes: an interactive session on a
// pseudo-terminal, and the two builds on the same scripted session.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include "common/scratch.h"


namespace {

const std::string BIN = FLUIDPROP_BINARY_DIR;

// The program on the slave side of a pseudo-terminal; the test holds the
// master side and plays the user.
struct PtyProgram {
  int master = -1;
  pid_t pid = -1;
  std::string seen;      // everything the terminal showed so far
  std::size_t mark = 0;  // where the output after the last typed line begins

  explicit PtyProgram(const std::string& path) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    const char* slave_name = ptsname(master);
    if (slave_name == nullptr) return;
    const std::string slave(slave_name);
    pid = fork();
    if (pid == 0) {
      setsid();
      const int s = open(slave.c_str(), O_RDWR);
      if (s < 0) _exit(127);
      dup2(s, 0);
      dup2(s, 1);
      dup2(s, 2);
      if (s > 2) close(s);
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  ~PtyProgram() {
    if (pid > 0) {
      int st = 0;
      if (waitpid(pid, &st, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &st, 0);
      }
    }
    if (master >= 0) close(master);
  }

  // Reads what the terminal shows until text appears after the last typed
  // line (true), or the time is up or the program has closed the terminal
  // (false). Nothing is typed meanwhile: a prompt that stayed in a buffer
  // until after the read would never come.
  bool wait_for(const std::string& text, int seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (seen.find(text, mark) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
      char buf[4096];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return false;
      seen.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }

  void type(const std::string& line) {
    mark = seen.size();
    const std::string s = line + "\n";
    ASSERT_EQ(write(master, s.data(), s.size()), static_cast<ssize_t>(s.size()));
  }

  int exit_status() {
    int st = 0;
    if (waitpid(pid, &st, 0) != pid) return -1;
    pid = -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
};

// Each prompt shows on the terminal while the program waits for its
// answer: the help offer, the menu, the questions, the point prompt and a
// result line, then 12 ends the program with status 0.
TEST(Process, InteractiveSessionShowsEachPromptBeforeItsRead) {
  PtyProgram p(BIN + "/fluidprop");
  ASSERT_GT(p.pid, 0);
  ASSERT_TRUE(p.wait_for("OTHERWISE, ENTER \"1\"")) << p.seen;
  p.type("1");
  ASSERT_TRUE(p.wait_for("12=STOP")) << p.seen;
  p.type("4");
  ASSERT_TRUE(p.wait_for("FOR METRIC ENTER \"1\"")) << p.seen;
  p.type("1");
  ASSERT_TRUE(p.wait_for("FOR FLUID ENTER \"1\"")) << p.seen;
  p.type("1");
  ASSERT_TRUE(p.wait_for("FOR A TABLE ENTER \"1\"")) << p.seen;
  p.type("0");
  ASSERT_TRUE(p.wait_for("AND TEMPERATURE(K)")) << p.seen;
  p.type("0.101325,0,300");
  ASSERT_TRUE(p.wait_for("300.00")) << p.seen;
  ASSERT_TRUE(p.wait_for("AND TEMPERATURE(K)")) << p.seen;
  p.type("0,0,0");
  ASSERT_TRUE(p.wait_for("12=STOP")) << p.seen;
  p.type("12");
  ASSERT_TRUE(p.wait_for("Stop - Program terminated.")) << p.seen;
  EXPECT_EQ(p.exit_status(), 0);
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// fluidprop and fluidprop87 print the same transcript, byte for byte, for
// a session through every branch in both unit systems, a saturation table
// up to TC and tables of 500 rows.
TEST(Process, BothBuildsGiveTheSameTranscript) {
  const ScratchDir scratch("process");
  const std::string dir = scratch.path();
  const std::string input = dir + "/session.txt";
  {
    std::ofstream in(input);
    in << "0\n"
          "4\n1\n1\n0\n0.101325,0,300\n0,0.04065,300\n0.101325,0.04065,0\n0,10,120\n0,0,0\n"
          "2\n0\n1\n0\n101526.4,0,80.33\n14.7,0,0\n0,0,0\n"
          "8\n1\n0\n0\n0\n0\n150\n1\n225\n0\n"
          "8\n0\n0\n0\n1\n1\n145.11\n-1\n"
          "4\n1\n0\n1\n0\n84,150.687,0.1\n0,0,0\n"
          "6\n0\n0\n1\n1\n-290,-120,0.5\n0,0,0\n"
          "9\n1\n1\n1\n5,100,600,1\n0,0,0,0\n"
          "11\n0\n1\n1\n1000,0,800,2\n0,0,0,0\n"
          "13\n1\n1\n0\n1,0,200\n0,0,0\n"
          "12\n";
  }
  std::string out[2];
  int status[2];
  const char* const names[2] = {"fluidprop", "fluidprop87"};
  for (int i = 0; i < 2; ++i) {
    const std::string file = dir + "/" + names[i] + "_transcript.txt";
    const std::string cmd = "\"" + BIN + "/" + names[i] + "\" < \"" + input + "\" > \"" + file + "\"";
    const int rc = std::system(cmd.c_str());
    status[i] = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    out[i] = slurp(file);
  }
  EXPECT_EQ(status[0], 0);
  EXPECT_EQ(status[1], 0);
  EXPECT_GT(out[0].size(), 100000u);  // the tables were printed
  EXPECT_TRUE(out[0] == out[1]) << "the transcripts differ";
  if (out[0] != out[1]) {
    std::istringstream a(out[0]), b(out[1]);
    std::string la, lb;
    for (int n = 1; std::getline(a, la) && std::getline(b, lb); ++n)
      if (la != lb) {
        ADD_FAILURE() << "line " << n << ":\n" << la << "\n" << lb;
        break;
      }
  }
}

}  // namespace
