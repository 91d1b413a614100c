/*
 * Checks the host file layer: reading text line by line, reading and writing fixed-length records,
 * whole-file helpers, and replacing a file in one step. The tests work on real files in a
 * temporary folder and compare failures by the code that code_of returns. The replace tests also
 * look at what is left in the folder, and at the owner and mode, since a failed save must leave
 * the old file alone. Some of them lower a process limit or switch to an unprivileged user to
 * bring about a failure.
 */
#include "host/files.h"
#include "host/record_file.h"
#include "host/replace_file.h"
#include "host/text_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "host/runtime_error.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
namespace rt = host::rt;

using bvtest::code_of;

TEST(TextInput, ReadsLinesEndedAnyWayUpToCtrlZ) {
  bvtest::TempDir dir;
  // The literal is split because the a of "after" would otherwise be read as another hex digit of
  // \x1A.
  dir.write("t.txt", "one\r\ntwo\nthree\rfour\r\n\r\nlast\x1A" "after");
  auto in = host::TextInput::open(dir / "t.txt");
  EXPECT_EQ(in.length(), 33u);  // the bytes after 1Ah count for the length
  EXPECT_EQ(in.read_line(), "one");
  EXPECT_EQ(in.read_line(), "two");
  EXPECT_EQ(in.read_line(), "three");
  EXPECT_EQ(in.peek(), 'f');
  EXPECT_EQ(in.read_line(), "four");
  EXPECT_EQ(in.read_line(), "");
  EXPECT_EQ(in.get(), 'l');
  EXPECT_EQ(in.read_line(), "ast");
  // The 1Ah ends the input like the end of the file, so "after" is not returned.
  EXPECT_TRUE(in.at_end());
  EXPECT_EQ(in.peek(), -1);
  EXPECT_EQ(in.get(), -1);
  EXPECT_EQ(code_of([&] { in.read_line(); }), rt::kInputPastEnd);
}

TEST(TextInput, LastLineWithoutEndAndMoreThanOneBuffer) {
  bvtest::TempDir dir;
  const std::string long_line(30000, 'a');
  dir.write("t.txt", long_line + "\r\nend");
  auto in = host::TextInput::open(dir / "t.txt");
  EXPECT_EQ(in.read_line(), long_line);
  // The moved-to reader must carry on at the same place, with whatever was already buffered.
  auto moved = std::move(in);
  EXPECT_EQ(moved.read_line(), "end");
  EXPECT_EQ(code_of([&] { moved.read_line(); }), rt::kInputPastEnd);
}

TEST(TextInput, AnOverLongLineKeepsItsStartAndIsReadPast) {
  bvtest::TempDir dir;
  // A line is cut at kLongestText characters; the 100000 further ones are dropped up to the line
  // end, so the following read starts at "next".
  std::string line(host::kLongestText, 'k');
  dir.write("t.txt", line + std::string(100000, 'x') + "\r\nnext");
  auto in = host::TextInput::open(dir / "t.txt");
  EXPECT_EQ(in.read_line(), line);
  EXPECT_EQ(in.read_line(), "next");
}

TEST(OpenFiles, OnlyRegularFilesOpenAndNothingWaits) {
  bvtest::TempDir dir;
  // Opening a pipe that has no writer normally blocks, and /dev/zero has no end, so a plain open
  // and read would hang here.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_directory(dir / "folder");
  for (const char* name : {"pipe", "zero", "folder"}) {
    SCOPED_TRACE(name);
    const fs::path path = dir / name;
    EXPECT_EQ(code_of([&] { host::TextInput::open(path); }), rt::kPathFileAccess);
    EXPECT_EQ(code_of([&] { host::RecordFile::open(path, 8, host::RecordFile::Mode::Read); }), rt::kPathFileAccess);
    EXPECT_EQ(code_of([&] { host::RecordFile::open(path, 8, host::RecordFile::Mode::ReadWrite); }),
              rt::kPathFileAccess);
    EXPECT_EQ(code_of([&] { host::read_whole_file(path); }), rt::kPathFileAccess);
    EXPECT_EQ(code_of([&] { host::file_length(path); }), rt::kPathFileAccess);
  }
}

