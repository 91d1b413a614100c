// Files copied to the printer unchanged: the soft-font download and
// file-inclusion windows, in 512-byte strings through send.
#include "print/job/soft_font.h"

#include <gtest/gtest.h>

#include "print/passes/file_inclusion.h"
#include "tests/print/job_fixture.h"

namespace bv::print {
namespace {

using bvtest::PrintFixture;

std::string bytes_of(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('A' + i % 26);
  return s;
}

TEST(SoftFont, TheNameFromTheFontNumberAndTheOrientation) {
  EXPECT_EQ(soft_font_name(0, false), "BVFONT0.USP");
  EXPECT_EQ(soft_font_name(3, true), "BVFONT3.USL");
  EXPECT_EQ(soft_font_name(15, false), "BVFONT15.USP");
}

// Every string sent polls the keyboard once, so the polls count the strings.
TEST(SoftFont, SentIn512ByteBlocksAndTheLastPiece) {
  struct Case {
    std::size_t size;
    long strings;
  };
  for (const Case& c : {Case{1300, 3}, Case{1024, 2}, Case{0, 0}, Case{1, 1}}) {
    PrintFixture f;
    f.dir.write("BVFONT0.USP", bytes_of(c.size));
    download_soft_font(0, false, f.messages, f.files, f.out);
    f.out.flush();
    EXPECT_BYTES_EQ(bytes_of(c.size), f.printed()) << c.size;
    EXPECT_EQ(f.tm.keys->polls(), c.strings) << c.size;
    EXPECT_EQ(f.screen_row(25), fit("Downloading BVFONT0.USP", 80));
  }
}

TEST(SoftFont, EscDuringTheDownloadStopsIt) {
  PrintFixture f;
  f.dir.write("BVFONT2.USL", bytes_of(1300));
  f.tm.keys->push(host::kEscKey, 2);  // seen by the second string's poll
  download_soft_font(2, true, f.messages, f.files, f.out);
  f.out.flush();
  EXPECT_BYTES_EQ(bytes_of(512), f.printed());
  EXPECT_FALSE(f.out.printing());
}

TEST(SoftFont, AMissingFileSendsNothing) {
  PrintFixture f;
  f.dir.write("BVFONT1.USP", bytes_of(10));  // the wrong orientation
  download_soft_font(1, true, f.messages, f.files, f.out);
  EXPECT_FALSE(f.out.is_open());
  EXPECT_EQ(f.screen_row(25), fit("Downloading BVFONT1.USL", 80));
  EXPECT_TRUE(f.tm.machine->announcements().empty());
}

// A window whose text names LOGO.PCL, on a driver whose positions are empty:
// row 1, the move up by 50 dots and column 0 go out as "0", "-50" and "0".
const std::string kPositions = "0-500";

struct Inclusion : bvtest::JobFixture {
  explicit Inclusion(const std::string& text = "\x08LOGO.PCL") : JobFixture(bvtest::DriverBuilder().kind(12)) {
    window = Window{1, 1, 1, text};
    f.form.set_row(1, "\x7F");
  }
  std::string include() {
    include_file_window(f.job(), window, Strip{}, f.out, f.files);
    f.out.flush();
    return f.printed();
  }
  Window window;
};

TEST(FileInclusion, BlocksOfTheFile) {
  struct Case {
    std::size_t size;
    long strings;  // the three positions, then the blocks
  };
  for (const Case& c : {Case{1024, 5}, Case{1030, 6}, Case{0, 3}}) {
    Inclusion f;
    f.f.dir.write("LOGO.PCL", bytes_of(c.size));
    EXPECT_BYTES_EQ(kPositions + bytes_of(c.size), f.include()) << c.size;
    EXPECT_EQ(f.f.tm.keys->polls(), c.strings) << c.size;
  }
}

TEST(FileInclusion, EscDuringTheCopySendsNothingMore) {
  Inclusion f;
  f.f.dir.write("LOGO.PCL", bytes_of(1030));
  f.f.tm.keys->push(host::kEscKey, 5);  // the second block's poll
  EXPECT_BYTES_EQ(kPositions + bytes_of(512), f.include());
  EXPECT_FALSE(f.f.out.printing());
}

TEST(FileInclusion, AFileNamedWithAPathIsReadWhereverItIs) {
  Inclusion f("\x08 C:\\ART\\LOGO.PCL");
  f.f.dir.write("ART/LOGO.PCL", "logo");
  f.f.options.settings.data_path = "FORMS";
  f.f.dir.write("FORMS/.keep", "");
  EXPECT_BYTES_EQ(kPositions + "logo", f.include());
  EXPECT_EQ(f.f.machine().drives().current_path(), f.f.options.startup.directory) << "switched back";
}

TEST(FileInclusion, AnUnusableDataPathIsMessage401) {
  Inclusion f;
  f.f.options.settings.data_path = "NO SUCH FOLDER";
  f.f.dir.write("LOGO.PCL", "logo");
  EXPECT_BYTES_EQ(kPositions, f.include());
  EXPECT_EQ(f.f.tm.machine->announcements().back().substr(0, 23), "[401] Invalid Data Path");
}

}  // namespace
}  // namespace bv::print
