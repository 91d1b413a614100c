// A source with an error names the line and what is wrong.
#include <gtest/gtest.h>

#include "form/build.h"
#include "form/readable_bytes.h"
#include "form/source_error.h"

namespace bv::form {
namespace {

TEST(SourceErrors, NameTheLineAndTheFault) {
  struct Case {
    std::string source;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"", 1, "the source is empty"},
      {"hello\n", 1, "expected \"form set NAME\""},
      {"# only a comment\nhello\n", 2, "expected \"form set NAME\""},
      {"form set ../EVIL\n[grid]\n|x\n", 1, "no plain file name"},
      {"driver FX.DRV\nkind = 256\n", 2, "kind 256 is out of range (0 to 255)"},
      {"driver FX.DRV\npair 16 = start \"\"\n", 2, "numbered 0 to 15"},
      {"driver FX.DRV\npair 12 = start \"12345678901\"\n", 2, "start is 11 bytes long; it holds at most 10"},
      {"driver FX.DRV\npair 1 = start \"{ESC\"\n", 2, "without its \"}\""},
      {"driver FX.DRV\npair 1 = start \"{BELL}\"\n", 2, "{BELL} names no byte"},
      {"driver FX.DRV\ndescription = \"a\n", 2, "closing double quote"},
      {"driver FX.DRV\nwidths 1 = 30 x 100\n\nwidths 1 = 30 x 74\n", 4, "widths 1 has 174 values"},
      {"driver FX.DRV\npair 1 = start \"{NUL*10000}\"\n", 2, "must be a number up to 9999"},
      {"driver FX.DRV\nafter the record = 0 x 65537\n", 2, "a count 65537 is out of range (1 to 65536)"},
      {"form set PAY\n[grid]\nrows 1 to 100001 = blank\n", 3, "the last blank row 100001 is out of range"},
      {"form set PAY\n[fields]\nfields 1 to 100001 = empty\n", 3, "the last empty entry 100001 is out of range"},
      {"form set PAY\n[form settings]\n", 2, "five numbers"},
      {"settings FORM.CFG\n", 1, "\"data path\" is missing"},
      {"driver FX.DRV\nline heights = 50 50\n", 2, "six numbers"},
      {"driver FX.DRV\ncolour = 1\n", 2, "unknown driver line \"colour\""},
      {"form set PAY\n|x\n", 2, "expected a section"},
      {"form set PAY\n[pictures]\n", 2, "unknown section [pictures]"},
      {"form set PAY\n[grid]\n   2 |x\n", 3, "row 2 stands where row 1 belongs"},
      {"form set PAY\n[grid]\nrecord width = 79\n|" + std::string(80, 'x') + "\n", 4, "row 1 has 80 cells"},
      {"form set PAY\n[grid]\nrecord width = 79\nrows 1 to 101 = blank\n", 4,
       "rows of 79 bytes are for forms of at most 100 rows"},
      {"form set PAY\n[grid]\n|\xe2\x82\xac\n", 3, "(U+20AC) has no code page 437 byte"},
      {"form set PAY\n[grid]\n|\tx\n", 3, "(U+0009) has no code page 437 byte"},
      {"form set PAY\n[grid]\n|\xff\n", 3, "not valid UTF-8"},
      {"form set PAY\n[windows]\nwindow 1 = row 1, column 1, type 1\n", 3, "expected \"window 0 = ...\""},
      {"form set PAY\n[windows]\nwindow 0 = row 1, column 1\n", 3, "\"type\" is missing"},
      {"form set PAY\n[windows]\nwindow 0 = row 1, column 1, type 1, size 4\n", 3, "unknown item \"size\""},
      {"form set PAY\n[windows]\nwindow 0 = row 1, row 2, column 1, type 1\n", 3, "\"row\" is given twice"},
      {"form set PAY\n[fields]\nfield 1 = row 300, column 1, flags 1, kind 1, sub-kind 0, lines 1, width 1\n", 3,
       "row 300 is out of range"},
      {"form set PAY\n[fields]\nfield 1 = row 1, column 1, flags 1, kind 1, sub-kind 0, lines 1, width 1, text 1 \"" +
           std::string(26, 'x') + "\"\n",
       3, "text 1 is 26 bytes long"},
      {"form set PAY\n[fields]\nfield 1 = row x\n", 3, "row: expected a number, found \"x\""},
      {"form set PAY\n[default values]\nvalue 2 = \"a\"\n", 3, "expected \"value 1 = TEXT\""},
      {"form set PAY\n[data]\nrecord = \"a\" \"b\"\n", 3, "texts in double quotes separated by commas"},
      {"form set PAY\n[form settings]\nitem 1 = 0\n", 3, "five numbers"},
      {"form set PAY\n[default values]\nas written = CR\n", 3, "CR LF or LF"},
      {"form set PAY\n[data]\nas written = LF\n| a\nlast line ended = no\n| b\n", 6, "no line may follow"},
      {"form set PAY\n[grid]\n|x\n[grid]\n", 4, "comes twice"},
      {"form set PAY\n[fields]\nfield 1 = row 1 (a note, column 1\n", 3, "needs its \")\""},
      {"form set PAY\n[windows]\nwindow 0 = row 1, column 1, type 1\nfile length = 90\n", 4,
       "would read as 0 records, not 1"},
      {"settings FORM.CFG\ndata path = \".\"\n", 2, "\"printer driver\" is missing"},
      {"colours FORM.VID\ndrawing area = foreground 1\n", 2, "\"background\" is missing"},
  };
  for (const Case& c : cases) {
    try {
      build_source(c.source);
      ADD_FAILURE() << "no error for:\n" << c.source;
    } catch (const SourceError& e) {
      EXPECT_EQ(e.line, c.line) << c.source << "\n" << e.message;
      EXPECT_NE(e.message.find(c.message), std::string::npos)
          << "\"" << e.message << "\" lacks \"" << c.message << "\"";
    }
  }
}

TEST(ReadableBytes, BracesAndGlyphs) {
  struct Case {
    Bytes bytes;
    Place place;
    std::string text;
  };
  const Case cases[] = {
      {"\x1b(s3B", Place::String, "{ESC}(s3B"},
      {Bytes("\0\0\0\0", 4), Place::String, "{NUL*4}"},
      {"{x}", Place::String, "{{x}"},
      {"\x80\xe1\xfe\xff", Place::String, "Çß■{255}"},
      {"\x01\x07\x0f\xf0\x7f\xb0\x7f ", Place::GridRow, "{1}•{15}{240}{S}░{W} "},
      {"\x08\x10\x19\x1d\x08", Place::WindowText, "{FILE}{RIGHT}{BREAK}{JUSTIFY}{FILE}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readable(c.bytes, c.place), c.text);
    EXPECT_EQ(bytes_of(c.text), c.bytes) << c.text;
  }
  EXPECT_EQ(quoted("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(bytes_of("{27}{esc*2}"), "\x1b\x1b\x1b") << "names in any case";
}

}  // namespace
}  // namespace bv::form