TEST(TextInput, OpenFailuresCarryDosCodes) {
  bvtest::TempDir dir;
  fs::create_directory(dir / "folder");
  EXPECT_EQ(code_of([&] { host::TextInput::open(dir / "missing.txt"); }), rt::kFileNotFound);
  EXPECT_EQ(code_of([&] { host::TextInput::open(dir / "nodir/x.txt"); }), rt::kPathNotFound);
  EXPECT_EQ(code_of([&] { host::TextInput::open(dir / "folder"); }), rt::kPathFileAccess);
}

TEST(RecordFile, ShortLastRecordAndWritesInPlace) {
  bvtest::TempDir dir;
  dir.write("f.dat", "AAAABBBBCC");
  {
    auto f = host::RecordFile::open(dir / "f.dat", 4, host::RecordFile::Mode::Read);
    EXPECT_EQ(f.length(), 10u);
    // Records count from 1. Ten bytes hold two full records of 4 and a short third; record 4 would
    // start at byte 12, past the end, and reads as empty without an error.
    EXPECT_EQ(f.read(1), "AAAA");
    EXPECT_EQ(f.read(3), "CC");
    EXPECT_EQ(f.read(4), "");
    EXPECT_EQ(code_of([&] { f.read(0); }), rt::kBadRecordNumber);
    EXPECT_EQ(code_of([&] { f.write(1, "XXXX"); }), rt::kBadFileMode);
    f.close();
  }
  auto f = host::RecordFile::open(dir / "f.dat", 4, host::RecordFile::Mode::ReadWrite);
  f.write(2, "xy");          // padded with 00h
  f.write(3, "123456789");   // cut to the record length
  f.write(5, "EEEE");        // past the end: the gap is zeros
  f.close();
  // Five records of 4 bytes, where record 4 was not written and holds zeros. The length 20 is
  // given because the text contains 00h, and the literal is split so that \0 does not take in the
  // digits 12.
  EXPECT_BYTES_EQ(dir.read("f.dat"), std::string("AAAAxy\0\0" "1234\0\0\0\0" "EEEE", 20));
}

TEST(RecordFile, OpenModes) {
  bvtest::TempDir dir;
  EXPECT_EQ(code_of([&] { host::RecordFile::open(dir / "none.dat", 8, host::RecordFile::Mode::Read); }),
            rt::kFileNotFound);
  // ReadWrite creates a missing file, whereas Read above fails.
  auto f = host::RecordFile::open(dir / "new.dat", 8, host::RecordFile::Mode::ReadWrite);
  EXPECT_EQ(f.length(), 0u);
  f.write(1, "12345678");
  f.close();
  EXPECT_EQ(dir.read("new.dat"), "12345678");
}

TEST(WholeFiles, LengthAndContents) {
  bvtest::TempDir dir;
  // 1Ah is an ordinary byte here, unlike in TextInput.
  dir.write("a.bin", std::string("\0\x1A\xFF", 3));
  EXPECT_EQ(host::file_length(dir / "a.bin"), 3u);
  EXPECT_BYTES_EQ(host::read_whole_file(dir / "a.bin"), std::string("\0\x1A\xFF", 3));
  EXPECT_EQ(code_of([&] { host::file_length(dir / "b.bin"); }), rt::kFileNotFound);
  EXPECT_EQ(code_of([&] { host::read_whole_file(dir / "b.bin"); }), rt::kFileNotFound);
  EXPECT_EQ(code_of([&] { host::read_whole_file(dir.path()); }), rt::kPathFileAccess);
}

TEST(WholeFiles, EveryNameOfAFileHasItsId) {
  bvtest::TempDir dir;
  dir.write("DATA/DEMO.DAT", "records");
  dir.write("OTHER.DAT", "records");
  fs::create_hard_link(dir / "DATA/DEMO.DAT", dir / "HARD.DAT");
  fs::create_symlink(dir / "DATA/DEMO.DAT", dir / "LINK.DAT");
  const auto id = host::file_id(dir / "DATA/DEMO.DAT");
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(host::file_id(dir / "HARD.DAT"), id);
  EXPECT_EQ(host::file_id(dir / "LINK.DAT"), id);
  EXPECT_EQ(host::file_id(dir / "DATA/../DATA/DEMO.DAT"), id);
  EXPECT_NE(host::file_id(dir / "OTHER.DAT"), id);
  EXPECT_FALSE(host::file_id(dir / "NEW.PRN").has_value());
}

