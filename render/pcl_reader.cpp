#include "render/pcl_reader.h"

#include <algorithm>
#include <cmath>

namespace bv::render {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr double kLargestValue = 1e9;

bool is_parameterized(unsigned char byte) { return byte >= '!' && byte <= '/'; }
bool is_group(unsigned char byte) { return byte >= '`' && byte <= '~'; }
bool is_two_character_final(unsigned char byte) { return byte >= '0' && byte <= '~'; }
bool is_continuing(unsigned char byte) { return byte >= '`' && byte <= '~'; }
bool is_terminating(unsigned char byte) { return byte >= '@' && byte <= '^'; }

}  // namespace

int PclCommand::as_int() const {
  return static_cast<int>(std::lround(std::clamp(value, -kLargestValue, kLargestValue)));
}

bool pcl_carries_data(char parameterized, char group, char parameter) {
  if (parameterized == 0) return false;
  if (parameter == 'W') return true;
  return parameterized == '&' && group == 'p' && parameter == 'X';  // transparent print data
}

bool PclReader::next(PclItem& item) {
  item = PclItem{};
  if (open_parameterized_ != 0) return read_parameterized(item, at_);
  if (!more()) return false;
  const std::size_t start = at_;
  if (peek() != kEsc) {
    item.kind = PclItem::Kind::Byte;
    item.byte = peek();
    item.raw = stream_.substr(at_++, 1);
    return true;
  }
  ++at_;
  if (more() && is_parameterized(peek())) {
    open_parameterized_ = static_cast<char>(peek());
    ++at_;
    open_group_ = 0;
    if (more() && is_group(peek())) open_group_ = static_cast<char>(stream_[at_++]);
    return read_parameterized(item, start);
  }
  if (more() && is_two_character_final(peek())) {
    item.kind = PclItem::Kind::Command;
    item.command.parameter = static_cast<char>(stream_[at_++]);
    item.raw = stream_.substr(start, 2);
    return true;
  }
  // An ESC that starts no sequence is dropped; what follows it is read anew.
  item.kind = PclItem::Kind::Junk;
  item.raw = stream_.substr(start, 1);
  return true;
}

void PclReader::read_value(PclCommand& command) {
  if (more() && (peek() == '+' || peek() == '-')) {
    command.is_signed = true;
    command.has_value = true;
  }
  const bool negative = more() && peek() == '-';
  if (command.is_signed) ++at_;
  double whole = 0;
  while (more() && peek() >= '0' && peek() <= '9') {
    if (whole < kLargestValue) whole = whole * 10 + (peek() - '0');
    command.has_value = true;
    ++at_;
  }
  if (more() && peek() == '.') {
    ++at_;
    double scale = 0.1;
    while (more() && peek() >= '0' && peek() <= '9') {
      whole += (peek() - '0') * scale;
      scale /= 10;
      command.has_value = true;
      ++at_;
    }
  }
  command.value = negative ? -whole : whole;
}

bool PclReader::read_parameterized(PclItem& item, std::size_t start) {
  PclCommand& command = item.command;
  command.parameterized = open_parameterized_;
  command.group = open_group_;
  read_value(command);
  if (!more() || !(is_continuing(peek()) || is_terminating(peek()))) {
    // A sequence cut short: what was read is dropped, the byte after it is
    // read anew.
    open_parameterized_ = 0;
    item.kind = PclItem::Kind::Junk;
    item.raw = stream_.substr(start, at_ - start);
    return true;
  }
  const unsigned char final = peek();
  ++at_;
  command.parameter = static_cast<char>(is_continuing(final) ? final - 32 : final);
  if (is_terminating(final)) open_parameterized_ = 0;
  item.kind = PclItem::Kind::Command;
  if (pcl_carries_data(command.parameterized, command.group, command.parameter)) {
    const std::size_t count = static_cast<std::size_t>(std::max(0, command.as_int()));
    command.data = stream_.substr(at_, std::min(count, stream_.size() - at_));
    at_ += command.data.size();
  }
  if (command.parameterized == '%' && command.parameter == 'B') {
    const std::size_t block = at_;
    skip_hpgl();
    command.data = stream_.substr(block, at_ - block);
  }
  if (command.parameterized == '%' && command.parameter == 'X') skip_pjl();
  item.raw = stream_.substr(start, at_ - start);
  return true;
}

// HP-GL/2 runs until ESC % # A (back to PCL) or ESC E.
void PclReader::skip_hpgl() {
  while (more()) {
    std::size_t esc = stream_.find(static_cast<char>(kEsc), at_);
    if (esc == std::string_view::npos) {
      at_ = stream_.size();
      return;
    }
    at_ = esc;
    std::size_t look = esc + 1;
    if (look < stream_.size() && stream_[look] == 'E') return;
    if (look < stream_.size() && stream_[look] == '%') {
      ++look;
      while (look < stream_.size() &&
             (stream_[look] == '-' || stream_[look] == '+' || (stream_[look] >= '0' && stream_[look] <= '9')))
        ++look;
      if (look < stream_.size() && stream_[look] == 'A') return;
    }
    ++at_;
  }
}

// Job control lines after a universal exit: @PJL ... up to the line end.
void PclReader::skip_pjl() {
  while (true) {
    std::size_t from = at_;
    while (from < stream_.size() && (stream_[from] == '\r' || stream_[from] == '\n')) ++from;
    if (stream_.substr(from, 4) != "@PJL") return;
    std::size_t end = stream_.find('\n', from);
    at_ = end == std::string_view::npos ? stream_.size() : end + 1;
  }
}

}  // namespace bv::render
