/*
 * Carries one job from its input to the finished pages and gathers the messages and exit status on
 * the way. run_render opens the input and wraps it in a ByteSource whose read errors become an end
 * of stream plus a text in read_failure; render_stream picks the language, opens the surface and
 * lets the language's printer pull bytes. The printer hands each page to a callback, which writes
 * its copies and answers whether to go on. Since a read error looks like an ordinary end,
 * read_failure has to be checked before the job is taken as complete.
 */
#include "render/render_run.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "host/pending_file.h"
#include "host/runtime_error.h"
#include "host/stream_input.h"
#include "render/escp_printer.h"
#include "render/font_library.h"
#include "render/output_names.h"
#include "render/page_surface.h"
#include "render/pcl_printer.h"
#include "render/printer_language.h"
#include "render/text_printer.h"

namespace bv::render {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLookAhead = 64 * 1024;
// Progress is shown once a job has taken this long, and then this often.
constexpr auto kLongJob = std::chrono::seconds(2);
constexpr auto kProgressEvery = std::chrono::milliseconds(250);

// The host's reason without the name it starts with.
std::string reason_for(const host::RuntimeError& error, const std::string& name) {
  // For the name "a.prn", "a.prn: no access" becomes "no access", as the callers' messages give
  // the name themselves. A text that starts otherwise is kept whole.
  const std::string what = error.what();
  const std::string named = name + ": ";
  return what.starts_with(named) ? what.substr(named.size()) : what;
}

// The printer the command line names, or the one the stream's head tells.
LanguageChoice printer_of(PrinterChoice choice, std::string_view head) {
  // A named printer counts as told without looking at the stream. Its reason is not filled in
  // here, and render_stream prints one only for an automatic choice or an untold language.
  LanguageChoice named;
  named.told = true;
  switch (choice) {
    case PrinterChoice::Pcl: named.language = PrinterLanguage::Pcl; return named;
    case PrinterChoice::Escp: named.language = PrinterLanguage::Escp; return named;
    case PrinterChoice::Escp24:
      named.language = PrinterLanguage::Escp;
      named.model = DotMatrixModel::Epson24Pin;
      return named;
    case PrinterChoice::Ibm:
      named.language = PrinterLanguage::Escp;
      named.model = DotMatrixModel::Ibm;
      return named;
    case PrinterChoice::Text: named.language = PrinterLanguage::Text; return named;
    case PrinterChoice::Automatic: break;
  }
  return choose_language(head);
}

void report_skipped(const SkipLog& skipped, bool verbose, std::string& report) {
  if (skipped.total() == 0) return;
  report += "bvrender: " + std::to_string(skipped.total()) + " command" + (skipped.total() == 1 ? "" : "s") +
            " passed over without being drawn" + (verbose ? ":" : " (--verbose lists them)") + "\n";
  if (!verbose) return;
  // Names are padded to 24 characters so that the counts line up: "control code 1Ah" has 16 and
  // gets 8 spaces. A longer name still gets one. Entries without bytes, such as dropped marks,
  // show the count alone.
  for (const auto& [name, entry] : skipped.entries())
    report += "  " + name + std::string(name.size() < 24 ? 24 - name.size() : 1, ' ') + std::to_string(entry.count) +
              (entry.bytes > 0 ? " (" + std::to_string(entry.bytes) + " bytes)" : "") + "\n";
}

// What a signal that ends the run leaves: said on standard error.
std::string signal_note(const RenderOptions& options, int pages_written) {
  // Composed ahead of time and handed to the host, so the text describes the state as of the last
  // update. The PNG part depends on the page count and must be renewed as pages are written; the
  // PDF part does not.
  std::string note = "bvrender: stopped by a signal: ";
  if (options.pdf_path == "-")
    note += "the PDF on standard output is cut short";
  else if (!options.pdf_path.empty())
    note += "nothing was written to " + options.pdf_path;
  if (!options.png_pattern.empty()) {
    if (!options.pdf_path.empty()) note += "; ";
    note += pages_written == 0 ? "no PNG page was written"
                               : "the PNG pages up to " + png_name(options.png_pattern, pages_written) +
                                     " are whole, no later page was written";
  }
  return note;
}

// A line on a terminal's standard error that the next one overwrites.
class Progress {
 public:
  Progress() : shown_(host::standard_error_is_terminal()), started_(Clock::now()) {}
  void page_done(int pages) {
    if (!shown_) return;
    const Clock::time_point now = Clock::now();
    // Both conditions must pass: short jobs show nothing, and long ones redraw at most four times
    // a second.
    if (now - started_ < kLongJob || now - last_ < kProgressEvery) return;
    last_ = now;
    std::fprintf(stderr, "\rbvrender: %d pages drawn", pages);
    written_ = true;
  }
  ~Progress() {
    // Blanks the line when render_stream returns, so that the report its caller receives does not
    // land behind a leftover count.
    if (written_) std::fputs("\r                                        \r", stderr);
  }

