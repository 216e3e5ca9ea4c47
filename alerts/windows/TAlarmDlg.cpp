/*
 * Shows anti-grounding results in a grid and keeps the grid, the chart highlight and the walked
 * route leg in step. The mode picks the source: 0 is the own-ship check, 1 and 2 are the two
 * routes. BuildResults turns the stored lists into shownResults and FillGrid writes them out, so
 * grid row n stands for entry n - 1. Picking a row ends in ShowResult, which drives the chart; the
 * leg buttons end in GoToLeg, which moves the chart and can pull the selection along. Both ways
 * share currentLeg.
 */
#include "alerts/windows/TAlarmDlg.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <set>
#include <utility>

#include "alerts/windows/AlertWindowLook.h"
#include "chartview/DangerRecords.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/Geometry.h"
#include "outside/chartengine/store/GeoId.h"

namespace korvan::alerts {

namespace {

constexpr int kRowHeight = 24;
// Start value of the nearest-leg search in FormShow, replaced by the first smaller distance.
constexpr double kNoLegYet = 99999.9;

// The result rows' colours: the selection pair and the plain rows of the scheme's system
// colours, the danger pair of the chart's red and the caution pair of its yellow (the caution
// counter's pair), as the scheme derives them.
struct RowColours {
    QColor selectionFill, selectionText, dangerFill, dangerText, cautionFill, cautionText, plainFill, plainText;
    // Kept beside the QColor values because GridDrawCell has to test whether the text is black,
    // which is 0.
    core::ColorRef dangerTextRef, cautionTextRef;
};

// The text on a row fill: the given text on a light fill; on the dark fills of dusk and night
// a light tint of the fill itself (the scheme's texts there are darker than the fills).
core::ColorRef TextOnFill(core::ColorRef fill, core::ColorRef textOnLight)
{
    constexpr int kLightFill = 100;  // HSL lightness, 0..255
    constexpr float kTintWhite = 0.45f;
    // A pure red (255, 0, 0) has lightness 127 and keeps the given text. A dark red (120, 0, 0)
    // has 60 and gets the tint.
    return core::ToQColor(fill).lightness() >= kLightFill ? textOnLight : core::BlendColor(0xFFFFFF, kTintWhite, fill);
}

RowColours SchemeRowColours()
{
    const core::DerivedColours& d = core::CurrentColours();
    const core::ColorRef dangerText = TextOnFill(d.AlarmCounterFace, 0);
    const core::ColorRef cautionText = TextOnFill(d.CautionCounterFace, d.CautionCounterText);
    return {core::ToQColor(d.Sys(core::COLOR_HIGHLIGHT)),  core::ToQColor(d.Sys(core::COLOR_HIGHLIGHTTEXT)),
            core::ToQColor(d.AlarmCounterFace),            core::ToQColor(dangerText),
            core::ToQColor(d.CautionCounterFace),          core::ToQColor(cautionText),
            core::ToQColor(d.Sys(core::COLOR_BTNFACE)),    core::ToQColor(d.Sys(core::COLOR_WINDOWTEXT)),
            dangerText,                                    cautionText};
}

// Rows about the check itself rather than a charted object. ShowResult clears the highlight for
// them, and GridDrawCell leaves them plain unless they count as dangers.
bool IsFailureOrClear(int32_t cls)
{
    return cls == chartview::kClassCheckFailure || cls == chartview::kClassTooManyObjects || cls == kClassRouteClear;
}

}  // namespace

TAlarmDlg::TAlarmDlg(MainWindowForAntiGrounding& window, QWidget* parent) : QWidget(parent), window_(window)
{
    BeginAlertWindow(*this, "AlarmDlg", "Antigrounding alerts");
    Grid = new vcl::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(3);
    // One heading row and one result row are the least the grid ever has; FillGrid keeps to the
    // same minimum.
    Grid->SetRowCount(2);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(1);
    Grid->SetDefaultRowHeight(kRowHeight);
    Grid->SetColWidths(0, 283);
    Grid->SetColWidths(1, 66);
    Grid->SetColWidths(2, 96);
    Grid->SetRowSelect(true);
    Grid->SetScrollBars(vcl::GridScrollBars::Vertical);
    Grid->SetColSizing(true);  // the operator sizes and orders the columns by their headings
    Grid->SetColMoving(true);
    Grid->setToolTip("Left: Highlight, Right: Center chart on object");
    Grid->SetCells(0, 0, QString::fromStdString(window_.LanguageText("AlarmDlg", "1", "Alert object type (Right click: Center)")));
    Grid->SetCells(1, 0, QString::fromStdString(window_.LanguageText("AlarmDlg", "2", "Depth")));
    Grid->SetCells(2, 0, QString::fromStdString(window_.LanguageText("AlarmDlg", "3", "Chart")));

    PanelRouteWalk = new QWidget(this);
    PanelRouteWalk->setObjectName("PanelRouteWalk");
    PanelRouteWalk->setFixedHeight(33);
    auto* walk = new QHBoxLayout(PanelRouteWalk);
    walk->setContentsMargins(2, 2, 2, 2);
    const auto button = [&](const char* name, const char* key, const char* caption) {
        auto* b = new QPushButton(QString::fromStdString(window_.LanguageText("AlarmDlg", key, caption)), PanelRouteWalk);
        b->setObjectName(name);
        walk->addWidget(b);
        return b;
    };
    ButtonFirstLeg = button("ButtonFirstLeg", "4", "First");
    ButtonPrevLeg = button("ButtonPrevLeg", "5", "Prev");
    ButtonCurrentLeg = button("ButtonCurrentLeg", "6", "Zoom to route leg");
    ButtonNextLeg = button("ButtonNextLeg", "7", "Next");
    ButtonLastLeg = button("ButtonLastLeg", "8", "Last");
    ButtonCurrentLeg->setDefault(true);
    // Stays hidden until BuildResults lists a route with more than one leg.
    PanelRouteWalk->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Grid);
    column->addWidget(PanelRouteWalk);
    // Needs the grid and all five buttons to exist, since it connects to them and installs the
    // event filter on them.
    BindEvents();
    FinishAlertWindow(*this, core::FormBorderStyle::Sizeable, QSize(452, 218));
}

