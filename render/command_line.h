#pragma once
// bvrender's command line:
//   bvrender [--printer auto|pcl|escp|escp24|ibm|text] [--pdf FILE] [--png PATTERN]
//            [--paper letter|a4|legal] [--dpi N] [--max-pages N]
//            [--top-margin INCHES] [--verbose] [INPUT]
#include <optional>
#include <string>
#include <vector>

#include "render/paper.h"

namespace bv::render {

enum class PrinterChoice { Automatic, Pcl, Escp, Escp24, Ibm, Text };

struct RenderOptions {
  PrinterChoice printer = PrinterChoice::Automatic;
  std::string pdf_path;
  std::string png_pattern;
  Paper paper = Paper::Letter;
  int dpi = 300;
  int max_pages = 10000;  // pages drawn at most; the rest of the stream is not read
  double top_margin = 0;  // inches: where the paper was set in a dot-matrix or character printer
  bool verbose = false;
  std::string input;  // empty or "-": standard input
  bool help = false;
  bool version = false;
  std::string error;  // a usage error, to be shown with the usage
};

RenderOptions parse_render_options(const std::vector<std::string>& words);
// The printer of a --printer name (auto, pcl, escp, escp24, ibm, text).
std::optional<PrinterChoice> printer_from_name(const std::string& name);

extern const char* const kRenderUsage;

}  // namespace bv::render
