// Parsing of format texts into a flat list of items.
#include <cctype>

#include "format/format.h"

namespace {

int read_count(const char*& p) {
  // Counts beyond any sensible width are clamped so a malformed text cannot
  // ask for gigabytes of blanks.
  long n = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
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
        it.text += *p++;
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
    if (std::isdigit(static_cast<unsigned char>(c))) {
      repeat = read_count(p);
      counted = true;
      skip_blanks(p);
      c = *p;
    }
    char k = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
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
