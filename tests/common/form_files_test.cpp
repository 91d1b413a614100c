/*
 * Checks how the byte files of a form turn into the tables of a FormModel and back. A file length
 * gives the record width and row count, the readers copy records into grid rows, windows and
 * fields, and windows whose position carries no anchor mark are then dropped. The grid therefore
 * has to be read before the anchor test. Rows and fields count from 1, window entries from 0.
 */
#include "common/form_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace bv {
namespace {

TEST(FormFiles, GeometryFromTheFileLength) {
  struct Case {
    std::uintmax_t length;
    std::size_t width;
    int rows;
  };
  // A length that is a multiple of 79 and at most 7900 gives 79-byte rows. Other lengths are
  // divided by 170, halves going to the even count, and capped at 102. 170 itself is no multiple
  // of 79, so it is one wide row.
  const Case cases[] = {
      {0, 79, 0},
      {79, 79, 1},
      {170, 170, 1},
      {7900, 79, 100},          // 100 x 79: the narrow form
      {7979, 170, 47},          // 101 x 79 is too long for it: 46.9 rows of 170
      {7901, 170, 46},
      {79 * 99 + 1, 170, 46},   // not a multiple of 79
      {85, 170, 0},             // half a row: to the even neighbour
      {255, 170, 2},            // 1.5
      {425, 170, 2},            // 2.5
      {595, 170, 4},            // 3.5
      {170 * 103, 170, 102},    // at most 102 rows
      {UINTMAX_MAX, 170, 102},
  };
  for (const Case& c : cases) {
    FormGeometry g = form_geometry(c.length);
    EXPECT_EQ(g.record_width, c.width) << c.length;
    EXPECT_EQ(g.rows, c.rows) << c.length;
  }
  EXPECT_EQ(form_rows(79 * 3, kWideRecord), 1) << "the preview knows 170-byte rows only";
}

TEST(FormFiles, RecordCountsRoundHalvesToEven) {
  EXPECT_EQ(rounded_record_count(0, 186), 0u);
  // 93 of 186 bytes is exactly half a record and goes down to the even 0; one byte more passes the
  // half and counts as 1. Likewise 1.5 gives 2, 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(rounded_record_count(93, 186), 0u);
  EXPECT_EQ(rounded_record_count(94, 186), 1u);
  EXPECT_EQ(rounded_record_count(186 + 93, 186), 2u);
  EXPECT_EQ(rounded_record_count(2 * 186 + 93, 186), 2u);
  EXPECT_EQ(rounded_record_count(3 * 186 + 93, 186), 4u);
  EXPECT_EQ(rounded_record_count(127 * 5, 127), 5u);
  // The largest length must come back exact, so the division cannot pass through a double, which
  // would lose the low bits.
  EXPECT_EQ(rounded_record_count(UINTMAX_MAX, 1), UINTMAX_MAX);
}

TEST(FormFiles, WindowRecord) {
  Window w = parse_window_record(bvtest::window_record(12, 40, 3, Bytes("Dear  customer,\t \0  ", 20)));
  EXPECT_EQ(w.row, 12);
  EXPECT_EQ(w.column, 40);
  EXPECT_EQ(w.type, 3);
  EXPECT_EQ(w.text, "Dear  customer,");  // inner blanks stay, trailing bytes <= 32 go

  w = parse_window_record(bvtest::window_record(-1, -32768, 7, Bytes(180, 'x')));
  EXPECT_EQ(w.row, -1);
  EXPECT_EQ(w.column, -32768);
  EXPECT_EQ(w.text, Bytes(180, 'x'));

  // Numbers are stored low byte first: 05 01 is row 0105h, and the lone 09 is the low byte of a
  // column whose high byte is missing.
  w = parse_window_record(Bytes("\x05\x01\x09", 3));  // a short record: the rest counts as 00h
  EXPECT_EQ(w.row, 0x105);
  EXPECT_EQ(w.column, 9);
  EXPECT_EQ(w.type, 0);
  EXPECT_EQ(w.text, "");
  EXPECT_EQ(parse_window_record("").type, 0);
  EXPECT_EQ(parse_window_record(bvtest::window_record(1, 1, 1, "a") + "tail").text, "a");
}

TEST(FormFiles, FieldRecord) {
  bvtest::FieldDef d;
  d.row = 200;
  d.column = 255;
  d.flags = 5;
  d.kind = 8;
  d.sub_kind = 2;
  d.lines = 3;
  d.width = 12;
  d.text1 = "Name  here";
  d.text2 = Bytes(25, 'y');
  d.text3 = "0001  ";
  Field f = parse_field_record(bvtest::field_record(d));
  EXPECT_EQ((std::array<int, 7>{200, 255, 5, 8, 2, 3, 12}), f.attributes());
  EXPECT_EQ(f.text1, "Name  here");
  EXPECT_EQ(f.text2, Bytes(25, 'y'));
  EXPECT_EQ(f.text3, "0001");

  // Zero lines or zero width disables a field by setting its kind to 0, while its texts and other
  // attributes remain.
  for (auto [lines, width] : {std::pair{0, 10}, std::pair{2, 0}, std::pair{0, 0}}) {
    d.lines = lines;
    d.width = width;
    f = parse_field_record(bvtest::field_record(d));
    EXPECT_EQ(f.kind, 0) << lines << "x" << width;
    EXPECT_EQ(f.sub_kind, 2) << "only the kind is cleared";
    EXPECT_EQ(f.text1, "Name  here") << "the field stays in the table";
  }
  // Six bytes give row 1, column 2, flags 1, kind 4, sub-kind 0 and one line. The missing width
  // reads as 0, and that is what clears kind 4.
  f = parse_field_record(Bytes("\x01\x02\x01\x04\x00\x01", 6));  // short: width 0
  EXPECT_EQ(f.kind, 0);
  EXPECT_EQ(f.row, 1);
}

// The writers give back the bytes the records were decoded from, and the
// decoders keep what the loader's parse drops.
TEST(FormFiles, RecordsRoundTripThroughTheWriters) {
  const Bytes windows[] = {
      bvtest::window_record(15, 10, 1, "Payable within 30 days."),
      bvtest::window_record(-1, -32768, 7, Bytes(180, 'x')), bvtest::window_record(0, 0, 0, ""),
      bvtest::window_record(3, 4, 2, Bytes("text\0\x19\t", 7)),  // trailing control bytes are stored
  };
  for (const Bytes& rec : windows) EXPECT_BYTES_EQ(rec, window_record(decode_window_record(rec)));
  // The decoder keeps the stored trailing bytes, whereas parsing cuts those at or below 32, so
  // writing back a parsed record would lose them.
  EXPECT_EQ(decode_window_record(windows[3]).text, Bytes("text\0\x19\t", 7));
  EXPECT_EQ(parse_window_record(windows[3]).text, "text");

  bvtest::FieldDef d;
  d.row = 200;
  d.column = 255;
  d.flags = 0x0D;
  d.kind = 8;
  d.sub_kind = 2;
  d.lines = 0;  // disabled when loaded, kept when decoded
  d.text1 = "Name  here";
  d.text2 = Bytes(25, 'y');
  d.text3 = Bytes("A-0041\0", 7);
  const Bytes rec = bvtest::field_record(d);
  const Field f = decode_field_record(rec);
  EXPECT_EQ(f.kind, 8);
  EXPECT_EQ(f.text3, Bytes("A-0041\0", 7));
  EXPECT_EQ(parse_field_record(rec).kind, 0);
  EXPECT_BYTES_EQ(rec, field_record(f));
  EXPECT_BYTES_EQ(bvtest::field_record(bvtest::FieldDef{}),
                  field_record(decode_field_record(bvtest::field_record({}))));

  const Bytes grid = bvtest::form_file({"\xda\xc4\xbf", "", "x\x7f"}, 79);
  FormModel form;
  read_grid(form, grid, 79, 3);
  // The rows in the model are 170 wide, so the writer has to cut each back to 79 to reproduce the
  // narrow file.
  EXPECT_BYTES_EQ(grid, form_file_bytes({form.row(1), form.row(2), form.row(3)}, 79));
}

TEST(FormFiles, DataFileName) {
  EXPECT_EQ(data_file_name("PAY.FRM"), "PAY.DAT");
  EXPECT_EQ(data_file_name("..\\FORMS\\PAY.FRM"), "..\\FORMS\\PAY.DAT");
  // The dot belongs to the directory, so the name has no extension and .DAT is added instead of
  // replacing one.
  EXPECT_EQ(data_file_name("A.B\\PAY"), "A.B\\PAY.DAT");
}

TEST(FormFiles, KindZeroFieldsDoNotCount) {
  FormModel form;
  bvtest::FieldDef d;
  Bytes file;
  for (int i = 1; i <= 5; ++i) {
    d.lines = i == 4 ? 0 : 1;
    d.width = i == 5 ? 0 : 10;
    file += bvtest::field_record(d);
  }
  read_fields(form, file);
  EXPECT_EQ(form.field(4).kind, 0);
  EXPECT_EQ(form.field(5).kind, 0);
  EXPECT_EQ(form.field_count(), 3);
}

TEST(FormFiles, AnchorTest) {
  FormModel form;
  // A window stays when the grid holds 7Fh at its row and column, both counted from 1, so index 4
  // of a row is column 5. Positions outside 102 by 170 must be rejected before the grid is read.
  form.row(3)[4] = '\x7f';  // row 3, column 5
  form.row(102)[169] = '\x7f';
  form.row(1)[0] = '\x7f';
  struct Case {
    int row, column;
    bool kept;
  };
  const Case cases[] = {
      {3, 5, true},     {102, 170, true}, {1, 1, true},      {3, 6, false},   {4, 5, false},
      {0, 5, false},    {-1, 1, false},   {103, 1, false},   {1, 0, false},   {1, 171, false},
      {-32768, -32768, false}, {32767, 32767, false},
  };
  int e = 0;
  for (const Case& c : cases) {
    form.window(e) = Window{2, static_cast<std::int16_t>(c.row), static_cast<std::int16_t>(c.column), "text"};
    ++e;
  }
  // This entry, number 12, has no mark at 50,50 either and would be cleared if the count passed in
  // were ignored.
  form.window(e) = Window{1, 50, 50, "past the entries read"};
  drop_unanchored_windows(form, e);
  for (int i = 0; i < e; ++i) {
    const Case& c = cases[i];
    if (c.kept) {
      EXPECT_EQ(form.window(i).type, 2) << c.row << "," << c.column;
      EXPECT_EQ(form.window(i).text, "text");
    } else {
      EXPECT_EQ(form.window(i).type, 0) << c.row << "," << c.column;
      EXPECT_EQ(form.window(i).row, 0);
      EXPECT_EQ(form.window(i).column, 0);
      EXPECT_EQ(form.window(i).text, "");
    }
  }
  EXPECT_EQ(form.window(e).type, 1) << "only the entries read are tested";
  drop_unanchored_windows(form, 100000);  // never past the table
}

TEST(FormFiles, PlainTextLines) {
  // CR LF, LF and CR each end a line, the empty line between two CR LF pairs becomes 170 blanks,
  // and the last line counts without a line end.
  auto lines = plain_text_lines("one\r\ntwo\nthree\rfour\r\n\r\nsix");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], fit("one", 170));
  EXPECT_EQ(lines[3], fit("four", 170));
  EXPECT_EQ(lines[4], blanks(170));
  EXPECT_EQ(lines[5], fit("six", 170));

  EXPECT_TRUE(plain_text_lines("").empty());
  EXPECT_EQ(plain_text_lines("a\r\n").size(), 1u);
  // The literal is split after \x1a because a following c would be read as another hex digit.
  EXPECT_EQ(plain_text_lines("a\r\nb\x1a" "c\r\nd\r\n").size(), 2u) << "1Ah ends the file";
  EXPECT_EQ(plain_text_lines(Bytes(300, 'w') + "\nnext")[0], Bytes(170, 'w'));
  EXPECT_EQ(plain_text_lines(Bytes(300, 'w') + "\nnext")[1], fit("next", 170));

  Bytes many;
  for (int i = 1; i <= 150; ++i) many += "line " + std::to_string(i) + "\r\n";
  lines = plain_text_lines(many);
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[101], fit("line 102", 170));
}

