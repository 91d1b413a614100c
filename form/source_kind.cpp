#include "form/source_kind.h"

#include <array>

namespace bv::form {

namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

constexpr std::array<SourceKind, 5> kKinds = {SourceKind::FormSet, SourceKind::Driver, SourceKind::Settings,
                                              SourceKind::Colours, SourceKind::Data};

}  // namespace

SourceKind kind_of_file(const Bytes& name) {
  const std::string n = upper(name);
  if (ends_with(n, ".DRV")) return SourceKind::Driver;
  if (ends_with(n, ".CFG")) return SourceKind::Settings;
  if (ends_with(n, ".VID")) return SourceKind::Colours;
  if (ends_with(n, ".DAT")) return SourceKind::Data;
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
