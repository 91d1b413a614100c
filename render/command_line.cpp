#include "render/command_line.h"

#include <charconv>

#include "render/page_surface.h"

namespace bv::render {

const char* const kRenderUsage =
    "Usage: bvrender [--printer auto|pcl|escp|escp24|ibm|text] [--pdf FILE]\n"
    "                [--png PATTERN] [--paper letter|a4|legal] [--dpi N] [--verbose]\n"
    "                [INPUT]\n"
    "Draws the pages a printer would print from the byte stream in INPUT (or\n"
    "standard input).\n"
    "  --printer   the printer: auto (told from the stream), pcl (laser), escp (9-pin\n"
    "              dot-matrix), escp24 (24-pin), ibm (IBM Proprinter spacing), text\n"
    "  --pdf FILE  one PDF of all pages (- for standard output)\n"
    "  --png PAT   one PNG per page, PAT a pattern such as page-%03d.png\n"
    "  --paper     the paper in the printer (letter)\n"
    "  --dpi N     PNG resolution in dots per inch (300)\n"
    "  --verbose   list the commands that were passed over\n"
    "See bvrender(1).\n";

namespace {

bool take_value(const std::vector<std::string>& words, std::size_t& i, const std::string& option, std::string& value) {
  const std::string& word = words[i];
  if (word.size() > option.size() && word.compare(0, option.size(), option) == 0 && word[option.size()] == '=') {
    value = word.substr(option.size() + 1);
    return true;
  }
  if (word != option) return false;
  if (i + 1 >= words.size()) {
    value.clear();
    return true;
  }
  value = words[++i];
  return true;
}

bool printer_choice(const std::string& name, PrinterChoice& choice) {
  static const std::pair<const char*, PrinterChoice> kChoices[] = {
      {"auto", PrinterChoice::automatic}, {"pcl", PrinterChoice::pcl}, {"escp", PrinterChoice::escp},
      {"escp24", PrinterChoice::escp24},  {"ibm", PrinterChoice::ibm}, {"text", PrinterChoice::text}};
  for (const auto& [word, value] : kChoices)
    if (name == word) {
      choice = value;
      return true;
    }
  return false;
}

}  // namespace

RenderOptions parse_render_options(const std::vector<std::string>& words) {
  RenderOptions o;
  for (std::size_t i = 0; i < words.size() && o.error.empty(); ++i) {
    const std::string& word = words[i];
    std::string value;
    if (word == "--help" || word == "-h") {
      o.help = true;
    } else if (word == "--version") {
      o.version = true;
    } else if (word == "--verbose") {
      o.verbose = true;
    } else if (take_value(words, i, "--printer", value)) {
      if (!printer_choice(value, o.printer)) o.error = "unknown printer '" + value + "'";
    } else if (take_value(words, i, "--pdf", value)) {
      o.pdf_path = value;
      if (value.empty()) o.error = "--pdf needs a file name";
    } else if (take_value(words, i, "--png", value)) {
      o.png_pattern = value;
      if (value.empty())
        o.error = "--png needs a file name pattern";
      else if (png_name(value, 1).empty())
        o.error = "--png needs a pattern with one %d, such as page-%03d.png";
    } else if (take_value(words, i, "--paper", value)) {
      if (auto paper = paper_from_name(value))
        o.paper = *paper;
      else
        o.error = "unknown paper '" + value + "'";
    } else if (take_value(words, i, "--dpi", value)) {
      int dpi = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), dpi);
      if (ec != std::errc{} || end != value.data() + value.size() || dpi < 10 || dpi > 1200)
        o.error = "--dpi takes a number from 10 to 1200";
      else
        o.dpi = dpi;
    } else if (word.size() > 1 && word[0] == '-' && word != "-") {
      o.error = "unknown option " + word;
    } else if (o.input.empty()) {
      o.input = word;
    } else {
      o.error = "one input at a time";
    }
  }
  if (o.error.empty() && !o.help && !o.version && o.pdf_path.empty() && o.png_pattern.empty())
    o.error = "nothing to write: give --pdf FILE or --png PATTERN";
  return o;
}

}  // namespace bv::render
