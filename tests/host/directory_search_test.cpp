/*
 * Checks a DOS-style directory search over a host folder: which host files have a DOS name, in
 * what order they come, and how wildcards choose among them. Each search test fills a temporary
 * folder, maps it as drive C: through Drives and passes that to the search, which keeps its
 * position between first and next. What is listed must agree with what Drives would open, so one
 * test compares both. The pattern matcher is also checked alone, from a table.
 */
#include <gtest/gtest.h>

#include "host/directory_search.h"
#include "host/drives.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using host::DirectorySearch;
using host::Drives;
namespace dos = host::dos;

// Takes the result of a first() already made on the same search, so the entry it found is
// collected before next() moves on. A code other than kOk ends the list, so a failed first() gives
// an empty one.
std::vector<std::string> all_names(DirectorySearch& search, int first_result) {
  std::vector<std::string> names;
  for (int r = first_result; r == dos::kOk; r = search.next()) names.push_back(search.found().name);
  return names;
}

TEST(DirectorySearch, FindsDosNamesWithWildcards) {
  bvtest::TempDir dir;
  dir.write("drivers/fx.drv", "12345");
  dir.write("drivers/FX2.DRV", "x");
  dir.write("drivers/longdrivername.drv", "x");  // no 8.3 name
  dir.write("drivers/two.dots.drv", "x");
  dir.write("drivers/with blank.drv", "x");
  dir.write("drivers/.hidden.drv", "x");
  dir.write("drivers/readme", "x");
  dir.write("drivers/notes.txt", "x");
  fs::create_directory(dir / "drivers/old.drv");
  Drives drives({{'C', dir.path()}}, dir.path());

  DirectorySearch search;
  // Attribute 0 leaves folders out, so old.drv is skipped although it matches.
  int r = search.first(drives, "DRIVERS\\*.DRV", 0);
  ASSERT_EQ(r, dos::kOk);
  EXPECT_EQ(search.found().name, "FX.DRV");
  EXPECT_EQ(search.found().size, 5u);
  EXPECT_FALSE(search.found().directory);
  ASSERT_EQ(search.next(), dos::kOk);
  EXPECT_EQ(search.found().name, "FX2.DRV");
  EXPECT_EQ(search.next(), dos::kNoMoreFiles);
  // The end is sticky: asking again gives the same code.
  EXPECT_EQ(search.next(), dos::kNoMoreFiles);

  // Bit 10h adds folders; "." and ".." never come.
  EXPECT_EQ(all_names(search, search.first(drives, "c:\\drivers\\*.*", 0x10)),
            (std::vector<std::string>{"FX.DRV", "FX2.DRV", "NOTES.TXT", "OLD.DRV", "README"}));
  EXPECT_TRUE(search.first(drives, "drivers/OLD.*", 0x10) == dos::kOk && search.found().directory);
  // A pattern without a dot asks for an empty extension, so only README fits.
  EXPECT_EQ(all_names(search, search.first(drives, "DRIVERS\\*", 0)), (std::vector<std::string>{"README"}));

  EXPECT_EQ(search.first(drives, "DRIVERS\\*.XYZ", 0), dos::kFileNotFound);
  EXPECT_EQ(search.next(), dos::kNoMoreFiles);
  EXPECT_EQ(search.first(drives, "NOPE\\*.DRV", 0), dos::kPathNotFound);
  EXPECT_EQ(search.first(drives, "Q:\\*.DRV", 0), dos::kInvalidDrive);

  ASSERT_EQ(drives.change_directory("DRIVERS"), dos::kOk);
  // The trailing 00h is part of this string and must not count as part of the pattern.
  EXPECT_EQ(all_names(search, search.first(drives, std::string("FX?.DRV") + '\0', 0)),
            (std::vector<std::string>{"FX.DRV", "FX2.DRV"}));
  EXPECT_EQ(all_names(search, search.first(drives, "C:N*.*", 0)), (std::vector<std::string>{"NOTES.TXT"}));
}

// Host names that differ only in case are one DOS name: the name as written
// opens when it is there, else the first in name order (so an upper-case
// name, which sorts first, is found as it is listed), and the listing shows
// the one that opens.
TEST(DirectorySearch, NamesThatDifferOnlyInCaseListTheOneThatOpens) {
  bvtest::TempDir dir;
  dir.write("pay.frm", "lower case");
  dir.write("Pay.frm", "mixed");
  dir.write("data.dat", "a file");
  fs::create_directory(dir / "DATA.DAT");
  Drives drives({{'C', dir.path()}}, dir.path());
  EXPECT_EQ(drives.host_path("PAY.FRM"), dir / "Pay.frm");
  EXPECT_EQ(drives.host_path("pay.frm"), dir / "pay.frm");  // as written
  DirectorySearch search;
  ASSERT_EQ(search.first(drives, "*.FRM", 0), dos::kOk);
  EXPECT_EQ(search.found().name, "PAY.FRM");
  // 5 bytes is "mixed", so the entry describes Pay.frm: 'P' sorts before 'p'.
  EXPECT_EQ(search.found().size, 5u);
  EXPECT_EQ(search.next(), dos::kNoMoreFiles);

  dir.write("PAY.FRM", "upper case");
  EXPECT_EQ(drives.host_path("PAY.FRM"), dir / "PAY.FRM");
  ASSERT_EQ(search.first(drives, "*.FRM", 0), dos::kOk);
  EXPECT_EQ(search.found().size, 10u);

  // DATA.DAT opens the folder, so the file beside it is no DOS file.
  EXPECT_EQ(drives.host_path("DATA.DAT"), dir / "DATA.DAT");
  EXPECT_FALSE(drives.file_exists("DATA.DAT"));
  EXPECT_EQ(search.first(drives, "*.DAT", 0), dos::kFileNotFound);
  ASSERT_EQ(search.first(drives, "*.DAT", 0x10), dos::kOk);
  EXPECT_TRUE(search.found().directory);
}

// Name and extension are compared as blank-filled fields of 8 and 3. In F?X.DRV against FX.DRV the
// X meets a blank and fails, while in FX?.DRV the ? accepts that blank. A * fills the rest of its
// field, so the B in A*B.* is not compared, and LONGNAMEX is cut to LONGNAME.
TEST(DosWildcardMatch, FollowsTheDirectoryEntryFields) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.*", "FX.DRV", true},       {"*.*", "README", true},        {"*.DRV", "fx.drv", true},
      {"*.DRV", "FX.DR", false},     {"*", "README", true},          {"*", "FX.DRV", false},
      {"FX?.DRV", "FX.DRV", true},   {"FX?.DRV", "FX2.DRV", true},   {"FX?.DRV", "FX23.DRV", false},
      {"F?X.DRV", "FX.DRV", false},  {"?????.*", "FX", true},        {"*.D?V", "A.DV", false},
      {"*.D??", "A.D", true},        {"A*B.*", "AXYZ.TXT", true},    {"PAY.FRM", "pay.frm", true},
      {"PAY.FRM", "PAY.FRX", false}, {"*.", "README", true},         {"*.", "FX.DRV", false},
      {"LONGNAMEX.TXT", "LONGNAME.TXT", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::dos_wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace
