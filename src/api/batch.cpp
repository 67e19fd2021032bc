// Arrays of states on every core: chunks of the input taken in turn by a
// few threads, each element by the single-state call.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <limits>
#include <thread>

#include "api/four_states.h"
#include "fluidprop/fluidprop.h"

namespace fluidprop {

namespace {

// Elements per chunk: under a millisecond of states, tens of milliseconds
// of the slowest calls (an equilibrium), so that a stop is seen soon and
// the last chunks even out the threads' shares; the cost of a chunk (an
// atomic increment and a call) stays below 1 % of the cheapest elements.
constexpr std::size_t kChunk = 256;
// How often the calling thread asks whether to go on.
constexpr auto kPollEvery = std::chrono::milliseconds(5);

// FLUIDPROP_THREADS as a positive count, 0 when unset or not one.
unsigned threads_from_environment() {
  const char* text = std::getenv("FLUIDPROP_THREADS");
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (*end != '\0' || n < 1 || n > 4096) return 0;
  return static_cast<unsigned>(n);
}

// The work of one batch: chunks handed out by an atomic counter.
class Chunks {
 public:
  Chunks(std::size_t n, const std::function<void(std::size_t, std::size_t)>& chunk)
      : n_(n), chunk_(chunk) {}

  // Runs chunks until none is left or the batch stops; the caller's form
  // polls keep_going between them.
  void work(const std::function<bool()>* keep_going) {
    auto last_poll = std::chrono::steady_clock::now();
    for (;;) {
      if (stop_.load(std::memory_order_relaxed)) return;
      if (keep_going != nullptr && *keep_going) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last_poll >= kPollEvery) {
          last_poll = now;
          if (!(*keep_going)()) {
            cancelled_ = true;
            stop_.store(true, std::memory_order_relaxed);
            return;
          }
        }
      }
      const std::size_t begin = next_.fetch_add(kChunk, std::memory_order_relaxed);
      if (begin >= n_) return;
      try {
        chunk_(begin, std::min(n_, begin + kChunk));
      } catch (...) {
        std::lock_guard<std::mutex> lock(failure_mutex_);
        if (!failure_) failure_ = std::current_exception();
        stop_.store(true, std::memory_order_relaxed);
        return;
      }
    }
  }

  // After every thread has returned: rethrows a chunk's exception; false
  // when keep_going stopped the batch.
  bool finish() const {
    if (failure_) std::rethrow_exception(failure_);
    return !cancelled_;
  }

 private:
  const std::size_t n_;
  const std::function<void(std::size_t, std::size_t)>& chunk_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  bool cancelled_ = false;  // written by the calling thread only
  std::mutex failure_mutex_;
  std::exception_ptr failure_;
};

// Element i of n from a state (the one place that lists the columns).
void put_state(const StateColumns& out, std::size_t n, std::size_t i, const State& s,
               TextCache& texts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double c[StateBlock::kColumns] = {s.P,  s.T,  s.D,  s.E,     s.H,
                                          s.S,  s.CV, s.CP, s.SOUND, s.VISC.value_or(nan),
                                          s.COND.value_or(nan), s.DIEL.value_or(nan), s.Q};
  for (int k = 0; k < StateBlock::kColumns; ++k) out.values[k * n + i] = c[k];
  out.phase[i] = static_cast<signed char>(s.phase);
  if (out.error != nullptr) out.error[i] = -1;
  if (out.status != nullptr) out.status[i] = s.status;
  out.notice[i] = s.notice.empty() ? -1 : texts.index_of(s.notice.c_str());
}

void put_error(const StateColumns& out, std::size_t n, std::size_t i, const Error& e,
               TextCache& texts) {
  for (int k = 0; k < StateBlock::kColumns; ++k)
    out.values[k * n + i] = std::numeric_limits<double>::quiet_NaN();
  out.phase[i] = -1;
  if (out.error != nullptr) out.error[i] = static_cast<signed char>(e.kind());
  if (out.status != nullptr) out.status[i] = 0;
  out.notice[i] = texts.index_of(e.what());
}

