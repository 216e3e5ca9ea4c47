// The table page's cells, coloured by the marks the tables carry, and the tables saved as
// semicolon-separated text.

#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QStackedWidget>

#include <algorithm>

#include "core/colours/ColourScheme.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/TextEdits.h"
#include "weatherrouting/window/TableColours.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::weatherrouting {

namespace {

// The draw handlers compare these numbers with the object words stored in the cells.
// FillRouteSummary in TablePage.cpp writes 2 and 5 from constants of its own, so a changed value
// has to be changed in both places.
constexpr uint32_t kOverLimitMark = 1, kBetterValueMark = 2, kHeadingMark = 5;

// Each channel moved by `by`, kept within 0..255 (dark night fills stay dark).
QColor Shifted(const QColor& c, int by)
{
    // The clamp keeps each channel in the range QColor accepts: 10 moved by -23 would be -13 and
    // becomes 0, while 200 moved by 100 becomes 255.
    return QColor(std::clamp(c.red() + by, 0, 255), std::clamp(c.green() + by, 0, 255), std::clamp(c.blue() + by, 0, 255));
}

// Every period is replaced, not just a decimal point, so "12.05." would become "12,05,".
// SaveRoutingData therefore treats date and time lines separately. The text is taken by value, so
// the caller's string stays as it was.
QString WithCommas(QString text) { return text.replace('.', ','); }

}  // namespace

// Paints one whole summary cell, fill and text, because BuildTablePage turns the grid's default
// drawing off. The look depends on the cell's position, on the mark FillRouteSummary left in its
// object word and on SelectedSlot.
void TSWRoutingDlg::sgRouteSumDrawCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    const uint32_t mark = sgRouteSum->Objects(col, row);
    // A cell is a heading by position or by mark, so a section row in the middle of the table
    // looks like the fixed cells.
    const bool heading = row < sgRouteSum->FixedRows() || col < sgRouteSum->FixedCols() || mark == kHeadingMark;
    // The column of the route the window does not show is dimmed.
    const bool other = (SelectedSlot == 2 && sgRouteSum->ColCount() == 3 && col == 1) || (SelectedSlot == 1 && col == 2);
    const TableColours colours = RoutingTableColours(core::CurrentColours());
    QColor fill = heading ? colours.heading : mark == kBetterValueMark ? colours.better : colours.plain;
    // Headings keep their fill in the dimmed column too. By day a plain cell goes from 255, 255,
    // 255 to 232, 232, 232, and a better value from 180, 255, 180 to 157, 232, 157, so the green
    // still shows.
    if (other && !heading) fill = Shifted(fill, -23);
    canvas.fillRect(rect, fill);
    QColor text = sgRouteSum->palette().color(QPalette::Text);
    // Unlike the fill, the text is shifted in heading cells as well: black becomes the grey 100,
    // 100, 100.
    if (other) text = Shifted(text, 100);
    canvas.setPen(text);
    canvas.drawText(rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    sgRouteSum->Cells(col, row));
}

// Paints one cell of the route table; BuildTablePage passes `selected` as true for a focused cell
// too.
void TSWRoutingDlg::sgRouteTabDrawCell(QPainter& canvas, int col, int row, const QRect& rect, bool selected)
{
    const uint32_t mark = sgRouteTab->Objects(col, row);
    const bool fixed = row < sgRouteTab->FixedRows() || col < sgRouteTab->FixedCols();
    const TableColours colours = RoutingTableColours(core::CurrentColours());
    // The order of the tests decides. A nonzero mark rules out both the heading and the selection
    // colour, so a cell over its limit stays red in the selected row. A mark other than 0 and 1
    // gives the plain fill.
    const QColor fill = mark == 0 && fixed      ? colours.heading
                        : mark == 0 && selected ? colours.selected
                        : mark == kOverLimitMark ? colours.overLimit
                                                 : colours.plain;
    canvas.fillRect(rect, fill);
    canvas.setPen(sgRouteTab->palette().color(QPalette::Text));
    canvas.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, sgRouteTab->Cells(col, row));
}

