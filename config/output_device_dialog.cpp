/*
 * Draws a full list screen of ports, reads one key and turns it into the output device, which is
 * then saved. The port counts are first cut to what one-digit keys can reach, and that cut list
 * drives the drawn entries, the allowed keys and the decoding of the key. All three therefore have
 * to keep the same order: parallel ports, serial ports, disk file. The settings change in memory
 * before the save, and both returns put the menu screen back.
 */
#include "config/output_device_dialog.h"

#include <algorithm>

#include "common/machine_routines.h"
#include "common/numeric.h"
#include "common/picture.h"
#include "config/bios_routines.h"
#include "config/config_texts.h"
#include "config/field_editor.h"
#include "config/screen_parts.h"
#include "host/key.h"

namespace bv::config {

namespace {

constexpr int kMostEntries = 9;

void print_line(host::TextScreen& screen, const Bytes& text) {
  screen.print(text);
  screen.new_line();
}

}  // namespace

// Parallel ports are served first and one entry is held back for the disk file. With 3 parallel
// and 7 serial ports, parallel is min(3, 8) = 3, serial is min(7, 5) = 5, and the disk file is
// entry 9.
DeviceList device_list(int parallel_ports, int serial_ports) {
  DeviceList list;
  list.parallel = std::min(parallel_ports, kMostEntries - 1);
  list.serial = std::min(serial_ports, kMostEntries - 1 - list.parallel);
  return list;
}

void output_device_dialog(Settings& settings, const ScreenColours& colours, const SaveSettings& save,
                          const DialogParts& parts, const host::Devices& devices) {
  host::TextScreen& screen = parts.screen.text;
  cursor_on(screen, false);
  locate(screen, 1, 1);
  clear_list_screen(screen, colours);
  const Equipment equipped = equipment(devices);
  const DeviceList list = device_list(equipped.parallel_ports, equipped.serial_ports);

  print_line(screen, texts::kOutputDevices);
  print_line(screen, "");
  Bytes allowed = choice_keys("");
  for (int port = 1; port <= list.parallel; ++port)
    print_line(screen, format_picture(texts::kParallelEntry, {long{port}, long{port}}));
  // Entry numbers run on while port numbers restart: after 2 parallel ports, serial port 1 is
  // entry 3.
  for (int port = 1; port <= list.serial; ++port)
    print_line(screen, format_picture(texts::kSerialEntry, {long{list.parallel + port}, long{port}}));
  print_line(screen, format_picture(texts::kDiskFileEntry, {long{list.disk_file_entry()}}));
  for (int entry = 1; entry <= list.disk_file_entry(); ++entry) allowed += number_text(entry);
  print_line(screen, "");
  print_line(screen, "");
  screen.print(texts::kCurrentDevice + settings.output_device);

  cursor_on(screen, true);
  prompt_line(screen, colours, texts::kChooseDevice);
  const std::uint8_t key = read_key(parts.console, allowed);
  if (key == host::key::kEsc || key == host::key::kEnter) {
    restore_menu_screen(parts.screen);
    return;
  }
  const int entry = key - '0';
  if (entry <= list.parallel) {
    settings.output_device = kParallelPort + number_text(entry);
  } else if (entry <= list.parallel + list.serial) {
    settings.output_device = kSerialPort + number_text(entry - list.parallel);
  } else {
    // The current device or file name is offered for editing; after Esc the
    // editor gives the old text back.
    prompt_line(screen, colours, texts::kEnterFileName);
    settings.output_device = field_editor(screen, parts.console, settings.output_device).text;
  }
  prompt_line(screen, colours, texts::kSavingDevice);
  save(settings);
  restore_menu_screen(parts.screen);
}

}  // namespace bv::config
