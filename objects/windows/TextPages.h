#pragma once
// The printed pages of a text: each page holds rows 0-66; its first rows repeat the text's
// heading lines and the rest carry the following lines of the text, in order.

#include <QPagedPaintDevice>
#include <QStringList>

#include <vector>

namespace korvan::objects {

inline constexpr int kRowsPerPage = 67;

struct PrintedRow {
    int page = 0;  // 0 = the first
    int row = 0;   // 0 .. kRowsPerPage - 1
    int line = 0;  // index of the text line printed there
    friend bool operator==(const PrintedRow&, const PrintedRow&) = default;
};

// Every row printed for `lineCount` lines whose first `headingLines` lines head each page,
// page by page. A text of no more lines than its heading prints nothing.
std::vector<PrintedRow> TextPageRows(int lineCount, int headingLines);

// Prints `lines` on `device` (already begun with the painter) in Courier New 10 points bold,
// black: row r of a page at 200 device units from the left and 200 + r x the row height from
// the top. False when nothing could be painted.
bool PaintTextPages(QPagedPaintDevice& device, const QStringList& lines, int headingLines);

}  // namespace korvan::objects
