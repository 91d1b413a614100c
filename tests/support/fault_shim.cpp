// A fault-injection library for tests, loaded into a built program with
// LD_PRELOAD: named system calls on named paths fail with a named errno, so
// that disk and device faults a test cannot make for real (as root, or on a
// healthy disk) are seen by the program exactly as the kernel would report
// them.
//
//   BV_FAULT="CALL:PATTERN:ACTION[:after=N];..."
//   BV_FAULT_LOG=FILE   every call a rule matches, one line each
//
// CALL is one of open (also openat, creat, fopen), read, write, fsync (also
// fdatasync), close, rename, link, unlink, access, fchmod, fchown. PATTERN is
// a shell pattern matched against the absolute path ("*" also matches "/");
// for read, write, fsync, close, fchmod and fchown it is the path the
// descriptor was opened with, for rename and link either of the two paths.
// ACTION is an errno name (EIO, EACCES, ENOSPC, EMFILE ...), SIGKILL or
// SIGTERM (the process gets the signal at that call, before it is made), or
// LOG (the call is made and only logged). With after=N, a read or write rule
// lets the first N bytes through (a call that crosses N is cut short there)
// and a rule of another call the first N calls.
//
// The variables are removed from the environment when the library loads, so
// programs the process starts run without faults. Only descriptors opened
// with open(2) are followed: stdio reads through FILE go past the library.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Call { Open, Read, Write, Fsync, Close, Rename, Link, Unlink, Access, Fchmod, Fchown, None };

struct CallName {
  const char* name;
  Call call;
};
constexpr CallName kCalls[] = {
    {"open", Call::Open},     {"read", Call::Read},   {"write", Call::Write},   {"fsync", Call::Fsync},
    {"close", Call::Close},   {"rename", Call::Rename}, {"link", Call::Link},   {"unlink", Call::Unlink},
    {"access", Call::Access}, {"fchmod", Call::Fchmod}, {"fchown", Call::Fchown},
};

bool on_descriptor(Call c) {
  return c == Call::Read || c == Call::Write || c == Call::Fsync || c == Call::Close || c == Call::Fchmod ||
         c == Call::Fchown;
}

struct ErrnoName {
  const char* name;
  int value;
};
constexpr ErrnoName kErrnos[] = {
    {"EIO", EIO},       {"EACCES", EACCES}, {"EPERM", EPERM},   {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT},
    {"EFBIG", EFBIG},   {"EMFILE", EMFILE}, {"ENFILE", ENFILE}, {"ENOENT", ENOENT}, {"ENOTDIR", ENOTDIR},
    {"EROFS", EROFS},   {"EBUSY", EBUSY},   {"ENXIO", ENXIO},   {"ENODEV", ENODEV}, {"EAGAIN", EAGAIN},
    {"EINTR", EINTR},   {"EINVAL", EINVAL}, {"ENOMEM", ENOMEM}, {"EPIPE", EPIPE},   {"ETXTBSY", ETXTBSY},
    {"EISDIR", EISDIR}, {"EEXIST", EEXIST}, {"ENOTSUP", ENOTSUP}, {"EXDEV", EXDEV},
};

constexpr int kLog = -1;  // Rule::error for LOG
constexpr int kMaxRules = 16;
constexpr int kMaxDescriptors = 4096;

struct Rule {
  Call call = Call::None;
  char pattern[PATH_MAX] = {};
  int error = 0;   // errno, kLog, or 0 with a signal
  int signal = 0;  // SIGKILL or SIGTERM
  long long after = 0;
  long long used = 0;  // bytes or calls let through so far
};

struct State {
  bool ready = false;
  int rule_count = 0;
  Rule rules[kMaxRules];
  unsigned short descriptor_rules[kMaxDescriptors] = {};  // bit i: rule i follows this descriptor
  int log_fd = -1;
};

State& state();

template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);
using OpenatFn = int (*)(int, const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);

