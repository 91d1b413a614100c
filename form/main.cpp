// bvform: shows form sets, printer drivers and settings files readably, and
// builds them back from that text.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "form/build.h"
#include "form/show.h"
#include "form/source_error.h"
#include "host/files.h"
#include "host/runtime_error.h"

namespace {

// Goes to standard output for --help, where it is the result asked for, and to standard error
// after a usage error.
const char* kUsage =
    "Usage: bvform show NAME\n"
    "       bvform build [--header] SOURCE [TARGET-FOLDER]\n"
    "Shows a form set, a printer driver, a settings file or a data file as readable\n"
    "text, and builds the files back from that text: show, then build, gives back\n"
    "the same bytes.\n"
    "  show NAME      print NAME readably: a form set (NAME or NAME.FRM with its\n"
    "                 .FRX, .FRF, .FRD, .FRC and .DAT files), a driver (NAME.DRV),\n"
    "                 the settings (FORM.CFG), the screen colours (FORM.VID), or the\n"
    "                 records of a data file (NAME.DAT) as CSV in UTF-8\n"
    "  build SOURCE   make the files SOURCE describes in TARGET-FOLDER (default: the\n"
    "                 current folder); a source with an error writes nothing. A CSV\n"
    "                 file of records, NAME.csv (UTF-8 or code page 437), makes the\n"
    "                 data file NAME.DAT, one record per row\n"
    "  --header       the CSV file's first row names the columns: no record\n"
    "  --help         show this help\n"
    "  --version      show the version\n"
    "Exit status: 0 done, 1 a file or a source was wrong, 64 wrong usage.\n"
    "See bvform(1), and bvform(5) for the notation of the text.\n";

// The value of EX_USAGE in sysexits.h, kept apart from 1 so that scripts can tell a wrong call
// from a wrong file.
constexpr int kUsageStatus = 64;

// Returns the exit status so that a caller can report and leave in one return statement.
int usage_error(const std::string& message) {
  std::fprintf(stderr, "bvform: %s\n%s", message.c_str(), kUsage);
  return kUsageStatus;
}

int show(const std::string& name) {
  try {
    const std::string text = bv::form::show_name(name);
    // Written by length, so a zero byte in the text would not cut it short. The flush brings out
    // write errors, such as a full disk, while the exit status can still show them.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const bv::form::ShowError& e) {
    std::fprintf(stderr, "bvform: %s\n", e.what());
  } catch (const host::RuntimeError& e) {
    std::fprintf(stderr, "bvform: %s: %s\n", name.c_str(), e.what());
  }
  return 1;
}

int build(const std::string& source, const std::string& target, bool header) {
  std::string text;
  try {
    // Reading has a try block of its own because host::RuntimeError can also come from the steps
    // below: here the message names the source, there the target folder.
    text = host::read_whole_file(source);
  } catch (const host::RuntimeError& e) {
    std::fprintf(stderr, "bvform: %s: %s\n", source.c_str(), e.what());
    return 1;
  }
  try {
    const bool csv = bv::form::is_csv_source(source, text);
    // Whether the source is CSV depends on its text as well as its name, so this usage error can
    // be given just after the file has been read.
    if (header && !csv) return usage_error("--header is for a CSV file of records (NAME.csv)");
    const bv::form::BuiltSource built =
        csv ? bv::form::build_csv_source(source, text, header) : bv::form::build_source(text);
    // Warnings do not stop the build. They appear before anything is written, and on standard
    // error, so that standard output carries just the paths of the written files.
    for (const std::string& warning : built.warnings)
      std::fprintf(stderr, "%s: warning: %s\n", source.c_str(), warning.c_str());
    // The loop starts after write_files has returned, so no path is printed if it throws.
    for (const std::filesystem::path& written : bv::form::write_files(target, built.files))
      std::printf("%s\n", written.c_str());
    return 0;
  } catch (const bv::form::SourceError& e) {
    // Source errors take the form "file:line: message", which editors can jump to. The line is 0
    // when the error belongs to no line.
    std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), e.line, e.message.c_str());
  } catch (const host::RuntimeError& e) {
    std::fprintf(stderr, "bvform: %s: %s (nothing was written)\n", target.c_str(), e.what());
  } catch (const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "bvform: %s: %s (nothing was written)\n", target.c_str(), e.code().message().c_str());
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // This pass comes before any other check, so --help and --version work even beside wrong
  // arguments; the first of the two wins.
  for (const std::string& a : args) {
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("bvform %s\n", BV_VERSION);
      return 0;
    }
  }
  bool header = false;
  std::vector<std::string> words;
  // Options may stand anywhere: "--header build a.csv" equals "build a.csv --header". A word with
  // a single dash counts as an ordinary word, so it can be a file name.
  for (const std::string& a : args) {
    if (a == "--header")
      header = true;
    else if (a.rfind("--", 0) == 0)
      return usage_error("unknown option " + a);
    else
      words.push_back(a);
  }
  if (words.empty()) return usage_error("say show or build");
  if (words[0] == "show") {
    if (header) return usage_error("--header is for build");
    if (words.size() != 2) return usage_error("show takes one NAME");
    return show(words[1]);
  }
  if (words[0] == "build") {
    if (words.size() < 2 || words.size() > 3) return usage_error("build takes a SOURCE and an optional TARGET-FOLDER");
    return build(words[1], words.size() == 3 ? words[2] : ".", header);
  }
  return usage_error("unknown command " + words[0]);
}
