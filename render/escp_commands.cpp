/*
 * Carries out the ESC and FS commands of a dot-matrix stream by changing the EscpState or drawing
 * on its page. The two apply functions take the command letter from the stream and wrap state and
 * stream in a Command; the handlers look ahead at the parameter bytes without taking them and
 * answer how many belong to the command, and only then is the stream advanced. That count keeps
 * the reader in step: if it is wrong, parameter bytes are read as text or as commands. Commands
 * that are passed over go through skip, which also records them.
 */
#include "render/escp_commands.h"

#include <algorithm>
#include <string>

#include "render/escp_bit_image.h"

namespace bv::render {

namespace {

constexpr int kLargestTabs = 32;

// A command after its ESC and command letter: its parameter bytes are
// looked at in the stream, and it answers how many of them it took.
class Command {
 public:
  // Holds references to the state and the stream, so it must not outlive them. The introducer is
  // used for the names that skip records.
  Command(EscpState& state, ByteSource& stream, unsigned char code, const char* introducer = "ESC")
      : state_(state), stream_(stream), code_(code), introducer_(introducer) {}

  unsigned char code() const { return code_; }
  // Notes a sign of the model with the command's place in the stream.
  void note(std::string DotMatrixSigns::*sign, const std::string& what) const {
    DotMatrixSigns* signs = state_.setup.signs;
    // Keeps the first sign of a kind and ignores later ones; without a signs object nothing is
    // noted.
    if (signs == nullptr || !(signs->*sign).empty()) return;
    // The introducer and the letter are already taken, so two bytes back is where the command
    // begins.
    signs->*sign = what + " at byte " + std::to_string(stream_.position() - 2);
  }
  // Whether the stream holds `count` bytes after the command letter.
  bool has(std::size_t count) const { return stream_.look(count).size() >= count; }
  // The parameter byte at `index` (from 0), or 0 past the end of the stream.
  int parameter(std::size_t index) const { return std::max(0, stream_.peek(index)); }
  // Low byte first: 2Ch 01h is 44 + 256 = 300. A byte missing at the end of the stream counts as
  // 0.
  int word(std::size_t index) const { return parameter(index) + 256 * parameter(index + 1); }
  std::string_view bytes(std::size_t from, std::size_t count) const {
    const std::string_view held = stream_.look(from + count);
    // The start is held to what the stream has, because substr throws when it starts past the end.
    return held.substr(std::min(from, held.size()));
  }
  // The parameter bytes taken: `count`, or what a cut-off stream holds.
  std::size_t after(std::size_t count) const { return stream_.look(count).size(); }
  std::size_t skip(std::size_t count) const {
    std::string name = std::string(introducer_) + " ";
    // Printable letters are shown as they are, others in hex, so code 01h is recorded as ESC 0x01.
    if (code_ >= 0x21 && code_ < 0x7F)
      name += static_cast<char>(code_);
    else
      name += std::string{'0', 'x', "0123456789ABCDEF"[code_ >> 4], "0123456789ABCDEF"[code_ & 0x0F]};
    const std::size_t taken = after(count);
    // The record counts the introducer and the letter too, hence 2 more than the parameter bytes
    // returned.
    state_.skipped.skip(name, 2 + taken);
    return taken;
  }
  // Bytes from `from` up to and including a 00h (tab stops): the count from
  // the first parameter byte.
  std::size_t until_nul(std::size_t limit, std::size_t from = 0) const {
    // For the bytes 8, 16, 0 the count stops at 2 on the zero and 3 is returned, the zero
    // included. The limit covers the stops and the terminator comes on top; a cut-off stream gives
    // just the bytes it has.
    std::size_t count = from;
    while (has(count + 1) && count < from + limit && parameter(count) != 0) ++count;
    return has(count + 1) ? count + 1 : count;
  }

