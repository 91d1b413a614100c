#include "render/printer_language.h"

#include <cstring>

namespace bv::render {

namespace {

constexpr char kEsc = 0x1B;
constexpr std::size_t kLookAhead = 64 * 1024;

bool lower(char byte) { return byte >= 'a' && byte <= 'z'; }
bool digit_or_sign(char byte) { return (byte >= '0' && byte <= '9') || byte == '+' || byte == '-'; }

enum class Verdict { Pcl, Escp, Undecided };

// One escape sequence at `at` (the byte after ESC).
Verdict judge(std::string_view stream, std::size_t at) {
  const char code = stream[at];
  const char next = at + 1 < stream.size() ? stream[at + 1] : '\0';
  switch (code) {
    case 'E': return Verdict::Pcl;  // reset; on ESC/P bold, which follows an ESC @
    case '@': return Verdict::Escp;
    case '&': return lower(next) ? Verdict::Pcl : Verdict::Undecided;
    case '*': return lower(next) ? Verdict::Pcl : Verdict::Escp;  // ESC/P: a mode byte
    case '(':
    case ')': return digit_or_sign(next) || next == 's' || next == 'f' ? Verdict::Pcl : Verdict::Escp;
    case '%': return digit_or_sign(next) ? Verdict::Pcl : Verdict::Undecided;
    default:
      return std::strchr("KLYZ^!3AJ012RtWp-45GHFPMgxklQC$\\", code) != nullptr && code != '\0' ? Verdict::Escp
                                                                                               : Verdict::Undecided;
  }
}

}  // namespace

PrinterLanguage detect_language(std::string_view stream) {
  const std::string_view head = stream.substr(0, kLookAhead);
  for (std::size_t at = head.find(kEsc); at != std::string_view::npos && at + 1 < head.size();
       at = head.find(kEsc, at + 1)) {
    switch (judge(head, at + 1)) {
      case Verdict::Pcl: return PrinterLanguage::Pcl;
      case Verdict::Escp: return PrinterLanguage::Escp;
      case Verdict::Undecided: break;
    }
  }
  return PrinterLanguage::Text;
}

DotMatrixModel detect_dot_matrix_model(std::string_view stream) {
  const std::string_view set_spacing = "\033A";
  const std::string_view take_it = "\0332";
  for (std::size_t at = stream.find(set_spacing); at != std::string_view::npos; at = stream.find(set_spacing, at + 1))
    if (at + 5 <= stream.size() && stream.substr(at + 3, 2) == take_it) return DotMatrixModel::Ibm;
  return DotMatrixModel::Epson9Pin;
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
