#pragma once
// The list text format of FORM.CFG, FORM.VID, the default-values, data and
// form-settings files.
//
// Reading: items are separated by commas or line ends (CR LF, CR or LF) and
// may spread over any number of lines; blanks and line ends before an item are
// skipped (so a blank line holds no item); an item that begins with a double
// quote runs to the next double quote, whatever follows it up to the next
// comma or line end is dropped; any other item runs to the next comma or line
// end and loses its trailing blanks. A number item is the decimal number at
// the start of its text, taken to the nearest 16-bit integer (0 when there is
// none). Other control bytes belong to the item. 1Ah ends the file. An item
// keeps at most host::kLongestText bytes.
//
// Writing: texts in double quotes without escaping, integers in decimal,
// items separated by single commas, the line ended by CR LF.
#include <cstdint>
#include <vector>

#include "common/bytes.h"
#include "host/runtime_error.h"
#include "host/text_input.h"

namespace bv {

double parse_leading_number(const Bytes& text);
std::int16_t number_from_item(const Bytes& text);

// Reads items one at a time from a source with peek() and get() (-1 at the
// end), so a data file of any size streams.
template <class Source>
class BasicListReader {
 public:
  explicit BasicListReader(Source& source) : in_(source) {}

  // True when only blanks and line ends are left.
  bool at_end() {
    skip_to_item();
    return in_.peek() < 0;
  }

  // Throws RuntimeError 62 (input past end of file) when no item is left.
  Bytes read_text() {
    Bytes item;
    read_text_into(item);
    return item;
  }
  // The same into item, whose room is used again (a data file's values, item
  // after item of record after record); item is left as it was when no item
  // is left.
  void read_text_into(Bytes& item) {
    skip_to_item();
    if (in_.peek() < 0) throw host::RuntimeError(host::rt::kInputPastEnd);
    item.clear();
    // An item keeps at most the longest text the DOS run time held; the rest
    // of a longer one is read past, so a file of any size reads in bounded memory.
    auto keep = [&item](int character) {
      if (item.size() < host::kLongestText) item += static_cast<char>(character);
    };
    if (in_.peek() == '"') {
      in_.get();
      if constexpr (requires(Source & source, Bytes & into) { source.take_until('"', into, host::kLongestText); }) {
        in_.take_until('"', item, host::kLongestText);
      } else {
        for (int c = in_.get(); c >= 0 && c != '"'; c = in_.get()) keep(c);
      }
      skip_past_delimiter();
      return;
    }
    for (int c = in_.peek(); c >= 0 && c != ',' && c != '\r' && c != '\n'; c = in_.peek()) {
      keep(c);
      in_.get();
    }
    consume_delimiter();
    while (!item.empty() && item.back() == ' ') item.pop_back();
  }

  std::int16_t read_number() { return number_from_item(read_text()); }

 private:
  void skip_to_item() {
    for (int c = in_.peek(); c == ' ' || c == '\r' || c == '\n'; c = in_.peek()) in_.get();
  }
  void consume_delimiter() {
    int c = in_.peek();
    if (c == ',') {
      in_.get();
    } else if (c == '\r') {
      in_.get();
      if (in_.peek() == '\n') in_.get();
    } else if (c == '\n') {
      in_.get();
    }
  }
  void skip_past_delimiter() {
    for (int c = in_.peek(); c >= 0 && c != ',' && c != '\r' && c != '\n'; c = in_.peek()) in_.get();
    consume_delimiter();
  }

  Source& in_;
};

using ListReader = BasicListReader<host::TextInput>;

// A source over bytes in memory, with the same 1Ah rule as a text file.
class MemorySource {
 public:
  explicit MemorySource(const Bytes& bytes) : bytes_(bytes) {}
  int peek() const {
    if (pos_ >= bytes_.size() || bytes_[pos_] == '\x1a') return -1;
    return static_cast<unsigned char>(bytes_[pos_]);
  }
  int get() {
    int c = peek();
    if (c >= 0) ++pos_;
    return c;
  }

 private:
  const Bytes& bytes_;
  std::size_t pos_ = 0;
};

std::vector<Bytes> parse_list_items(const Bytes& bytes);

struct ListItem {
  bool is_text = false;
  Bytes text;
  long number = 0;
  static ListItem of_text(Bytes text) { return {true, std::move(text), 0}; }
  static ListItem of_number(long number) { return {false, {}, number}; }
};
Bytes format_list_line(const std::vector<ListItem>& items);

}  // namespace bv
