// Printing a form as a user does: the built bvprint in a folder with real
// files, the printer bytes compared in full.
#include <gtest/gtest.h>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace {

using bvtest::TempDir;

bvtest::DriverBuilder tagged(int kind) {
  bvtest::DriverBuilder d;
  d.description("Tagged").kind(kind).pair(0, "<J>", "</J>").pair(4, "<4>", "</4>").pair(7, "<7>", "</7>");
  d.pair(8, "[", "]").pair(10, "<FF>", "\\");
  return d;
}

struct Folder {
  Folder(const bvtest::DriverBuilder& driver, const std::string& device) {
    dir.write("FORM.VID", bvtest::colour_vid());
    dir.write("FORM.CFG", bvtest::cfg_line(".", "TAG.DRV", device));
    dir.write("TAG.DRV", driver.bytes());
    dir.write("DEMO.FRM", bvtest::form_file({"\xDA\xC4\xC4\xC4\xBF", "\xB3 OK\xB3", "\xC0\xC4\xC4\xC4\xD9"}));
  }
  bvtest::RunResult run(std::map<std::string, std::string> env = {}, const std::string& keys = "") {
    return bvtest::run_bvprint(dir.path(), {"DEMO", "/P"}, env, keys);
  }
  TempDir dir;
};

TEST(PrintJobEndToEnd, CharacterPrinterToADiskFile) {
  Folder f(tagged(3).box_type(3), "OUT.PRN");
  auto r = f.run();
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string job = "<J>"
                          "[ ---]\r\n"
                          "[  ]<4>OK</4>\r"
                          "[|   |]\r\n"
                          "[ ---]\r\n"
                          "<FF></J>";
  EXPECT_BYTES_EQ(job, f.dir.read("OUT.PRN"));
  // An existing disk file is appended to.
  r = f.run();
  EXPECT_BYTES_EQ(job + job, f.dir.read("OUT.PRN"));
}

TEST(PrintJobEndToEnd, DotMatrixPrinterOnAMappedPort) {
  Folder f(tagged(4).box_type(1), "LPT1");
  const std::string out = (f.dir / "lpt1.bin").string();
  auto r = f.run({{"BV_LPT1", out}});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string esc = "\x1B";
  auto image = [&](const std::string& pass1, const std::string& pass2) {
    const std::string header = esc + "L" + std::string(1, 60) + std::string(1, '\0');
    return esc + "A" + "\x08" + header + pass1 + "\r\n" + esc + "A" + "\x04" + header + pass2 + "\r\n";
  };
  const std::string line1(12, '\x08');
  const std::string z(12, '\0');
  // A cell from its 12 column words: high bytes to pass 1, low bytes to pass 2.
  auto cell = [](std::initializer_list<int> words, int pass) {
    std::string s;
    for (int w : words) s += static_cast<char>(pass == 1 ? w >> 8 : w & 0xFF);
    return s;
  };
  const auto tl = {0, 0, 0, 0, 0, 0, 0x0FF0, 0x0800, 0x0800, 0x0800, 0x0800, 0x0800};
  const auto tr = {0x0800, 0x0800, 0x0800, 0x0800, 0x0800, 0x0800, 0x0FF0, 0, 0, 0, 0, 0};
  const auto bl = {0, 0, 0, 0, 0, 0, 0xF800, 0x0800, 0x0800, 0x0800, 0x0800, 0x0800};
  const auto br = {0x0800, 0x0800, 0x0800, 0x0800, 0x0800, 0x0800, 0xF800, 0, 0, 0, 0, 0};
  const auto v = {0, 0, 0, 0, 0, 0, 0xFFF0, 0, 0, 0, 0, 0};
  const std::string expected =
      "<J>" + image(cell(tl, 1) + line1 + line1 + line1 + cell(tr, 1), cell(tl, 2) + z + z + z + cell(tr, 2)) +
      "[  ]<7>OK</7>\r" + image(cell(v, 1) + z + z + z + cell(v, 1), cell(v, 2) + z + z + z + cell(v, 2)) +
      image(cell(bl, 1) + line1 + line1 + line1 + cell(br, 1), cell(bl, 2) + z + z + z + cell(br, 2)) +
      esc + "F" + esc + "2" + "<FF></J>";
  EXPECT_BYTES_EQ(expected, bvtest::read_file(out));
}

}  // namespace

