// Builds the demo form set, driver and settings files from their readable
// sources in examples/demo-src: make_demo SOURCE-FOLDER TARGET-FOLDER.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/cp437.h"

namespace {

namespace fs = std::filesystem;

// Binary mode hands the bytes over unchanged; a CR before the line end is dropped later, in
// lines_of.
std::string read_text(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Binary mode matters here: newline translation would shift the fixed offsets of the records and
// double the CR of lines that already end in CR LF.
void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + p.string());
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// UTF-8 text to code page 437 bytes.
std::string to_cp437(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = b;
    // The lead byte gives the length of the sequence: below 0x80 one byte, below 0xE0 two, below
    // 0xF0 three, otherwise four.
    std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (len > 1) {
      // The mask keeps the payload bits of the lead byte, and each following byte adds six. For C3
      // A9 the length is 2, C3 & 1F is 3, and (3 << 6) | 29 gives E9.
      cp = b & (0xFF >> (len + 1));
      for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += len;
    auto c = cp < 0x80 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(cp)) : host::unicode_to_cp437(cp);
    if (!c) throw std::runtime_error("no code page 437 byte for a character of the sources");
    out += static_cast<char>(*c);
  }
  return out;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only a truly empty line is skipped. A line holding a single blank stays and becomes a
    // record, which is how a form source writes an empty row.
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  return lines;
}

// "\e" is ESC, "\xNN" a byte, "\\" a backslash.
std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash that ends the text has nothing to escape and is kept as it is.
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
    } else if (s[i + 1] == 'e') {
      out += '\x1b';
      ++i;
    } else if (s[i + 1] == 'f') {
      out += '\f';
      ++i;
    } else if (s[i + 1] == 'x' && i + 3 < s.size()) {
      // Takes exactly two hex digits, so "\x41" gives "A"; the step of 3 plus the loop's own skips
      // all four characters. With fewer than two characters left, the last branch applies and
      // yields a plain "x".
      out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += s[i + 1];
      ++i;
    }
  }
  return out;
}

std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The text is cut or padded to exactly width bytes, so the replacement never changes the record's
// length and later offsets hold. With width 4, "AB" becomes "AB" and two pads, and "ABCDE" becomes
// "ABCD".
void put(std::string& rec, std::size_t offset, std::size_t width, const std::string& text, char pad = ' ') {
  std::string f = text.substr(0, width);
  f.resize(width, pad);
  rec.replace(offset, width, f);
}

