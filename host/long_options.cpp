#include "host/long_options.h"

#include <getopt.h>

#include <map>
#include <string_view>

namespace host {

namespace {

// getopt_long takes every word that starts with "-" for an option. The
// program's words that do (a form name "-x") are handed to it as stand-ins
// that start with a byte no argument holds, and put back afterwards.
constexpr char kStandIn = '\x01';
// getopt_long's answer for the table's first option; 1 is a word of the
// program's own, '?' and ':' the failures.
constexpr int kFirstOption = 256;

bool is_long_option(const std::string& word) { return word.size() > 2 && word.starts_with("--"); }

}  // namespace

ParsedWords parse_long_options(const std::vector<std::string>& words, const std::vector<LongOption>& table) {
  ParsedWords parsed;
  std::vector<std::string> texts{"program"};
  std::vector<bool> stands_in{false};
  for (const std::string& word : words) {
    const bool own = !is_long_option(word) && word != "--" && word.starts_with("-");
    texts.push_back(own ? std::string(1, kStandIn) : word);
    stands_in.push_back(own);
  }
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  // A stand-in is told by where it is, never by its bytes: a word of the
  // program's own may start with the stand-in's byte too.
  std::map<const char*, std::size_t> stand_ins;
  for (std::size_t index = 1; index < texts.size(); ++index)
    if (stands_in[index]) stand_ins[argv[index]] = index - 1;
  const auto restored = [&](const char* text) {
    const auto found = stand_ins.find(text);
    return found != stand_ins.end() ? words[found->second] : std::string(text);
  };
  std::vector<option> options;
  for (std::size_t index = 0; index < table.size(); ++index)
    options.push_back({table[index].name, table[index].takes_value ? required_argument : no_argument, nullptr,
                       static_cast<int>(index) + kFirstOption});
  options.push_back({nullptr, 0, nullptr, 0});

  // "-" first: the program's words come back in order, as code 1; ":" makes
  // a missing value its own answer. No option has a short form.
  opterr = 0;
  optind = 0;
  const int count = static_cast<int>(argv.size()) - 1;
  for (;;) {
    const int previous = optind == 0 ? 1 : optind;
    const int found = getopt_long(count, argv.data(), "-:", options.data(), nullptr);
    if (found == -1) break;
    if (found == 1) {
      parsed.words.push_back(restored(optarg));
      continue;
    }
    if (found >= kFirstOption && found < kFirstOption + static_cast<int>(table.size())) {
      const LongOption& entry = table[static_cast<std::size_t>(found - kFirstOption)];
      parsed.options.push_back({entry.name, entry.takes_value && optarg ? restored(optarg) : std::string()});
      continue;
    }
    if (!parsed.error.empty()) continue;
    const std::string word = restored(argv[static_cast<std::size_t>(previous)]);
    const std::string name = word.substr(0, word.find('='));
    if (found == ':') {
      parsed.error = "option " + name + " needs a value";
    } else if (optopt != 0) {
      parsed.error = "option " + name + " takes no value";
    } else {
      std::string candidates;
      int matches = 0;
      for (const LongOption& entry : table)
        if (name.size() > 2 && std::string_view(entry.name).starts_with(std::string_view(name).substr(2))) {
          candidates += std::string(matches++ == 0 ? "" : ", ") + "--" + entry.name;
        }
      parsed.error = matches > 1 ? "option " + name + " is ambiguous (" + candidates + ")" : "unknown option " + word;
    }
  }
  // After a lone "--" every word is the program's own.
  for (int index = optind; index < count; ++index)
    parsed.words.push_back(restored(argv[static_cast<std::size_t>(index)]));
  return parsed;
}

}  // namespace host
