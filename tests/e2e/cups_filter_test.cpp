// bvrender started as CUPS starts a filter (job-id user title copies options
// [file], the queue's PPD in $PPD, the device's format in
// $FINAL_CONTENT_TYPE): the PDF on standard output, the settings from the
// PPD's defaults and the job's options, copies and PAGE: lines when its PDF
// goes to the device, and failures as ERROR: lines with status 1.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using bvtest::TempDir;

// Two sheets of a plain character printer; a PCL printer prints each twice
// (ESC &l2X, two copies).
const std::string kTwoSheets = "\x1b&l2XFIRST SHEET\r\n\fSECOND SHEET\r\n\f";

bvtest::RunResult run_filter(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                             const std::string& input = "") {
  bvtest::RunOptions o;
  o.env = env;
  o.stdin_bytes = input;
  return bvtest::run_program(BVRENDER_PATH, args, o);
}

// "Pages" and "Page size" of pdfinfo, for a PDF given as bytes.
std::string pdf_info(const TempDir& dir, const std::string& pdf, const std::string& field) {
  dir.write("out.pdf", pdf);
  bvtest::RunOptions o;
  auto info = bvtest::run_program("/usr/bin/pdfinfo", {(dir / "out.pdf").string()}, o);
  std::smatch value;
  if (std::regex_search(info.out, value, std::regex(field + ": *([^\n]*)"))) return value[1];
  return "no " + field + " in: " + info.out + info.err;
}

TEST(CupsFilter, TakesTheQueuesDefaultsAndTheJobsOptions) {
  TempDir dir;
  std::string ppd = bvtest::read_file(fs::path(BV_BINARY_DIR) / "cups/brevano-forms.ppd");
  ppd = std::regex_replace(ppd, std::regex(R"(\*DefaultPageSize: Letter)"), "*DefaultPageSize: A4");
  ppd = std::regex_replace(ppd, std::regex(R"(\*DefaultBrevanoLanguage: Auto)"), "*DefaultBrevanoLanguage: Text");
  dir.write("queue.ppd", ppd);
  dir.write("job.prn", kTwoSheets);
  const std::string job = (dir / "job.prn").string();
  const std::string a4 = "595.276 x 841.89 pts (A4)", legal = "612 x 1008 pts";
  const std::string pdf_device = "application/pdf", raster_driver = "application/vnd.cups-raster";
  struct Case {
    const char* label;
    std::string copies, options, final_type;
    bool from_standard_input;
    std::string size, pages;
    std::vector<std::string> page_lines;  // empty: none
  } cases[] = {
      {"the queue's defaults: A4, a character printer", "1", "", pdf_device, false, a4, "2", {"PAGE: 1 1", "PAGE: 2 1"}},
      {"the job's paper", "1", "PageSize=Legal", pdf_device, false, legal, "2", {"PAGE: 1 1", "PAGE: 2 1"}},
      {"IPP's media name", "1", "media=na_legal_8.5x14in", pdf_device, true, legal, "2", {"PAGE: 1 1", "PAGE: 2 1"}},
      {"the job's printer: PCL",
       "1",
       "BrevanoLanguage=pcl",
       pdf_device,
       false,
       a4,
       "4",
       {"PAGE: 1 1", "PAGE: 2 1", "PAGE: 3 1", "PAGE: 4 1"}},
      {"copies when the PDF goes to the device", "2", "", pdf_device, false, a4, "4", {"PAGE: 1 2", "PAGE: 2 2"}},
      {"copies by hand, no spooler", "2", "", "", true, a4, "4", {"PAGE: 1 2", "PAGE: 2 2"}},
      {"copies left to the filters after it", "2", "", raster_driver, false, a4, "2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::map<std::string, std::string> env = {{"PPD", (dir / "queue.ppd").string()}};
    if (!c.final_type.empty()) env["FINAL_CONTENT_TYPE"] = c.final_type;
    std::vector<std::string> args = {"42", "anna", "invoice", c.copies, c.options};
    if (!c.from_standard_input) args.push_back(job);
    auto r = run_filter(args, env, c.from_standard_input ? kTwoSheets : "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pdf_info(dir, r.out, "Page size"), c.size);
    EXPECT_EQ(pdf_info(dir, r.out, "Pages"), c.pages);
    std::vector<std::string> page_lines;
    std::smatch line;
    for (std::string rest = r.err; std::regex_search(rest, line, std::regex("PAGE: [^\n]*")); rest = line.suffix())
      page_lines.push_back(line.str());
    EXPECT_EQ(page_lines, c.page_lines) << r.err;
    // Every line is one CUPS reads for what it is.
    EXPECT_FALSE(std::regex_search(r.err, std::regex("(^|\n)(?!(ERROR|WARNING|INFO|DEBUG|PAGE): )[^\n]"))) << r.err;
  }
}

TEST(CupsFilter, SaysWhyAJobCannotBePrintedAndFails) {
  TempDir dir;
  dir.write("zeros.prn", std::string(20000, '\0'));
  struct Case {
    const char* label;
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {"a stream no printer language reads",
       {"7", "anna", "t", "1", "", (dir / "zeros.prn").string()},
       "ERROR: bvrender: the printer language cannot be told (no escape sequence in the first 20000 bytes"},
      {"the hint that goes with it", {"7", "anna", "t", "1", "", (dir / "zeros.prn").string()}, "-o BrevanoLanguage=PCL"},
      {"a job file that is not there",
       {"7", "anna", "t", "1", "", (dir / "gone.prn").string()},
       "ERROR: bvrender: cannot read " + (dir / "gone.prn").string() + " (file not found)"},
      {"copies that are no number", {"7", "anna", "t", "two", ""}, "ERROR: bvrender: the copies argument 'two'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto r = run_filter(c.args, {});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("--printer"), std::string::npos) << "names bvrender's option, not the queue's:\n" << r.err;
    EXPECT_EQ(r.err.find("PAGE: "), std::string::npos) << r.err;
  }
}

}  // namespace
