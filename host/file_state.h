#pragma once
// What opening a name for reading finds. Only a name that is not there is
// missing (a folder too, as DOS never opened one as a file); a name that is
// there but cannot be read (no permission, a named pipe or a device, too many
// open files) is unreadable, and opening it reports why.

namespace host {

enum class FileState { Missing, Readable, Unreadable };

}  // namespace host
