#pragma once
// Why a device or file may not be written, in words a user can act on.
#include <string>

namespace host::detail {

// strerror(EACCES), and for a file its group may write while this process
// is in no such group, which group that is: "Permission denied (the device
// belongs to the group lp)".
std::string refused_access_reason(const std::string& path);

// strerror(ENXIO), and for a named pipe what that means: nobody reads it.
std::string no_reader_reason(const std::string& path);

}  // namespace host::detail
