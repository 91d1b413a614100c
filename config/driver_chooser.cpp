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
constexpr int kLastRow = kFirstRow + kWindowRows - 1;
constexpr int kCurrentPrinterRow = 23;
constexpr int kHighlightColumn = 2;
constexpr int kPage = 0;

// The list window and its highlight. Entries count from 1; top and bottom
// are the entries shown on the first and last rows of the window.
class DriverWindow {
 public:
  DriverWindow(ConfigState& c, std::vector<DriverEntry> list)
      : c_(c),
        list_(std::move(list)),
        count_(static_cast<int>(list_.size())),
        normal_(role_attribute(c.colours, Role::FileDirectory)),
        // The highlight swaps the role's two colours.
        highlighted_(
            screen_attribute(c.colours.background(Role::FileDirectory), c.colours.foreground(Role::FileDirectory))),
        bottom_(std::min(count_, kWindowRows)) {}

  bool empty() const { return count_ == 0; }
  const DriverEntry& selected_entry() const { return entry(selected_); }

  void draw() {
    for (int i = top_; i <= bottom_; ++i) write_line(i, kFirstRow + i - top_);
    if (!empty()) mark(highlighted_);
  }

  void up() {
    if (empty()) {
      short_beep(c_.m.speaker());
      return;
    }
    mark(normal_);
    if (selected_ == top_) {
      if (top_ > 1) {
        --top_;
        bottom_ = std::min(top_ + kWindowRows - 1, count_);
        scroll(ScrollDirection::Down);
        --selected_;
        write_line(selected_, kFirstRow);
      } else {
        short_beep(c_.m.speaker());
      }
    } else {
      --selected_;
    }
    mark(highlighted_);
  }

  void down() {
    if (empty()) {
      short_beep(c_.m.speaker());
      return;
    }
    mark(normal_);
    if (selected_ == bottom_) {
      if (count_ > bottom_) {
        ++top_;
        bottom_ = std::min(top_ + kWindowRows - 1, count_);
        scroll(ScrollDirection::Up);
        ++selected_;
        write_line(selected_, kLastRow);
      } else {
        short_beep(c_.m.speaker());
      }
    } else {
      ++selected_;
    }
    mark(highlighted_);
  }

 private:
  const DriverEntry& entry(int number) const { return list_[static_cast<std::size_t>(number - 1)]; }

  // Straight into video memory, so that control bytes in a description show
  // as their glyphs.
  void write_line(int number, int row) {
    const DriverEntry& e = entry(number);
    write_video(c_.m, format_picture(texts::kDriverLine, {e.file_name, e.description}), row, 1, normal_, kPage,
                c_.settings.no_snow);
  }
  void mark(std::uint8_t attribute) {
    write_video(c_.m, format_picture(texts::kDriverHighlight, {entry(selected_).file_name}),
                kFirstRow - top_ + selected_, kHighlightColumn, attribute, kPage, c_.settings.no_snow);
  }
  void scroll(ScrollDirection direction) {
    scroll_window(c_.m, direction, 1, normal_, kFirstRow - 1, 0, kLastRow - 1, host::TextScreen::kColumns - 1);
  }

  ConfigState& c_;
  std::vector<DriverEntry> list_;
  int count_;
  std::uint8_t normal_;
  std::uint8_t highlighted_;
  int top_ = 1;
  int bottom_;
  int selected_ = 1;
};

void show_current_printer(ConfigState& c) {
  write_video(c.m, texts::kCurrentPrinter + c.driver_description, kCurrentPrinterRow, 1,
              role_attribute(c.colours, Role::FileDirectory), kPage, c.settings.no_snow);
}

}  // namespace

void choose_driver(ConfigState& c) {
  cursor_on(c.m, false);
  locate(c.m, 1, 1);
  clear_list_screen(c);
  c.m.screen().print(texts::kAvailableDrivers);
  c.m.screen().new_line();
  DriverWindow window(c, scan_drivers(c, texts::kDriverExtension));
  window.draw();
  show_current_printer(c);
  prompt_line(c, texts::kChoosePrinter);
  cursor_on(c.m, false);

  host::Key key;
  for (;;) {
    key = c.m.wait_key();
    if (key.ch == host::key::kEnter || key.ch == host::key::kEsc) break;
    if (key == host::extended_key(host::scan::kUp)) window.up();
    if (key == host::extended_key(host::scan::kDown)) window.down();
  }
  if (key.ch == host::key::kEnter && !window.empty()) {
    const DriverEntry& chosen = window.selected_entry();
    c.settings.driver_file = chosen.file_name;
    c.driver_description = chosen.description;
    show_current_printer(c);
    prompt_line(c, texts::kSavingPrinter);
    save_settings_reported(c);
  }
  restore_menu_screen(c);
}

}  // namespace bv::config
