/*
 * Does low-level work on drives, keys, video cells, printer status and byte strings, using only
 * the objects the caller passes in and keeping no state between calls. Several routines report
 * truth as -1 or 0, or change the caller's text in place. Thin wrappers near the end turn those
 * results into bools and returned strings, so a change to a core routine also changes its wrapper.
 */
#include "common/machine_routines.h"

#include <algorithm>

#include "host/key.h"

namespace bv {

int make_attribute(int foreground, int background) {
  // Foreground bit 4 moves to bit 7: foreground 30 on background 1 gives 16 + 128 + 14 = 158.
  // Background 8 adds 128 as well, so with foreground 16 the sum reaches 256.
  return (background & 15) * 16 + (foreground & 16) * 8 + (foreground & 15);
}

void current_drive_letter(const host::Drives& drives, Bytes& text) {
  if (text.empty()) return;
  text[0] = drives.current_drive();
}

int current_directory(const host::Drives& drives, Bytes& buffer) {
  // A buffer of 64 or more leaves index 63 free for the ending zero after the longest path; bytes
  // behind that zero keep their old values.
  if (buffer.size() < 64) return 0;
  // DOS fills a 64-byte buffer: at most 63 characters and the ending zero.
  Bytes dir = drives.current_directory().substr(0, 63);
  buffer.replace(0, dir.size(), dir);
  buffer[dir.size()] = '\0';
  return static_cast<int>(dir.size());
}

void select_drive(host::Drives& drives, const Bytes& drive) {
  if (drive.empty()) return;
  // The low five bits make the letter's case irrelevant: "C" (67) and "c" (99) both give 3, so
  // number 2. "@" gives -1 and is ignored.
  int number = (static_cast<unsigned char>(drive[0]) & 31) - 1;
  if (number >= 0 && number < 26) drives.select_drive(static_cast<char>('A' + number));
}

// The DOS buffers limited paths to 66 and names to 79 characters; on the host
// a longer path is used whole, since cutting it would name another file.
int change_directory(host::Drives& drives, const Bytes& path) {
  // The routines read a name from the caller up to a 00h byte.
  Bytes until_zero = until_nul(path);
  if (until_zero.empty()) return 2;
  return drives.change_directory(until_zero);
}

int file_exists(const host::Drives& drives, const Bytes& name) {
  Bytes until_zero = until_nul(name);
  if (until_zero.empty()) return 0;
  return drives.file_exists(until_zero) ? -1 : 0;
}

std::uint8_t read_key(const host::Console& console, const Bytes& allowed) {
  for (;;) {
    host::Key key = console.wait_key();
    if (key.ch == 0) continue;
    std::uint8_t character = key.ch;
    // Letters are compared in upper case, so a lower-case letter in allowed never matches.
    if (character >= 'a' && character <= 'z') character = static_cast<std::uint8_t>(character - 32);
    if (allowed.empty() || allowed.find(static_cast<char>(character)) != Bytes::npos) return character;
    // Without a keyboard left no allowed key can come: Esc ends the wait.
    if (character == host::key::kEsc && console.keyboard_ended()) return character;
  }
}

void write_video(host::TextScreen& screen, const Bytes& text, int row, int column, int attribute, int page,
                 bool no_snow) {
  (void)no_snow;  // there is no retrace to wait for
  if (text.empty()) return;
  // Each cell takes two bytes, character then attribute. With 80 columns, row 2, column 3 starts
  // at (80 + 2) * 2 = 164.
  long offset = ((static_cast<long>(row) - 1) * screen.bios_columns() + (column - 1)) * 2;
  if (screen.bios_crtc_port() != host::TextScreen::kMonoCrtc)
    offset += static_cast<long>(page) * screen.bios_page_length();
  for (unsigned char character : text) {
    // Cells before the start of video memory are skipped, but the offset still advances: text at
    // row 1, column 0 of page 0 loses only its first character.
    if (offset >= 0) {
      screen.poke(static_cast<std::size_t>(offset), character);
      screen.poke(static_cast<std::size_t>(offset) + 1, static_cast<std::uint8_t>(attribute & 0xFF));
    }
    offset += 2;
  }
}

int screen_rows(const host::TextScreen& screen) {
  int rows = (screen.bios_page_length() / screen.bios_columns()) / 2;
  // A page length of 8256 with 80 columns gives 103, then 51, returned as 50; a length of 4096
  // gives 25, which stays.
  return rows > 25 ? rows - 1 : rows;
}

int printer_ready(host::Devices& devices, int port) {
  // Ports other than 1..3 are not asked: their status is taken as 02h.
  constexpr std::uint8_t kUnaskedPort = 0x02;
  constexpr std::uint8_t kNotReady = host::lpt::kTimeout | host::lpt::kIoError | host::lpt::kPaperOut;
  const std::uint8_t status = (port >= 1 && port <= 3) ? devices.printer_status(port) : kUnaskedPort;
  return (status & kNotReady) ? 0 : -1;
}

int trim_blanks(Bytes& text, TrimMode mode) {
  // The cast keeps bytes from 80h up from counting as negative, and so as blanks, where char is
  // signed.
  auto blank = [](char character) { return static_cast<unsigned char>(character) <= 32; };
  const int bits = static_cast<int>(mode);
  std::size_t length = text.size();
  if (bits & static_cast<int>(TrimMode::Trailing)) {
    while (length > 0 && blank(text[length - 1])) --length;
  }
  if (bits & static_cast<int>(TrimMode::Leading)) {
    std::size_t first = 0;
    while (first < length && blank(text[first])) ++first;
    // Only the kept part moves, and the bytes behind it stay: " AB " in mode Both becomes "ABB "
    // with 2 returned.
    std::copy(text.begin() + static_cast<long>(first), text.begin() + static_cast<long>(length), text.begin());
    length -= first;
  }
  return static_cast<int>(length);
}

void translate(Bytes& text, const Table& table) {
  for (char& c : text) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

void upper_case(Bytes& text) {
  for (char& character : text)
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 32);
}

// Narrower than trim_blanks: a trailing tab or line end stays.
Bytes right_trim(const Bytes& text) {
  std::size_t length = text.size();
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\0')) --length;
  return text.substr(0, length);
}

std::uint8_t screen_attribute(int foreground, int background) {
  return static_cast<std::uint8_t>(make_attribute(foreground, background) & 0xFF);
}

Bytes current_drive(const host::Drives& drives) {
  Bytes drive = "?:";
  current_drive_letter(drives, drive);
  return drive;
}

bool exists(const host::Drives& drives, const Bytes& name) { return file_exists(drives, name) != 0; }

bool printer_is_ready(host::Devices& devices, int port) { return printer_ready(devices, port) != 0; }

namespace {

// Works on its own copy, and the resize cuts off the leftovers that trim_blanks leaves behind the
// returned length.
Bytes kept(Bytes text, TrimMode mode) {
  const int n = trim_blanks(text, mode);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

}  // namespace

Bytes trimmed(const Bytes& text) { return kept(text, TrimMode::Both); }
Bytes trimmed_right(const Bytes& text) { return kept(text, TrimMode::Trailing); }

Bytes upper_cased(Bytes text) {
  upper_case(text);
  return text;
}

}  // namespace bv
