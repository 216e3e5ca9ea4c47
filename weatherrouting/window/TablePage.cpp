// The table page: the route summary, comparing both route slots when both hold routing data,
// and the route table of the selected slot, one row per route point.

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QMoveEvent>
#include <QScrollBar>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/vcl/StringGrid.h"
#include "platform/vcl/UpDown.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/RoutingWindowNeeds.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::weatherrouting {

namespace {

// Object words of the summary cells.
constexpr uint32_t kBetterValueMark = 2, kHeadingMark = 5;

// Creates a grid with the settings both tables share. The parent owns it; the caller adds it to a
// layout and sets its draw handler.
vcl::StringGrid* TableGrid(QWidget* parent, const char* name)
{
    auto* grid = new vcl::StringGrid(parent);
    grid->setObjectName(name);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetDefaultRowHeight(26);
    grid->SetGridLines(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

}  // namespace

// Creates the page's widgets and stores them in the window's fields. PageControlMain must exist by
// then, and this must have run before ShowTable, since the fill methods use the grids and the
// splitter without a null check. Ownership runs through the Qt parents.
void TSWRoutingDlg::BuildTablePage()
{
    // Made without a parent; addWidget on PageControlMain makes the stack its owner.
    TabSheetTable = new QWidget;
    TabSheetTable->setObjectName("TabSheetTable");
    PageControlMain->addWidget(TabSheetTable);
    auto* page = new QVBoxLayout(TabSheetTable);
    page->setContentsMargins(0, 0, 0, 0);
    auto* splitter = SplitterTable = new QSplitter(Qt::Horizontal, TabSheetTable);
    splitter->setObjectName("SplitterTable");
    splitter->setHandleWidth(3);
    // While the handle is dragged just a line moves, and the two grids are laid out once, on
    // release.
    splitter->setOpaqueResize(false);
    page->addWidget(splitter);
    PanelRouteSummary = new QWidget(splitter);
    PanelRouteSummary->setObjectName("PanelRouteSummary");
    PanelRouteSummary->setMinimumWidth(90);
    auto* summary = new QVBoxLayout(PanelRouteSummary);
    summary->setContentsMargins(0, 0, 0, 0);
    sgRouteSum = TableGrid(PanelRouteSummary, "sgRouteSum");
    summary->addWidget(sgRouteSum);
    auto* bottom = PanelRtSumBottom = new QWidget(PanelRouteSummary);
    bottom->setObjectName("PanelRtSumBottom");
    bottom->setFixedHeight(kBottomPanelHeight);
    auto* rows = new QVBoxLayout(bottom);
    rows->setContentsMargins(2, 2, 2, 2);
    // Stands before the two connects because they use udWindAlarm and udWaveAlarm, which are
    // passed in here.
    tableLimitFields_ = BuildLimitFields(*bottom, *rows, edWindAlarm, udWindAlarm, edWaveAlarm, udWaveAlarm, "");
    connect(udWindAlarm, &vcl::UpDown::Click, this, [this] { udWindAlarmClick(); });
    connect(udWaveAlarm, &vcl::UpDown::Click, this, [this] { udWaveAlarmClick(); });
    auto* buttons = new QHBoxLayout;
    rows->addLayout(buttons);
    btnGraph = new QPushButton("Graph", bottom);
    btnGraph->setObjectName("btnGraph");
    buttons->addWidget(btnGraph);
    connect(btnGraph, &QPushButton::clicked, this, [this] { btnGraphClick(); });
    sbTableLimits = new QToolButton(bottom);
    sbTableLimits->setObjectName("sbTableLimits");
    sbTableLimits->setText("Limits");
    sbTableLimits->setCheckable(true);
    buttons->addWidget(sbTableLimits);
    buttons->addStretch(1);
    btnTabSave = new QPushButton("Save...", bottom);
    btnTabSave->setObjectName("btnTabSave");
    buttons->addWidget(btnTabSave);
    connect(sbTableLimits, &QToolButton::clicked, this, [this] { sbLimitsClick(sbTableLimits); });
    summary->addWidget(bottom);
    connect(btnTabSave, &QPushButton::clicked, this, [this] { btnTabSaveClick(); });
    // With default drawing off, sgRouteSumDrawCell supplies the cells' look. The grid state is not
    // passed on, so a selected summary row gets no colour of its own.
    sgRouteSum->DefaultDrawing = false;
    sgRouteSum->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState) {
        sgRouteSumDrawCell(canvas, col, row, rect);
    };
    PanelRouteTable = new QWidget(splitter);
    PanelRouteTable->setObjectName("PanelRouteTable");
    PanelRouteTable->setMinimumWidth(90);
    auto* routeTable = new QVBoxLayout(PanelRouteTable);
    routeTable->setContentsMargins(0, 0, 0, 0);
    sgRouteTab = TableGrid(PanelRouteTable, "sgRouteTab");
    routeTable->addWidget(sgRouteTab);
    // Dragging changes just the shown order, while cells are still addressed by their logical
    // column. SaveRoutingData translates between the two.
    sgRouteTab->horizontalHeader()->setSectionsMovable(true);
    sgRouteTab->DefaultDrawing = false;
    sgRouteTab->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
        // A focused cell takes the selection colour even when it is not reported as selected.
        sgRouteTabDrawCell(canvas, col, row, rect, state.selected || state.focused);
    };
    // The bool is left as it came, so this handler never turns a selection down.
    sgRouteTab->OnSelectCell = [this](int col, int row, bool&) { sgRouteTabSelectCell(col, row); };
    // Both panels are already children of the splitter; these calls settle their order. The
    // stretch factor for index 1 and the size list in FillRouteSummary rely on the summary being
    // first and the table second.
    splitter->addWidget(PanelRouteSummary);
    splitter->addWidget(PanelRouteTable);
    // Extra width goes to the route table when the window grows, as the summary keeps the default
    // factor of 0.
    splitter->setStretchFactor(1, 1);
}

