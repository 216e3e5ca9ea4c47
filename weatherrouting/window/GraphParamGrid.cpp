// The graph page's parameter grid: one row per weather parameter of the selected route slot,
// its tick showing or hiding its series, its legends and its values under the graph's cursor;
// "(Rel.Dir)" and "(Periods)" switch ship-relative directions and wave periods. Moving over
// the graph also marks both routes' positions at the cursor's time on the chart.

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Trace.h"
#include "weather/VariantTime.h"
#include "weather/window/graph/GridCheckBoxes.h"
#include "weather/window/graph/ParamGridCells.h"
#include "weatherrouting/DateTimeText.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/CursorTexts.h"
#include "weatherrouting/window/RoutingWindowNeeds.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::weatherrouting {

namespace {

using ce::weather::IWeatherGraph;
using ce::weather::SeriesKey;
using weather::TWGraphParam;

// The names double as the marks of the toggle rows: IsToggle, the click handler and the cursor
// read-out compare against them, so the rows must be made with these constants.
constexpr const char* kRelDir = "(Rel.Dir)";
constexpr const char* kPeriods = "(Periods)";
// While external video is shown, this is the one key that does not bring the monitor input back.
constexpr char16_t kVideoKey = 0x91;
// A cursor time above this counts as no time and empties the value column.
constexpr double kNoGraphTime = 1.797693134862316e300;
constexpr int kValueColumnWidth = 88, kPeriodsWidening = 20, kRelDirWidening = 25;
constexpr int kNameColumnWidth = 80, kNameColumnFitWidening = 17;

// Column 0 as designed, wider where a name in the grid's font does not fit behind its tick box.
int NameColumnWidth(const vcl::StringGrid& grid, const std::vector<weather::TWGraphParam>& params)
{
    // With a 16 pixel indicator the box takes 22. A name of 70 pixels then needs 22 + 70 + 4 = 96
    // and widens the column, while one of 40 needs 66 and leaves it at 80.
    constexpr int kBoxMargins = 2 + 4, kTextMargin = 4;
    const QFontMetrics metrics(grid.font());
    const int box = grid.style()->pixelMetric(QStyle::PM_IndicatorWidth) + kBoxMargins;
    int width = kNameColumnWidth;
    for (const weather::TWGraphParam& p : params)
        width = std::max(width, box + metrics.horizontalAdvance(QString::fromStdString(p.Name)) + kTextMargin);
    return width;
}

// How a parameter type becomes a row. The order of the series matters: the cursor read-out takes
// the first as the main value, the second as the direction and, for waves, the third as the
// period.
struct RowRule {
    int32_t type;
    const char* name;
    // How many entries of `series` are filled; those after it must not be used.
    int32_t curves;
    SeriesKey series[3];
    // Ticked again at each rebuild, even if the user had cleared the tick.
    bool alwaysTicked;
};
// The rows by the routing manager's parameter type; other types have none.
constexpr RowRule kRows[] = {
    {kParamPressure, "Pressure", 1, {{1, 5}}, false},
    {kParamWind, "Wind", 2, {{4, 15}, {4, 14}}, true},
    {kParamCurrent, "Current", 2, {{5, 15}, {5, 14}}, false},
    {kParamRainSnow, "Rain/Snow", 1, {{6, 18}}, false},
    {kParamSwellWaves, "Swell Waves", 3, {{8, 25}, {8, 24}, {8, 28}}, false},
    {kParamTotalWaves, "Total Waves", 3, {{10, 25}, {10, 24}, {10, 28}}, true},
};
// Every series the grid switches, hidden before the ticked rows show theirs.
// The sea temperature (13, 11) has no row: hidden with the others, it is never shown, so that the
// graph has no temperature axis without a temperature row.
constexpr SeriesKey kSwitchedSeries[] = {{1, 5},   {4, 15},  {4, 14},  {5, 15}, {5, 14}, {6, 18}, {10, 25}, {10, 24},
                                         {10, 28}, {8, 25},  {8, 24},  {8, 28}, {9, 25}, {9, 24}, {9, 28}, {13, 11}};
// Not among the switched series: ApplyGraphVisibility turns it on each time, and no row controls
// it.
constexpr SeriesKey kAlarmZoneSeries{15, 38};

bool IsToggle(const TWGraphParam& p) { return p.Name == kRelDir || p.Name == kPeriods; }
// Class 9 counts as waves too, although no row uses it; its series are among those hidden.
bool IsWaves(int32_t cls) { return cls >= 8 && cls <= 10; }

// Null for a type without a row; otherwise a pointer into the constant table, valid for the whole
// run.
const RowRule* RuleOf(int32_t type)
{
    for (const RowRule& rule : kRows)
        if (rule.type == type) return &rule;
    return nullptr;
}

TWGraphParam ToggleRow(const char* name, bool ticked)
{
    // Only the name and tick are set; a toggle has no series of its own.
    TWGraphParam row;
    row.Name = name;
    row.Shown = ticked;
    return row;
}

}  // namespace

