/*
 * Writes output through a buffer into a temporary file in the target's folder, which takes the
 * target's name by a rename in commit. Until then an old file keeps its contents, and a
 * PendingFile that goes away uncommitted discards what it wrote. Devices and FIFOs are the
 * exception: their bytes go out directly and cannot be taken back. Temporaries that have a name
 * are also listed in a global record, from which the signal handler removes them before it passes
 * the signal on.
 */
#include "host/pending_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "host/private/signal_note.h"
#include "host/runtime_error.h"

namespace host {

namespace fs = std::filesystem;

namespace {

static_assert(sizeof(sigset_t) <= 128, "FatalSignalsHeld keeps the signal mask in 128 bytes");

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
// Signal numbers index previous_actions directly. The handler does not check the range, because
// installation skips any signal from 32 up.
constexpr int kSignalSlots = 32;
constexpr std::size_t kBufferSize = 64 * 1024;

// What a signal handler must find: the named temporaries of unfinished
// files and the note. Handlers reach it only as a global.
struct NamedTemporary {
  std::atomic<bool> in_use{false};
  std::array<char, 4096> path{};
};

struct UnfinishedOutput {
  std::array<NamedTemporary, 8> temporaries;
  SignalNote<512> note;
  bool handlers_installed = false;
  std::array<struct sigaction, kSignalSlots> previous_actions{};
};

// Initialised at compile time, so a handler can never find it half constructed.
constinit UnfinishedOutput record{};

void on_ending_signal(int sig) {
  const int saved_errno = errno;
  for (NamedTemporary& temporary : record.temporaries)
    if (temporary.in_use.exchange(false)) ::unlink(temporary.path.data());
  record.note.say();
  // Puts back the action found at installation, so a handler that was there before ours still gets
  // the signal.
  sigaction(sig, &record.previous_actions[static_cast<std::size_t>(sig)], nullptr);
  raise(sig);  // delivered with its usual action once the handler returns
  errno = saved_errno;
}

// Returns the slot, or -1 when the path with its closing zero exceeds 4096 bytes or all slots are
// taken. The file is then written all the same, but the signal handler does not know of it.
int remember_temporary(const fs::path& path) {
  const std::string& name = path.native();
  if (name.size() >= record.temporaries[0].path.size()) return -1;
  for (std::size_t slot = 0; slot < record.temporaries.size(); ++slot) {
    NamedTemporary& temporary = record.temporaries[slot];
    if (temporary.in_use.load()) continue;
    std::memcpy(temporary.path.data(), name.c_str(), name.size() + 1);
    // Set last: a handler that sees in_use must find the whole path.
    temporary.in_use.store(true);
    return static_cast<int>(slot);
  }
  return -1;
}

void forget_temporary(int slot) {
  if (slot >= 0) record.temporaries[static_cast<std::size_t>(slot)].in_use.store(false);
}

fs::path folder_of(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// The same folder keeps the rename within one file system. For "out.prn", process 1234 and attempt
// 0 the result is "./.out.prn.1234.0.tmp".
fs::path temporary_name(const fs::path& target, int attempt) {
  return folder_of(target) /
         ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp");
}

[[noreturn]] void throw_for(int err, const fs::path& target) {
  if (err == ENOENT) throw RuntimeError(rt::kPathNotFound, target.string() + ": path not found");
  if (err == EISDIR) throw RuntimeError(rt::kPathFileAccess, target.string() + ": is a folder");
  throw_errno(err, Target::Disk, target.string());
}

}  // namespace

PendingFile PendingFile::open_beside(const fs::path& path) {
  PendingFile file;
  file.target_ = path;
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    // The rename must replace the file a link points to, not the link. If the link cannot be
    // resolved, the path as given stays the target.
    const fs::path resolved = fs::canonical(path, ec);
    if (!ec) file.target_ = resolved;
  }
  struct stat old {};
  if (::stat(file.target_.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) throw_for(EISDIR, file.target_);
    if (!S_ISREG(old.st_mode)) {
      // A device or a FIFO (/dev/null, a pipe to a spooler) is written into
      // as it is: there is no file to replace, and none may take its name.
      file.fd_ = ::open(file.target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (file.fd_ < 0) throw_for(errno, file.target_);
      file.in_place_ = true;
      file.buffer_.reserve(kBufferSize);
      return file;
    }
    // The rename must not go around a protection the old file has.
    if (::faccessat(AT_FDCWD, file.target_.c_str(), W_OK, AT_EACCESS) != 0) throw_for(errno, file.target_);
  }
  // Without a name, a kill leaves nothing behind; where the file system has
  // no such files, the name is known to the signal handlers.
  if (::access("/proc/self/fd", X_OK) == 0)
    file.fd_ = ::open(folder_of(file.target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (file.fd_ < 0) {
    if (errno == ENOENT || errno == EACCES || errno == EROFS || errno == ENOTDIR) throw_for(errno, file.target_);
    // O_EXCL refuses a name that exists, so no other file is overwritten; only EEXIST moves on to
    // the next number.
    for (int attempt = 0; file.fd_ < 0; ++attempt) {
      file.temporary_ = temporary_name(file.target_, attempt);
      file.fd_ = ::open(file.temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (file.fd_ < 0 && (errno != EEXIST || attempt >= 1000)) {
        const int err = errno;
        file.temporary_.clear();
        throw_for(err, file.target_);
      }
    }
    file.slot_ = remember_temporary(file.temporary_);
  }
  file.buffer_.reserve(kBufferSize);
  return file;
}

PendingFile::PendingFile(PendingFile&& other) noexcept { *this = std::move(other); }

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
  if (this == &other) return *this;
  // The file this object held so far is given up, uncommitted, before the other's is taken over.
  discard();
  fd_ = other.fd_;
  slot_ = other.slot_;
  in_place_ = other.in_place_;
  target_ = std::move(other.target_);
  temporary_ = std::move(other.temporary_);
  buffer_ = std::move(other.buffer_);
  // Without this the moved-from object's destructor would close the descriptor and remove the
  // temporary now owned here.
  other.fd_ = -1;
  other.slot_ = -1;
  other.temporary_.clear();
  return *this;
}

PendingFile::~PendingFile() { discard(); }

void PendingFile::discard() {
  // A negative descriptor means there is nothing to undo: committed, moved away or already
  // discarded.
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  // Unlinked before the slot is freed, so a signal in between still finds the name. A file without
  // a name vanishes with the close.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  forget_temporary(slot_);
  slot_ = -1;
  temporary_.clear();
}

void PendingFile::flush_buffer() {
  // A write may take only part of the bytes; put counts what is out, and the loop goes on from
  // there. The buffer is cleared only once everything is written.
  std::size_t put = 0;
  while (put < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + put, buffer_.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw_for(errno, target_);
    if (n == 0) throw_for(ENOSPC, target_);
    put += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

void PendingFile::write(std::string_view bytes) {
  // With 60000 bytes held and 10000 arriving, the sum passes 65536: the 60000 go out first and the
  // 10000 are buffered.
  if (buffer_.size() + bytes.size() > kBufferSize) flush_buffer();
  if (bytes.size() >= kBufferSize) {
    // The buffer is empty here, as anything held plus 65536 bytes or more was flushed above, so
    // assign loses nothing.
    buffer_.assign(bytes);
    flush_buffer();
    return;
  }
  buffer_.append(bytes);
}

void PendingFile::commit() {
  flush_buffer();
  if (in_place_) {
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) throw_for(errno, target_);
    return;
  }
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file. A failure here leaves the descriptor open, and the destructor discards the
  // file.
  if (::fsync(fd_) != 0) throw_for(errno, target_);
  // The name given below is not in the signal record, so a signal before the rename would leave
  // the temporary behind. Signals that arrive meanwhile are delivered when held goes out of scope.
  const FatalSignalsHeld held;
  int err = 0;
  if (temporary_.empty()) {
    // linkat follows this entry to the open file and so gives it a name. It cannot replace an
    // existing name, hence the temporary one and the rename.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 1000; ++attempt) {
      temporary_ = temporary_name(target_, attempt);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
      err = errno;
      temporary_.clear();
      if (err != EEXIST) break;
    }
    if (temporary_.empty()) throw_for(err != 0 ? err : EEXIST, target_);
  }
  if (::close(fd_) != 0 && errno != EINTR) err = errno;
  fd_ = -1;
  if (err == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temporary_.c_str());
    forget_temporary(slot_);
    slot_ = -1;
    temporary_.clear();
    throw_for(err, target_);
  }
  forget_temporary(slot_);
  slot_ = -1;
  temporary_.clear();
  // Syncing the folder makes the rename itself last through a crash. Errors are ignored, since the
  // new file is already in place.
  const int folder = ::open(folder_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

FatalSignalsHeld::FatalSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int sig : kEndingSignals) sigaddset(&held, sig);
  sigprocmask(SIG_BLOCK, &held, reinterpret_cast<sigset_t*>(previous_));
}

// Restores the earlier mask instead of unblocking the signals, so a signal the caller had blocked
// stays blocked and holds can nest.
FatalSignalsHeld::~FatalSignalsHeld() { sigprocmask(SIG_SETMASK, reinterpret_cast<sigset_t*>(previous_), nullptr); }

void install_unfinished_output_handlers() {
  // A second installation would record our own handler as the previous action, and the raised
  // signal would come back to it.
  if (record.handlers_installed) return;
  record.handlers_installed = true;
  for (int sig : kEndingSignals) {
    struct sigaction previous {};
    if (sig >= kSignalSlots || sigaction(sig, nullptr, &previous) != 0) continue;
    // A signal the program was started to ignore, as under nohup, stays ignored.
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) continue;
    record.previous_actions[static_cast<std::size_t>(sig)] = previous;
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    // The other ending signals wait while the handler runs, so it is not interrupted by itself
    // through one of them.
    for (int other : kEndingSignals) sigaddset(&action.sa_mask, other);
    sigaction(sig, &action, nullptr);
  }
}

void set_unfinished_output_note(const std::string& line) { record.note.set(line); }

bool standard_error_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace host
