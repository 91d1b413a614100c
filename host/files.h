#pragma once
// Files as the DOS run time opened them. Every failure throws RuntimeError
// with the run time's error code (53 file not found, 61 disk full, 62 input
// past end of file, 64 bad file name, 67 too many files, 71 disk not ready,
// 72 media error, 75 path/file access error, 76 path not found). Files are
// opened without waiting and must be regular files: a named pipe, a device or
// a folder is a file that cannot be read (75). The modes have headers of their
// own: host/text_input.h, host/record_file.h and host/replace_file.h.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace host {

std::uintmax_t file_length(const std::filesystem::path& path);   // throws
std::string read_whole_file(const std::filesystem::path& path);  // throws

// Which file a path names, by device and inode: every name of one file (a
// link, a name in another case, a path through another folder) gives the same
// id, so that an output file can be told from the files a run reads.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileId&) const = default;
};
// Nothing when the path names no file (yet).
std::optional<FileId> file_id(const std::filesystem::path& path);

}  // namespace host
