/*
 * Splits the command line in two steps: host::parse_long_options separates options from plain
 * words, then the options fill their fields and the plain words build the form name. Problems are
 * collected in errors instead of stopping the parse, so a result with errors still carries
 * everything else that was understood.
 */
#include "preview/command_line.h"

#include "common/machine_routines.h"
#include "host/cp437.h"
#include "host/long_options.h"

namespace bv::preview {

namespace {

const std::vector<host::LongOption> kLongOptions = {
    {"help", false}, {"version", false}, {"png", true}, {"driver", true}, {"config-dir", true},
};

// "/P" is a switch, while "/forms/a" and "/A.FRM" are kept as paths; a lone "/" is too short to be
// a switch and joins the name.
bool is_dos_switch(const std::string& word) {
  return word.size() > 1 && word[0] == '/' && word.find_first_of("/.", 1) == std::string::npos;
}

void take_option(const host::GivenOption& option, CommandLine& command_line) {
  const std::string& value = option.value;
  if (option.name == "help") {
    command_line.help = true;
  } else if (option.name == "version") {
    command_line.version = true;
  } else if (option.name == "png") {
    command_line.png = true;
    command_line.png_file = value;
    if (value.empty()) command_line.errors.push_back("--png needs a file name");
  } else if (option.name == "driver") {
    // A DOS name, as FORM.CFG holds the driver's.
    command_line.driver_file = host::utf8_name_to_cp437(value);
    if (value.empty()) command_line.errors.push_back("--driver needs a file name");
  } else if (option.name == "config-dir") {
    // An empty folder is refused where the folder is looked at.
    command_line.config_dir = value;
  }
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& words) {
  CommandLine command_line;
  const host::ParsedWords parsed = host::parse_long_options(words, kLongOptions);
  if (!parsed.error.empty()) command_line.errors.push_back(parsed.error);
  for (const host::GivenOption& option : parsed.options) take_option(option, command_line);
  Bytes name;
  bool name_ended = false;
  for (const std::string& word : parsed.words) {
    if (is_dos_switch(word)) {
      // Never reset, so the words "order", "/P", "two" give the name ORDER.
      name_ended = true;
    } else if (!name_ended) {
      if (!name.empty()) name += ' ';
      name += word;
    }
  }
  upper_case(name);
  command_line.form_name = trimmed(name);
  return command_line;
}

}  // namespace bv::preview
