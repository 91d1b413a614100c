#pragma once
// bvconfig run as a user runs it: the built program in a temporary folder with
// FORM.VID (the colour preset), keys on standard input, the screen read back
// from BV_SCREEN_LOG.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace bvtest {

inline const std::string kUpKey = "\x1b[A";
inline const std::string kDownKey = "\x1b[B";
inline const std::string kCtrlEndKey = "\x1b[1;5F";

// The attribute row of a snapshot for columns from..to (1-based).
inline std::string attrs_of(const Snapshot& s, int row, int from, int to) {
  return s.attrs.at(static_cast<std::size_t>(row - 1)).substr(static_cast<std::size_t>(2 * (from - 1)),
                                                               static_cast<std::size_t>(2 * (to - from + 1)));
}
inline std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}
// Row (1-based) of a snapshot, UTF-8.
inline const std::string& row_of(const Snapshot& s, int row) { return s.rows.at(static_cast<std::size_t>(row - 1)); }
inline bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
// A UTF-8 row from a screen column (1-based) on.
inline std::string from_column(const std::string& row, int column) {
  std::size_t at = 0;
  for (int c = 1; c < column && at < row.size(); ++c)
    do ++at;
    while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80);
  return row.substr(at);
}

struct ConfigRun {
  RunResult result;
  std::vector<Snapshot> shots;
  const Snapshot& last() const { return shots.back(); }
  // The first snapshot whose row starts with text; null when there is none.
  const Snapshot* first_with(int row, const std::string& text) const {
    for (const Snapshot& s : shots)
      if (static_cast<std::size_t>(row) <= s.rows.size() && starts_with(row_of(s, row), text)) return &s;
    return nullptr;
  }
  const Snapshot* last_with(int row, const std::string& text) const {
    for (auto it = shots.rbegin(); it != shots.rend(); ++it)
      if (static_cast<std::size_t>(row) <= it->rows.size() && starts_with(row_of(*it, row), text)) return &*it;
    return nullptr;
  }
};

struct ConfigFolder {
  explicit ConfigFolder(bool with_colours = true) {
    if (with_colours) dir.write("FORM.VID", colour_vid());
  }
  ConfigRun run(const std::string& keys, std::map<std::string, std::string> env = {}) const {
    const std::filesystem::path log = logs / "screen.log";
    std::filesystem::remove(log);
    env["BV_SCREEN_LOG"] = log.string();
    RunOptions o;
    o.cwd = dir.path();
    o.env = env;
    o.stdin_bytes = keys;
    ConfigRun r;
    r.result = run_program(BVCONFIG_PATH, {}, o);
    r.shots = read_screen_log(log);
    return r;
  }
  // The names in the folder, FORM.VID included.
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
  TempDir dir;
  TempDir logs;
};

}  // namespace bvtest
