#include "host/directory_search.h"

#include <algorithm>
#include <string_view>

#include "host/private/dos_names.h"

namespace host {

namespace fs = std::filesystem;
using detail::ascii_upper;

namespace {

constexpr int kDirectoryAttribute = 0x10;

struct NameParts {
  std::string base;
  std::string ext;
};

NameParts split_name(const std::string& name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// A pattern part as DOS holds it in a directory entry's field: "*" fills the
// rest with "?", the rest is padded with blanks. A "?" thus also matches the
// blank after a shorter name, but nothing in the middle.
std::string expand_part(const std::string& part, std::size_t width) {
  std::string field;
  for (char c : part) {
    if (field.size() == width) break;
    if (c == '*') {
      field.resize(width, '?');
      break;
    }
    field += c;
  }
  field.resize(width, ' ');
  return field;
}

bool part_matches(const std::string& pattern, const std::string& name, std::size_t width) {
  if (name.size() > width) return false;
  const std::string p = expand_part(pattern, width);
  std::string n = name;
  n.resize(width, ' ');
  for (std::size_t i = 0; i < width; ++i)
    if (p[i] != '?' && ascii_upper(p[i]) != ascii_upper(n[i])) return false;
  return true;
}

// What DOS could hold in a directory entry: 1-8 characters, a dot and 0-3
// more, none of them blank or one DOS reserves.
bool is_dos_83_name(const std::string& name) {
  if (std::count(name.begin(), name.end(), '.') > 1) return false;
  NameParts parts = split_name(name);
  if (parts.base.empty() || parts.base.size() > 8 || parts.ext.size() > 3) return false;
  if (name.back() == '.') return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) <= ' ') return false;
    if (std::string_view("\"*+,/:;<=>?[\\]|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

bool dos_wildcard_match(const std::string& pattern, const std::string& name) {
  NameParts p = split_name(pattern);
  NameParts n = split_name(name);
  return part_matches(p.base, n.base, 8) && part_matches(p.ext, n.ext, 3);
}

int DirectorySearch::first(const Drives& drives, const std::string& pattern, int attribute) {
  entries_.clear();
  index_ = 0;
  found_ = {};
  const std::string p = detail::cut_at_zero(pattern);
  if (p.empty()) return dos::kFileNotFound;
  const bool has_drive = p.size() >= 2 && p[1] == ':';
  if (has_drive && !drives.drive_valid(p[0])) return dos::kInvalidDrive;

  std::size_t cut = p.find_last_of("\\/");
  std::size_t name_start = cut == std::string::npos ? (has_drive ? 2 : 0) : cut + 1;
  std::string folder = p.substr(0, name_start);
  const std::string name_pattern = p.substr(name_start);
  if (cut == std::string::npos) folder += '.';
  if (!drives.is_directory(folder)) return dos::kPathNotFound;
  auto host_folder = drives.host_path(folder);
  if (!host_folder) return dos::kInvalidDrive;

  // Every host name that is a DOS name matching the pattern, whatever it is.
  std::vector<std::pair<std::string, std::string>> candidates;  // DOS name, host name
  std::error_code ec;
  for (fs::directory_iterator it(*host_folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string host_name = it->path().filename().string();
    std::string dos_name = detail::host_to_dos_name(host_name);
    if (!is_dos_83_name(dos_name)) continue;
    dos_name = ascii_upper(dos_name);
    if (dos_wildcard_match(name_pattern, dos_name)) candidates.emplace_back(std::move(dos_name), std::move(host_name));
  }
  if (ec) return dos::kPathNotFound;

  // Name order gives a stable listing. Host names that differ only in case
  // are one DOS name, and the one that sorts first is what opening the listed
  // name finds; what it is decides whether the name is listed.
  std::sort(candidates.begin(), candidates.end());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const auto& [dos_name, host_name] = candidates[i];
    if (i > 0 && candidates[i - 1].first == dos_name) continue;
    const fs::path path = *host_folder / host_name;
    std::error_code type_ec;
    fs::file_status st = fs::status(path, type_ec);
    Entry entry;
    entry.name = dos_name;
    if (fs::is_directory(st)) {
      if (!(attribute & kDirectoryAttribute)) continue;
      entry.directory = true;
    } else if (fs::is_regular_file(st)) {
      entry.size = fs::file_size(path, type_ec);
      if (type_ec) entry.size = 0;
    } else {
      continue;  // pipes, sockets, devices and broken links are no DOS files
    }
    entries_.push_back(std::move(entry));
  }
  return next() == dos::kOk ? dos::kOk : dos::kFileNotFound;
}

int DirectorySearch::next() {
  if (index_ >= entries_.size()) return dos::kNoMoreFiles;
  found_ = entries_[index_++];
  return dos::kOk;
}

}  // namespace host
