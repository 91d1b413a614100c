#pragma once
// What every part of a print job reads and never changes: the printer's
// driver and tables, the form with the values of the form being printed, how
// the pages come out, the number of grid rows to print, the form's number and
// which fields and windows start on which row.
// What a job changes it gets beside: the output channel, the message line for
// its status line, the progress of fields and windows.
#include "common/form_model.h"
#include "print/page/pass_index.h"
#include "print/state/loaded_driver.h"
#include "print/state/page_setup.h"

namespace bv::print {

struct JobSetup {
  const LoadedDriver& printer;
  const FormModel& form;
  const PageSetup& page;
  int rows = 0;         // grid rows to print: the same for every form of the run
  int form_number = 1;  // shown on the status line
  const PassIndex& passes;

  const Driver& driver() const { return printer.driver; }
  const CharTables& tables() const { return printer.tables; }
  PrinterKind kind() const { return printer.driver.printer_kind(); }
};

}  // namespace bv::print
