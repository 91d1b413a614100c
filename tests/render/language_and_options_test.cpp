// Telling the printer language from a stream, the command line, and the
// PNG file names.
#include <gtest/gtest.h>

#include "render/command_line.h"
#include "render/page_surface.h"
#include "render/printer_language.h"

namespace {

using namespace bv::render;

// Each stream goes through choose_language on its own. The near pairs show where the line falls:
// ESC A followed at once by ESC 2 means the IBM model, while the same two commands with an "x"
// between them stay Epson9Pin.
TEST(PrinterLanguage, IsTheOneThatReadsTheStream) {
  const std::string e = "\x1B";
  std::string binary;
  // Two bytes in three are zero and the rest spread over the whole byte range (i = 3 gives 111, i
  // = 6 gives 222), so the 400 bytes hold NULs, control codes and a few printable characters,
  // unlike text.
  for (int i = 0; i < 400; ++i) binary += static_cast<char>(i % 3 == 0 ? (i * 37) % 256 : 0);  // raster rows
  struct Case {
    const char* label;
    std::string stream;
    // False means the chooser must decline to name a language; the language and model columns of
    // such a row are never compared.
    bool told;
    PrinterLanguage language;
    // Compared for Escp rows only. Text and Pcl rows carry Epson9Pin just to fill the column.
    DotMatrixModel model;
  } cases[] = {
      {"empty", "", true, PrinterLanguage::Text, DotMatrixModel::Epson9Pin},
      {"plain text", "Hello\r\n\f", true, PrinterLanguage::Text, DotMatrixModel::Epson9Pin},
      {"text of no printer (NUL bytes)", "Hello" + std::string(100, '\0'), false, PrinterLanguage::Text,
       DotMatrixModel::Epson9Pin},
      {"PCL reset and page format", e + "E" + e + "&l0O", true, PrinterLanguage::Pcl, DotMatrixModel::Epson9Pin},
      {"PCL cursor", "AB" + e + "*p10X", true, PrinterLanguage::Pcl, DotMatrixModel::Epson9Pin},
      {"PCL font", e + "(s1P" + e + "(10U", true, PrinterLanguage::Pcl, DotMatrixModel::Epson9Pin},
      {"universal exit", e + "%-12345X@PJL JOB\r\n" + e + "E", true, PrinterLanguage::Pcl, DotMatrixModel::Epson9Pin},
      {"ESC/P reset", e + "@" + e + "E", true, PrinterLanguage::Escp, DotMatrixModel::Epson9Pin},
      {"ESC/P bit image", e + "L\x02" + std::string(1, '\0') + "\xAA\x55", true, PrinterLanguage::Escp,
       DotMatrixModel::Epson9Pin},
      {"ESC/P line spacing", e + "3\x18", true, PrinterLanguage::Escp, DotMatrixModel::Epson9Pin},
      {"IBM spacing", e + "@" + e + "A\x08" + e + "2" + e + "L\x01" + std::string(1, '\0') + "\x80", true,
       PrinterLanguage::Escp, DotMatrixModel::Ibm},
      {"ESC A without ESC 2 at once", e + "@" + e + "A\x08" + "x" + e + "2", true, PrinterLanguage::Escp,
       DotMatrixModel::Epson9Pin},
      {"a 24-pin bit image", e + "@" + e + "*\x27\x01" + std::string(1, '\0') + "\x80\x01\x02", true,
       PrinterLanguage::Escp, DotMatrixModel::Epson24Pin},
      {"1/360-inch spacing", e + "@" + e + "+\x01\n", true, PrinterLanguage::Escp, DotMatrixModel::Epson24Pin},
      {"the NEC spacing", e + "@\x1C" "3\x01\n", true, PrinterLanguage::Escp, DotMatrixModel::Epson24Pin},
      {"ESC/P 2 extended", e + "@" + e + "(U\x01" + std::string(1, '\0') + "\x0A", true, PrinterLanguage::Escp,
       DotMatrixModel::Epson24Pin},
      // Documents that a computer lays out are no printer's streams.
      {"a PDF document", "%PDF-1.4\n%\xE2\xE3\n1 0 obj\n", false, PrinterLanguage::Text, DotMatrixModel::Epson9Pin},
      {"a PostScript program", "%!PS-Adobe-3.0\n72 72 moveto (hi) show showpage\n", false, PrinterLanguage::Text,
       DotMatrixModel::Epson9Pin},
      // Neither reads a raster language of another printer.
      {"another printer's raster", e + "*rbC" + e + "*t360R" + e + "|J" + binary, false, PrinterLanguage::Pcl,
       DotMatrixModel::Epson9Pin},
  };
  for (const Case& c : cases) {
    const LanguageChoice choice = choose_language(c.stream);
    EXPECT_EQ(choice.told, c.told) << c.label << ": " << choice.reason;
    // Without a told answer on both sides there is no language to compare, and a mismatch has
    // already failed one line above.
    if (!choice.told || !c.told) continue;
    EXPECT_EQ(choice.language, c.language) << c.label << ": " << choice.reason;
    if (c.language == PrinterLanguage::Escp) {
      EXPECT_EQ(choice.model, c.model) << c.label << ": " << choice.reason;
    }
  }
}

// Options take their value either as the next word or after "=", and the word that belongs to no
// option becomes the input.
TEST(RenderOptions, ReadsTheCommandLine) {
  auto o = parse_render_options({"--printer", "escp24", "--pdf=out.pdf", "--png", "p-%d.png", "--paper", "a4",
                                 "--dpi", "150", "--verbose", "job.prn"});
  EXPECT_TRUE(o.error.empty()) << o.error;
  EXPECT_EQ(o.printer, PrinterChoice::Escp24);
  EXPECT_EQ(o.pdf_path, "out.pdf");
  EXPECT_EQ(o.png_pattern, "p-%d.png");
  EXPECT_EQ(o.paper, Paper::A4);
  EXPECT_EQ(o.dpi, 150);
  EXPECT_TRUE(o.verbose);
  EXPECT_EQ(o.input, "job.prn");
  // The "-" is consumed as the value of --pdf, so it must not be mistaken for the input, which
  // stays empty.
  EXPECT_EQ(parse_render_options({"--pdf", "-"}).input, "");

  // One faulty command line and its exact message. The rows about a bad value also give --pdf x,
  // since a line with no output at all has an error of its own, as the job.prn row shows.
  struct Case {
    std::vector<std::string> words;
    std::string error;
  } errors[] = {
      {{"--printer", "laser", "--pdf", "x"}, "unknown printer 'laser'"},
      {{"--paper", "a5", "--pdf", "x"}, "unknown paper 'a5'"},
      {{"--dpi", "5", "--pdf", "x"}, "--dpi takes a number from 10 to 1200"},
      {{"--dpi", "300x", "--pdf", "x"}, "--dpi takes a number from 10 to 1200"},
      {{"--pdf"}, "--pdf needs a file name"},
      {{"--colour", "--pdf", "x"}, "unknown option --colour"},
      {{"--pdf", "x", "a", "b"}, "one input at a time"},
      {{"job.prn"}, "nothing to write: give --pdf FILE or --png PATTERN"},
      {{"--pdf", "x", "--png", "page.png"}, "--png needs a pattern with one %d, such as page-%03d.png"},
  };
  // The first word labels a failure, so a row needs at least one word.
  for (const Case& c : errors) EXPECT_EQ(parse_render_options(c.words).error, c.error) << c.words[0];
  // Help is recognised though no output is named.
  EXPECT_TRUE(parse_render_options({"--help"}).help);
}

// A pattern must hold exactly one %d, with an optional width; an empty result is how png_name
// refuses any other pattern.
TEST(PngName, FillsInThePageNumber) {
  EXPECT_EQ(png_name("page-%03d.png", 7), "page-007.png");
  EXPECT_EQ(png_name("p%d", 12), "p12");
  // A doubled percent sign is a literal one and does not count as the page number's place.
  EXPECT_EQ(png_name("a%%b%d", 1), "a%b1");
  // A width without a leading zero pads with spaces, where %03d above pads with zeros.
  EXPECT_EQ(png_name("%4d", 5), "   5");
  EXPECT_EQ(png_name("x.png", 1), "");
  // Two places for the number are refused just like none.
  EXPECT_EQ(png_name("%d-%d", 1), "");
  EXPECT_EQ(png_name("%s", 1), "");
}

}  // namespace