// The texts in the order of their first element, as one thread finds them,
// whatever the order in which the threads met them.
void number_texts_in_order(StateBlock& out, std::vector<std::string> texts) {
  std::vector<std::int32_t> renumbered(texts.size(), -1);
  for (std::int32_t& k : out.notice) {
    if (k < 0) continue;
    std::int32_t& r = renumbered[static_cast<std::size_t>(k)];
    if (r < 0) {
      r = static_cast<std::int32_t>(out.texts.size());
      out.texts.push_back(std::move(texts[static_cast<std::size_t>(k)]));
    }
    k = r;
  }
}

State solve(const Fluid& f, Given given, double a, double b) {
  switch (given) {
    case Given::PT: return f.state_pt(a, b);
    case Given::DT: return f.state_dt(a, b);
    default: return f.state_pd(a, b);
  }
}

}  // namespace

unsigned default_threads() {
  const unsigned from_environment = threads_from_environment();
  if (from_environment != 0) return from_environment;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

bool parallel_for(std::size_t n, unsigned threads,
                  const std::function<void(std::size_t, std::size_t)>& chunk,
                  const std::function<bool()>& keep_going) {
  if (threads == 0) threads = default_threads();
  const std::size_t chunks = (n + kChunk - 1) / kChunk;
  const std::size_t helpers = std::min<std::size_t>(threads, chunks == 0 ? 1 : chunks) - 1;
  Chunks work(n, chunk);
  std::vector<std::thread> pool;
  pool.reserve(helpers);
  for (std::size_t t = 0; t < helpers; ++t) pool.emplace_back([&work] { work.work(nullptr); });
  work.work(&keep_going);
  for (std::thread& t : pool) t.join();
  return work.finish();
}

std::int32_t TextTable::index_of(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = index_.find(text);
  if (found != index_.end()) return found->second;
  const auto i = static_cast<std::int32_t>(texts_.size());
  texts_.push_back(text);
  index_.emplace(text, i);
  return i;
}

std::vector<std::string> TextTable::take() {
  std::lock_guard<std::mutex> lock(mutex_);
  index_.clear();
  return std::move(texts_);
}

bool states_into(const Fluid& fluid, Given given, const double* a, const double* b, std::size_t n,
                 const StateColumns& out, TextTable& texts, unsigned threads,
                 const std::function<bool()>& keep_going) {
  return parallel_for(
      n, threads,
      [&](std::size_t begin, std::size_t end) {
        TextCache cache(texts);
        if (given == Given::PT) {
          // Four at a time, the equation for the four in one pass.
          detail::FourStates::Outcome four[4];
          for (; begin + 4 <= end; begin += 4) {
            detail::FourStates::pt(fluid, a + begin, b + begin, four);
            for (std::size_t j = 0; j < 4; ++j) {
              if (four[j].error)
                put_error(out, n, begin + j, *four[j].error, cache);
              else
                put_state(out, n, begin + j, four[j].state, cache);
            }
          }
        }
        for (std::size_t i = begin; i < end; ++i) {
          try {
            put_state(out, n, i, solve(fluid, given, a[i], b[i]), cache);
          } catch (const Error& e) {
            put_error(out, n, i, e, cache);
          }
        }
      },
      keep_going);
}

StateBlock states(const Fluid& fluid, Given given, const double* a, const double* b, std::size_t n,
                  unsigned threads) {
  StateBlock out;
  out.size = n;
  out.values.resize(StateBlock::kColumns * n);
  out.phase.resize(n);
  out.error.resize(n);
  out.notice.resize(n);
  out.status.resize(n);
  TextTable texts;
  states_into(fluid, given, a, b, n,
              {out.values.data(), out.phase.data(), out.error.data(), out.notice.data(),
               out.status.data()},
              texts, threads);
  number_texts_in_order(out, texts.take());
  return out;
}

StateBlock states(const Fluid& fluid, Given given, const std::vector<double>& a,
                  const std::vector<double>& b, unsigned threads) {
  if (a.size() != b.size())
    throw Error(Error::Kind::InvalidInput, "the two input arrays differ in length: " +
                                               std::to_string(a.size()) + " and " +
                                               std::to_string(b.size()));
  return states(fluid, given, a.data(), b.data(), a.size(), threads);
}

}  // namespace fluidprop
