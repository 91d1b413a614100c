#pragma once
// DOS directory search (functions 4Eh and 4Fh) over the drives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/drives.h"

namespace host {

// Find first / find next with wildcards "*" and "?"; "*.DRV" finds fx.drv.
// Names are given upper-case, at most 12 characters; host names that are no
// DOS 8.3 name are skipped. Directories are found only when the attribute has
// bit 10h; "." and ".." are never found.
class DirectorySearch {
 public:
  struct Entry {
    std::string name;  // upper-case 8.3 name
    bool directory = false;
    std::uintmax_t size = 0;
  };
  // 0 when an entry was found, else 2, 3, 15 or 18.
  int first(const Drives& drives, const std::string& pattern, int attribute);
  int next();
  const Entry& found() const { return found_; }

 private:
  std::vector<Entry> entries_;
  std::size_t index_ = 0;
  Entry found_;
};

// True when name (an 8.3 name) matches the DOS pattern.
bool dos_wildcard_match(const std::string& pattern, const std::string& name);

}  // namespace host
