// Steps of the run flow that are not built yet: each does nothing, so the
// flow around them runs as it will once they are.
#include "print/steps.h"

namespace bv::print {

void load_driver(PrintRun&) {}
void load_form(PrintRun&) {}
void show_configuration_box(PrintRun&) {}
void download_soft_font(PrintRun&) {}
void fill_from_default_values(PrintRun&) {}
void data_file_run(PrintRun&) {}
void counter_update(PrintRun&) {}
void print_job(PrintRun&) {}

}  // namespace bv::print
