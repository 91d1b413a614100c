/*
 * Runs operations that may fail with a RuntimeError and decides by its code whether to repeat
 * them, return an Outcome or end the program. guarded loops until one of these settles it, asking
 * the user through MessageLine where there is a choice; codes without a rule go to
 * unexpected_error, which throws ProgramEnd. Both keep active_ true through Showing while they
 * deal with an error.
 */
#include "print/screen/error_trap.h"

#include <new>
#include <stdexcept>

#include "common/picture.h"
#include "host/key.h"
#include "host/program_end.h"
#include "host/runtime_error.h"

namespace bv::print {

namespace {

namespace rt = host::rt;
using fixed::Message;

// Message number and text of the file errors the user can retry or cancel.
struct FileErrorMessage {
  int code;
  Message number;
  // A reference, so the text it names must live as long as the table.
  const Bytes& text;
};
const FileErrorMessage kFileErrors[] = {
    {rt::kBadFileName, Message::BadFileName, fixed::kBadFileName},
    {rt::kDiskNotReady, Message::DiskNotReady, fixed::kDiskNotReady},
    {rt::kDiskMediaError, Message::MediaError, fixed::kMediaError},
    {rt::kPathNotFound, Message::InvalidDataPath, fixed::kBadPathName},
};

// Puts back the earlier value rather than false: unexpected_error called from guarded nests a
// second Showing, and active_ must stay true until the outer one ends.
class Showing {
 public:
  explicit Showing(bool& active) : active_(active), was_(active) { active_ = true; }
  ~Showing() { active_ = was_; }
  Showing(const Showing&) = delete;
  Showing& operator=(const Showing&) = delete;

 private:
  bool& active_;
  bool was_;
};

}  // namespace

// Each retry runs op again from its start, so op must bear repeating. Exceptions of other types
// pass through.
Outcome ErrorTrap::guarded(const std::function<void()>& op) {
  for (;;) {
    int code = 0;
    try {
      op();
      return Outcome::Done;
    } catch (const host::RuntimeError& error) {
      code = error.code();
    }
    Showing showing(active_);
    switch (code) {
      // Repeated at once, with no message and no question.
      case rt::kDeviceTimeout: continue;
      case rt::kDeviceFault:
      case rt::kOutOfPaper: {
        const Bytes& text = code == rt::kOutOfPaper ? fixed::kOutOfPaper : fixed::kPrinterNotReady;
        if (messages_.show_and_wait(Message::PrinterNotReady, text) == host::key::kEsc)
          return Outcome::CancelledPrinterError;
        continue;
      }
      case rt::kInputPastEnd: return Outcome::PastEnd;
      default: break;
    }
    for (const FileErrorMessage& file_error : kFileErrors) {
      if (file_error.code != code) continue;
      if (messages_.show_file_error(file_error.number, file_error.text) == host::key::kEsc)
        return Outcome::CancelledFileError;
      // Clearing the code marks the error as handled and lets the outer loop retry; otherwise it
      // would go on to unexpected_error.
      code = 0;
      break;
    }
    if (code != 0) unexpected_error(code);
  }
}

void ErrorTrap::unexpected_error(int code) {
  Showing showing(active_);
  // The box is printed where the message line left the cursor.
  messages_.show_held_back();
  screen_.set_text_attr(0x07);
  const Bytes lines[] = {
      blanks(58),
      fit(format_picture("  Unexpected error (##) encountered.", {static_cast<long>(code)}), 58),
      fit("  Please note these codes and what your were just doing.  ", 58),
      blanks(58),
      fit("  (Any key to continue)", 58),
  };
  for (const Bytes& line : lines) {
    screen_.print(line);
    screen_.new_line();
  }
  console_.announce(lines[1]);
  // This is wait_key and not read_key, so a key with a zero character byte counts too.
  console_.wait_key();
  throw host::ProgramEnd{exit_code(ExitStatus::Fatal)};
}

int fault_code(const std::exception& fault) {
  if (dynamic_cast<const std::out_of_range*>(&fault)) return rt::kSubscriptOutOfRange;
  if (dynamic_cast<const std::bad_alloc*>(&fault)) return rt::kOutOfMemory;
  if (auto* error = dynamic_cast<const host::RuntimeError*>(&fault)) return error->code();
  return rt::kIllegalFunctionCall;
}

}  // namespace bv::print
