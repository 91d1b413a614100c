#include "render/render_run.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "render/escp_printer.h"
#include "render/font_library.h"
#include "render/page_surface.h"
#include "render/pcl_printer.h"
#include "render/printer_language.h"
#include "render/text_printer.h"

namespace bv::render {

namespace {

std::optional<std::string> read_input(const std::string& input) {
  if (input.empty() || input == "-") {
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, got);
    if (std::ferror(stdin)) return std::nullopt;
    return bytes;
  }
  std::ifstream file(input, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

PrinterLanguage language_of(PrinterChoice choice, const std::string& stream, std::string& report) {
  switch (choice) {
    case PrinterChoice::Pcl: return PrinterLanguage::Pcl;
    case PrinterChoice::Escp:
    case PrinterChoice::Escp24:
    case PrinterChoice::Ibm: return PrinterLanguage::Escp;
    case PrinterChoice::Text: return PrinterLanguage::Text;
    case PrinterChoice::Automatic: break;
  }
  const PrinterLanguage language = detect_language(stream);
  report += std::string("bvrender: printing as ") + language_name(language) + "\n";
  return language;
}

DotMatrixModel model_of(PrinterChoice choice, const std::string& stream, std::string& report) {
  switch (choice) {
    case PrinterChoice::Escp24: return DotMatrixModel::Epson24Pin;
    case PrinterChoice::Ibm: return DotMatrixModel::Ibm;
    case PrinterChoice::Automatic: break;
    default: return DotMatrixModel::Epson9Pin;
  }
  const DotMatrixModel model = detect_dot_matrix_model(stream);
  report += model == DotMatrixModel::Ibm ? "bvrender: with IBM Proprinter line spacing\n"
                                         : "bvrender: with 9-pin line spacing (--printer escp24 for 24 pins)\n";
  return model;
}

void report_skipped(const SkipLog& skipped, bool verbose, std::string& report) {
  if (skipped.total() == 0) return;
  report += "bvrender: " + std::to_string(skipped.total()) + " command" + (skipped.total() == 1 ? "" : "s") +
            " passed over without being drawn" + (verbose ? ":" : " (--verbose lists them)") + "\n";
  if (!verbose) return;
  for (const auto& [name, count] : skipped.counts())
    report += "  " + name + std::string(name.size() < 24 ? 24 - name.size() : 1, ' ') + std::to_string(count) + "\n";
}

}  // namespace

int run_render(const RenderOptions& options, std::string& report) {
  const std::optional<std::string> stream = read_input(options.input);
  if (!stream) {
    report += "bvrender: cannot read " + options.input + "\n";
    return 1;
  }
  const auto failed = [&report](const Failure& failure) {
    report += failure.message + "\n";
    return 1;
  };
  Result<FontLibrary> fonts = FontLibrary::open();
  if (!fonts.ok()) return failed(fonts.failure());
  Result<PageSurface> opened =
      PageSurface::open(OutputPlan{options.pdf_path, options.png_pattern, options.dpi}, fonts.value());
  if (!opened.ok()) return failed(opened.failure());
  PageSurface& surface = opened.value();

  PrinterSetup setup;
  setup.paper = options.paper;
  setup.fonts = &fonts.value();
  SkipLog skipped;
  // After a page that could not be written the printer reads on, but no
  // page goes out any more.
  std::optional<Failure> failure;
  const PageOutput output = [&surface, &skipped, &failure](const Page& page) {
    if (failure) return;
    if (page.dropped > 0) skipped.skip("marks past a full page", page.dropped);
    failure = surface.add_page(page);
  };
  switch (language_of(options.printer, *stream, report)) {
    case PrinterLanguage::Pcl: print_pcl(*stream, setup, output, skipped); break;
    case PrinterLanguage::Escp:
      setup.dot_matrix = model_of(options.printer, *stream, report);
      print_escp(*stream, setup, output, skipped);
      break;
    case PrinterLanguage::Text: print_text(*stream, setup, output, skipped); break;
  }
  if (!failure && surface.pages() == 0) {
    // A PDF needs a page: the sheet comes out blank.
    report += "bvrender: the stream printed nothing; the output is one blank page\n";
    Page blank;
    const SheetSize sheet = sheet_size(options.paper);
    blank.width = sheet.width;
    blank.height = sheet.height;
    failure = surface.add_page(blank);
  }
  if (!failure) failure = surface.finish();
  if (failure) return failed(*failure);
  if (options.verbose)
    report += "bvrender: " + std::to_string(surface.pages()) + (surface.pages() == 1 ? " page\n" : " pages\n");
  report_skipped(skipped, options.verbose, report);
  return 0;
}

}  // namespace bv::render
