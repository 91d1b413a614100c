#include "print/startup/driver_loader.h"

#include "common/beep.h"
#include "common/char_tables.h"
#include "common/driver_file.h"
#include "common/machine_routines.h"
#include "common/startup_texts.h"

namespace bv::print {

namespace {

void show_missing_driver(const Bytes& driver_file, const StartupDirectory& startup, host::Drives& drives,
                         MessageLine& messages, const Console& console) {
  const Bytes line = driver_missing_line(driver_file);
  // The line is cleared first so that no part of "Initializing..." is left
  // behind a short driver name.
  messages.clear();
  messages.show_at(1, line);
  console.announce(line);
  switch_back(drives, startup);
}

void show_illegal_table_type(MessageLine& messages, host::Speaker& speaker, const Console& console) {
  messages.clear();
  messages.show_at(1, kIllegalTableTypeText);
  console.announce(kIllegalTableTypeText);
  beep_pattern(speaker);
  beep_pattern(speaker);
  read_key(console);
}

}  // namespace

std::optional<LoadedDriver> prepare_driver(const Driver& driver) {
  LoadedDriver loaded{driver, build_filters()};
  loaded.tables.literal_prefix = driver.pair_end(ControlPair::PageEject);
  if (!select_tables(loaded.tables, driver.box_type(), driver.national_type(), driver.custom_national_table()))
    return std::nullopt;
  // Character printers print all four bullets as code 9; the box table keeps
  // its own entries.
  if (driver.family() == PrinterFamily::Character) use_bullets_as_code9(loaded.tables);
  return loaded;
}

Result<LoadedDriver, DriverFailure> load_driver(const Bytes& driver_file, const StartupDirectory& startup,
                                                const DriverLoading& parts) {
  MessageLine& messages = parts.messages;
  messages.use_message_colours();
  messages.show_at(kInitializingColumn, kInitializingText);

  if (!exists(parts.drives, driver_file)) {
    show_missing_driver(driver_file, startup, parts.drives, messages, parts.console);
    return DriverFailure::Missing;
  }
  std::optional<LoadedDriver> loaded =
      prepare_driver(read_driver_file(parts.drives, driver_file, parts.trap.as_guard()));
  if (!loaded) {
    show_illegal_table_type(messages, parts.speaker, parts.console);
    return DriverFailure::IllegalTableType;
  }
  return std::move(*loaded);
}

}  // namespace bv::print