void log_line(const char* call, const char* path, long long size, int error) {
  State& s = state();
  if (s.log_fd < 0) return;
  char line[PATH_MAX + 96];
  int n = snprintf(line, sizeof line, "%s %s %lld %s\n", call, path, size, error ? strerrorname_np(error) : "ok");
  if (n <= 0) return;
  static WriteFn real_write = real<WriteFn>("write");
  real_write(s.log_fd, line, static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
}

bool parse_rule(char* text, Rule& rule) {
  char* fields[4] = {};
  int count = 0;
  for (char* part = text; part && count < 4; ++count) {
    fields[count] = part;
    // The pattern may hold ':' only at its end; the action and count come last.
    char* colon = strchr(part, ':');
    if (colon) *colon = '\0';
    part = colon ? colon + 1 : nullptr;
  }
  if (count < 3) return false;
  for (const CallName& c : kCalls)
    if (strcmp(fields[0], c.name) == 0) rule.call = c.call;
  if (rule.call == Call::None) return false;
  snprintf(rule.pattern, sizeof rule.pattern, "%s", fields[1]);
  if (strcmp(fields[2], "LOG") == 0) {
    rule.error = kLog;
  } else if (strcmp(fields[2], "SIGKILL") == 0 || strcmp(fields[2], "SIGTERM") == 0) {
    rule.signal = strcmp(fields[2], "SIGKILL") == 0 ? SIGKILL : SIGTERM;
  } else {
    for (const ErrnoName& e : kErrnos)
      if (strcmp(fields[2], e.name) == 0) rule.error = e.value;
    if (rule.error == 0) return false;
  }
  if (count == 4) {
    if (strncmp(fields[3], "after=", 6) != 0) return false;
    rule.after = atoll(fields[3] + 6);
  }
  return true;
}

void load_rules(State& s) {
  s.ready = true;
  const char* spec = getenv("BV_FAULT");
  if (spec) {
    static char copy[kMaxRules * (PATH_MAX + 64)];
    snprintf(copy, sizeof copy, "%s", spec);
    char* saveptr = nullptr;
    for (char* text = strtok_r(copy, ";\n", &saveptr); text && s.rule_count < kMaxRules;
         text = strtok_r(nullptr, ";\n", &saveptr)) {
      Rule& rule = s.rules[s.rule_count];
      if (parse_rule(text, rule)) {
        ++s.rule_count;
      } else {
        rule = Rule{};
        fprintf(stderr, "fault shim: rule not understood: %s\n", text);
      }
    }
  }
  if (const char* log = getenv("BV_FAULT_LOG")) {
    static OpenFn real_open = real<OpenFn>("open");
    s.log_fd = real_open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  }
  unsetenv("BV_FAULT");
  unsetenv("BV_FAULT_LOG");
  unsetenv("LD_PRELOAD");
}

State& state() {
  static State s;
  if (!s.ready) load_rules(s);
  return s;
}

__attribute__((constructor)) void shim_loaded() { state(); }

// The absolute path of a name opened relative to a folder descriptor.
void absolute_path(int dirfd, const char* path, char* out, size_t size) {
  if (!path) {
    snprintf(out, size, "%s", "");
    return;
  }
  if (path[0] == '/') {
    snprintf(out, size, "%s", path);
    return;
  }
  char base[PATH_MAX] = {};
  if (dirfd == AT_FDCWD) {
    if (!getcwd(base, sizeof base)) base[0] = '\0';
  } else {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    ssize_t n = readlink(link, base, sizeof base - 1);
    base[n > 0 ? n : 0] = '\0';
  }
  snprintf(out, size, "%s/%s", base, path);
}

bool matches(const Rule& rule, const char* path) { return fnmatch(rule.pattern, path, 0) == 0; }

// What a matched rule does to a call of `size` bytes (1 for calls without
// bytes): returns the bytes to let through (all of them, fewer, or 0 with
// errno set to fail the call). `fail` is set when the call must fail.
long long apply(Rule& rule, const char* call, const char* path, long long size, bool& fail) {
  fail = false;
  long long allowed = size;
  if (rule.error == kLog) {
    log_line(call, path, size, 0);
    return size;
  }
  if (rule.used + size <= rule.after) {
    rule.used += size;
    log_line(call, path, size, 0);
    return size;
  }
  allowed = rule.after > rule.used ? rule.after - rule.used : 0;
  rule.used += allowed;
  if (allowed > 0 && (rule.call == Call::Read || rule.call == Call::Write)) {
    log_line(call, path, allowed, 0);
    return allowed;  // a short transfer now, the failure on the next call
  }
  if (rule.signal) {
    log_line(call, path, size, 0);
    raise(rule.signal);
    return size;
  }
  log_line(call, path, size, rule.error);
  fail = true;
  return 0;
}

// Runs the rules of `call` for a path; returns false with errno set when the
// call must fail.
bool check_path(Call call, const char* name, const char* path) {
  State& s = state();
  for (int i = 0; i < s.rule_count; ++i) {
    Rule& rule = s.rules[i];
    if (rule.call != call || !matches(rule, path)) continue;
    bool fail = false;
    apply(rule, name, path, 1, fail);
    if (fail) {
      errno = rule.error;
      return false;
    }
  }
  return true;
}

// Rules on descriptors: the bytes a read or write may move, or -1 with errno
// set when it must fail.
long long check_descriptor(Call call, const char* name, int fd, long long size) {
  State& s = state();
  if (fd < 0 || fd >= kMaxDescriptors || s.descriptor_rules[fd] == 0) return size;
  char path[PATH_MAX] = {};
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof path - 1);
  path[n > 0 ? n : 0] = '\0';
  long long allowed = size;
  for (int i = 0; i < s.rule_count; ++i) {
    Rule& rule = s.rules[i];
    if (rule.call != call || !(s.descriptor_rules[fd] & (1u << i))) continue;
    bool fail = false;
    long long n_allowed = apply(rule, name, path, call == Call::Read || call == Call::Write ? allowed : 1, fail);
    if (fail) {
      errno = rule.error;
      return -1;
    }
    if (call == Call::Read || call == Call::Write) allowed = n_allowed;
  }
  return allowed;
}

