#pragma once
// The configuration program's DOS routines: the directory search with its
// private transfer area, and the directory test. They never show a DOS
// prompt and never throw: every failure comes back as a result code.
#include "common/bytes.h"
#include "host/directory_search.h"
#include "host/drives.h"

namespace bv::config {

// The private disk transfer area of the directory search: what find first
// found, and where find next goes on.
struct SearchArea {
  host::DirectorySearch search;
  bool has_entry = false;
};

// Result of find first / find next for an empty pattern.
inline constexpr int kEmptyPattern = -1;

// 0 when an entry was found, else the DOS error code (2 file not found,
// 3 path not found, 18 no more files), or -1 for an empty pattern. The
// pattern is taken up to a 00h byte.
int find_first(host::Drives& drives, SearchArea& area, const Bytes& pattern, int attribute);
int find_next(SearchArea& area);

// Copies the name of the last found entry into the first bytes of name, which
// must hold at least 12 bytes; returns the count copied, or -1 (name left as
// it was) when name is shorter than 12.
int found_name(const SearchArea& area, Bytes& name);

// -1 when the path (up to a 00h byte) can be made the current directory, else
// 0. The current drive and every drive's current directory are as before.
int directory_test(host::Drives& drives, const Bytes& path);

// The program's forms of them: the name of the entry found last (at most 12
// bytes, empty when there is none), and the directory test as yes or no.
Bytes found_entry_name(const SearchArea& area);
bool is_directory(host::Drives& drives, const Bytes& path);

}  // namespace bv::config
