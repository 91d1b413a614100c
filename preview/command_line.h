#pragma once
// The preview's command line on the host. Words starting with "--" are host
// options (--help, --version, --png FILE); a word that starts with "/" and
// holds no further "/" and no "." is a DOS switch such as "/P": it is ignored
// with everything after it. The remaining words are the form name, joined by
// one blank, trimmed and upper-cased as DOS hands a program its command line;
// it may be a host path.
#include <string>
#include <vector>

#include "common/bytes.h"

namespace bv::preview {

struct CommandLine {
  Bytes form_name;
  std::string png_file;  // as given, relative to the start-up directory
  bool png = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> errors;  // unknown options, --png without a file
};

CommandLine parse_command_line(const std::vector<std::string>& words);

}  // namespace bv::preview
