/*
 * Decides what kind of file is meant, either from the ending of a file name or from the keyword
 * that starts a source's head line. source_head tries the words keyword() returns, so the head
 * lines the show functions write must begin with those same words.
 */
#include "form/source_kind.h"

#include <array>

#include "common/machine_routines.h"

namespace bv::form {

namespace {

// source_head tries only the kinds listed here, so a new SourceKind must be added to this list as
// well as to keyword().
constexpr std::array<SourceKind, 5> kKinds = {SourceKind::FormSet, SourceKind::Driver, SourceKind::Settings,
                                              SourceKind::Colours, SourceKind::Data};

}  // namespace

SourceKind kind_of_file(const Bytes& name) {
  const std::string upper = upper_cased(name);
  if (upper.ends_with(".DRV")) return SourceKind::Driver;
  if (upper.ends_with(".CFG")) return SourceKind::Settings;
  if (upper.ends_with(".VID")) return SourceKind::Colours;
  if (upper.ends_with(".DAT")) return SourceKind::Data;
  return SourceKind::FormSet;
}

const char* keyword(SourceKind kind) {
  switch (kind) {
    case SourceKind::FormSet: return "form set";
    case SourceKind::Driver: return "driver";
    case SourceKind::Settings: return "settings";
    case SourceKind::Colours: return "colours";
    case SourceKind::Data: return "data file";
  }
  return "";
}

std::optional<SourceHead> source_head(const std::string& line) {
  std::string t = line.substr(0, line.find('#'));
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  const std::size_t first = t.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  t = t.substr(first);
  for (SourceKind kind : kKinds) {
    // The blank makes the keyword match as a whole word, so "drivers FX.DRV" is not taken for a
    // driver.
    const std::string word = std::string(keyword(kind)) + " ";
    if (t.rfind(word, 0) == 0) {
      const std::size_t start = t.find_first_not_of(' ', word.size());
      if (start == std::string::npos) return std::nullopt;
      return SourceHead{kind, t.substr(start)};
    }
  }
  return std::nullopt;
}

}  // namespace bv::form
