/*
 * Decides whether a DOS file name means a device, and gathers the port settings from the
 * environment. device_name() reduces a name to its plain LPT or COM form or to NUL, and answers
 * nothing for a disk file. device_options_from_environment() starts from the defaults and replaces
 * only what a usable variable overrides.
 */
#include "host/device_names.h"

#include <charconv>
#include <cstdlib>

#include "host/private/dos_names.h"

namespace host {

std::optional<std::string> device_name(const std::string& dos_name) {
  std::string name = detail::ascii_upper(detail::cut_at_zero(dos_name));
  // Only one colon is dropped, before the comparisons, so "PRN:" gives LPT1 just as "PRN" does.
  if (!name.empty() && name.back() == ':') name.pop_back();
  if (name == "PRN") return "LPT1";
  if (name == "NUL") return name;
  if (name.size() != 4) return std::nullopt;
  const char n = name[3];
  if (name.starts_with("LPT") && n >= '1' && n <= '3') return name;
  if (name.starts_with("COM") && n >= '1' && n <= '9') return name;
  return std::nullopt;  // LPT4, COM0 and the rest are disk files
}

namespace {

std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "3x", " 3" and an empty text all give nothing.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

// "p,s": the counts the BIOS equipment word can hold (0-3 parallel, 0-7
// serial); a part that is no such count keeps its default.
PortCounts parse_port_counts(const std::string& text, PortCounts counts) {
  std::size_t comma = text.find(',');
  if (comma == std::string::npos) return counts;
  // Each part is judged by itself: "2,9" sets parallel to 2 and leaves serial as it was.
  auto parallel = parse_int(std::string_view(text).substr(0, comma));
  auto serial = parse_int(std::string_view(text).substr(comma + 1));
  if (parallel && *parallel >= 0 && *parallel <= 3) counts.parallel = *parallel;
  if (serial && *serial >= 0 && *serial <= 7) counts.serial = *serial;
  return counts;
}

}  // namespace

DeviceOptions device_options_from_environment() {
  DeviceOptions options;
  auto map_port = [&](const std::string& port) {
    std::string target = environment("BV_" + port);
    if (!target.empty()) options.mapping[port] = target;
  };
  for (int n = 1; n <= 3; ++n) map_port("LPT" + std::to_string(n));
  for (int n = 1; n <= 9; ++n) map_port("COM" + std::to_string(n));
  options.ports = parse_port_counts(environment("BV_PORTS"), options.ports);
  // Zero, a negative number or a text that is no number leaves the default time in place.
  if (auto ms = parse_int(environment("BV_DEVICE_TIMEOUT_MS")); ms && *ms > 0) options.stall_timeout_ms = *ms;
  if (auto ms = parse_int(environment("BV_COMMAND_TIMEOUT_MS")); ms && *ms > 0) options.command_end_timeout_ms = *ms;
  return options;
}

}  // namespace host