// Sorted because directory_iterator gives no fixed order.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFileAtomically, WritesExactlyTheBytesAndKeepsThePermissions) {
  bvtest::TempDir dir;
  dir.write("FORM.CFG", "old contents that are longer");
  fs::permissions(dir / "FORM.CFG", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // 15 bytes with the final 00h, fewer than the old contents, so leftover old bytes would show.
  const std::string bytes("\"C:\\DATA\",1\r\n\x1A\0", 15);
  host::replace_file_atomically(dir / "FORM.CFG", bytes);
  EXPECT_BYTES_EQ(dir.read("FORM.CFG"), bytes);
  EXPECT_EQ(fs::status(dir / "FORM.CFG").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"FORM.CFG"});

  host::replace_file_atomically(dir / "NEW.CFG", "n");
  EXPECT_EQ(dir.read("NEW.CFG"), "n");
  EXPECT_EQ(code_of([&] { host::replace_file_atomically(dir / "nodir/X.CFG", "x"); }), rt::kPathNotFound);
}

TEST(ReplaceFileAtomically, ALinkKeepsPointingAtTheReplacedFile) {
  bvtest::TempDir dir;
  dir.write("shared/FORM.CFG", "old");
  fs::create_symlink(dir / "shared/FORM.CFG", dir / "FORM.CFG");
  host::replace_file_atomically(dir / "FORM.CFG", "new");
  // Renaming over the link itself would have turned it into a plain file and left the shared file
  // old.
  EXPECT_TRUE(fs::is_symlink(dir / "FORM.CFG"));
  EXPECT_EQ(dir.read("shared/FORM.CFG"), "new");
}

// Writes past this size fail with EFBIG, even for root: a disk that fills up
// in the middle of the write.
class FileSizeLimit {
 public:
  // Exceeding the limit raises SIGXFSZ, which by default ends the process; when it is ignored, the
  // write fails with an error instead. Only the soft limit is lowered, because an ordinary process
  // may raise it again up to the hard limit.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back first, so the signal is still ignored while the low limit applies.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_handler_{};
};

TEST(ReplaceFileAtomically, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  bvtest::TempDir dir;
  dir.write("FORM.CFG", "old");
  int code = 0;
  {
    // The scope ends the limit before the checks. The 5000 bytes exceed it, and the error must
    // come out as kDiskFull.
    FileSizeLimit limit(1000);
    code = code_of([&] { host::replace_file_atomically(dir / "FORM.CFG", std::string(5000, 'x')); });
  }
  EXPECT_EQ(code, rt::kDiskFull);
  EXPECT_EQ(dir.read("FORM.CFG"), "old");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"FORM.CFG"});
}

TEST(ReplaceFileAtomically, AReadOnlyFolderLeavesTheOldFile) {
  bvtest::TempDir dir;
  dir.write("ro/FORM.CFG", "old");
  fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
  bvtest::as_unprivileged_user([&] {
    EXPECT_EQ(code_of([&] { host::replace_file_atomically(dir / "ro/FORM.CFG", "new"); }), rt::kPathFileAccess);
  });
  EXPECT_EQ(dir.read("ro/FORM.CFG"), "old");
  EXPECT_EQ(names_in(dir / "ro"), std::vector<std::string>{"FORM.CFG"});
}

