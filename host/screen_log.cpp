#include "host/screen_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/cp437.h"

namespace host {

std::string format_snapshot(const TextScreen& screen) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const int page = screen.active_page();
  std::string out;
  out.reserve(static_cast<std::size_t>(screen.rows()) * (TextScreen::kColumns * 5 + 2) + 8);
  for (int row = 0; row < screen.rows(); ++row) {
    for (int col = 0; col < TextScreen::kColumns; ++col) {
      std::uint8_t ch = screen.char_at(page, row, col);
      append_utf8(out, ch == 0 ? U' ' : cp437_to_unicode(ch));
    }
    out += '\n';
  }
  out += "--\n";
  for (int row = 0; row < screen.rows(); ++row) {
    for (int col = 0; col < TextScreen::kColumns; ++col) {
      std::uint8_t attr = screen.attr_at(page, row, col);
      out += kHex[attr >> 4];
      out += kHex[attr & 15];
    }
    out += '\n';
  }
  out += "\f\n";
  return out;
}

namespace {

// Opened, written and closed for every snapshot, so a run that crashes later
// still leaves all the snapshots before it. The log is a regular file: a named
// pipe or a device could keep the program waiting, and is refused (EINVAL).
// Returns 0 or the errno of the failure.
int append_to_file(const std::string& path, const std::string& bytes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return EINVAL;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) return errno;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return EINVAL;
  }
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  int error = 0;
  while (left > 0 && error == 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
    } else {
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

void ScreenLog::snapshot_if_changed(const TextScreen& screen) {
  if (!enabled() || screen.generation() == last_generation_) return;
  last_generation_ = screen.generation();
  std::string snapshot = format_snapshot(screen);
  if (snapshot == last_snapshot_) return;
  write(std::move(snapshot));
}

void ScreenLog::snapshot(const TextScreen& screen) {
  if (!enabled()) return;
  last_generation_ = screen.generation();
  write(format_snapshot(screen));
}

void ScreenLog::write(std::string snapshot) {
  if (int error = append_to_file(path_, snapshot); error != 0) {
    // Said once, then the log is off: the run itself is not harmed by it.
    std::fprintf(stderr, "screen log %s: %s\n", path_.c_str(),
                 error == EINVAL ? "not a regular file" : std::strerror(error));
    path_.clear();
    return;
  }
  last_snapshot_ = std::move(snapshot);
}

}  // namespace host
