#pragma once
// Pieces of a strip's row composed once and kept for the next forms: the
// graphics line, the bit images, the text runs. The grid does not change
// during a run, so only the field values differ from form to form; a piece
// is made again only when its row's bytes are not those it was made from
// (looked at only when the grid's revision moved on since).
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "common/bytes.h"
#include "common/form_model.h"
#include "print/io/output_channel.h"
#include "print/page/strip.h"

namespace bv::print {

// A text run of a row as the passes send it: where it starts in the strip
// (before its marker), its attribute and its translated text.
struct RunPiece {
  long column = 1;
  int attribute = 0;
  Bytes text;
};
using RowRuns = std::vector<RunPiece>;

// A row printed in two passes of the print head (the dot-matrix bit images):
// both empty when the row has no image.
struct TwoPasses {
  Bytes first;
  Bytes second;
};

enum class RowPiece { CharacterGraphics, DotGraphics, LaserGraphics, CharacterRuns, DotRuns, LaserRuns, Strips };

template <class Value>
class RowMemo {
 public:
  // The piece of the form's grid row numbered row_number for the strip, made by
  // make() unless the row's bytes are those it was made from last time.
  template <class Make>
  const Value& get(RowPiece piece, const FormModel& form, const Strip& strip, int row_number, Make&& make) {
    StripRows* rows = last_;
    if (rows == nullptr || rows->piece != piece || rows->first_column != strip.first_column ||
        rows->width != strip.width)
      rows = last_ = &rows_of(piece, strip);
    Entry& entry = rows->entries.at(static_cast<std::size_t>(row_number));
    if (entry.made && entry.revision == form.grid_revision()) return entry.value;
    const Bytes& row = form.row(row_number);
    if (!entry.made || entry.row != row) {
      entry.value = make();
      entry.row = row;
      entry.made = true;
    }
    entry.revision = form.grid_revision();
    return entry.value;
  }

 private:
  struct Entry {
    bool made = false;
    std::uint64_t revision = 0;
    Bytes row;
    Value value{};
  };
  // The entries of one piece of one strip, by row number (0 unused).
  struct StripRows {
    RowPiece piece;
    int first_column;
    int width;
    std::vector<Entry> entries;
  };
  StripRows& rows_of(RowPiece piece, const Strip& strip) {
    for (const std::unique_ptr<StripRows>& rows : strips_)
      if (rows->piece == piece && rows->first_column == strip.first_column && rows->width == strip.width) return *rows;
    strips_.push_back(std::unique_ptr<StripRows>(
        new StripRows{piece, strip.first_column, strip.width, std::vector<Entry>(kGridRows + 1)}));
    return *strips_.back();
  }

  std::vector<std::unique_ptr<StripRows>> strips_;
  // A job asks for the same strip row after row: the one asked last is
  // looked at first.
  StripRows* last_ = nullptr;
};

// What a text window prints on a row of a strip from a position of its text:
// the same strings each form for the same text, grid and driver, in the order
// they are sent (an empty one too: each string is a look for Esc), and where
// the window goes on after them.
struct WindowLines {
  std::vector<Bytes> pieces;
  MergedStrings merged;  // the same as one, for when no look among them could find a key
  long next = 0;
  // What they were made from.
  Bytes text;
  std::uint64_t revision = 0;
  const void* driver = nullptr;
};
// Window, row, strip (first column and width), position in the text, path.
using WindowLinesKey = std::array<long, 6>;

struct RowCache {
  RowMemo<Bytes> lines;
  RowMemo<TwoPasses> images;
  RowMemo<RowRuns> runs;
  RowMemo<MergedStrings> merged;  // the strings of a row's runs (the laser path's with its line), as one
  RowMemo<int> strips;            // the strips a row needs, keyed by a strip of the print width
  std::map<WindowLinesKey, WindowLines> window_lines;
};

}  // namespace bv::print