// Gives the id of a process that is gone. waitpid is needed: a child that has ended but is not
// waited for still holds its id. _exit keeps the child from running the test program's exit
// handlers. The system may give the id to a new process later.
pid_t an_ended_process() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// What a save killed before its rename leaves behind is recognised by a later
// save and removed; a save still going on, and everything else, is left.
TEST(ReplaceFileAtomically, ALaterSaveRemovesWhatAKilledSaveLeft) {
  bvtest::TempDir dir;
  dir.write("FORM.CFG", "old");
  // The names are a dot, the file's name, a process id, a number and .tmp.
  const std::string ended = ".FORM.CFG." + std::to_string(an_ended_process()) + ".0.tmp";
  const std::string running = ".FORM.CFG.1.0.tmp";   // process 1 lives as long as the system
  const std::string forgotten = ".FORM.CFG.1.7.tmp";  // ...but no save takes an hour
  for (const std::string& name : {ended, running, forgotten, std::string(".FORM.CFG.notes"), std::string(".X.CFG.1.0.tmp")})
    dir.write(name, "left");
  const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Set after the write, which would make the time current again.
  fs::last_write_time(dir / forgotten, an_hour_ago);
  host::replace_file_atomically(dir / "FORM.CFG", "new");
  EXPECT_EQ(dir.read("FORM.CFG"), "new");
  // The file of the ended process and the hour-old one are gone. The fresh one of process 1 stays,
  // as do a name that does not fit the pattern and one belonging to X.CFG.
  EXPECT_EQ(names_in(dir.path()),
            (std::vector<std::string>{".FORM.CFG.1.0.tmp", ".FORM.CFG.notes", ".X.CFG.1.0.tmp", "FORM.CFG"}));
}

struct Owner {
  uid_t uid = 0;
  gid_t gid = 0;
  fs::perms mode{};
  bool operator==(const Owner&) const = default;
};
Owner owner_of(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // 07777 drops the file type and keeps the permission bits with set-user-id, set-group-id and
  // sticky.
  return {st.st_uid, st.st_gid, static_cast<fs::perms>(st.st_mode & 07777)};
}

// A file that cannot be opened for writing is not replaced, even in a folder
// that may be written: the replace must not go around the protection.
TEST(ReplaceFileAtomically, AWriteProtectedFileIsLeftAlone) {
  bvtest::TempDir dir;
  // Everyone may create and rename in the folder, so only the file's own mode 0444 stands in the
  // way.
  fs::permissions(dir.path(), fs::perms::all);
  dir.write("FORM.CFG", "old");
  ::chmod((dir / "FORM.CFG").c_str(), 0444);
  const Owner before = owner_of(dir / "FORM.CFG");
  bvtest::as_unprivileged_user([&] {
    EXPECT_EQ(code_of([&] { host::replace_file_atomically(dir / "FORM.CFG", "new"); }), rt::kPathFileAccess);
  });
  EXPECT_EQ(dir.read("FORM.CFG"), "old");
  EXPECT_EQ(owner_of(dir / "FORM.CFG"), before);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"FORM.CFG"});
}

// Whoever may write the file gets it replaced with its owner and mode kept;
// where the owner could not be kept, the file is rewritten in place.
TEST(ReplaceFileAtomically, AReplacedFileKeepsItsOwnerAndMode) {
  bvtest::TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);
  dir.write("SHARED.CFG", "old");
  ::chmod((dir / "SHARED.CFG").c_str(), 0666);  // writable by all, owned by the test's user
  // An ordinary user cannot give a new file to this owner, so a plain rename would change it.
  const Owner shared = owner_of(dir / "SHARED.CFG");
  bvtest::as_unprivileged_user([&] { host::replace_file_atomically(dir / "SHARED.CFG", "new from nobody"); });
  EXPECT_EQ(dir.read("SHARED.CFG"), "new from nobody");
  EXPECT_EQ(owner_of(dir / "SHARED.CFG"), shared);

  // Giving a file to another user needs root. Mode 0440 does not stop root from writing, and must
  // survive the save.
  if (::geteuid() == 0) {
    dir.write("NOBODY.CFG", "old");
    ASSERT_EQ(::chown((dir / "NOBODY.CFG").c_str(), 65534, 65534), 0);
    ::chmod((dir / "NOBODY.CFG").c_str(), 0440);
    const Owner nobody = owner_of(dir / "NOBODY.CFG");
    host::replace_file_atomically(dir / "NOBODY.CFG", "new from root");  // root may write it
    EXPECT_EQ(dir.read("NOBODY.CFG"), "new from root");
    EXPECT_EQ(owner_of(dir / "NOBODY.CFG"), nobody);
  }
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"NOBODY.CFG", "SHARED.CFG"}));
}

}  // namespace
