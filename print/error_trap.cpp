/*
 * Runs an operation again and again until it succeeds, the user cancels with Esc, or its error
 * proves fatal. guarded() catches the host's RuntimeError and sorts its code: printer faults and
 * the file errors of the table wait for a key, end of input returns false at once, and the rest
 * goes to unexpected_error(), which throws ProgramEnd. A cancel is remembered in the run's flags,
 * so that callers can stop later work.
 */
#include "print/error_trap.h"

#include <new>
#include <stdexcept>

#include "common/picture.h"
#include "host/runtime_error.h"
#include "print/message_line.h"

namespace bv::print {

namespace {

namespace rt = host::rt;

// Message number and text of the file errors the user can retry or cancel.
struct FileErrorMessage {
  int code;
  int number;
  const char* text;
};
constexpr FileErrorMessage kFileErrors[] = {
    {rt::kBadFileName, 403, "\xAE\xAE\xAE Bad File Name \xAF\xAF\xAF"},
    {rt::kDiskNotReady, 71, "\xAE\xAE\xAE Disk Not Ready \xAF\xAF\xAF"},
    {rt::kDiskMediaError, 72, "\xAE\xAE\xAE Media Error \xAF\xAF\xAF"},
    {rt::kPathNotFound, 401, "\xAE\xAE\xAE Bad Path Name \xAF\xAF\xAF"},
};

constexpr std::uint8_t kEsc = 27;

// The trap shows its message with the printer output left alone: flushing
// before this wait would only fail again.
struct InTrap {
  // The earlier value is kept because traps nest: unexpected_error() called from guarded() must
  // leave the flag set when it unwinds.
  explicit InTrap(PrintRun& r) : run(r), was(r.in_trap) { run.in_trap = true; }
  ~InTrap() { run.in_trap = was; }
  PrintRun& run;
  bool was;
};

}  // namespace

bool guarded(PrintRun& run, const std::function<void()>& op) {
  for (;;) {
    int code = 0;
    try {
      op();
      return true;
    } catch (const host::RuntimeError& e) {
      code = e.code();
    }
    // Lives for one turn of the loop, so the flag is back to its old value before op runs again.
    InTrap in_trap(run);
    switch (code) {
      case rt::kDeviceTimeout:
        // A timeout is retried at once, without a message or a key.
        continue;
      case rt::kDeviceFault:
      case rt::kOutOfPaper: {
        const Bytes text = code == rt::kOutOfPaper ? "\xAE\xAE\xAE Out of Paper \xAF\xAF\xAF"
                                                   : "\xAE\xAE\xAE Printer Not Ready \xAF\xAF\xAF";
        if (show_and_wait(run, 99, text) == kEsc) {
          run.print_allowed = false;
          // Nothing more goes to the printer, the bytes that failed included.
          if (run.channel.out) run.channel.out->discard();
          return false;
        }
        continue;
      }
      case rt::kInputPastEnd:
        return false;
      default:
        break;
    }
    for (const FileErrorMessage& f : kFileErrors) {
      if (f.code != code) continue;
      if (show_file_error(run, f.number, f.text) == kEsc) {
        // Cancelling a file error stops further loading but leaves print_allowed as it was.
        run.loading_allowed = false;
        return false;
      }
      // Zero marks the error as dealt with, so the check below is passed and the loop retries op.
      code = 0;
      break;
    }
    if (code != 0) unexpected_error(run, code);
  }
}

void unexpected_error(PrintRun& run, int code) {
  InTrap in_trap(run);
  host::TextScreen& s = run.m.screen();
  s.set_text_attr(0x07);
  const Bytes lines[] = {
      blanks(58),
      fit(format_picture("  Unexpected error (##) encountered.", {static_cast<long>(code)}), 58),
      fit("  Please note these codes and what your were just doing.  ", 58),
      blanks(58),
      fit("  (Any key to continue)", 58),
  };
  for (const Bytes& line : lines) {
    s.print(line);
    s.new_line();
  }
  run.m.announce(lines[1]);
  run.m.wait_key();
  throw host::ProgramEnd{1};
}

int fault_code(const std::exception& e) {
  if (dynamic_cast<const std::out_of_range*>(&e)) return rt::kSubscriptOutOfRange;
  if (dynamic_cast<const std::bad_alloc*>(&e)) return rt::kOutOfMemory;
  if (auto* r = dynamic_cast<const host::RuntimeError*>(&e)) return r->code();
  return rt::kIllegalFunctionCall;
}

}  // namespace bv::print
