#pragma once
// Whole-file replacement, the one way the programs rewrite a file they keep
// (the settings files, a form's counters, bvform's builds, the preview's PNG).
#include <filesystem>
#include <string>

namespace host {

// Replaces a file atomically: the bytes go to a temporary file in the same
// folder, which is then renamed over the old one, so a full disk or a crash
// never leaves a half-written file. A file that this process may not open for
// writing is not replaced (75); a replaced file keeps its owner and mode, and
// where it cannot keep its owner it is rewritten in place instead. The
// temporary has no name until it is complete where the file system allows;
// one that a killed save left behind is removed by a later save. Throws
// RuntimeError with the disk codes of host/files.h.
void replace_file_atomically(const std::filesystem::path& path, const std::string& bytes);

}  // namespace host
