/*
 * Prints a stream as plain text in code page 437, ten characters to the inch, moving one Carriage
 * byte by byte until the stream ends or the carriage stops. A carriage return alone does not feed,
 * so the next text overprints the line, while a line feed also returns to the left edge.
 */
#include "render/text_printer.h"

#include <cmath>

#include "render/carriage.h"
#include "render/symbol_sets.h"

namespace bv::render {

namespace {

constexpr double kColumn = kUnitsPerInch / 10;
constexpr int kTabColumns = 8;

}  // namespace

void print_text(ByteSource& stream, const PrinterSetup& setup, const PageOutput& output, SkipLog& skipped) {
  Carriage carriage(setup, output);
  const CharacterStyle style;
  for (int next = stream.get(); next >= 0 && !carriage.stopped(); next = stream.get()) {
    const auto byte = static_cast<unsigned char>(next);
    switch (byte) {
      case '\r': carriage.move_to(0); break;
      case '\n':
        carriage.move_to(0);
        carriage.feed(kLineCell);
        break;
      case '\f': carriage.form_feed(); break;
      case '\b':
        if (carriage.x() >= kColumn) carriage.move_by(-kColumn);
        break;
      case '\t': {
        const double stop = kTabColumns * kColumn;
        // Goes to the next stop beyond the present one: column 3 moves to 8, and column 8 to 16.
        // The small addition keeps a position rounded just below a stop from staying there.
        carriage.move_to((std::floor(carriage.x() / stop + 1e-9) + 1) * stop);
        break;
      }
      default:
        if (byte >= 0x20)
          carriage.put(to_unicode(SymbolSet::Pc8, byte), kColumn, style);
        else
          skipped.skip(SkipLog::control_code(byte), 1);
    }
  }
  carriage.finish();
}

}  // namespace bv::render
