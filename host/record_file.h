#pragma once
// RANDOM access as the DOS run time opened it: records of a fixed length,
// numbered from 1. Every failure throws RuntimeError (host/files.h lists the
// codes); the file must be a regular file, opened without waiting.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace host {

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

}  // namespace host
