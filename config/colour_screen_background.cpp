#include "config/colour_screen_background.h"

#include <optional>

#include "common/dos_path.h"
#include "common/settings.h"
#include "config/bios_routines.h"
#include "config/config_texts.h"
#include "host/text_input.h"

namespace bv::config {

namespace {

constexpr std::size_t kRowLength = 79;
constexpr int kMostRows = 24;
constexpr int kPage = 0;

}  // namespace

void draw_colour_screen_background(host::Machine& m, bool no_snow) {
  std::optional<host::TextInput> input;
  if (!skip_failures([&] { input.emplace(host::TextInput::open(host_file_path(m, texts::kColourScreenFile))); }))
    return;
  skip_failures([&] {
    for (int row = 1; row <= kMostRows && !input->at_end(); ++row) {
      Bytes characters;
      while (characters.size() < kRowLength && !input->at_end()) characters += static_cast<char>(input->get());
      write_characters(m, characters, row, 1, kPage, no_snow);
    }
  });
}

}  // namespace bv::config
