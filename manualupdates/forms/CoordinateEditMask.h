#pragma once
// The cell editor's masks of the Metrics grid: a latitude is typed as " 90° 90.999' N", a
// longitude as "990° 90.999' E" (9 a digit that may be left out, 0 one that is required, the
// letter upper-cased), the other characters standing fixed. Digits left out are blanks in the
// cell's text, and the digits of a group stand to its right ("  5° 30.5  ' S" is 5 degrees,
// 30 minutes and 5 thousandths), as the coordinate texts are read (CoordinateText.h).

#include <QString>

namespace korvan::manualupdates {

// The editor mask of a grid column (1 latitude, 2 longitude); empty for the other columns.
QString CoordinateEditMask(int column);
// The editor's text of a cell text: the blanks where digits may stand become the mask's blank.
QString EditorTextOfCell(const QString& cellText, int column);
// The cell text of what the editor shows: the mask's blanks become blanks, each group's digits
// moved to its right end.
QString CellTextOfEditor(const QString& shown, int column);

}  // namespace korvan::manualupdates
