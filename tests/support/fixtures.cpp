/*
 * Builds the byte images of printer drivers, form files and settings as strings, for tests to
 * write out. The driver builder starts from a 2048-byte record filled with defaults, and each
 * setter then overwrites its own fixed offsets and returns the builder for chaining. The form
 * records are made in one call each, with text cut or blank-padded so that every field stays at
 * its offset.
 */
#include "tests/support/fixtures.h"

#include <stdexcept>

namespace bvtest {

namespace {

// Low byte first: 300 (0x012C) is stored as 2C 01.
void put_le16(std::string& s, std::size_t offset, int v) {
  s[offset] = static_cast<char>(v & 0xFF);
  s[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// The end sequence comes before the start sequence in each pair. Pair 0 has its end at 207 and its
// start at 232; pair 10 finishes at 757, where the width tables begin. Pair 11 sits apart at 1857,
// and pairs 12 to 15 use 10-byte fields from 1907 up to 1987.
std::size_t pair_offset(int k, bool start) {
  if (k <= 10) return 207 + 50 * static_cast<std::size_t>(k) + (start ? 25 : 0);
  if (k == 11) return 1857 + (start ? 25 : 0);
  return 1907 + 20 * static_cast<std::size_t>(k - 12) + (start ? 10 : 0);
}

}  // namespace

// Bytes not set here stay zero, among them the width tables of fonts 2 to 6.
DriverBuilder::DriverBuilder() : rec_(2048, '\0') {
  put(0, 50, "");
  for (int f = 0; f < 6; ++f) put(51 + 25 * static_cast<std::size_t>(f), 25, "");
  for (int k = 0; k <= 15; ++k) pair(k, "", "");
  widths(1, 30);
  for (int f = 1; f <= 6; ++f) line_height(f, 50);
  national_type(1);
}

// Replaces exactly `width` bytes, so the record keeps its length; text that is too long throws
// instead of running into the next field.
void DriverBuilder::put(std::size_t offset, std::size_t width, const std::string& text, char pad) {
  if (text.size() > width) throw std::invalid_argument("driver field too long");
  std::string field = text;
  field.resize(width, pad);
  rec_.replace(offset, width, field);
}

DriverBuilder& DriverBuilder::description(const std::string& text) { put(0, 50, text); return *this; }
DriverBuilder& DriverBuilder::kind(int k) { rec_[50] = static_cast<char>(k); return *this; }
DriverBuilder& DriverBuilder::pair(int k, const std::string& start, const std::string& end) {
  std::size_t w = k <= 11 ? 25 : 10;
  put(pair_offset(k, false), w, end);
  put(pair_offset(k, true), w, start);
  return *this;
}
DriverBuilder& DriverBuilder::width(int font, int code, int units) {
  // Font and code both count from 1: font 2, code 1 is byte 932. The six tables end at 1807, the
  // national type byte.
  rec_[757 + 175 * static_cast<std::size_t>(font - 1) + static_cast<std::size_t>(code - 1)] = static_cast<char>(units);
  return *this;
}
DriverBuilder& DriverBuilder::widths(int font, int units) {
  for (int c = 1; c <= 175; ++c) width(font, c, units);
  return *this;
}
DriverBuilder& DriverBuilder::line_height(int font, int dots) { rec_[200 + static_cast<std::size_t>(font)] = static_cast<char>(dots); return *this; }
DriverBuilder& DriverBuilder::national_type(int t) { rec_[1807] = static_cast<char>(t); return *this; }
DriverBuilder& DriverBuilder::custom_national(const std::string& b) { put(1808, 48, b, '\0'); return *this; }
DriverBuilder& DriverBuilder::box_type(int t) { rec_[1856] = static_cast<char>(t); return *this; }
DriverBuilder& DriverBuilder::mark(int p, const std::string& s) {
  rec_[1987] = static_cast<char>(p);
  put(1988, 9, s);
  return *this;
}

std::string form_file(const std::vector<std::string>& rows, std::size_t record_width) {
  std::string out;
  for (std::string r : rows) {
    // Cuts longer rows as well as padding shorter ones; records follow each other without line
    // ends.
    r.resize(record_width, ' ');
    out += r;
  }
  return out;
}

std::string window_record(int row, int column, int type, const std::string& text) {
  std::string rec(186, ' ');
  put_le16(rec, 0, row);
  put_le16(rec, 2, column);
  put_le16(rec, 4, type);
  // Replaces as many bytes as it inserts, so the record stays at 6 + 180 bytes.
  rec.replace(6, std::min<std::size_t>(text.size(), 180), text.substr(0, 180));
  return rec;
}

std::string field_record(const FieldDef& f) {
  std::string rec(127, ' ');
  const int attrs[7] = {f.row, f.column, f.flags, f.kind, f.sub_kind, f.lines, f.width};
  // One byte per attribute, then texts of 25, 25 and 70 bytes at 7, 32 and 57, which fill the
  // record to 127.
  for (int i = 0; i < 7; ++i) rec[static_cast<std::size_t>(i)] = static_cast<char>(attrs[i]);
  rec.replace(7, std::min<std::size_t>(f.text1.size(), 25), f.text1.substr(0, 25));
  rec.replace(32, std::min<std::size_t>(f.text2.size(), 25), f.text2.substr(0, 25));
  rec.replace(57, std::min<std::size_t>(f.text3.size(), 70), f.text3.substr(0, 70));
  return rec;
}

std::string colour_vid() { return "0,7,0,3,15,1\r\n14,4,15,1,14,3\r\n"; }

std::string cfg_line(const std::string& data_path, const std::string& driver, const std::string& device, int width,
                     int copies, int option) {
  return "\"" + data_path + "\",\"" + driver + "\",\"" + device + "\"," + std::to_string(width) + "," +
         std::to_string(copies) + "," + std::to_string(option) + ",0,0,0,0\r\n";
}

}  // namespace bvtest
