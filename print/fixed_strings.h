#pragma once
// The print program's own bytes and texts, beside whatever the printer driver
// supplies and the system's vocabulary in common/: the few sequences it sends
// itself, the message numbers with their texts and the status texts of the
// message line.
#include <cstdint>

#include "common/bytes.h"
#include "common/printer_bytes.h"

namespace bv::print::fixed {

// Sequences the print engine sends on its own.
inline const Bytes kEscBang{printer_bytes::kEsc, '!'};  // Epson master select: kind 7 toggles with it
// ESC "F" ESC "2": emphasised off, line spacing 1/6 inch.
inline const Bytes kDotStripReset{printer_bytes::kEsc, 'F', printer_bytes::kEsc, '2'};
inline const Bytes kSoftFontSelect = printer_bytes::kEsc + Bytes("(88X");  // PCL: font 88 as the primary font
inline const Bytes kLaserColumnMove = printer_bytes::kEsc + Bytes("&a");   // PCL: ESC "&a" n "C" moves to column n
inline const Bytes kLaserColumnMoveEnd = "C";

// Unmarked text on the dot-matrix path is in attribute 7, the data-field font.
inline constexpr int kDotMatrixDefaultAttribute = 7;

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
inline Bytes output_is_input(const Bytes& name) { return "Output (" + name + ") Is An Input File"; }
inline Bytes included_file_is_output(const Bytes& name) { return "Included File (" + name + ") Is The Output"; }
inline const Bytes kVidMissingLine = "[302] File FORM.VID Not Found - cannot continue";

// Texts of the message line.
inline const Bytes kLoading = "Loading";
inline const Bytes kPrinting = "Printing";
inline const Bytes kAbortPrinting = "[ESC] to Abort Printing";
inline const Bytes kDownloading = "Downloading ";
inline const Bytes kWaitingForCommand = "Waiting for the printer command - [ESC] to stop waiting";
// Said on standard error when a signal ends the program while it prints; the
// second when the output is a disk file that then holds every whole form.
inline const Bytes kCutShortBySignal = "Printing cut short by a signal: the form being printed was not sent whole";
inline const Bytes kCutShortBySignalWholeForms =
    "Printing cut short by a signal: every form printed whole is in the file, the form being printed is not";
// The same once every form was sent, while FORM.CFG is rewritten (/FO).
inline const Bytes kSettingsNotWrittenBySignal =
    "Ended by a signal after every form was sent: FORM.CFG was left as it was";
inline const Bytes kSettingsWrittenBySignal =
    "Ended by a signal after every form was sent: FORM.CFG holds the new settings";
inline const Bytes kRowStatusPicture = "Printing line ###/###  (Form ####)";
inline const Bytes kWindowStatusPicture = "Printing text window ###  ";
inline const Bytes kFieldStatusPicture = "Printing data field ###  ";

// Columns of the message line where its texts start.
inline constexpr int kBusyWordColumn = 70;
inline constexpr int kRowStatusColumn = 35;  // character and dot-matrix paths
inline constexpr int kLaserStatusColumn = 30;

}  // namespace bv::print::fixed
