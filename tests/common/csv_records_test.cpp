/*
 * Checks the path from CSV bytes to the items that a data-file run reads. The encoding is detected
 * in a first pass over the whole text, and a second pass reads values, turns them into code page
 * 437 and reports problems through a callback. On top of that reader stand a check, which counts
 * records and gathers problems against the form's fields, and a record source, which hands out one
 * item per field. The helpers open a new source for each pass, since a pass uses its source up.
 */
#include "common/csv_records.h"

#include <gtest/gtest.h>

#include "common/record_source.h"
#include "tests/support/test_support.h"

namespace bv {
namespace {

using Rows = std::vector<std::vector<Bytes>>;

// What one reading gave: the detected encoding, the values grouped by row and the problem texts in
// the order they were reported.
struct Read {
  CsvEncoding encoding = CsvEncoding::Utf8;
  Rows rows;
  std::vector<std::string> problems;
};

// The rows of a CSV text as the reader gives them, and its problems described.
Read read_csv(const Bytes& text) {
  Read read;
  // Detection reads the source through, so the reader below gets one of its own that starts at the
  // first byte.
  MemorySource first_pass(text);
  read.encoding = detect_csv_encoding(first_pass);
  MemorySource source(text);
  // The callback writes into the result by reference while values are being read, so problems are
  // there as soon as the loop ends.
  BasicCsvReader<MemorySource> reader(source, read.encoding,
                                      [&read](const CsvProblem& p) { read.problems.push_back(describe(p)); });
  // The reader gives a flat run of values, each marked if it ends its row. A row is opened when
  // its first value arrives and not when the last one ends, so a final line break leaves no empty
  // row behind.
  bool row_start = true;
  while (std::optional<CsvValue> value = reader.next_value()) {
    if (row_start) read.rows.emplace_back();
    read.rows.back().push_back(value->bytes);
    row_start = value->ends_row;
  }
  return read;
}

TEST(CsvRecords, ReadsRowsAsRfc4180WritesThem) {
  struct Case {
    const char* name;
    Bytes csv;
    Rows rows;
  };
  // The double quote comes out as 247 in both encodings, because data values hold it under that
  // code; the quotes that merely enclose a value disappear.
  const Case cases[] = {
      {"accents in UTF-8 become their code page 437 letters", "Café,Müller,Æsop\n", {{"Caf\x82", "M\x81ller", "\x92sop"}}},
      {"a byte order mark is read past", "\xef\xbb\xbf" "a,b\r\n", {{"a", "b"}}},
      {"a byte order mark before a quoted value", "\xef\xbb\xbf\"x,y\",z", {{"x,y", "z"}}},
      {"commas and line breaks inside quotes", "\"a, b\",\"two\r\nlines\",\"and\nthree\"\r\nc,d",
       {{"a, b", "two\r\nlines", "and\nthree"}, {"c", "d"}}},
      {"doubled quotes and a bare one are 247", "\"say \"\"hi\"\"\",5\" pipe\n", {{"say \xf7hi\xf7", "5\xf7 pipe"}}},
      {"LF, CR LF and a lone CR end rows, the last needs none", "a\nb\r\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
      {"blank lines are no rows, a row of commas is empty values", "\n\na\r\n\r\n,,\n\"\"\n",
       {{"a"}, {"", "", ""}, {""}}},
      {"blanks belong to the value", " a , \"b\" \n", {{" a ", " \xf7" "b\xf7 "}}},
      {"a trailing comma is an empty last value", "a,\n", {{"a", ""}}},
      {"a letter and its combining accent are one letter", "Cafe\xcc\x81 Mu\xcc\x88ller,N\xcc\x83\n",
       {{"Caf\x82 M\x81ller", "\xa5"}}},
      {"tabs and control characters are their own bytes", "a\tb\x01\x1b\n", {{"a\tb\x01\x1b"}}},
      {"1Ah ends the file", "a,b\n\x1a" "c,d\n", {{"a", "b"}}},
      {"not UTF-8: code page 437 as it stands", "Caf\x82,\x9a\x81\n", {{"Caf\x82", "\x9a\x81"}}},
      {"code page 437 keeps 247 and makes the double quote 247", "a\"b,\xf7,\"x\"\"\"\n",
       {{"a\xf7" "b", "\xf7", "x\xf7"}}},
  };
  for (const Case& c : cases) {
    const Read read = read_csv(c.csv);
    EXPECT_EQ(read.rows, c.rows) << c.name;
    // Each of these texts must also read without a single complaint.
    EXPECT_EQ(read.problems, std::vector<std::string>{}) << c.name;
  }
}

TEST(CsvRecords, EachProblemNamesItsLineColumnAndCharacter) {
  struct Case {
    const char* name;
    Bytes csv;
    Rows rows;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"a character code page 437 has not", "ok\nx,\"Preis 5 €\"\n", {{"ok"}, {"x", "Preis 5 ?"}},
       {"line 2, column 2: U+20AC (€) is not in code page 437"}},
      {"on the line it stands on, after a line break in quotes", "\"a\nb\xf0\x9f\x98\x80\",c\n", {{"a\nb?", "c"}},
       {"line 2, column 1: U+1F600 (\xf0\x9f\x98\x80) is not in code page 437"}},
      {"the glyph of a control byte", "☺\n", {{"?"}},
       {"line 1, column 1: U+263A (☺) does not print: its place in code page 437, 01h, is a control code"}},
      {"the glyph of 247", "x≈y\n", {{"x?y"}},
       {"line 1, column 1: U+2248 (≈) does not print as itself: its place in code page 437, 247, stands for the "
        "double quote in data values"}},
      {"a combining mark without its letter", "x\xcc\x81\n", {{"x?"}},
       {"line 1, column 1: U+0301 (\xe2\x97\x8c\xcc\x81) is not in code page 437"}},
      {"a character that would act on a terminal is named by number", "a\xc2\x9b" "b\n", {{"a?b"}},
       {"line 1, column 1: U+009B is not in code page 437"}},
      {"no UTF-8 after the byte order mark", "\xef\xbb\xbf" "a,caf\xe9\n", {{"a", "caf?"}},
       {"line 1, column 2: the byte E9h is not UTF-8, which the byte order mark at the start of the file says it is"}},
      {"a quote never closed", "a,\"bc\nd", {{"a", "bc\nd"}},
       {"line 1, column 2: the double quote that opens this value is never closed"}},
      {"text after the closing quote", "\"ab\"c,d\n", {{"abc", "d"}},
       {"line 1, column 1: U+0063 (c) after the closing double quote: a value in double quotes ends there (a "
        "double quote inside one is written twice)"}},
      {"NUL bytes, said once", Bytes("a\0b\0c\n", 6), {{"a?b?c"}},
       {"line 1, column 1: a NUL byte: the file is no text in UTF-8 or code page 437 (a UTF-16 file? save it as "
        "UTF-8)"}},
  };
  for (const Case& c : cases) {
    const Read read = read_csv(c.csv);
    EXPECT_EQ(read.rows, c.rows) << c.name;
    EXPECT_EQ(read.problems, c.problems) << c.name;
  }
}

TEST(CsvRecords, TellsTheEncodingFromTheWholeFile) {
  struct Case {
    Bytes csv;
    CsvEncoding encoding;
  };
  // The long run of letters puts the deciding byte far into the text, so a look at the beginning
  // alone would answer UTF-8. The texts with NUL bytes carry their length, as a plain literal
  // would end at the first one.
  const Case cases[] = {
      {"plain,ascii\n", CsvEncoding::Utf8},
      {"\xef\xbb\xbf" "caf\xe9", CsvEncoding::Utf8},  // the mark says so, whatever follows
      {Bytes(40000, 'a') + "caf\xc3\xa9 caf\x82", CsvEncoding::Cp437},
      {"\xc3\xa9\xc3", CsvEncoding::Cp437},  // a character cut short at the end
      {Bytes("\xff\xfe" "a\0", 4), CsvEncoding::Utf16},
      {Bytes("\xfe\xff\0a", 4), CsvEncoding::Utf16},
      {"\xff\xff", CsvEncoding::Cp437},
  };
  for (const Case& c : cases) {
    MemorySource source(c.csv);
    EXPECT_EQ(detect_csv_encoding(source), c.encoding) << testing::PrintToString(c.csv);
  }
}

// Runs both passes as a caller must: detect, then check from a new source. Without a field count
// the number of columns is not judged.
CsvCheck check(const Bytes& csv, const CsvOptions& options, std::optional<int> fields) {
  MemorySource first_pass(csv);
  const CsvEncoding encoding = detect_csv_encoding(first_pass);
  MemorySource source(csv);
  return check_csv(source, encoding, options, fields);
}

// Describes the problems that were kept, which can be fewer than the count the check reports.
std::vector<std::string> described(const CsvCheck& check) {
  std::vector<std::string> lines;
  for (const CsvProblem& p : check.problems) lines.push_back(describe(p));
  return lines;
}

TEST(CsvRecords, TheCheckReadsPastTheHeaderAndCountsRowsAgainstTheFields) {
  const Bytes csv = "Größe €,Preis\n1,2\n\"a\nb\",c,d\n3\n";
  const CsvCheck with_header = check(csv, {true, Unmappable::Refuse}, 2);
  EXPECT_EQ(with_header.records, 3);
  EXPECT_EQ(described(with_header),
            (std::vector<std::string>{"line 3: 3 columns, but the form has 2 fields: a record is one column per field, "
                                      "in field order, the date, time and counter fields' too",
                                      "line 5: 1 column, but the form has 2 fields: a record is one column per field, "
                                      "in field order, the date, time and counter fields' too"}));
  // With the default options the first line is a record like the others: four records, and its
  // euro sign is now a problem.
  const CsvCheck without = check(csv, {}, std::nullopt);
  EXPECT_EQ(without.records, 4);
  EXPECT_EQ(described(without), std::vector<std::string>{"line 1, column 1: U+20AC (€) is not in code page 437"});
}

TEST(CsvRecords, ReplaceCountsWhatItPrintsAsQuestionMarks) {
  // Two characters are replaced, the euro sign and the face. The last line brings two problems
  // that no replacement cures: its quote is never closed, and it has one column where the form has
  // two fields.
  const Bytes csv = "a,€1\n☺,b\n\"open";
  const CsvCheck replaced = check(csv, {false, Unmappable::Replace}, 2);
  EXPECT_EQ(replaced.replaced, 2);
  ASSERT_TRUE(replaced.first_replaced);
  EXPECT_EQ(describe(*replaced.first_replaced), "line 1, column 2: U+20AC (€) is not in code page 437");
  // What is wrong with the file itself is not replaced.
  EXPECT_EQ(replaced.problem_count, 2);
  EXPECT_FALSE(replaced.passed());

  Bytes many;
  for (int i = 0; i < 12; ++i) many += "€,x\n";
  const CsvCheck refused = check(many, {}, 2);
  EXPECT_EQ(refused.problem_count, 12);
  EXPECT_EQ(refused.problems.size(), CsvCheck::kMostProblems);
  EXPECT_EQ(refused.problems.back().line, 10);
}

TEST(CsvRecords, AUtf16FileIsOneProblemAndNoRecord) {
  // The length is given because the text holds NUL bytes: two for the mark and two for each of
  // three characters.
  const Bytes csv("\xff\xfe" "a\0,\0b\0", 8);
  const CsvCheck checked = check(csv, {}, 2);
  EXPECT_EQ(described(checked), std::vector<std::string>{"the file is in UTF-16: save it as UTF-8"});
  MemorySource source(csv);
  BasicCsvRecords<MemorySource> records(source, checked.encoding, {}, 2);
  // No record may come out, as the reader has no way to read this encoding.
  EXPECT_TRUE(records.at_end());
}

// Drains a record source in the order a run would, asking for the end before each item. It works
// for CSV records and data files alike.
std::vector<Bytes> items_of(RecordSource& records) {
  std::vector<Bytes> items;
  while (!records.at_end()) items.push_back(records.read_item());
  return items;
}

TEST(CsvRecords, RecordsGiveOneItemPerFieldAndEndAsADataFileDoes) {
  // The header and the blank line give no items, and the comma inside the quotes does not split
  // the value.
  const Bytes csv = "Name,Town\nAnna,Bern\n\nBea,\"Ch\xc3\xa2teau, d'Oex\"\n";
  MemorySource source(csv);
  BasicCsvRecords<MemorySource> records(source, CsvEncoding::Utf8, {true, Unmappable::Refuse}, 2);
  EXPECT_EQ(items_of(records), (std::vector<Bytes>{"Anna", "Bern", "Bea", "Ch\x83teau, d'Oex"}));
  try {
    // Reading on after the last item raises the same error as a data file does, so a caller needs
    // no case of its own for CSV.
    records.read_item();
    FAIL() << "no error past the end";
  } catch (const host::RuntimeError& e) {
    EXPECT_EQ(e.code(), host::rt::kInputPastEnd);
  }

  // A file changed after its check still keeps each record to its row.
  const Bytes changed = "a\nb,c,d\ne,f\n";
  // The short row is filled with an empty item and the long one loses its d. Without this, every
  // later item would slip into a neighbouring field.
  MemorySource again(changed);
  BasicCsvRecords<MemorySource> cut(again, CsvEncoding::Utf8, {}, 2);
  EXPECT_EQ(items_of(cut), (std::vector<Bytes>{"a", "", "b", "c", "e", "f"}));
}

TEST(CsvRecords, AnOverlongValueKeepsItsStartAndTheRestIsReadPast) {
  // One long value is quoted and the other is not, and both exceed the limit. The short values
  // after them must arrive whole, which shows that the surplus was consumed and not handed on as
  // further items.
  const Bytes csv = "\"" + Bytes(100'000, 'x') + "\",next\n" + Bytes(40'000, 'y') + ",7\n";
  MemorySource source(csv);
  BasicCsvRecords<MemorySource> records(source, CsvEncoding::Utf8, {}, 2);
  EXPECT_EQ(items_of(records),
            (std::vector<Bytes>{Bytes(host::kLongestText, 'x'), "next", Bytes(host::kLongestText, 'y'), "7"}));
  // The check names the cut, although the record source above makes it without a word.
  EXPECT_EQ(described(check(csv, {}, 2)),
            (std::vector<std::string>{
                "line 1, column 1: the value is longer than 32767 characters, the most an item of a data file holds",
                "line 2, column 1: the value is longer than 32767 characters, the most an item of a data file holds"}));
}

// The fixture pair of tests/e2e/csv: the CSV file (a byte order mark, CR LF,
// a header row, accents, quoted commas, a line break and doubled quotes in
// values) and the data file bvform builds of it give the data-file run the
// same items, read from the files as the run reads them.
TEST(CsvRecords, TheDemoCsvGivesTheItemsOfItsDataFile) {
  const std::filesystem::path folder = BV_SOURCE_DIR "/tests/e2e/csv";
  const CsvOptions header{true, Unmappable::Refuse};
  const CsvCheck checked = check_csv_file(folder / "demo.csv", header, 7);
  // The message looks at the list first, because taking the front of an empty one is undefined.
  EXPECT_TRUE(checked.passed()) << (checked.problems.empty() ? "" : describe(checked.problems.front()));
  EXPECT_EQ(checked.records, 3);
  host::TextInput csv = host::TextInput::open(folder / "demo.csv");
  CsvRecords from_csv(csv, checked.encoding, header, 7);
  // Both inputs are opened through the same text input class, so the comparison covers the reading
  // of the files as well as the parsing.
  host::TextInput dat = host::TextInput::open(folder / "DEMO.DAT");
  ListRecords from_dat(dat);
  const std::vector<Bytes> items = items_of(from_csv);
  EXPECT_EQ(items, items_of(from_dat));
  // Three records of seven fields. The size is asserted because the two lines below index into the
  // list.
  ASSERT_EQ(items.size(), 21u);
  // Item 10 is field 4 of the second record, as 10 = 7 + 3, and item 16 is field 3 of the third,
  // as 16 = 14 + 2, both counted from zero.
  EXPECT_EQ(items[10], "Espresso cups (set of 6), \xf7Portmere\xf7 blue");
  EXPECT_EQ(items[16], "B\x84" "ckerei M\x81ller");

  const CsvCheck euro = check_csv_file(folder / "demo-euro.csv", header, 7);
  EXPECT_EQ(described(euro), std::vector<std::string>{"line 3, column 6: U+20AC (€) is not in code page 437"});
}

}  // namespace
}  // namespace bv
