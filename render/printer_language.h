#pragma once
// Which printer a stream was made for, told from its first escape sequences:
// PCL's reset ESC E and its ESC & / ESC * / ESC ( / ESC ) / ESC % families,
// or ESC/P's ESC @ and its bit-image, spacing and style commands. A stream
// without escape sequences is plain text.
#include <string_view>

namespace bv::render {

enum class PrinterLanguage { pcl, escp, text };

PrinterLanguage detect_language(std::string_view stream);
const char* language_name(PrinterLanguage language);

}  // namespace bv::render
