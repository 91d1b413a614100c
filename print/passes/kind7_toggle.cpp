/*
 * Sends the same ESC "!" to open and to close a row's text; on_ tells which is due, so a repeated
 * call of either method sends nothing.
 */
#include "print/passes/kind7_toggle.h"

#include "print/fixed_strings.h"
#include "print/io/output_channel.h"

namespace bv::print {

void Kind7Toggle::before_output(PrinterKind kind, OutputChannel& out) {
  if (kind != PrinterKind::DotMatrixMasterSelect || on_) return;
  out.send(fixed::kEscBang);
  on_ = true;
}

void Kind7Toggle::before_graphics(PrinterKind kind, OutputChannel& out) {
  if (kind != PrinterKind::DotMatrixMasterSelect || !on_) return;
  out.send(fixed::kEscBang);
  on_ = false;
}

}  // namespace bv::print