// Switches to a display page and fits the window around it. The height is worked out before
// ShowPage, because IsRequestPageActive must still answer for the page being left: coming from the
// request page gives kDisplayPageHeight, while a taller display page keeps its height.
void TSWRoutingDlg::ShowDisplayPage(QWidget* page)
{
    // The page does not size the window: it keeps its height unless lower than a display page's.
    const int keptHeight = height() < kDisplayPageHeight || IsRequestPageActive() ? kDisplayPageHeight : height();
    ShowPage(page);
    // Size limits still set on the window would cut the resize below short, so both are lifted
    // first.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width(), keptHeight);
    // Has to follow the resize, since the top is worked out from the frame's height.
    StandOnMonitorBottom();
    // The main window may be null; the routing window is then placed all the same and just the
    // chart's layout and redraw are left out.
    if (MainWindowForRoutingWindow* main = RoutingWindowConnections().mainWindow) {
        main->LayoutPanels();
        main->RequestChartRedraw();
    }
}

// Moves the window vertically so that its frame ends at the bottom of the monitor, and leaves x
// alone. On the request page, or without a screen, the window stays where it is.
void TSWRoutingDlg::StandOnMonitorBottom()
{
    const QScreen* monitor = screen();
    if (!monitor || IsRequestPageActive()) return;
    // The frame, title bar and borders included, ends at the monitor's bottom edge.
    const int top = monitor->geometry().bottom() + 1 - frameGeometry().height();
    // QRect::bottom() is one less than top plus height, hence the + 1 above: a monitor from 0 to
    // 1079 and a frame 400 high give 1079 + 1 - 400 = 680. Moving only on a difference also keeps
    // moveEvent and this method from calling each other without end.
    if (y() != top) move(x(), top);
}

// Corrects only a frame that reaches below the monitor, so a window dragged upwards stays there.
// The correction causes another move event, in which the frame no longer reaches too low and
// nothing more happens.
void TSWRoutingDlg::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The window manager's frame arrives after the first showing: the window then stands up.
    if (isVisible() && screen() && frameGeometry().bottom() > screen()->geometry().bottom()) StandOnMonitorBottom();
}

// Shows the page first and fills it afterwards, because FillRouteSummary shares out the splitter's
// width. Without data in the selected slot the current page stays.
void TSWRoutingDlg::ShowTable()
{
    SWRoutingManager* manager = Manager();
    if (!manager || !manager->HasRouteData(SelectedSlot)) return;
    ShowDisplayPage(TabSheetTable);
    FillRouteSummary();
    FillRouteTable();
    if (!isVisible()) show();
    // Row 0 holds the headings, so row 1 stands for waypoint 0. A negative time means there is no
    // moment to mark.
    if (const double time = manager->GetWaypointTime(sgRouteTab->Row() - 1); time >= 0) MarkRoutesAtTime(time);
}

void TSWRoutingDlg::btnTablesClick() { ShowTable(); }

// Marks the routes at the time of the chosen row; row 3 asks for waypoint 2. Selections reported
// while the window is hidden, another page is up or the grid has just its heading row are ignored.
void TSWRoutingDlg::sgRouteTabSelectCell(int, int row)
{
    const SWRoutingManager* manager = Manager();
    if (!manager || !isVisible() || PageControlMain->currentWidget() != TabSheetTable || sgRouteTab->RowCount() <= 1) return;
    if (const double time = manager->GetWaypointTime(row - 1); time >= 0) MarkRoutesAtTime(time);
}

