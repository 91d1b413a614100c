#pragma once
// The PCL grammar, without meaning: a printer byte stream cut into text
// bytes and escape sequences. An escape sequence is either two characters
// (ESC E) or parameterized: ESC, a parameterized character (! to /), an
// optional group character (` to ~), then values with their parameter
// characters, lower case while the sequence goes on (ESC (s1p10H is three
// commands). A value may carry a sign (relative moves) and decimals.
//
// Which commands carry binary data, and how much, is a table
// (kPclDataCommands): the value of ESC *b#W, ESC (s#W, ESC &p#X and the
// others is the count of bytes that follow, and they go with the command,
// understood or not, so the thread is never lost; every other command
// carries none, whatever its letter (ESC &k#W sets a print mode). HP-GL/2
// blocks (ESC %#B up to ESC %#A) and the PJL lines after a universal exit
// (ESC %-12345X) are read as one item each. Every item knows how many
// bytes of the stream it took, so what is passed over is counted exactly.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "render/byte_source.h"

namespace bv::render {

struct PclCommand {
  char parameterized = 0;  // 0 for a two-character sequence
  char group = 0;          // 0 when there is none
  char parameter = 0;      // the parameter or final character, upper case
  double value = 0;
  bool has_value = false;
  bool is_signed = false;      // written with + or -: a relative move
  std::string_view data;       // the binary data that followed, if any
  bool data_too_long = false;  // more data than a command may carry: passed over
  int as_int() const;          // the value rounded to a whole number, clamped
};

struct PclItem {
  enum class Kind { Byte, Command, Junk } kind = Kind::Byte;
  unsigned char byte = 0;  // Kind::Byte
  PclCommand command;      // Kind::Command
  std::uint64_t size = 0;  // the bytes of the stream the item took
  std::string_view raw;    // those bytes, while the reader keeps them
};

// A command family that carries binary data: its value counts the bytes.
struct PclDataCommand {
  char parameterized;
  char group;
  char parameter;
  const char* what;
};
extern const std::span<const PclDataCommand> kPclDataCommands;

// The most data one command may carry (a font header or a raster row is far
// less); a command with more is passed over with all of it.
inline constexpr std::size_t kLongestPclData = 1u << 20;

class PclReader {
 public:
  explicit PclReader(ByteSource& source) : source_(source) {}
  // The next item; false at the end of the stream. The item's data and raw
  // bytes stay valid until the next call.
  bool next(PclItem& item);
  // Whether the items' raw bytes are kept (while a macro is recorded).
  void keep_raw(bool keep) { keep_raw_ = keep; }

 private:
  void read_parameterized(PclItem& item);
  void read_value(PclCommand& command);
  void take_data(PclItem& item);
  std::uint64_t skip_hpgl();
  std::uint64_t skip_pjl();
  int take();  // one byte, kept for raw
  void keep(std::string_view bytes);

  ByteSource& source_;
  std::size_t pending_ = 0;  // data shown with the last command, passed over next
  bool keep_raw_ = false;
  std::string raw_;
  // Inside a combined sequence: its parameterized and group characters.
  char open_parameterized_ = 0;
  char open_group_ = 0;
};

// Whether a command of this family and parameter carries # bytes of data.
bool pcl_carries_data(char parameterized, char group, char parameter);

}  // namespace bv::render
