#include "host/drives.h"

#include <cstdlib>

#include "host/device_names.h"
#include "host/private/dos_names.h"
#include "host/private/regular_file.h"

namespace host {

namespace fs = std::filesystem;
using detail::ascii_upper;
using detail::cut_at_zero;

namespace {

std::optional<char> drive_of(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return ascii_upper(path[0]);
  return std::nullopt;
}

bool is_separator(char character) { return character == '\\' || character == '/'; }

std::vector<std::string> split_components(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (!is_separator(c)) {
      part += c;
    } else if (!part.empty()) {
      parts.push_back(part);
      part.clear();
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The host entry a DOS component names: the name as written when it is
// there, else the first entry in name order that differs from it only in
// case. Forms made on DOS in upper case are thus found after they were copied
// to Linux in lower case.
// A folder that cannot be listed (no permission, no descriptor left) sets
// listing_error: what it holds is then unknown rather than missing.
std::optional<std::string> find_entry(const fs::path& folder, const std::string& component, int& listing_error) {
  const std::string as_written = detail::dos_to_host_name(component);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(folder / as_written, ec))) return as_written;
  std::optional<std::string> best;
  fs::directory_iterator it(folder, ec);
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (detail::same_dos_name(detail::host_to_dos_name(name), component) && (!best || name < *best))
      best = std::move(name);
  }
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) listing_error = ec.value();
  return best;
}

// A root compared by its components: "/srv/forms/" holds "/srv/forms/pay".
fs::path normal_folder(const fs::path& folder) {
  std::error_code ec;
  fs::path p = fs::absolute(folder, ec);
  if (ec) p = folder;
  fs::path canonical = fs::weakly_canonical(p, ec);
  p = ec ? p.lexically_normal() : canonical;
  if (p.has_relative_path() && p.filename().empty()) p = p.parent_path();
  return p;
}

// The components of path below root, or nothing when root does not hold it.
std::optional<std::vector<std::string>> components_below(const fs::path& root, const fs::path& path) {
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p)
    if (p == path.end() || *r != *p) return std::nullopt;
  std::vector<std::string> below;
  for (; p != path.end(); ++p)
    if (!p->empty() && *p != ".") below.push_back(p->string());
  return below;
}

}  // namespace

Drives::Drives(Roots roots, const fs::path& host_cwd) {
  for (const auto& [letter, folder] : roots) {
    char l = ascii_upper(letter);
    if (l < 'A' || l > 'Z') continue;
    roots_[l] = normal_folder(folder);
    cwd_[l] = {};
  }
  if (roots_.empty()) return;
  current_ = roots_.count('C') ? 'C' : roots_.begin()->first;

  // The drive the working directory lies on; when roots nest, C: wins, else
  // the deepest root.
  const fs::path cwd = normal_folder(host_cwd);
  std::optional<char> start;
  std::size_t start_depth = 0;
  for (const auto& [letter, root] : roots_) {
    if (!components_below(root, cwd)) continue;
    std::size_t depth = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
    if (!start || letter == 'C' || (*start != 'C' && depth > start_depth)) {
      start = letter;
      start_depth = depth;
    }
  }
  if (!start) return;
  current_ = *start;
  cwd_[current_] = *components_below(roots_[current_], cwd);
}

Drives Drives::from_environment() {
  Roots roots;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string variable = std::string("BV_DRIVE_") + letter;
    const char* folder = std::getenv(variable.c_str());
    if (folder && *folder) roots[letter] = folder;
  }
  if (!roots.count('C')) roots['C'] = "/";
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  if (ec) cwd = roots['C'];
  return Drives(std::move(roots), cwd);
}

std::optional<std::string> Drives::dos_name_of(const fs::path& host_folder) const {
  const fs::path folder = normal_folder(host_folder);
  std::optional<char> best;
  std::vector<std::string> below;
  std::size_t best_depth = 0;
  for (const auto& [letter, root] : roots_) {
    std::optional<std::vector<std::string>> components = components_below(root, folder);
    if (!components) continue;
    const std::size_t depth = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
    if (!best || letter == 'C' || (*best != 'C' && depth > best_depth)) {
      best = letter;
      best_depth = depth;
      below = std::move(*components);
    }
  }
  if (!best) return std::nullopt;
  std::string name{*best, ':'};
  for (const std::string& component : below) name += "\\" + detail::host_to_dos_name(component);
  if (below.empty()) name += "\\";
  return name;
}