 private:
  bool shown_;
  bool written_ = false;
  Clock::time_point started_;
  Clock::time_point last_{};
};

}  // namespace

int render_stream(const RenderOptions& options, ByteSource& stream, const std::string& input_name,
                  const std::string& read_failure, std::string& report, const SheetCopies& sheets) {
  const auto cannot_read = [&]() {
    report += "bvrender: cannot read " + input_name + (read_failure.empty() ? "" : " (" + read_failure + ")") + "\n";
    return 1;
  };
  // The head of the stream tells its printer when none is named (a pipe's
  // first page is drawn once that much has come, or the stream has ended); a
  // stream that cannot be read at all is found before any output is touched.
  const std::string_view head =
      options.printer == PrinterChoice::Automatic ? stream.look(kLookAhead) : std::string_view{};
  // Peeking forces a first read even when the printer was named, so that read_failure is already
  // set for an input that fails at once.
  if (stream.peek() < 0 && !read_failure.empty()) return cannot_read();
  const auto failed = [&report](const Failure& failure) {
    report += failure.message + "\n";
    return 1;
  };
  // Must outlive the setup and the surface, which are both given this library.
  Result<FontLibrary> fonts = FontLibrary::open();
  if (!fonts.ok()) return failed(fonts.failure());
  const LanguageChoice printer = printer_of(options.printer, head);
  if (!printer.told) {
    report += "bvrender: the printer language cannot be told (" + printer.reason + "); --printer names it\n";
    return 1;
  }
  if (options.printer == PrinterChoice::Automatic)
    report += std::string("bvrender: printing as ") + language_name(printer.language) + " (" + printer.reason + ")\n";
  PrinterSetup setup;
  setup.paper = options.paper;
  setup.fonts = &fonts.value();
  setup.dot_matrix = printer.model;
  setup.top_margin = options.top_margin * kUnitsPerInch;

  // Handlers and note are in place before the outputs are opened, so a signal during opening
  // already has its message. The returns below clear the note again.
  host::install_unfinished_output_handlers();
  host::set_unfinished_output_note(signal_note(options, 0));
  Result<PageSurface> opened =
      PageSurface::open(OutputPlan{options.pdf_path, options.png_pattern, options.dpi}, fonts.value());
  if (!opened.ok()) {
    host::set_unfinished_output_note("");
    return failed(opened.failure());
  }
  PageSurface& surface = opened.value();

  SkipLog skipped;
  std::optional<Failure> failure;
  bool bound_reached = false;
  Progress progress;
  int sheets_done = 0;
  // After a page that could not be written, or past the page bound, the
  // printer stops reading.
  const PageOutput output = [&](const Page& page) {
    // Tested when a further page arrives, so a job that exactly fills the bound ends normally.
    // With a bound of 3 and single copies, the third page is written and a fourth sets
    // bound_reached.
    if (surface.pages() >= options.max_pages) {
      bound_reached = true;
      return false;
    }
    // Counted once a sheet, however many copies of it are made.
    if (page.dropped > 0) skipped.drop("marks past a full page", page.dropped);
    // The first failed copy ends the loop, and the false returned below then stops the printer.
    // sheet_done is called only for a sheet whose copies were all added.
    for (int copy = 0; copy < sheets.copies && !failure; ++copy) failure = surface.add_page(page);
    if (!options.png_pattern.empty()) host::set_unfinished_output_note(signal_note(options, surface.pages()));
    progress.page_done(surface.pages());
    if (!failure && sheets.sheet_done) sheets.sheet_done(++sheets_done, sheets.copies);
    return !failure;
  };
  switch (printer.language) {
    case PrinterLanguage::Pcl: print_pcl(stream, setup, output, skipped); break;
    case PrinterLanguage::Escp: print_escp(stream, setup, output, skipped); break;
    case PrinterLanguage::Text: print_text(stream, setup, output, skipped); break;
  }
  // Comes before the empty-stream case, so that an input that broke off is not reported as one
  // that printed nothing. A failed output takes precedence over a failed input.
  if (!failure && !read_failure.empty()) {
    host::set_unfinished_output_note("");
    return cannot_read();
  }
  if (!failure && surface.pages() == 0) {
    // A PDF needs a page: the sheet comes out blank.
    report += "bvrender: the stream printed nothing; the output is one blank page\n";
    Page blank;
    const SheetSize sheet = sheet_size(options.paper);
    blank.width = sheet.width;
    blank.height = sheet.height;
    failure = surface.add_page(blank);
    if (!failure && sheets.sheet_done) sheets.sheet_done(1, 1);
  }
  // The note stays set until finish has returned, because a signal during it would still leave the
  // output incomplete.
  if (!failure) failure = surface.finish();
  host::set_unfinished_output_note("");
  if (failure) return failed(*failure);
  if (options.verbose)
    report += "bvrender: " + std::to_string(surface.pages()) + (surface.pages() == 1 ? " page\n" : " pages\n");
  report_skipped(skipped, options.verbose, report);
  int status = 0;
  if (bound_reached) {
    report += "bvrender: stopped after " + std::to_string(surface.pages()) +
              " pages (--max-pages); the rest of the stream was not read\n";
    status = 2;
  }
  // A stream read in a language it was not made for passes much over.
  const std::uint64_t read = stream.position();
  // More than a tenth of the bytes read must have been passed over: of 1000 bytes, 100 are
  // accepted and 101 give status 2. Dropped marks carry no bytes and do not count here. Testing
  // read first avoids a division by zero.
  if (read > 0 && skipped.bytes() * 10 > read) {
    report += "bvrender: " + std::to_string(skipped.bytes() * 100 / read) + " % of the stream (" +
              std::to_string(skipped.bytes()) + " of " + std::to_string(read) +
              " bytes) was passed over without being drawn: the pages may not be what the printer would print\n";
    status = 2;
  }
  return status;
}

