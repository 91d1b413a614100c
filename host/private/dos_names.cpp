#include "host/private/dos_names.h"

#include "host/cp437.h"

namespace host::detail {

// DOS names are code page 437, host names UTF-8; ASCII names, by far the
// common case, are the same bytes on both sides.
std::string dos_to_host_name(const std::string& dos_component) { return cp437_name_to_utf8(dos_component); }
std::string host_to_dos_name(const std::string& host_name) { return utf8_name_to_cp437(host_name); }

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ascii_upper(std::string s) {
  for (char& c : s) c = ascii_upper(c);
  return s;
}

bool same_dos_name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  return true;
}

std::string cut_at_zero(const std::string& s) { return s.substr(0, s.find('\0')); }

}  // namespace host::detail
