#pragma once
// The preview's command line on the host. GNU long options are host options
// (--help, --version, --png FILE, --driver FILE, --config-dir DIR; "--name
// VALUE" or "--name=VALUE") and may stand anywhere; a word that starts with
// "/" and holds no further "/" and no "." is a DOS switch such as "/P": it is
// ignored with every word of the form name after it. The remaining words are
// the form name, joined by one blank, trimmed and upper-cased as DOS hands a
// program its command line; it may be a host path.
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace bv::preview {

struct CommandLine {
  Bytes form_name;
  std::string png_file;  // as given, relative to the start-up directory
  bool png = false;
  Bytes driver_file;                      // --driver, code page 437; empty: FORM.CFG's
  std::optional<std::string> config_dir;  // --config-dir, a host folder as given
  bool help = false;
  bool version = false;
  std::vector<std::string> errors;  // unknown options, an option without its value
};

CommandLine parse_command_line(const std::vector<std::string>& words);

}  // namespace bv::preview
