/*
 * Guesses the printer language of a stream by running its head through the real printers and
 * comparing how many bytes each one skipped. choose_language first deals with empty heads,
 * documents that are no printer's stream and heads without an escape character, and only then
 * tries PCL against ESC/P. The ESC/P trial also collects the signs from which choose_model picks
 * the dot-matrix model. Callers must look at `told` before using the language, since a rejected
 * head leaves a language in the result too.
 */
#include "render/printer_language.h"

#include <cstdio>
#include <utility>

#include "render/byte_source.h"
#include "render/escp_printer.h"
#include "render/pcl_printer.h"
#include "render/text_printer.h"

namespace bv::render {

namespace {

// A language must read nine tenths of the head.
constexpr double kMostUnread = 0.1;

struct Trial {
  double unread = 0;  // the share of the head passed over
  DotMatrixSigns signs;
};

Trial trial(std::string_view head, PrinterLanguage language) {
  Trial result;
  PrinterSetup setup;
  // The printer writes its signs straight into the result, which outlives the run below.
  setup.signs = &result.signs;
  SkipLog skipped;
  // Returning true asks for more sheets, so the printer does not stop early and the whole head is
  // measured.
  const PageOutput discard = [](const Page&) { return true; };
  ByteSource source(head);
  switch (language) {
    case PrinterLanguage::Pcl: print_pcl(source, setup, discard, skipped); break;
    case PrinterLanguage::Escp:
      // The 24-pin model reads every command the 9-pin one does, and FS too.
      setup.dot_matrix = DotMatrixModel::Epson24Pin;
      print_escp(source, setup, discard, skipped);
      break;
    case PrinterLanguage::Text: print_text(source, setup, discard, skipped); break;
  }
  // An empty head counts as fully read, which avoids dividing by zero; choose_dot_matrix_model can
  // pass one.
  result.unread = head.empty() ? 0 : static_cast<double>(skipped.bytes()) / static_cast<double>(head.size());
  return result;
}

std::string percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", 100 * share);
  return text;
}

void choose_model(const DotMatrixSigns& signs, LanguageChoice& choice) {
  // The order matters: a 24-pin sign wins even when the IBM spacing was seen as well.
  if (!signs.twenty_four_pin.empty()) {
    choice.model = DotMatrixModel::Epson24Pin;
    choice.reason += "; 24 pins: " + signs.twenty_four_pin;
  } else if (!signs.ibm_spacing.empty()) {
    choice.model = DotMatrixModel::Ibm;
    choice.reason += "; IBM Proprinter line spacing: " + signs.ibm_spacing;
  } else {
    choice.model = DotMatrixModel::Epson9Pin;
    choice.reason += "; 9 pins: no command of a 24-pin printer (--printer escp24 for one)";
  }
}

}  // namespace

LanguageChoice choose_language(std::string_view head) {
  LanguageChoice choice;
  if (head.empty()) {
    choice.told = true;
    choice.reason = "an empty stream";
    return choice;
  }
  // A document for a computer to lay out is no printer's stream: drawn as
  // one, a PDF gives pages of noise.
  for (const auto& [start, what] : {std::pair{std::string_view("%PDF-"), "a PDF document"},
                                    std::pair{std::string_view("%!"), "a PostScript program"}}) {
    if (head.starts_with(start)) {
      // `told` stays false here, so the stream is turned down with this reason.
      choice.reason = std::string(what) + ", which is no printer's stream";
      return choice;
    }
  }
  const std::string part = "the first " + std::to_string(head.size()) + " bytes";
  if (head.find('\x1B') == std::string_view::npos) {
    const Trial text = trial(head, PrinterLanguage::Text);
    // The limit itself passes: 100 unread bytes in 1000 give 0.1 and are accepted.
    choice.told = text.unread <= kMostUnread;
    choice.reason =
        "no escape sequence in " + part + ", " + percent(text.unread) + " of them control codes that print nothing";
    return choice;
  }
  // Both trials read the same head, so their shares compare directly: 40 bytes skipped of 1000 as
  // PCL and 90 as ESC/P give 0.04 against 0.09, and PCL wins.
  const Trial pcl = trial(head, PrinterLanguage::Pcl);
  const Trial escp = trial(head, PrinterLanguage::Escp);
  // Alike, a reset tells PCL (on ESC/P ESC E only sets bold).
  const bool pcl_reads_better =
      pcl.unread < escp.unread || (pcl.unread == escp.unread && head.find("\x1B"
                                                                          "E") != std::string_view::npos);
  const Trial& best = pcl_reads_better ? pcl : escp;
  choice.reason = percent(pcl.unread) + " of " + part + " unread as PCL, " + percent(escp.unread) + " as ESC/P";
  choice.told = best.unread <= kMostUnread;
  // Set even when neither trial read enough, so that the result still names the closer language.
  choice.language = pcl_reads_better ? PrinterLanguage::Pcl : PrinterLanguage::Escp;
  if (choice.told && choice.language == PrinterLanguage::Escp) choose_model(escp.signs, choice);
  return choice;
}

LanguageChoice choose_dot_matrix_model(std::string_view head) {
  LanguageChoice choice;
  // The caller already knows the language, so the unread share of the trial is ignored.
  choice.told = true;
  choice.language = PrinterLanguage::Escp;
  choose_model(trial(head, PrinterLanguage::Escp).signs, choice);
  // choose_model appends to a reason and starts with "; ", which has nothing before it here and is
  // cut off.
  choice.reason.erase(0, 2);
  return choice;
}

const char* language_name(PrinterLanguage language) {
  switch (language) {
    case PrinterLanguage::Pcl: return "PCL 5 (laser printer)";
    case PrinterLanguage::Escp: return "ESC/P (dot-matrix printer)";
    case PrinterLanguage::Text: return "plain text (character printer)";
  }
  return "";
}

}  // namespace bv::render
