#pragma once
// The PCL grammar, without meaning: a printer byte stream cut into text
// bytes and escape sequences. An escape sequence is either two characters
// (ESC E) or parameterized: ESC, a parameterized character (! to /), an
// optional group character (` to ~), then values with their parameter
// characters, lower case while the sequence goes on (ESC (s1p10H is three
// commands). A value may carry a sign (relative moves) and decimals. The
// commands that carry binary data (ESC (s#W, ESC *b#W, ESC &p#X ...) take
// the next # bytes with them, so that every sequence, understood or not, is
// passed over without losing the thread. HP-GL/2 blocks and PJL lines after
// a universal exit are passed over whole.
#include <cstddef>
#include <string_view>

namespace bv::render {

struct PclCommand {
  char parameterized = 0;  // 0 for a two-character sequence
  char group = 0;          // 0 when there is none
  char parameter = 0;      // the parameter or final character, upper case
  double value = 0;
  bool has_value = false;
  bool is_signed = false;  // written with + or -: a relative move
  std::string_view data;   // the binary data that followed, if any
  int as_int() const;      // the value rounded to a whole number, clamped
};

struct PclItem {
  enum class Kind { Byte, Command, Junk } kind = Kind::Byte;
  unsigned char byte = 0;  // Kind::Byte
  PclCommand command;      // Kind::Command
  std::string_view raw;    // the bytes the item came from (Kind::Junk: skipped)
};

class PclReader {
 public:
  explicit PclReader(std::string_view stream) : stream_(stream) {}
  bool next(PclItem& item);
  std::size_t position() const { return at_; }

 private:
  bool read_parameterized(PclItem& item, std::size_t start);
  void read_value(PclCommand& command);
  void skip_hpgl();
  void skip_pjl();
  bool more() const { return at_ < stream_.size(); }
  unsigned char peek() const { return static_cast<unsigned char>(stream_[at_]); }

  std::string_view stream_;
  std::size_t at_ = 0;
  // Inside a combined sequence: its parameterized and group characters.
  char open_parameterized_ = 0;
  char open_group_ = 0;
};

// Whether a command of this family and parameter carries # bytes of data.
bool pcl_carries_data(char parameterized, char group, char parameter);

}  // namespace bv::render
