// The print program's command line: the input is its words, cut at 00h bytes
// (no argument can hold one). The form name comes out trimmed and upper case,
// and a word is a switch word exactly when it sets switches and adds nothing
// to the name; the long options and their values take no part in the name.
#include "common/machine_routines.h"
#include "fuzz/fuzz_support.h"
#include "print/startup/command_line.h"

namespace {

std::vector<std::string> words_of(const std::string& input) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t cut; (cut = input.find('\0', start)) != std::string::npos; start = cut + 1)
    words.push_back(input.substr(start, cut - start));
  words.push_back(input.substr(start));
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = words_of(bvfuzz::input_bytes(data, size));
  const bv::print::CommandLine cl = bv::print::parse_command_line(words);

  bv::Bytes upper = cl.form_name;
  bv::upper_case(upper);
  bvfuzz::require(upper == cl.form_name, "the form name is upper case");
  bvfuzz::require(bv::trimmed(cl.form_name) == cl.form_name, "the form name is trimmed");

  // After a lone "--" every word is the program's own, also one that starts
  // with "--": the words are given back after one.
  std::vector<std::string> name_words = {"--"};
  for (const std::string& word : cl.own_words) {
    if (bv::print::is_switch_word(word)) {
      const bv::print::CommandLine alone = bv::print::parse_command_line({"--", word});
      bvfuzz::require(alone.form_name.empty(), "a switch word adds nothing to the name");
      bvfuzz::require(alone.no_printer_check || alone.data_file || alone.write_configuration || alone.fill_fields ||
                          alone.no_substitution,
                      "a switch word sets a switch");
    } else {
      name_words.push_back(word);
    }
  }
  // The words left over make the same name on their own.
  bvfuzz::require(bv::print::parse_command_line(name_words).form_name == cl.form_name,
                  "the name is made of the words that are no switches or options");
  return 0;
}