int run_render(const RenderOptions& options, std::string& report, const SheetCopies& sheets) {
  const bool standard_input = options.input.empty() || options.input == "-";
  const std::string input_name = standard_input ? "standard input" : options.input;
  std::optional<host::StreamInput> input;
  try {
    input = host::StreamInput::open(options.input);
  } catch (const host::RuntimeError& error) {
    report += "bvrender: cannot read " + input_name + " (" + reason_for(error, input_name) + ")\n";
    return 1;
  }
  // Checked before render_stream opens any output, as writing to the input's own file would
  // destroy what is still to be read.
  if (const std::optional<host::FileId> file = input->file())
    if (const std::optional<std::string> refusal = output_naming_input(options, *file)) {
      report += *refusal + "\n";
      return 1;
    }
  std::string read_failure;
  // Turns a host exception into an end of stream and keeps the reason. Later calls return 0
  // without reading again, so the first reason stands. The lambda refers to input and
  // read_failure, which therefore must live as long as the stream.
  ByteSource stream([&](char* buffer, std::size_t room) -> std::size_t {
    if (!read_failure.empty()) return 0;
    try {
      return input->read_some(buffer, room);
    } catch (const host::RuntimeError& error) {
      read_failure = reason_for(error, input_name);
      return 0;
    }
  });
  return render_stream(options, stream, input_name, read_failure, report, sheets);
}

}  // namespace bv::render