void TAlarmDlg::BindEvents()
{
    connect(Grid, &vcl::StringGrid::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { GridMouseDown(b, x, y); });
    Grid->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState) {
        GridDrawCell(canvas, col, row, rect);
    };
    // A QPushButton emits pressed for the left button or the keyboard but not for the right
    // button. Right clicks reach the same handlers through eventFilter.
    const auto press = [this](QPushButton* b, void (TAlarmDlg::*handler)(Qt::MouseButton)) {
        connect(b, &QPushButton::pressed, this, [this, handler] { (this->*handler)(Qt::LeftButton); });
    };
    press(ButtonFirstLeg, &TAlarmDlg::ButtonFirstLegMouseDown);
    press(ButtonPrevLeg, &TAlarmDlg::ButtonPrevLegMouseDown);
    press(ButtonCurrentLeg, &TAlarmDlg::ButtonCurrentLegMouseDown);
    press(ButtonNextLeg, &TAlarmDlg::ButtonNextLegMouseDown);
    press(ButtonLastLeg, &TAlarmDlg::ButtonLastLegMouseDown);
    // Key events are watched on the grid itself, double clicks and the wheel on its viewport, so
    // both need the filter.
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    for (QPushButton* b : {ButtonFirstLeg, ButtonPrevLeg, ButtonCurrentLeg, ButtonNextLeg, ButtonLastLeg})
        b->installEventFilter(this);
}

