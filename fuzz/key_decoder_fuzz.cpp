// The key decoder over any bytes from a terminal or a pipe. The first byte of
// the input chooses after which bytes the input pauses (the pending ESC or
// sequence is then taken as typed keys). A pause always leaves nothing
// pending, and no byte makes more than one key.
#include "fuzz/fuzz_support.h"
#include "host/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pause_every = data[0] % 8;  // 0: only at the end
  host::KeyDecoder decoder;
  std::size_t keys = 0;
  for (std::size_t i = 1; i < size; ++i) {
    decoder.feed(data[i]);
    if (pause_every != 0 && i % pause_every == 0) {
      decoder.flush_pending();
      bvfuzz::require(!decoder.has_pending(), "a pause leaves nothing pending");
    }
    while (decoder.next()) ++keys;
  }
  decoder.flush_pending();
  bvfuzz::require(!decoder.has_pending(), "the end of the input leaves nothing pending");
  while (decoder.next()) ++keys;
  bvfuzz::require(!decoder.has_keys(), "every key is taken");
  bvfuzz::require(keys <= size - 1, "no byte makes more than one key");
  return 0;
}