TEST(FormFiles, WholeFilesStopAtTheTables) {
  FormModel form;
  Bytes grid;
  for (int r = 1; r <= 110; ++r) grid += fit("row " + std::to_string(r), 170);
  read_grid(form, grid, kWideRecord, form_geometry(grid.size()).rows);
  EXPECT_EQ(form.row(102), fit("row 102", 170));

  Bytes windows;
  for (int e = 0; e < 250; ++e) windows += bvtest::window_record(1, e, 1, "w" + std::to_string(e));
  read_windows(form, windows, rounded_record_count(windows.size(), kWindowRecordSize));
  EXPECT_EQ(form.window(200).text, "w200");

  Bytes fields;
  bvtest::FieldDef d;
  for (int i = 1; i <= 205; ++i) {
    d.text1 = "f" + std::to_string(i);
    fields += bvtest::field_record(d);
  }
  read_fields(form, fields);
  EXPECT_EQ(form.field(200).text1, "f200");
  EXPECT_EQ(form.field_count(), 200);

  // Records are numbered from 1: record 2 of size 3 starts at offset 3, and record 3 has just one
  // byte left. Number 0 and numbers past the end give an empty record, even where number times
  // size overflows.
  EXPECT_EQ(record_at("abcdefg", 2, 3), "def");
  EXPECT_EQ(record_at("abcdefg", 3, 3), "g");
  EXPECT_EQ(record_at("abcdefg", 4, 3), "");
  EXPECT_EQ(record_at("abcdefg", 0, 3), "");
  EXPECT_EQ(record_at("abcdefg", UINTMAX_MAX, 3), "");
}

