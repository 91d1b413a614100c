#pragma once
// Pictures of file-inclusion windows: the printer file the print program
// copies cannot be shown, so a picture with the same base name is drawn at
// the window's anchor cell, scaled from printer resolution (300 dots per
// inch) to the page.
#include "host/drives.h"
#include "preview/drawing.h"
#include "preview/picture_rows.h"

namespace bv::preview {

// The picture file for the file name after 08h: the name up to and including
// its first ".", followed by extension ("TIF" or "PCX"); a name without "."
// gives just the extension.
Bytes picture_file_name(const Bytes& window_text, const char* extension);

// Looks up NAME.TIF in the current directory of the drives (the data
// directory), else NAME.PCX, and draws it with its top-left corner at (x, y).
// A picture no reader can take draws nothing and is complete.
DrawingOutcome draw_picture(const host::Drives& drives, const Window& window, Canvas& canvas, int x, int y);

// Rows i = 1, 1 + dv, 1 + 2 dv, ... one screen line each, every dh-th bit of
// a row; the first K = B / dh - 1 bytes (B the row buffer of the width) are
// plotted, none when K <= 0. The abort key is polled after every row.
DrawingOutcome draw_picture_rows(PictureRows rows, Canvas& canvas, int x, int y);

// A picture file's rows: the restricted TIFF reader, or libtiff for what it
// cannot take; PCX for a ".PCX" name. Nothing when no reader can take it.
std::optional<PictureRows> picture_rows(const Bytes& file, bool pcx);

}  // namespace bv::preview