// Fills the summary from the manager's comparison table and then fits columns and panel to the
// texts. The early returns stand before painting is switched off, so they leave the earlier
// content in place and the grid still drawing.
void TSWRoutingDlg::FillRouteSummary()
{
    SWRoutingManager* manager = Manager();
    if (!manager || !manager->HasRouteData(SelectedSlot)) return;
    std::vector<std::string> labels, route1, route2;
    std::vector<int32_t> marks;
    if (!manager->FillComparisonTable(labels, route1, route2, marks)) return;
    // Painting stays off until the cells and widths are set. A return added between here and the
    // matching call near the end would leave the grid frozen.
    sgRouteSum->setUpdatesEnabled(false);
    // The third column exists only when there are values for a second route. The draw handler and
    // SaveRoutingData take the column count as the sign that two routes are compared.
    const int columns = route2.empty() ? 2 : 3;
    sgRouteSum->SetColCount(columns);
    sgRouteSum->SetRowCount(static_cast<int>(labels.size()));
    // Measured in the font the cells are drawn in, with their 4 pixels before the text.
    const QFontMetrics metrics(sgRouteSum->font());
    // Each column allows for at least 20 pixels of text, even if all its cells are empty.
    int widest[3] = {20, 20, 20};
    // Lists shorter than the labels are padded with empty text instead of being read past their
    // end.
    const auto cell = [](const std::vector<std::string>& list, size_t row) {
        return row < list.size() ? QString::fromStdString(list[row]) : QString();
    };
    for (size_t row = 0; row < labels.size(); ++row) {
        const int r = static_cast<int>(row);
        const QString texts[3] = {cell(labels, row), cell(route1, row), cell(route2, row)};
        for (int c = 0; c < columns; ++c) {
            sgRouteSum->SetCells(c, r, texts[c]);
            widest[c] = std::max(widest[c], metrics.horizontalAdvance(texts[c]));
        }
        const int32_t mark = row < marks.size() ? marks[row] : 0;
        // Zeros are written as well, because the grid is filled again and again and a mark from an
        // earlier route could otherwise stay in a cell.
        sgRouteSum->SetObjects(0, r, 0);
        // The manager's mark speaks for the whole row: -1 is a heading in both value columns, 1
        // favours the first route and 2 the second. With mark 2, column 1 gets 0 and column 2 gets
        // kBetterValueMark.
        sgRouteSum->SetObjects(1, r, mark == -1 ? kHeadingMark : mark == 1 ? kBetterValueMark : 0);
        if (columns == 3) sgRouteSum->SetObjects(2, r, mark == -1 ? kHeadingMark : mark == 2 ? kBetterValueMark : 0);
    }
    // The panel holds the columns, the grid's frame and its vertical scroll bar: nothing scrolls
    // sideways, so the labels stand whole at the left.
    constexpr int kCellMargins = 8;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int columnsWidth = 0;
    for (int c = 0; c < columns; ++c) {
        // The 8 pixels cover the 4 before the text and leave 4 after it, so a text 92 wide gets a
        // column of 100.
        sgRouteSum->SetColWidths(c, widest[c] + kCellMargins);
        // The width is read back from the grid, so the sum holds what is in force.
        columnsWidth += sgRouteSum->columnWidth(c);
    }
    // With columns of 120, 80 and 80, a scroll bar of 17 and a frame of 1 on each side, the panel
    // needs 280 + 17 + 2 + 8 = 307 pixels.
    const int panel = columnsWidth + scrollBar + 2 * sgRouteSum->frameWidth() + kCellMargins;
    const int summaryWidth = std::max(panel, kSummaryMinWidth);
    // The table gets the rest, but at least the 90 pixels that are also its panel's minimum: 800 -
    // 307 leaves it 493.
    SplitterTable->setSizes({summaryWidth, std::max(SplitterTable->width() - summaryWidth, 90)});
    sgRouteSum->setUpdatesEnabled(true);
    sgRouteSum->horizontalScrollBar()->setValue(0);  // the labels in sight
    sgRouteSum->viewport()->update();
}

// Lets the manager write straight into the grid. As in the summary, painting is off meanwhile and
// one update of the viewport shows the result.
void TSWRoutingDlg::FillRouteTable()
{
    SWRoutingManager* manager = Manager();
    if (!manager || !manager->HasRouteData(SelectedSlot)) return;
    sgRouteTab->setUpdatesEnabled(false);
    manager->FillWaypointTable(sgRouteTab);
    sgRouteTab->setUpdatesEnabled(true);
    sgRouteTab->viewport()->update();
}

}  // namespace korvan::weatherrouting
