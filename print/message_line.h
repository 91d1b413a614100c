#pragma once
// The message line (bottom screen row) and the numbered messages.
#include <cstdint>

#include "print/run_state.h"

namespace bv::print {

void show_status_text(PrintRun& run, const Bytes& text);
void show_busy_word(PrintRun& run, const Bytes& word);
// Notice layout: no key is awaited.
void show_notice(PrintRun& run, int number, const Bytes& text);
// Wait layout: returns the key's character (upper-cased).
std::uint8_t show_and_wait(PrintRun& run, int number, const Bytes& text);
// File-error layout: returns the key's character.
std::uint8_t show_file_error(PrintRun& run, int number, const Bytes& text);

}  // namespace bv::print
