#pragma once
// The settings of a forms queue's job, as the CUPS filter reads them: the
// queue's defaults from its PPD (the "*DefaultBrevanoLanguage:",
// "*DefaultBrevanoTopMargin:" and "*DefaultPageSize:" lines that lpadmin -o
// rewrites), then the job's own options (the filter's options argument:
// lp -o BrevanoLanguage=PCL, -o BrevanoTopMargin=0.5, -o PageSize=A4,
// -o media=iso_a4_210x297mm), the job's winning.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/command_line.h"
#include "render/paper.h"

namespace bv::render {

// The document format of the printer streams on a spooler: the forms queue
// draws it, a raw queue passes it on unchanged (cups/brevano.types).
inline constexpr std::string_view kStreamType = "application/vnd.brevano-printer";

// The printer-language option of the forms queue's model, and its choices
// (the names of --printer, any case: Auto, PCL, ESCP, ESCP24, IBM, Text).
inline constexpr std::string_view kLanguageOption = "BrevanoLanguage";
// Where the paper is set in a dot-matrix or character printer, in inches
// (bvrender's --top-margin): the model's choices are 0, 0.25 and 0.5.
inline constexpr std::string_view kTopMarginOption = "BrevanoTopMargin";

struct JobSettings {
  PrinterChoice printer = PrinterChoice::Automatic;
  Paper paper = Paper::Letter;
  double top_margin = 0;     // inches
  std::string printer_from;  // where each came from, for the job's log
  std::string paper_from;
  std::string top_margin_from;
  std::vector<std::string> warnings;  // values not understood, each said once
};

// The model's names of a printer-language choice and of a paper (PageSize).
const char* language_choice_name(PrinterChoice printer);
const char* paper_choice_name(Paper paper);
// Inches as the model's choices write them: 0, 0.25, 0.5.
std::string inches_text(double inches);

// CUPS's option text ("name=value name='a b' noname"): the pairs in order; a
// bare name is "true", "noNAME" stays as it is. Quotes and backslashes are
// taken off a value, braces kept.
std::vector<std::pair<std::string, std::string>> parse_cups_options(std::string_view text);

// The value of "*DefaultKEYWORD: value" in a PPD, empty when there is none.
std::string ppd_default(std::string_view ppd, std::string_view keyword);

JobSettings job_settings(std::string_view ppd, std::string_view options);

}  // namespace bv::render
