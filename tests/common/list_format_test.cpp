/*
 * Checks the reading and writing of comma-separated lists. The reader is a template over a byte
 * source whose peek and get return -1 at the end, so the same code runs on memory and on a
 * generated input of 20 million bytes. Items are read one after another, and line ends separate
 * them just as commas do.
 */
#include "common/list_format.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

TEST(ListFormat, ReadsItemsAsTheDataFilesHoldThem) {
  struct Case {
    const char* name;
    Bytes input;
    std::vector<Bytes> items;
  };
  const Case cases[] = {
      {"commas and CR LF", "a,b\r\nc\r\n", {"a", "b", "c"}},
      {"bare LF and CR", "a\nb\rc", {"a", "b", "c"}},
      {"blanks before skipped, trailing dropped", "  a  ,  b c  \r\n", {"a", "b c"}},
      {"quoted with comma", "\"x, y\",z", {"x, y", "z"}},
      {"quoted keeps blanks", "\"  x  \"", {"  x  "}},
      {"text after closing quote dropped", "\"ab\"cd,e", {"ab", "e"}},
      {"empty items between commas", "a,,b", {"a", "", "b"}},
      {"blank lines hold no item", "a\r\n\r\n  \r\nb\r\n\r\n", {"a", "b"}},
      {"ctrl-z ends the file", "a,b\x1a,c", {"a", "b"}},
      {"unterminated quote runs to the end", "\"abc", {"abc"}},
      {"binary bytes kept", Bytes("a\x01\xff\x00z", 5), {Bytes("a\x01\xff\x00z", 5)}},
      {"tabs are part of the item", "\ta\t,b", {"\ta\t", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_list_items(c.input), c.items) << c.name;
}

TEST(ListFormat, ReadPastTheEndIsError62) {
  Bytes data = "a\r\n";
  MemorySource src(data);
  BasicListReader<MemorySource> r(src);
  EXPECT_EQ(r.read_text(), "a");
  EXPECT_TRUE(r.at_end());
  try {
    r.read_text();
    FAIL() << "no error";
  } catch (const host::RuntimeError& e) {
    EXPECT_EQ(e.code(), 62);
  }
}

// A head, `size` copies of one byte and a tail, held in no memory: a file far
// larger than any item.
class LongSource {
 public:
  LongSource(Bytes head, char fill, std::size_t size, Bytes tail)
      : head_(std::move(head)), fill_(fill), size_(size), tail_(std::move(tail)) {}
  int peek() const {
    // The cast to unsigned char keeps byte FFh at 255, apart from the -1 that marks the end.
    if (pos_ < head_.size()) return static_cast<unsigned char>(head_[pos_]);
    if (pos_ < head_.size() + size_) return static_cast<unsigned char>(fill_);
    std::size_t i = pos_ - head_.size() - size_;
    return i < tail_.size() ? static_cast<unsigned char>(tail_[i]) : -1;
  }
  int get() {
    int c = peek();
    // The position stops at the end, so repeated calls keep returning -1.
    if (c >= 0) ++pos_;
    return c;
  }

 private:
  Bytes head_;
  char fill_;
  std::size_t size_;
  Bytes tail_;
  std::size_t pos_ = 0;
};

TEST(ListFormat, AnOverLongItemKeepsItsStartAndTheRestIsReadPast) {
  struct Case {
    const char* name;
    Bytes head;
    char fill;
    Bytes tail;
  };
  const Case cases[] = {
      {"unquoted", "", 'x', ",next\r\n7"},
      {"quoted", "\"", 'q', "\",next\r\n7"},
      {"00h bytes", "", '\0', "\r\nnext,7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reader may keep kLongestText bytes at most and must still consume the rest: if it
    // stopped there, the next read would return more of the fill byte instead of the following
    // item.
    LongSource source(c.head, c.fill, 20'000'000, c.tail);
    BasicListReader<LongSource> reader(source);
    EXPECT_EQ(reader.read_text(), Bytes(host::kLongestText, c.fill));
    EXPECT_EQ(reader.read_text(), "next");
    EXPECT_EQ(reader.read_number(), 7);
    EXPECT_TRUE(reader.at_end());
  }
}

TEST(ListFormat, NumbersToTheNearest16BitInteger) {
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 99999 is held at 32767, and
  // text after a leading number is ignored, so 12abc is 12 and abc is 0.
  EXPECT_EQ(number_from_item("79"), 79);
  EXPECT_EQ(number_from_item("-5"), -5);
  EXPECT_EQ(number_from_item("2.5"), 2);
  EXPECT_EQ(number_from_item("3.5"), 4);
  EXPECT_EQ(number_from_item("1E3"), 1000);
  EXPECT_EQ(number_from_item("99999"), 32767);
  EXPECT_EQ(number_from_item("abc"), 0);
  EXPECT_EQ(number_from_item("12abc"), 12);
  EXPECT_EQ(number_from_item(""), 0);
}

TEST(ListFormat, WritesTextsQuotedAndNumbersPlain) {
  // Quotes keep the comma inside the first item when the line is read back.
  EXPECT_EQ(format_list_line({ListItem::of_text("a,b"), ListItem::of_number(-3), ListItem::of_number(0)}),
            "\"a,b\",-3,0\r\n");
}

}  // namespace
}  // namespace bv
