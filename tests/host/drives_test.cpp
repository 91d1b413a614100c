/*
 * Checks how DOS paths are turned into host paths: names found whatever their case, a current
 * directory for each drive, and error codes for drives and folders that are not there. The fixture
 * maps two temporary folders as C: and D:, and the tests build their own Drives from them, because
 * selecting a drive or changing a directory alters the object. Later lookups in a test depend on
 * those earlier changes. The last tests cover how the working directory given at construction
 * decides the first drive and directory.
 */
#include "host/drives.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using host::Drives;
namespace dos = host::dos;

class DrivesTest : public ::testing::Test {
 protected:
  // Upper and lower case are mixed in these names, so a lookup that compared case exactly would
  // miss them on a case-sensitive host.
  void SetUp() override {
    c_.write("forms/PAY.frm", "pay");
    c_.write("forms/sub/x.txt", "x");
    c_.write("readme", "r");
    d_.write("DATA/list.dat", "1,2");
  }
  // Returns a new object per call with C: current at its root, since the working directory passed
  // is C:'s own root.
  Drives drives() const { return Drives({{'C', c_.path()}, {'D', d_.path()}}, c_.path()); }

  bvtest::TempDir c_;
  bvtest::TempDir d_;
};

TEST_F(DrivesTest, NamesAreFoundWithoutRegardToCase) {
  Drives drives = this->drives();
  EXPECT_EQ(drives.host_path("FORMS\\pay.FRM"), c_ / "forms/PAY.frm");
  EXPECT_EQ(drives.host_path("c:/Forms/Sub/X.TXT"), c_ / "forms/sub/x.txt");
  EXPECT_TRUE(drives.file_exists("FORMS\\pay.FRM"));
  EXPECT_TRUE(drives.file_exists(std::string("forms\\pay.frm") + '\0'));  // as the machine routines pass it
  EXPECT_FALSE(drives.file_exists("FORMS\\MISSING.FRM"));
  EXPECT_FALSE(drives.file_exists("FORMS"));  // a folder is no file
  EXPECT_FALSE(drives.file_exists(""));
  // PRN counts as existing with no such file in the folder.
  EXPECT_TRUE(drives.file_exists("PRN"));
}

