/*
 * Shows a floating two-column list of route waypoints with a time or distance value for each,
 * under a panel naming the speed basis. Update collects the main window's state into an
 * EtaListInput, has BuildEtaListRows make the rows, and copies them to the grid. Grid row r always
 * stands for rows_[r - 1], as row 0 is the header; drawing and clicks rely on this. Header clicks
 * change the display modes and call Update again, while clicks on waypoints go to the main window.
 */
#include "navtools/etalist/Dlgeta.h"

#include <QHideEvent>
#include <QPainter>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"

namespace korvan::navtools {

namespace {

constexpr const char* kCaption = "WP ETAs";
constexpr int kDesignWidth = 140, kDesignHeight = 672;
constexpr int kFontPixels = 20;           // "Haettenschweiler"
constexpr int kTypePanelHeight = 25;
constexpr int kHeightSlack = 4;
// Room the main window keeps below the list's top: its caption, status and frame.
constexpr int kMainWindowReserve = 85;
constexpr int kEtaColumnWidth = 70, kTtgDtgColumnWidth = 85;
constexpr int kTextInset = 4;
constexpr const char* kEtaToolSpeed = "Eta tool speed";

QColor Colour(core::ColorRef c) { return core::ToQColor(c); }

}  // namespace

TEtaList::TEtaList(MainWindowForEtaList& window, QWidget* parent) : QDialog(parent), window_(window)
{
    setObjectName("EtaList");
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Keeps this window out of Qt's rule that closing the last window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizeGripEnabled(false);
    setFont(vcl::FormFont("Haettenschweiler", kFontPixels));

    PanelEtaType = new vcl::Panel(this);
    PanelEtaType->setObjectName("PanelEtaType");
    PanelEtaType->SetBevelOuter(vcl::Bevel::None);
    PanelEtaType->SetBevelInner(vcl::Bevel::Lowered);
    PanelEtaType->SetCaption(QStringLiteral("planned speed"));

    EtaGrid = new vcl::StringGrid(this);
    EtaGrid->setObjectName("EtaGrid");
    EtaGrid->SetColCount(2);
    EtaGrid->SetRowCount(2);
    EtaGrid->SetFixedCols(0);
    EtaGrid->SetFixedRows(1);
    EtaGrid->SetEditing(false);
    EtaGrid->SetRowSelect(true);
    EtaGrid->SetScrollBars(vcl::GridScrollBars::Vertical);
    EtaGrid->setFrameShape(QFrame::Box);  // no 3-D look
    // Cells are painted by EtaGridDrawCell alone, which must therefore fill the background as well
    // as draw the text.
    EtaGrid->DefaultDrawing = false;

    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // Sizing comes after the panel and grid are created because FormResize lays out both.
    resize(kDesignWidth, kDesignHeight);
}

void TEtaList::BindEvents()
{
    EtaGrid->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
        EtaGridDrawCell(canvas, col, row, rect, state);
    };
    EtaGrid->OnSelectCell = [this](int col, int row, bool& canSelect) { EtaGridSelectCell(col, row, canSelect); };
    connect(EtaGrid, &vcl::StringGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { EtaGridMouseDown(button, {x, y}); });
}

EtaListInput TEtaList::Input() const
{
    EtaListInput in;
    in.route = &window_.PrimaryRoute();
    // The count is limited before it is used as an index range; a negative count gives no chart
    // scales.
    const int32_t count = std::clamp(in.route->count, 0, core::kRouteMaxWaypoints);
    for (int32_t i = 0; i < count; ++i) in.chartScales.push_back(window_.WaypointChartScale(i));
    const EtaRouteProgress progress = window_.RouteProgress();
    in.monitoringOn = progress.monitoringOn;
    in.currentWaypoint = progress.currentWaypoint;
    in.distanceToCurrentNm = progress.distanceToCurrentNm;
    in.selectedWaypoint = progress.selectedWaypoint;
    in.check = window_.CheckPanel();
    in.useActualSpeed = window_.UseActualSpeed();
    in.sogKnots = window_.SpeedOverGroundKnots();
    in.timeBase = EtaTimeBase;
    in.rowFilter = EtaRowFilter;
    in.valueKind = EtaValueKind;
    in.zoneDescriptionHours = window_.ZoneDescription();
    // Needs the zone description read just above, so the order of these two lines matters.
    in.startTime = EtaStartTime(EtaTimeBase, window_.PcClockNow(), window_.ProgramUtcNow(), in.zoneDescriptionHours);
    return in;
}

