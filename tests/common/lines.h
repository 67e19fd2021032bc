// Output text as lines.
#pragma once
#include <string>
#include <vector>

// The lines of text, split at '\n' (a last line without one counts; a
// trailing '\n' ends the last line and starts none).
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}
