#pragma once
// Kind 7 dot-matrix printers print a row's text between two ESC "!": the
// first goes out before the row's first text, window or field output, the
// second before the row's graphics. Other kinds send neither.
#include "common/driver.h"

namespace bv::print {

class OutputChannel;

class Kind7Toggle {
 public:
  void before_output(PrinterKind kind, OutputChannel& out);
  void before_graphics(PrinterKind kind, OutputChannel& out);
  bool on() const { return on_; }

 private:
  bool on_ = false;  // ESC "!" sent on this row and not yet repeated
};

}  // namespace bv::print
