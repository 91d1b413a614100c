// How fast the print program turns a form into printer bytes, and what one
// Esc poll costs (the print program polls once per byte string it sends).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "common/driver.h"
#include "host/fd_keyboard.h"
#include "host/machine.h"
#include "print/io/file_access.h"
#include "print/job/print_job.h"
#include "print/page/page_geometry.h"
#include "print/startup/driver_loader.h"
#include "print/startup/run_flow.h"

namespace {

namespace fs = std::filesystem;

// A full 102 x 170 form of text runs between box lines and shading.
void fill_form(bv::FormModel& form) {
  for (int r = 1; r <= bv::kGridRows; ++r) {
    bv::Bytes row;
    while (row.size() < bv::kGridColumns) row += "\xB3 Item text 123   \xB0\xB0\xB1 Total:  ";
    form.set_row(r, row);
  }
}

bv::Bytes driver_bytes(int kind) {
  bv::Bytes rec(2048, ' ');
  rec[50] = static_cast<char>(kind);
  for (std::size_t i = 757; i < 757 + 6 * 175; ++i) rec[i] = 30;
  rec[1807] = 1;  // national letters pass unchanged
  rec[1856] = 3;  // box characters as ASCII on character printers
  return rec;
}

void print_form(benchmark::State& state, int kind) {
  namespace print = bv::print;
  fs::path dir = fs::temp_directory_path();
  auto tm = host::make_test_machine(dir, dir);
  print::RunOptions options;
  options.settings.output_device = "LPT1";
  const print::Console console = host::console_of(*tm.machine);
  print::MessageLine messages(tm.machine->screen(), tm.machine->speaker(), console);
  print::ErrorTrap trap(messages, tm.machine->screen(), console);
  print::OutputChannel out(tm.machine->devices(), tm.machine->drives(), console, messages, trap,
                           options.settings.output_device);
  print::FileAccess files(tm.machine->drives(), options, messages, trap);
  const print::LoadedDriver printer = *print::prepare_driver(bv::Driver::from_bytes(driver_bytes(kind)));
  bv::FormModel form;
  fill_form(form);
  print::PageSetup page;
  page.print_width = 170;
  print::JobProgress progress;
  const print::PassIndex passes = print::index_passes(form);
  const print::JobSetup job{printer, form, page, print::rows_to_print(form), 1, passes};
  std::size_t bytes = 0;
  for (auto _ : state) {
    tm.devices->port("LPT1").bytes.clear();
    print::print_job(job, out, messages, progress, files);
    bytes += tm.devices->port("LPT1").bytes.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["forms/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CharacterPathForm(benchmark::State& state) { print_form(state, 3); }
void BM_DotMatrixPathForm(benchmark::State& state) { print_form(state, 4); }
BENCHMARK(BM_CharacterPathForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DotMatrixPathForm)->Unit(benchmark::kMillisecond);

// The real keyboard over a pipe that never delivers a key.
void BM_EscPoll(benchmark::State& state) {
  int fds[2];
  if (pipe(fds) != 0) {
    state.SkipWithError("pipe");
    return;
  }
  auto keyboard = host::make_fd_keyboard(fds[0]);
  for (auto _ : state) benchmark::DoNotOptimize(keyboard->poll());
  close(fds[1]);
  close(fds[0]);
}
BENCHMARK(BM_EscPoll);

}  // namespace

BENCHMARK_MAIN();
