// bvprint's long options and its lines on standard error, run as a user runs
// the program: the demo folder in a temporary directory, the built binary,
// printer bytes and settings files compared byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/e2e/demo_folder.h"

namespace {

namespace fs = std::filesystem;
using bvtest::DemoFolder;
using bvtest::RunResult;

// A fixed clock, so that two runs whose bytes are compared cannot differ by the date or time they
// print.
const std::map<std::string, std::string> kSameDay = {{"BV_CLOCK", "2026-12-24 10:30"}};
// Base names without the extension; the tests that loop over them add ".DRV".
const char* const kDrivers[] = {"PLAIN", "FX", "LASER"};

RunResult print(const DemoFolder& d, const std::vector<std::string>& args, std::map<std::string, std::string> env = {}) {
  // Inserting into a map keeps the entries already there, so a BV_CLOCK passed by a test would win
  // over the fixed one.
  env.insert(kSameDay.begin(), kSameDay.end());
  return bvtest::run_bvprint(d.dir.path(), args, env);
}

// Resolves symbolic links in the temporary path, because the expected messages are compared as
// whole lines and spell the folder in its resolved form.
std::string folder_of(const DemoFolder& d) { return fs::canonical(d.dir.path()).string(); }

// Every file of the folder but the named ones, with its bytes.
std::map<std::string, std::string> files_but(const DemoFolder& d, const std::vector<std::string>& outputs) {
  // Keyed by name, so comparing two of these maps finds a file that was added or removed as well
  // as one whose bytes changed.
  std::map<std::string, std::string> files;
  for (const std::string& name : d.names())
    if (std::find(outputs.begin(), outputs.end(), name) == outputs.end()) files[name] = d.dir.read(name);
  return files;
}

// The lines of a text that start with "bvprint:".
std::vector<std::string> bvprint_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A last line without a line end is still taken.
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("bvprint:")) lines.push_back(line);
  return lines;
}

// The records of DEMO.DAT, one line each.
std::vector<std::string> demo_records(const DemoFolder& d) {
  std::vector<std::string> records;
  const std::string data = d.dir.read("DEMO.DAT");
  // Each piece keeps its "\r\n", so records can be joined again into a valid data file. For
  // "a\r\nb\r\n" the first end is 1, the piece is the 3 bytes from 0, and the next search starts
  // at 3. Text after the last line end is left out.
  for (std::size_t start = 0, end; (end = data.find("\r\n", start)) != std::string::npos; start = end + 2)
    records.push_back(data.substr(start, end + 2 - start));
  return records;
}

std::string pdf_text(const fs::path& pdf, int page) {
  const std::string number = std::to_string(page);
  // The same number as first and last page limits the text to that page, and "-" sends it to
  // standard output, from where it is returned. The exit status is not looked at: a failure shows
  // as missing text in the caller's checks.
  return bvtest::run_program("/usr/bin/pdftotext", {"-f", number, "-l", number, pdf.string(), "-"}, {}).out;
}

