/*
 * Checks how a print run decides where its output goes and in which printer language. The language
 * depends on the printer kind alone, while the destination comes from the run options: a device, a
 * command, a spooler queue or a PDF drawing.
 */
#include "print/io/output_route.h"

#include <gtest/gtest.h>

namespace bv::print {
namespace {

using render::PrinterChoice;

TEST(OutputRoute, TheLanguageFollowsThePrinterKind) {
  // Several kinds share a language, but the dot-matrix kinds divide among three, so each kind is
  // listed with its own.
  const std::pair<PrinterKind, PrinterChoice> cases[] = {
      {PrinterKind::LaserWithSoftFont, PrinterChoice::Pcl},    {PrinterKind::LaserRepeatedCopies, PrinterChoice::Pcl},
      {PrinterKind::Laser, PrinterChoice::Pcl},                {PrinterKind::LaserDecipoints, PrinterChoice::Pcl},
      {PrinterKind::Character, PrinterChoice::Text},           {PrinterKind::CharacterAlternate, PrinterChoice::Text},
      {PrinterKind::DotMatrixSpacing72, PrinterChoice::Escp},  {PrinterKind::DotMatrixSpacing216, PrinterChoice::Escp},
      {PrinterKind::DotMatrixSpacing180, PrinterChoice::Escp24}, {PrinterKind::DotMatrixMasterSelect, PrinterChoice::Escp24},
      {PrinterKind::DotMatrixProprinter, PrinterChoice::Ibm},
  };
  for (const auto& [kind, language] : cases)
    EXPECT_EQ(printer_language(kind), language) << static_cast<int>(kind);
}

TEST(OutputRoute, EachDestinationFromItsOption) {
  RunOptions options;
  options.settings.output_device = "DEMO.PRN";
  // With no choice made for this run, the device of the settings is used, and origin records where
  // it came from.
  OutputRoute route = output_route(options, PrinterKind::DotMatrixSpacing180, "PAY.FRM");
  EXPECT_TRUE(route.is_device());
  EXPECT_EQ(route.device, "DEMO.PRN");
  EXPECT_EQ(route.origin, "the output device of FORM.CFG");

  // The settings still name DEMO.PRN, so this also shows that a run's choice goes before them. The
  // leading bar marks a command and is not part of it.
  options.choices.output_device = "|cat";
  route = output_route(options, PrinterKind::DotMatrixSpacing180, "PAY.FRM");
  EXPECT_EQ(route.kind, OutputRoute::Kind::Command);
  EXPECT_EQ(route.device, "cat");

  // The same options serve every step, so the previous choice is cleared before the next is made.
  options.choices.output_device.clear();
  options.choices.printer_queue = "office";
  options.choices.paper = render::Paper::A4;
  route = output_route(options, PrinterKind::DotMatrixSpacing180, "PAY.FRM");
  EXPECT_EQ(route.kind, OutputRoute::Kind::Spooler);
  // The form name becomes the job title, the printer kind gives ESCP24 and the chosen paper gives
  // the page size. Arguments stay separate strings in this order.
  EXPECT_EQ(route.program, (std::vector<std::string>{"lp", "-d", "office", "-t", "PAY.FRM", "-o",
                                                     "document-format=application/vnd.brevano-printer", "-o",
                                                     "BrevanoLanguage=ESCP24", "-o", "PageSize=A4"}));

  options.choices.printer_queue.clear();
  options.choices.pdf_file = "/tmp/proof.pdf";
  route = output_route(options, PrinterKind::Character, "PAY.FRM");
  EXPECT_EQ(route.kind, OutputRoute::Kind::Drawing);
  EXPECT_EQ(route.drawing.printer, PrinterChoice::Text);
  // Only the last part of the path is shown.
  EXPECT_EQ(route.shown, "proof.pdf");
}

}  // namespace
}  // namespace bv::print