// Rebuilds the rows in the manager's order of parameters, then adds the toggles. Without
// parameters the rows stay as they were. FillParamsGrid must follow, since grid row i stands for
// GraphParams[i].
void TSWRoutingDlg::BuildGraphParams()
{
    const SWRoutingManager* manager = Manager();
    const std::vector<weather::TWParam>* params = manager ? manager->GetSelectedParams() : nullptr;
    if (!params || params->empty()) return;
    // Ticks are gathered by class before the list is cleared, so they outlast a change of route: a
    // ticked Pressure row (class 1) returns ticked, while a Rain/Snow row that was not there
    // before starts without a tick.
    std::vector<int32_t> tickedClasses;
    for (const TWGraphParam& p : GraphParams)
        if (p.Shown && !IsToggle(p) && p.CurveCount >= 1) tickedClasses.push_back(p.Class1);
    GraphParams.clear();
    bool wind = false, waves = false;
    for (const weather::TWParam& param : *params) {
        const RowRule* rule = RuleOf(param.Type);
        if (!rule) continue;
        TWGraphParam row;
        row.Name = rule->name;
        row.CurveCount = rule->curves;
        // A key is a pair, spread over the two fields; the fields of curves the row lacks keep
        // their defaults.
        std::tie(row.Class1, row.Attribute1) = rule->series[0];
        if (rule->curves >= 2) std::tie(row.Class2, row.Attribute2) = rule->series[1];
        if (rule->curves >= 3) std::tie(row.Class3, row.Attribute3) = rule->series[2];
        int32_t unit = 0;
        SWRoutingManager::GetDefaultUnit(param.Type, &unit);
        row.UnitName = SWRoutingManager::GetUnitName(unit, true);
        row.Shown = rule->alwaysTicked || std::find(tickedClasses.begin(), tickedClasses.end(), row.Class1) != tickedClasses.end();
        wind = wind || param.Type == kParamWind;
        waves = waves || param.Type == kParamSwellWaves || param.Type == kParamTotalWaves;
        GraphParams.push_back(row);
    }
    // "(Periods)" has to come last: ApplyGraphVisibility, the cell drawing and the cursor read-out
    // look for its tick in the last row.
    if (wind) GraphParams.push_back(ToggleRow(kRelDir, RelDirShown));
    if (waves) GraphParams.push_back(ToggleRow(kPeriods, PeriodsShown));
}

void TSWRoutingDlg::FillParamsGrid()
{
    // The one row left has no tick box, so clicks and the space bar find nothing to toggle.
    if (GraphParams.empty()) {
        sgParams->SetRowCount(1);
        weather::SetGridCellCheckBox(*sgParams, 0, 0, 0, 0);
        sgParams->SetCells(0, 0, "No Data!");
        sgParams->SetCells(1, 0, "");
        sgParams->SetCells(2, 0, "");
        return;
    }
    const int names = NameColumnWidth(*sgParams, GraphParams);
    // Kept so that a later click can work out the panel's width without measuring the names again;
    // names needing 96 pixels give 16.
    paramNamesWidening_ = names - kNameColumnWidth;
    sgParams->SetColWidths(0, names);
    sgParams->SetColWidths(1, 50);
    const int widening = (PeriodsShown ? kPeriodsWidening : 0) + (RelDirShown ? kPeriodsWidening : 0);
    sgParams->SetColWidths(2, kValueColumnWidth + widening);
    PanelGraphLegend->setFixedWidth(kGraphLegendWidth + paramNamesWidening_ + widening);
    sgParams->SetRowCount(int(GraphParams.size()));
    for (int i = 0; i < int(GraphParams.size()); ++i) {
        weather::SetGridCellCheckBox(*sgParams, 0, i, 1, GraphParams[i].Shown ? 1 : 0);
        sgParams->SetCells(0, i, QString::fromStdString(GraphParams[i].Name));
        sgParams->SetCells(1, i, "");
        sgParams->SetCells(2, i, "");
    }
    // Asked only after the row count is set, since the answer depends on it. When the rows all
    // fit, the name column takes the extra width.
    if (sgParams->VisibleRowCount() >= sgParams->RowCount()) sgParams->SetColWidths(0, names + kNameColumnFitWidening);
}

