#pragma once
// The printer output's buffer between the program and an output target.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "host/devices.h"

namespace host {

// Output buffering with exact retry: append never fails; flush writes what it
// can and throws on a fault with the unsent bytes kept, so calling flush again
// sends them once more, nothing lost and nothing doubled.
class BufferedOutput {
 public:
  explicit BufferedOutput(std::unique_ptr<OutputTarget> target) : target_(std::move(target)) {}
  void append(const std::string& bytes) { pending_ += bytes; }
  std::size_t pending() const { return pending_.size(); }
  void flush();
  void discard() { pending_.clear(); }
  void close();  // flush, then close the target; throws
  // The file the target writes, if it is one.
  std::optional<FileId> file() const { return target_ ? target_->file() : std::nullopt; }

 private:
  std::unique_ptr<OutputTarget> target_;
  std::string pending_;
};

}  // namespace host
