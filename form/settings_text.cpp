/*
 * Turns two settings files into keyed source lines and back, by way of a Settings or a
 * ScreenColours value. Showing parses the file, writes the value out again with its settings
 * writer and compares: only a byte-for-byte match is shown item by item, and anything else goes
 * through verbatim_text after the same head. Building looks for a verbatim section first; without
 * one it loads the statements into Keys, takes each by name and ends with finish(), which rejects
 * lines that were not taken. The key names in a show and build pair must stay the same, or shown
 * text no longer builds.
 */
#include "form/settings_text.h"

#include <algorithm>
#include <array>
#include <map>

#include "common/screen_roles.h"
#include "common/settings.h"
#include "form/file_text.h"
#include "form/list_text.h"
#include "form/names.h"
#include "form/readable_bytes.h"
#include "form/syntax_help.h"

namespace bv::form {

namespace {

// The range of a signed 16-bit integer, used for the number items of both files.
constexpr long kLowest = -32768, kHighest = 32767;

// The result is put inside a note in parentheses, which tokenize skips up to the first ")", so it
// must hold no ")" itself. Build reads the option byte, not these words.
std::string option_note(const Settings& settings) {
  std::string note = "soft font " + std::to_string(settings.font_number);
  if (settings.no_snow) note += ", no-snow";
  if (settings.landscape) note += ", landscape";
  return note;
}

std::string header(const std::string& what, const std::string& keyword, const std::string& name) {
  return "# " + what + ": `bvform build` makes " + name + " from this text.\n" + kSyntaxHelp + keyword + " " + name +
         "\n\n";
}

// The statements of a source body by key, each used once.
class Keys {
 public:
  explicit Keys(const std::vector<SourceLine>& lines) {
    for (const SourceLine& l : lines) {
      if (is_empty_line(l.text)) continue;
      Statement s = statement(l);
      // A copy, because s is moved into the map below and the error message still needs the key.
      const std::string key = s.key;
      if (!by_key_.emplace(key, std::move(s)).second) throw SourceError{l.number, "\"" + key + "\" is given twice"};
      last_line_ = l.number;
    }
  }
  // Marks the key as taken for finish(). A missing key has no line of its own, so the error names
  // the last statement's line.
  const Statement& get(const std::string& key) {
    auto it = by_key_.find(key);
    if (it == by_key_.end()) throw SourceError{last_line_, "\"" + key + "\" is missing"};
    used_.push_back(key);
    return it->second;
  }
  Bytes text(const std::string& key) { return single_string(get(key), 65535); }
  int number(const std::string& key) {
    const Statement& s = get(key);
    if (s.values.empty()) s.fail(key + ": expected a number");
    return static_cast<int>(bv::form::number(s, s.values[0], kLowest, kHighest, key));
  }
  // Call after the last get(): a key not taken by then is one the builder does not know, and is
  // reported at its own line.
  void finish() const {
    for (const auto& [key, s] : by_key_)
      if (std::find(used_.begin(), used_.end(), key) == used_.end()) s.fail("unknown line \"" + key + "\"");
  }

 private:
  std::map<std::string, Statement> by_key_;
  std::vector<std::string> used_;
  int last_line_ = 0;
};

}  // namespace

std::string show_settings(const std::string& name, const Bytes& file) {
  std::string t = header("The printing settings", "settings", name);
  const Settings s = parse_settings(file);
  // Whatever the parser drops or normalises would be lost in the item form, so the bytes must come
  // back exactly.
  if (settings_line(s) != file) return t + verbatim_text(file);
  t += "data path = " + quoted(s.data_path) + "  (forms and data files)\n";
  t += "printer driver = " + quoted(s.driver_file) + "\n";
  t += "output device = " + quoted(s.output_device) + "  (LPT1 to LPT3, COM1 and up, NUL, or a disk file)\n";
  t += "carriage width = " + std::to_string(s.carriage_width) + "  (printable columns)\n";
  t += "copies = " + std::to_string(s.copies) + "\n";
  t += "option byte = " + std::to_string(s.option_byte) + "  (" + option_note(s) +
       ": bits 0-3 soft font, bit 4 no-snow, bit 7 landscape)\n";
  t += "feature byte = " + std::to_string(s.feature_byte) + "\n";
  // Numbered from 8, so reserved[0] is "reserved 8"; build_settings adds the same 8.
  for (std::size_t i = 0; i < s.reserved.size(); ++i)
    t += "reserved " + std::to_string(8 + i) + " = " + std::to_string(s.reserved[i]) + "\n";
  return t;
}

Bytes build_settings(const std::vector<SourceLine>& lines) {
  if (std::optional<Bytes> v = verbatim_section(lines)) return *v;
  Keys keys(lines);
  Settings s;
  s.data_path = keys.text("data path");
  s.driver_file = keys.text("printer driver");
  s.output_device = keys.text("output device");
  s.carriage_width = keys.number("carriage width");
  s.copies = keys.number("copies");
  s.option_byte = keys.number("option byte");
  s.feature_byte = keys.number("feature byte");
  for (std::size_t i = 0; i < s.reserved.size(); ++i) s.reserved[i] = keys.number("reserved " + std::to_string(8 + i));
  keys.finish();
  return settings_line(s);
}

std::string show_colours(const std::string& name, const Bytes& file) {
  std::string t = header("The screen colours", "colours", name);
  const ScreenColours c = parse_screen_colours(file);
  if (screen_colours_text(c) != file) return t + verbatim_text(file);
  for (const Role role : kRoles)
    t += role_name(role) + " = foreground " + std::to_string(c.foreground(role)) + ", background " +
         std::to_string(c.background(role)) + "  (" + colour_name(c.foreground(role)) + " on " +
         colour_name(c.background(role)) + ")\n";
  return t;
}

Bytes build_colours(const std::vector<SourceLine>& lines) {
  if (std::optional<Bytes> v = verbatim_section(lines)) return *v;
  Keys keys(lines);
  ScreenColours c;
  for (const Role role : kRoles) {
    // KeyedItems keeps a reference to the statement, which lives in keys and so outlasts items.
    KeyedItems items(keys.get(role_name(role)));
    c.foreground(role) = static_cast<int>(items.number("foreground", kLowest, kHighest));
    c.background(role) = static_cast<int>(items.number("background", kLowest, kHighest));
    items.finish();
  }
  keys.finish();
  return screen_colours_text(c);
}

}  // namespace bv::form
