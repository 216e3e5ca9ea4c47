/*
 * Shows the target rows in a grid and turns presses on it into sorting, centring the chart and
 * selecting a target. Showing the dialog, pressing a header and most refreshes lead to
 * RebuildList, which collects, sorts and fills anew; a refresh keeps the order while the operator
 * is at work further down the list. Grid row n shows Rows_[n - 1] below the header row, so the
 * rows and the grid have to change together. Without a main window the list stays empty.
 */
#include "navtools/aislist/TAisListDlg.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <array>

#include "core/frame/FrameDecorator.h"
#include "navtools/aislist/AisListNeeds.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/GridColumnFit.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/WeightedTextColour.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::navtools {

namespace {

constexpr int kDesignWidth = 414;
constexpr int kDesignHeight = 287;
constexpr int kFontPixels = 20;
constexpr int kColumnWidths[kAisListColumns] = {176, 74, 68, 64};
constexpr const char* kHeaders[kAisListColumns] = {"Name", "Dist", "CPA Dist", "CPA Time"};
constexpr int kDesignRows = 10;
// The widest texts a value column shows: distances within the decoder's 9999 NM range gate,
// CPAs below the 1023 NM "not available" mark, and TCPAs in minutes or hours.
constexpr const char* kWidestTexts[kAisListColumns][2] = {
    {"", ""}, {"9999.99 Nm", "(lost)"}, {"1022.99 Nm", ""}, {"-99.9 min", "-999.9 hr"}};
constexpr int kTextMargin = 6;  // the cell inset on the left, and room on the right
constexpr int kCellInset = 2;
constexpr int8_t kCpaAlarmRaised = 1;
constexpr int8_t kCpaAlarmAcknowledged = 5;
constexpr int kRadar1 = 1;
constexpr int kRadar2 = 2;

}  // namespace

TAisListDlg::TAisListDlg(MainWindowForAisList* window, QWidget* parent, Clock now)
    : QDialog(parent), window_(window), now_(std::move(now))
{
    setObjectName("AisListDlg");
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing this list must not end the program, even if it is the last window open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizeGripEnabled(false);
    setBackgroundRole(QPalette::Button);
    setFont(vcl::FormFont("Haettenschweiler", kFontPixels));

    Grid = new vcl::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(kAisListColumns);
    // A first size only; RebuildList sets the real number of rows.
    Grid->SetRowCount(kDesignRows);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetGridLines(true);
    Grid->SetEditing(false);
    Grid->SetRowSelect(true);
    Grid->SetScrollBars(vcl::GridScrollBars::Vertical);
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // FitColumns measures with the dialog's font and sets up the grid's columns, so font and grid
    // must be ready before this line. The dialog grows by the width the columns gained.
    resize(kDesignWidth + FitColumns(), kDesignHeight);
}

// The designed widths were made for a condensed face; where the face in use is wider, a value
// column widens until its widest text and its unit show whole. The extra width is returned.
int TAisListDlg::FitColumns()
{
    std::array<QStringList, kAisListColumns> widest;
    for (int col = 0; col < kAisListColumns; ++col) {
        // The header is measured along with the values, so a column never gets narrower than its
        // title needs.
        widest[size_t(col)] << QString::fromLatin1(kHeaders[col]);
        for (const char* text : kWidestTexts[col]) widest[size_t(col)] << QString::fromLatin1(text);
    }
    return vcl::FitGridColumns(*Grid, QFontMetrics(font()), kColumnWidths, widest, kTextMargin);
}

void TAisListDlg::BindEvents()
{
    Grid->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState) {
        GridDrawCell(canvas, col, row, rect);
    };
    Grid->OnSelectCell = [this](int col, int row, bool& canSelect) { GridSelectCell(col, row, canSelect); };
    // The grid reports plain coordinates; they are packed into a point, and the keyboard modifiers
    // are dropped.
    connect(Grid, &vcl::StringGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { GridMouseDown(button, {x, y}); });
    connect(Grid, &vcl::StringGrid::TopLeftChanged, this, [this] { GridTopLeftChanged(); });
}

// A clock passed to the constructor replaces the system time, which lets the hold time be driven
// from outside.
QDateTime TAisListDlg::Now() const { return now_ ? now_() : QDateTime::currentDateTime(); }

void TAisListDlg::showEvent(QShowEvent* event)
{
    // The list is filled and placed before the base class handles the event.
    FormShow();
    QDialog::showEvent(event);
}

void TAisListDlg::FormShow()
{
    for (int col = 0; col < kAisListColumns; ++col) Grid->SetCells(col, 0, kHeaders[col]);
    // Sets the lower edge of the frame at the main window's height: with a height of 1000 and a
    // frame of 320 pixels the dialog's top is at 680. The horizontal position is kept.
    if (window_) move(x(), window_->MainWindowHeight() - frameGeometry().height());
    RebuildList();
}

void TAisListDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Grid->setGeometry(contentsRect());
}

void TAisListDlg::RebuildList()
{
    AisListFilter filter;
    if (window_) {
        filter.aisShown = window_->AisTargetsShown();
        filter.radar1Shown = window_->RadarTargetsShown(kRadar1);
        filter.radar2Shown = window_->RadarTargetsShown(kRadar2);
        // The function captures this and is used by the collection just below; the filter goes at
        // the end of the method.
        filter.displayed = [this](int32_t slot) { return window_->TargetShownOnChart(slot); };
    }
    Rows_ = CollectAisListRows(filter);
    // One row more than the targets, for the header; an empty list leaves the header alone.
    Grid->SetRowCount(int(Rows_.size()) + 1);
    // Back at the top, the list counts as not scrolled, so the next refresh rebuilds again.
    Grid->SetTopRow(1);
    SortAisListRows(Rows_, SortColumn_);
    OrderCurrent_ = true;
    LastRebuildTime_ = Now();
    FillGrid();
    setWindowTitle(kCaption);
}