// Brings the graph's curves in line with the ticks. Hiding all switched series first means that a
// curve whose row has gone with the last route does not stay on the graph. Series property 0 is
// the one that shows or hides.
void TSWRoutingDlg::ApplyGraphVisibility()
{
    const SWRoutingManager* manager = Manager();
    IWeatherGraph* graph = GraphInterface();
    if (!manager || !manager->HasRouteData(SelectedSlot) || !graph) return;
    for (const SeriesKey& s : kSwitchedSeries) graph->set_TimeSeriesProperty(s.first, s.second, 0, win::Variant(false));
    graph->set_TimeSeriesProperty(kAlarmZoneSeries.first, kAlarmZoneSeries.second, 0, win::Variant(true));
    if (!GraphParams.empty()) {
        // Reading the last row is enough: BuildGraphParams puts "(Periods)" there whenever a wave
        // row exists, and without wave rows the value is not used.
        const bool periods = GraphParams.back().Shown;
        // The last row is a toggle row whenever wind or waves are loaded; a weather parameter
        // that ends the list (no wind, no waves) is shown as its tick says.
        const size_t rows = IsToggle(GraphParams.back()) ? GraphParams.size() - 1 : GraphParams.size();
        for (size_t i = 0; i < rows; ++i) {
            const TWGraphParam& p = GraphParams[i];
            // With wind and waves both loaded, "(Rel.Dir)" is next to last and still inside the
            // loop, so toggles are tested for here as well.
            if (!p.Shown || IsToggle(p)) continue;
            if (p.CurveCount >= 1) graph->set_TimeSeriesProperty(p.Class1, p.Attribute1, 0, win::Variant(true));
            if (p.CurveCount >= 2) graph->set_TimeSeriesProperty(p.Class2, p.Attribute2, 0, win::Variant(true));
            // A wave period needs two ticks: with Total Waves ticked and "(Periods)" not, (10, 25)
            // and (10, 24) are shown and (10, 28) stays hidden.
            if (p.CurveCount == 3 && (!IsWaves(p.Class3) || periods))
                graph->set_TimeSeriesProperty(p.Class3, p.Attribute3, 0, win::Variant(true));
        }
    }
    graph->Repaint();
}

// Paints a cell completely, as the grid's default drawing is off: background, bottom line, then
// legends or text, and the focus last so that it lies on top. The painter's state is saved and put
// back because font and pen are changed.
void TSWRoutingDlg::sgParamsDrawCell(QPainter& canvas, int col, int row, const QRect& rect, const vcl::GridDrawState& state)
{
    canvas.save();
    canvas.setFont(sgParams->font());
    canvas.fillRect(rect, sgParams->CellColor());
    // Horizontal grid lines only.
    canvas.setPen(sgParams->palette().color(QPalette::Mid));
    canvas.drawLine(rect.bottomLeft(), rect.bottomRight());
    // Null for the "No Data!" row, when the list is empty; the calls of back() below are reached
    // only with a row.
    const TWGraphParam* param = row >= 0 && row < int(GraphParams.size()) ? &GraphParams[row] : nullptr;
    const QColor text = sgParams->palette().color(QPalette::Text);
    if (col == 1 && param) {
        IWeatherGraph* graph = GraphInterface();
        const bool periods = GraphParams.back().Shown && IsToggle(GraphParams.back());
        // The last row has legends only if it is a weather parameter and not a toggle.
        const bool legendRow = row + 1 < int(GraphParams.size()) || !IsToggle(GraphParams.back());
        if (graph && legendRow) weather::DrawRowLegends(*graph, canvas, *param, rect, periods);
    } else {
        int textLeft = rect.left() + 2;
        // The text begins where the box ends, or at the cell's edge when there is no box.
        if (weather::IsGridCellCheckable(*sgParams, col, row))
            textLeft = weather::DrawCellCheckBox(*sgParams, canvas, rect, weather::IsGridCellChecked(*sgParams, col, row));
        // The flags come from the last cursor position. Columns 0 and 2 both pass here, so the
        // name and the value take the warning colour together. Swell waves have no such mark.
        const bool overLimit = param && ((WindOverLimit && param->Class1 == kParamWind && param->CurveCount > 0) ||
                                         (WaveOverLimit && param->Class1 == kParamTotalWaves && param->CurveCount > 0));
        canvas.setPen(overLimit ? core::ToQColor(core::CurrentColours().WarningText) : text);
        canvas.drawText(QRect(textLeft + 2, rect.top(), rect.right() - textLeft - 2, rect.height()),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, sgParams->Cells(col, row));
    }
    if (state.focused) weather::DrawCellFocus(*sgParams, canvas, rect);
    canvas.restore();
}

