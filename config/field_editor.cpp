/*
 * Edits one line of text in place on the screen. field_editor feeds keys to a FieldEdit until one
 * ends the editing, and FieldEdit changes its text and redraws from the field's start or, when
 * overwriting, just the one character. The position counts from 1 and stays within the text, whose
 * last place is kept for the next character.
 */
#include "config/field_editor.h"

#include "config/screen_parts.h"
#include "host/key.h"
#include "host/text_screen.h"

namespace bv::config {

namespace {

constexpr int kLastColumn = host::TextScreen::kColumns;
constexpr std::uint8_t kFirstPrintable = ' ';
constexpr std::uint8_t kLastPrintable = '~';

// The field being edited. While editing, text always holds one position
// more than its visible content (normally a blank) for the next character;
// its length is the number of positions in use.
class FieldEdit {
 public:
  FieldEdit(host::TextScreen& screen, const Bytes& text)
      : screen_(screen),
        text_(text),
        row_(screen.cursor_row() + 1),
        column_(screen.cursor_col() + 1),
        max_length_(static_cast<std::size_t>(kLastColumn - column_)) {
    if (text_.empty() || text_.back() != ' ') text_ += ' ';
    cursor_on(screen_, false);
    show(text_);
    place_cursor();
  }

  const Bytes& text() const { return text_; }

  // Handles one key; true when it ends editing.
  bool take(const host::Key& key) {
    if (key.ch == 0) return take_extended(key.scan);
    switch (key.ch) {
      case host::key::kEsc: return true;
      // Trailing blanks go, but one byte stays: "AB  " becomes "AB", and a blank field stays " ".
      case host::key::kEnter:
        while (text_.size() > 1 && text_.back() == ' ') text_.pop_back();
        return true;
      case host::key::kBackspace: backspace(); return false;
      default:
        if (key.ch >= kFirstPrintable && key.ch <= kLastPrintable) type(key.ch);
        return false;
    }
  }

 private:
  bool take_extended(std::uint8_t scan_code) {
    switch (scan_code) {
      case host::scan::kUp:
      case host::scan::kDown: return true;
      case host::scan::kCtrlEnd:
        cursor_on(screen_, false);
        // The old text is blanked on screen first, while its length is still known.
        show(blanks(static_cast<long>(text_.size())));
        text_ = " ";
        position_ = 1;
        break;
      case host::scan::kLeft:
        if (position_ > 1) --position_;
        break;
      case host::scan::kRight:
        if (text_.size() > position_) ++position_;
        break;
      case host::scan::kHome: position_ = 1; break;
      case host::scan::kEnd: position_ = text_.size(); break;
      case host::scan::kIns:
        // Inserting moves the rest right, so a full field refuses it; the cursor stays on the new
        // blank.
        if (max_length_ > text_.size()) {
          text_.insert(position_ - 1, 1, ' ');
          cursor_on(screen_, false);
          show(text_);
        }
        break;
      case host::scan::kDel:
        // On the last position the byte is blanked rather than erased, so the text never becomes
        // empty.
        if (position_ == text_.size())
          text_.back() = ' ';
        else
          text_.erase(position_ - 1, 1);
        cursor_on(screen_, false);
        // The extra blank wipes the character left over where the text got shorter.
        show(text_ + ' ');
        break;
      default: return false;
    }
    place_cursor();
    return false;
  }

  void backspace() {
    if (position_ <= 1) return;
    // The position counts from 1, so the byte before it is at position_ - 2: in "ABC " at position
    // 3, B goes and the position becomes 2.
    text_.erase(position_ - 2, 1);
    --position_;
    cursor_on(screen_, false);
    show(text_ + ' ');
    place_cursor();
  }

  void type(std::uint8_t key) {
    if (position_ == text_.size()) {
      // Typing C at position 3 of "AB " gives "ABC " and position 4. In a full field, the last
      // character is replaced and the position stays.
      if (max_length_ > text_.size()) {
        text_ += ' ';
        text_[position_ - 1] = static_cast<char>(key);
        ++position_;
      } else {
        text_[position_ - 1] = static_cast<char>(key);
      }
      show(text_);
    } else {
      text_[position_ - 1] = static_cast<char>(key);
      show_at(position_, byte(key));
      ++position_;
    }
    place_cursor();
  }

  // Teletype output from the field's start; a text longer than the field (a
  // long path from FORM.CFG) is shown up to the end of the row, so the screen
  // never scrolls under the dialog.
  void show(const Bytes& shown) { show_at(1, shown); }
  void show_at(std::size_t position, const Bytes& shown) {
    const long column = column_ + static_cast<long>(position) - 1;
    if (column > kLastColumn) return;
    locate(screen_, row_, static_cast<int>(column));
    // From column 76, at most 80 - 76 + 1 = 5 characters are printed.
    screen_.print(shown.substr(0, static_cast<std::size_t>(kLastColumn - column + 1)));
  }
  void place_cursor() {
    const long column = column_ + static_cast<long>(position_) - 1;
    // In an overlong text the position can lie beyond the row, so the cursor is held at its last
    // column.
    locate(screen_, row_, static_cast<int>(std::min<long>(column, kLastColumn)));
    cursor_on(screen_, true);
  }

  host::TextScreen& screen_;
  Bytes text_;
  const int row_;
  const int column_;
  const std::size_t max_length_;
  std::size_t position_ = 1;
};

}  // namespace

EditedText field_editor(host::TextScreen& screen, const host::Console& console, const Bytes& text) {
  FieldEdit edit(screen, text);
  host::Key key;
  do {
    key = console.wait_key();
  } while (!edit.take(key));
  cursor_on(screen, false);
  // Esc returns the caller's text, dropping all edits; the ending key goes back too, so the caller
  // can tell the cases apart.
  return {key.ch == host::key::kEsc ? text : edit.text(), key};
}

}  // namespace bv::config