bool TAlarmDlg::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == Grid->viewport() && type == QEvent::MouseButtonDblClick) {
        GridDblClick();
        return true;
    }
    if (watched == Grid->viewport() && type == QEvent::Wheel) {
        // Each wheel event moves one row, whatever the size of its delta. A purely sideways turn
        // moves nothing, but is consumed as well.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta < 0) GridMouseWheelDown();
        else if (delta > 0) GridMouseWheelUp();
        return true;
    }
    if (watched == Grid && type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Acting on the release means the grid has already moved its selection on the press.
        // Releases from auto-repeat are skipped, so a held key updates the chart once, at the end.
        // Returning false lets the grid see the event too.
        if (!key->isAutoRepeat()) GridKeyUp(key->key());
        return false;
    }
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const std::pair<QPushButton*, void (TAlarmDlg::*)(Qt::MouseButton)> buttons[] = {
            {ButtonFirstLeg, &TAlarmDlg::ButtonFirstLegMouseDown},   {ButtonPrevLeg, &TAlarmDlg::ButtonPrevLegMouseDown},
            {ButtonCurrentLeg, &TAlarmDlg::ButtonCurrentLegMouseDown}, {ButtonNextLeg, &TAlarmDlg::ButtonNextLegMouseDown},
            {ButtonLastLeg, &TAlarmDlg::ButtonLastLegMouseDown}};
        for (const auto& [button, handler] : buttons)
            if (watched == button) {
                (this->*handler)(Qt::RightButton);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

// Mode 0 also yields the primary route, so the leg buttons test the mode themselves before they
// use it.
core::R_typ& TAlarmDlg::ListedRoute() const { return mode == 2 ? core::SecondaryRoute : core::PrimaryRoute; }

// Turns a grid row into an index of shownResults: row 1 gives 0. The heading and the blank row of
// an empty list give -1, which callers must test before indexing.
int TAlarmDlg::RowTag(int row) const
{
    const int tag = row - 1;
    return row >= 1 && tag < static_cast<int>(shownResults.size()) ? tag : -1;
}

// With take set, a route mode first fetches the records of a new check; otherwise the stored lists
// are shown again. The selected object, turn and leg tell FillGrid which row to select again, and
// found reports whether it was there.
void TAlarmDlg::BuildResults(bool take, const ce::GeoId* selected, std::optional<bool> selectedTurn,
                             std::optional<int32_t> selectedLeg, bool* found)
{
    shownResults.clear();
    if (found) *found = false;
    // BuildRouteResults only adds bits, so old marks would remain without this. All slots are
    // cleared, including those beyond the route's present count.
    if (mode != 0 && core::ActiveRoute)
        for (int i = 0; i < core::kRouteSlots; ++i) core::ActiveRoute->waypoints[i].checkBits = 0;
    if (mode == 1 || mode == 2) {
        chartview::DangerList& dangers = mode == 1 ? route1Dangers : route2Dangers;
        chartview::DangerList& others = mode == 1 ? route1Others : route2Others;
        int32_t& count = mode == 1 ? route1ResultCount : route2ResultCount;
        const bool view = window_.MainViewExists();
        if (take && view) {
            window_.TakeRouteCheckResults(dangers, others);
            // This may switch the highlight off, so the flags for the filter are read only after
            // it.
            if (window_.RouteHighlightFlags() != 0 && dangers.size() + others.size() > kMaxListedResults) {
                window_.TurnRouteHighlightOff();
                window_.SetDangerHighlight(0);
                window_.UpdateHighlightStatus();
                window_.ShowMessagePanel("Route contains too many danger check results, route danger highlighting",
                                         "has been turned off to avoid performance reduction.");
            }
        }
        const int32_t flags = window_.RouteHighlightFlags();
        const auto listed = [&](const chartview::TDangerObject& r) {
            // Without a view or an active highlight there is nothing to filter by, and every
            // record is listed.
            return !view || flags == 0 || window_.IsDangerResultShown(r, flags);
        };
        RouteResultBuild build = BuildRouteResults(dangers, others, ListedRoute(), window_.TurnMarkAtLegIndex(), listed,
                                                   chartview::DangerNow());
        shownResults = std::move(build.shown);
        count = build.resultCount;
        // Two waypoints make a single leg, which leaves nothing to walk through.
        if (ListedRoute().count >= 3) PanelRouteWalk->show();
    } else {
        for (const auto* list : {&ownShipList1, &ownShipList2})
            for (const chartview::TDangerObject& r : *list)
                shownResults.push_back(ShownResult{r, list == &ownShipList1, 0});
        for (size_t i = 0; i < shownResults.size(); ++i) shownResults[i].listPosition = static_cast<int32_t>(i);
        PanelRouteWalk->hide();
    }
    FillGrid(selected, found, selectedTurn, selectedLeg);
    // Only a new route check in a visible window moves the chart highlight here. The lower bound
    // of 1 keeps the heading from being picked.
    if (isVisible() && take && mode > 0) ShowResult(std::max(Grid->Row(), 1), false);
}

void TAlarmDlg::FillGrid(const ce::GeoId* selected, bool* found, std::optional<bool> selectedTurn,
                         std::optional<int32_t> selectedLeg)
{
    const int results = std::max<int>(static_cast<int>(shownResults.size()), 1);
    // Three results need 4 rows; none still needs 2, the heading and a blank row.
    const int newCount = std::max(results + 1, 2);
    // The selection moves inside the new range before the grid shrinks: row 9 becomes row 3 when 4
    // rows remain.
    if (Grid->Row() >= newCount) Grid->SetRow(newCount - 1);
    Grid->SetRowCount(newCount);
    int remembered = -1;
    if (shownResults.empty()) {
        for (int c = 0; c < 3; ++c) Grid->SetCells(c, 1, QString());
    }
    for (size_t i = 0; i < shownResults.size(); ++i) {
        const ShownResult& s = shownResults[i];
        const int row = static_cast<int>(i) + 1;
        Grid->SetCells(0, row, QString::fromStdString(ResultRowText(s, window_.ClassName(s.record.classCode))));
        Grid->SetCells(1, row, QString::fromStdString(s.record.valueText));
        Grid->SetCells(2, row, QString::fromStdString(s.record.databaseName));
        // One object can be hit by several legs, so a route refresh compares leg and turn as well.
        // The own-ship list passes neither and matches by identifier alone. If several rows match,
        // the last one is selected.
        const bool same = selected && *selected == s.record.objectId &&
                          (!selectedLeg || !selectedTurn ||
                           (s.record.legIndex == *selectedLeg && (s.record.isTurn != 0) == *selectedTurn));
        if (same) remembered = row;
    }
    if (remembered > 0) {
        Grid->SetRow(remembered);
        if (found) *found = true;
    }
    WidenDepthColumn();
    if (mode > 0) {
        const int tag = RowTag(Grid->Row());
        // The leg buttons go on from the leg of the row that is now selected.
        currentLeg = tag >= 0 ? shownResults[static_cast<size_t>(tag)].record.legIndex : -1;
    } else {
        currentLeg = -1;
        PanelRouteWalk->hide();
    }
    // After refilling, the same row number may hold another record, so a double click must not use
    // the old one.
    lastClickedRow = -1;
    ApplySchemeColours();
}

void TAlarmDlg::ApplySchemeColours()
{
    // The heading row in the scheme's plain colours too, so that it does not stay light at night.
    const RowColours colours = SchemeRowColours();
    const QColor background = colours.plainFill;
    Grid->SetFixedColor(background);
    QPalette gridPalette = Grid->palette();
    gridPalette.setColor(QPalette::Base, background);
    gridPalette.setColor(QPalette::Window, background);
    gridPalette.setColor(QPalette::ButtonText, colours.plainText);
    Grid->setPalette(gridPalette);
    // GridDrawCell fetches the row colours at each paint, so a repaint is enough to bring them up
    // to date.
    Grid->viewport()->update();
}

// A depth range ("9.1 to 10.9") is shown whole: the depth column widens to its widest value,
// taking the room from the object column, which keeps room for its names.
void TAlarmDlg::WidenDepthColumn()
{
    constexpr int kCellPadding = 8, kLeastObjectColumn = 160;
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int row = 1; row < Grid->RowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(Grid->Cells(1, row)) + kCellPadding);
    // With columns of 283 and 66, a value 100 wide moves 34 across, giving 249 and 100. A value
    // 250 wide would need 184 but gets 123, giving 160 and 189. The sum stays the same.
    const int more = std::min(widest - Grid->ColWidths(1), Grid->ColWidths(0) - kLeastObjectColumn);
    // The depth column never narrows here; a later, shorter list keeps the width.
    if (more <= 0) return;
    Grid->SetColWidths(0, Grid->ColWidths(0) - more);
    Grid->SetColWidths(1, Grid->ColWidths(1) + more);
}

