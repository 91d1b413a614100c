#pragma once
// Which printer a stream was made for, told from its head (the first 64 KB):
// the head is read by the PCL and the ESC/P printer in turn, and the
// language that leaves the fewest bytes unread (commands passed over,
// control codes that print nothing) is chosen, if it reads nine tenths of
// them; a head without any escape sequence is plain text if nine tenths of
// it prints. The ESC/P model follows the commands the head holds: a 24-pin
// bit image, 1/360-inch spacing (ESC +, FS 3) or an ESC/P 2 command make it
// a 24-pin printer; ESC A n taken at once by ESC 2 (pointless on an Epson,
// where ESC 2 undoes it, and what the IBM printer kind sends before every
// line) the IBM Proprinter's spacing; otherwise it is a 9-pin Epson. A
// stream that no language reads so is not told, and is refused.
#include <string>
#include <string_view>

#include "render/printer_setup.h"

namespace bv::render {

enum class PrinterLanguage { Pcl, Escp, Text };

struct LanguageChoice {
  bool told = false;
  PrinterLanguage language = PrinterLanguage::Text;
  DotMatrixModel model = DotMatrixModel::Epson9Pin;
  std::string reason;  // why, in a few words, for the report
};

// `head`: the start of the stream (all of it when it is shorter).
LanguageChoice choose_language(std::string_view head);
// The ESC/P model of a stream known to be ESC/P, with the reason.
LanguageChoice choose_dot_matrix_model(std::string_view head);

const char* language_name(PrinterLanguage language);

}  // namespace bv::render
