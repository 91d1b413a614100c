#include "print/startup/command_line.h"

#include "common/machine_routines.h"

namespace bv::print {

namespace {

// Longest first, so that "/DAT" is not read as "/D" plus "AT".
constexpr const char* kSwitches[] = {"/DAT", "/FO", "/FI", "/DE", "/P"};

std::string upper(std::string text) {
  upper_case(text);
  return text;
}

}  // namespace

bool is_switch_word(const std::string& word) {
  const std::string upper_word = upper(word);
  std::size_t position = 0;
  if (upper_word.empty()) return false;
  while (position < upper_word.size()) {
    bool matched = false;
    for (const char* name : kSwitches) {
      const std::string switch_text(name);
      if (upper_word.compare(position, switch_text.size(), switch_text) == 0) {
        position += switch_text.size();
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

CommandLine parse_command_line(const std::vector<std::string>& words) {
  CommandLine command_line;
  Bytes name;
  for (const std::string& word : words) {
    if (word.rfind("--", 0) == 0) {
      if (word == "--help")
        command_line.help = true;
      else if (word == "--version")
        command_line.version = true;
      else
        command_line.unknown_options.push_back(word);
    } else if (is_switch_word(word)) {
      const std::string upper_word = upper(word);
      command_line.data_file |= upper_word.find("/DAT") != std::string::npos;
      command_line.write_configuration |= upper_word.find("/FO") != std::string::npos;
      command_line.fill_fields |= upper_word.find("/FI") != std::string::npos;
      command_line.no_substitution |= upper_word.find("/DE") != std::string::npos;
      command_line.no_printer_check |= upper_word.find("/P") != std::string::npos;
    } else {
      if (!name.empty()) name += ' ';
      name += word;
    }
  }
  command_line.form_name = trimmed(upper(name));
  return command_line;
}

}  // namespace bv::print