void TAlarmDlg::GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    if (row == 0) return;
    const RowColours c = SchemeRowColours();
    const bool current = row == Grid->Row();
    QColor fill = current ? c.selectionFill : c.plainFill;
    QColor text = current ? c.selectionText : c.plainText;
    // The blank row of an empty list has no entry and keeps the plain or selection colours.
    if (const int tag = RowTag(row); tag >= 0) {
        const ShownResult& s = shownResults[static_cast<size_t>(tag)];
        // On the selected row the pair's text, or its background when the text is black.
        if (s.isDanger || Grid->Cells(2, row) == "---") {
            // A row with "---" in its chart column is drawn as a danger even when it comes from
            // the second list.
            fill = current ? c.selectionFill : c.dangerFill;
            text = current && c.dangerTextRef == 0 ? c.dangerFill : c.dangerText;
        } else if (!IsFailureOrClear(s.record.classCode)) {
            fill = current ? c.selectionFill : c.cautionFill;
            text = current && c.cautionTextRef == 0 ? c.cautionFill : c.cautionText;
        }
    }
    // One pixel more on each side, so that the fill also covers the edge round the cell.
    canvas.fillRect(rect.adjusted(-1, -1, 1, 1), fill);
    canvas.setPen(text);
    canvas.setFont(font());
    canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, Grid->Cells(col, row));
}

