/*
 * Adds up how often things were passed over or dropped and names stray control bytes in two-digit
 * hex, so 1Ah reads "control code 1Ah".
 */
#include "render/skip_log.h"

namespace bv::render {

std::string SkipLog::control_code(unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("control code ") + kHex[byte >> 4] + kHex[byte & 0x0F] + "h";
}

long SkipLog::total() const {
  long sum = 0;
  for (const auto& [name, entry] : entries_) sum += entry.count;
  return sum;
}

}  // namespace bv::render
