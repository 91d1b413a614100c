/*
 * Cuts a byte stream into items, one for each call of next: a plain byte, a command, or junk. A
 * combined sequence is handed out over several calls, with open_parameterized_ and open_group_
 * carrying its opening characters from one call to the next. Binary data is only looked at when
 * its command is returned, and the source moves past it at the start of the following call, which
 * keeps the view usable in between. Bytes are consumed through take or noted by keep, so the raw
 * copy can follow the stream.
 */
#include "render/pcl_reader.h"

#include <algorithm>
#include <cmath>

namespace bv::render {

namespace {

constexpr int kEsc = 0x1B;
constexpr double kLargestValue = 1e9;
// What a macro may keep of one item (a macro holds 16 MB at most).
constexpr std::size_t kLongestRaw = (16u << 20) + 1;

bool is_parameterized(int byte) { return byte >= '!' && byte <= '/'; }
bool is_group(int byte) { return byte >= '`' && byte <= '~'; }
bool is_two_character_final(int byte) { return byte >= '0' && byte <= '~'; }
bool is_continuing(int byte) { return byte >= '`' && byte <= '~'; }
bool is_terminating(int byte) { return byte >= '@' && byte <= '^'; }
bool is_digit(int byte) { return byte >= '0' && byte <= '9'; }

// PCL 5, PCL 5 colour and the DeskJets' PCL 3: the commands whose value is
// the count of data bytes that follow.
constexpr PclDataCommand kDataCommandTable[] = {
    {'&', 'b', 'W', "I/O configuration"},
    {'&', 'n', 'W', "alphanumeric ID"},
    {'&', 'p', 'X', "transparent print data"},
    {'(', 'f', 'W', "symbol set definition"},
    {'(', 's', 'W', "character data"},
    {')', 's', 'W', "font header"},
    {'*', 'b', 'V', "raster data by plane"},
    {'*', 'b', 'W', "raster data by row"},
    {'*', 'c', 'W', "user-defined pattern"},
    {'*', 'g', 'W', "raster configuration"},
    {'*', 'i', 'W', "viewing illuminant"},
    {'*', 'l', 'W', "colour lookup table"},
    {'*', 'm', 'W', "dither matrix"},
    {'*', 'o', 'W', "driver configuration"},
    {'*', 'v', 'W', "image data configuration"},
};

}  // namespace

const std::span<const PclDataCommand> kPclDataCommands(kDataCommandTable);

int PclCommand::as_int() const {
  return static_cast<int>(std::lround(std::clamp(value, -kLargestValue, kLargestValue)));
}

// The match is exact and the table holds upper case, so the parameter must be folded to upper case
// before the call.
bool pcl_carries_data(char parameterized, char group, char parameter) {
  return std::any_of(kPclDataCommands.begin(), kPclDataCommands.end(), [&](const PclDataCommand& command) {
    return command.parameterized == parameterized && command.group == group && command.parameter == parameter;
  });
}

int PclReader::take() {
  const int byte = source_.get();
  if (keep_raw_ && byte >= 0 && raw_.size() < kLongestRaw) raw_ += static_cast<char>(byte);
  return byte;
}

void PclReader::keep(std::string_view bytes) {
  if (keep_raw_ && raw_.size() < kLongestRaw) raw_.append(bytes.substr(0, kLongestRaw - raw_.size()));
}

bool PclReader::next(PclItem& item) {
  // Moves past the data shown with the previous command; this must precede the reading of the
  // start position, or those bytes would be counted in two items.
  source_.advance(pending_);
  pending_ = 0;
  raw_.clear();
  item = PclItem{};
  const std::uint64_t start = source_.position();
  // A stream that ends inside a combined sequence still gives one junk item here; the call after
  // it returns false.
  if (open_parameterized_ != 0) {
    read_parameterized(item);
  } else {
    const int first = take();
    if (first < 0) return false;
    if (first != kEsc) {
      item.kind = PclItem::Kind::Byte;
      item.byte = static_cast<unsigned char>(first);
    } else if (is_parameterized(source_.peek())) {
      open_parameterized_ = static_cast<char>(take());
      open_group_ = is_group(source_.peek()) ? static_cast<char>(take()) : 0;
      read_parameterized(item);
    } else if (is_two_character_final(source_.peek())) {
      item.kind = PclItem::Kind::Command;
      item.command.parameter = static_cast<char>(take());
    } else {
      // An ESC that starts no sequence is dropped; what follows it is read anew.
      item.kind = PclItem::Kind::Junk;
    }
  }
  // Data still pending has not moved the position, so it is added: ESC *b3W with its three bytes
  // is 5 + 3 = 8.
  item.size = source_.position() - start + pending_;
  item.raw = raw_;
  return true;
}

void PclReader::read_value(PclCommand& command) {
  if (source_.peek() == '+' || source_.peek() == '-') {
    command.is_signed = true;
    command.has_value = true;
  }
  // The sign is noted before take consumes it.
  const bool negative = source_.peek() == '-';
  if (command.is_signed) take();
  double whole = 0;
  while (is_digit(source_.peek())) {
    // Past the limit digits are still consumed but no longer added, so the parameter character
    // after a very long number is still found.
    if (whole < kLargestValue)
      whole = whole * 10 + (take() - '0');
    else
      take();
    command.has_value = true;
  }
  if (source_.peek() == '.') {
    take();
    double scale = 0.1;
    while (is_digit(source_.peek())) {
      whole += (take() - '0') * scale;
      scale /= 10;
      command.has_value = true;
    }
  }
  command.value = negative ? -whole : whole;
}

void PclReader::read_parameterized(PclItem& item) {
  PclCommand& command = item.command;
  command.parameterized = open_parameterized_;
  command.group = open_group_;
  read_value(command);
  const int final = source_.peek();
  if (!(is_continuing(final) || is_terminating(final))) {
    // A sequence cut short: what was read is dropped, the byte after it is
    // read anew.
    open_parameterized_ = 0;
    item.kind = PclItem::Kind::Junk;
    return;
  }
  take();
  // Lower-case finals fold onto the terminating range: in ESC *p100x200Y the x (120) becomes X
  // (88) and the sequence stays open, so the next call starts at 200Y.
  command.parameter = static_cast<char>(is_continuing(final) ? final - 32 : final);
  if (is_terminating(final)) open_parameterized_ = 0;
  item.kind = PclItem::Kind::Command;
  if (pcl_carries_data(command.parameterized, command.group, command.parameter)) take_data(item);
  if (command.parameterized == '%' && command.parameter == 'B') skip_hpgl();
  if (command.parameterized == '%' && command.parameter == 'X') skip_pjl();
}

void PclReader::take_data(PclItem& item) {
  PclCommand& command = item.command;
  // Rounds to the nearest whole count; a negative value counts as zero bytes.
  const std::uint64_t count = static_cast<std::uint64_t>(std::max(0.0, std::floor(command.value + 0.5)));
  if (count > kLongestPclData) {
    command.data_too_long = true;
    source_.skip(count);
    return;
  }
  command.data = source_.look(static_cast<std::size_t>(count));
  // The data was looked at and not taken byte by byte, so it has to be added to the raw copy here.
  keep(command.data);
  // Uses the size of the view, not the count asked for, since the stream may end before the data
  // does.
  pending_ = command.data.size();
}

// HP-GL/2 runs until ESC % # A (back to PCL) or ESC E, which are read anew.
std::uint64_t PclReader::skip_hpgl() {
  std::uint64_t skipped = 0;
  for (int byte = source_.peek(); byte >= 0; byte = source_.peek()) {
    if (byte == kEsc) {
      if (source_.peek(1) == 'E') break;
      if (source_.peek(1) == '%') {
        // Starts after ESC and %, then passes signs and digits to reach the final character; the
        // bound of 32 keeps the search short. Everything is peeked, so on a match the whole
        // sequence is left for the next item.
        std::size_t look = 2;
        while (look < 32 && (source_.peek(look) == '-' || source_.peek(look) == '+' || is_digit(source_.peek(look))))
          ++look;
        if (source_.peek(look) == 'A') break;
      }
    }
    take();
    ++skipped;
  }
  return skipped;
}

// Job control lines after a universal exit: @PJL ... up to the line end.
std::uint64_t PclReader::skip_pjl() {
  std::uint64_t skipped = 0;
  while (true) {
    // Line ends before @PJL are peeked first and consumed only when it follows; otherwise they
    // stay in the stream as ordinary bytes.
    std::size_t from = 0;
    while (from < 64 && (source_.peek(from) == '\r' || source_.peek(from) == '\n')) ++from;
    const std::string_view head = source_.look(from + 4);
    if (head.size() < from + 4 || head.substr(from) != "@PJL") return skipped;
    int byte = 0;
    // Stops after one newline, so with an empty line in front the first pass takes just that line
    // and the next pass finds @PJL again.
    do {
      byte = take();
      ++skipped;
    } while (byte >= 0 && byte != '\n');
  }
}

}  // namespace bv::render
