#include "preview/command_line.h"

#include "common/machine_routines.h"

namespace bv::preview {

namespace {

bool is_dos_switch(const std::string& word) {
  return word.size() > 1 && word[0] == '/' && word.find_first_of("/.", 1) == std::string::npos;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& words) {
  CommandLine command_line;
  Bytes name;
  bool name_ended = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.rfind("--", 0) == 0) {
      if (word == "--help") {
        command_line.help = true;
      } else if (word == "--version") {
        command_line.version = true;
      } else if (word == "--png" || word.rfind("--png=", 0) == 0) {
        command_line.png = true;
        if (word.size() > 6)
          command_line.png_file = word.substr(6);
        else if (i + 1 < words.size())
          command_line.png_file = words[++i];
        if (command_line.png_file.empty()) command_line.errors.push_back("--png needs a file name");
      } else {
        command_line.errors.push_back("unknown option " + word);
      }
    } else if (is_dos_switch(word)) {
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
