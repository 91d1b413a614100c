/*
 * Turns the words of the command line into a RenderOptions, stopping at the first error and
 * returning its message in the error field instead of throwing. Each word is tried against the
 * flags, then against the options that carry a value, and what is left is either an unknown option
 * or the single input. When an option is repeated, the last one counts. The requirement for an
 * output is checked after the loop, since the options may come in any order.
 */
#include "render/command_line.h"

#include <charconv>
#include <optional>

#include "render/page_surface.h"

namespace bv::render {

const char* const kRenderUsage =
    "Usage: bvrender [--printer auto|pcl|escp|escp24|ibm|text] [--pdf FILE]\n"
    "                [--png PATTERN] [--paper letter|a4|legal] [--dpi N]\n"
    "                [--max-pages N] [--top-margin INCHES] [--verbose] [INPUT]\n"
    "       bvrender JOB-ID USER TITLE COPIES OPTIONS [FILE]   (as a CUPS filter)\n"
    "Draws the pages a printer would print from the byte stream in INPUT (or\n"
    "standard input).\n"
    "  --printer   the printer: auto (told from the stream), pcl (laser), escp (9-pin\n"
    "              dot-matrix), escp24 (24-pin), ibm (IBM Proprinter spacing), text\n"
    "  --pdf FILE  one PDF of all pages (- for standard output)\n"
    "  --png PAT   one PNG per page, PAT a pattern such as page-%03d.png\n"
    "  --paper     the paper in the printer (letter)\n"
    "  --dpi N     PNG resolution in dots per inch (300)\n"
    "  --max-pages N  stop after N pages (10000)\n"
    "  --top-margin INCHES  where the paper was set in a dot-matrix or character\n"
    "              printer: the first line this far down the sheet (0)\n"
    "  --verbose   list the commands that were passed over\n"
    "Started by CUPS with five or six arguments, it draws the job's stream (FILE or\n"
    "standard input) as one PDF on standard output.\n"
    "See bvrender(1).\n";

namespace {

// Accepts both "--dpi=300" and "--dpi 300"; the second form also moves `at` on to the value, so
// that the caller's loop does not read it as a word of its own. The next word is taken whatever it
// looks like, which lets "--pdf -" work. An option with nothing after it still returns true, with
// an empty value, so that the caller reports that option and not an unknown one.
bool take_value(const std::vector<std::string>& words, std::size_t& at, const std::string& option, std::string& value) {
  const std::string& word = words[at];
  if (word.size() > option.size() && word.compare(0, option.size(), option) == 0 && word[option.size()] == '=') {
    value = word.substr(option.size() + 1);
    return true;
  }
  if (word != option) return false;
  if (at + 1 >= words.size()) {
    value.clear();
    return true;
  }
  value = words[++at];
  return true;
}

// A whole number from `lowest` to `highest`, or nothing.
std::optional<int> number_in(const std::string& value, int lowest, int highest) {
  int number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The end must be reached, so "300dpi" is refused although 300 was read from it; an empty value
  // or one too large for an int comes back with an error code.
  if (ec != std::errc{} || end != value.data() + value.size() || number < lowest || number > highest)
    return std::nullopt;
  return number;
}

}  // namespace

std::optional<PrinterChoice> printer_from_name(const std::string& name) {
  static const std::pair<const char*, PrinterChoice> kChoices[] = {
      {"auto", PrinterChoice::Automatic}, {"pcl", PrinterChoice::Pcl}, {"escp", PrinterChoice::Escp},
      {"escp24", PrinterChoice::Escp24},  {"ibm", PrinterChoice::Ibm}, {"text", PrinterChoice::Text}};
  // The match is exact, including case: "PCL" finds nothing.
  for (const auto& [word, value] : kChoices)
    if (name == word) return value;
  return std::nullopt;
}

RenderOptions parse_render_options(const std::vector<std::string>& words) {
  RenderOptions options;
  for (std::size_t at = 0; at < words.size() && options.error.empty(); ++at) {
    const std::string& word = words[at];
    std::string value;
    if (word == "--help" || word == "-h") {
      // Parsing goes on after --help and --version, so a later bad word still sets the error.
      options.help = true;
    } else if (word == "--version") {
      options.version = true;
    } else if (word == "--verbose") {
      options.verbose = true;
    } else if (take_value(words, at, "--printer", value)) {
      if (auto printer = printer_from_name(value))
        options.printer = *printer;
      else
        options.error = "unknown printer '" + value + "'";
    } else if (take_value(words, at, "--pdf", value)) {
      options.pdf_path = value;
      if (value.empty()) options.error = "--pdf needs a file name";
    } else if (take_value(words, at, "--png", value)) {
      // The pattern is tried on page 1 here, so an unusable one is refused before anything is
      // drawn.
      options.png_pattern = value;
      if (value.empty())
        options.error = "--png needs a file name pattern";
      else if (png_name(value, 1).empty())
        options.error = "--png needs a pattern with one %d, such as page-%03d.png";
    } else if (take_value(words, at, "--paper", value)) {
      if (auto paper = paper_from_name(value))
        options.paper = *paper;
      else
        options.error = "unknown paper '" + value + "'";
    } else if (take_value(words, at, "--dpi", value)) {
      if (auto dpi = number_in(value, 10, 1200))
        options.dpi = *dpi;
      else
        options.error = "--dpi takes a number from 10 to 1200";
    } else if (take_value(words, at, "--top-margin", value)) {
      double inches = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), inches);
      // The range test is written as a negation because from_chars also reads "nan", for which
      // every comparison is false; this way it is refused.
      if (ec != std::errc{} || end != value.data() + value.size() || !(inches >= 0 && inches <= 10))
        options.error = "--top-margin takes inches from 0 to 10";
      else
        options.top_margin = inches;
    } else if (take_value(words, at, "--max-pages", value)) {
      if (auto pages = number_in(value, 1, 1'000'000'000))
        options.max_pages = *pages;
      else
        options.error = "--max-pages takes a number from 1 to 1000000000";
    } else if (word.size() > 1 && word[0] == '-' && word != "-") {
      // A lone "-" is not an option: it goes on to the next branch as the input, meaning standard
      // input.
      options.error = "unknown option " + word;
    } else if (options.input.empty()) {
      options.input = word;
    } else {
      options.error = "one input at a time";
    }
  }
  // Asking for help or the version needs no output file, and an error already found is kept rather
  // than replaced by this one.
  if (options.error.empty() && !options.help && !options.version && options.pdf_path.empty() &&
      options.png_pattern.empty())
    options.error = "nothing to write: give --pdf FILE or --png PATTERN";
  return options;
}

}  // namespace bv::render
