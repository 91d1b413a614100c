#pragma once
// Text windows on laser printers: each window printed in one go before the
// grid rows of its strip, word-wrapped by the driver's proportional widths,
// placed by absolute positions, moved down line by line by its font's line
// height, left-aligned, right-aligned (first byte 10h) or justified with
// letter spacing (first byte 1Dh). A window whose text begins with 08h is a
// file-inclusion window.
#include <optional>

#include "print/io/file_access.h"
#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/page/row_cache.h"
#include "print/page/strip.h"
#include "print/screen/message_line.h"
#include "print/state/outcome.h"

namespace bv::print {

// The message line shows the number of each window as it goes out; a
// window's strings are kept in rows and sent again for every later form. The end
// of reading the last file-inclusion window's file whose reading began;
// nothing when none did.
std::optional<LoadEnd> laser_window_pass(const JobSetup& job, const Strip& strip, OutputChannel& out,
                                         MessageLine& messages, FileAccess& files, RowCache& rows);

// The letter-spaced bytes of a justified line: the extra room spread over the
// gaps between its bytes as relative moves, the last gaps one unit wider.
// Nothing to spread (a single byte, no room, or a line wider than the window)
// leaves the line as it is.
Bytes letter_spaced(const Driver& driver, const Bytes& translated, long gaps, long extra);

}  // namespace bv::print
