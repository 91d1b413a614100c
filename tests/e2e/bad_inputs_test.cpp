// Every file the programs read, spoilt every way a file can be: cut to
// nothing, to one byte or to half, random bytes, 50 MB (sparse: the readers
// still read every byte), a folder or a named pipe in its place. Whatever
// the program makes of it, it ends by itself with a documented exit status
// (a line on standard error when that is not 0), never by a signal, and the
// spoilt file is left exactly as it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "tests/e2e/demo_folder.h"

namespace {

namespace fs = std::filesystem;
using bvtest::DemoFolder;
using bvtest::RunOptions;
using bvtest::RunResult;

struct Reader {
  const char* program;
  std::vector<std::string> args;
  std::string keys;  // on standard input; its end answers every wait with Esc
};

struct InputFile {
  const char* name;
  // What the folder needs before the file is spoilt (a sound file of its kind).
  std::function<void(const DemoFolder&)> setup;
  std::vector<Reader> readers;
};

void nothing(const DemoFolder&) {}

const Reader kPrint{BVPRINT_PATH, {"DEMO", "/P"}, ""};
const Reader kPreview{BVPREVIEW_PATH, {"DEMO", "--png", "out.png"}, ""};
const Reader kConfig{BVCONFIG_PATH, {}, ""};

std::vector<InputFile> input_files() {
  return {
      {"FORM.CFG", nothing, {kPrint, kPreview, kConfig}},
      {"FORM.VID", nothing, {kPrint, kConfig}},
      {"DEMO.FRM", nothing, {kPrint, kPreview}},
      {"DEMO.FRX", nothing, {kPrint, kPreview}},
      {"DEMO.FRF", nothing, {{BVPRINT_PATH, {"DEMO", "/DAT", "/P"}, ""}}},
      {"DEMO.FRD", nothing, {{BVPRINT_PATH, {"DEMO", "/DE", "/P"}, ""}}},
      {"DEMO.FRC", [](const DemoFolder& d) { d.dir.write("DEMO.FRC", "0,0,0,2,0\r\n"); }, {kPrint}},
      {"DEMO.DAT", nothing, {{BVPRINT_PATH, {"DEMO", "/DAT", "/P"}, ""}}},
      {"PLAIN.DRV", nothing, {kPrint, kPreview, {BVCONFIG_PATH, {}, "5"}}},
      // A soft font, sent before the form on a printer of kind 1.
      {"BVFONT0.USP",
       [](const DemoFolder& d) {
         std::string driver = d.dir.read("LASER.DRV");
         driver[50] = 1;
         d.dir.write("SOFT.DRV", driver);
         d.dir.write("FORM.CFG", bvtest::cfg_line(".", "SOFT.DRV", "DEMO.PRN", 79, 1, 0));
         d.dir.write("BVFONT0.USP", "\x1b)s64W" + std::string(64, '\x55'));
       },
       {kPrint}},
      // The file a file-inclusion window copies to a laser printer, and the
      // picture the preview draws for it.
      {"SIGN.PCL", [](const DemoFolder& d) { d.dir.write("FORM.CFG", bvtest::cfg_line(".", "LASER.DRV", "DEMO.PRN")); },
       {{BVPRINT_PATH, {"LETTER", "/P"}, ""}}},
      {"SIGN.TIF", nothing, {{BVPREVIEW_PATH, {"LETTER", "--png", "out.png"}, ""}}},
      // The screen drawn behind the colour chart.
      {"form.col", [](const DemoFolder& d) { d.dir.write("form.col", std::string(24 * 81, '\xB0')); },
       {{BVCONFIG_PATH, {}, "2"}}},
  };
}

struct Spoiling {
  const char* what;
  std::function<void(const fs::path&, const std::string& sound)> spoil;
};

const Spoiling kSpoilings[] = {
    {"empty", [](const fs::path& p, const std::string&) { bvtest::write_file(p, ""); }},
    {"one byte", [](const fs::path& p, const std::string& sound) { bvtest::write_file(p, sound.substr(0, 1)); }},
    {"half", [](const fs::path& p, const std::string& sound) { bvtest::write_file(p, sound.substr(0, sound.size() / 2)); }},
    {"random bytes",
     [](const fs::path& p, const std::string& sound) {
       std::mt19937 random(static_cast<unsigned>(sound.size()));
       std::string bytes(std::max<std::size_t>(sound.size(), 512), '\0');
       for (char& b : bytes) b = static_cast<char>(random());
       bvtest::write_file(p, bytes);
     }},
    {"50 MB", [](const fs::path& p, const std::string&) { fs::resize_file(p, 50u << 20); }},
    {"a folder",
     [](const fs::path& p, const std::string&) {
       fs::remove(p);
       fs::create_directory(p);
     }},
    {"a named pipe",
     [](const fs::path& p, const std::string&) {
       fs::remove(p);
       ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
     }},
};

// The exit statuses each program documents.
bool documented(const std::string& program, int status) {
  if (program == BVPRINT_PATH) return status >= 0 && status <= 3;
  return status == 0 || status == 1;
}

// The file as a test can compare it: its bytes, or its type when it is none.
std::string state_of(const fs::path& p) {
  const fs::file_status s = fs::symlink_status(p);
  if (s.type() == fs::file_type::regular) return bvtest::read_file(p);
  return "type " + std::to_string(static_cast<int>(s.type()));
}

class BadInputs : public testing::TestWithParam<InputFile> {};

TEST_P(BadInputs, EndWithADocumentedStatusAndLeaveTheFileAsItWas) {
  const InputFile& file = GetParam();
  for (const Spoiling& spoiling : kSpoilings) {
    for (const Reader& reader : file.readers) {
      SCOPED_TRACE(std::string(file.name) + " " + spoiling.what + ", " + fs::path(reader.program).filename().string());
      DemoFolder d;
      file.setup(d);
      const fs::path path = d.dir / file.name;
      spoiling.spoil(path, d.dir.read(file.name));
      const std::string before = state_of(path);
      RunOptions options;
      options.stdin_bytes = reader.keys;
      options.timeout_s = 30;
      const RunResult r = d.run(reader.program, reader.args, options);
      ASSERT_FALSE(bvtest::killed(r)) << "a hang";
      EXPECT_TRUE(documented(reader.program, r.status)) << "status " << r.status << ": " << r.err;
      if (r.status != 0) {
        EXPECT_NE(r.err, "") << "status " << r.status << " says why";
      }
      EXPECT_TRUE(state_of(path) == before) << "the file changed";
    }
  }
}

// A driver whose every font has the given line height and character width,
// at the ends of what its bytes hold: the print program and the preview lay
// out the demo's forms (text windows, a file-inclusion window) and end.
TEST(BadDrivers, ExtremeLineHeightsAndWidthsEndEveryLayout) {
  const Reader readers[] = {
      {BVPRINT_PATH, {"DEMO", "/DAT", "/P"}, ""},
      {BVPRINT_PATH, {"LETTER", "/DAT", "/P"}, ""},
      {BVPREVIEW_PATH, {"DEMO", "--png", "out.png"}, ""},
      {BVPREVIEW_PATH, {"LETTER", "--png", "out.png"}, ""},
  };
  for (int height : {0, 255}) {
    for (int width : {0, 255}) {
      for (const Reader& reader : readers) {
        SCOPED_TRACE("height " + std::to_string(height) + ", width " + std::to_string(width) + ", " +
                     fs::path(reader.program).filename().string() + " " + reader.args.front());
        DemoFolder d;
        std::string driver = d.dir.read("LASER.DRV");
        for (std::size_t font = 0; font < 6; ++font) driver[201 + font] = static_cast<char>(height);
        for (std::size_t code = 0; code < 6 * 175; ++code) driver[757 + code] = static_cast<char>(width);
        d.dir.write("LASER.DRV", driver);
        d.dir.write("FORM.CFG", bvtest::cfg_line(".", "LASER.DRV", "NUL"));
        RunOptions options;
        options.timeout_s = 30;
        const RunResult r = d.run(reader.program, reader.args, options);
        ASSERT_FALSE(bvtest::killed(r)) << "a hang";
        EXPECT_EQ(r.status, 0) << r.err;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFileRead, BadInputs, testing::ValuesIn(input_files()),
                         [](const testing::TestParamInfo<InputFile>& param) {
                           std::string name = param.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
