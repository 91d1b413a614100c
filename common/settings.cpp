#include "common/settings.h"

#include "common/dos_path.h"
#include "common/list_format.h"
#include "common/machine_routines.h"
#include "common/numeric.h"
#include "host/files.h"
#include "host/runtime_error.h"

namespace bv {

namespace {

// One guarded read of several items: an item that cannot be read ends the
// read, and it and the items after it keep their values.
template <class Source, class Read>
void read_items(const FileGuard& guard, Source& input, Read&& read) {
  guard([&] {
    BasicListReader<Source> items(input);
    read(items);
  });
}

// Items 1 to 5 with one read, items 6 to 10 with a second, as the programs
// always read FORM.CFG.
template <class Source>
void read_settings_items(const FileGuard& guard, Source& input, Settings& s) {
  read_items(guard, input, [&](BasicListReader<Source>& r) {
    s.data_path = r.read_text();
    s.driver_file = r.read_text();
    s.output_device = r.read_text();
    s.carriage_width = r.read_number();
    s.copies = r.read_number();
  });
  read_items(guard, input, [&](BasicListReader<Source>& r) {
    s.option_byte = r.read_number();
    s.feature_byte = r.read_number();
    for (int& v : s.reserved) v = r.read_number();
  });
}

// Six numbers with one read, six more with a second.
template <class Source>
void read_colour_items(const FileGuard& guard, Source& input, ScreenColours& colours) {
  for (int half = 0; half < 2; ++half)
    read_items(guard, input, [&](BasicListReader<Source>& r) {
      for (int i = 0; i < 6; ++i) colours.values[static_cast<std::size_t>(half * 6 + i)] = r.read_number();
    });
}

}  // namespace

bool skip_failures(const std::function<void()>& op) {
  try {
    op();
    return true;
  } catch (const host::RuntimeError&) {
    return false;
  }
}

void unpack_settings(Settings& s) {
  s.landscape = bit_test(s.option_byte, option_bits::kLandscape) == 1;
  s.no_snow = bit_test(s.option_byte, option_bits::kNoSnow) == 1;
  s.font_number = s.option_byte & option_bits::kFontNumber;
  for (int k = 0; k < 8; ++k) s.feature_flags[static_cast<std::size_t>(k)] = bit_test(s.feature_byte, k) == 1;
  s.reserved8_copy = s.reserved[0];
}

Settings packed_settings(Settings s) {
  s.option_byte = bit_set(s.option_byte, option_bits::kLandscape, s.landscape ? 1 : 0);
  s.option_byte = bit_set(s.option_byte, option_bits::kNoSnow, s.no_snow ? 1 : 0);
  s.option_byte = (s.option_byte & option_bits::kFlags) + s.font_number;
  for (int k = 0; k < 8; ++k)
    s.feature_byte = bit_set(s.feature_byte, k, s.feature_flags[static_cast<std::size_t>(k)] ? 1 : 0);
  s.reserved[0] = s.reserved8_copy;
  return s;
}

Settings load_settings(host::Machine& m, const FileGuard& guard) {
  Settings s;
  if (exists(m, kSettingsFileName)) {
    std::optional<host::TextInput> input;
    if (guard([&] { input.emplace(host::TextInput::open(host_file_path(m, kSettingsFileName))); }))
      read_settings_items(guard, *input, s);
  } else {
    s.data_path = kDefaultDataPath;
    s.driver_file = kDefaultDriverFile;
    s.output_device = kDefaultOutputDevice;
    s.carriage_width = kDefaultCarriageWidth;
    s.copies = kDefaultCopies;
    s.option_byte = kDefaultOptionByte;
  }
  unpack_settings(s);
  return s;
}

Settings parse_settings(const Bytes& file) {
  Settings s;
  MemorySource input(file);
  read_settings_items(skip_failures, input, s);
  unpack_settings(s);
  return s;
}

Bytes settings_line(const Settings& s) {
  return format_list_line({
      ListItem::of_text(s.data_path),
      ListItem::of_text(s.driver_file),
      ListItem::of_text(s.output_device),
      ListItem::of_number(s.carriage_width),
      ListItem::of_number(s.copies),
      ListItem::of_number(s.option_byte),
      ListItem::of_number(s.feature_byte),
      ListItem::of_number(s.reserved[0]),
      ListItem::of_number(s.reserved[1]),
      ListItem::of_number(s.reserved[2]),
  });
}

void save_settings(host::Machine& m, const Settings& s) {
  host::replace_file_atomically(host_file_path(m, kSettingsFileName), settings_line(packed_settings(s)));
}

bool load_screen_colours(host::Machine& m, ScreenColours& colours, const FileGuard& guard) {
  if (!exists(m, kColoursFileName)) return false;
  colours = {};
  std::optional<host::TextInput> input;
  if (guard([&] { input.emplace(host::TextInput::open(host_file_path(m, kColoursFileName))); }))
    read_colour_items(guard, *input, colours);
  return true;
}

ScreenColours parse_screen_colours(const Bytes& file) {
  ScreenColours colours;
  MemorySource input(file);
  read_colour_items(skip_failures, input, colours);
  return colours;
}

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

void save_screen_colours(host::Machine& m, const ScreenColours& colours) {
  host::replace_file_atomically(host_file_path(m, kColoursFileName), screen_colours_text(colours));
}

}  // namespace bv
