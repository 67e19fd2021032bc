// The batch call on many threads: 10^5 mixed states of three fluids and
// three input pairs, with failures of every kind among them, give on eight
// threads the block of one thread bit for bit (values, phases, error codes,
// texts and their numbering), and each element is the single-state call's
// state or error. The parallel loop itself: every element once, a stop
// asked by the caller and an exception from a chunk end it.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fluidprop/fluidprop.h"

namespace fp = fluidprop;

namespace {

// Serves both as a bad input and as the expected value of a VISC, COND or DIEL that the single
// state leaves empty.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Compares bytes, not numbers: a NaN matches a NaN of the same bits, where == would fail it, and
// 0.0 differs from -0.0.
bool same_bits(const void* a, const void* b, std::size_t bytes) {
  return std::memcmp(a, b, bytes) == 0;
}

// The pairs as two parallel arrays, a[i] with b[i], in the argument order of the given kind: (P,
// T), (D, T) or (P, D).
struct Inputs {
  fp::Given given;
  std::vector<double> a, b;
};

// n pairs of one kind over and past the fluid's range: one in ten outside
// it (too hot, too much pressure, zero or negative, not a number).
Inputs inputs(const fp::Fluid& f, fp::Given given, std::size_t n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  Inputs in{given, {}, {}};
  const double bad[] = {-1.0, 0.0, kNaN, 1e9, std::numeric_limits<double>::infinity()};
  for (std::size_t i = 0; i < n; ++i) {
    // Uniform in ln P, so that low pressures are drawn as often as high ones: for a maximum of
    // 1000, u = 0.5 gives 1, the geometric mean of 1e-3 and 1000.
    const double P = std::exp(std::log(1e-3) + u(rng) * (std::log(f.max_pressure()) - std::log(1e-3)));
    const double T = f.min_temperature() + u(rng) * (f.max_temperature() - f.min_temperature());
    const double D = 0.01 + u(rng) * 2.5 * f.critical_density();
    double a = given == fp::Given::DT ? D : P;
    double b = given == fp::Given::PD ? D : T;
    // The first draw spoils about one pair in ten, the next two choose the member and the value.
    // Only one member is replaced, so the other stays an ordinary number. The modulus 5 must
    // follow the length of bad.
    if (rng() % 10 == 0) (rng() % 2 ? a : b) = bad[rng() % 5];
    in.a.push_back(a);
    in.b.push_back(b);
  }
  return in;
}

// Takes a and b in the order inputs() stores them. A rejected state leaves as fp::Error, which the
// caller has to catch.
fp::State single(const fp::Fluid& f, fp::Given given, double a, double b) {
  switch (given) {
    case fp::Given::PT: return f.state_pt(a, b);
    case fp::Given::DT: return f.state_dt(a, b);
    default: return f.state_pd(a, b);
  }
}

void expect_same_blocks(const fp::StateBlock& x, const fp::StateBlock& y) {
  // Comes first because the byte comparison below reads as many values from y as x holds. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_EQ(x.size, y.size);
  EXPECT_TRUE(same_bits(x.values.data(), y.values.data(), x.values.size() * sizeof(double)));
  EXPECT_EQ(x.phase, y.phase);
  EXPECT_EQ(x.status, y.status);
  EXPECT_EQ(x.error, y.error);
  EXPECT_EQ(x.notice, y.notice);
  // The notices are indices into texts, so the order of the texts has to agree too, not just their
  // set.
  EXPECT_EQ(x.texts, y.texts);
}

TEST(Threads, BatchOnEightThreadsIsTheBlockOfOneBitForBit) {
  const std::vector<std::string> names = {"nitrogen", "methane", "propane"};
  const fp::Given givens[] = {fp::Given::PT, fp::Given::DT, fp::Given::PD};
  std::size_t total = 0, failed = 0;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const fp::Fluid f(names[k]);
    for (fp::Given given : givens) {
      // 3 fluids x 3 pairs x 12000 = 108000 states, above the 100000 asked for below.
      const Inputs in = inputs(f, given, 12000, 17u * static_cast<unsigned>(k) + static_cast<unsigned>(given));
      const fp::StateBlock one = fp::states(f, given, in.a, in.b, 1);
      const fp::StateBlock many = fp::states(f, given, in.a, in.b, 8);
      expect_same_blocks(one, many);
      total += one.size;
      // An accepted element has error -1, a rejected one its error kind, from 0 up.
      for (signed char e : one.error) failed += e >= 0;
    }
  }
  EXPECT_GE(total, 100000u);
  // For 108000 states the bound is 5400, about half of the 10800 or so pairs that inputs() spoils.
  EXPECT_GT(failed, total / 20);  // the failures are part of what is compared
}

