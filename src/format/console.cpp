// The console's line state and the program's two ends.
#include <ostream>
#include <string>

#include "format/format.h"

namespace fluidprop::detail {

const char* const CONSOLE_DEVICE = "standard input";

void end_open_line(Console& c) {
  if (c.out == nullptr) return;
  if (c.line_open) *c.out << '\n';
  c.line_open = false;
  c.out->flush();
}

// The report's exit status is its code when that is a valid non-zero exit
// status (1..255), else 1, so an input error never ends with status 0.
void input_error(Console& c, const std::string& kind, const std::string& file, int code,
                 int status) {
  write_line(c, "? Error: " + kind + " error in file " + file);
  std::string second = "  Error Code " + std::to_string(code);
  if (status != -1) second += ", Status " + std::to_string(status);
  write_line(c, second);
  end_open_line(c);
  throw ProgramEnd{(code >= 1 && code <= 255) ? code : 1};
}

void end_program(Console& c, int status) {
  end_open_line(c);
  throw ProgramEnd{status};
}

}  // namespace fluidprop::detail
