#pragma once
// The steps of the print program's run flow that other files provide.
#include "print/run_state.h"

namespace bv::print {

// Start-up initialisation: "Initializing...", the fixed strings, the character
// tables and the printer driver named in FORM.CFG. Ends the program with the
// [305] line when the driver is missing. Runs once.
void load_driver(PrintRun& run);

// Loads the form file set into run.form from the data directory.
void load_form(PrintRun& run);

// The print configuration box above the message line.
void show_configuration_box(PrintRun& run);

// Printer kind 1: sends the configured soft-font file before the first form.
void download_soft_font(PrintRun& run);

// Field values: from the default-values file (called by the form loader), the
// data-file run (one print step per record) and the counter update after a
// single print step.
void fill_from_default_values(PrintRun& run);
void data_file_run(PrintRun& run);
void counter_update(PrintRun& run);

// One form: the print job for the driver's printer kind.
void print_job(PrintRun& run);

// The print step of the run flow: status texts, then print_job.
void print_step(PrintRun& run);

}  // namespace bv::print
