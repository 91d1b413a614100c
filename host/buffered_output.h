#pragma once
// The printer output's buffer between the program and an output target.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/devices.h"

namespace host {

// Output buffering with exact retry: append never fails; flush writes what it
// can and throws on a fault with the unsent bytes kept, so calling flush again
// sends them once more, nothing lost and nothing doubled.
//
// A regular disk file may have its bytes held back (holds_back()): nobody
// sees them before the file is read. The bytes up to the last mark_whole()
// are whole pieces (forms) and are what a signal that ends the program still
// writes to the file, so that the file then holds every whole piece and no
// part of another; the bytes after the mark are not written by the signal.
class BufferedOutput {
 public:
  explicit BufferedOutput(std::unique_ptr<OutputTarget> target);
  ~BufferedOutput();
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  void append(std::string_view bytes) {
    if (signal_fd_ >= 0 && pending_.size() + bytes.size() > pending_.capacity())
      append_moving(bytes);
    else
      pending_.append(bytes);
  }
  std::size_t pending() const { return pending_.size(); }
  bool holds_back() const { return holds_back_; }
  // The bytes appended so far end a whole piece.
  void mark_whole();
  void flush();
  // Drops what is held: the file no longer holds whole pieces only.
  void discard();
  void close();  // flush, then close the target; throws
  // The file the target writes, if it is one.
  std::optional<FileId> file() const { return target_ ? target_->file() : std::nullopt; }

 private:
  // An append that moves the buffer: the signal path is told where it went.
  void append_moving(std::string_view bytes);
  // Tells the signal path what it would write now.
  void arm() const;

  std::unique_ptr<OutputTarget> target_;
  std::string pending_;
  bool holds_back_ = false;
  int signal_fd_ = -1;     // the regular file's descriptor, for the signal path
  std::size_t whole_ = 0;  // pending_'s first bytes, which end a whole piece
  bool in_part_ = false;   // bytes of the piece after the mark have gone out
  bool dropped_ = false;   // bytes were discarded: the file misses a piece
};

}  // namespace host
