#include "host/private/dos_names.h"

#include "host/cp437.h"

namespace host::detail {

// DOS names are code page 437, host names UTF-8; ASCII names, by far the
// common case, are the same bytes on both sides.
std::string dos_to_host_name(const std::string& dos_component) { return cp437_name_to_utf8(dos_component); }
std::string host_to_dos_name(const std::string& host_name) { return utf8_name_to_cp437(host_name); }

char ascii_upper(char character) {
  return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

std::string ascii_upper(std::string name) {
  for (char& character : name) character = ascii_upper(character);
  return name;
}

bool same_dos_name(const std::string& first, const std::string& second) {
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i)
    if (ascii_upper(first[i]) != ascii_upper(second[i])) return false;
  return true;
}

std::string cut_at_zero(const std::string& name) { return name.substr(0, name.find('\0')); }

}  // namespace host::detail
