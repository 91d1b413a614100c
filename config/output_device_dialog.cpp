#include "config/output_device_dialog.h"

#include <algorithm>

#include "common/machine_routines.h"
#include "common/numeric.h"
#include "common/picture.h"
#include "common/settings.h"
#include "config/bios_routines.h"
#include "config/config_texts.h"
#include "config/field_editor.h"
#include "config/reported_save.h"
#include "config/screen_parts.h"
#include "host/key.h"

namespace bv::config {

namespace {

constexpr int kMostEntries = 9;

void print_line(ConfigState& c, const Bytes& text) {
  c.m.screen().print(text);
  c.m.screen().new_line();
}

}  // namespace

DeviceList device_list(int parallel_ports, int serial_ports) {
  DeviceList list;
  list.parallel = std::min(parallel_ports, kMostEntries - 1);
  list.serial = std::min(serial_ports, kMostEntries - 1 - list.parallel);
  return list;
}

void output_device_dialog(ConfigState& c) {
  cursor_on(c.m, false);
  locate(c.m, 1, 1);
  clear_list_screen(c);
  const Equipment e = equipment(c.m);
  const DeviceList list = device_list(e.parallel_ports, e.serial_ports);

  print_line(c, texts::kOutputDevices);
  print_line(c, "");
  Bytes allowed = choice_keys("");
  for (int i = 1; i <= list.parallel; ++i) print_line(c, format_picture(texts::kParallelEntry, {long{i}, long{i}}));
  for (int j = 1; j <= list.serial; ++j)
    print_line(c, format_picture(texts::kSerialEntry, {long{list.parallel + j}, long{j}}));
  print_line(c, format_picture(texts::kDiskFileEntry, {long{list.disk_file_entry()}}));
  for (int n = 1; n <= list.disk_file_entry(); ++n) allowed += number_text(n);
  print_line(c, "");
  print_line(c, "");
  c.m.screen().print(texts::kCurrentDevice + c.settings.output_device);

  cursor_on(c.m, true);
  prompt_line(c, texts::kChooseDevice);
  const std::uint8_t key = read_key(c.m, allowed);
  if (key == host::key::kEsc || key == host::key::kEnter) {
    restore_menu_screen(c);
    return;
  }
  const int n = key - '0';
  if (n <= list.parallel) {
    c.settings.output_device = kParallelPort + number_text(n);
  } else if (n <= list.parallel + list.serial) {
    c.settings.output_device = kSerialPort + number_text(n - list.parallel);
  } else {
    // The current device or file name is offered for editing; after Esc the
    // editor gives the old text back.
    prompt_line(c, texts::kEnterFileName);
    bool escape = false;
    field_editor(c.m, c.settings.output_device, escape);
  }
  prompt_line(c, texts::kSavingDevice);
  save_settings_reported(c);
  restore_menu_screen(c);
}

}  // namespace bv::config
