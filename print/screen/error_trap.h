#pragma once
// The error trap: every file and device operation of the print program runs
// through guarded(), which turns a host RuntimeError into what the trap's
// table says: retry the same operation, continue after it (the outcome says
// why: input past the end, or which kind of error the user cancelled), or end
// the program with the unexpected-error box.
#include <exception>
#include <functional>

#include "host/text_screen.h"
#include "print/screen/console.h"
#include "print/screen/message_line.h"
#include "print/state/exit_status.h"
#include "print/state/outcome.h"

namespace bv::print {

class ErrorTrap {
 public:
  // The trap shows its messages on the message line; the unexpected-error
  // box goes on the screen at the cursor and waits for a key.
  ErrorTrap(MessageLine& messages, host::TextScreen& screen, const Console& console)
      : messages_(messages), screen_(screen), console_(console) {}

  // Done when op completed (after retries perhaps); otherwise why the trap
  // continued after it: input past the end of a file, or the error the user
  // cancelled with Esc, a printer error or a file error.
  Outcome guarded(const std::function<void()>& op);

  // The unexpected-error box with the code, a key, and the end of the program.
  [[noreturn]] void unexpected_error(int code);

  // True while the trap shows a message: printer output is left alone then,
  // since flushing it would only fail again.
  bool active() const { return active_; }

  // A guard for the shared readers of common/ (settings, driver file): true
  // when the operation completed.
  std::function<bool(const std::function<void()>&)> as_guard() {
    return [this](const std::function<void()>& op) { return guarded(op) == Outcome::Done; };
  }

 private:
  MessageLine& messages_;
  host::TextScreen& screen_;
  const Console& console_;
  bool active_ = false;
};

// The run-time error code of an internal fault: 9 for an index out of range,
// 7 for out of memory, 5 for anything else.
int fault_code(const std::exception& fault);

}  // namespace bv::print