void follow_descriptor(int fd, const char* path) {
  State& s = state();
  if (fd < 0 || fd >= kMaxDescriptors) return;
  s.descriptor_rules[fd] = 0;
  for (int i = 0; i < s.rule_count; ++i)
    if (on_descriptor(s.rules[i].call) && matches(s.rules[i], path))
      s.descriptor_rules[fd] = static_cast<unsigned short>(s.descriptor_rules[fd] | (1u << i));
}

int open_checked(int dirfd, const char* path, int flags, mode_t mode, const char* name) {
  char full[PATH_MAX];
  absolute_path(dirfd, path, full, sizeof full);
  if (!check_path(Call::Open, name, full)) return -1;
  static OpenatFn real_openat = real<OpenatFn>("openat");
  int fd = real_openat(dirfd, path, flags, mode);
  if (fd >= 0) follow_descriptor(fd, full);
  return fd;
}

mode_t mode_argument(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  return open_checked(AT_FDCWD, path, flags, mode, "open");
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  return open_checked(AT_FDCWD, path, flags, mode, "open");
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  return open_checked(dirfd, path, flags, mode, "open");
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  return open_checked(dirfd, path, flags, mode, "open");
}

int __open_2(const char* path, int flags) { return open_checked(AT_FDCWD, path, flags, 0, "open"); }
int __open64_2(const char* path, int flags) { return open_checked(AT_FDCWD, path, flags, 0, "open"); }
int __openat_2(int dirfd, const char* path, int flags) { return open_checked(dirfd, path, flags, 0, "open"); }
int creat(const char* path, mode_t mode) {
  return open_checked(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode, "open");
}

FILE* fopen(const char* path, const char* how) {
  char full[PATH_MAX];
  absolute_path(AT_FDCWD, path, full, sizeof full);
  if (!check_path(Call::Open, "open", full)) return nullptr;
  static auto real_fopen = real<FILE* (*)(const char*, const char*)>("fopen");
  return real_fopen(path, how);
}
FILE* fopen64(const char* path, const char* how) { return fopen(path, how); }

ssize_t read(int fd, void* buffer, size_t size) {
  long long allowed = check_descriptor(Call::Read, "read", fd, static_cast<long long>(size));
  if (allowed < 0) return -1;
  static auto real_read = real<ssize_t (*)(int, void*, size_t)>("read");
  return real_read(fd, buffer, static_cast<size_t>(allowed));
}
ssize_t __read_chk(int fd, void* buffer, size_t size, size_t) { return read(fd, buffer, size); }

ssize_t pread(int fd, void* buffer, size_t size, off_t offset) {
  long long allowed = check_descriptor(Call::Read, "read", fd, static_cast<long long>(size));
  if (allowed < 0) return -1;
  static auto real_pread = real<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  return real_pread(fd, buffer, static_cast<size_t>(allowed), offset);
}
ssize_t pread64(int fd, void* buffer, size_t size, off_t offset) { return pread(fd, buffer, size, offset); }

