#include "dialogue/session.h"

#include <istream>
#include <ostream>

#include "dialogue/driver.h"
#include "dialogue/format.h"

namespace {

// Binds a console for the length of one session and restores the one that
// was in force before, also when the session ends by ProgramEnd.
struct ConsoleBinding {
  ConsoleBinding(std::istream& in, std::ostream& out) : previous(&console()) {
    own.in = &in;
    own.out = &out;
    bind_console(own);
  }
  ~ConsoleBinding() {
    own.out->flush();
    bind_console(*previous);
  }
  Console own;
  Console* previous;
};

}  // namespace

int run_session(std::istream& in, std::ostream& out) {
  ConsoleBinding binding(in, out);
  DialogueState state;  // a fresh run: every answer and limit starts at 0
  try {
    run_dialogue(state);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return 0;  // not reached: the dialogue ends only through ProgramEnd
}