// Toggles the tick of the clicked cell and carries it over to GraphParams, from which the curves
// and the widths follow. Clicks outside a cell with a tick box do nothing.
void TSWRoutingDlg::sgParamsMouseDown(Qt::MouseButton, int x, int y)
{
    int col = -1, row = -1;
    if (!weather::GridCellAtPoint(*sgParams, x, y, col, row) || !weather::IsGridCellCheckable(*sgParams, col, row)) return;
    const bool ticked = weather::ToggleGridCellChecked(*sgParams, col, row);
    // The grid can hold a row the list does not have; its tick changes but has no effect here.
    if (row >= int(GraphParams.size())) return;
    TWGraphParam& p = GraphParams[row];
    // Must be set before ApplyGraphVisibility, which reads the ticks from the list and not from
    // the grid.
    p.Shown = ticked;
    ApplyGraphVisibility();
    // With both toggles ticked this is 20 + 25 = 45: the value column becomes 88 + 45 = 133 and
    // the panel grows by the same 45, so the other columns keep their room.
    int widening = 0;
    for (const TWGraphParam& each : GraphParams)
        if (each.Shown) widening += each.Name == kPeriods ? kPeriodsWidening : each.Name == kRelDir ? kRelDirWidening : 0;
    PanelGraphLegend->setFixedWidth(kGraphLegendWidth + paramNamesWidening_ + widening);
    sgParams->SetColWidths(2, kValueColumnWidth + widening);
    if (p.Name == kPeriods) {
        PeriodsShown = ticked;
        sgParams->viewport()->update();
    } else if (p.Name == kRelDir) {
        // Set before the reload, because LoadGraphData passes it to the manager to get the
        // directions.
        RelDirShown = ticked;
        LoadGraphData();
    }
}

void TSWRoutingDlg::sgParamsKeyPress(char16_t& key)
{
    MainWindowForRoutingWindow* main = MainWindow();
    // While external video is shown, keys serve only to leave it; no tick changes, not even with
    // the space bar.
    if (main && main->ExternalVideoShown()) {
        if (key != kVideoKey) main->RestoreMonitorInput();
        return;
    }
    if (key != u' ') return;
    const int col = sgParams->Col(), row = sgParams->Row();
    // Boxes exist in column 0 only, so the space bar needs the current cell to be there.
    if (!weather::IsGridCellCheckable(*sgParams, col, row)) return;
    const bool ticked = weather::ToggleGridCellChecked(*sgParams, col, row);
    if (row >= int(GraphParams.size())) return;
    GraphParams[row].Shown = ticked;
    ApplyGraphVisibility();
}

