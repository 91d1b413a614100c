#pragma once
// The print program's command line on the host. A word made only of the
// switches /P, /DAT, /FO, /FI and /DE (any case, several joined: "/DAT/P") is
// a switch word; GNU long options ("--driver FILE", "--pdf=out.pdf",
// getopt_long's rules) are the host's, for this run alone, anywhere on the
// line; the form name is the remaining words joined by one blank, trimmed and
// upper-cased, as DOS hands a program its command line. (Searching the whole
// line for "/P" would misread every host path such as forms/PAY.FRM.)
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "print/state/run_options.h"

namespace bv::print {

struct CommandLine {
  Bytes form_name;
  bool no_printer_check = false;          // /P
  bool data_file = false;                 // /DAT
  bool write_configuration = false;       // /FO
  bool fill_fields = false;               // /FI
  bool no_substitution = false;           // /DE
  bool help = false;                      // --help
  bool version = false;                   // --version
  RunChoices choices;                     // the other long options
  std::optional<std::string> config_dir;  // --config-dir, as given
  // Why the line cannot be used ("unknown option --x", "--records takes N
  // or N-M"): the program shows the usage and ends with status 64.
  std::vector<std::string> usage_errors;
  // Words that look like switches and are none ("/DTA"): taken as part of
  // the form name, as they always were, and said.
  std::vector<std::string> unknown_switches;
  bool no_words = false;  // nothing at all on the line
  // The words that are no long options nor their values, in order: the
  // switch words and the words of the form name.
  std::vector<std::string> own_words;
};

CommandLine parse_command_line(const std::vector<std::string>& words);
bool is_switch_word(const std::string& word);
// A word made of "/" and letters that is no switch word ("/DTA", "/DAT/X");
// the caller decides whether it names a path instead.
bool looks_like_switches(const std::string& word);
// A CUPS queue name that needs no quoting anywhere: letters, digits, "-",
// "_" and ".", not starting with "-".
bool is_plain_queue_name(const std::string& name);

}  // namespace bv::print
