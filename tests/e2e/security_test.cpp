// What outside files can make the programs do. Settings, forms, data files
// and drivers come from anyone: no text of theirs ever reaches a shell or a
// command line (only BV_LPTn and BV_COMn start commands), a file a form names
// is only read, and their text reaches the terminal as glyphs, never as
// control sequences.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "tests/e2e/demo_folder.h"

namespace {

namespace fs = std::filesystem;
using bvtest::DemoFolder;
using bvtest::RunOptions;
using bvtest::RunResult;

// LETTER's window 3 copies SIGN.PCL to the laser printer (and shows SIGN.TIF
// in the preview); these name another file in its place.
void include_in_letter(const DemoFolder& d, const std::string& name) {
  std::string windows = d.dir.read("LETTER.FRX");
  windows.replace(3 * 186, 186, bvtest::window_record(34, 3, 4, "\x08" + name));
  d.dir.write("LETTER.FRX", windows);
  d.dir.write("FORM.CFG", bvtest::cfg_line(".", "LASER.DRV", "OUT.PRN"));
}

struct Attempt {
  const char* what;
  std::function<void(const DemoFolder&)> setup;
  const char* program;
  std::vector<std::string> args;
  std::string printed_to;  // a file that must hold `printed`, or ""
  std::string printed;
};

TEST(Security, NoTextFromAFileReachesAShell) {
  const std::string pwned = "touch PWNED";
  // Through a printer command the bytes reach its standard input, as bytes.
  const std::string command = "|cat > got.prn";
  auto device = [](const std::string& name) {
    return [name](const DemoFolder& d) { d.print_to(name); };
  };
  const std::vector<Attempt> attempts = {
      {"an output device naming a command", device("|" + pwned), BVPRINT_PATH, {"DEMO", "/P"}, "|" + pwned,
       "BREVANO DEMO SUPPLIES"},
      {"an output device with a command substitution", device("$(" + pwned + ")"), BVPRINT_PATH, {"DEMO", "/P"},
       "$(" + pwned + ")", "BREVANO DEMO SUPPLIES"},
      {"an output device with back quotes", device("`" + pwned + "`"), BVPRINT_PATH, {"DEMO", "/P"},
       "`" + pwned + "`", "BREVANO DEMO SUPPLIES"},
      {"a port name followed by a command", device("LPT1;" + pwned), BVPRINT_PATH, {"DEMO", "/P"}, "LPT1;" + pwned,
       "BREVANO DEMO SUPPLIES"},
      {"a driver name with a command substitution",
       [&](const DemoFolder& d) { d.dir.write("FORM.CFG", bvtest::cfg_line(".", "$(" + pwned + ")", "OUT.PRN")); },
       BVPRINT_PATH, {"DEMO", "/P"}, "", ""},
      {"a data path with a command substitution",
       [&](const DemoFolder& d) { d.dir.write("FORM.CFG", bvtest::cfg_line("$(" + pwned + ")", "PLAIN.DRV", "OUT.PRN")); },
       BVPRINT_PATH, {"DEMO", "/P"}, "", ""},
      {"a data value printed through a command",
       [&](const DemoFolder& d) {
         d.print_to("LPT1");
         d.dir.write("DEMO.DAT", "\"\",\"\",\"$(" + pwned + ")\",\"`" + pwned + "`\",\"1\",\"2\",\"3\"\r\n");
       },
       BVPRINT_PATH, {"DEMO", "/DAT", "/P"}, "got.prn", "$(" + pwned + ")"},
      {"a driver sequence printed through a command",
       [&](const DemoFolder& d) {
         d.print_to("LPT1");
         d.dir.write("PLAIN.DRV", bvtest::DriverBuilder().kind(3).pair(10, "$(" + pwned + ")", "").bytes());
       },
       BVPRINT_PATH, {"DEMO", "/P"}, "got.prn", "$(" + pwned + ")"},
      {"a file-inclusion window naming a command", [&](const DemoFolder& d) { include_in_letter(d, "|" + pwned); },
       BVPRINT_PATH, {"LETTER", "/P"}, "", ""},
      {"a file-inclusion window with a command substitution",
       [&](const DemoFolder& d) { include_in_letter(d, "$(" + pwned + ")"); }, BVPRINT_PATH, {"LETTER", "/P"}, "", ""},
      {"a picture named by a command", [&](const DemoFolder& d) { include_in_letter(d, "|" + pwned); }, BVPREVIEW_PATH,
       {"LETTER", "--png", "out.png"}, "", ""},
      {"a driver description in the driver list",
       [&](const DemoFolder& d) { d.dir.write("EVIL.DRV", bvtest::DriverBuilder().description("$(" + pwned + ")").bytes()); },
       BVCONFIG_PATH, {}, "", ""},
  };
  for (const Attempt& a : attempts) {
    SCOPED_TRACE(a.what);
    DemoFolder d;
    a.setup(d);
    RunOptions options;
    options.env = {{"BV_LPT1", command}};
    options.stdin_bytes = a.program == std::string(BVCONFIG_PATH) ? "5" : "";
    const RunResult r = d.run(a.program, a.args, options);
    EXPECT_FALSE(bvtest::killed(r));
    EXPECT_FALSE(d.dir.exists("PWNED")) << "a command ran: " << r.err;
    if (!a.printed_to.empty()) {
      EXPECT_NE(d.dir.read(a.printed_to).find(a.printed), std::string::npos) << a.printed_to << ": " << r.err;
    }
  }
}

// A file-inclusion window naming a script copies the script's bytes to the
// printer; the preview looks for its picture. Neither runs, writes, renames,
// removes or changes the mode of the file: any such call ends the program
// at once (the fault library kills it there).
TEST(Security, FilesNamedByAFormAreOnlyRead) {
  const std::string script = "#!/bin/sh\ntouch PWNED\n";
  struct Reader {
    const char* program;
    std::vector<std::string> args;
    const char* file;  // what the window's name makes the program read
  };
  const Reader readers[] = {
      {BVPRINT_PATH, {"LETTER", "/P"}, "RUN.SH"},
      {BVPREVIEW_PATH, {"LETTER", "--png", "out.png"}, "RUN.TIF"},
  };
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.file);
    DemoFolder d;
    include_in_letter(d, "RUN.SH");
    d.dir.write(reader.file, script);
    fs::permissions(d.dir / reader.file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    const auto modified = fs::last_write_time(d.dir / reader.file);
    std::string rules;
    for (const char* call : {"write", "rename", "link", "unlink", "fchmod", "fchown"})
      rules += std::string(call) + ":*/" + reader.file + ":SIGKILL;";
    RunOptions options;
    options.env = bvtest::fault_environment(rules);
    const RunResult r = d.run(reader.program, reader.args, options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(d.dir.exists("PWNED"));
    EXPECT_EQ(d.dir.read(reader.file), script);
    EXPECT_EQ(fs::last_write_time(d.dir / reader.file), modified);
    if (reader.program == std::string(BVPRINT_PATH)) {
      EXPECT_NE(d.dir.read("OUT.PRN").find(script), std::string::npos) << "the script's bytes are printed";
    }
  }
}

// A file-inclusion window that names the run's own output, by any name that
// leads to it, or an output that is the file a window includes: refused
// (message 403, printing stops, exit 3) instead of copying the output into
// itself, which grew it with every form.
TEST(Security, AFormCannotIncludeItsOwnOutput) {
  const std::string old_job = "an earlier job\r\n";
  struct Case {
    const char* what;
    std::string included;  // the name the window gives
    std::function<void(const DemoFolder&)> setup;
    std::string output;  // the file the run writes
    std::map<std::string, std::string> env;
  };
  const auto nothing = [](const DemoFolder&) {};
  const std::vector<Case> cases = {
      {"its own name", "OUT.PRN", nothing, "OUT.PRN", {}},
      {"another case", "out.prn", nothing, "OUT.PRN", {}},
      {"through a folder and back", "SUB\\..\\OUT.PRN", [](const DemoFolder& d) { fs::create_directory(d.dir / "SUB"); },
       "OUT.PRN", {}},
      {"a hard link", "LINK.PCL", [](const DemoFolder& d) { fs::create_hard_link(d.dir / "OUT.PRN", d.dir / "LINK.PCL"); },
       "OUT.PRN", {}},
      {"a symbolic link", "SYM.PCL", [](const DemoFolder& d) { fs::create_symlink("OUT.PRN", d.dir / "SYM.PCL"); },
       "OUT.PRN", {}},
      {"an output device naming the included file", "SIGN.PCL",
       [](const DemoFolder& d) { d.dir.write("FORM.CFG", bvtest::cfg_line(".", "LASER.DRV", "sign.pcl")); }, "SIGN.PCL",
       {}},
      {"a port mapped to the included file", "SIGN.PCL",
       [](const DemoFolder& d) { d.dir.write("FORM.CFG", bvtest::cfg_line(".", "LASER.DRV", "LPT1")); }, "SIGN.PCL",
       {{"BV_LPT1", "SIGN.PCL"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoFolder d;
    include_in_letter(d, c.included);
    if (c.output == "OUT.PRN") d.dir.write("OUT.PRN", old_job);
    c.setup(d);
    const std::string before = d.dir.read(c.output);
    RunOptions options;
    options.env = c.env;
    const RunResult r = d.run(BVPRINT_PATH, {"LETTER", "/P"}, options);
    EXPECT_FALSE(bvtest::killed(r));
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("[403] Included File (" + c.included + ") Is The Output"), std::string::npos) << r.err;
    const std::string after = d.dir.read(c.output);
    EXPECT_EQ(after.substr(0, before.size()), before) << "what the file held stays";
    EXPECT_EQ(after.find(before, 1), std::string::npos) << "and is not copied into it";
  }
}

// A name from a file that the program reports on standard error (a missing
// driver, a missing included file) carries its control bytes as code page
// 437 glyphs: an escape sequence in it cannot retitle, clear or reprogram the
// user's terminal.
TEST(Security, TextFromAFileReachesTheTerminalAsGlyphs) {
  const std::string sequence = "\x1b]2;PWNED\x07\x1b[2J\x9b" "0m";
  const std::vector<Attempt> attempts = {
      {"a driver name",
       [&](const DemoFolder& d) { d.dir.write("FORM.CFG", bvtest::cfg_line(".", sequence + ".DRV", "OUT.PRN")); },
       BVPRINT_PATH, {"DEMO", "/P"}, "", "[305] File \u2190]2;PWNED\u2022\u2190[2J\u00a20m.DRV Not Found"},
      {"a file-inclusion window", [&](const DemoFolder& d) { include_in_letter(d, sequence); }, BVPRINT_PATH,
       {"LETTER", "/P"}, "", "[405] File (]2;PWNED\u2022\u2190[2J\u00a20m) Not Found"},  // the leading Esc is trimmed
  };
  for (const Attempt& a : attempts) {
    SCOPED_TRACE(a.what);
    DemoFolder d;
    a.setup(d);
    const RunResult r = d.run(a.program, a.args);
    EXPECT_NE(r.err.find(a.printed), std::string::npos) << r.err;
    for (char c : r.err) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << bvtest::hex(r.err);
  }
}

}  // namespace
