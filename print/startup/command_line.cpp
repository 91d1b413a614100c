#include "print/startup/command_line.h"

#include "common/machine_routines.h"

namespace bv::print {

namespace {

// Longest first, so that "/DAT" is not read as "/D" plus "AT".
constexpr const char* kSwitches[] = {"/DAT", "/FO", "/FI", "/DE", "/P"};

std::string upper(std::string s) {
  upper_case(s);
  return s;
}

}  // namespace

bool is_switch_word(const std::string& word) {
  std::string w = upper(word);
  std::size_t i = 0;
  if (w.empty()) return false;
  while (i < w.size()) {
    bool matched = false;
    for (const char* sw : kSwitches) {
      std::string s(sw);
      if (w.compare(i, s.size(), s) == 0) {
        i += s.size();
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

CommandLine parse_command_line(const std::vector<std::string>& words) {
  CommandLine cl;
  Bytes name;
  for (const std::string& word : words) {
    if (word.rfind("--", 0) == 0) {
      if (word == "--help")
        cl.help = true;
      else if (word == "--version")
        cl.version = true;
      else
        cl.unknown_options.push_back(word);
    } else if (is_switch_word(word)) {
      std::string w = upper(word);
      cl.data_file |= w.find("/DAT") != std::string::npos;
      cl.write_configuration |= w.find("/FO") != std::string::npos;
      cl.fill_fields |= w.find("/FI") != std::string::npos;
      cl.no_substitution |= w.find("/DE") != std::string::npos;
      cl.no_printer_check |= w.find("/P") != std::string::npos;
    } else {
      if (!name.empty()) name += ' ';
      name += word;
    }
  }
  cl.form_name = trimmed(upper(name));
  return cl;
}

}  // namespace bv::print
