/*
 * Runs a write and turns a host::RuntimeError from it into a prompt-line message made of the file
 * name and a reason chosen by the error code. Any other exception passes through to the caller.
 */
#include "config/reported_save.h"

#include <string>

#include "common/beep.h"
#include "common/machine_routines.h"
#include "config/config_texts.h"
#include "host/runtime_error.h"

namespace bv::config {

namespace {

// Why a file could not be written, in the words of the DOS run time.
Bytes reason(int code) {
  switch (code) {
    case host::rt::kDiskFull: return "Disk Full";
    case host::rt::kBadFileName: return "Bad File Name";
    case host::rt::kTooManyFiles: return "Too Many Files";
    case host::rt::kDiskNotReady: return "Disk Not Ready";
    case host::rt::kDiskMediaError: return "Media Error";
    case host::rt::kPathFileAccess: return "Access Denied";
    case host::rt::kPathNotFound: return "Path Not Found";
    // A code without words of its own still shows its number.
    default: return "Disk Error " + std::to_string(code);
  }
}

}  // namespace

Bytes failed_save_text(const Bytes& file, int code) {
  return texts::kNotSavedStart + file + texts::kNotSavedMiddle + reason(code) + texts::kNotSavedEnd;
}

bool save_reported(const Bytes& file, const std::function<void()>& write, const DialogParts& parts,
                   const ScreenColours& colours) {
  try {
    write();
    return true;
  } catch (const host::RuntimeError& error) {
    const Bytes text = failed_save_text(file, error.code());
    prompt_line(parts.screen.text, colours, text);
    parts.console.announce(text);
    beep_pattern(parts.speaker);
    // The key itself is dropped. The wait keeps the message readable, because dialogs bring the
    // menu screen back right after a save and would wipe it.
    read_key(parts.console);
    return false;
  }
}

}  // namespace bv::config