ssize_t write(int fd, const void* buffer, size_t size) {
  long long allowed = check_descriptor(Call::Write, "write", fd, static_cast<long long>(size));
  if (allowed < 0) return -1;
  static WriteFn real_write = real<WriteFn>("write");
  return real_write(fd, buffer, static_cast<size_t>(allowed));
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) {
  long long allowed = check_descriptor(Call::Write, "write", fd, static_cast<long long>(size));
  if (allowed < 0) return -1;
  static auto real_pwrite = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return real_pwrite(fd, buffer, static_cast<size_t>(allowed), offset);
}
ssize_t pwrite64(int fd, const void* buffer, size_t size, off_t offset) { return pwrite(fd, buffer, size, offset); }

int fsync(int fd) {
  if (check_descriptor(Call::Fsync, "fsync", fd, 1) < 0) return -1;
  static auto real_fsync = real<int (*)(int)>("fsync");
  return real_fsync(fd);
}
int fdatasync(int fd) {
  if (check_descriptor(Call::Fsync, "fsync", fd, 1) < 0) return -1;
  static auto real_fdatasync = real<int (*)(int)>("fdatasync");
  return real_fdatasync(fd);
}

int close(int fd) {
  long long allowed = check_descriptor(Call::Close, "close", fd, 1);
  if (fd >= 0 && fd < kMaxDescriptors) state().descriptor_rules[fd] = 0;
  static auto real_close = real<int (*)(int)>("close");
  int rc = real_close(fd);
  if (allowed < 0) return -1;  // closed all the same, as the kernel does on EIO
  return rc;
}

int fchmod(int fd, mode_t mode) {
  if (check_descriptor(Call::Fchmod, "fchmod", fd, 1) < 0) return -1;
  static auto real_fchmod = real<int (*)(int, mode_t)>("fchmod");
  return real_fchmod(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group) {
  if (check_descriptor(Call::Fchown, "fchown", fd, 1) < 0) return -1;
  static auto real_fchown = real<int (*)(int, uid_t, gid_t)>("fchown");
  return real_fchown(fd, owner, group);
}

int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
  char from[PATH_MAX], to[PATH_MAX];
  absolute_path(olddirfd, oldpath, from, sizeof from);
  absolute_path(newdirfd, newpath, to, sizeof to);
  if (!check_path(Call::Rename, "rename", from) || !check_path(Call::Rename, "rename", to)) return -1;
  static auto real_renameat = real<int (*)(int, const char*, int, const char*)>("renameat");
  return real_renameat(olddirfd, oldpath, newdirfd, newpath);
}
int rename(const char* oldpath, const char* newpath) { return renameat(AT_FDCWD, oldpath, AT_FDCWD, newpath); }

int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags) {
  char from[PATH_MAX], to[PATH_MAX];
  absolute_path(olddirfd, oldpath, from, sizeof from);
  absolute_path(newdirfd, newpath, to, sizeof to);
  if (!check_path(Call::Link, "link", from) || !check_path(Call::Link, "link", to)) return -1;
  static auto real_linkat = real<int (*)(int, const char*, int, const char*, int)>("linkat");
  return real_linkat(olddirfd, oldpath, newdirfd, newpath, flags);
}
int link(const char* oldpath, const char* newpath) { return linkat(AT_FDCWD, oldpath, AT_FDCWD, newpath, 0); }

int unlinkat(int dirfd, const char* path, int flags) {
  char full[PATH_MAX];
  absolute_path(dirfd, path, full, sizeof full);
  if (!check_path(Call::Unlink, "unlink", full)) return -1;
  static auto real_unlinkat = real<int (*)(int, const char*, int)>("unlinkat");
  return real_unlinkat(dirfd, path, flags);
}
int unlink(const char* path) { return unlinkat(AT_FDCWD, path, 0); }

int faccessat(int dirfd, const char* path, int how, int flags) {
  char full[PATH_MAX];
  absolute_path(dirfd, path, full, sizeof full);
  if (!check_path(Call::Access, "access", full)) return -1;
  static auto real_faccessat = real<int (*)(int, const char*, int, int)>("faccessat");
  return real_faccessat(dirfd, path, how, flags);
}
int access(const char* path, int how) { return faccessat(AT_FDCWD, path, how, 0); }

}  // extern "C"
