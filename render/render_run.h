#pragma once
// One bvrender run: read the stream as it comes, choose the printer, print
// its pages onto the outputs as they end, report on standard error.
// Returns the exit status: 0 the pages were written; 1 nothing could be
// (the input unreadable, an output refused or not written, a font missing);
// 2 pages were written but the job was not drawn whole (the page bound was
// reached).
#include <functional>
#include <string>

#include "render/byte_source.h"
#include "render/command_line.h"

namespace bv::render {

// What a front end adds to a run: copies of every sheet, as a printer's copy
// count makes them (each sheet that many times before the next), and a call
// once a sheet is on the outputs with all its copies.
struct SheetCopies {
  int copies = 1;
  std::function<void(int sheet, int copies)> sheet_done;
};

// Opens INPUT (or standard input) and the outputs the options name.
int run_render(const RenderOptions& options, std::string& report, const SheetCopies& sheets = {});

// The same over a stream that is open already: a front end hands in its
// input and names the outputs ("-" puts the PDF on standard output).
// `read_failure`, when it is set by the time the stream ends, is why the
// stream could not be read on.
int render_stream(const RenderOptions& options, ByteSource& stream, const std::string& input_name,
                  const std::string& read_failure, std::string& report, const SheetCopies& sheets = {});

}  // namespace bv::render