void TAisListDlg::RefreshList()
{
    const bool scrolled = Grid->TopRow() != 1;
    // An invalid time means the grid has not been touched yet. It has to be tested first, because
    // msecsTo gives 0 for an invalid time and that would look like activity just now.
    const bool working = LastGridActivityTime.isValid() && LastGridActivityTime.msecsTo(Now()) <= kHoldOrderMs;
    // The order is held only when both are true: the list is scrolled and the last activity is at
    // most kHoldOrderMs ago. Otherwise rows could move away under the operator's pointer.
    if (!scrolled || !working) {
        RebuildList();
        return;
    }
    RefreshAisListRowsInPlace(Rows_);
    // The new values may no longer fit the old order, so the sorted column's header loses its
    // emphasis until the next rebuild.
    OrderCurrent_ = false;
    FillGrid();
    // The time is that of the last rebuild, when the set of targets was chosen, and not of this
    // refresh.
    setWindowTitle(QStringLiteral("%1 (targets tracked at %2)")
                       .arg(kCaption, QLocale().toString(LastRebuildTime_.time(), QLocale::ShortFormat)));
}

void TAisListDlg::FillGrid()
{
    for (size_t i = 0; i < Rows_.size(); ++i) {
        const auto texts = AisListCellTexts(Rows_[i]);
        for (int col = 0; col < kAisListColumns; ++col)
            Grid->SetCells(col, int(i) + 1, QString::fromLatin1(texts[size_t(col)].c_str()));
    }
    // An alarm state can change while the texts stay the same, so the cells are redrawn in any
    // case.
    Grid->viewport()->update();
}

void TAisListDlg::GridMouseDown(Qt::MouseButton button, QPoint at)
{
    // Done before the cell is looked up, so a press beside the cells counts as activity too.
    if (window_) window_->RegisterOperatorActivity();
    LastGridActivityTime = Now();
    int col = -1, row = -1;
    if (!Grid->MouseToCell(at, col, row)) return;
    if (row == 0) {
        // The columns are numbered as the enum, so the index converts directly.
        SortColumn_ = AisListColumn(col);
        RebuildList();
        return;
    }
    // Grid row 1 is Rows_[0]. The upper limit keeps a row without a target from being used as an
    // index.
    if (row < 1 || row > int(Rows_.size()) || !window_) return;
    const AisListRow& r = Rows_[size_t(row - 1)];
    // A slot freed since, or taken by another target since, is not the row's target.
    if (!sentences::IsUsedTargetSlot(r.slot) || sentences::TargetTable[size_t(r.slot)].Number != r.number) return;
    if (button == Qt::LeftButton) {
        // The chart moves only when the target is out of view; otherwise the view and its
        // automatic movement are left alone.
        if (window_->MainViewExists() && !window_->MainViewShows(r.pos)) window_->CentreMainViewAndStopAutoMovement(r.pos);
        window_->SelectAndShowTarget(r.slot);
    } else if (button == Qt::RightButton) {
        // r refers into Rows_, which RebuildList replaces; the copied slot does not depend on it.
        const int32_t slot = r.slot;
        window_->SelectAndShowTarget(slot);
        Grid->FocusCell(0, row);
    }
}

// Scrolling counts as work on the list and so prolongs the time its order is held.
void TAisListDlg::GridTopLeftChanged() { LastGridActivityTime = Now(); }

void TAisListDlg::GridSelectCell(int, int, bool& canSelect)
{
    LastGridActivityTime = Now();
    canSelect = true;
}

QColor TAisListDlg::AlarmTextColour() const { return vcl::WeightedTextColour(palette(), true); }
QColor TAisListDlg::EmphasisTextColour() const { return vcl::WeightedTextColour(palette(), false); }

void TAisListDlg::GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    // One pixel wider on every side, to cover the grid lines around the cell.
    const QRect outer = rect.adjusted(-1, -1, 1, 1);
    const QRect textRect = rect.adjusted(kCellInset, kCellInset, 0, 0);
    canvas.setFont(font());
    if (row == 0) {
        if (AisListColumn(col) != SortColumn_) return;  // the grid's own header look
        canvas.fillRect(outer, palette().color(QPalette::Button));
        // The emphasis tells that the rows really are in this column's order; after a refresh in
        // place the plain colour is used.
        canvas.setPen(OrderCurrent_ ? EmphasisTextColour() : palette().color(QPalette::WindowText));
        canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, Grid->Cells(col, row));
        return;
    }
    canvas.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    canvas.setBrush(palette().color(QPalette::Base));
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // so it is made smaller by one to end at the outer edge.
    canvas.drawRect(outer.adjusted(0, 0, -1, -1));
    // The row is checked before it is used as an index, since the grid can have rows with no
    // target behind them. An acknowledged alarm keeps the alarm colour.
    const bool alarm = row <= int(Rows_.size()) && (Rows_[size_t(row - 1)].alarmState == kCpaAlarmRaised ||
                                                     Rows_[size_t(row - 1)].alarmState == kCpaAlarmAcknowledged);
    canvas.setPen(alarm ? AlarmTextColour() : palette().color(QPalette::Text));
    canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, Grid->Cells(col, row));
}

}  // namespace korvan::navtools
