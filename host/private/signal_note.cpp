/*
 * Repeats write from where the last call stopped; a return of zero counts as failure, which
 * prevents endless looping.
 */
#include "host/private/signal_note.h"

#include <unistd.h>

#include <cerrno>

namespace host {

bool write_all(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace host
