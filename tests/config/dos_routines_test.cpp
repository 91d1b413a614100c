/*
 * Checks the file search and the directory test on temporary folders that stand for DOS drives.
 * The caller owns a SearchArea: find_first fills it, found_name copies the current name out and
 * find_next moves to the next match, so a successful find_first has to come first. The searches
 * answer 0 for a match and a code otherwise, while directory_test answers -1 for a directory and 0
 * for anything else.
 */
#include "config/dos_routines.h"

#include <gtest/gtest.h>

#include "tests/config/config_fixture.h"

namespace bv::config {
namespace {

TEST(FindFirst, EmptyPatternGivesMinusOneAndLeavesTheSearchAlone) {
  bvtest::ConfigFixture f;
  f.dir.write("A.DRV", "a");
  SearchArea area;
  ASSERT_EQ(find_first(f.m().drives(), area, "*.DRV", 0), 0);
  EXPECT_EQ(find_first(f.m().drives(), area, "", 0), kEmptyPattern);
  // A pattern ends at its first NUL, so this one is empty whatever follows. The length 6 is needed
  // because a plain C string would stop at that NUL.
  EXPECT_EQ(find_first(f.m().drives(), area, Bytes("\0*.DRV", 6), 0), kEmptyPattern);
  Bytes name = blanks(12);
  // The result is the length of the name, and the positions after it keep their blanks.
  EXPECT_EQ(found_name(area, name), 5);
  EXPECT_EQ(name, "A.DRV       ") << "the earlier search is still there";
}

TEST(FindFirst, ListsMatchesInNameOrderWithoutCaseAndEndsWith18) {
  bvtest::ConfigFixture f;
  for (const char* n : {"fx.drv", "LQ.DRV", "b.txt", "Hp.Drv"}) f.dir.write(n, "x");
  // This folder matches *.DRV by name, so the search with attribute 0 has to leave it out.
  std::filesystem::create_directory(f.dir / "DIR.DRV");
  SearchArea area;
  std::vector<Bytes> names;
  // Here the pattern carries a closing NUL, which must give the same matches as a pattern without
  // one.
  for (int r = find_first(f.m().drives(), area, Bytes("*.DRV\0", 6), 0); r == 0; r = find_next(area)) {
    Bytes name = blanks(12);
    const int length = found_name(area, name);
    names.push_back(name.substr(0, static_cast<std::size_t>(length)));
  }
  EXPECT_EQ(names, (std::vector<Bytes>{"FX.DRV", "HP.DRV", "LQ.DRV"})) << "folders need attribute 10h";
  // The loop stopped at the end of the list, and asking once more must still report that end.
  EXPECT_EQ(find_next(area), host::dos::kNoMoreFiles);
  EXPECT_EQ(find_first(f.m().drives(), area, "*.FRM", 0), host::dos::kFileNotFound);
  EXPECT_EQ(find_first(f.m().drives(), area, "NOFOLDER\\*.DRV", 0), host::dos::kPathNotFound);
}

TEST(FoundName, NeedsTwelvePositions) {
  bvtest::ConfigFixture f;
  f.dir.write("LONGNAME.DRV", "x");
  SearchArea area;
  ASSERT_EQ(find_first(f.m().drives(), area, "*.DRV", 0), 0);
  // A DOS name can take 8 + 1 + 3 = 12 positions. One position fewer gives -1 and leaves the text
  // untouched.
  Bytes short_text = blanks(11);
  EXPECT_EQ(found_name(area, short_text), -1);
  EXPECT_EQ(short_text, blanks(11));
  Bytes longer = "ABCDEFGHIJKLMN";
  EXPECT_EQ(found_name(area, longer), 12);
  // Only the first 12 positions are written, so M and N stay.
  EXPECT_EQ(longer, "LONGNAME.DRVMN");
}

TEST(DirectoryTest, TellsDirectoriesAndLeavesEveryDriveAsItWas) {
  bvtest::TempDir c_root, b_root;
  std::filesystem::create_directories(c_root / "WORK" / "FORMS");
  std::filesystem::create_directories(b_root / "DATA");
  bvtest::write_file(c_root / "WORK" / "FILE.TXT", "x");
  host::Machine::Parts parts{host::TextScreen(), std::make_unique<host::ScriptedKeyboard>(), nullptr, host::ScreenLog(),
                             host::Drives({{'C', c_root.path()}, {'B', b_root.path()}}, c_root / "WORK"),
                             std::make_unique<host::MemoryDevices>(), std::make_unique<host::RecordingSpeaker>(),
                             std::make_unique<host::FixedClock>(host::LocalTime{}), false};
  host::Machine m(std::move(parts));
  // Drive B gets a current directory of its own while C stays the current drive, so a test that
  // moved either one would show.
  m.drives().change_directory("B:\\DATA");

  struct Case {
    const char* path;
    int result;
  };
  for (const Case& c : std::initializer_list<Case>{{".", -1},
                                                   {"FORMS", -1},
                                                   {"forms\\", -1},
                                                   {"C:\\", -1},
                                                   {"B:\\", -1},
                                                   {"B:", -1},
                                                   {"b:\\data", -1},
                                                   {"C:\\WORK\\FORMS", -1},
                                                   {"MISSING", 0},
                                                   {"FILE.TXT", 0},
                                                   {"B:\\WORK", 0},
                                                   {"A:\\", 0},
                                                   {"", 0}}) {
    EXPECT_EQ(directory_test(m.drives(), Bytes(c.path) + '\0'), c.result) << c.path;
    // All cases share one machine, so a drive or directory left changed would also alter the
    // relative paths that follow.
    EXPECT_EQ(m.drives().current_drive(), 'C') << c.path;
    EXPECT_EQ(m.drives().current_directory('C'), "WORK") << c.path;
    EXPECT_EQ(m.drives().current_directory('B'), "DATA") << c.path;
  }
}

}  // namespace
}  // namespace bv::config
