#include "render/printer_language.h"

#include <cstring>

namespace bv::render {

namespace {

constexpr char kEsc = 0x1B;
constexpr std::size_t kLookAhead = 64 * 1024;

bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool digit_or_sign(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; }

enum class Verdict { pcl, escp, undecided };

// One escape sequence at `at` (the byte after ESC).
Verdict judge(std::string_view s, std::size_t at) {
  const char c = s[at];
  const char next = at + 1 < s.size() ? s[at + 1] : '\0';
  switch (c) {
    case 'E': return Verdict::pcl;  // reset; on ESC/P bold, which follows an ESC @
    case '@': return Verdict::escp;
    case '&': return lower(next) ? Verdict::pcl : Verdict::undecided;
    case '*': return lower(next) ? Verdict::pcl : Verdict::escp;  // ESC/P: a mode byte
    case '(':
    case ')': return digit_or_sign(next) || next == 's' || next == 'f' ? Verdict::pcl : Verdict::escp;
    case '%': return digit_or_sign(next) ? Verdict::pcl : Verdict::undecided;
    default:
      return std::strchr("KLYZ^!3AJ012RtWp-45GHFPMgxklQC$\\", c) != nullptr && c != '\0' ? Verdict::escp
                                                                                         : Verdict::undecided;
  }
}

}  // namespace

PrinterLanguage detect_language(std::string_view stream) {
  const std::string_view head = stream.substr(0, kLookAhead);
  for (std::size_t at = head.find(kEsc); at != std::string_view::npos && at + 1 < head.size();
       at = head.find(kEsc, at + 1)) {
    switch (judge(head, at + 1)) {
      case Verdict::pcl: return PrinterLanguage::pcl;
      case Verdict::escp: return PrinterLanguage::escp;
      case Verdict::undecided: break;
    }
  }
  return PrinterLanguage::text;
}

DotMatrixModel detect_dot_matrix_model(std::string_view stream) {
  const std::string_view set_spacing = "\033A";
  const std::string_view take_it = "\0332";
  for (std::size_t at = stream.find(set_spacing); at != std::string_view::npos; at = stream.find(set_spacing, at + 1))
    if (at + 5 <= stream.size() && stream.substr(at + 3, 2) == take_it) return DotMatrixModel::ibm;
  return DotMatrixModel::epson_9_pin;
}

const char* language_name(PrinterLanguage language) {
  switch (language) {
    case PrinterLanguage::pcl: return "PCL 5 (laser printer)";
    case PrinterLanguage::escp: return "ESC/P (dot-matrix printer)";
    case PrinterLanguage::text: return "plain text (character printer)";
  }
  return "";
}

}  // namespace bv::render
