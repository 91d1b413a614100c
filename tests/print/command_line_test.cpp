/*
 * Checks how the program's words are split into a form name, slash switches and long options.
 * Words that are neither a known switch nor an option are joined with blanks and upper-cased into
 * the form name. Bad long options are not thrown but collected in usage_errors, while unknown
 * slash switches are listed apart and also stay in the name.
 */
#include "print/startup/command_line.h"

#include <gtest/gtest.h>

namespace bv::print {
namespace {

TEST(CommandLine, SwitchWordsNameAndHostOptions) {
  struct Case {
    std::vector<std::string> words;
    Bytes name;
    bool p, dat, fo, fi, de;
  };
  // Switches are matched whole and without regard to case, and may be chained as in "/dat/p".
  // "/PX" is therefore not "/P" with a tail but part of the name.
  const Case cases[] = {
      {{}, "", false, false, false, false, false},
      {{"invoice"}, "INVOICE", false, false, false, false, false},
      {{"pay", "/DAT", "/P"}, "PAY", true, true, false, false, false},
      {{"pay", "/dat/p"}, "PAY", true, true, false, false, false},
      {{"forms/pay.frm", "/FO"}, "FORMS/PAY.FRM", false, false, true, false, false},  // the path's /P is no switch
      {{"/fi", "a", "b"}, "A B", false, false, false, true, false},
      {{"x", "/DE"}, "X", false, false, false, false, true},
      {{"x", "/PX"}, "X /PX", false, false, false, false, false},
      {{"--version", "x"}, "X", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    CommandLine cl = parse_command_line(c.words);
    EXPECT_EQ(cl.form_name, c.name);
    EXPECT_EQ(cl.no_printer_check, c.p) << c.name;
    EXPECT_EQ(cl.data_file, c.dat) << c.name;
    EXPECT_EQ(cl.write_configuration, c.fo) << c.name;
    EXPECT_EQ(cl.fill_fields, c.fi) << c.name;
    EXPECT_EQ(cl.no_substitution, c.de) << c.name;
  }
  EXPECT_TRUE(parse_command_line({"--help"}).help);
  EXPECT_EQ(parse_command_line({"--bogus"}).usage_errors.size(), 1u);
}

TEST(CommandLine, LongOptionsBesideTheSwitches) {
  // Option values come either as the next word or after an equals sign, and slash switches may
  // stand between the options.
  const CommandLine cl = parse_command_line({"pay", "--driver", "hp.drv", "/DAT", "--records=2-3", "--dry-run",
                                             "--data", "in.csv", "--header", "--replace", "/DTA", "--output=|cat"});
  // The streamed front() is evaluated only when the expectation fails, so it is never called on an
  // empty list.
  EXPECT_TRUE(cl.usage_errors.empty()) << cl.usage_errors.front();
  EXPECT_EQ(cl.form_name, "PAY /DTA");
  EXPECT_TRUE(cl.data_file);
  EXPECT_EQ(cl.choices.driver_file, "hp.drv");
  EXPECT_EQ(cl.choices.output_device, "|cat");
  // An assertion rather than an expectation, because the next lines dereference the optional.
  ASSERT_TRUE(cl.choices.records);
  EXPECT_FALSE(cl.choices.records->holds(1));
  EXPECT_TRUE(cl.choices.records->holds(3));
  EXPECT_TRUE(cl.choices.dry_run);
  EXPECT_EQ(cl.choices.data_file, "in.csv");
  EXPECT_TRUE(cl.choices.csv.header);
  EXPECT_EQ(cl.choices.csv.unmappable, Unmappable::Replace);
  EXPECT_EQ(cl.unknown_switches, std::vector<std::string>{"/DTA"});
}

TEST(CommandLine, RefusedLongOptions) {
  // Some lines fail on a value, such as record 0 or the reversed range 3-2. Others fail on the
  // combination, such as --pdf together with --output, or --header without --data.
  const std::vector<std::vector<std::string>> lines = {
      {"x", "--records", "0"},         {"x", "--records", "3-2"},     {"x", "--records", "2-"},
      {"x", "--printer", "a;rm"},      {"x", "--printer", "-x"},      {"x", "--png", "page.png"},
      {"x", "--paper", "a5"},          {"x", "--pdf", "a.pdf", "--output", "o.prn"},
      {"x", "--paper", "a4"},          {"x", "--header"},             {"x", "--data", "d.DAT", "--replace"},
      {"x", "--driver"},
  };
  // The failure text reads words[1], so each line in the table needs at least two words.
  for (const std::vector<std::string>& words : lines)
    EXPECT_FALSE(parse_command_line(words).usage_errors.empty()) << words[1] << " " << words.back();
}

}  // namespace
}  // namespace bv::print