// Each element against the single-state call, every fourth one (the calls
// are the slow part).
TEST(Threads, BatchElementsAreTheSingleStateCalls) {
  const fp::Fluid f("argon");
  for (fp::Given given : {fp::Given::PT, fp::Given::DT, fp::Given::PD}) {
    const Inputs in = inputs(f, given, 8000, 99u + static_cast<unsigned>(given));
    const fp::StateBlock block = fp::states(f, given, in.a, in.b, 4);
    for (std::size_t i = 0; i < block.size; i += 4) {
      const auto value = [&](int k) { return block.column(static_cast<fp::StateBlock::Column>(k))[i]; };
      try {
        const fp::State s = single(f, given, in.a[i], in.b[i]);
        // Listed in the order of the block's columns, since the loop below matches them by
        // position. The assertion after it checks only their number: two columns swapped here
        // would compile and fail at run time.
        const double want[] = {s.P,  s.T,  s.D,  s.E,     s.H,
                               s.S,  s.CV, s.CP, s.SOUND, s.VISC.value_or(kNaN),
                               s.COND.value_or(kNaN), s.DIEL.value_or(kNaN), s.Q};
        static_assert(sizeof want / sizeof want[0] == fp::StateBlock::kColumns);
        for (int k = 0; k < fp::StateBlock::kColumns; ++k) {
          const double got = value(k);
          ASSERT_TRUE(same_bits(&got, &want[k], sizeof got)) << "element " << i << " column " << k;
        }
        EXPECT_EQ(block.phase[i], static_cast<signed char>(s.phase));
        EXPECT_EQ(block.status[i], s.status);
        EXPECT_EQ(block.error[i], -1);
        // A negative index means no text, which matches an empty notice of the single state.
        EXPECT_EQ(block.notice[i] < 0 ? std::string() : block.texts[block.notice[i]], s.notice);
      } catch (const fp::Error& e) {
        EXPECT_EQ(block.phase[i], -1) << "element " << i;
        EXPECT_EQ(block.status[i], 0u) << "element " << i;
        EXPECT_EQ(block.error[i], static_cast<signed char>(e.kind())) << "element " << i;
        // Must stop here on a negative index, which the next line would use to subscript texts.
        ASSERT_GE(block.notice[i], 0);
        EXPECT_EQ(block.texts[block.notice[i]], e.what());
        for (int k = 0; k < fp::StateBlock::kColumns; ++k) EXPECT_TRUE(std::isnan(value(k)));
      }
    }
  }
}

TEST(Threads, ParallelLoopRunsEveryElementOnce) {
  struct Case {
    std::size_t n;
    unsigned threads;
  };
  // No elements, fewer elements than threads, sizes just beside 256 and 1024, a single thread, and
  // 64 threads.
  for (const Case c : {Case{0, 4}, Case{1, 4}, Case{255, 3}, Case{257, 3}, Case{1025, 3},
                       Case{50000, 7}, Case{50000, 1}, Case{3000, 64}}) {
    // Atomic, because an element handed to two chunks could be counted by two threads at once.
    std::vector<std::atomic<int>> runs(c.n);
    const bool done = fp::parallel_for(c.n, c.threads, [&](std::size_t b, std::size_t e) {
      // Inside the lambda a failed ASSERT ends only this chunk. Its elements then stay at 0 and
      // fail the count below.
      ASSERT_LE(b, e);
      ASSERT_LE(e, c.n);
      for (std::size_t i = b; i < e; ++i) runs[i].fetch_add(1);
    });
    EXPECT_TRUE(done);
    // A 0 would be an element left out, a 2 one that two chunks share.
    for (std::size_t i = 0; i < c.n; ++i) ASSERT_EQ(runs[i].load(), 1) << "n " << c.n << " element " << i;
  }
}

