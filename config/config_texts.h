/*
 * Holds the fixed wording of the menu and its dialogs as constant byte strings. Some are shown as
 * they stand, some are pieces joined around a value, and the driver list's lines are pictures
 * filled in by format_picture.
 */
#pragma once
// The configuration program's own texts, in code page 437.
#include <cstdint>

#include "common/bytes.h"

namespace bv::config::texts {

inline const Bytes kFormVidMissing = "Configuration File FORM.VID Not Found - cannot continue";

// The prompt line.
inline const Bytes kChooseMonitorType = "Choose Monitor Type => ";
inline const Bytes kStoringScreen = "Storing Screen Configuration...";
inline const Bytes kEnterDataPath = "Enter Default Data Path => ";
// AEh and AFh are the double angle marks of code page 437. The blank after each run also ends the
// hex escape, which would otherwise take in a following hex digit.
inline const Bytes kInvalidDataPath = "  \xAE\xAE\xAE Invalid Data Path \xAF\xAF\xAF  ";
inline const Bytes kSavingDataPath = "Saving Data Path...";
inline const Bytes kChooseDevice = "Choose Device for Output => ";
inline const Bytes kEnterFileName = "Enter Output File Name => ";
inline const Bytes kSavingDevice = "Saving Output Device...";
inline const Bytes kChooseWidth = "Choose Carriage Width => ";
inline const Bytes kSavingWidth = "Saving Carriage Width...";
inline const Bytes kChoosePrinter = "Choose Printer Type ([Return] to select  [Esc] to abort)";
inline const Bytes kSavingPrinter = "Saving Printer Type...";
inline const Bytes kEnterRole = "Enter # for line to change => ";
// "&" takes the role's name; character 17 and "─┘" draw the Enter key.
inline const Bytes kEnterForeground = "Enter & Foreground Color (or \x11\xC4\xD9 to skip) ";
inline const Bytes kEnterBackground = "Enter & Background Color (or \x11\xC4\xD9 to skip) ";

// A save that failed: the file, why, and the key wait.
inline const Bytes kNotSavedStart = "\xAE\xAE\xAE ";
inline const Bytes kNotSavedMiddle = " Not Saved - ";
inline const Bytes kNotSavedEnd = " \xAF\xAF\xAF  [any key to continue]";

// The output device list.
inline const Bytes kOutputDevices = "    Output Devices:";
inline const Bytes kParallelEntry = "    # - LPT#:";
inline const Bytes kSerialEntry = "    # - COM#:";
inline const Bytes kDiskFileEntry = "    # - Disk File";
inline const Bytes kCurrentDevice = "Currently selected device is ";

inline const Bytes kCurrentWidth = "Currently selected width is ### columns.";

// The driver chooser.
inline const Bytes kDriverExtension = ".DRV";
inline const Bytes kAvailableDrivers = "Available Printer Drivers:";
// The extension goes between the two pieces: .DRV gives "No .DRV files available."
inline const Bytes kNoFilesStart = "No ";
inline const Bytes kNoFilesEnd = " files available.";
// The name field is 12 characters wide, backslashes included, to fit the longest name the search
// returns. Written from column 1, the two leading blanks put the name at column 3.
inline const Bytes kDriverLine = "  \\          \\ - \\                                                   \\";
// Written from column 2, the single leading blank also puts the name at column 3, exactly over the
// one in kDriverLine; change both together.
inline const Bytes kDriverHighlight = " \\          \\ ";
inline const Bytes kCurrentPrinter = "Current printer is ";

// The colour editor.
inline const Bytes kChartLabel = "# --";
inline const Bytes kChartCell = " ## ";
inline const Bytes kSampleLine = "\\             \\Fore - ## Back - ##";
inline const Bytes kSampleDots = ".........";
inline const Bytes kColourScreenFile = "form.col";

}  // namespace bv::config::texts
