#pragma once
// DOS names against host names. DOS compares names without regard to case
// (ASCII letters only, as the run time's upper-casing did) and knows them as
// code page 437 bytes; the host file system keeps UTF-8.
#include <string>

namespace host::detail {

std::string dos_to_host_name(const std::string& dos_component);
std::string host_to_dos_name(const std::string& host_name);

char ascii_upper(char character);
std::string ascii_upper(std::string name);
bool same_dos_name(const std::string& first, const std::string& second);

// A DOS name stops at its first zero byte: callers pass names with one appended.
std::string cut_at_zero(const std::string& name);

}  // namespace host::detail