// Runs the same settings switch in two folders with equal FORM.CFG files, once alone and once with
// long options, and compares the files afterwards. A driver, output or paper chosen for one run
// must not leak into the saved settings.
TEST(LongOptions, FormCfgGetsWhatTheSwitchesAloneWouldWrite) {
  struct Case {
    // The first entry is the settings switch, which the plain run uses by itself; the rest are
    // long options. The order matters, since the test picks entries 0 and 1 by position.
    std::vector<std::string> args;
    std::string output;  // the file the run printed into
  };
  const Case cases[] = {
      {{"/FO", "--driver", "fx.drv"}, "DEMO.PRN"},
      {{"/FI", "--output", "OTHER.PRN"}, "OTHER.PRN"},
      {{"/DE", "--pdf", "proof.pdf"}, "proof.pdf"},
      {{"/FO", "--png=page-%d.png", "--paper", "a4"}, "page-1.png"},
      {{"/FO", "--data", "DEMO.DAT", "--records", "2-3"}, "DEMO.PRN"},
      {{"/FI", "--dry-run"}, "DEMO.PRN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    DemoFolder alone, with;
    // The form's own settings ask for other copies, so that the rewrite shows.
    alone.dir.write("FORM.CFG", bvtest::cfg_line(".", "PLAIN.DRV", "DEMO.PRN", 79, 2));
    // Both folders must start from the same bytes, or the comparison at the end would show the
    // starting difference instead of what the options did.
    with.dir.write("FORM.CFG", alone.dir.read("FORM.CFG"));
    ASSERT_EQ(print(alone, {"DEMO", c.args[0], "/P"}).status, 0);
    std::vector<std::string> args = {"DEMO", "/P"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = print(with, args);
    EXPECT_EQ(run.status, 0) << run.err;
    // Shows that the run really used the long option: without this, an option that was ignored
    // would also leave equal settings files.
    EXPECT_TRUE(with.dir.exists(c.output)) << run.err;
    EXPECT_BYTES_EQ(alone.dir.read("FORM.CFG"), with.dir.read("FORM.CFG"));
  }
}

// The reference job comes from a FORM.CFG that names FX.DRV and OUT.PRN itself. The later runs
// reach the same driver and output by options or by another settings folder, and have to produce
// the same bytes.
TEST(LongOptions, DriverOutputAndSettingsFolderPrintAsFormCfgWould) {
  DemoFolder named;
  named.dir.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "OUT.PRN"));
  ASSERT_EQ(print(named, {"DEMO", "/DAT", "/P"}).status, 0);
  const std::string expected = named.dir.read("OUT.PRN");
  // Two empty files would compare equal, so the reference has to hold something before the others
  // are measured against it.
  ASSERT_FALSE(expected.empty());

  DemoFolder chosen;  // FORM.CFG: PLAIN.DRV into DEMO.PRN
  const RunResult run = print(chosen, {"DEMO", "/DAT", "/P", "--driver", "FX.DRV", "--output=OUT.PRN"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_BYTES_EQ(expected, chosen.dir.read("OUT.PRN"));
  // The option replaces the device of FORM.CFG; the job does not go to both.
  EXPECT_FALSE(chosen.dir.exists("DEMO.PRN"));

  // Names typed in UTF-8 name the files they spell, as bvpreview's --driver does.
  DemoFolder accented;
  // The literal is split because a hex escape takes in as many hex digits as follow it: without
  // the break, the "c" of "cis" would become part of the escape. The second name needs no break,
  // as a full stop follows the escape there.
  fs::copy_file(accented.dir / "FX.DRV", accented.dir / "Pr\xc3\xa9" "cis.DRV");
  const RunResult typed = print(accented, {"DEMO", "/DAT", "/P", "--driver", "Pr\xc3\xa9" "cis.DRV", "--output",
                                           "Caf\xc3\xa9.PRN"});
  EXPECT_EQ(typed.status, 0) << typed.err;
  // The accented driver is a copy of FX.DRV, so the job must equal the same reference.
  EXPECT_BYTES_EQ(expected, accented.dir.read("Caf\xc3\xa9.PRN"));

  // The settings in a folder of their own, by option or by variable: read
  // from there and rewritten there by /FO, none in the start-up folder.
  for (const bool by_option : {true, false}) {
    SCOPED_TRACE(by_option ? "--config-dir" : "BV_CONFIG_DIR");
    DemoFolder d;
    const fs::path settings = d.dir / "settings";
    fs::create_directory(settings);
    // This FORM.CFG names FX.DRV and OUT.PRN, while the demo's own names PLAIN.DRV and DEMO.PRN,
    // so the printed bytes tell which settings were read.
    bvtest::write_file(settings / "FORM.CFG", named.dir.read("FORM.CFG"));
    // Moved, not copied: with no FORM.VID left in the start-up folder, the run can find it just in
    // the settings folder.
    fs::rename(d.dir / "FORM.VID", settings / "FORM.VID");
    fs::remove(d.dir / "FORM.CFG");
    // The option gets a name relative to the folder the program runs in, the variable a full path,
    // so both spellings are covered.
    const RunResult moved = by_option ? print(d, {"DEMO", "/DAT", "/P", "/FO", "--config-dir", "settings"})
                                      : print(d, {"DEMO", "/DAT", "/P", "/FO"}, {{"BV_CONFIG_DIR", settings.string()}});
    EXPECT_EQ(moved.status, 0) << moved.err;
    EXPECT_BYTES_EQ(expected, d.dir.read("OUT.PRN"));
    // /FO saves the settings, so a save that went to the start-up folder would show up here as a
    // new file.
    EXPECT_FALSE(d.dir.exists("FORM.CFG"));
    EXPECT_BYTES_EQ(named.dir.read("FORM.CFG"), bvtest::read_file(settings / "FORM.CFG"));
  }
}

// A port mapped to a command gets the bytes a disk file gets on every path:
// the output opens once per run, also on the dot-matrix path, so that one
// command takes the whole run.
TEST(LongOptions, TheOutputOpensOncePerRun) {
  // The data run has several forms, which gives an output that is reopened between forms a chance
  // to show on each driver.
  for (const char* driver : kDrivers) {
    SCOPED_TRACE(driver);
    DemoFolder d;
    const std::string drv = std::string(driver) + ".DRV";
    ASSERT_EQ(print(d, {"DEMO", "/DAT", "/P", "--driver", drv, "--output", "FILE.PRN"}).status, 0);
    // The shell empties PIPED.PRN each time the command starts. If the output were opened again
    // for a later form, a second cat would wipe the forms before it and the file would no longer
    // match FILE.PRN.
    const RunResult piped =
        print(d, {"DEMO", "/DAT", "/P", "--driver", drv, "--output", "LPT1"}, {{"BV_LPT1", "|cat > PIPED.PRN"}});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_BYTES_EQ(d.dir.read("FILE.PRN"), d.dir.read("PIPED.PRN"));
  }
}

// The expected bytes come from a run over a data file cut down to the chosen records. That also
// covers the start and end of the job, which a comparison of single forms would miss.
TEST(LongOptions, RecordsPrintOnlyTheirForms) {
  DemoFolder d;
  const std::vector<std::string> records = demo_records(d);
  // The cases below index records 0 to 2, so a demo file with another number of them has to stop
  // the test here.
  ASSERT_EQ(records.size(), 3u);
  struct Case {
    std::string range;
    std::string data;  // a data file of only those records
  };
  // Ranges count from 1 and include both ends: "2-3" is records[1] and records[2]. "1-9" runs past
  // the third record and simply ends with it.
  const Case cases[] = {{"2", records[1]}, {"2-3", records[1] + records[2]}, {"1-9", records[0] + records[1] + records[2]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    DemoFolder only, ranged;
    only.dir.write("DEMO.DAT", c.data);
    ASSERT_EQ(print(only, {"DEMO", "/DAT", "/P"}).status, 0);
    // No /DAT here: a record range by itself makes this a data-file run.
    const RunResult run = print(ranged, {"DEMO", "/P", "--records", c.range});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_BYTES_EQ(only.dir.read("DEMO.PRN"), ranged.dir.read("DEMO.PRN"));
  }
  DemoFolder beyond;
  // Unlike "1-9", a range that starts after the last record selects nothing, so the run ends with
  // status 2 and creates no output file.
  const RunResult none = print(beyond, {"DEMO", "/P", "--records", "4"});
  EXPECT_EQ(none.status, 2) << none.err;
  EXPECT_FALSE(beyond.dir.exists("DEMO.PRN"));
}

TEST(LongOptions, ADryRunChangesNoFileButTheOutput) {
  // Without --dry-run the same run moves the counter and rewrites FORM.CFG.
  DemoFolder moved;
  // Taken before the run, so that the next check can show that the counter file does change when
  // the run is not a dry one.
  const auto before = files_but(moved, {});
  ASSERT_EQ(print(moved, {"DEMO", "/FI", "/P"}).status, 0);
  ASSERT_NE(before.at("DEMO.FRF"), moved.dir.read("DEMO.FRF"));

  // The three runs cover the counter switches /FI and /DE and the settings switch /FO, each with a
  // different output: the device of FORM.CFG, a PDF and a named file.
  const std::vector<std::vector<std::string>> runs = {
      {"DEMO", "/FI", "/P", "--dry-run"},
      {"DEMO", "/DE", "/P", "--dry-run", "--pdf", "proof.pdf"},
      {"DEMO", "/FO", "/DAT", "/P", "--dry-run", "--output", "OUT.PRN"},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[1] + " " + args.back());
    DemoFolder d;
    // Settings that differ from the demo's own, with 2 as the last value, so that a rewrite by /FO
    // would change the bytes.
    d.dir.write("FORM.CFG", bvtest::cfg_line(".", "PLAIN.DRV", "DEMO.PRN", 79, 2));
    const auto kept = files_but(d, {});
    const RunResult run = print(d, args);
    EXPECT_EQ(run.status, 0) << run.err;
    // The possible outputs are left out of the second map; what remains must match the first in
    // names and bytes.
    EXPECT_EQ(kept, files_but(d, {"DEMO.PRN", "proof.pdf", "OUT.PRN"}));
    // One file more than before: the output itself was written, and no temporary or second output
    // lies beside it.
    EXPECT_EQ(d.names().size(), kept.size() + 1) << "the output is there";
  }
}

// Prints one set of records three ways, from DEMO.DAT by /DAT, from a CSV file and from a data
// file named by --data, and expects equal bytes. The euro file then tests a character that cannot
// be converted.
TEST(LongOptions, ACsvFilePrintsAsItsDataFile) {
  const fs::path fixtures = fs::path(BV_SOURCE_DIR) / "tests/e2e/csv";
  DemoFolder d;
  // The demo folder already holds a DEMO.DAT, and without this option copy_file would fail on it.
  fs::copy_file(fixtures / "DEMO.DAT", d.dir / "DEMO.DAT", fs::copy_options::overwrite_existing);
  for (const char* name : {"demo.csv", "demo-euro.csv"}) fs::copy_file(fixtures / name, d.dir / name);
  ASSERT_EQ(print(d, {"DEMO", "/DAT", "/P", "--output", "DAT.PRN"}).status, 0);
  const std::string expected = d.dir.read("DAT.PRN");

  const RunResult csv = print(d, {"DEMO", "/P", "--data", "demo.csv", "--header", "--output", "CSV.PRN"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_BYTES_EQ(expected, d.dir.read("CSV.PRN"));
  EXPECT_TRUE(bvprint_lines(csv.err).empty()) << csv.err;
  // A full path outside the demo folder, so --data is not tied to the data path. The fixture has
  // the same bytes as the DEMO.DAT copied above.
  const RunResult dat = print(d, {"DEMO", "/P", "--data", (fixtures / "DEMO.DAT").string(), "--output", "DATA.PRN"});
  EXPECT_EQ(dat.status, 0) << dat.err;
  EXPECT_BYTES_EQ(expected, d.dir.read("DATA.PRN"));

  // A character code page 437 cannot hold: nothing printed, or "?" in its place.
  const std::string euro = (fs::canonical(d.dir.path()) / "demo-euro.csv").string();
  // Without --replace one unconvertible character refuses the whole run, including records before
  // it, so no EURO.PRN may appear.
  const RunResult refused = print(d, {"DEMO", "/P", "--data", "demo-euro.csv", "--header", "--output", "EURO.PRN"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(bvprint_lines(refused.err),
            std::vector<std::string>{"bvprint: " + euro +
                                     ": line 3, column 6: U+20AC (€) is not in code page 437 (--replace prints \"?\" "
                                     "for it)"});
  EXPECT_FALSE(d.dir.exists("EURO.PRN"));
  // The same output name as the refused run, which is why its absence was checked before this.
  const RunResult replaced =
      print(d, {"DEMO", "/P", "--data", "demo-euro.csv", "--header", "--replace", "--output", "EURO.PRN"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(bvprint_lines(replaced.err),
            std::vector<std::string>{"bvprint: " + euro +
                                     ": 1 character prints as \"?\" (the first: line 3, column 6, U+20AC (€))"});
  // The amount is right-aligned in its field: the "?" takes a blank's place.
  std::string with_mark = expected;
  // Six bytes replace six, so everything after the amount stays where it was: " 74.00" becomes
  // "?74.00". Just the first match is changed.
  with_mark.replace(with_mark.find(" 74.00"), 6, "?74.00");
  EXPECT_BYTES_EQ(with_mark, d.dir.read("EURO.PRN"));
}

// The readable proof: one document for the run, a page per form, each with
// its record's values, on every demo driver.
TEST(LongOptions, APdfOrPngProofOfADataRunOnEachDriver) {
  if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
  // In the order of the records, so that entry page - 1 belongs to a page. The second name is a
  // leading part of the text, which is enough for a search.
  const char* const customers[] = {"Marlow & Daughters", "Harbour Caf", "P. Okafor"};
  for (const char* driver : kDrivers) {
    SCOPED_TRACE(driver);
    DemoFolder d;
    const std::string drv = std::string(driver) + ".DRV";
    const RunResult run = print(d, {"DEMO", "/DAT", "/P", "--driver", drv, "--pdf", "proof.pdf"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The PDF takes the place of the printer file; the job is not also written to the device of
    // FORM.CFG.
    EXPECT_FALSE(d.dir.exists("DEMO.PRN"));
    const std::string info = bvtest::run_program("/usr/bin/pdfinfo", {(d.dir / "proof.pdf").string()}, {}).out;
    // The line end is part of the search: without it, 30 or more pages would match as well. The
    // blanks are pdfinfo's own padding.
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    for (int page = 1; page <= 3; ++page) {
      const std::string text = pdf_text(d.dir / "proof.pdf", page);
      EXPECT_NE(text.find(customers[page - 1]), std::string::npos) << "page " << page << ":\n" << text;
      // The other two customers must be missing from the page. This catches forms drawn on top of
      // each other, which the search for the right name alone would let through.
      for (int other = 1; other <= 3; ++other)
        if (other != page) {
          EXPECT_EQ(text.find(customers[other - 1]), std::string::npos) << "page " << page;
        }
    }
    // "%02d" pads the page number to two digits, giving page-01.png to page-03.png.
    const RunResult pages = print(d, {"DEMO", "/DAT", "/P", "--driver", drv, "--png", "page-%02d.png"});
    EXPECT_EQ(pages.status, 0) << pages.err;
    for (const char* name : {"page-01.png", "page-02.png", "page-03.png"}) EXPECT_TRUE(d.dir.exists(name)) << name;
    // Together with the three names before, this pins the page count from above.
    EXPECT_FALSE(d.dir.exists("page-04.png"));
  }
}

// Each failure: its one line on standard error, and the exit status.
// A run draws every form it prints: bvrender's bound of 10,000 pages for a
// stream of unknown length does not cut the proof of a long data run short.
TEST(LongOptions, AProofOfALongDataRunHoldsEveryForm) {
  if (!fs::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed (poppler-utils)";
  DemoFolder d;
  std::string records;
  // The file is read unchanged on each turn, since it is written back after the loop. Its 3
  // records times 3334 make 10,002, two pages beyond the bound.
  for (int copy = 0; copy < 3334; ++copy) records += d.dir.read("DEMO.DAT");  // 10,002 records
  d.dir.write("DEMO.DAT", records);
  const RunResult run = print(d, {"DEMO", "/DAT", "/P", "--driver", "PLAIN.DRV", "--pdf", "proof.pdf"});
  EXPECT_EQ(run.status, 0) << run.err;
  // A proof that was cut short must not pass with a notice either: no "bvprint:" line is expected
  // at all.
  EXPECT_EQ(bvprint_lines(run.err), std::vector<std::string>{});
  const std::string info = bvtest::run_program("/usr/bin/pdfinfo", {(d.dir / "proof.pdf").string()}, {}).out;
  EXPECT_NE(info.find("Pages:           10002\n"), std::string::npos) << info;
}

// Each row sets up one failure or notice and gives the full line expected for it. Rows with status
// 0 are notices on runs that still print.
TEST(FailureLines, EachSaysWhatWhereFromWhyAndTheMend) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string form_cfg;  // FORM.CFG's line; empty: the demo's, "-": none
    std::string line;      // "@" stands for the folder
    int status;
  };
  const Case cases[] = {
      {"unmapped port", {"DEMO", "/P"}, {}, bvtest::cfg_line(".", "PLAIN.DRV", "LPT1"),
       "bvprint: LPT1 is not mapped to a printer: set BV_LPT1 to a device, a file or \"|command\", or use --printer QUEUE",
       3},
      {"missing folder", {"DEMO", "--output", "gone/OUT.PRN"}, {}, "",
       "bvprint: @/gone/OUT.PRN (--output): the folder @/gone is missing", 3},
      {"command not found", {"DEMO", "/P"}, {{"BV_LPT1", "|nosuchcommand"}}, bvtest::cfg_line(".", "PLAIN.DRV", "LPT1"),
       "bvprint: |nosuchcommand: exited with status 127: sh: 1: nosuchcommand: not found", 3},
      {"named pipe without a reader", {"DEMO", "--output", "pipe"}, {}, "",
       "bvprint: @/pipe (--output): no program reads the named pipe", 3},
      {"drive not mapped", {"DEMO"}, {}, bvtest::cfg_line("D:\\FORMS", "PLAIN.DRV", "DEMO.PRN"),
       "bvprint: data path D:\\FORMS (from @/FORM.CFG): drive D: is not mapped: set BV_DRIVE_D", 2},
      {"form not found", {"DEMOO"}, {}, "", "bvprint: DEMOO.FRM: not found in @ (the data path of FORM.CFG)", 1},
      {"driver not found", {"DEMO", "--driver", "NO.DRV"}, {}, "", "bvprint: NO.DRV: not found in @ (--driver)", 1},
      {"data file not found", {"DEMO", "--data", "none.csv"}, {}, "", "bvprint: @/none.csv (--data): not found", 2},
      {"no FORM.CFG", {"DEMO", "--output", "OUT.PRN"}, {}, "-",
       "bvprint: no FORM.CFG in @: using the defaults (FX.DRV, LPT1, 79 columns)", 0},
      {"port variable unused", {"DEMO"}, {{"BV_LPT1", "lpt.prn"}}, "",
       "bvprint: BV_LPT1 is set, but the output device of FORM.CFG is the disk file DEMO.PRN", 0},
      {"unknown switch", {"DEMO", "/DTA", "/P"}, {}, "", "bvprint: unknown switch /DTA: taken as part of the form name",
       1},
      {"queue name", {"DEMO", "--printer", "a;b"}, {}, "",
       "bvprint: --printer a;b: a queue is named by letters, digits, \"-\", \"_\" and \".\"", 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoFolder d;
    // Made in each folder for simplicity, though just the named-pipe row prints to it. Nothing
    // opens its reading end, which is the condition that row needs.
    ASSERT_EQ(::mkfifo((d.dir / "pipe").c_str(), 0600), 0);
    if (c.form_cfg == "-") fs::remove(d.dir / "FORM.CFG");
    if (!c.form_cfg.empty() && c.form_cfg != "-") d.dir.write("FORM.CFG", c.form_cfg);
    // Read after the row's own changes, so the later comparison is against what the program was
    // given. In the row without a FORM.CFG the value is not used.
    const std::string cfg = d.dir.read("FORM.CFG");
    const RunResult run = print(d, c.args, c.env);
    EXPECT_EQ(run.status, c.status) << run.err;
    std::string line = c.line;
    // Replaces each "@", since a line can name the folder twice, as the missing-folder row does.
    // The search starts from the beginning again each time, so the folder's path must not contain
    // an "@" itself or the loop would not end.
    for (std::size_t at; (at = line.find('@')) != std::string::npos;) line.replace(at, 1, folder_of(d));
    const std::vector<std::string> lines = bvprint_lines(run.err);
    // Compares whole lines and wants the line once: a message reported at two levels of the
    // program would count 2. Other "bvprint:" lines may stand beside it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << run.err;
    // Standard input is no terminal: nobody answers a key prompt.
    EXPECT_EQ(run.err.find("any key to continue"), std::string::npos) << run.err;
    // A failing run must not rewrite the settings. With "-" there was no file to keep.
    if (c.form_cfg != "-") {
      EXPECT_BYTES_EQ(cfg, d.dir.read("FORM.CFG"));
    }
  }
}

TEST(FailureLines, NoArgumentsShowTheUsage) {
  DemoFolder d;
  // An empty argument list; just the fixed clock is passed along.
  const RunResult run = print(d, {});
  EXPECT_EQ(run.status, 1);
  // The search text spans the line break, so the reason must come directly before the usage.
  EXPECT_NE(run.err.find("bvprint: no form named\nUsage: bvprint [NAME[.FRM]]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--records N[-M]"), std::string::npos);
}

}  // namespace
