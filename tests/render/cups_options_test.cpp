// The CUPS filter's settings: CUPS's option text, the PPD's defaults, and
// which of them a job prints with.
#include <gtest/gtest.h>

#include "render/cups_options.h"

namespace {

using namespace bv::render;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The pairs are compared as a vector, so their order in the text counts too. Inside quotes the
// other kind of quote is plain text: name="c 'd'" gives c 'd'. The = signs within braces start no
// new pair, so x=2 is the next option after media-col.
TEST(CupsOptions, ParseAsCupsWritesThem) {
  struct Case {
    const char* label;
    const char* text;
    Pairs options;
  } cases[] = {
      {"nothing", "", {}},
      {"pairs and blanks", "  a=1\tb=two  ", {{"a", "1"}, {"b", "two"}}},
      {"a bare name is true", "collate noJobHold", {{"collate", "true"}, {"noJobHold", "true"}}},
      {"quotes", R"(title='a b' name="c 'd'")", {{"title", "a b"}, {"name", "c 'd'"}}},
      {"backslashes", R"(title=a\ b\\c)", {{"title", "a b\\c"}}},
      {"a collection keeps its braces", "media-col={media-size={x-dimension=1}} x=2",
       {{"media-col", "{media-size={x-dimension=1}}"}, {"x", "2"}}},
      {"an empty value", "a= b=1", {{"a", ""}, {"b", "1"}}},
      {"an unended quote runs to the end", "a='b c", {{"a", "b c"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_cups_options(c.text), c.options) << c.label;
}

TEST(CupsOptions, ReadThePpdsDefaults) {
  // The text would trip a loose search: CRLF and LF line ends, blanks round A4, a *PageSize line
  // beside *DefaultPageSize, and a longer keyword ahead of BrevanoLanguage. A match on the prefix
  // alone would return PCL. The last line has no line end.
  const std::string ppd =
      "*PPD-Adobe: \"4.3\"\r\n*DefaultPageSize:  A4 \r\n*PageSize A4/A4: \"\"\r\n"
      "*DefaultBrevanoLanguageX: PCL\n*DefaultBrevanoLanguage: ESCP24";
  EXPECT_EQ(ppd_default(ppd, "PageSize"), "A4");
  EXPECT_EQ(ppd_default(ppd, "BrevanoLanguage"), "ESCP24");
  // A keyword the PPD lacks gives an empty string.
  EXPECT_EQ(ppd_default(ppd, "Resolution"), "");
}

TEST(CupsOptions, TheJobsOptionsCountOverTheQueuesDefaults) {
  const std::string queue =
      "*DefaultPageSize: A4\n*DefaultBrevanoLanguage: ESCP24\n*DefaultBrevanoTopMargin: 0.25\n";
  const auto escp24 = PrinterChoice::Escp24, automatic = PrinterChoice::Automatic;
  struct Case {
    const char* label;
    std::string ppd, options;
    PrinterChoice printer;
    Paper paper;
    // The number as the option writes it; 0, 0.25 and 0.5 are exact in binary, so plain equality
    // is enough below.
    double top_margin;
    // Counts the values that could not be used: the last row has two bad defaults and one bad
    // option, hence 3. Tray1 costs nothing when a later entry of the media list names a paper; a
    // list without one costs a single warning.
    std::size_t warnings;
  } cases[] = {
      {"no PPD, no options", "", "", automatic, Paper::Letter, 0, 0},
      {"the queue's defaults", queue, "copies=2", escp24, Paper::A4, 0.25, 0},
      {"the job's, any case", queue, "brevanolanguage=text pagesize=legal BrevanoTopMargin=0", PrinterChoice::Text,
       Paper::Legal, 0, 0},
      {"each choice of the model", "", "BrevanoLanguage=IBM BrevanoTopMargin=0.5", PrinterChoice::Ibm,
       Paper::Letter, 0.5, 0},
      {"media's first paper", queue, "media=Tray1,iso_a4_210x297mm,Letter", escp24, Paper::A4, 0.25, 0},
      {"PageSize over media", "", "PageSize=Legal media=A4", automatic, Paper::Legal, 0, 0},
      {"an unknown language keeps the queue's", queue, "BrevanoLanguage=PostScript", escp24, Paper::A4, 0.25, 1},
      {"an unknown paper keeps the queue's", queue, "PageSize=A5", escp24, Paper::A4, 0.25, 1},
      {"a top margin off the sheet keeps the queue's", queue, "BrevanoTopMargin=11", escp24, Paper::A4, 0.25, 1},
      {"media with no paper", "", "media=Tray2", automatic, Paper::Letter, 0, 1},
      {"broken PPD defaults and a broken option", "*DefaultBrevanoLanguage: Fast\n*DefaultBrevanoTopMargin: low\n",
       "BrevanoLanguage=Fast", automatic, Paper::Letter, 0, 3},
  };
  for (const Case& c : cases) {
    const JobSettings settings = job_settings(c.ppd, c.options);
    EXPECT_EQ(settings.printer, c.printer) << c.label;
    EXPECT_EQ(settings.paper, c.paper) << c.label;
    EXPECT_EQ(settings.top_margin, c.top_margin) << c.label;
    EXPECT_EQ(settings.warnings.size(), c.warnings) << c.label;
  }
}

}  // namespace
