/*
 * Turns the words of the command line into a CommandLine. parse_command_line has the host split
 * off the long options, stores each one through take_option, compares them in check_combinations,
 * and then sorts the words left over into switch words and parts of the form name. A mistake does
 * not stop the parse: its text goes into usage_errors, so one call can gather several and the
 * caller decides what follows.
 */
#include "print/startup/command_line.h"

#include <charconv>

#include "common/machine_routines.h"
#include "host/cp437.h"
#include "host/long_options.h"
#include "render/page_surface.h"

namespace bv::print {

namespace {

// Longest first, so that "/DAT" is not read as "/D" plus "AT".
constexpr const char* kSwitches[] = {"/DAT", "/FO", "/FI", "/DE", "/P"};

// The flag says whether the option takes a value. Each name here needs its branch in take_option,
// which passes over a name it does not know without an error.
const std::vector<host::LongOption> kLongOptions = {
    {"help", false},    {"version", false}, {"driver", true},  {"output", true},   {"config-dir", true},
    {"printer", true},  {"pdf", true},      {"png", true},     {"paper", true},    {"records", true},
    {"dry-run", false}, {"data", true},     {"header", false}, {"replace", false},
};

std::string upper(std::string text) {
  upper_case(text);
  return text;
}

// The number must fill the whole text: "12x" stops at the x and gives nothing, as do an empty text
// and a number too large for int. A minus sign is accepted, so the caller checks the range.
std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "N" or "N-M", 1 <= N <= M.
std::optional<RecordRange> record_range(const std::string& text) {
  // Without a dash both ends are the same number: "5" gives 5 to 5, "3-7" gives 3 to 7. "-3" and
  // "3-" leave one side empty and "7-3" runs backwards, so all three are refused.
  const std::size_t dash = text.find('-');
  const std::optional<int> first = whole_number(std::string_view(text).substr(0, dash));
  const std::optional<int> last =
      dash == std::string::npos ? first : whole_number(std::string_view(text).substr(dash + 1));
  if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
  return RecordRange{*first, *last};
}

// A noted error does not undo what was stored, since the error alone marks the line as unusable.
// An option given twice keeps its last value, but an error from the first stays.
void take_option(const host::GivenOption& option, CommandLine& command_line) {
  RunChoices& choices = command_line.choices;
  const std::string& value = option.value;
  auto error = [&](const std::string& text) { command_line.usage_errors.push_back(text); };
  if (option.name == "help") {
    command_line.help = true;
  } else if (option.name == "version") {
    command_line.version = true;
  } else if (option.name == "driver") {
    // A file name from the user's terminal is UTF-8; the run names its files
    // in code page 437, as FORM.CFG does. A command is the shell's, as given.
    choices.driver_file = host::utf8_name_to_cp437(value);
    if (value.empty()) error("--driver needs a file name");
  } else if (option.name == "output") {
    choices.output_device = value.starts_with('|') ? value : host::utf8_name_to_cp437(value);
    if (value.empty() || value == "|") error("--output needs a device, a file name or \"|command\"");
  } else if (option.name == "config-dir") {
    command_line.config_dir = value;
  } else if (option.name == "printer") {
    choices.printer_queue = value;
    if (!is_plain_queue_name(value))
      error("--printer " + value + ": a queue is named by letters, digits, \"-\", \"_\" and \".\"");
  } else if (option.name == "pdf") {
    choices.pdf_file = value;
    if (value.empty()) error("--pdf needs a file name");
  } else if (option.name == "png") {
    choices.png_pattern = value;
    if (value.empty() || render::png_name(value, 1).empty())
      error("--png needs a file name pattern with one %d, such as page-%03d.png");
  } else if (option.name == "paper") {
    choices.paper = render::paper_from_name(value);
    if (!choices.paper) error("--paper takes letter, a4 or legal");
  } else if (option.name == "records") {
    choices.records = record_range(value);
    if (!choices.records) error("--records takes N or N-M, counted from 1 (N not above M)");
  } else if (option.name == "dry-run") {
    choices.dry_run = true;
  } else if (option.name == "data") {
    choices.data_file = value;
    if (value.empty()) error("--data needs a file name");
  } else if (option.name == "header") {
    choices.csv.header = true;
  } else if (option.name == "replace") {
    choices.csv.unmappable = Unmappable::Replace;
  }
}

// Options that make no sense together.
void check_combinations(CommandLine& command_line) {
  const RunChoices& choices = command_line.choices;
  const int destinations =
      (choices.output_device.empty() ? 0 : 1) + (choices.printer_queue.empty() ? 0 : 1) + (choices.draws() ? 1 : 0);
  if (destinations > 1)
    command_line.usage_errors.push_back(
        "--output, --printer and --pdf or --png each say where the printer bytes go: give one of them");
  const bool csv_options = choices.csv.header || choices.csv.unmappable == Unmappable::Replace;
  if (csv_options && !is_csv_name(choices.data_file))
    command_line.usage_errors.push_back("--header and --replace are for a CSV file of --data");
  if (choices.paper && !choices.draws() && choices.printer_queue.empty())
    command_line.usage_errors.push_back("--paper is the paper of --pdf, --png or --printer");
}

}  // namespace

bool is_switch_word(const std::string& word) {
  const std::string upper_word = upper(word);
  std::size_t position = 0;
  // Without this an empty word would skip the loop and pass as a switch word.
  if (upper_word.empty()) return false;
  // "/dat/p" matches /DAT, moves to position 4, matches /P and ends at 6, the word's length;
  // "/DAT/X" finds no name at 4 and fails as a whole.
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

bool looks_like_switches(const std::string& word) {
  if (word.size() < 2 || word[0] != '/' || is_switch_word(word)) return false;
  for (std::size_t at = 0; at < word.size(); ++at) {
    const char c = word[at];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // A slash must be followed by something other than a slash, and everything else must be a
    // letter. So "/DTA" passes, and so does a path such as "/usr/lib", while "/PAY.FRM" fails at
    // its dot.
    if (c == '/' ? at + 1 == word.size() || word[at + 1] == '/' : !letter) return false;
  }
  return true;
}

bool is_plain_queue_name(const std::string& name) {
  if (name.empty() || name.size() > 127 || name[0] == '-') return false;
  for (const char c : name) {
    const bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

CommandLine parse_command_line(const std::vector<std::string>& words) {
  CommandLine command_line;
  command_line.no_words = words.empty();
  const host::ParsedWords parsed = host::parse_long_options(words, kLongOptions);
  if (!parsed.error.empty()) command_line.usage_errors.push_back(parsed.error);
  for (const host::GivenOption& option : parsed.options) take_option(option, command_line);
  // Runs after all options are stored, so that their order on the line does not matter.
  check_combinations(command_line);
  command_line.own_words = parsed.words;
  Bytes name;
  for (const std::string& word : parsed.words) {
    if (is_switch_word(word)) {
      const std::string upper_word = upper(word);
      // The word is made of whole switch names, and a slash stands only at the start of one, so
      // find cannot hit by chance. The |= keeps what an earlier switch word set.
      command_line.data_file |= upper_word.find("/DAT") != std::string::npos;
      command_line.write_configuration |= upper_word.find("/FO") != std::string::npos;
      command_line.fill_fields |= upper_word.find("/FI") != std::string::npos;
      command_line.no_substitution |= upper_word.find("/DE") != std::string::npos;
      command_line.no_printer_check |= upper_word.find("/P") != std::string::npos;
    } else {
      // An unknown switch is noted and still joins the name: "my", "form" and "/dta" give "MY FORM
      // /DTA".
      if (looks_like_switches(word)) command_line.unknown_switches.push_back(word);
      if (!name.empty()) name += ' ';
      name += word;
    }
  }
  command_line.form_name = trimmed(upper(name));
  return command_line;
}

}  // namespace bv::print
