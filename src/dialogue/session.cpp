#include "dialogue/session.h"

#include <istream>
#include <ostream>

#include "dialogue/driver.h"
#include "format/format.h"

namespace fluidprop::detail {

// A fresh run on its own console: every answer and limit starts at 0. The
// output is flushed also when the session ends by ProgramEnd.
int run_session(std::istream& in, std::ostream& out) {
  Console console{&in, &out, false};
  DialogueState state(console);
  int status = 0;  // the dialogue ends only through ProgramEnd
  try {
    run_dialogue(state);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  out.flush();
  return status;
}

}  // namespace fluidprop::detail
