/*
 * Lays a text out as pages of fixed height and paints them. TextPageRows decides page, row and
 * source line for what is printed without touching a device, and PaintTextPages walks that list in
 * order, asking the device for a new page when the page number changes.
 */
#include "objects/windows/TextPages.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace korvan::objects {

namespace {

constexpr int kMargin = 200;  // device units from the left and from the top

}  // namespace

std::vector<PrintedRow> TextPageRows(int lineCount, int headingLines)
{
    std::vector<PrintedRow> rows;
    int page = -1;
    int row = kRowsPerPage + 33;  // past the last row: the first line opens the first page
    for (int line = headingLines; line < lineCount; ++line) {
        if (++row >= kRowsPerPage) {
            ++page;
            for (int heading = 0; heading < headingLines; ++heading) rows.push_back({page, heading, heading});
            row = headingLines;
        }
        rows.push_back({page, row, line});
    }
    return rows;
}

bool PaintTextPages(QPagedPaintDevice& device, const QStringList& lines, int headingLines)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics(painter.font(), &device);
    const int rowHeight = metrics.height();
    int page = 0;
    for (const PrintedRow& r : TextPageRows(int(lines.size()), headingLines)) {
        if (r.page != page) {
            device.newPage();
            page = r.page;
        }
        // drawText places the baseline, so the ascent is added to put the row's top at the margin.
        painter.drawText(kMargin, kMargin + r.row * rowHeight + metrics.ascent(), lines[r.line]);
    }
    return painter.end();
}

}  // namespace korvan::objects
