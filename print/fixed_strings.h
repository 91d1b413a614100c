#pragma once
// The print program's own bytes and texts, beside whatever the printer driver
// supplies: the few sequences it sends or looks for itself, the codes of the
// form's text windows, the message numbers with their texts and the status
// texts of the message line.
#include <cstdint>

#include "common/bytes.h"

namespace bv::print::fixed {

// Bytes the print engine sends on its own.
inline const Bytes kCr = "\r";
inline const Bytes kCrLf = "\r\n";
inline const Bytes kEscBang = "\x1b!";                   // Epson master select: kind 7 toggles with it
inline const Bytes kDotStripReset = "\x1b\x46\x1b\x32";  // ESC "F" ESC "2": emphasised off, line spacing 1/6 inch
inline const Bytes kSoftFontSelect = "\x1b(88X";         // PCL: the font with identifier 88 as primary font
inline const Bytes kLaserColumnMove = "\x1b&a";          // PCL: ESC "&a" n "C" moves to column n
inline const Bytes kLaserColumnMoveEnd = "C";

inline constexpr std::uint8_t kEsc = 27;  // the key that aborts printing, and the escape byte
inline constexpr std::uint8_t kBlank = 0x20;
inline constexpr std::uint8_t kWindowAnchor = 0x7F;  // the grid cell a text window is anchored at

// Where a field or window line may be broken: " *+/-=:;" and 00h.
inline const Bytes kBreakSet = Bytes(" *+/-=:;\0", 9);
inline bool in_break_set(std::uint8_t c) { return kBreakSet.find(static_cast<char>(c)) != Bytes::npos; }

// The codes a text window's text uses for its own layout: a first byte 08h
// makes it a file-inclusion window, 10h right-aligns it, 1Dh justifies it
// (laser printers); 19h anywhere ends a line. A window whose text begins with
// any byte below 20h is printed by the laser path only.
inline constexpr std::uint8_t kWindowInclusion = 0x08;
inline constexpr std::uint8_t kWindowRightAlign = 0x10;
inline constexpr std::uint8_t kWindowLineBreak = 0x19;
inline constexpr std::uint8_t kWindowJustify = 0x1D;
inline constexpr std::uint8_t kFirstTextByte = 0x20;

// Grid markers with a meaning beyond "attribute n": marker 15 is attribute 1
// with the second attribute (pair 11), marker 240 is the soft font; text
// without a marker takes attribute 4 (7 on the dot-matrix path).
inline constexpr int kSecondAttributeMarker = 15;
inline constexpr int kSoftFontMarker = 240;
inline constexpr int kDefaultAttribute = 4;
inline constexpr int kDotMatrixDefaultAttribute = 7;
inline constexpr int kSecondAttributeWindow = 7;  // window type 7: attribute 1 with pair 11

// Numbered messages on the message line.
enum class Message : int {
  PrinterNotReady = 99,  // also "Out of Paper"
  DiskNotReady = 71,
  MediaError = 72,
  InvalidDataPath = 401,  // also "Bad Path Name"
  FileNotFound = 402,
  BadFileName = 403,
  WindowFileNotFound = 405,
};

inline const Bytes kPrinterNotReadyCheck = "Printer NOT Ready - [\x11\xC4\xD9] - Retry, [Esc] - Cancel";
inline const Bytes kPrinterNotReady = "\xAE\xAE\xAE Printer Not Ready \xAF\xAF\xAF";
inline const Bytes kOutOfPaper = "\xAE\xAE\xAE Out of Paper \xAF\xAF\xAF";
inline const Bytes kBadFileName = "\xAE\xAE\xAE Bad File Name \xAF\xAF\xAF";
inline const Bytes kDiskNotReady = "\xAE\xAE\xAE Disk Not Ready \xAF\xAF\xAF";
inline const Bytes kMediaError = "\xAE\xAE\xAE Media Error \xAF\xAF\xAF";
inline const Bytes kBadPathName = "\xAE\xAE\xAE Bad Path Name \xAF\xAF\xAF";
inline const Bytes kInvalidDataPath = "Invalid Data Path";
inline Bytes file_not_found(const Bytes& name) { return "File (" + name + ") Not Found"; }
inline Bytes output_is_input(const Bytes& name) { return "Output (" + name + ") Is An Input File"; }
inline const Bytes kVidMissingLine = "[302] File FORM.VID Not Found - cannot continue";

// Texts of the message line.
inline const Bytes kInitializing = "Initializing...";
inline const Bytes kLoading = "Loading";
inline const Bytes kPrinting = "Printing";
inline const Bytes kAbortPrinting = "[ESC] to Abort Printing";
inline const Bytes kDownloading = "Downloading ";
inline const Bytes kWaitingForCommand = "Waiting for the printer command - [ESC] to stop waiting";
inline const Bytes kRowStatusPicture = "Printing line ###/###  (Form ####)";
inline const Bytes kWindowStatusPicture = "Printing text window ###  ";
inline const Bytes kFieldStatusPicture = "Printing data field ###  ";

// Columns of the message line where its texts start.
inline constexpr int kInitializingColumn = 35;
inline constexpr int kBusyWordColumn = 70;
inline constexpr int kRowStatusColumn = 35;  // character and dot-matrix paths
inline constexpr int kLaserStatusColumn = 30;

}  // namespace bv::print::fixed