namespace {

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(PrintJobEndToEnd, ACommandAsThePrinterGetsTheSameBytes) {
  Folder f(tagged(3).box_type(3), "OUT.PRN");
  ASSERT_EQ(f.run().status, 0);
  f.dir.write("FORM.CFG", bvtest::cfg_line(".", "TAG.DRV", "LPT2"));
  auto r = f.run({{"BV_LPT2", "|cat > piped.bin"}});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_BYTES_EQ(f.dir.read("OUT.PRN"), f.dir.read("piped.bin"));
}

// A real target that fails: /dev/full takes no byte. The user sees message 99
// (keys typed ahead are taken by the Esc polls while printing, so the wait is
// answered with Esc once input has ended) and the run ends normally. Retrying
// with a key is shown with the scripted keyboard in the unit tests.
TEST(PrintJobEndToEnd, AFailingPortShowsMessage99AndEscCancels) {
  Folder f(tagged(3), "LPT1");
  auto r = f.run({{"BV_LPT1", "/dev/full"}});
  EXPECT_EQ(r.status, 3) << "cut short: " << r.err;
  EXPECT_NE(r.err.find("Printing cut short at form 1"), std::string::npos) << r.err;
  EXPECT_EQ(count_of(r.err, "[ 99] \u00ab\u00ab\u00ab Printer Not Ready \u00bb\u00bb\u00bb"), 1u) << r.err;

  // A command that fails is a printer that is not ready either: at the write
  // (when it has already ended) or when its status is checked at the end.
  f.dir.write("FORM.CFG", bvtest::cfg_line(".", "TAG.DRV", "LPT3"));
  r = f.run({{"BV_LPT3", "|exit 3"}});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_GE(count_of(r.err, "Printer Not Ready"), 1u) << r.err;
}

}  // namespace

// The screen log of a data run: the status line of every row of every form,
// each as its row is printed, and the laser path's field and window numbers
// before its rows. The message line holds these texts back until the screen
// is seen, and every snapshot is still there.
TEST(PrintJobEndToEnd, TheScreenLogShowsEveryRowOfEveryForm) {
  struct Case {
    const char* what;
    int kind;
    std::vector<std::string> per_form;  // the bottom row's status part (columns 30..69) in turn
  };
  const std::string abort = "[ESC] to Abort Printing";
  const Case cases[] = {
      {"character path",
       3,
       {"", "     Printing line   1/  3  (Form    #)", "     Printing line   2/  3  (Form    #)",
        "     Printing line   3/  3  (Form    #)"}},
      {"laser path",
       12,
       {"", "Printing text window   0  ", "Printing data field   1  ", "Printing line   1/  3  (Form    #)",
        "Printing line   2/  3  (Form    #)", "Printing line   3/  3  (Form    #)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bvtest::DriverBuilder driver = tagged(c.kind);
    for (int font = 1; font <= 6; ++font) driver.widths(font, 30).line_height(font, 50);
    Folder f(driver, "OUT.PRN");
    f.dir.write("DEMO.FRM", bvtest::form_file({"\xDA\xC4\xC4\xC4\xBF", "\xB3\x7F   \xB3", "\xC0\xC4\xC4\xC4\xD9"}));
    f.dir.write("DEMO.FRX", bvtest::window_record(2, 2, 1, "Hi"));
    bvtest::FieldDef field;
    field.row = 1, field.column = 2, field.width = 3;
    f.dir.write("DEMO.FRF", bvtest::field_record(field));
    f.dir.write("DEMO.DAT", "one\r\ntwo\r\n");
    const bvtest::RunResult r =
        bvtest::run_bvprint(f.dir.path(), {"DEMO", "/DAT", "/P"}, {{"BV_SCREEN_LOG", (f.dir / "screen.log").string()}});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> expected;
    for (const char form : {'1', '2'})
      for (std::string status : c.per_form) {
        if (const std::size_t hash = status.find('#'); hash != std::string::npos) status[hash] = form;
        expected.push_back(abort + std::string(6, ' ') + status + std::string(40 - status.size(), ' ') +
                           "Printing   ");
      }
    expected.push_back(std::string(80, ' '));  // the screen cleared at the end
    std::vector<std::string> shown;
    for (const bvtest::Snapshot& s : bvtest::read_screen_log(f.dir / "screen.log"))
      if (s.rows.size() == 25 && (s.rows[24].starts_with(abort) || !shown.empty())) shown.push_back(s.rows[24]);
    EXPECT_EQ(shown, expected);
  }
}
