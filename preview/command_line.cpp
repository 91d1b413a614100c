#include "preview/command_line.h"

#include "common/machine_routines.h"

namespace bv::preview {

namespace {

bool is_dos_switch(const std::string& word) {
  return word.size() > 1 && word[0] == '/' && word.find_first_of("/.", 1) == std::string::npos;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& words) {
  CommandLine cl;
  Bytes name;
  bool name_ended = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.rfind("--", 0) == 0) {
      if (word == "--help") {
        cl.help = true;
      } else if (word == "--version") {
        cl.version = true;
      } else if (word == "--png" || word.rfind("--png=", 0) == 0) {
        cl.png = true;
        if (word.size() > 6)
          cl.png_file = word.substr(6);
        else if (i + 1 < words.size())
          cl.png_file = words[++i];
        if (cl.png_file.empty()) cl.errors.push_back("--png needs a file name");
      } else {
        cl.errors.push_back("unknown option " + word);
      }
    } else if (is_dos_switch(word)) {
      name_ended = true;
    } else if (!name_ended) {
      if (!name.empty()) name += ' ';
      name += word;
    }
  }
  upper_case(name);
  cl.form_name = trimmed(name);
  return cl;
}

}  // namespace bv::preview
