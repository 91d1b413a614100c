#include "render/cups_filter.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "host/runtime_error.h"
#include "host/stream_input.h"
#include "render/cups_options.h"
#include "render/render_run.h"
#include "render/result.h"

namespace bv::render {

namespace {

// A PPD is some kilobytes; the defaults are read from its first megabytes.
constexpr std::size_t kMostPpdBytes = 4u << 20;

bool is_number(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// A word of the command line inside a message line: its control codes
// would start a line CUPS does not read.
std::string one_line(std::string word) {
  for (char& c : word)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return word;
}

void say(const std::string& lines) {
  std::fputs(lines.c_str(), stderr);
  std::fflush(stderr);
}

// The queue's PPD, or why it could not be read.
Result<std::string> read_ppd(const std::string& path) {
  std::string text;
  try {
    host::StreamInput input = host::StreamInput::open(path);
    char block[64 * 1024];
    while (text.size() < kMostPpdBytes) {
      const std::size_t got = input.read_some(block, sizeof block);
      if (got == 0) break;
      text.append(block, got);
    }
  } catch (const host::RuntimeError& error) {
    return Failure{error.what()};
  }
  return text;
}

// Where the PDF goes next: straight to the device when it is what the device
// takes (or when no spooler says), so this filter makes the copies and counts
// the sheets; otherwise a later filter (pdftopdf) does both, as CUPS's own
// filters before it leave them.
bool pdf_goes_to_device(const FilterEnvironment& environment) {
  const std::string& type = environment.final_content_type;
  return type.empty() || type == "application/pdf";
}

}  // namespace

bool is_filter_call(const std::vector<std::string>& words) {
  return (words.size() == 5 || words.size() == 6) && is_number(words[0]);
}

std::string filter_messages(const std::string& report, int status) {
  std::string messages;
  std::size_t line = 0;
  while (line < report.size()) {
    std::size_t end = report.find('\n', line);
    if (end == std::string::npos) end = report.size();
    std::string text = report.substr(line, end - line);
    line = end + 1;
    if (text.empty()) continue;
    // The queue's option names the printer here, not bvrender's command line.
    if (const std::size_t mend = text.find("; --printer names it"); mend != std::string::npos) text.erase(mend);
    const char* prefix = "INFO: ";
    if (status == 1)
      prefix = "ERROR: ";
    else if (status == 2 && !text.starts_with("bvrender: printing as "))
      prefix = "WARNING: ";
    messages += prefix + text + "\n";
  }
  return messages;
}

int run_filter(const std::vector<std::string>& words, const FilterEnvironment& environment) {
  const std::string& job = words[0];
  const std::string& user = words[1];
  const std::string& title = words[2];
  int copies = 0;
  const std::string& copies_word = words[3];
  const auto [end, ec] = std::from_chars(copies_word.data(), copies_word.data() + copies_word.size(), copies);
  if (ec != std::errc{} || end != copies_word.data() + copies_word.size() || copies < 1) {
    say("ERROR: bvrender: the copies argument '" + one_line(copies_word) +
        "' is no number of copies (arguments: job-id user title copies options [file])\n");
    return 1;
  }

  std::string ppd;
  if (!environment.ppd_path.empty()) {
    Result<std::string> read = read_ppd(environment.ppd_path);
    if (read.ok())
      ppd = std::move(read.value());
    else
      say("WARNING: bvrender: cannot read the queue's PPD (" + read.failure().message +
          "): its defaults are not used\n");
  }
  const JobSettings settings = job_settings(ppd, words[4]);
  for (const std::string& warning : settings.warnings) say("WARNING: bvrender: " + warning + "\n");

  RenderOptions options;
  options.printer = settings.printer;
  options.paper = settings.paper;
  options.top_margin = settings.top_margin;
  options.pdf_path = "-";
  if (words.size() == 6) options.input = words[5];

  SheetCopies sheets;
  const bool last = pdf_goes_to_device(environment);
  if (last) {
    sheets.copies = copies;
    sheets.sheet_done = [](int sheet, int sheet_copies) {
      say("PAGE: " + std::to_string(sheet) + " " + std::to_string(sheet_copies) + "\n");
    };
  }
  say("DEBUG: bvrender: job " + one_line(job) + " of " + one_line(user) + " (" + one_line(title) + "): printer " +
      language_choice_name(settings.printer) + " (" + settings.printer_from + "), paper " +
      paper_choice_name(settings.paper) + " (" + settings.paper_from + "), top margin " +
      inches_text(settings.top_margin) + " inch (" + settings.top_margin_from + "), " +
      (last ? std::to_string(copies) + (copies == 1 ? " copy" : " copies") + " of each sheet"
            : "copies and page counts left to the filter after this one (" + environment.final_content_type + ")") +
      "\n");

  std::string report;
  const int status = run_render(options, report, sheets);
  std::string messages = filter_messages(report, status);
  if (status == 1 && settings.printer == PrinterChoice::Automatic &&
      report.find("language cannot be told") != std::string::npos)
    messages += "ERROR: bvrender: name the printer language with the option " + std::string(kLanguageOption) +
                " (PCL, ESCP, ESCP24, IBM or Text): lp -o " + std::string(kLanguageOption) +
                "=PCL, or for the queue lpadmin -p QUEUE -o " + std::string(kLanguageOption) + "=PCL\n";
  say(messages);
  return status == 1 ? 1 : 0;
}

}  // namespace bv::render