void TEtaList::Update()
{
    // While this is set EtaGridSelectCell returns at once, so focus moved by the refresh isn't
    // taken as the user choosing a waypoint.
    updating_ = true;
    const EtaListInput in = Input();
    const EtaListRows list = BuildEtaListRows(in);
    setWindowTitle(QString::fromStdString(list.caption));
    WriteSpeedBasis();
    // The rows are replaced before the grid is resized and focused, so lookups through RowAt find
    // the new list.
    rows_ = list.rows;
    FirstListedWaypoint = list.firstListedWaypoint;
    EtaGrid->SetRowCount(1 + int(rows_.size()));
    EtaGrid->SetCells(0, 0, QString::fromStdString(list.filterHeader));
    EtaGrid->SetCells(1, 0, QString::fromStdString(list.valueHeader));
    for (int i = 0; i < int(rows_.size()); ++i) {
        EtaGrid->SetCells(0, i + 1, QString::fromStdString(rows_[size_t(i)].waypointText));
        EtaGrid->SetCells(1, i + 1, QString::fromStdString(rows_[size_t(i)].valueText));
    }
    // selectedRow counts list rows from 0; the 1 skips the header.
    EtaGrid->FocusCell(0, 1 + list.selectedRow);
    const QRect main = window_.MainWindowRect();
    const int room = main.height() - kMainWindowReserve - window_.TopToolBarHeight() - window_.RouteEditorHeight();
    // The window is refitted only when it is taller than the room left, so a smaller height set by
    // the user survives a refresh. With a main window of 900, a tool bar of 40 and no route
    // editor, the room is 775.
    if (room < frameGeometry().height()) FitHeight();
    // Comes after any change of height, because the number of visible rows decides whether space
    // is kept for a scroll bar.
    SetColumnWidths();
    EtaGrid->viewport()->update();
    updating_ = false;
}

void TEtaList::WriteSpeedBasis()
{
    const EtaCheckPanel check = window_.CheckPanel();
    const core::DerivedColours& colours = core::CurrentColours();
    // The check panel's ETA page takes precedence over actual speed, but only when both the panel
    // and the page are visible.
    if (check.visible && check.etaPageVisible) {
        PanelEtaType->SetCaption(kEtaToolSpeed);
    } else if (window_.UseActualSpeed()) {
        PanelEtaType->SetCaption(QString::fromStdString(window_.SpeedBasisText(true)));
    } else {
        PanelEtaType->SetCaption(QString::fromStdString(window_.SpeedBasisText(false)));
        PanelEtaType->SetColor(Colour(colours.Sys(core::COLOR_BTNFACE)));
        PanelEtaType->SetFontColor(Colour(colours.Sys(core::COLOR_WINDOWTEXT)));
        // Planned speed keeps the plain system colours. The other two cases go on to the status
        // panel colours below.
        return;
    }
    PanelEtaType->SetColor(Colour(colours.StatusPanelFace));
    PanelEtaType->SetFontColor(Colour(colours.StatusPanelText));
}

void TEtaList::FitHeight()
{
    const QRect main = window_.MainWindowRect();
    // resize takes the height without the window frame, while the limits include it, so the
    // frame's share is measured here and subtracted.
    const int chrome = frameGeometry().height() - height();
    const int outer = std::min(WantedHeight(), MaxHeight());
    // The lower bound of 1 covers a main window too low to leave any room.
    resize(width(), std::max(outer - chrome, 1));
    const int bottom = main.top() + main.height() - window_.RouteEditorHeight();
    // Keeps the left edge and sets the bottom edge just above the route editor. The frame is read
    // again because the resize has changed its height.
    move(frameGeometry().left(), bottom - frameGeometry().height());
}

void TEtaList::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TEtaList::hideEvent(QHideEvent* event)
{
    FormHide();
    QDialog::hideEvent(event);
}

void TEtaList::FormShow()
{
    // The order matters: Update sets the row count that the wanted height is worked out from, and
    // the final height sets how many rows are visible for scrolling.
    Update();
    PlaceAboveBottomPanels();
    ScrollToSelection();
    window_.ShownChanged(true);
}

void TEtaList::PlaceAboveBottomPanels()
{
    const QRect main = window_.MainWindowRect();
    const int chrome = frameGeometry().height() - height();
    resize(width(), std::max(std::min(WantedHeight(), MaxHeight()) - chrome, 1));
    // Unlike FitHeight, this clears the bottom panels and also moves the window sideways, so that
    // its right edge meets the main panel's left edge.
    const int bottom = main.top() + main.height() - window_.BottomPanelsHeight();
    const QRect outer = frameGeometry();
    move(window_.MainPanelLeft() - outer.width(), bottom - outer.height());
}

void TEtaList::FormHide() { window_.ShownChanged(false); }

void TEtaList::ScrollToSelection()
{
    const int visible = EtaGrid->VisibleRowCount();
    if (EtaGrid->RowCount() - EtaGrid->FixedRows() <= visible) return;
    // Makes the selected row the last visible one: row 20 with 10 visible gives top row 11. The
    // minimum of 1 keeps the header from being chosen as the top row.
    EtaGrid->SetTopRow(std::max(EtaGrid->Row() - visible + 1, 1));
}

void TEtaList::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TEtaList::FormResize()
{
    const QRect client = contentsRect();
    PanelEtaType->setGeometry(client.left(), client.top(), client.width(), kTypePanelHeight);
    EtaGrid->setGeometry(client.left(), client.top() + kTypePanelHeight, client.width(),
                         std::max(client.height() - kTypePanelHeight, 1));
    SetColumnWidths();
}

