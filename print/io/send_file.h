#pragma once
// A file copied to the printer unchanged: 512-byte blocks, each sent as one
// string, then the last piece. Used for soft fonts and file-inclusion
// windows.
#include "print/io/file_access.h"
#include "print/io/output_channel.h"
#include "print/io/reading.h"

namespace bv::print {

// Reads under the error trap, as part of the reading; after a cancelled disk
// error the rest of the file is not read (and the reading is cancelled). Esc
// stops the sending (send drops everything after it), not the reading.
void send_file(FileAccess& files, Reading& reading, const Bytes& name, OutputChannel& out);

}  // namespace bv::print
