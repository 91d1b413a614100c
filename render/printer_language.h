#pragma once
// Which printer a stream was made for, told from its first escape sequences:
// PCL's reset ESC E and its ESC & / ESC * / ESC ( / ESC ) / ESC % families,
// or ESC/P's ESC @ and its bit-image, spacing and style commands. A stream
// without escape sequences is plain text.
#include <string_view>

#include "render/printer_setup.h"

namespace bv::render {

enum class PrinterLanguage { Pcl, Escp, Text };

PrinterLanguage detect_language(std::string_view stream);
const char* language_name(PrinterLanguage language);

// The dot-matrix model a stream of unknown printer was made for: an IBM
// Proprinter's when it sets ESC A n and activates it with ESC 2 straight
// after (on an Epson the ESC 2 would undo it at once), otherwise a 9-pin
// Epson's; the 24-pin Epson's units cannot be told from the bytes.
DotMatrixModel detect_dot_matrix_model(std::string_view stream);

}  // namespace bv::render
