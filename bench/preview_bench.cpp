// How fast the preview draws a full 102 x 170 form: the paper and all three
// passes (line art, text, windows) on the VGA screen.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "host/machine.h"
#include "preview/draw_preview.h"

namespace {

// Box lines, shading, bullets, text in several fonts, and a text window in
// every tenth row.
void fill_form(bv::FormModel& form) {
  // The pattern pieces are appended whole, so a row can end up longer than kGridColumns. Odd rows
  // get the first pattern, even rows the second, and only the second holds the 7Fh anchor.
  for (int r = 1; r <= bv::kGridRows; ++r) {
    bv::Bytes row;
    while (row.size() < bv::kGridColumns)
      row += r % 2 ? "\xDA\xC4\xC2\xC4\xBF \x07 Item text 123 \x02Bold\x01small   \xB0\xB1\xB2 Total: "
                   : "\xB3 Qty \xC5 Price \xB3 \x7F              \xB3 \xFE  \xDB\x10   ";
    form.set_row(r, row);
  }
  int e = 0;
  // Steps of ten from row 2 stay on even rows, so the search for the anchor succeeds. The loop
  // ends at kWindowCount windows even if rows are left.
  for (int r = 2; r <= bv::kGridRows && e < bv::kWindowCount; r += 10) {
    // find counts from 0 and columns count from 1: the first anchor is at offset 16, hence column
    // 17.
    const auto column = static_cast<std::int16_t>(form.row(r).find('\x7F') + 1);
    form.window(e++) = bv::Window{4, static_cast<std::int16_t>(r), column,
                                  "A window text that wraps over the free cells to the right of its anchor"};
  }
}

void BM_DrawFullForm(benchmark::State& state) {
  bv::preview::Loaded loaded;
  bv::Bytes rec(2048, '\0');
  for (std::size_t f = 0; f < 6; ++f) rec[201 + f] = 50;
  for (std::size_t i = 757; i < 757 + 6 * 175; ++i) rec[i] = 30;
  loaded.driver = bv::Driver::from_bytes(rec);
  loaded.tables = bv::preview::build_preview_tables();
  fill_form(loaded.form);
  loaded.extent = {bv::kGridRows, bv::kGridColumns};
  bv::Settings settings;
  settings.carriage_width = 170;
  const auto mode = host::GraphicsMode::Vga16;
  const bv::preview::PageGeometry page = bv::preview::page_geometry_for(mode, settings, loaded.extent);
  host::GraphicsScreen screen;
  const auto dir = std::filesystem::temp_directory_path();
  auto t = host::make_test_machine(dir, dir);
  long polls = 0;
  // Everything above is set up once, so only drawing is timed.
  for (auto _ : state) {
    bv::preview::draw_preview(t.machine->drives(), loaded, page, mode, screen, [&polls] {
      ++polls;
      return false;
    });
    // Using a pixel keeps the compiler from treating the drawing as work without a result.
    benchmark::DoNotOptimize(screen.pixel(100, 100));
  }
  state.counters["forms/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawFullForm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
