#include "print/startup/driver_loader.h"

#include "common/char_tables.h"
#include "common/driver_file.h"
#include "common/machine_routines.h"
#include "common/startup_texts.h"

namespace bv::print {

namespace {

// A start-up failure on the message line: cleared first, so that no part of
// "Initializing..." is left behind a short driver name, then the line from
// column 1; the key waited for is one with a character.
void show_failure(StartupFailure failure, const Bytes& driver_file, const DriverLoading& parts) {
  show_startup_failure(failure, driver_file,
                       {[&parts](const Bytes& line) {
                          parts.messages.clear();
                          parts.messages.show_at(1, line);
                        },
                        parts.console.announce, parts.speaker, [&parts] { read_key(parts.console); }});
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

Result<LoadedDriver, StartupFailure> load_driver(const Bytes& driver_file, const StartupDirectory& startup,
                                                 const DriverLoading& parts) {
  MessageLine& messages = parts.messages;
  messages.use_message_colours();
  messages.show_at(kInitializingColumn, kInitializingText);

  if (!exists(parts.drives, driver_file)) {
    show_failure(StartupFailure::DriverMissing, driver_file, parts);
    switch_back(parts.drives, startup);
    return StartupFailure::DriverMissing;
  }
  std::optional<LoadedDriver> loaded =
      prepare_driver(read_driver_file(parts.drives, driver_file, parts.trap.as_guard()));
  if (!loaded) {
    show_failure(StartupFailure::IllegalTableType, driver_file, parts);
    return StartupFailure::IllegalTableType;
  }
  return std::move(*loaded);
}

}  // namespace bv::print
