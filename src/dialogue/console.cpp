// The console in force, its line state and the program's two ends.
#include <iostream>
#include <string>

#include "dialogue/format.h"

const char* const CONSOLE_DEVICE = "standard input";

namespace {
Console default_console{&std::cin, &std::cout, false};
Console* current = &default_console;
}  // namespace

Console& console() { return *current; }

void bind_console(Console& c) { current = &c; }

void end_open_line() {
  Console& c = console();
  if (c.out == nullptr) return;
  if (c.line_open) *c.out << '\n';
  c.line_open = false;
  c.out->flush();
}

// The report's exit status is its code when that is a valid non-zero exit
// status (1..255), else 1, so an input error never ends with status 0.
void input_error(const std::string& kind, const std::string& file, int code, int status) {
  write_line("? Error: " + kind + " error in file " + file);
  std::string second = "  Error Code " + std::to_string(code);
  if (status != -1) second += ", Status " + std::to_string(status);
  write_line(second);
  end_open_line();
  throw ProgramEnd{(code >= 1 && code <= 255) ? code : 1};
}

void end_program(int status) {
  end_open_line();
  throw ProgramEnd{status};
}
