#pragma once
// Files as the DOS run time opened them: text input, fixed-length records and
// whole-file replacement. Every failure throws RuntimeError with the run
// time's error code (53 file not found, 61 disk full, 62 input past end of
// file, 64 bad file name, 67 too many files, 71 disk not ready, 72 media
// error, 75 path/file access error, 76 path not found). Files are opened
// without waiting and must be regular files: a named pipe, a device or a
// folder is a file that cannot be read (75).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace host {

// The longest string the DOS run time held. Texts read from files are kept to
// this length, so that a file of any size is read in bounded memory.
inline constexpr std::size_t kLongestText = 32767;

// Sequential text input with one byte of look-ahead. The byte 1Ah (Ctrl+Z)
// ends a DOS text file like the physical end does.
class TextInput {
 public:
  static TextInput open(const std::filesystem::path& path);
  TextInput(TextInput&&) noexcept;
  TextInput& operator=(TextInput&&) noexcept;
  ~TextInput();

  bool at_end();  // no byte left (or the next one is 1Ah)
  int peek();     // next byte, or -1 at the end
  int get();      // next byte, or -1 at the end
  std::uintmax_t length() const { return length_; }
  // LINE INPUT: bytes up to CR LF, CR or LF (not included). Throws 62 at the
  // end. A line keeps at most kLongestText bytes; the rest of a longer line
  // is read past.
  std::string read_line();

 private:
  TextInput() = default;
  void fill();
  int fd_ = -1;
  std::uintmax_t length_ = 0;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool eof_ = false;
};

// RANDOM access with records of a fixed length, numbered from 1.
class RecordFile {
 public:
  enum class Mode { Read, ReadWrite };
  static RecordFile open(const std::filesystem::path& path, std::size_t record_length, Mode mode);
  RecordFile(RecordFile&&) noexcept;
  RecordFile& operator=(RecordFile&&) noexcept;
  ~RecordFile();

  std::uintmax_t length() const;
  // The record's bytes as far as the file holds them (short or empty past the end).
  std::string read(std::uintmax_t record);
  // Writes exactly record_length bytes (bytes is padded with 00h or cut).
  void write(std::uintmax_t record, const std::string& bytes);
  void close();  // throws when flushing fails

 private:
  RecordFile() = default;
  int fd_ = -1;
  std::size_t record_length_ = 0;
};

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

// Replaces a file atomically: the bytes go to a temporary file in the same
// folder, which is then renamed over the old one, so a full disk or a crash
// never leaves a half-written file. A file that this process may not open for
// writing is not replaced (75); a replaced file keeps its owner and mode, and
// where it cannot keep its owner it is rewritten in place instead. The
// temporary has no name until it is complete where the file system allows;
// one that a killed save left behind is removed by a later save.
void replace_file_atomically(const std::filesystem::path& path, const std::string& bytes);

}  // namespace host
