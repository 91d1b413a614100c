// Telling the printer language from a stream, the command line, and the
// PNG file names.
#include <gtest/gtest.h>

#include "render/command_line.h"
#include "render/page_surface.h"
#include "render/printer_language.h"

namespace {

using namespace bv::render;

TEST(PrinterLanguage, IsToldFromTheFirstTellingSequence) {
  const std::string e = "\x1B";
  struct Case {
    const char* label;
    std::string stream;
    PrinterLanguage language;
  } cases[] = {
      {"empty", "", PrinterLanguage::Text},
      {"plain text", "Hello\r\n\f", PrinterLanguage::Text},
      {"PCL reset", e + "E" + e + "&l0O", PrinterLanguage::Pcl},
      {"PCL page format", "  " + e + "&l1O", PrinterLanguage::Pcl},
      {"PCL cursor", e + "*p10X", PrinterLanguage::Pcl},
      {"PCL symbol set", e + "(10U", PrinterLanguage::Pcl},
      {"PCL font", e + "(s1P", PrinterLanguage::Pcl},
      {"universal exit", e + "%-12345X@PJL", PrinterLanguage::Pcl},
      {"ESC/P reset", e + "@" + e + "E", PrinterLanguage::Escp},
      {"ESC/P bit image", e + "L\x02" + std::string(1, '\0'), PrinterLanguage::Escp},
      {"ESC/P ESC * with a mode byte", e + "*\x01\x02", PrinterLanguage::Escp},
      {"ESC/P 2 extended", e + "(U\x01", PrinterLanguage::Escp},
      {"ESC/P line spacing", e + "3\x18", PrinterLanguage::Escp},
      {"an unknown sequence first", e + "~" + e + "@", PrinterLanguage::Escp},
  };
  for (const Case& c : cases) EXPECT_EQ(detect_language(c.stream), c.language) << c.label;

  EXPECT_EQ(detect_dot_matrix_model(e + "@" + e + "A\x08" + e + "2" + e + "L"), DotMatrixModel::Ibm);
  EXPECT_EQ(detect_dot_matrix_model(e + "@" + e + "A\x08" + e + "L" + e + "2"), DotMatrixModel::Epson9Pin);
  EXPECT_EQ(detect_dot_matrix_model(e + "A"), DotMatrixModel::Epson9Pin);
}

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
  EXPECT_EQ(parse_render_options({"--pdf", "-"}).input, "");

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
  for (const Case& c : errors) EXPECT_EQ(parse_render_options(c.words).error, c.error) << c.words[0];
  EXPECT_TRUE(parse_render_options({"--help"}).help);
}

TEST(PngName, FillsInThePageNumber) {
  EXPECT_EQ(png_name("page-%03d.png", 7), "page-007.png");
  EXPECT_EQ(png_name("p%d", 12), "p12");
  EXPECT_EQ(png_name("a%%b%d", 1), "a%b1");
  EXPECT_EQ(png_name("%4d", 5), "   5");
  EXPECT_EQ(png_name("x.png", 1), "");
  EXPECT_EQ(png_name("%d-%d", 1), "");
  EXPECT_EQ(png_name("%s", 1), "");
}

}  // namespace