// Only a name that is not there is missing; what is there and cannot be read
// is left to the open, which reports why.
TEST_F(DrivesTest, FileStateTellsMissingFromUnreadable) {
  using host::FileState;
  // A pipe and a link to a device are there but are not regular files, so they come out as
  // Unreadable, not Missing.
  ASSERT_EQ(::mkfifo((c_ / "forms/PIPE.FRX").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", c_ / "forms/ZERO.FRM");
  c_.write("forms/LOCKED.FRM", "x");
  ::chmod((c_ / "forms/LOCKED.FRM").c_str(), 0);
  Drives drives = this->drives();
  EXPECT_EQ(drives.file_state("FORMS\\PAY.FRM"), FileState::Readable);
  EXPECT_EQ(drives.file_state("FORMS\\NONE.FRM"), FileState::Missing);
  EXPECT_EQ(drives.file_state("README\\X.FRM"), FileState::Missing);  // a file as a folder
  EXPECT_EQ(drives.file_state("FORMS"), FileState::Missing);
  EXPECT_EQ(drives.file_state("E:\\X.FRM"), FileState::Missing);
  EXPECT_EQ(drives.file_state("FORMS\\PIPE.FRX"), FileState::Unreadable);
  EXPECT_EQ(drives.file_state("FORMS\\ZERO.FRM"), FileState::Unreadable);
  EXPECT_TRUE(drives.file_exists("FORMS\\PIPE.FRX"));
  // Mode 0 does not stop root from reading, so this check needs an ordinary user.
  bvtest::as_unprivileged_user([&] { EXPECT_EQ(drives.file_state("FORMS\\LOCKED.FRM"), FileState::Unreadable); });

  // Too many open files: the file is there all the same.
  rlimit saved{};
  ::getrlimit(RLIMIT_NOFILE, &saved);
  // dup gives the lowest free descriptor. With it closed again and the soft limit set to that
  // number, all lower ones are in use and no further file can be opened.
  const int lowest_free = ::dup(0);
  ::close(lowest_free);
  rlimit limit = saved;
  limit.rlim_cur = static_cast<rlim_t>(lowest_free);
  ::setrlimit(RLIMIT_NOFILE, &limit);
  // Both results are stored and compared only after the limit is restored, so reporting a failure
  // does not run short of descriptors.
  const FileState as_written = drives.file_state("readme");
  const FileState in_another_case = drives.file_state("FORMS\\PAY.FRM");  // the folder cannot be listed
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(as_written, FileState::Unreadable);
  EXPECT_EQ(in_another_case, FileState::Unreadable);
}

TEST_F(DrivesTest, ANewFileGetsTheNameAsWritten) {
  Drives drives = this->drives();
  // The folder part is found case-insensitively; the new name stays as written.
  EXPECT_EQ(drives.host_path("FORMS\\New.Dat"), c_ / "forms/New.Dat");
  EXPECT_EQ(drives.host_path("NOPE\\X.DAT"), c_ / "NOPE/X.DAT");
  // The .. cancels NOPE although no such folder exists; change_directory is stricter and refuses
  // README\.. instead.
  EXPECT_EQ(drives.host_path("NOPE\\..\\FORMS\\PAY.FRM"), c_ / "forms/PAY.frm");
}

TEST_F(DrivesTest, DriveLettersAndDirectories) {
  Drives drives = this->drives();
  EXPECT_EQ(drives.current_drive(), 'C');
  EXPECT_EQ(drives.current_directory(), "");
  EXPECT_TRUE(drives.drive_valid('d'));
  EXPECT_FALSE(drives.drive_valid('E'));
  EXPECT_EQ(drives.select_drive('E'), dos::kInvalidDrive);
  EXPECT_EQ(drives.change_directory("E:\\"), dos::kInvalidDrive);
  EXPECT_FALSE(drives.host_path("E:X.DAT").has_value());

  // A drive in the path changes that drive's directory without selecting it.
  EXPECT_EQ(drives.change_directory("d:data"), dos::kOk);
  EXPECT_EQ(drives.current_drive(), 'C');
  EXPECT_EQ(drives.current_directory('D'), "DATA");
  EXPECT_EQ(drives.host_path("D:LIST.DAT"), d_ / "DATA/list.dat");
  // A leading backslash starts at the root, so D:'s current directory DATA is not put in front.
  EXPECT_EQ(drives.host_path("D:\\DATA"), d_ / "DATA");

  EXPECT_EQ(drives.change_directory("forms\\sub"), dos::kOk);
  // The directory has no leading backslash; current_path adds it.
  EXPECT_EQ(drives.current_directory(), "forms\\sub");
  EXPECT_EQ(drives.current_path(), "\\forms\\sub");
  EXPECT_EQ(drives.change_directory(".."), dos::kOk);
  EXPECT_EQ(drives.current_directory(), "forms");
  EXPECT_EQ(drives.change_directory("..\\..\\..\\.."), dos::kOk);  // the root has no parent
  EXPECT_EQ(drives.current_directory(), "");
  EXPECT_EQ(drives.host_path("..\\README"), c_ / "readme");

  EXPECT_EQ(drives.change_directory("FORMS\\NOPE"), dos::kPathNotFound);
  EXPECT_EQ(drives.change_directory("README"), dos::kPathNotFound);  // a file
  EXPECT_EQ(drives.change_directory("README\\.."), dos::kPathNotFound);
  EXPECT_EQ(drives.change_directory(""), dos::kPathNotFound);
  // None of the refused changes moved the directory.
  EXPECT_EQ(drives.current_directory(), "");

  // D: still has the directory set above while C: was current, so LIST.DAT is found in DATA.
  EXPECT_EQ(drives.select_drive('d'), dos::kOk);
  EXPECT_EQ(drives.current_drive(), 'D');
  EXPECT_EQ(drives.host_path("LIST.DAT"), d_ / "DATA/list.dat");
  EXPECT_EQ(drives.host_path("\\DATA"), d_ / "DATA");
}

TEST_F(DrivesTest, IsDirectoryLeavesEveryDriveAsItWas) {
  Drives drives = this->drives();
  ASSERT_EQ(drives.change_directory("FORMS"), dos::kOk);
  EXPECT_TRUE(drives.is_directory("D:\\DATA"));
  // Relative names start from the current directory, here FORMS.
  EXPECT_TRUE(drives.is_directory("SUB"));
  EXPECT_TRUE(drives.is_directory("\\"));
  EXPECT_FALSE(drives.is_directory("SUB\\X.TXT"));
  EXPECT_FALSE(drives.is_directory("E:\\"));
  EXPECT_FALSE(drives.is_directory(""));
  EXPECT_EQ(drives.current_drive(), 'C');
  EXPECT_EQ(drives.current_directory(), "forms");
  EXPECT_EQ(drives.current_directory('D'), "");
}

TEST_F(DrivesTest, StartUpDriveHoldsTheWorkingDirectory) {
  // On D: below its root; the other drive starts at its root.
  Drives on_d({{'C', c_.path()}, {'D', d_.path()}}, d_ / "DATA");
  EXPECT_EQ(on_d.current_drive(), 'D');
  EXPECT_EQ(on_d.current_directory(), "DATA");
  EXPECT_EQ(on_d.current_directory('C'), "");

  // Nested roots: C: wins over a deeper root...
  Drives nested({{'C', c_.path()}, {'F', c_ / "forms"}}, c_ / "forms/sub");
  EXPECT_EQ(nested.current_drive(), 'C');
  EXPECT_EQ(nested.current_directory(), "forms\\sub");
  // ...otherwise the deepest root holding it.
  Drives deepest({{'E', c_.path()}, {'F', c_ / "forms"}}, c_ / "forms/sub");
  EXPECT_EQ(deepest.current_drive(), 'F');
  EXPECT_EQ(deepest.current_directory(), "sub");

  // Outside every root: C: at its root.
  Drives outside({{'C', c_ / "forms"}}, d_.path());
  EXPECT_EQ(outside.current_drive(), 'C');
  EXPECT_EQ(outside.current_directory(), "");
}

TEST(DrivesLongPath, AProgramReturnsToADirectoryDeeperThanDosCouldName) {
  bvtest::TempDir root;
  fs::path deep = root.path();
  const std::string component(60, 'd');
  // Six components of 61 characters, each with its backslash, make a path of 372.
  for (int i = 0; i < 6; ++i) deep /= component + std::to_string(i);
  fs::create_directories(deep);
  Drives drives({{'C', root.path()}}, deep);
  const std::string start = drives.current_path();
  ASSERT_GT(start.size(), 300u);
  ASSERT_EQ(drives.change_directory("\\"), dos::kOk);
  EXPECT_EQ(drives.current_directory(), "");
  ASSERT_EQ(drives.change_directory(start), dos::kOk);
  EXPECT_EQ(drives.current_path(), start);
  // X.DAT does not exist, so the path shows which folder is current.
  EXPECT_EQ(drives.host_path("X.DAT"), deep / "X.DAT");
}

}  // namespace
