// Parsing of format texts into a flat list of items, and the table of
// texts parsed once.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

#include "format/format.h"

namespace fluidprop::detail {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The letter of an edit descriptor in upper case (ASCII only: the texts are).
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

int read_count(const char*& p) {
  // Counts beyond any sensible width are clamped so a malformed text cannot
  // ask for gigabytes of blanks.
  long n = 0;
  while (is_digit(*p)) {
    if (n < 100000) n = n * 10 + (*p - '0');
    ++p;
  }
  return static_cast<int>(n);
}

void skip_blanks(const char*& p) {
  while (*p == ' ' || *p == '\t') ++p;
}

}  // namespace

// Items are read left to right; blanks outside quotes and empty items carry
// no meaning. A quote inside a literal is written as two quotes. Characters
// that form no item are skipped, so a malformed text renders what it can.
std::vector<FormatItem> parse_format(const char* fmt) {
  std::vector<FormatItem> items;
  if (fmt == nullptr) return items;
  const char* p = fmt;
  skip_blanks(p);
  if (*p == '(') ++p;
  while (*p != '\0') {
    skip_blanks(p);
    char c = *p;
    if (c == '\0' || c == ')') break;
    if (c == ',') {
      ++p;
      continue;
    }
    if (c == '\'') {
      FormatItem it{FormatItem::Literal, "", 0, 0};
      ++p;
      while (*p != '\0') {
        if (*p == '\'') {
          if (p[1] == '\'') {
            it.text += '\'';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        const char* run = p;
        while (*p != '\0' && *p != '\'') ++p;
        it.text.append(run, static_cast<std::size_t>(p - run));
      }
      it.w = static_cast<int>(it.text.size());
      items.push_back(it);
      continue;
    }
    if (c == '/') {
      items.push_back({FormatItem::Slash, "", 0, 0});
      ++p;
      continue;
    }
    int repeat = 1;
    bool counted = false;
    if (is_digit(c)) {
      repeat = read_count(p);
      counted = true;
      skip_blanks(p);
      c = *p;
    }
    const char k = upper(c);
    if (k == 'X') {
      ++p;
      items.push_back({FormatItem::Blanks, "", counted ? repeat : 1, 0});
      continue;
    }
    if (k == '/') {
      ++p;
      for (int r = 0; r < repeat; ++r) items.push_back({FormatItem::Slash, "", 0, 0});
      continue;
    }
    if (k == 'F' || k == 'E' || k == 'D' || k == 'I') {
      ++p;
      skip_blanks(p);
      int w = read_count(p);
      int d = 0;
      skip_blanks(p);
      if (*p == '.') {
        ++p;
        skip_blanks(p);
        d = read_count(p);
      }
      FormatItem::Kind kind = k == 'F'   ? FormatItem::F
                              : k == 'E' ? FormatItem::E
                              : k == 'D' ? FormatItem::D
                                         : FormatItem::I;
      if (kind == FormatItem::I) d = 0;
      for (int r = 0; r < repeat && r < 1000; ++r) items.push_back({kind, "", w, d});
      continue;
    }
    if (c != '\0') ++p;  // nothing this engine knows: skip it
  }
  return items;
}

namespace {

// The table of parsed texts: open addressing on the text's address, each
// slot published once (release) and never changed, so a lookup reads
// without a lock; insertions are serialised. An entry matches only when
// its characters equal the text, so a buffer reused for another text is
// parsed afresh. Bounded: when full, texts are no longer kept.
constexpr std::size_t kSlots = 512;
constexpr std::size_t kProbes = 16;

struct Entry {
  Entry(const char* key, const char* fmt) : key(key), text(fmt), parsed(fmt) {}
  const char* key;
  std::string text;
  FormatText parsed;
};

std::atomic<const Entry*> g_slots[kSlots];
std::mutex g_insert;

std::size_t slot_of(const char* fmt) {
  std::uintptr_t h = reinterpret_cast<std::uintptr_t>(fmt);
  h ^= h >> 17;
  h *= 0x9E3779B97F4A7C15u;
  return static_cast<std::size_t>(h >> 7) % kSlots;
}

bool matches(const Entry* e, const char* fmt) {
  return e->key == fmt && std::strcmp(e->text.c_str(), fmt) == 0;
}

}  // namespace

const FormatText* cached_format(const char* fmt) {
  if (fmt == nullptr) return nullptr;
  const std::size_t home = slot_of(fmt);
  for (std::size_t i = 0; i < kProbes; ++i) {
    const Entry* e = g_slots[(home + i) % kSlots].load(std::memory_order_acquire);
    if (e == nullptr) break;
    if (matches(e, fmt)) return &e->parsed;
  }
  std::lock_guard<std::mutex> lock(g_insert);
  for (std::size_t i = 0; i < kProbes; ++i) {
    std::atomic<const Entry*>& slot = g_slots[(home + i) % kSlots];
    const Entry* e = slot.load(std::memory_order_acquire);
    if (e != nullptr) {
      if (matches(e, fmt)) return &e->parsed;
      continue;
    }
    // Kept for the life of the program, as the texts themselves are.
    const Entry* fresh = new Entry(fmt, fmt);
    slot.store(fresh, std::memory_order_release);
    return &fresh->parsed;
  }
  return nullptr;
}

}  // namespace fluidprop::detail
