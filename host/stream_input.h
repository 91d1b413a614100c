#pragma once
// A byte stream read as it arrives: a file, a device, a pipe or standard
// input, in blocks of whatever has come (a pipe from a slow printer job
// gives its first page before its last byte is written). Which file the
// stream is tells a program whether an output would overwrite it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "host/files.h"

namespace host {

class StreamInput {
 public:
  // An empty path or "-" is standard input. Throws RuntimeError.
  static StreamInput open(const std::string& path);
  StreamInput(StreamInput&& other) noexcept;
  StreamInput& operator=(StreamInput&& other) noexcept;
  StreamInput(const StreamInput&) = delete;
  StreamInput& operator=(const StreamInput&) = delete;
  ~StreamInput();

  // Waits for at least one byte and returns what has come, up to `room`;
  // 0 at the end. Throws RuntimeError.
  std::size_t read_some(char* buffer, std::size_t room);
  // The file the stream is (device and inode), also for standard input;
  // nothing when it is no regular file (a pipe, a device).
  std::optional<FileId> file() const;

 private:
  StreamInput() = default;
  int fd_ = -1;
  bool owned_ = false;
  std::string name_;
};

// The regular file standard output is, when it is one.
std::optional<FileId> standard_output_id();

}  // namespace host