TEST(Threads, ParallelLoopStopsWhenTheCallerSaysSo) {
  const std::size_t n = 1u << 24;
  std::atomic<std::size_t> ran{0};
  int polls = 0;
  const bool done = fp::parallel_for(
      n, 4,
      [&](std::size_t b, std::size_t e) {
        // Slows each chunk, so that the loop is still far from its end when the third poll comes.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ran.fetch_add(e - b);
      },
      [&] { return ++polls < 3; });
  EXPECT_FALSE(done);
  EXPECT_EQ(polls, 3);
  EXPECT_LT(ran.load(), n / 8);  // stopped long before the end
}

TEST(Threads, ParallelLoopRethrowsAChunksException) {
  const std::size_t n = 1u << 22;
  std::atomic<std::size_t> ran{0};
  EXPECT_THROW(fp::parallel_for(n, 4,
                                [&](std::size_t b, std::size_t e) {
                                  // Counted before the throw, so the bound below includes the
                                  // failing chunks as well.
                                  ran.fetch_add(e - b);
                                  // Chunks that start at or past 524288 of the 4194304 elements
                                  // throw. Several may do so at once, yet the caller catches one
                                  // exception.
                                  if (b >= n / 8) throw std::runtime_error("chunk failed");
                                }),
               std::runtime_error);
  EXPECT_LT(ran.load(), n / 2);  // the others stopped
}

TEST(Threads, DefaultThreadsFollowTheEnvironment) {
  const char* saved = std::getenv("FLUIDPROP_THREADS");
  // Copied before the first setenv, which may invalidate the pointer from getenv. After that saved
  // is only tested for null.
  const std::string keep = saved ? saved : "";
  // hardware_concurrency may return 0 when the number is unknown, hence the 1.
  const unsigned cores = std::thread::hardware_concurrency() ? std::thread::hardware_concurrency() : 1;
  struct Case {
    const char* value;
    unsigned want;
  };
  // Only a whole positive number counts: "2x" is not read as 2, and zero, negative or empty values
  // give the number of cores.
  for (const Case c : {Case{"3", 3}, Case{"1", 1}, Case{"0", cores}, Case{"-2", cores},
                       Case{"four", cores}, Case{"2x", cores}, Case{"", cores}}) {
    setenv("FLUIDPROP_THREADS", c.value, 1);
    // The variable changes within one process, so a value remembered from an earlier call would
    // fail here.
    EXPECT_EQ(fp::default_threads(), c.want) << "FLUIDPROP_THREADS=\"" << c.value << "\"";
  }
  // A variable that was unset is removed again rather than left empty, so later tests see the
  // environment as it was.
  if (saved)
    setenv("FLUIDPROP_THREADS", keep.c_str(), 1);
  else
    unsetenv("FLUIDPROP_THREADS");
}

TEST(Threads, BatchRejectsInputsOfTwoLengths) {
  const fp::Fluid f("argon");
  try {
    fp::states(f, fp::Given::PT, std::vector<double>{1.0, 2.0}, std::vector<double>{100.0});
    FAIL() << "no error";
  } catch (const fp::Error& e) {
    EXPECT_EQ(e.kind(), fp::Error::Kind::InvalidInput);
    // The text has to give both lengths, that of the first array before that of the second.
    EXPECT_NE(std::string(e.what()).find("2 and 1"), std::string::npos) << e.what();
  }
}

}  // namespace