int TEtaList::WantedHeight() const
{
    const int chrome = frameGeometry().height() - contentsRect().height();
    // Each row takes one pixel more than its height, and RowCount includes the header. With a row
    // height of 24 and 11 rows this is 275, plus 25 for the panel and 4 of slack, plus the frame.
    return chrome + (EtaGrid->DefaultRowHeight() + 1) * EtaGrid->RowCount() + PanelEtaType->height() + kHeightSlack;
}

int TEtaList::MaxHeight() const
{
    return window_.MainWindowRect().height() - kMainWindowReserve - window_.TopToolBarHeight() -
           window_.RouteEditorHeight();
}

void TEtaList::SetColumnWidths()
{
    const int value = EtaValueKind == EtaValue::Eta ? kEtaColumnWidth : kTtgDtgColumnWidth;
    EtaGrid->SetColWidths(1, value);
    int rest = EtaGrid->viewport()->width() - value;
    // When the rows don't all fit, the first column is worked out from the grid's outer width less
    // both frame edges and a scroll bar, not from the viewport. A width of 140, a value column of
    // 70, a frame of 1 and a bar of 16 leave 52.
    if (EtaGrid->RowCount() - EtaGrid->FixedRows() > EtaGrid->VisibleRowCount())
        rest = EtaGrid->width() - value - 2 * EtaGrid->frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EtaGrid->SetColWidths(0, std::max(rest, 1));
}

// Gives null for the header and for rows beyond the list. The pointer goes into rows_, so it must
// not be used after Update has replaced them.
const EtaListRow* TEtaList::RowAt(int gridRow) const
{
    if (gridRow < 1 || gridRow > int(rows_.size())) return nullptr;
    return &rows_[size_t(gridRow - 1)];
}

void TEtaList::EtaGridMouseDown(Qt::MouseButton button, QPoint at)
{
    int col = -1, row = -1;
    if (!EtaGrid->MouseToCell(at, col, row)) return;
    if (row == 0) {
        if (col == 1) {
            // The right button always moves to the next value kind. The left button does so too
            // unless ETA is shown, where it changes the time base instead.
            if (button == Qt::RightButton || EtaValueKind != EtaValue::Eta) {
                EtaValueKind = Next(EtaValueKind);
                Update();
            } else {
                EtaTimeBase = Next(EtaTimeBase);
                Update();
                window_.TimeBaseChanged();
            }
        } else {
            EtaRowFilter = Next(EtaRowFilter);
            Update();
            // A new filter can change the number of rows, so the height is always refitted, after
            // Update has set the new count.
            FitHeight();
            window_.RowFilterChanged();
        }
        return;
    }
    // Other buttons do nothing here; choosing a row is handled by EtaGridSelectCell.
    if (button != Qt::RightButton) return;
    const EtaListRow* picked = RowAt(row);
    // The waypoint is checked against the current route because the rows date from the last Update
    // and the route may have become shorter since.
    if (picked == nullptr || picked->waypoint < 0 || picked->waypoint >= window_.PrimaryRoute().count) return;
    window_.PickCheckWaypoint(picked->waypoint);
    Update();
}

// The unnamed flag is left as the grid passed it, so the grid's own selection is never refused,
// even when no waypoint is sent on.
void TEtaList::EtaGridSelectCell(int, int row, bool&)
{
    if (updating_) return;
    const EtaListRow* chosen = RowAt(row);
    if (chosen == nullptr) return;
    const EtaRouteProgress progress = window_.RouteProgress();
    const core::R_typ& route = window_.PrimaryRoute();
    if (route.state != 1 || !progress.monitoringOn) return;
    // Choosing the waypoint that is already selected is ignored, so the main window is told only
    // of real changes.
    if (chosen->waypoint < 0 || chosen->waypoint >= route.count || chosen->waypoint == progress.selectedWaypoint) return;
    window_.SelectWaypoint(chosen->waypoint);
}

void TEtaList::EtaGridDrawCell(QPainter& canvas, int col, int row, const QRect& rect, const vcl::GridDrawState& state)
{
    const QPalette& colours = palette();
    const EtaListRow* shown = RowAt(row);
    QColor face = EtaGrid->CellColor(), text = colours.color(QPalette::Text);
    if (state.fixed) {
        face = EtaGrid->FixedCellColor();
        text = colours.color(QPalette::ButtonText);
    } else if (shown != nullptr && shown->checkWaypoint) {
        face = Colour(core::CurrentColours().StatusPanelFace);
        text = Colour(core::CurrentColours().StatusPanelText);
    } else if (state.selected || state.focused) {
        face = colours.color(QPalette::Highlight);
        text = colours.color(QPalette::HighlightedText);
    }
    canvas.fillRect(rect, face);
    canvas.setPen(text);
    canvas.setFont(font());
    // The text comes from the grid, where Update put it; the row entry serves only to pick the
    // colours.
    const QString cell = EtaGrid->Cells(col, row);
    if (state.fixed)
        canvas.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, cell);
    else if (col == 1)
        canvas.drawText(rect.adjusted(0, 0, -kTextInset, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, cell);
    else
        canvas.drawText(rect.adjusted(kTextInset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cell);
}

}  // namespace korvan::navtools
