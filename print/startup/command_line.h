#pragma once
// The print program's command line on the host. A word made only of the
// switches /P, /DAT, /FO, /FI and /DE (any case, several joined: "/DAT/P") is
// a switch word; a word starting with "--" is a host option; the form name is
// the remaining words joined by one blank, trimmed and upper-cased, as DOS
// hands a program its command line. (Searching the whole line for "/P" would
// misread every host path such as forms/PAY.FRM.)
#include <string>
#include <vector>

#include "common/bytes.h"

namespace bv::print {

struct CommandLine {
  Bytes form_name;
  bool no_printer_check = false;     // /P
  bool data_file = false;            // /DAT
  bool write_configuration = false;  // /FO
  bool fill_fields = false;          // /FI
  bool no_substitution = false;      // /DE
  bool help = false;                 // --help
  bool version = false;              // --version
  std::vector<std::string> unknown_options;
};

CommandLine parse_command_line(const std::vector<std::string>& words);
bool is_switch_word(const std::string& word);

}  // namespace bv::print