void TAlarmDlg::SetDangerObjects(chartview::DangerList& list1, chartview::DangerList& list2)
{
    // While hidden or showing a route, the window only stores the lists. The swap avoids copying
    // and hands the previous lists back to the caller.
    if (!isVisible() || mode != 0) {
        ownShipList1.swap(list1);
        ownShipList2.swap(list2);
        return;
    }
    std::optional<ce::GeoId> selected;
    // The identifier is copied out, because BuildResults clears the entry it comes from.
    if (const int tag = RowTag(Grid->Row()); tag >= 0) selected = shownResults[static_cast<size_t>(tag)].record.objectId;
    ownShipList1.swap(list1);
    ownShipList2.swap(list2);
    bool found = false;
    BuildResults(false, selected ? &*selected : nullptr, std::nullopt, std::nullopt, &found);
    // If the selected object is gone, the chart follows to the record now in that row. If it was
    // found again, the highlight is left as it is.
    if (!found && !(ownShipList1.empty() && ownShipList2.empty())) ShowResult(Grid->Row(), false);
}

void TAlarmDlg::RefreshResults()
{
    // Own-ship results are refreshed through SetDangerObjects instead.
    if (!isVisible() || mode == 0) return;
    std::optional<ce::GeoId> selected;
    int32_t leg = -1;
    bool turn = false;
    if (const int tag = RowTag(Grid->Row()); tag >= 0) {
        const chartview::TDangerObject& r = shownResults[static_cast<size_t>(tag)].record;
        selected = r.objectId;
        leg = r.legIndex;
        turn = r.isTurn != 0;
    }
    bool found = false;
    BuildResults(false, selected ? &*selected : nullptr, turn, leg, &found);
    if (!found && !shownResults.empty()) ShowResult(Grid->Row(), false);
    const int visibleRows = Grid->VisibleRowCount();
    // With top row 1, 8 visible rows and the selection at row 12, the top becomes 5, so that rows
    // 5 to 12 are in view.
    if (Grid->TopRow() + visibleRows < Grid->Row()) Grid->SetTopRow(std::max(Grid->Row() - visibleRows + 1, 1));
}

void TAlarmDlg::SwapRouteResults()
{
    route1Dangers.swap(route2Dangers);
    route1Others.swap(route2Others);
    // A visible window goes through FormShow, which rebuilds the rows from the exchanged lists
    // without fetching new ones.
    if (isVisible()) FormShow();
}

