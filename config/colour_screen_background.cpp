/*
 * Reads the background file row by row and writes each row to the screen as soon as it is
 * complete. The picture is optional: a failure ends the drawing without reaching the caller.
 */
#include "config/colour_screen_background.h"

#include <filesystem>
#include <optional>

#include "common/settings.h"
#include "config/bios_routines.h"
#include "config/config_texts.h"
#include "host/text_input.h"

namespace bv::config {

namespace {

// Column 80 is left as it was, since a row fills only columns 1 to 79.
constexpr std::size_t kRowLength = 79;
constexpr int kMostRows = 24;
constexpr int kPage = 0;

}  // namespace

void draw_colour_screen_background(host::TextScreen& screen, const host::Drives& drives,
                                   const SettingsFolder& settings_folder, bool no_snow) {
  // A name the drives cannot place (an unmapped drive) is a file that cannot be opened.
  const std::optional<std::filesystem::path> path = drives.host_path(settings_folder.file(texts::kColourScreenFile));
  if (!path) return;
  // Declared outside the lambdas because one opens the file and the other reads it.
  std::optional<host::TextInput> input;
  if (!skip_failures([&] { input.emplace(host::TextInput::open(*path)); })) return;
  // If reading fails partway, the rows already written stay on the screen.
  skip_failures([&] {
    for (int row = 1; row <= kMostRows && !input->at_end(); ++row) {
      Bytes characters;
      while (characters.size() < kRowLength && !input->at_end()) characters += static_cast<char>(input->get());
      write_characters(screen, characters, row, 1, kPage, no_snow);
    }
  });
}

}  // namespace bv::config