// Low byte first: 300 is 0x012C and is stored as 2C 01. The record must already reach offset + 1.
void put_le16(std::string& rec, std::size_t offset, int v) {
  rec[offset] = static_cast<char>(v & 0xFF);
  rec[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
}

std::string form_file(const std::string& source) {
  std::string out;
  for (const std::string& line : lines_of(source)) {
    std::string row = to_cp437(line);
    // Padding comes after the conversion, because the 170 counts code page bytes and a UTF-8
    // character may take several. Rows follow each other without a separator.
    row.resize(170, ' ');
    out += row;
  }
  return out;
}

std::string window_file(const std::string& source) {
  std::string out;
  for (const std::string& line : lines_of(source)) {
    std::istringstream head(line.substr(0, line.find('|')));
    // Numbers missing from the head of the line stay 0.
    int row = 0, column = 0, type = 0;
    head >> row >> column >> type;
    std::string rec(186, ' ');
    put_le16(rec, 0, row);
    put_le16(rec, 2, column);
    put_le16(rec, 4, type);
    // Escapes are resolved last: a byte such as "\xC4" is already meant for the record and would
    // be misread as UTF-8 if it went through the conversion.
    put(rec, 6, 180, unescape(to_cp437(trim(line.substr(line.find('|') + 1)))));
    out += rec;
  }
  return out;
}

std::string field_file(const std::string& source) {
  std::string out;
  for (const std::string& line : lines_of(source)) {
    std::istringstream head(line.substr(0, line.find('|')));
    // Bytes 0 to 6 take the seven numbers, 7 to 56 stay blank, and the text fills 57 to 126.
    std::string rec(127, ' ');
    for (std::size_t i = 0; i < 7; ++i) {
      int v = 0;
      head >> v;
      rec[i] = static_cast<char>(v);
    }
    put(rec, 57, 70, to_cp437(trim(line.substr(line.find('|') + 1))));
    out += rec;
  }
  return out;
}

// Fills one record of 2048 bytes at fixed offsets: description at 0, kind at 50, six blank texts
// from 51, line heights from 201, pairs 0 to 10 from 207, widths from 757, then single bytes at
// 1807 and 1856, pair 11 at 1857 and pairs 12 to 15 from 1907. Bytes that nothing sets stay zero.
std::string driver_file(const std::string& source) {
  std::string rec(2048, '\0');
  put(rec, 0, 50, "");
  for (std::size_t f = 0; f < 6; ++f) put(rec, 51 + 25 * f, 25, "");
  // Each pair stores its start text in the second half. Pair 3 begins at 207 + 150 = 357 with its
  // start text at 382; pair 13 begins at 1927 with its start text at 1937.
  auto pair_offset = [](int k, bool start) -> std::size_t {
    if (k <= 10) return 207 + 50 * static_cast<std::size_t>(k) + (start ? 25 : 0);
    if (k == 11) return 1857 + (start ? 25 : 0);
    return 1907 + 20 * static_cast<std::size_t>(k - 12) + (start ? 10 : 0);
  };
  // Blanks every pair before the source is read, so a pair the source leaves out holds blanks and
  // not zero bytes.
  for (int k = 0; k <= 15; ++k) {
    std::size_t w = k <= 11 ? 25 : 10;
    put(rec, pair_offset(k, true), w, "");
    put(rec, pair_offset(k, false), w, "");
  }
  for (const std::string& line : lines_of(source)) {
    std::string key = trim(line.substr(0, line.find('=')));
    std::string value = trim(line.substr(line.find('=') + 1));
    if (key == "description") {
      put(rec, 0, 50, to_cp437(value));
    } else if (key == "kind") {
      rec[50] = static_cast<char>(std::stoi(value));
    } else if (key.rfind("pair ", 0) == 0) {
      int k = std::stoi(key.substr(5));
      std::size_t w = k <= 11 ? 25 : 10;
      std::size_t bar = value.find('|');
      put(rec, pair_offset(k, true), w, unescape(trim(value.substr(0, bar))));
      // Without a "|" the whole value is the start text and the other half stays blank.
      put(rec, pair_offset(k, false), w, bar == std::string::npos ? "" : unescape(trim(value.substr(bar + 1))));
    } else if (key == "widths 1..6") {
      // A single value is spread over all 6 * 175 = 1050 bytes, which end just before offset 1807.
      for (std::size_t i = 0; i < 6 * 175; ++i) rec[757 + i] = static_cast<char>(std::stoi(value));
    } else if (key == "line heights 1..6") {
      for (std::size_t i = 0; i < 6; ++i) rec[201 + i] = static_cast<char>(std::stoi(value));
    } else if (key == "national") {
      rec[1807] = static_cast<char>(std::stoi(value));
    } else if (key == "box") {
      rec[1856] = static_cast<char>(std::stoi(value));
    } else {
      throw std::runtime_error("unknown driver line: " + line);
    }
  }
  return rec;
}

// Value files keep their lines; each ends with CR LF as DOS wrote them.
std::string dos_lines(const std::string& source) {
  std::string out;
  for (const std::string& line : lines_of(source)) out += to_cp437(line) + "\r\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_demo SOURCE-FOLDER TARGET-FOLDER\n");
    return 2;
  }
  // Each file is built completely before its target is opened, so an error in a source leaves that
  // target alone; targets written earlier in the list stay written.
  try {
    fs::path src = argv[1], dst = argv[2];
    fs::create_directories(dst);
    write_bytes(dst / "DEMO.FRM", form_file(read_text(src / "demo.form.txt")));
    write_bytes(dst / "DEMO.FRX", window_file(read_text(src / "demo.windows.txt")));
    write_bytes(dst / "DEMO.FRF", field_file(read_text(src / "demo.fields.txt")));
    write_bytes(dst / "DEMO.FRD", dos_lines(read_text(src / "demo.values.txt")));
    write_bytes(dst / "DEMO.DAT", dos_lines(read_text(src / "demo.data.txt")));
    write_bytes(dst / "FX.DRV", driver_file(read_text(src / "fx.driver.txt")));
    write_bytes(dst / "PLAIN.DRV", driver_file(read_text(src / "plain.driver.txt")));
    // The same twelve values as preset 4 of the configuration program's screen type dialog.
    write_bytes(dst / "FORM.VID", "0,7,0,3,15,1\r\n14,4,15,1,14,3\r\n");
    write_bytes(dst / "FORM.CFG", "\".\",\"PLAIN.DRV\",\"DEMO.PRN\",79,1,1,0,0,0,0\r\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