bool Drives::drive_valid(char letter) const { return roots_.count(ascii_upper(letter)) > 0; }

int Drives::select_drive(char letter) {
  if (!drive_valid(letter)) return dos::kInvalidDrive;
  current_ = ascii_upper(letter);
  return dos::kOk;
}

std::string Drives::current_directory(char letter) const {
  auto it = cwd_.find(letter ? ascii_upper(letter) : current_);
  if (it == cwd_.end()) return {};
  std::string path;
  for (const std::string& dir : it->second) {
    if (!path.empty()) path += '\\';
    path += detail::host_to_dos_name(dir);
  }
  return path;
}

// last_is_dir: every component must be a directory that is there (the path
// is to become current). Otherwise the path may name a file still to be made:
// components that are not there are kept as written.
std::optional<Drives::Location> Drives::locate(const std::string& dos_path, bool last_is_dir) const {
  std::string path = cut_at_zero(dos_path);
  Location loc;
  loc.drive = current_;
  if (auto d = drive_of(path)) {
    loc.drive = *d;
    path.erase(0, 2);
  }
  if (!drive_valid(loc.drive)) return std::nullopt;
  if (path.empty() || !is_separator(path[0])) loc.dirs = cwd_.at(loc.drive);

  std::size_t unresolved = 0;  // trailing components that are not there
  for (const std::string& component : split_components(path)) {
    if (component == ".") continue;
    if (component == "..") {
      if (loc.dirs.empty()) continue;  // the root has no parent
      loc.dirs.pop_back();
      if (unresolved > 0) --unresolved;
      continue;
    }
    std::optional<std::string> entry;
    if (unresolved == 0) entry = find_entry(to_host(loc), component, loc.listing_error);
    if (!entry) {
      if (last_is_dir) return std::nullopt;
      ++unresolved;
      entry = detail::dos_to_host_name(component);
    }
    loc.dirs.push_back(*entry);
    std::error_code ec;
    if (last_is_dir && !fs::is_directory(to_host(loc), ec)) return std::nullopt;
  }
  if (last_is_dir) {
    std::error_code ec;
    if (!fs::is_directory(to_host(loc), ec)) return std::nullopt;
  }
  return loc;
}

fs::path Drives::to_host(const Location& loc) const {
  fs::path p = roots_.at(loc.drive);
  for (const std::string& dir : loc.dirs) p /= dir;
  return p;
}

int Drives::change_directory(const std::string& dos_path) {
  const std::string path = cut_at_zero(dos_path);
  if (path.empty()) return dos::kPathNotFound;
  if (!drive_valid(drive_of(path).value_or(current_))) return dos::kInvalidDrive;
  auto loc = locate(path, true);
  if (!loc) return dos::kPathNotFound;
  cwd_[loc->drive] = loc->dirs;
  return dos::kOk;
}

std::optional<fs::path> Drives::host_path(const std::string& dos_name) const {
  auto loc = locate(dos_name, false);
  if (!loc) return std::nullopt;
  return to_host(*loc);
}

FileState Drives::file_state(const std::string& dos_name) const {
  const std::string name = cut_at_zero(dos_name);
  if (name.empty()) return FileState::Missing;
  if (device_name(name)) return FileState::Readable;
  auto loc = locate(name, false);
  if (!loc) return FileState::Missing;
  const FileState state = detail::file_state_of(to_host(*loc));
  // A name not found as written in a folder that could not be listed may be there in another case.
  return state == FileState::Missing && loc->listing_error != 0 ? FileState::Unreadable : state;
}

bool Drives::is_directory(const std::string& dos_name) const {
  const std::string name = cut_at_zero(dos_name);
  return !name.empty() && locate(name, true).has_value();
}

}  // namespace host
