#pragma once
// The machine-level routines of the three programs: direct video writes, the
// filtered key read, file and directory tests that never show a DOS prompt,
// printer status, screen height and in-place string operations. They keep
// the DOS conventions (truth as -1 and 0, results written into the caller's
// variables, modes as bits) and are tested as such; the programs call them
// through the forms at the end of this file, which say the same as values.
// Each routine takes the one part of the machine it uses (the drives, the
// devices, the screen, the console), so a step calls it with the parts it holds.
#include <array>
#include <cstdint>
#include <string>

#include "common/bytes.h"
#include "host/console.h"
#include "host/devices.h"
#include "host/drives.h"
#include "host/text_screen.h"

namespace bv {

using Table = std::array<std::uint8_t, 256>;  // table[c] replaces c

// The result can exceed 255 for a background above 15; video writes take its low byte.
int make_attribute(int foreground, int background);

// "A" + the current drive number: "?:" becomes "C:".
void current_drive_letter(const host::Drives& drives, Bytes& text);
// DOS 47h into a buffer of at least 64 bytes; returns the length (0 on failure
// or a short buffer). The path is without drive and leading "\".
int current_directory(const host::Drives& drives, Bytes& buffer);
void select_drive(host::Drives& drives, const Bytes& drive);
// 0 on success, 2 for an empty path, else the DOS error code.
int change_directory(host::Drives& drives, const Bytes& path);
// 0 when the name is missing, else -1: a file or device that opens for
// reading, or a name that is there and whose open reports why it cannot be
// read. The name is taken up to a 00h byte.
int file_exists(const host::Drives& drives, const Bytes& name);
// Waits for a key with a character (upper-cased) in allowed (any when empty);
// keys without a character (the function and cursor keys) are passed over.
std::uint8_t read_key(const host::Console& console, const Bytes& allowed = {});
void write_video(host::TextScreen& screen, const Bytes& text, int row, int column, int attribute, int page,
                 bool no_snow);
int screen_rows(const host::TextScreen& screen);
// -1 when the printer on port 1..3 is ready (any other port is always ready).
int printer_ready(host::Devices& devices, int port);
// The mode's bits: bit 1 drops trailing blanks (bytes <= 32), bit 0 moves the
// text past its leading blanks to the start. The text keeps its length; the
// kept length is returned.
enum class TrimMode { None = 0, Leading = 1, Trailing = 2, Both = 3 };
int trim_blanks(Bytes& text, TrimMode mode);
void translate(Bytes& text, const Table& table);
void upper_case(Bytes& text);
// Without trailing 00h and blanks.
Bytes right_trim(const Bytes& text);

// The programs' forms of the routines above.

// The attribute byte a foreground and background give (the low byte of
// make_attribute, which video memory takes).
std::uint8_t screen_attribute(int foreground, int background);
// "C:" for drive C.
Bytes current_drive(const host::Drives& drives);
// The file-exists routine: the name can be opened for reading (or is there
// and its open would say why not).
bool exists(const host::Drives& drives, const Bytes& name);
// The printer on LPT port 1..3 reports ready; any other port always does.
bool printer_is_ready(host::Devices& devices, int port);
// Without leading and trailing blanks (bytes <= 32): the common way of cutting
// names.
Bytes trimmed(const Bytes& text);
// Without trailing blanks (bytes <= 32).
Bytes trimmed_right(const Bytes& text);
// With the letters a to z in upper case.
Bytes upper_cased(Bytes text);

}  // namespace bv
