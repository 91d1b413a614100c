#pragma once
// The shared settings files: FORM.CFG (the settings record) and FORM.VID (the
// screen colour set), read and written the same way by all three programs.
#include <array>
#include <functional>
#include <string>

#include "common/bytes.h"
#include "common/numbered_table.h"
#include "common/screen_roles.h"
#include "host/drives.h"

namespace bv {

// The two files, by their names in the settings folder.
inline const Bytes kSettingsFileName = "FORM.CFG";
inline const Bytes kColoursFileName = "FORM.VID";

// Where FORM.CFG, FORM.VID and form.col are: the current directory, as on
// DOS, or a folder of their own (--config-dir, BV_CONFIG_DIR), by its DOS
// name ("C:\\HOME\\ANNA\\BV").
struct SettingsFolder {
  Bytes dos_folder;  // empty: the current directory
  Bytes file(const Bytes& name) const {
    if (dos_folder.empty()) return name;
    return dos_folder.back() == '\\' ? dos_folder + name : dos_folder + "\\" + name;
  }
};

// What a program starts with when FORM.CFG is missing. The feature byte and
// the reserved values are 0.
inline const Bytes kDefaultDataPath = ".";
inline const Bytes kDefaultDriverFile = "FX.DRV";
inline const Bytes kDefaultOutputDevice = "LPT1";
inline constexpr int kDefaultCarriageWidth = 79;
inline constexpr int kDefaultCopies = 1;
inline constexpr int kDefaultOptionByte = 1;  // soft font 1, portrait, waiting for the retrace

// The output device names a port as "LPT" or "COM" and its number; any other
// name is a disk file.
inline const Bytes kParallelPort = "LPT";
inline const Bytes kSerialPort = "COM";

// The option byte: bits 0 to 3 are the soft-font number, bit 4 the no-snow
// flag, bit 7 landscape; bits 5 and 6 are written back as they were read.
namespace option_bits {
inline constexpr int kNoSnow = 4;
inline constexpr int kLandscape = 7;
inline constexpr int kFontNumber = 0x0F;  // the mask of bits 0 to 3
inline constexpr int kFlags = 0xF0;       // bits 4 to 7, kept when the font number is packed
}  // namespace option_bits

struct Settings {
  Bytes data_path;                // item 1
  Bytes driver_file;              // item 2
  Bytes output_device;            // item 3
  int carriage_width = 0;         // item 4
  int copies = 0;                 // item 5
  int option_byte = 0;            // item 6
  int feature_byte = 0;           // item 7
  std::array<int, 3> reserved{};  // items 8, 9, 10
  // Unpacked; these are the values that count while a program runs.
  bool landscape = false;
  bool no_snow = false;  // video writes never wait for the retrace
  int font_number = 0;
  NumberedTable<bool, 8, 0> feature_flags;  // flag k is bit k of the feature byte
  int reserved8_copy = 0;
};

// Each read of the files runs through this guard; the print program's error
// trap is one. The default carries on after a failed read with the next step,
// as the configuration program does.
using FileGuard = std::function<bool(const std::function<void()>&)>;
bool skip_failures(const std::function<void()>& op);

// Loads FORM.CFG from the settings folder, or the defaults when it is
// missing. An item that cannot be read keeps its initial value.
Settings load_settings(const host::Drives& drives, const FileGuard& guard = skip_failures,
                       const SettingsFolder& folder = {});
// The defaults of a missing FORM.CFG, unpacked.
Settings default_settings();
// Rewrites FORM.CFG in the settings folder from the unpacked values (the
// settings as packed_settings gives them).
void save_settings(const host::Drives& drives, const Settings& settings, const SettingsFolder& folder = {});
// The line of the ten items as they stand, option and feature byte included.
Bytes settings_line(const Settings& settings);
// The settings of a FORM.CFG held in memory, read as load_settings reads an
// existing file (unpacked as well).
Settings parse_settings(const Bytes& file);
void unpack_settings(Settings& settings);
// The settings with the unpacked values packed into the option byte, the
// feature byte and reserved value 8.
Settings packed_settings(Settings settings);

// Foreground and background for each of the six screen roles, in the order
// FORM.VID holds them: role 1's foreground and background, then role 2's...
struct ScreenColours {
  std::array<int, 2 * kRoleCount> values{};
  int foreground(Role role) const { return values[foreground_index(role)]; }
  int background(Role role) const { return values[foreground_index(role) + 1]; }
  int& foreground(Role role) { return values[foreground_index(role)]; }
  int& background(Role role) { return values[foreground_index(role) + 1]; }

 private:
  static std::size_t foreground_index(Role role) { return static_cast<std::size_t>(2 * (role_number(role) - 1)); }
};

// Reads FORM.VID from the settings folder; false when it does not exist
// (the caller prints its own message and ends).
bool load_screen_colours(const host::Drives& drives, ScreenColours& colours, const FileGuard& guard = skip_failures,
                         const SettingsFolder& folder = {});
void save_screen_colours(const host::Drives& drives, const ScreenColours& colours, const SettingsFolder& folder = {});
Bytes screen_colours_text(const ScreenColours& colours);
// The colours of a FORM.VID held in memory, read as load_screen_colours reads it.
ScreenColours parse_screen_colours(const Bytes& file);

}  // namespace bv
