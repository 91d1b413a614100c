#pragma once
// GNU long options on the host (getopt_long): "--name VALUE", "--name=VALUE",
// a name cut short where it stays unambiguous ("--dri" for "--driver").
// Everything else is handed back in order as the program's own words: its
// DOS switch words and the words of the form name. A word that starts with a
// single "-" is such a word too, as it always was, and a lone "--" ends the
// options: the words after it are the program's own whatever they look like.
#include <string>
#include <vector>

namespace host {

struct LongOption {
  const char* name;
  bool takes_value;
};

struct GivenOption {
  std::string name;   // as the table spells it
  std::string value;  // empty for an option without a value
};

struct ParsedWords {
  std::vector<GivenOption> options;  // in the order given
  std::vector<std::string> words;    // the rest, in order
  // The first word that was no option of the table, or took no value it
  // needs: "unknown option --x", "option --driver needs a value",
  // "option --dry-run takes no value", "option --d is ambiguous". Empty when
  // every option was understood.
  std::string error;
};

ParsedWords parse_long_options(const std::vector<std::string>& words, const std::vector<LongOption>& table);

}  // namespace host