bool TAlarmDlg::HasOutdatedResultCharts() const
{
    const std::vector<const chartview::DangerList*> all{&route1Dangers, &route1Others, &route2Dangers,
                                                        &route2Others,  &ownShipList1, &ownShipList2};
    if (std::all_of(all.begin(), all.end(), [](const chartview::DangerList* l) { return l->empty(); })) return false;
    if (!window_.S63ManagerExists()) return false;
    std::vector<const chartview::DangerList*> visit;
    // Results of a route that no longer exists or has no leg do not count.
    const auto routeExists = [](const core::R_typ& r) { return r.routeId != 0 && r.count > 1; };
    if (routeExists(core::PrimaryRoute)) visit.insert(visit.end(), {&route1Dangers, &route1Others});
    if (routeExists(core::SecondaryRoute)) visit.insert(visit.end(), {&route2Dangers, &route2Others});
    visit.insert(visit.end(), {&ownShipList1, &ownShipList2});
    // A set, so that many records from one cell lead to a single query.
    std::set<std::pair<std::string, std::string>> pairs;
    for (const chartview::DangerList* list : visit) {
        for (const chartview::TDangerObject& r : *list) {
            if (r.isS63) continue;
            // A flagged data set settles the answer without a query, and is tested before the S-57
            // check so that it counts for other records too. S-63 records have already been
            // skipped.
            if (r.dataSetFlagged) return true;
            if (!r.isS57) continue;
            pairs.emplace(r.databaseName, ce::cellNameOf(r.objectId));
        }
    }
    for (const auto& [database, cell] : pairs)
        if (window_.IsCellOutdated(database, cell)) return true;
    return false;
}

void TAlarmDlg::ShowResult(int row, bool centre)
{
    // A centring pick stops the chart following own ship, whatever the row holds.
    if (centre) window_.StopFollowingOwnShip();
    if (row <= 0 || row >= Grid->RowCount()) return;
    const int tag = RowTag(row);
    if (tag < 0) return;
    // A copy, so that the result stays valid even if a call into the window rebuilds shownResults.
    const ShownResult result = shownResults[static_cast<size_t>(tag)];
    if (IsFailureOrClear(result.record.classCode)) {
        window_.ClearResultHighlight();
        return;
    }
    const std::string name = window_.ClassName(result.record.classCode);
    std::string caption;
    if (mode > 0) {
        // Leg index 2 of the first route gives "Route 1, WP 3 leg " and the class name.
        caption = "Route " + std::to_string(mode) + ", WP " + std::to_string(result.record.legIndex + 1) +
                  (result.record.isTurn ? " turn " : " leg ") + name;
    } else {
        caption = "Anti grounding check, " + name;
    }
    window_.ShowResultObject(result, centre, caption);
}

void TAlarmDlg::GoToLeg(const core::WP_typ& a, const core::WP_typ& b, bool fit, bool follow)
{
    if (!window_.MainViewExists()) return;
    window_.ShowRouteSegment(ce::GeoPoint{a.lon, a.lat}, ce::GeoPoint{b.lon, b.lat}, fit);
    // The "Zoom to route leg" button passes false, so it moves the chart and leaves the selected
    // row alone.
    if (follow) SyncSelectionToLeg();
}

void TAlarmDlg::SyncSelectionToLeg()
{
    if (Grid->RowCount() < 2) return;
    int row = Grid->Row();
    for (int r = 1; r < Grid->RowCount(); ++r) {
        const int tag = RowTag(r);
        // Relies on the rows being sorted by leg. With legs 0, 0, 3 and 5 and currentLeg 1, row 3
        // is chosen, the first at or after the leg. If there is none, the selection stays.
        if (tag >= 0 && shownResults[static_cast<size_t>(tag)].record.legIndex >= currentLeg) {
            row = r;
            break;
        }
    }
    Grid->SetRow(row);
    Grid->SetTopRow(row);
    ShowResult(row, false);
    // The waypoint table is moved only when the listed route is the active one.
    if (mode > 0 && currentLeg >= 0 && core::ActiveRoute == &ListedRoute()) window_.FollowLegInWaypointTable(currentLeg);
}

