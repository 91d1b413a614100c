/*
 * Moves the settings and the screen colours between their files, memory and the structures the
 * programs use. Loading checks that the file exists, opens it under the guard and reads its items
 * in two guarded groups; the parse functions send bytes in memory through the same group readers.
 * For settings, the option and feature bytes are unpacked after reading and packed again before
 * saving, so the unpacked fields decide what is saved.
 */
#include "common/settings.h"

#include "common/dos_path.h"
#include "common/list_format.h"
#include "common/machine_routines.h"
#include "common/numeric.h"
#include "host/replace_file.h"
#include "host/runtime_error.h"
#include "host/text_input.h"

namespace bv {

namespace {

// One guarded read of several items: an item that cannot be read ends the
// read, and it and the items after it keep their values.
template <class Source, class Read>
void read_items(const FileGuard& guard, Source& input, Read&& read) {
  // Each group gets its own guard call and its own reader on the shared input, so with a guard
  // that returns after a failure, the next group is still tried.
  guard([&] {
    BasicListReader<Source> items(input);
    read(items);
  });
}

// Items 1 to 5 with one read, items 6 to 10 with a second, as the programs
// always read FORM.CFG.
template <class Source>
void read_settings_items(const FileGuard& guard, Source& input, Settings& settings) {
  // Items are stored one by one: if item 4 fails, items 1 to 3 are already set, while 4 and 5 keep
  // their earlier values.
  read_items(guard, input, [&](BasicListReader<Source>& items) {
    settings.data_path = items.read_text();
    settings.driver_file = items.read_text();
    settings.output_device = items.read_text();
    settings.carriage_width = items.read_number();
    settings.copies = items.read_number();
  });
  read_items(guard, input, [&](BasicListReader<Source>& items) {
    settings.option_byte = items.read_number();
    settings.feature_byte = items.read_number();
    for (int& value : settings.reserved) value = items.read_number();
  });
}

// Six numbers with one read, six more with a second.
template <class Source>
void read_colour_items(const FileGuard& guard, Source& input, ScreenColours& colours) {
  for (int half = 0; half < 2; ++half)
    read_items(guard, input, [&](BasicListReader<Source>& items) {
      // The second half starts at index 6, which is the foreground of role 4.
      for (int i = 0; i < 6; ++i) colours.values[static_cast<std::size_t>(half * 6 + i)] = items.read_number();
    });
}

}  // namespace

// Stops only host::RuntimeError; any other exception passes through to the caller.
bool skip_failures(const std::function<void()>& op) {
  try {
    op();
    return true;
  } catch (const host::RuntimeError&) {
    return false;
  }
}

// Must run after every read of the two bytes, or the unpacked fields are stale. Option byte 145
// (128 + 16 + 1) gives landscape, no snow and font 1.
void unpack_settings(Settings& settings) {
  settings.landscape = bit_test(settings.option_byte, option_bits::kLandscape) == 1;
  settings.no_snow = bit_test(settings.option_byte, option_bits::kNoSnow) == 1;
  settings.font_number = settings.option_byte & option_bits::kFontNumber;
  for (int flag = 0; flag < 8; ++flag) settings.feature_flags.at(flag) = bit_test(settings.feature_byte, flag) == 1;
  settings.reserved8_copy = settings.reserved[0];
}

Settings packed_settings(Settings settings) {
  settings.option_byte = bit_set(settings.option_byte, option_bits::kLandscape, settings.landscape ? 1 : 0);
  settings.option_byte = bit_set(settings.option_byte, option_bits::kNoSnow, settings.no_snow ? 1 : 0);
  // The font number is added, not masked, so it must lie in 0 to 15; 16 would carry into the
  // no-snow bit. Option byte 145 with landscape now off and font 3 becomes 17, then 16 + 3 = 19.
  settings.option_byte = (settings.option_byte & option_bits::kFlags) + settings.font_number;
  for (int flag = 0; flag < 8; ++flag)
    settings.feature_byte = bit_set(settings.feature_byte, flag, settings.feature_flags.at(flag) ? 1 : 0);
  // The copy wins over reserved[0], so a change made only to reserved[0] is lost on saving.
  settings.reserved[0] = settings.reserved8_copy;
  return settings;
}

Settings default_settings() {
  Settings settings;
  settings.data_path = kDefaultDataPath;
  settings.driver_file = kDefaultDriverFile;
  settings.output_device = kDefaultOutputDevice;
  settings.carriage_width = kDefaultCarriageWidth;
  settings.copies = kDefaultCopies;
  settings.option_byte = kDefaultOptionByte;
  // Derives font number 1 and the cleared flags from the default option byte instead of setting
  // them a second time.
  unpack_settings(settings);
  return settings;
}

Settings load_settings(const host::Drives& drives, const FileGuard& guard, const SettingsFolder& folder) {
  const Bytes name = folder.file(kSettingsFileName);
  // The defaults stand in only for a missing file. One that exists but cannot be opened leaves
  // empty texts and zeros if the guard returns false.
  if (!exists(drives, name)) return default_settings();
  Settings settings;
  std::optional<host::TextInput> input;
  // input holds a value only when the guard reports success, so the read that dereferences it
  // depends on this test.
  if (guard([&] { input.emplace(host::TextInput::open(host_file_path(drives, name))); }))
    read_settings_items(guard, *input, settings);
  unpack_settings(settings);
  return settings;
}

Settings parse_settings(const Bytes& file) {
  Settings settings;
  MemorySource input(file);
  read_settings_items(skip_failures, input, settings);
  unpack_settings(settings);
  return settings;
}

// Writes the two bytes as they are, so changes to the unpacked fields appear only if
// packed_settings ran first, as save_settings does.
Bytes settings_line(const Settings& settings) {
  return format_list_line({
      ListItem::of_text(settings.data_path),
      ListItem::of_text(settings.driver_file),
      ListItem::of_text(settings.output_device),
      ListItem::of_number(settings.carriage_width),
      ListItem::of_number(settings.copies),
      ListItem::of_number(settings.option_byte),
      ListItem::of_number(settings.feature_byte),
      ListItem::of_number(settings.reserved[0]),
      ListItem::of_number(settings.reserved[1]),
      ListItem::of_number(settings.reserved[2]),
  });
}

// Packs a copy; the caller's option and feature bytes keep their old values after saving.
void save_settings(const host::Drives& drives, const Settings& settings, const SettingsFolder& folder) {
  host::replace_file_atomically(host_file_path(drives, folder.file(kSettingsFileName)),
                                settings_line(packed_settings(settings)));
}

bool load_screen_colours(const host::Drives& drives, ScreenColours& colours, const FileGuard& guard,
                         const SettingsFolder& folder) {
  const Bytes name = folder.file(kColoursFileName);
  if (!exists(drives, name)) return false;
  // Cleared only once the file is known to exist: a missing file leaves the caller's colours
  // alone, while a failed read leaves 0 in the unread places.
  colours = {};
  std::optional<host::TextInput> input;
  if (guard([&] { input.emplace(host::TextInput::open(host_file_path(drives, name))); }))
    read_colour_items(guard, *input, colours);
  // True means that the file was found, even if opening or reading it failed under the guard.
  return true;
}

ScreenColours parse_screen_colours(const Bytes& file) {
  ScreenColours colours;
  MemorySource input(file);
  read_colour_items(skip_failures, input, colours);
  return colours;
}

// Writes two groups of six numbers, roles 1 to 3 and then 4 to 6, matching the two reads in
// read_colour_items.
Bytes screen_colours_text(const ScreenColours& colours) {
  Bytes text;
  for (int half = 0; half < 2; ++half) {
    std::vector<ListItem> items;
    for (int i = 0; i < 6; ++i)
      items.push_back(ListItem::of_number(colours.values[static_cast<std::size_t>(half * 6 + i)]));
    text += format_list_line(items);
  }
  return text;
}

void save_screen_colours(const host::Drives& drives, const ScreenColours& colours, const SettingsFolder& folder) {
  host::replace_file_atomically(host_file_path(drives, folder.file(kColoursFileName)), screen_colours_text(colours));
}

}  // namespace bv
