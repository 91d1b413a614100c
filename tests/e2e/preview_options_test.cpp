// bvpreview's settings folder (--config-dir, BV_CONFIG_DIR) and --driver, run
// as a user runs them: the page compared with the page the same settings
// give in the start-up folder, byte for byte.
#include <gtest/gtest.h>

#include "tests/e2e/preview_fixture.h"

namespace {

using bvtest::image_difference;
using bvtest::PreviewFolder;

const std::string kPortrait = bvtest::cfg_line(".", "TEST.DRV", "LPT1", 79, 1, 1);
const std::string kLandscape = bvtest::cfg_line(".", "TEST.DRV", "LPT1", 79, 1, 0x81);

// The page of a run that is expected to draw it.
std::string drawn(PreviewFolder& f, std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
  std::filesystem::remove(f.dir / "page.png");
  args.insert(args.end(), {"--png", "page.png"});
  const bvtest::RunResult r = f.run(args, std::move(env));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return f.dir.exists("page.png") ? f.dir.read("page.png") : "";
}

TEST(PreviewOptions, TheSettingsFolderHoldsTheFormCfgThatIsRead) {
  PreviewFolder f;
  const std::string portrait = drawn(f, {"BOX"});
  EXPECT_EQ(image_difference(bvtest::expected_image("box_vga_portrait.png"), portrait), "");
  // The start-up folder's own FORM.CFG now turns the page; the settings
  // folders hold the portrait one, and the form stays in the data path "."
  // of the start-up folder.
  f.dir.write("FORM.CFG", kLandscape);
  const std::string landscape = drawn(f, {"BOX"});
  ASSERT_NE(landscape, portrait);
  f.dir.write("my settings/FORM.CFG", kPortrait);
  f.dir.write("my settings/FORM.VID", bvtest::colour_vid());
  f.dir.write("turned/FORM.CFG", kLandscape);
  const std::string absolute = (f.dir / "my settings").string();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    const std::string& page;
  };
  const Case cases[] = {
      {"relative", {"BOX", "--config-dir", "my settings"}, {}, portrait},
      {"joined, absolute, before the name", {"--config-dir=" + absolute, "BOX"}, {}, portrait},
      {"the variable", {"BOX"}, {{"BV_CONFIG_DIR", "my settings"}}, portrait},
      {"the option beats the variable", {"BOX", "--config-dir", "my settings"}, {{"BV_CONFIG_DIR", "turned"}}, portrait},
      {"the option beats the variable, turned", {"BOX", "--config-dir", "turned"}, {{"BV_CONFIG_DIR", "my settings"}},
       landscape},
      {"an empty variable is the start-up folder", {"BOX"}, {{"BV_CONFIG_DIR", ""}}, landscape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(drawn(f, c.args, c.env), c.page);
  }
  EXPECT_EQ(f.dir.read("FORM.CFG"), kLandscape);
  EXPECT_EQ(f.dir.read("my settings/FORM.CFG"), kPortrait);
  EXPECT_EQ(bvtest::names_in(f.dir / "my settings"), (std::vector<std::string>{"FORM.CFG", "FORM.VID"}));
}

TEST(PreviewOptions, DriverDrawsAsFormCfgNamingItAndLeavesFormCfgAlone) {
  PreviewFolder f;
  // Twice as wide and as high as TEST.DRV's boxes.
  f.dir.write("WIDE.DRV", bvtest::DriverBuilder()
                              .description("Wide")
                              .kind(3)
                              .widths(4, 60)
                              .line_height(4, 100)
                              .widths(1, 120)
                              .line_height(1, 200)
                              .bytes());
  const std::string own = drawn(f, {"BOX"});
  f.dir.write("FORM.CFG", bvtest::cfg_line(".", "WIDE.DRV", "LPT1"));
  const std::string named = drawn(f, {"BOX"});
  ASSERT_NE(named, own) << "the driver shows on the page";

  f.dir.write("FORM.CFG", kPortrait);
  EXPECT_EQ(drawn(f, {"BOX", "--driver", "wide.drv"}), named) << "any case";
  EXPECT_EQ(drawn(f, {"--driver=WIDE.DRV", "BOX", "/P"}), named);
  EXPECT_EQ(f.dir.read("FORM.CFG"), kPortrait);
  // With a settings folder the driver is still looked up where FORM.CFG's
  // driver is: the start-up folder.
  f.dir.write("cfg/FORM.CFG", kPortrait);
  EXPECT_EQ(drawn(f, {"BOX", "--driver", "WIDE.DRV", "--config-dir", "cfg"}), named);
  EXPECT_EQ(f.dir.read("cfg/FORM.CFG"), kPortrait);
  EXPECT_EQ(bvtest::names_in(f.dir / "cfg"), std::vector<std::string>{"FORM.CFG"});

  // A driver that is not there is FORM.CFG's missing driver.
  const bvtest::RunResult r = f.run({"BOX", "--driver", "NOPE.DRV", "--png", "nope.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "[305] File NOPE.DRV Not Found - cannot continue\n");
  EXPECT_FALSE(f.dir.exists("nope.png"));
  EXPECT_EQ(f.dir.read("FORM.CFG"), kPortrait);
}

TEST(PreviewOptions, AnUnusableSettingsFolderOrAMissingValueIsAUsageError) {
  PreviewFolder f;
  bvtest::TempDir elsewhere;
  const std::string outside = elsewhere.path().string();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string err;  // the whole of standard error, or its first line before the usage
    bool usage;
  };
  const Case cases[] = {
      {"missing", {"BOX", "--config-dir", "nope"}, {}, "bvpreview: --config-dir nope: no such folder\n", false},
      {"missing, from the variable", {"BOX"}, {{"BV_CONFIG_DIR", "no/such"}},
       "bvpreview: BV_CONFIG_DIR no/such: no such folder\n", false},
      {"a file", {"BOX", "--config-dir=BOX.FRM"}, {}, "bvpreview: --config-dir BOX.FRM: not a folder\n", false},
      {"on no drive", {"BOX", "--config-dir", outside}, {{"BV_DRIVE_C", f.dir.path().string()}},
       "bvpreview: --config-dir " + outside +
           ": no drive holds this folder: set BV_DRIVE_X (X a free letter) to it or to a folder above it\n",
       false},
      {"an empty folder", {"BOX", "--config-dir="}, {}, "bvpreview: --config-dir needs a folder\n", false},
      {"no folder after it", {"BOX", "--config-dir"}, {}, "bvpreview: option --config-dir needs a value\n", true},
      {"an empty driver", {"BOX", "--driver="}, {}, "bvpreview: --driver needs a file name\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"--png", "page.png"});
    const bvtest::RunResult r = f.run(args, c.env);
    EXPECT_EQ(r.status, 64);
    if (c.usage)
      EXPECT_EQ(r.err.substr(0, c.err.size() + 16), c.err + "Usage: bvpreview");
    else
      EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(f.dir.exists("page.png"));
  }
}

}  // namespace