TEST(FormFiles, Names) {
  struct Case {
    const char* form_name;
    const char* file;
    bool record_form;
  };
  // A dot in the last path part counts as an extension, even with nothing after it as in "PAY.",
  // so .FRM is added just where that part has none. Dots in directory names do not count.
  const Case cases[] = {
      {"PAY", "PAY.FRM", true},
      {"PAY.FRM", "PAY.FRM", true},
      {"PAY.TXT", "PAY.TXT", false},
      {"PAY.", "PAY.", false},
      {"", ".FRM", true},
      {"..\\FORMS\\PAY", "..\\FORMS\\PAY.FRM", true},
      {"../forms.old/PAY", "../forms.old/PAY.FRM", true},
      {"C:\\A.FRM\\NOTES.TXT", "C:\\A.FRM\\NOTES.TXT", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(form_file_name(c.form_name), c.file) << c.form_name;
    EXPECT_EQ(is_record_form(c.file), c.record_form) << c.file;
  }
  // The companion name swaps the last character, so FRM becomes FRX or FRC, and an empty name
  // stays empty.
  EXPECT_EQ(companion_name("PAY.FRM", 'X'), "PAY.FRX");
  EXPECT_EQ(companion_name("D\\PAY.FRM", 'C'), "D\\PAY.FRC");
  EXPECT_EQ(companion_name("", 'X'), "");
}

// Whatever the files hold, the readers stay inside the tables.
TEST(FormFiles, GarbageStaysInsideTheTables) {
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> byte_value(0, 255);
  // The lengths sit at and around the record sizes, such as 78 and 79 for a narrow row or 185 and
  // 187 around a window record of 186. 40000 bytes make about 235 wide rows, more than the 102
  // there are.
  for (std::size_t length : {0u, 1u, 5u, 78u, 79u, 126u, 185u, 187u, 7900u, 40000u}) {
    Bytes junk(length, '\0');
    for (char& c : junk) c = static_cast<char>(byte_value(rng));
    FormModel form;
    FormGeometry g = form_geometry(junk.size());
    read_grid(form, junk, g.record_width, g.rows);
    for (int r = 1; r <= kGridRows; ++r) ASSERT_EQ(form.row(r).size(), 170u);
    // One record more than the file holds is asked for, so the reader also meets a record past the
    // end.
    read_windows(form, junk, rounded_record_count(junk.size(), kWindowRecordSize) + 1);
    drop_unanchored_windows(form, kWindowCount);
    for (int e = 0; e < kWindowCount; ++e) {
      ASSERT_LE(form.window(e).text.size(), 180u);
      if (form.window(e).type != 0) {
        ASSERT_TRUE(window_anchored(form, form.window(e)));
      }
    }
    read_fields(form, junk);
    for (int i = 1; i <= kFieldCount; ++i)
      for (int a : form.field(i).attributes()) ASSERT_LE(a, 255);
    EXPECT_LE(plain_text_lines(junk).size(), 102u);
  }
}

}  // namespace
}  // namespace bv