void TAlarmDlg::GridMouseDown(Qt::MouseButton button, int x, int y)
{
    window_.RegisterOperatorActivity();
    int col = -1, row = -1;
    if (!Grid->MouseToCell(QPoint(x, y), col, row)) return;
    if (row == 0) {
        // Otherwise a double click on the heading would centre the chart on the row clicked before
        // it.
        lastClickedRow = -1;
        return;
    }
    lastClickedRow = row;
    const bool centre = button == Qt::RightButton;
    // A right click selects its row here first, because ShowResult works on the grid's current
    // row.
    if (centre) Grid->SetRow(row);
    ShowResult(Grid->Row(), centre);
    FollowShownLeg();
}

// Keeps Prev and Next starting from the selected result; without it they would step from the leg
// walked to last.
void TAlarmDlg::FollowShownLeg()
{
    if (mode > 0)
        if (const int tag = RowTag(Grid->Row()); tag >= 0) currentLeg = shownResults[static_cast<size_t>(tag)].record.legIndex;
}

void TAlarmDlg::GridDblClick()
{
    if (lastClickedRow != -1 && lastClickedRow < Grid->RowCount()) ShowResult(lastClickedRow, true);
}

void TAlarmDlg::GridKeyUp(int key)
{
    // Enter centres the chart on the result; other keys just show the row the selection has
    // reached.
    ShowResult(Grid->Row(), key == Qt::Key_Return || key == Qt::Key_Enter);
    FollowShownLeg();
}

void TAlarmDlg::GridMouseWheelDown()
{
    const int row = Grid->Row();
    if (row >= Grid->RowCount() - 1) return;
    // ShowResult gets the target row directly, but FollowShownLeg reads the grid's current row and
    // so must come after SetRow.
    ShowResult(row + 1, false);
    Grid->SetRow(row + 1);
    FollowShownLeg();
}

void TAlarmDlg::GridMouseWheelUp()
{
    const int row = Grid->Row();
    // Row 1 is the first result, so from there the wheel goes no further up.
    if (row < 2) return;
    ShowResult(row - 1, false);
    Grid->SetRow(row - 1);
    FollowShownLeg();
}

void TAlarmDlg::ButtonFirstLegMouseDown(Qt::MouseButton button)
{
    const core::R_typ& r = ListedRoute();
    if (mode == 0 || r.count < 2) return;
    currentLeg = 0;
    // The left button asks for the leg to be fitted into the view, the right one does not; the
    // other leg buttons do the same.
    GoToLeg(r.waypoints[0], r.waypoints[1], button != Qt::RightButton, true);
}

void TAlarmDlg::ButtonPrevLegMouseDown(Qt::MouseButton button)
{
    const core::R_typ& r = ListedRoute();
    if (mode == 0 || currentLeg < 1) return;
    --currentLeg;
    // The route may have become shorter since currentLeg was set. The leg still steps back, but
    // the chart moves only when both its waypoints exist.
    if (currentLeg + 1 < r.count)
        GoToLeg(r.waypoints[currentLeg], r.waypoints[currentLeg + 1], button != Qt::RightButton, true);
}

void TAlarmDlg::ButtonCurrentLegMouseDown(Qt::MouseButton button)
{
    const core::R_typ& r = ListedRoute();
    if (mode == 0 || currentLeg < 0 || currentLeg + 1 >= r.count) return;
    GoToLeg(r.waypoints[currentLeg], r.waypoints[currentLeg + 1], button != Qt::RightButton, false);
}

void TAlarmDlg::ButtonNextLegMouseDown(Qt::MouseButton button)
{
    const core::R_typ& r = ListedRoute();
    // Leg n runs from waypoint n to n + 1, so a route of 5 ends with leg 3, where this stops. From
    // -1, no leg yet, it goes to leg 0.
    if (mode == 0 || currentLeg + 2 >= r.count) return;
    ++currentLeg;
    GoToLeg(r.waypoints[currentLeg], r.waypoints[currentLeg + 1], button != Qt::RightButton, true);
}