// Builds the text of both grids, the route table first and the summary after it, from the cells as
// they stand. It returns false without writing when the window is hidden, the selected slot has no
// data, another page is up, or the route table has no more than one row or column.
bool TSWRoutingDlg::SaveRoutingData(const std::filesystem::path& file) const
{
    const SWRoutingManager* manager = Manager();
    if (!isVisible() || !manager || !manager->HasRouteData(SelectedSlot) ||
        PageControlMain->currentWidget() != TabSheetTable || sgRouteTab->RowCount() <= 1 || sgRouteTab->ColCount() <= 1)
        return false;
    QString text;
    const QHeaderView* header = sgRouteTab->horizontalHeader();
    for (int row = 0; row < sgRouteTab->RowCount(); ++row) {
        for (int visual = 0; visual < sgRouteTab->ColCount(); ++visual) {
            // The user can drag the columns, so the shown position is turned into the grid's own
            // column number. The file then has the columns in the order seen on screen.
            const QString cell = sgRouteTab->Cells(header->logicalIndex(visual), row);
            // Periods stay in the first two shown columns; in the others 12.5 is written as 12,5.
            // Each cell, the last one included, is followed by a semicolon.
            text += (visual < 2 ? cell : WithCommas(cell)) + ";";
        }
        text += "\r\n";
    }
    // The last table row has already ended its line, so this leaves two empty lines before the
    // summary.
    text += "\r\n\r\n";
    // With two columns the values are in column 1 whichever slot is selected. With three the slot
    // number is also the column number, so slot 2 is read from column 2.
    const int valueColumn = sgRouteSum->ColCount() < 3 ? 1 : SelectedSlot;
    for (int row = 0; row < sgRouteSum->RowCount(); ++row) {
        const QString label = sgRouteSum->Cells(0, row);
        QString line = label + ";" + WithCommas(sgRouteSum->Cells(valueColumn, row)) + ";";
        const std::string l = label.toStdString();
        // Times and dates get their periods back, and the replacement covers the whole line, label
        // included. The rows are found by these words in the label, so new wording in the
        // comparison table has to be followed here.
        if (ContainsIgnoringCase(l, "Departure") || ContainsIgnoringCase(l, "Arrival") || ContainsIgnoringCase(l, "Target ETA"))
            line.replace(',', '.');
        text += line + "\r\n";
    }
    // Written whole or not at all: a failed save keeps the file that was there.
    const win::WriteResult written = win::AtomicWriteFile(file, win::Utf8ToCp1252(text.toStdString()));
    // Only the log gets the error itself; the caller learns of it through the false result.
    if (!written) win::LogError("TSWRoutingDlg::SaveRoutingData", written.error);
    return written.ok;
}

// Repeats the main checks of SaveRoutingData so that no dialog opens when there is nothing to
// save. The row and column counts are not checked here: a table with nothing but its heading row
// leads to the failure notice after a file was chosen.
void TSWRoutingDlg::btnTabSaveClick()
{
    const SWRoutingManager* manager = Manager();
    if (!isVisible() || !manager || !manager->HasRouteData(SelectedSlot) || PageControlMain->currentWidget() != TabSheetTable)
        return;
    SaveDialog.title = "Save routing table data";
    SaveDialog.filter = "CSV File (*.csv)|*.csv";
    SaveDialog.initialDir = win::ProgramPath("Screens").string();
    // The C locale gives English month names whatever the system language, so 5 March yields a
    // name ending in "5.Mar.csv".
    SaveDialog.fileName = manager->GetRouteName() + " routing data " +
                          QLocale::c().toString(QDate::currentDate(), "d.MMM").toStdString() + ".csv";
    const std::optional<std::string> chosen = vcl::FileDialogService().Save(SaveDialog);
    // No chosen file means no save and no notice.
    if (!chosen) return;
    ShowNotice(SaveRoutingData(*chosen) ? "Routing data has been saved successfully." : "Failed to save routing data!", "",
               kNoticeSeconds);
}

}  // namespace korvan::weatherrouting
