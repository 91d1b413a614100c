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
  EXPECT_EQ(parse_command_line({"--bogus"}).unknown_options.size(), 1u);
}

}  // namespace
}  // namespace bv::print
