// The PCL grammar: every sequence, understood or not, is read whole.
#include "render/pcl_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bv::render::PclItem;
using bv::render::PclReader;

// Each item as text: a byte as itself, a command as "&l1O" (with "+"/"-"
// for a signed value, "[n]" for its data length and "{n}" for the bytes of
// a block it passes over), junk as "?".
std::string items(const std::string& stream) {
  // Flattens the reader's items into one line, so that a table row can state the expected cut as
  // plain text. Items are separated by single spaces.
  bv::render::ByteSource source(stream);
  PclReader reader(source);
  PclItem item;
  std::string out;
  while (reader.next(item)) {
    if (!out.empty()) out += ' ';
    switch (item.kind) {
      case PclItem::Kind::Byte: out += static_cast<char>(item.byte); break;
      case PclItem::Kind::Junk: out += '?'; break;
      case PclItem::Kind::Command: {
        const auto& c = item.command;
        if (c.parameterized) out += c.parameterized;
        if (c.group) out += c.group;
        // A negative number brings its own minus sign from to_string, so only the plus has to be
        // added.
        if (c.is_signed && c.value >= 0) out += '+';
        // Keeps a command without a number apart from one with an explicit zero: "&d@" is not
        // "&d0@".
        if (c.has_value) {
          std::string number = std::to_string(c.value);
          // Turns "10.000000" into "10." and "-2.500000" into "-2.5"; the next line drops a point
          // left at the end. The point itself stops the trimming, so zeros before it survive.
          number.erase(number.find_last_not_of('0') + 1);
          if (number.back() == '.') number.pop_back();
          out += number;
        }
        out += c.parameter;
        if (!c.data.empty()) out += "[" + std::to_string(c.data.size()) + "]";
        // The size includes the command: ESC %0B is 4 bytes and "IN;PD;" 6, hence {10}.
        if (c.parameterized == '%') out += "{" + std::to_string(item.size) + "}";
      }
    }
  }
  return out;
}

// A combined sequence comes out as separate commands, each with the shared prefix and its letter
// in upper case. After a broken sequence the offending byte is read again as an ordinary one, so
// "&l1" followed by 01 gives "?" and then the 01.
TEST(PclReader, CutsStreamsIntoBytesAndCommands) {
  const std::string e = "\x1B";
  struct Case {
    const char* label;
    std::string stream;
    std::string expected;
  } cases[] = {
      {"two-character", e + "E" + e + "9A", "E 9 A"},
      {"combined", e + "(s1p10h12V", "(s1P (s10H (s12V"},
      {"signed and decimal", e + "*p+30x-2.5Y", "*p+30X *p-2.5Y"},
      {"no value", e + "&d@" + e + "*rB", "&d@ *rB"},
      {"symbol set", e + "(10U" + e + "(8U", "(10U (8U"},
      {"binary data", e + "*b3W\x1B\x1B\x1B" "B", "*b3W[3] B"},
      {"data inside a combined sequence", e + "*b2m2w\x01\x02" "1Y", "*b2M *b2W[2] *b1Y"},
      {"transparent print", e + "&p2X\x1B" "E" "C", "&p2X[2] C"},
      {"data past the end", e + "(s100W" "abc", "(s100W[3]"},
      {"a lone escape", e + "\x01" "A", "? \x01 A"},
      {"cut-off sequence", e + "&l1", "?"},
      {"a bad parameter character", e + "&l1\x01" "B", "? \x01 B"},
      {"HP-GL/2 passed over", e + "%0BIN;PD;" + e + "%0AZ", "%0B{10} %0A{4} Z"},
      {"HP-GL/2 ends at a reset", e + "%1BPA1,1;" + e + "E", "%1B{10} E"},
      {"PJL after the universal exit", e + "%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE=PCL\r\nA",
       "%-12345X{44} A"},
  };
  for (const Case& c : cases) EXPECT_EQ(items(c.stream), c.expected) << c.label;
}

}  // namespace
