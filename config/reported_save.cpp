#include "config/reported_save.h"

#include <functional>
#include <string>

#include "common/beep.h"
#include "common/machine_routines.h"
#include "config/config_texts.h"
#include "config/screen_parts.h"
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
    default: return "Disk Error " + std::to_string(code);
  }
}

bool save_reported(ConfigState& c, const Bytes& file, const std::function<void()>& save) {
  try {
    save();
    return true;
  } catch (const host::RuntimeError& e) {
    const Bytes text = failed_save_text(file, e.code());
    prompt_line(c, text);
    c.m.announce(text);
    beep_pattern(c.m.speaker());
    read_key(c.m, "");
    return false;
  }
}

}  // namespace

Bytes failed_save_text(const Bytes& file, int code) {
  return texts::kNotSavedStart + file + texts::kNotSavedMiddle + reason(code) + texts::kNotSavedEnd;
}

bool save_settings_reported(ConfigState& c) {
  return save_reported(c, kSettingsFileName, [&c] { save_settings(c.m, c.settings); });
}

bool save_colours_reported(ConfigState& c) {
  return save_reported(c, kColoursFileName, [&c] { save_screen_colours(c.m, c.colours); });
}

}  // namespace bv::config
