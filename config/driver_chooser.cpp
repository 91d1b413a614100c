/*
 * Lets the user pick a printer driver from a scrolling list and saves the choice. choose_driver
 * scans the directory into a DriverWindow, then turns Up and Down into moves of its highlight
 * until Enter or Esc ends the loop. The window keeps the selected entry between its top and bottom
 * entries and redraws only the rows a move touches. Enter copies the selected entry into the
 * settings before saving them, and both keys end by restoring the menu screen.
 */
#include "config/driver_chooser.h"

#include <algorithm>
#include <vector>

#include "common/beep.h"
#include "common/machine_routines.h"
#include "common/picture.h"
#include "config/bios_routines.h"
#include "config/config_texts.h"
#include "config/driver_list.h"
#include "config/reported_save.h"
#include "config/screen_parts.h"
#include "host/key.h"

namespace bv::config {

namespace {

constexpr int kWindowRows = 19;
constexpr int kFirstRow = 3;
// 3 + 19 - 1 = 21, so the list ends above the current printer's row.
constexpr int kLastRow = kFirstRow + kWindowRows - 1;
constexpr int kCurrentPrinterRow = 23;
constexpr int kHighlightColumn = 2;

// The list window and its highlight. Entries count from 1; top and bottom
// are the entries shown on the first and last rows of the window.
class DriverWindow {
 public:
  // The initialisers depend on the order in which the fields are declared: count_ reads list_, and
  // bottom_ reads count_. Five drivers give bottom_ 5; an empty list gives 0, below top_, so draw
  // writes no line. Only a reference to parts is kept, so parts must outlive the window.
  DriverWindow(const DialogParts& parts, const ScreenColours& colours, std::vector<DriverEntry> list)
      : parts_(parts),
        list_(std::move(list)),
        count_(static_cast<int>(list_.size())),
        normal_(role_attribute(colours, Role::FileDirectory)),
        // The highlight swaps the role's two colours.
        highlighted_(
            screen_attribute(colours.background(Role::FileDirectory), colours.foreground(Role::FileDirectory))),
        bottom_(std::min(count_, kWindowRows)) {}

  bool empty() const { return count_ == 0; }
  const DriverEntry& selected_entry() const { return entry(selected_); }

  void draw() {
    for (int number = top_; number <= bottom_; ++number) write_line(number, kFirstRow + number - top_);
    if (!empty()) mark(highlighted_);
  }

  void up() {
    if (empty()) {
      short_beep(parts_.speaker);
      return;
    }
    // The highlight is taken off before top_ or selected_ changes, because mark works out its row
    // from both.
    mark(normal_);
    if (selected_ == top_) {
      if (top_ > 1) {
        --top_;
        bottom_ = std::min(top_ + kWindowRows - 1, count_);
        // Scrolling frees the first row for the entry that comes into view. With top_ 2 and 30
        // entries, top_ becomes 1, bottom_ 19, and entry 1 is written on row 3.
        scroll(ScrollDirection::Down);
        --selected_;
        write_line(selected_, kFirstRow);
      } else {
        short_beep(parts_.speaker);
      }
    } else {
      --selected_;
    }
    // Also reached after the beep at the list's end, where it puts back the highlight removed
    // above.
    mark(highlighted_);
  }

  void down() {
    if (empty()) {
      short_beep(parts_.speaker);
      return;
    }
    mark(normal_);
    if (selected_ == bottom_) {
      if (count_ > bottom_) {
        ++top_;
        // With 25 entries and bottom_ 19, top_ becomes 2 and bottom_ 20; entry 20 is then written
        // on row 21.
        bottom_ = std::min(top_ + kWindowRows - 1, count_);
        scroll(ScrollDirection::Up);
        ++selected_;
        write_line(selected_, kLastRow);
      } else {
        short_beep(parts_.speaker);
      }
    } else {
      ++selected_;
    }
    mark(highlighted_);
  }

 private:
  // Numbers start at 1, so the list must not be empty; the public methods that draw or move check
  // this first.
  const DriverEntry& entry(int number) const { return list_[static_cast<std::size_t>(number - 1)]; }

  // Straight into video memory, so that control bytes in a description show
  // as their glyphs.
  void write_line(int number, int row) {
    const DriverEntry& line = entry(number);
    write_video(parts_.screen, format_picture(texts::kDriverLine, {line.file_name, line.description}), row, 1, normal_);
  }
  void mark(std::uint8_t attribute) {
    write_video(parts_.screen, format_picture(texts::kDriverHighlight, {entry(selected_).file_name}),
                kFirstRow - top_ + selected_, kHighlightColumn, attribute);
  }
  void scroll(ScrollDirection direction) {
    // The scroll limits are given counted from 0, hence one less than the row constants.
    scroll_window(parts_.screen.text, direction, 1, normal_, kFirstRow - 1, 0, kLastRow - 1,
                  host::TextScreen::kColumns - 1);
  }

  const DialogParts& parts_;
  std::vector<DriverEntry> list_;
  int count_;
  std::uint8_t normal_;
  std::uint8_t highlighted_;
  int top_ = 1;
  int bottom_;
  int selected_ = 1;
};

void show_current_printer(const DialogScreen& screen, const ScreenColours& colours, const Bytes& driver_description) {
  write_video(screen, texts::kCurrentPrinter + driver_description, kCurrentPrinterRow, 1,
              role_attribute(colours, Role::FileDirectory));
}

}  // namespace

void choose_driver(Settings& settings, Bytes& driver_description, const ScreenColours& colours,
                   const SaveSettings& save, const DialogParts& parts, host::Drives& drives) {
  host::TextScreen& screen = parts.screen.text;
  cursor_on(screen, false);
  locate(screen, 1, 1);
  clear_list_screen(screen, colours);
  screen.print(texts::kAvailableDrivers);
  screen.new_line();
  // The scan runs after the heading is printed, because it writes its own message at the cursor
  // when it finds no driver.
  DriverWindow window(parts, colours, scan_drivers(drives, screen, parts.speaker, texts::kDriverExtension));
  window.draw();
  show_current_printer(parts.screen, colours, driver_description);
  prompt_line(screen, colours, texts::kChoosePrinter);
  cursor_on(screen, false);

  host::Key key;
  for (;;) {
    key = parts.console.wait_key();
    if (key.ch == host::key::kEnter || key.ch == host::key::kEsc) break;
    if (key == host::extended_key(host::scan::kUp)) window.up();
    if (key == host::extended_key(host::scan::kDown)) window.down();
  }
  // With an empty list Enter just leaves, as selected_entry would have nothing to refer to.
  if (key.ch == host::key::kEnter && !window.empty()) {
    const DriverEntry& chosen = window.selected_entry();
    settings.driver_file = chosen.file_name;
    driver_description = chosen.description;
    show_current_printer(parts.screen, colours, driver_description);
    prompt_line(screen, colours, texts::kSavingPrinter);
    // The save writes the settings as a whole, so the new file name has to be in them by now.
    save(settings);
  }
  restore_menu_screen(parts.screen);
}

}  // namespace bv::config
