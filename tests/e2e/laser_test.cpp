// Printing on laser printers as a user does: the built bvprint in a folder
// with a form set, a laser driver and data, the printer bytes compared whole.
#include <gtest/gtest.h>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace {

using bvtest::TempDir;

// Readable positions: pair 12 "<Vn>", 13 "<Hn>", 14 "<Cn>", 15 "<Dn>";
// pair 9 "<L>" landscape, "<P>" portrait; pair 3 frames the mark string.
bvtest::DriverBuilder laser(int kind) {
  bvtest::DriverBuilder d;
  d.description("Laser").kind(kind).pair(0, "<J>", "</J>").pair(4, "<4>", "</4>").pair(7, "<7>", "</7>");
  d.pair(1, "<1>", "</1>").pair(3, "<3>", "</3>").pair(8, "[", "]").pair(9, "<L>", "<P>").pair(10, "<FF>", "\\");
  d.pair(12, "<V", ">").pair(13, "<H", ">").pair(14, "<C", ">").pair(15, "<D", ">").mark(3, "*PAID*   ");
  return d;
}

// An invoice on a page 20 columns wide: a line of text, a note window, a
// marked field and a name field, two records in its data file.
struct LaserFolder {
  explicit LaserFolder(int kind, int copies = 2) {
    dir.write("FORM.VID", bvtest::colour_vid());
    dir.write("FORM.CFG", bvtest::cfg_line(".", "LASER.DRV", "OUT.PCL", 20, copies, 0x10));
    dir.write("LASER.DRV", laser(kind).bytes());
    dir.write("INV.FRM", bvtest::form_file({"\xF0INVOICE", "\x7F"}));
    dir.write("INV.FRX", bvtest::window_record(2, 1, 1, "Thank you"));
    bvtest::FieldDef paid;
    paid.row = 3, paid.column = 2, paid.flags = 0x09, paid.width = 4;
    bvtest::FieldDef name;
    name.row = 4, name.column = 3, name.width = 8;
    dir.write("INV.FRF", bvtest::field_record(paid) + bvtest::field_record(name));
    dir.write("INV.DAT", "yes,Ada Lovelace\r\n\" \",Bo\r\n");
  }
  bvtest::RunResult run(const std::vector<std::string>& args = {"INV", "/DAT", "/P"},
                        std::map<std::string, std::string> env = {}) {
    env["BV_SCREEN_LOG"] = (dir / "screen.log").string();
    return bvtest::run_bvprint(dir.path(), args, env);
  }
  // Every text the screen showed, in all snapshots.
  std::string screens() const {
    std::string all;
    for (const bvtest::Snapshot& s : bvtest::read_screen_log(dir / "screen.log"))
      for (const std::string& row : s.rows) all += row + "\n";
    return all;
  }
  TempDir dir;
};

// The page of one form: the window, the fields in fields mode (each pass
// ends with the return to row 0), then the grid rows.
const std::string kTop = "\r<V0>";
std::string page(const std::string& fields = "", bool fields_mode = false) {
  const std::string blank_graphics = "[" + std::string(20, ' ') + "]";
  return "<V1><H0><1>Thank you</1><D50>" + kTop + (fields_mode ? fields + kTop : "") +  // windows, fields
         blank_graphics + "<H0>\x1b(88XINVOICE\r\n" + blank_graphics + "\r\n" +         // the grid rows
         "<FF>";
}

TEST(LaserEndToEnd, ADataRunWithItsSoftFont) {
  LaserFolder f(1);
  const std::string font(1300, 'f');
  f.dir.write("BVFONT0.USP", font);
  auto r = f.run();
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string name_field = "<7><V3><H60>";
  // The name breaks after its blank: the rest does not fit its one line.
  const std::string first = page("<V2><H30><3>*PAID*   </3>" + name_field + "Ada </7>", true);
  const std::string second = page(name_field + "Bo</7>", true);
  EXPECT_BYTES_EQ(font + "<J><P><C2>" + first + "</J>" + "<J><P><C2>" + second + "</J>", f.dir.read("OUT.PCL"));
  EXPECT_NE(f.screens().find("Downloading BVFONT0.USP"), std::string::npos);
}

TEST(LaserEndToEnd, KindNineRepeatsTheJobForItsCopies) {
  LaserFolder f(9, 3);
  f.dir.write("BVFONT0.USP", "never sent");
  auto r = f.run({"INV", "/P"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string one = page();
  EXPECT_BYTES_EQ("<J><P>" + one + one + one + "</J>", f.dir.read("OUT.PCL"));
  EXPECT_EQ(f.screens().find("Downloading"), std::string::npos) << "only kind 1 downloads a soft font";
}

TEST(LaserEndToEnd, AMissingSoftFontIsNoError) {
  LaserFolder f(1, 1);
  auto r = f.run({"INV", "/P"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_BYTES_EQ("<J><P><C1>" + page() + "</J>", f.dir.read("OUT.PCL"));
  EXPECT_EQ(r.err, "") << "nothing is reported";
}

TEST(LaserEndToEnd, LandscapeFromTheFormSettingsPicksTheLandscapeFont) {
  LaserFolder f(1, 1);
  f.dir.write("INV.FRC", "0,0,1,1,0\r\n");
  f.dir.write("INV.FRD", "yes,Ada\r\n");
  f.dir.write("BVFONT0.USL", "landscape font");
  auto r = f.run({"INV", "/FI", "/P"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string out = f.dir.read("OUT.PCL");
  EXPECT_EQ(out.substr(0, 20), "landscape font<J><L>");
}

TEST(LaserEndToEnd, AnIncludedFileGoesOutUnchanged) {
  LaserFolder f(12, 1);
  f.dir.write("INV.FRX", bvtest::window_record(2, 1, 1, "\x08LOGO.PCL"));
  const std::string logo = std::string("\x1b*r1A", 5) + std::string(1030, '\xAA') + std::string("\x1b*rB", 4);
  f.dir.write("LOGO.PCL", logo);
  auto r = f.run({"INV", "/P"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string out = f.dir.read("OUT.PCL");
  EXPECT_NE(out.find("<V1><-50><H0>" + logo + kTop), std::string::npos);
  EXPECT_BYTES_EQ(logo, f.dir.read("LOGO.PCL")) << "only ever read";
}

// Kind 13 moves down a window's lines in decipoints, 2.4 to a dot: a line
// height that is no whole number of decipoints is rounded, half to even, so
// the lines do not creep up the page (12 dots are 28.8 decipoints: 29, not 28).
TEST(LaserEndToEnd, KindThirteenRoundsALineHeightToWholeDecipoints) {
  const struct {
    int dots;
    const char* down;
  } cases[] = {{12, "<D29>"}, {13, "<D31>"}, {14, "<D34>"}, {15, "<D36>"}, {50, "<D120>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dots);
    LaserFolder f(13, 1);
    f.dir.write("LASER.DRV", laser(13).widths(1, 30).line_height(1, c.dots).bytes());
    f.dir.write("INV.FRX", bvtest::window_record(2, 1, 1, "one\x19two\x19three"));
    auto r = f.run({"INV", "/P"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string out = f.dir.read("OUT.PCL");
    EXPECT_NE(out.find("<1>one</1>" + std::string(c.down) + "<H0><1>two</1>" + c.down + "<H0><1>three</1>" + c.down),
              std::string::npos)
        << out;
  }
}

}  // namespace