void TAlarmDlg::ButtonLastLegMouseDown(Qt::MouseButton button)
{
    const core::R_typ& r = ListedRoute();
    if (mode == 0 || r.count < 2) return;
    currentLeg = r.count - 2;
    GoToLeg(r.waypoints[r.count - 2], r.waypoints[r.count - 1], button != Qt::RightButton, true);
}

void TAlarmDlg::PlaceAboveWaypointWindow()
{
    const int waypoint = window_.WaypointWindowHeight().value_or(0);
    // A main window 1000 high, this window 218 and a waypoint window 150 give a top edge at 632;
    // without the waypoint window it is 782.
    move(x(), window_.MainWindowHeight() - height() - waypoint);
}

void TAlarmDlg::FormShow()
{
    if (!window_.MainViewExists()) return;
    window_.HideLegendAndForgetChartQuery();
    if (window_.AlertListVisible()) window_.HideAlertList();
    PlaceAboveWaypointWindow();
    const bool radar = window_.RadarOverlayOn();
    if (mode > 0) {
        setWindowTitle(QString::fromStdString(window_.LanguageText("AuxText", "15", "!")));
        window_.BeginViewUpdate();
        window_.SetDangerHighlight(window_.RouteHighlightFlags());
        window_.SetDangerHighlightOptions(!radar, false);
        window_.EndViewUpdate();
        // Rebuilt without fetching: showing the window displays the results already stored.
        BuildResults(false);
        // The leg whose midpoint lies nearest to the chart centre.
        const core::R_typ& r = ListedRoute();
        // Replaces the leg that FillGrid took from the selected row. Without a chart centre that
        // leg is kept.
        if (const std::optional<ce::GeoPoint> centre = window_.ChartCentre()) {
            double nearest = kNoLegYet;
            for (int i = 0; i + 1 < r.count; ++i) {
                const core::WP_typ &a = r.waypoints[i], &b = r.waypoints[i + 1];
                const ce::GeoPoint mid{a.lon + (b.lon - a.lon) / 2, (a.lat + b.lat) / 2};
                double distance = 0, bearing = 0;
                core::RhumbLineDistBrg(distance, bearing, mid, *centre);
                // With equal distances the earlier leg wins.
                if (distance < nearest) {
                    nearest = distance;
                    currentLeg = i;
                }
            }
        }
        // Comes after the search, so that the grid starts at the results of the leg in view.
        SyncSelectionToLeg();
    } else {
        setWindowTitle(QString::fromStdString(window_.LanguageText("AuxText", "14", "!")));
        BuildResults(false);
        window_.BeginViewUpdate();
        // Shows the first own-ship result at once. With an empty list row 1 has no entry, and the
        // call changes nothing.
        ShowResult(1, false);
        window_.SetDangerHighlightOptions(false, !radar);
        window_.EndViewUpdate();
    }
    window_.LayoutPanels();
    window_.UpdateHighlightStatus();
}

void TAlarmDlg::FormHide()
{
    const bool radar = window_.RadarOverlayOn();
    window_.BeginViewUpdate();
    // The second option stays on only while the alert list is visible and the radar overlay is
    // off.
    window_.SetDangerHighlightOptions(false, !radar && window_.AlertListVisible());
    window_.ClearResultHighlight();
    if (window_.CourseDeviationPanelVisible()) window_.SetDangerHighlight(0);
    window_.EndViewUpdate();
    window_.ReleaseAlertAndRouteDangerButtons();
    window_.RequestOverlayRepaint();
    window_.LayoutPanels();
    window_.UpdateHighlightStatus();
}

void TAlarmDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window.
    // They must not rebuild the list and move the selection.
    if (!event->spontaneous()) FormShow();
}

void TAlarmDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The same test as in showEvent, so that minimising does not clear the highlight.
    if (!event->spontaneous()) FormHide();
}

}  // namespace korvan::alerts