 private:
  EscpState& state_;
  ByteSource& stream_;
  unsigned char code_;
  const char* introducer_;
};

double vertical_step(const EscpState& state, int steps) {  // ESC J and ESC 3
  // The same number moves further on a 24-pin printer: 36 steps are 1/5 inch there and 1/6 inch on
  // the others.
  return steps * kUnitsPerInch / (state.is_24_pin() ? 180 : 216);
}

// `header`: the parameter bytes before the data, the column count in the
// last two of them.
std::size_t bit_image(EscpState& state, const Command& command, int mode, std::size_t header) {
  // The header is 2 bytes when the mode comes from the letter (ESC K, L, Y, Z) and 3 when a mode
  // byte comes first (ESC *), so counting back from its end finds the columns in both.
  const int columns = command.word(header - 2);
  const auto found = bit_image_mode(mode, state.setup.dot_matrix);
  if (found && found->bytes_per_column > 1)
    command.note(&DotMatrixSigns::twenty_four_pin, "ESC * " + std::to_string(mode) + " (a 24-pin bit image)");
  // Mode 33 with 300 columns has 900 data bytes, 903 with its header. For an unknown mode one byte
  // a column is assumed, so that its data is passed over and not printed as text.
  const std::size_t bytes =
      static_cast<std::size_t>(columns) * static_cast<std::size_t>(found ? found->bytes_per_column : 1);
  if (!found) return command.skip(header + bytes);
  print_bit_image(state, *found, columns, command.bytes(header, bytes));
  return command.after(header + bytes);
}

// ESC/P 2 raster graphics (ESC .): rows of dots, optionally run-length
// coded, at v/3600 inch between rows and h/3600 inch between dots.
std::size_t raster_graphics(EscpState& state, const Command& command) {
  const int coded = command.parameter(0);
  // A step of 0 is raised to 1, since it would make dots with no height or width.
  const int row_step = std::max(1, command.parameter(1));  // v
  const int dot_step = std::max(1, command.parameter(2));  // h
  const int rows = command.parameter(3);
  const int dots = command.word(4);
  // Each row starts on a new byte: 20 dots take 3 bytes, the last 4 bits unused.
  const std::size_t row_bytes = static_cast<std::size_t>((dots + 7) / 8);
  const std::size_t total = row_bytes * static_cast<std::size_t>(rows);
  std::vector<std::uint8_t> bits;
  // Counts the bytes taken from the stream, which for coded data differs from the bytes of dots
  // made; the return value depends on it.
  std::size_t used = 0;
  // Run-length data is at most twice as long as the dots it makes.
  const std::string_view data =
      command.bytes(6, std::min(coded == 0 ? total : 2 * total + 2, ByteSource::kLongestLook - 6));
  if (coded == 0) {
    used = std::min(total, data.size());
    bits.assign(data.begin(), data.begin() + static_cast<long>(used));
  } else {
    while (bits.size() < total && used < data.size()) {
      const int control = static_cast<unsigned char>(data[used++]);
      // A control byte below 128 copies the next control + 1 bytes, so 02h copies three. From 128
      // up the next byte is repeated 257 - control times, so FEh repeats it three times.
      if (control < 128) {
        for (int copied = 0; copied <= control && used < data.size(); ++copied)
          bits.push_back(static_cast<std::uint8_t>(data[used++]));
      } else if (used < data.size()) {
        bits.insert(bits.end(), static_cast<std::size_t>(257 - control), static_cast<std::uint8_t>(data[used++]));
      }
    }
  }
  // Cuts off a run that went past the image and fills missing data with blank dots, so that the
  // row loop below can index every row.
  bits.resize(total, 0);
  const double left = state.carriage.sheet_x(state.carriage.x());
  const double top = state.carriage.sheet_y();
  // A dot is as wide as the step between dots, so neighbours join without a gap: h = 10 gives
  // 1/360 inch.
  const double dot_width = dot_step * kUnitsPerInch / 3600;
  const double dot_height = row_step * kUnitsPerInch / 3600;
  for (int row = 0; row < rows && dots > 0; ++row)
    for_each_run(bits.data() + static_cast<std::size_t>(row) * row_bytes, dots, [&](int first, int count) {
      state.carriage.page().dots.fill(left + first * dot_width, top + row * dot_height, count * dot_width, dot_height);
    });
  state.carriage.move_by(dots * dot_step * kUnitsPerInch / 3600);
  // The 6 parameter bytes plus the data bytes really used, not the size of the decoded image.
  return command.after(6 + used);
}

// ESC ( x nL nH data: the extended commands of ESC/P 2.
std::size_t extended(EscpState& state, const Command& command) {
  const unsigned char which = static_cast<unsigned char>(command.parameter(0));
  const std::size_t length = static_cast<std::size_t>(command.word(1));
  // The letter and the length word take 3 bytes, so the data begins at index 3. Each case returns
  // by this length, whatever it used of the data, so an unexpected length does not put the reader
  // out of step.
  const std::size_t end = 3 + length;
  auto signed_word = [&](std::size_t index) {
    // Two's complement in 16 bits: FFFFh becomes -1, a move upwards.
    const int word = command.word(index);
    return word >= 0x8000 ? word - 0x10000 : word;
  };
  switch (which) {
    case 'U':
      // 10 sets the unit to 1/360 inch; 0 or missing data leaves the old unit, which the V, v and
      // C commands multiply by.
      if (length >= 1 && command.parameter(3) > 0) state.vertical_unit = command.parameter(3) * kUnitsPerInch / 3600;
      return command.after(end);
    case 'V':
      // The position is absolute but feed takes a distance, so the current y is taken off; the
      // result can be negative.
      state.carriage.feed(command.word(3) * state.vertical_unit - state.carriage.y());
      return command.after(end);
    case 'v': state.carriage.feed(signed_word(3) * state.vertical_unit); return command.after(end);
    case 'C': state.carriage.set_page_length(command.word(3) * state.vertical_unit); return command.after(end);
    case 'c': return command.after(end);  // page format: the top and bottom margins
    case '^':
      // The data goes straight to print, so a byte such as 1Bh in it does not start a command.
      for (char byte : command.bytes(3, length)) state.print(static_cast<unsigned char>(byte));
      return command.after(end);
    case 'G':
    case 'i':
    case 't': return command.after(end);  // graphics mode, microweave, code table setup
    default: return command.skip(end);
  }
}

// ESC & 0 n m: user-defined characters, skipped by their length.
std::size_t user_characters(EscpState& state, const Command& command) {
  const int first = command.parameter(1);
  const int last = command.parameter(2);
  // Starts at 3 for the three bytes before the first character. On 24-pin printers a character has
  // 3 bytes of its own, the middle one its width in columns, then 3 bytes a column: width 10 takes
  // 33. The loop also ends where the stream does.
  std::size_t length = 3;
  for (int code = first; code <= last && command.has(length + 1); ++code) {
    if (state.is_24_pin())
      length += 3 + 3 * static_cast<std::size_t>(command.parameter(length + 1));
    else
      length += 12;
  }
  return command.skip(length);
}

std::size_t set_tabs(EscpState& state, const Command& command) {
  const std::size_t length = command.until_nul(kLargestTabs);
  // The old stops go first, so a list with nothing but the 00h clears them all.
  state.tabs.clear();
  for (std::size_t i = 0; i < length; ++i) {
    const int column = command.parameter(i);
    if (column == 0) break;
    // Stops are stored as distances, using the column width of this moment; a later change of
    // pitch does not move them.
    state.tabs.push_back(column * state.column());
  }
  return command.after(length);
}

void master_select(EscpState& state, int mode) {
  // Every bit sets or clears its style, so styles not named are switched off: 21h gives 12 pitch
  // and double width and ends bold, italic and the rest.
  state.pitch = (mode & 0x01) != 0 ? 12 : 10;
  state.proportional = (mode & 0x02) != 0;
  state.condensed = (mode & 0x04) != 0;
  state.bold = (mode & 0x08) != 0;
  state.double_strike = (mode & 0x10) != 0;
  state.double_width = (mode & 0x20) != 0;
  state.italic = (mode & 0x40) != 0;
  state.underline = (mode & 0x80) != 0;
}

std::size_t line_spacing(EscpState& state, const Command& command) {
  const bool ibm = state.setup.dot_matrix == DotMatrixModel::Ibm;
  switch (command.code()) {
    case '0': state.line_spacing = kUnitsPerInch / 8; return command.after(0);
    case '1': state.line_spacing = 7 * kUnitsPerInch / 72; return command.after(0);
    // On the IBM model ESC A only stores a spacing and this command puts it to use; on the others
    // ESC 2 goes back to 1/6 inch.
    case '2': state.line_spacing = ibm ? state.stored_spacing : kUnitsPerInch / 6; return command.after(0);
    case '3': state.line_spacing = vertical_step(state, command.parameter(0)); return command.after(1);
    case 'A': {
      // Looks past n at the next command without taking it: the count returned below is still 1.
      if (command.parameter(1) == 0x1B && command.parameter(2) == '2')
        command.note(&DotMatrixSigns::ibm_spacing, "ESC A n taken at once by ESC 2");
      const double spacing = command.parameter(0) * kUnitsPerInch / (state.is_24_pin() ? 60 : 72);
      if (ibm)
        state.stored_spacing = spacing;
      else
        state.line_spacing = spacing;
      return command.after(1);
    }
    case '+':
      command.note(&DotMatrixSigns::twenty_four_pin, "ESC + (line spacing in 1/360 inch)");
      state.line_spacing = command.parameter(0) * kUnitsPerInch / 360;
      return command.after(1);
    default: return command.after(0);
  }
}

std::size_t position(EscpState& state, const Command& command) {
  switch (command.code()) {
    // Measured from the left margin, not the paper's edge: 60 is one inch to the right of it.
    case '$': state.carriage.move_to(state.left_margin + command.word(0) * kUnitsPerInch / 60); return command.after(2);
    case '\\': {
      const int distance = command.word(0);
      const double step = kUnitsPerInch / (state.is_24_pin() ? 180 : 120);
      // The distance is signed, so the head can go back; the next line stops it at the left
      // margin.
      state.carriage.move_by((distance >= 0x8000 ? distance - 0x10000 : distance) * step);
      if (state.carriage.x() < state.left_margin) state.carriage.move_to(state.left_margin);
      return command.after(2);
    }
    case 'J': state.carriage.feed(vertical_step(state, command.parameter(0))); return command.after(1);
    case 'j': state.carriage.feed(-command.parameter(0) * kUnitsPerInch / 216); return command.after(1);
    // The margins are fixed in the column width of this moment, so a later pitch does not shift
    // them.
    case 'l': state.left_margin = command.parameter(0) * state.column(); return command.after(1);
    case 'Q':
      if (command.parameter(0) > 0) state.right_margin = command.parameter(0) * state.column();
      return command.after(1);
    case 'C':
      // A first byte of 0 means the length follows in inches, which takes a second byte. Otherwise
      // it is a number of lines at the present spacing: 66 lines of 1/6 inch make 11 inches.
      if (command.parameter(0) == 0) {
        state.carriage.set_page_length(command.parameter(1) * kUnitsPerInch);
        return command.after(2);
      }
      state.carriage.set_page_length(command.parameter(0) * state.line_spacing);
      return command.after(1);
    default: return command.after(0);
  }
}

std::size_t escp_command(EscpState& state, const Command& command) {
  // A command that is known but changes nothing on the page answers with after, so it is not
  // recorded; skip is for those whose effect is lost.
  switch (command.code()) {
    case '@': state.reset(); return command.after(0);
    case '!': master_select(state, command.parameter(0)); return command.after(1);
    case 'E': state.bold = true; return command.after(0);
    case 'F': state.bold = false; return command.after(0);
    case 'G': state.double_strike = true; return command.after(0);
    case 'H': state.double_strike = false; return command.after(0);
    case '4': state.italic = true; return command.after(0);
    case '5': state.italic = false; return command.after(0);
    // Testing the lowest bit accepts both the number 1 and the digit '1' (31h), as in the other
    // on/off commands here.
    case '-': state.underline = (command.parameter(0) & 1) != 0; return command.after(1);
    case 'W': state.double_width = (command.parameter(0) & 1) != 0; return command.after(1);
    case 0x0E: state.line_double_width = true; return command.after(0);
    case 0x0F: state.condensed = true; return command.after(0);
    case 'P':
      // A fixed pitch also clears the motion index that ESC c or ESC X may have set.
      state.pitch = 10;
      state.motion_index = 0;
      return command.after(0);
    case 'M':
      state.pitch = 12;
      state.motion_index = 0;
      return command.after(0);
    case 'g':
      state.pitch = 15;
      state.motion_index = 0;
      return command.after(0);
    case 'p': state.proportional = (command.parameter(0) & 1) != 0; return command.after(1);
    case ' ':
      state.extra_space = command.parameter(0) * kUnitsPerInch / (state.is_24_pin() ? 180 : 120);
      return command.after(1);
    case 'c': state.motion_index = command.word(0) * kUnitsPerInch / 360; return command.after(2);
    case 'X':
      if (command.parameter(0) == 1) state.proportional = true;
      // From 5 up the byte is a character width in 1/360 inch, so 36 gives 1/10 inch; 0 and 2 to 4
      // change nothing. The two bytes after it are taken but not used.
      if (command.parameter(0) >= 5) {
        state.proportional = false;
        state.motion_index = kUnitsPerInch * command.parameter(0) / 360;
      }
      return command.after(3);
    case '<': return command.after(0);  // one line unidirectional
    case 'k':
    case 'x':
    case 'U':
    case 's':
    case 'i': return command.after(1);  // typeface, quality, direction, speed
    case '8':
    case '9':
    case '#':
    case '=':
    case '>':
    case 'O': return command.after(0);
    case 'N':
    case 0x19:
    case '/': return command.after(1);
    case '0':
    case '1':
    case '2':
    case '3':
    case 'A':
    case '+': return line_spacing(state, command);
    case '$':
    case '\\':
    case 'J':
    case 'j':
    case 'l':
    case 'Q':
    case 'C': return position(state, command);
    case 'R': state.national = command.parameter(0); return command.after(1);
    case 't':
      // Returns before italic_table is set, so the table in use stays.
      if (command.parameter(0) == 2) return command.skip(1);  // the user-defined table
      state.italic_table = command.parameter(0) == 0;
      return command.after(1);
    case '6': state.upper_controls = false; return command.after(0);
    case '7': state.upper_controls = true; return command.after(0);
    case 'I':
    case 'm': return command.after(1);
    case 'D': return set_tabs(state, command);
    case 'B': return command.skip(command.until_nul(16));     // vertical tabs
    // The search starts after the channel byte, so channel 0 is not mistaken for the end of the
    // list.
    case 'b': return command.skip(command.until_nul(16, 1));  // vertical tabs in a channel
    case 'e':
    case 'f': return command.skip(2);
    // 0 asks for what is done anyway and passes silently; other values are recorded as skipped.
    // ESC r below is treated alike.
    case 'a': return command.parameter(0) == 0 ? command.after(1) : command.skip(1);
    case 'r': return command.parameter(0) == 0 ? command.after(1) : command.skip(1);
    case 'S':
      state.script = (command.parameter(0) & 1) != 0 ? Script::Subscript : Script::Superscript;
      return command.after(1);
    case 'w': state.double_height = (command.parameter(0) & 1) != 0; return command.after(1);
    case 'q':
    case 'h':
    case '%':
    case '_': return command.skip(1);
    case 'T': state.script = Script::Normal; return command.after(0);
    case ':': return command.skip(3);
    case '&': return user_characters(state, command);
    // These four letters have no mode byte; each looks up its mode in a slot that ESC ? can
    // change.
    case 'K': return bit_image(state, command, state.bit_image_modes[0], 2);
    case 'L': return bit_image(state, command, state.bit_image_modes[1], 2);
    case 'Y': return bit_image(state, command, state.bit_image_modes[2], 2);
    case 'Z': return bit_image(state, command, state.bit_image_modes[3], 2);
    case '*': return bit_image(state, command, command.parameter(0), 3);
    case '^': {
      const int columns = command.word(1);
      print_nine_pin_image(state, command.parameter(0) == 0 ? 60 : 120, columns,
                           command.bytes(3, static_cast<std::size_t>(columns) * 2));
      // 3 bytes come before the data and each column has 2: 100 columns take 203 bytes.
      return command.after(3 + static_cast<std::size_t>(columns) * 2);
    }
    case '?': {
      static constexpr char kLetters[] = "KLYZ";
      // Takes a new mode only for one of the four letters and only if bit_image_mode knows it;
      // otherwise the slots stay as they were, and both bytes are taken either way.
      for (int slot = 0; slot < 4; ++slot)
        if (command.parameter(0) == kLetters[slot] && bit_image_mode(command.parameter(1), state.setup.dot_matrix))
          state.bit_image_modes[slot] = command.parameter(1);
      return command.after(2);
    }
    case '.':
      command.note(&DotMatrixSigns::twenty_four_pin, "ESC . (ESC/P 2 raster graphics)");
      return raster_graphics(state, command);
    case '(':
      command.note(&DotMatrixSigns::twenty_four_pin, "ESC ( (an ESC/P 2 command)");
      return extended(state, command);
    case '[': return command.skip(3 + static_cast<std::size_t>(command.word(1)));  // IBM extended commands
    // The length of an unknown command can't be told, so no parameters are passed over and the
    // bytes after the letter are read as ordinary input.
    default: return command.skip(0);
  }
}

}  // namespace

// The FS commands of the 24-pin printers: the NEC Pinwriters' line spacing
// in 1/360 inch (FS 3 n) and the Kanji commands of ESC/P, each with its
// parameter bytes; what cannot be printed is passed over by its length.
std::size_t fs_command(EscpState& state, const Command& command) {
  switch (command.code()) {
    case '3':
      command.note(&DotMatrixSigns::twenty_four_pin, "FS 3 (line spacing in 1/360 inch)");
      // The same unit as ESC +, so 60 is 1/6 inch.
      state.line_spacing = command.parameter(0) * kUnitsPerInch / 360;
      return command.after(1);
    case 'F':
    case 'R': return command.after(0);  // forward and reverse feed mode
    case '&':
    case '.':
    case 'U': return command.skip(0);  // Kanji mode on and off, vertical Kanji
    case '!':
    case '-':
    case 'C':
    case 'E':
    case 'W':
    case 'k':
    case 'r':
    case 'x': return command.skip(1);
    case 'S':
    case 'T': return command.skip(2);
    case '2': return command.skip(74);  // a user-defined Kanji character
    default: return command.skip(0);
  }
}

void apply_escp_command(EscpState& state, ByteSource& stream) {
  const int code = stream.get();
  // The stream ended right after the introducer: there is no command to carry out.
  if (code < 0) return;
  const Command command(state, stream, static_cast<unsigned char>(code));
  // The handler must finish before the advance, because its parameter indexes count from the byte
  // after the letter.
  stream.advance(escp_command(state, command));
}

void apply_fs_command(EscpState& state, ByteSource& stream) {
  const int code = stream.get();
  if (code < 0) return;
  // Naming FS here keeps its skipped commands apart from ESC commands with the same letter.
  const Command command(state, stream, static_cast<unsigned char>(code), "FS");
  stream.advance(fs_command(state, command));
}

}  // namespace bv::render
