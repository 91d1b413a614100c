/*
 * Checks how a list of words is split into long options with their values, the remaining words in
 * order, and an error text. A single table-driven test passes each list to parse_long_options()
 * with one shared option table and compares the three results.
 */
#include "host/long_options.h"

#include <gtest/gtest.h>

namespace {

// The flag says whether an option takes a value. driver and dry-run share "dr", so --dr is
// ambiguous, while --dri fits driver alone; help and header likewise part at the fourth letter,
// after "he" and one more.
const std::vector<host::LongOption> kTable = {
    {"driver", true}, {"dry-run", false}, {"data", true}, {"help", false}, {"header", false}};

TEST(LongOptions, TakesOptionsAnywhereAndLeavesTheProgramsOwnWordsInOrder) {
  struct Case {
    const char* what;
    // A hex escape takes in all hex digits that follow, so "\x01" "1" is split to keep the digit a
    // separate character.
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> rest;
    std::string error;
  };
  const Case cases[] = {
      {"DOS words alone", {"demo", "/DAT", "/P"}, {}, {"demo", "/DAT", "/P"}, ""},
      {"a value apart and joined",
       {"demo", "--driver", "LASER.DRV", "/P", "--data=x.csv"},
       {{"driver", "LASER.DRV"}, {"data", "x.csv"}},
       {"demo", "/P"},
       ""},
      {"a value that looks like a switch or an option", {"--driver", "/P", "--data", "--x"}, {{"driver", "/P"}, {"data", "--x"}}, {}, ""},
      {"a name cut short", {"--dr=1", "--dry"}, {}, {}, "option --dr is ambiguous (--driver, --dry-run)"},
      {"an unambiguous cut", {"--dri", "A.DRV", "--hel"}, {{"driver", "A.DRV"}, {"help", ""}}, {}, ""},
      {"single dashes are the program's words", {"-x", "demo", "-"}, {}, {"-x", "demo", "-"}, ""},
      {"a dash word as a value", {"--driver", "-x.drv", "-y"}, {{"driver", "-x.drv"}}, {"-y"}, ""},
      {"words of any bytes", {"\x01p", "-\x01", "\x01" "1"}, {}, {"\x01p", "-\x01", "\x01" "1"}, ""},
      {"after --, everything is", {"demo", "--", "--help", "-y"}, {}, {"demo", "--help", "-y"}, ""},
      {"unknown", {"demo", "--bogus=3"}, {}, {"demo"}, "unknown option --bogus=3"},
      {"no value", {"demo", "--driver"}, {}, {"demo"}, "option --driver needs a value"},
      {"a value too many", {"--dry-run=yes"}, {}, {}, "option --dry-run takes no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const host::ParsedWords parsed = host::parse_long_options(c.words, kTable);
    // Copied into pairs so that names and values can be compared with one ==.
    std::vector<std::pair<std::string, std::string>> options;
    for (const host::GivenOption& option : parsed.options) options.emplace_back(option.name, option.value);
    // When an error is expected the options are not compared, but the remaining words still are:
    // {"demo", "--driver"} must leave "demo".
    if (c.error.empty()) {
      EXPECT_EQ(options, c.options);
    }
    EXPECT_EQ(parsed.words, c.rest);
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
