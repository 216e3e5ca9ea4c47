#pragma once
// Column widths of a string grid for the face in use: a form's designed widths were made for its
// designed face; where the face in use draws a column's widest text wider, the column widens
// until that text shows whole.

#include <QFontMetrics>
#include <QStringList>

#include <span>

namespace korvan::vcl {

class StringGrid;

// Sets every column to the larger of its designed width and its widest text (plus `margin`
// pixels); `widest[col]` lists the widest texts that column can show. Returns the pixels the
// columns grew by in all.
int FitGridColumns(StringGrid& grid, const QFontMetrics& metrics, std::span<const int> designWidths,
                   std::span<const QStringList> widest, int margin);

}  // namespace korvan::vcl