// Called by the graph with the time under the mouse. Converts it, marks the routes on the chart,
// then fills the value column row by row. A row whose value cannot be read keeps its last text,
// while a value that stands for no data empties the cell.
void TSWRoutingDlg::CMapWeatherGraphMouseAction(double variantTime)
{
    const SWRoutingManager* manager = Manager();
    if (!manager) return;
    const int rows = sgParams->RowCount();
    if (variantTime > kNoGraphTime) {
        for (int r = 0; r < rows; ++r) sgParams->SetCells(2, r, "");
        return;
    }
    IWeatherGraph* graph = GraphInterface();
    // Rows and parameters may differ by one; a larger gap means that the grid does not match the
    // list, and nothing is written.
    if (!graph || GraphParams.empty() || int(GraphParams.size()) < rows - 1) return;
    try {
        // The conversion can throw for a time out of range; that is logged and the read-out left
        // as it was, so no exception reaches the graph's callback.
        CursorTime = weather::VariantTimeToDateTime(variantTime);
    } catch (const std::range_error& e) {
        win::LogError("TSWRoutingDlg::CMapWeatherGraphMouseAction", e.what());
        return;
    }
    if (CursorTime > 0) MarkRoutesAtTime(CursorTime);
    lblGraphTitle->setText(QString::fromStdString(ShortDateShortTime(CursorTime)));
    // The small margin makes a value at the limit count as over it: with a limit of 20, 20.0 is
    // above 19.99 and is marked, 19.98 is not.
    const double windLimit = manager->GetWindLimit() - 0.01, waveLimit = manager->GetWaveLimit() - 0.01;
    const int mode = manager->GetRelativeDirectionMode();
    // The name is tested too, since with wind and no waves the last row is "(Rel.Dir)".
    const bool periods = IsToggle(GraphParams.back()) && GraphParams.back().Name == kPeriods && GraphParams.back().Shown;
    for (int r = 0; r < rows && r < int(GraphParams.size()); ++r) {
        const TWGraphParam& p = GraphParams[r];
        const QString label = sgParams->Cells(0, r);
        if (p.CurveCount == 0 || label == kPeriods || label == kRelDir) continue;
        double value = 0;
        if (graph->get_ValueUnderCursor(p.Class1, p.Attribute1, value) < 0) continue;
        if (p.Class1 == kParamWind) WindOverLimit = value > windLimit;
        if (p.Class1 == kParamTotalWaves) WaveOverLimit = value > waveLimit;
        const std::optional<std::string> format = weather::SeriesNumberFormat(*graph, p.Class1, p.Attribute1);
        if (!format) continue;
        if (!IsCursorValue(value)) {
            sgParams->SetCells(2, r, "");
            continue;
        }
        std::string text = CursorValueText(p.Class1, *format, value, p.UnitName);
        // Captures the text by reference, so it writes whatever has been added up to the call,
        // both on the early way out and at the end of the row.
        const auto cellEnds = [&] { sgParams->SetCells(2, r, QString::fromStdString(text)); };
        if (periods && IsWaves(p.Class1)) {
            double period = 0;
            const std::optional<std::string> periodFormat =
                graph->get_ValueUnderCursor(p.Class3, p.Attribute3, period) < 0
                    ? std::nullopt
                    : weather::SeriesNumberFormat(*graph, p.Class1, p.Attribute1);
            // Without a period the cell ends with the main value alone.
            if (!periodFormat) {
                cellEnds();
                continue;
            }
            if (IsCursorValue(period)) text += "  " + CursorPeriodText(*periodFormat, period);
        }
        // Attributes 14 and 24 are the direction series of wind, current and waves. In mode 2 a
        // direction of 45 adds " 45° S" behind the value.
        if (RelDirShown && p.CurveCount >= 2 && (p.Attribute2 == 14 || p.Attribute2 == 24)) {
            double direction = 0;
            if (graph->get_ValueUnderCursor(p.Class2, p.Attribute2, direction) >= 0)
                if (const std::optional<std::string> d = CursorDirectionText(p.Class1, direction, mode)) text += "  " + *d;
        }
        cellEnds();
    }
    // Setting the values is not enough: the names in column 0 change colour with the limit flags
    // as well, so the whole grid is drawn again.
    sgParams->viewport()->update();
}

// Takes the converted time, not the graph's variant time. Both routes go out in one call, and a
// route without a position is passed as empty.
void TSWRoutingDlg::MarkRoutesAtTime(double dateTime)
{
    const SWRoutingManager* manager = Manager();
    MainWindowForRoutingWindow* main = MainWindow();
    if (!manager || !main) return;
    const auto at = [&](int slot, const core::R_typ& route) -> std::optional<ce::GeoPoint> {
        ce::GeoPoint position{};
        // Tested from left to right: a position is asked for only when the slot has a route and
        // data, and a refused position also gives none.
        if (route.routeId == 0 || !manager->HasRouteData(slot) || !manager->GetPositionAtTime(slot, &position, dateTime))
            return std::nullopt;
        return position;
    };
    main->MarkRoutePositions(at(1, core::PrimaryRoute), at(2, core::SecondaryRoute));
}

}  // namespace korvan::weatherrouting
