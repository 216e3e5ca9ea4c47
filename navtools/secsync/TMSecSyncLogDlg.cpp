/*
 * Shows an event list, held by reference, in a three-column grid below a row of headings. Showing
 * the window places it, writes the headings, fits the columns and fills the rows, while resizing
 * only refits the grid and its columns. The rows do not follow the list by themselves, so Update
 * has to run after the events change.
 */
#include "navtools/secsync/TMSecSyncLogDlg.h"

#include <QApplication>
#include <QStyle>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/IniValues.h"

namespace korvan::navtools {
namespace {

constexpr int kWidth = 495;
constexpr int kHeight = 502;
constexpr int kDateColumnPx = 90;
constexpr int kTimeColumnPx = 70;
constexpr int kGridFontPixels = 20;

}  // namespace

TMSecSyncLogDlg::TMSecSyncLogDlg(const SecureSyncEvents& events, std::function<int()> mainWindowHeight,
                                 QWidget* parent)
    : QDialog(parent), events_(events), mainWindowHeight_(std::move(mainWindowHeight))
{
    setObjectName("MSecSyncLogDlg");
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Keeps this window out of Qt's decision to quit when the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizeGripEnabled(false);
    setBackgroundRole(QPalette::Button);
    setFont(vcl::FormFont("MS Sans Serif", 11));

    Grid = new vcl::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->setFont(vcl::FormFont("Haettenschweiler", kGridFontPixels));
    Grid->SetColCount(3);
    Grid->SetRowCount(2);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetEditing(false);
    Grid->SetRowSelect(true);
    Grid->SetScrollBars(vcl::GridScrollBars::Vertical);
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    resize(kWidth, kHeight);
}

void TMSecSyncLogDlg::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TMSecSyncLogDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The grid gets its new size first, because FormResize works from the grid's width.
    Grid->setGeometry(contentsRect());
    FormResize();
}

void TMSecSyncLogDlg::FormShow()
{
    // With a main window 1000 pixels high and this one 502, the top goes to y = 498. Without a
    // height function the window stays where it is.
    if (mainWindowHeight_) move(x(), mainWindowHeight_() - height());
    Grid->SetCells(0, 0, QStringLiteral("Date"));
    Grid->SetCells(1, 0, QStringLiteral("Time (UTC)"));
    Grid->SetCells(2, 0, QStringLiteral("Event"));
    FormResize();
    Update();
}

void TMSecSyncLogDlg::FormResize()
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    Grid->SetColWidths(0, kDateColumnPx);
    Grid->SetColWidths(1, kTimeColumnPx);
    // The event column takes the rest: 495 - 90 - 70 - 17 = 318 for a 17-pixel scroll bar. A very
    // narrow window gives 0, not a negative width.
    Grid->SetColWidths(2, std::max(0, Grid->width() - kDateColumnPx - kTimeColumnPx - scrollBar));
}

void TMSecSyncLogDlg::Update()
{
    // Row 0 holds the headings, so 100 events need 101 rows.
    Grid->SetRowCount(events_.empty() ? 2 : int(events_.size()) + 1);
    if (events_.empty()) {
        // Row 1 may still show an event from an earlier filling.
        for (int col = 0; col < 3; ++col) Grid->SetCells(col, 1, QString());
        return;
    }
    int row = 1;
    for (auto it = events_.rbegin(); it != events_.rend(); ++it, ++row) {
        const QString stamp = QString::fromStdString(win::FormatIniDateTime(it->time));
        // "2025-12-09 12:00:00" splits into characters 0 to 9 for the date and 11 to 18 for the
        // time.
        Grid->SetCells(0, row, stamp.left(10));
        Grid->SetCells(1, row, stamp.mid(11, 8));
        Grid->SetCells(2, row, QString::fromStdString(it->text));
    }
}

}  // namespace korvan::navtools
