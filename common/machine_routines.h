#pragma once
// The machine-level routines of the three programs: direct video writes, the
// filtered key read, file and directory tests that never show a DOS prompt,
// printer status, screen height and in-place string operations.
#include <array>
#include <cstdint>
#include <string>

#include "common/bytes.h"
#include "host/machine.h"

namespace bv {

using Table = std::array<std::uint8_t, 256>;  // table[c] replaces c

// The result can exceed 255 for a background above 15; video writes take its low byte.
int make_attribute(int foreground, int background);

// "A" + the current drive number: "?:" becomes "C:".
void current_drive_letter(host::Machine& m, Bytes& text);
// DOS 47h into a buffer of at least 64 bytes; returns the length (0 on failure
// or a short buffer). The path is without drive and leading "\".
int current_directory(host::Machine& m, Bytes& buffer);
void select_drive(host::Machine& m, const Bytes& drive);
// 0 on success, 2 for an empty path, else the DOS error code.
int change_directory(host::Machine& m, const Bytes& path);
// 0 when the name is missing, else -1: a file or device that opens for
// reading, or a name that is there and whose open reports why it cannot be
// read. The name is taken up to a 00h byte.
int file_exists(host::Machine& m, const Bytes& name);
// Waits for a key with a character (upper-cased) in allowed (any when empty).
std::uint8_t read_key(host::Machine& m, const Bytes& allowed);
void write_video(host::Machine& m, const Bytes& text, int row, int column, int attribute, int page, int no_snow);
int screen_rows(const host::Machine& m);
// -1 when the printer on port 1..3 is ready (any other port is always ready).
int printer_ready(host::Machine& m, int port);
// Mode 2 drops trailing blanks (bytes <= 32), mode 1 moves the text past its
// leading blanks to the start; the text keeps its length, the kept length is
// returned.
int trim_blanks(Bytes& text, int mode);
void translate(Bytes& text, const Table& table);
void upper_case(Bytes& text);
// Without trailing 00h and blanks.
Bytes right_trim(const Bytes& text);
// trim_blanks(mode 3) and take the kept bytes: the common way of cutting names.
Bytes trimmed(const Bytes& text);

}  // namespace bv
