#include "host/key_decoder.h"

#include <string_view>

#include "host/cp437.h"

namespace host {

namespace {

constexpr unsigned char kEsc = 0x1B;
// Longer parameter runs are no key a terminal sends; they are dropped rather
// than held, so a stray ESC [ cannot swallow the input that follows.
constexpr std::size_t kLongestParameters = 64;

struct Step {
  std::size_t used = 0;    // bytes taken from the front; 0 = wait for more
  std::optional<Key> key;  // the key they make, if any
};

constexpr Key function_key(int number) { return extended_key(static_cast<std::uint8_t>(scan::kF1 + number - 1)); }

Key plain_key(unsigned char byte) {
  if (byte == 0) return extended_key(3);  // Ctrl+@, as the BIOS reports it
  if (byte == '\r' || byte == '\n') return kEnterKey;
  if (byte == 0x08 || byte == 0x7F) return kBackspaceKey;
  return Key{byte, 0};
}

// xterm sends a modifier as a second parameter: 1 + (Shift 1 | Alt 2 | Ctrl 4).
bool has_ctrl(int modifier) { return modifier >= 2 && ((modifier - 1) & 4) != 0; }

// CSI parameters "n;m": n defaults to 1, m (the modifier) to 1.
std::optional<Key> csi_key(std::string_view params, unsigned char final_byte) {
  int numbers[2] = {0, 0};
  int count = 0;
  for (char c : params) {
    if (c == ';') {
      if (++count > 1) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      numbers[count] = numbers[count] * 10 + (c - '0');
      if (numbers[count] > 999) return std::nullopt;
    } else {
      return std::nullopt;  // private forms ("?", "<", ">") are reports, not keys
    }
  }
  int n = numbers[0] == 0 ? 1 : numbers[0];
  bool ctrl = has_ctrl(numbers[1]) || final_byte == '^';  // rxvt marks Ctrl with ^
  switch (final_byte) {
    case 'A': return extended_key(scan::kUp);
    case 'B': return extended_key(scan::kDown);
    case 'C': return extended_key(scan::kRight);
    case 'D': return extended_key(scan::kLeft);
    case 'H': return extended_key(scan::kHome);
    case 'F': return extended_key(ctrl ? scan::kCtrlEnd : scan::kEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return function_key(final_byte - 'P' + 1);
    case 'Z': return extended_key(15);  // Shift+Tab
    case '~':
    case '^':
    case '$': break;
    default: return std::nullopt;
  }
  switch (n) {
    case 1:
    case 7: return extended_key(scan::kHome);
    case 2: return extended_key(scan::kIns);
    case 3: return extended_key(scan::kDel);
    case 4:
    case 8: return extended_key(ctrl ? scan::kCtrlEnd : scan::kEnd);
    case 5: return extended_key(scan::kPgUp);
    case 6: return extended_key(scan::kPgDn);
    default: break;
  }
  if (n >= 11 && n <= 15) return function_key(n - 10);
  if (n >= 17 && n <= 21) return function_key(n - 11);
  return std::nullopt;
}

// SS3 finals: cursor keys in application mode, F1-F4, the keypad.
std::optional<Key> ss3_key(unsigned char final_byte) {
  switch (final_byte) {
    case 'A':
    case 'a': return extended_key(scan::kUp);
    case 'B':
    case 'b': return extended_key(scan::kDown);
    case 'C':
    case 'c': return extended_key(scan::kRight);
    case 'D':
    case 'd': return extended_key(scan::kLeft);
    case 'H': return extended_key(scan::kHome);
    case 'F': return extended_key(scan::kEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return function_key(final_byte - 'P' + 1);
    case 'M': return kEnterKey;
    case 'X': return Key{'=', 0};
    default: break;
  }
  if (final_byte >= 'j' && final_byte <= 'y')
    return Key{static_cast<std::uint8_t>("*+,-./0123456789"[final_byte - 'j']), 0};
  return std::nullopt;
}

bool is_final(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// The bytes begin with ESC. An incomplete sequence waits unless the input has paused,
// in which case the ESC is the Esc key and the bytes after it are typed keys.
Step decode_escape(std::string_view bytes, bool final) {
  if (bytes.size() < 2) return final ? Step{1, kEscKey} : Step{};
  const unsigned char introducer = static_cast<unsigned char>(bytes[1]);
  if (introducer != '[' && introducer != 'O') return Step{1, kEscKey};
  std::size_t i = 2;
  if (introducer == '[' && bytes.size() > 2 && bytes[2] == '[') {  // the linux console's F1-F5
    if (bytes.size() < 4) return final ? Step{1, kEscKey} : Step{};
    unsigned char c = static_cast<unsigned char>(bytes[3]);
    return Step{4, c >= 'A' && c <= 'E' ? std::optional<Key>(function_key(c - 'A' + 1)) : std::nullopt};
  }
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x20 &&
         static_cast<unsigned char>(bytes[i]) <= 0x3F) {
    if (i - 2 >= kLongestParameters) return Step{i, std::nullopt};
    ++i;
  }
  if (i == bytes.size()) return final ? Step{1, kEscKey} : Step{};
  const unsigned char last = static_cast<unsigned char>(bytes[i]);
  if (!is_final(last)) return Step{i, std::nullopt};  // broken off: the byte stands on its own
  if (introducer == '[') return Step{i + 1, csi_key(bytes.substr(2, i - 2), last)};
  return Step{i + 1, ss3_key(last)};
}

// Bytes in the UTF-8 sequence a lead byte begins; 0 for a byte that begins none.
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The first byte is 80h or above. Characters without a code page 437
// byte and malformed bytes give no key.
Step decode_utf8(std::string_view bytes, bool final) {
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = utf8_length(lead);
  if (length == 0) return Step{1, std::nullopt};
  // The second byte's range excludes overlong forms, surrogates and values
  // above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= bytes.size()) return final ? Step{1, std::nullopt} : Step{};
    const unsigned char b = static_cast<unsigned char>(bytes[k]);
    if (k == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80) return Step{1, std::nullopt};
    cp = (cp << 6) | (b & 0x3F);
  }
  std::optional<std::uint8_t> byte = unicode_to_cp437(cp);
  return Step{length, byte ? std::optional<Key>(Key{*byte, 0}) : std::nullopt};
}

}  // namespace

void KeyDecoder::feed(std::uint8_t byte) {
  pending_ += static_cast<char>(byte);
  decode_pending(false);
}

std::optional<Key> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyDecoder::flush_pending() { decode_pending(true); }

void KeyDecoder::decode_pending(bool final) {
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(pos);
    const unsigned char b = static_cast<unsigned char>(rest[0]);
    Step step;
    if (b == kEsc)
      step = decode_escape(rest, final);
    else if (b >= 0x80)
      step = decode_utf8(rest, final);
    else
      step = Step{1, b == '\n' && after_cr_ ? std::nullopt : std::optional<Key>(plain_key(b))};
    if (step.used == 0) break;
    after_cr_ = b == '\r';
    pos += step.used;
    if (step.key) keys_.push_back(*step.key);
  }
  pending_.erase(0, pos);
}

}  // namespace host
