/*
 * Checks how raw terminal bytes become host::Key values: plain characters, control bytes, escape
 * sequences, and UTF-8 text with a code page 437 equivalent. The table pairs input bytes with the
 * keys expected once the input has paused, and one test sends each case through feed(), next() and
 * flush_pending(), first whole and then in single bytes. The flush stands for the pause: it
 * settles bytes that could still begin a longer sequence. The other tests use has_pending() to
 * tell input that is held from input that is finished or given up.
 */
#include "host/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::Key;

Key ch(unsigned char c) { return Key{c, 0}; }
Key ext(std::uint8_t scan) { return host::extended_key(scan); }
const Key kEsc = host::kEscKey;
const Key kEnter = host::kEnterKey;

// Without flush, an unfinished sequence at the end yields no key and is lost with the local
// decoder.
std::vector<Key> decode(const std::string& bytes, bool flush) {
  host::KeyDecoder d;
  d.feed(bytes);
  // The flush must come before the keys are drained, or "\x1b[1" would give nothing instead of
  // Esc, '[' and '1'.
  if (flush) d.flush_pending();
  std::vector<Key> keys;
  while (auto k = d.next()) keys.push_back(*k);
  return keys;
}

// Turns keys into text such as "(97,0)" for ch('a'), so a failed comparison prints both lists in
// readable form.
std::string describe(const std::vector<Key>& keys) {
  std::string s;
  for (Key k : keys) s += "(" + std::to_string(k.ch) + "," + std::to_string(k.scan) + ")";
  return s;
}

struct Case {
  const char* name;
  // A std::string can carry a NUL byte, which a plain literal would end at; the Ctrl+@ case builds
  // its input by length for that reason.
  std::string bytes;
  std::vector<Key> keys;  // after the input has paused
};

// Every case is decoded twice: as one piece, and byte by byte with the
// decoder asked for its keys in between, since a terminal's sequences can be
// split across reads.
const std::vector<Case> kCases = {
    {"letters and digits", "aZ9 ", {ch('a'), ch('Z'), ch('9'), ch(' ')}},
    {"CR is Enter", "\r", {kEnter}},
    {"LF after CR is swallowed", "x\r\ny", {ch('x'), kEnter, ch('y')}},
    {"lone LF is Enter", "\n", {kEnter}},
    {"LF LF after CR", "\r\n\n", {kEnter, kEnter}},
    {"CR CR LF", "\r\r\n", {kEnter, kEnter}},
    {"backspace both ways", std::string("\x08\x7f"), {ch(8), ch(8)}},
    {"other control bytes", std::string("\x01\x09\x1a\x1f"), {ch(1), ch(9), ch(26), ch(31)}},
    {"NUL is Ctrl+@", std::string(1, '\0'), {ext(3)}},
    {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D",
     {ext(host::scan::kUp), ext(host::scan::kDown), ext(host::scan::kRight), ext(host::scan::kLeft)}},
    {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD",
     {ext(host::scan::kUp), ext(host::scan::kDown), ext(host::scan::kRight), ext(host::scan::kLeft)}},
    {"Home forms", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {ext(71), ext(71), ext(71), ext(71)}},
    {"End forms", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {ext(79), ext(79), ext(79), ext(79)}},
    {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {ext(82), ext(83), ext(73), ext(81)}},
    {"Ctrl+End", "\x1b[1;5F\x1b[4;5~\x1b[8^", {ext(117), ext(117), ext(117)}},
    {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
    {"F1-F4 CSI", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {ext(59), ext(60), ext(61), ext(62)}},
    {"linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {ext(59), ext(60), ext(61), ext(62), ext(63)}},
    {"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {ext(63), ext(64), ext(65), ext(66), ext(67), ext(68)}},
    {"modifiers give the plain key", "\x1b[1;2A\x1b[1;3D\x1b[5;5~\x1b[1;2F\x1b[1;2P",
     {ext(host::scan::kUp), ext(host::scan::kLeft), ext(73), ext(79), ext(59)}},
    {"unknown CSI and SS3 dropped", "a\x1b[99~\x1b[?1;2c\x1b[200~\x1bOzb", {ch('a'), ch('b')}},
    {"keypad in application mode", "\x1bOM\x1bOq\x1bOk", {kEnter, ch('1'), ch('+')}},
    {"ESC then a letter", "\x1bx", {kEsc, ch('x')}},
    {"ESC ESC", "\x1b\x1b", {kEsc, kEsc}},
    {"ESC then CR", "\x1b\r", {kEsc, kEnter}},
    {"lone ESC once the input pauses", "\x1b", {kEsc}},
    {"unfinished CSI once the input pauses", "\x1b[1", {kEsc, ch('['), ch('1')}},
    {"unfinished SS3 once the input pauses", "\x1bO", {kEsc, ch('O')}},
    {"CSI broken by a control byte", "\x1b[1\r", {kEnter}},
    {"UTF-8 with a code page 437 byte", "\xc3\xa9\xe2\x96\x88\xe2\x94\x80\xe2\x98\xba\xc2\xa0",
     {ch(0x82), ch(0xDB), ch(0xC4), ch(1), ch(0xFF)}},
    {"UTF-8 without one is dropped", "a\xe2\x82\xac\xf0\x9f\x98\x80z", {ch('a'), ch('z')}},
    {"invalid UTF-8 dropped", "a\xff\xc0\xaf\x80\xed\xa0\x80\xe2\x96z", {ch('a'), ch('z')}},
    {"unfinished UTF-8 dropped once the input pauses", "a\xe2\x96", {ch('a')}},
};

TEST(KeyDecoder, DecodesTheTableAsOnePieceAndBytewise) {
  for (const Case& c : kCases) {
    EXPECT_EQ(describe(decode(c.bytes, true)), describe(c.keys)) << c.name;
    host::KeyDecoder d;
    std::vector<Key> keys;
    // Taking the byte as unsigned keeps 0xE2 and the like positive where plain char is signed.
    for (unsigned char b : c.bytes) {
      d.feed(b);
      while (auto k = d.next()) keys.push_back(*k);
    }
    // Flushing inside the loop would split sequences: the first byte of "\x1b[A" would already
    // come out as Esc.
    d.flush_pending();
    while (auto k = d.next()) keys.push_back(*k);
    EXPECT_EQ(describe(keys), describe(c.keys)) << c.name << " (byte by byte)";
  }
}

TEST(KeyDecoder, HoldsIncompleteInputUntilMoreComesOrTheInputPauses) {
  for (std::string partial : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x96"}) {
    host::KeyDecoder d;
    d.feed(partial);
    // The failure message decodes the same bytes in a fresh decoder, without a flush, to show
    // which keys came out too early.
    EXPECT_FALSE(d.next().has_value()) << describe(decode(partial, false));
    EXPECT_TRUE(d.has_pending());
  }
  // One sequence spread over three feeds must give a single Up key and leave nothing held.
  host::KeyDecoder d;
  d.feed("\x1b");
  d.feed("[");
  d.feed("A");
  EXPECT_EQ(d.next(), ext(host::scan::kUp));
  EXPECT_FALSE(d.has_pending());
}

TEST(KeyDecoder, AnOverlongParameterRunIsGivenUpRatherThanHeld) {
  host::KeyDecoder d;
  // That is 202 bytes with no final byte to end the sequence. Nothing is flushed or read, so the
  // decoder has to drop its hold while it is being fed.
  d.feed("\x1b[" + std::string(200, '1'));
  EXPECT_FALSE(d.has_pending());
}

}  // namespace
