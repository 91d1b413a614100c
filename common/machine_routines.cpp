#include "common/machine_routines.h"

#include <algorithm>

#include "host/key.h"

namespace bv {

int make_attribute(int foreground, int background) {
  return (background & 15) * 16 + (foreground & 16) * 8 + (foreground & 15);
}

void current_drive_letter(host::Machine& m, Bytes& text) {
  if (text.empty()) return;
  text[0] = m.drives().current_drive();
}

int current_directory(host::Machine& m, Bytes& buffer) {
  if (buffer.size() < 64) return 0;
  // DOS fills a 64-byte buffer: at most 63 characters and the ending zero.
  Bytes dir = m.drives().current_directory().substr(0, 63);
  buffer.replace(0, dir.size(), dir);
  buffer[dir.size()] = '\0';
  return static_cast<int>(dir.size());
}

void select_drive(host::Machine& m, const Bytes& drive) {
  if (drive.empty()) return;
  int n = (static_cast<unsigned char>(drive[0]) & 31) - 1;
  if (n >= 0 && n < 26) m.drives().select_drive(static_cast<char>('A' + n));
}

// The DOS buffers limited paths to 66 and names to 79 characters; on the host
// a longer path is used whole, since cutting it would name another file.
int change_directory(host::Machine& m, const Bytes& path) {
  // The routines read a name from the caller up to a 00h byte.
  Bytes p = until_nul(path);
  if (p.empty()) return 2;
  return m.drives().change_directory(p);
}

int file_exists(host::Machine& m, const Bytes& name) {
  Bytes n = until_nul(name);
  if (n.empty()) return 0;
  return m.drives().file_exists(n) ? -1 : 0;
}

std::uint8_t read_key(host::Machine& m, const Bytes& allowed) {
  for (;;) {
    host::Key k = m.wait_key();
    if (k.ch == 0) continue;
    std::uint8_t c = k.ch;
    if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 32);
    if (allowed.empty() || allowed.find(static_cast<char>(c)) != Bytes::npos) return c;
    // Without a keyboard left no allowed key can come: Esc ends the wait.
    if (c == host::key::kEsc && m.keyboard_ended()) return c;
  }
}

void write_video(host::Machine& m, const Bytes& text, int row, int column, int attribute, int page, bool no_snow) {
  (void)no_snow;  // there is no retrace to wait for
  if (text.empty()) return;
  host::TextScreen& s = m.screen();
  long offset = ((static_cast<long>(row) - 1) * s.bios_columns() + (column - 1)) * 2;
  if (s.bios_crtc_port() != host::TextScreen::kMonoCrtc) offset += static_cast<long>(page) * s.bios_page_length();
  for (unsigned char c : text) {
    if (offset >= 0) {
      s.poke(static_cast<std::size_t>(offset), c);
      s.poke(static_cast<std::size_t>(offset) + 1, static_cast<std::uint8_t>(attribute & 0xFF));
    }
    offset += 2;
  }
}

int screen_rows(const host::Machine& m) {
  const host::TextScreen& s = m.screen();
  int rows = (s.bios_page_length() / s.bios_columns()) / 2;
  return rows > 25 ? rows - 1 : rows;
}

int printer_ready(host::Machine& m, int port) {
  // Ports other than 1..3 are not asked: their status is taken as 02h.
  constexpr std::uint8_t kUnaskedPort = 0x02;
  constexpr std::uint8_t kNotReady = host::lpt::kTimeout | host::lpt::kIoError | host::lpt::kPaperOut;
  const std::uint8_t status = (port >= 1 && port <= 3) ? m.devices().printer_status(port) : kUnaskedPort;
  return (status & kNotReady) ? 0 : -1;
}

int trim_blanks(Bytes& text, TrimMode mode) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  const int bits = static_cast<int>(mode);
  std::size_t length = text.size();
  if (bits & static_cast<int>(TrimMode::Trailing)) {
    while (length > 0 && blank(text[length - 1])) --length;
  }
  if (bits & static_cast<int>(TrimMode::Leading)) {
    std::size_t first = 0;
    while (first < length && blank(text[first])) ++first;
    std::copy(text.begin() + static_cast<long>(first), text.begin() + static_cast<long>(length), text.begin());
    length -= first;
  }
  return static_cast<int>(length);
}

void translate(Bytes& text, const Table& table) {
  for (char& c : text) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

void upper_case(Bytes& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
}

Bytes right_trim(const Bytes& text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return text.substr(0, n);
}

std::uint8_t screen_attribute(int foreground, int background) {
  return static_cast<std::uint8_t>(make_attribute(foreground, background) & 0xFF);
}

Bytes current_drive(host::Machine& m) {
  Bytes drive = "?:";
  current_drive_letter(m, drive);
  return drive;
}

bool exists(host::Machine& m, const Bytes& name) { return file_exists(m, name) != 0; }

bool printer_is_ready(host::Machine& m, int port) { return printer_ready(m, port) != 0; }

namespace {

Bytes kept(Bytes text, TrimMode mode) {
  const int n = trim_blanks(text, mode);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

}  // namespace

Bytes trimmed(const Bytes& text) { return kept(text, TrimMode::Both); }
Bytes trimmed_right(const Bytes& text) { return kept(text, TrimMode::Trailing); }

}  // namespace bv
