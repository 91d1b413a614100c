#pragma once
// What the run was asked to do: the command line's switches and form name,
// FORM.CFG and FORM.VID as read at start-up, and where the program was
// started. Start-up returns it whole; from then on it is const, and what is
// made from it (the output channel, the file access) is made afterwards.
#include <filesystem>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "common/csv_records.h"
#include "common/data_directory.h"
#include "common/settings.h"
#include "render/paper.h"

namespace bv::print {

struct Switches {
  bool check_printer = true;         // off with /P
  bool fields_mode = false;          // /DAT, /FI, /DE: the field files are loaded
  bool data_file_mode = false;       // /DAT: one form per record of the data file
  bool no_substitution = false;      // /DE: default values keep their stored date and time texts
  bool write_configuration = false;  // /FO, /FI, /DE: FORM.CFG is rewritten at the end
};

// Records N to M of the data file, counted from 1.
struct RecordRange {
  int first = 1;
  int last = 1;
  bool holds(int record) const { return record >= first && record <= last; }
};

// What the long options ask for, for this run alone: FORM.CFG never takes
// them, also when a switch rewrites it.
struct RunChoices {
  Bytes driver_file;                   // --driver, looked up as FORM.CFG's driver is; empty: FORM.CFG's
  Bytes output_device;                 // --output: a device, a disk file or "|command"; empty: FORM.CFG's
  std::string printer_queue;           // --printer: one spooler job per run
  std::filesystem::path pdf_file;      // --pdf, from the start-up folder
  std::filesystem::path png_pattern;   // --png
  std::optional<render::Paper> paper;  // --paper
  std::optional<RecordRange> records;  // --records
  bool dry_run = false;                // --dry-run: no counter moves, no settings file is rewritten
  std::filesystem::path data_file;     // --data, from the start-up folder: a data file or a CSV file
  CsvOptions csv;                      // --header, --replace
  bool draws() const { return !pdf_file.empty() || !png_pattern.empty(); }
  // --data and --records print once per record, as /DAT does.
  bool data_run() const { return !data_file.empty() || records.has_value(); }
};

// A CSV file by its name: one that ends in ".csv", any case.
inline bool is_csv_name(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".csv";
}

struct RunOptions {
  Switches switches;
  Bytes form_name;  // from the command line, trimmed and upper-cased
  Settings settings;
  bool settings_read = true;   // false when the user cancelled reading FORM.CFG: it is never written over
  bool settings_found = true;  // false when FORM.CFG is missing: the settings are the defaults
  ScreenColours colours;       // FORM.VID: the message colours and the exit colours
  StartupDirectory startup;
  SettingsFolder settings_folder;  // where FORM.CFG and FORM.VID are
  RunChoices choices;

  // The driver and the output device of this run: the long options' where
  // they are given, FORM.CFG's otherwise.
  const Bytes& driver_file() const { return choices.driver_file.empty() ? settings.driver_file : choices.driver_file; }
  const Bytes& output_device() const {
    return choices.output_device.empty() ? settings.output_device : choices.output_device;
  }
};

}  // namespace bv::print
