// The graph page's parameter grid: one row per graph parameter of the loaded forecast with its
// check box (the parameter's curves on or off), its legend samples and its values under the
// graph's cursor or at the chart cursor; "(Rel.Dir)" and "(Periods)" switch relative
// directions and the wave periods.

#include <QApplication>
#include <QPainter>

#include <cmath>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "platform/vcl/StringGrid.h"
#include "sentences/input/InputReading.h"
#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherWindowNeeds.h"
#include "weather/window/graph/GridCheckBoxes.h"
#include "weather/window/graph/ParamGridCells.h"

namespace korvan::weather {

namespace {

using namespace ce::weather;

// Cursor readings from the graph count as present when they lie strictly between minus and plus
// this number.
constexpr double kNoValue = 1e10;
// A time or chart value above this means there is none; the largest double, about 1.8e308, is
// above it.
constexpr double kNoChartValue = 1.797693134862316e300;
constexpr const char* kRelDir = "(Rel.Dir)";
constexpr const char* kPeriods = "(Periods)";
constexpr char16_t kVideoKey = 0x91;

// What a weather class gets as its grid row. The series stand in a fixed order that the drawing
// and the value texts rely on: main series, direction, wave period. Entries past `curves` are not
// read.
struct RowRule {
    int32_t cls;
    const char* name;
    int32_t curves;
    SeriesKey series[3];
    bool alwaysShown;
};
// The name "Alarm Zone" is also compared in sgParamsDrawCell to pick that row's colours, so both
// places have to change together.
constexpr RowRule kRows[] = {
    {1, "Pressure", 1, {{1, 5}}, false},
    {3, "Temp.", 1, {{3, 11}}, false},
    {4, "Wind", 2, {{4, 15}, {4, 14}}, true},
    {5, "Current", 2, {{5, 15}, {5, 14}}, false},
    {6, "Rain/Snow", 1, {{6, 18}}, false},
    {8, "Swell Waves", 3, {{8, 25}, {8, 24}, {8, 28}}, false},
    {10, "Total Waves", 3, {{10, 25}, {10, 24}, {10, 28}}, true},
    {11, "Dew Point", 1, {{11, 11}}, false},
    {12, "Cloud Cover", 1, {{12, 32}}, false},
    {14, "Water Level", 1, {{14, 35}}, false},
    {15, "Alarm Zone", 1, {{15, 38}}, true},
};
// Has to hold each series named in kRows: ApplyCurveVisibility switches off what is listed here,
// so a series missing from it would stay visible after its row is unticked.
constexpr SeriesKey kGraphSeries[] = {{1, 5},  {3, 11},  {4, 15},  {4, 14},  {5, 15},  {5, 14},  {6, 18},  {10, 25}, {10, 24},
                                      {10, 28}, {8, 25}, {8, 24}, {8, 28}, {11, 11}, {12, 32}, {14, 35}, {15, 38}};

bool IsPseudo(const TWGraphParam& p) { return p.Name == kRelDir || p.Name == kPeriods; }
bool IsWaves(int32_t cls) { return cls == 8 || cls == 10; }

// The alarm zone's text of a verdict; none leaves the cell as it is.
std::optional<QString> AlarmText(double v)
{
    // The ranges are half open: 2.5 is "Alarm", 3 is "Cyclone!". The empty text for 1 to under 2
    // is an answer that blanks the cell, while 4 and above, and NaN, fall through to none.
    if (v < 1) return QString("Unknown");
    if (v < 2) return QString();
    if (v < 3) return QString("Alarm");
    if (v < 4) return QString("Cyclone!");
    return std::nullopt;
}

// The format has to take a double first and a text second; asprintf reads both the format and the
// unit as UTF-8.
QString Formatted(const std::string& format, double v, const std::string& unit)
{
    return QString::asprintf(format.c_str(), v, unit.c_str());
}

QString Formatted(const std::string& format, double v) { return QString::asprintf(format.c_str(), v); }

}  // namespace

// Rebuilds GraphParams in the order of LoadedParams and carries ticks over by weather class.
// Without loaded data it returns early and the old rows stay. The grid is not touched, so
// FillParamGrid has to follow to keep grid rows and list entries in step.
void TWeatherDlg2::BuildGraphParams()
{
    WeatherManager2* manager = WeatherManagerInstance;
    if (!manager || !manager->IsDataLoaded() || LoadedParams.empty()) return;
    std::vector<TWGraphParam> kept;
    // Ticked rows are copied out before the list is cleared. Switch rows are left out, so their
    // ticks do not pass into the new list.
    for (const TWGraphParam& p : GraphParams)
        if (p.Shown && !IsPseudo(p)) kept.push_back(p);
    GraphParams.clear();
    bool wind = false, waves = false;
    for (const TWParam& param : LoadedParams) {
        const int32_t c = param.Type;
        const RowRule* rule = nullptr;
        for (const RowRule& r : kRows)
            if (r.cls == c) rule = &r;
        // A class without a rule gets no row, though the forecast holds it.
        if (!rule) continue;
        TWGraphParam row;
        for (const TWGraphParam& k : kept)
            if (k.CurveCount >= 1 && k.Class1 == c && k.Shown) row.Shown = true;
        int32_t unit = 0;
        manager->GetUnits(c, &unit);
        row.UnitName = TWAlarmCondition::GetUnitName(unit, true);
        row.Name = rule->name;
        row.CurveCount = rule->curves;
        std::tie(row.Class1, row.Attribute1) = rule->series[0];
        if (rule->curves >= 2) std::tie(row.Class2, row.Attribute2) = rule->series[1];
        if (rule->curves >= 3) std::tie(row.Class3, row.Attribute3) = rule->series[2];
        // Wind, total waves and the alarm zone come back ticked on each rebuild, even when they
        // were unticked before it.
        if (rule->alwaysShown) row.Shown = true;
        wind = wind || c == 4;
        waves = waves || IsWaves(c);
        GraphParams.push_back(row);
    }
    // The switch rows go last, "(Periods)" after "(Rel.Dir)", because the period tick is read from
    // GraphParams.back() elsewhere. With wind but no waves the last row is "(Rel.Dir)", which is
    // why some readers of back() test its name or the row's class too.
    if (wind) GraphParams.push_back({.Name = kRelDir});
    if (waves) GraphParams.push_back({.Name = kPeriods});
}

void TWeatherDlg2::FillParamGrid()
{
    if (GraphParams.empty()) {
        // Taking the check box away makes the mouse and key handlers ignore the "No Data!" row.
        SetGridCellCheckBox(*sgParams, 0, 0, 0, 0);
        sgParams->SetRowCount(1);
        sgParams->SetCells(0, 0, "No Data!");
        sgParams->SetCells(1, 0, "");
        sgParams->SetCells(2, 0, "");
        return;
    }
    sgParams->SetColWidths(0, 80);
    sgParams->SetColWidths(1, 50);
    sgParams->SetColWidths(2, 88);
    sgParams->SetRowCount(int(GraphParams.size()));
    for (int i = 0; i < int(GraphParams.size()); ++i) {
        // Switch rows get a check box as well; it is what the user clicks to turn them.
        SetGridCellCheckBox(*sgParams, 0, i, 1, GraphParams[i].Shown ? 1 : 0);
        sgParams->SetCells(0, i, QString::fromStdString(GraphParams[i].Name));
        sgParams->SetCells(1, i, "");
        sgParams->SetCells(2, i, "");
    }
    // When all rows fit, no scroll bar is needed and its 17 pixels go to the names: 97 + 50 + 88
    // is 235, which with the margins of 4 fills the panel's 239.
    if (sgParams->VisibleRowCount() >= sgParams->RowCount()) sgParams->SetColWidths(0, 80 + 17);
}

// Switches every listed series off and then the ticked rows' series on, so a parameter that has
// left the list cannot keep its curve. Property 0 is the series' visibility. With total waves
// ticked and the periods off, 10/25 and 10/24 show and 10/28 stays hidden. One repaint at the end
// covers all the changes.
void TWeatherDlg2::ApplyCurveVisibility()
{
    IWeatherGraph* graph = GraphInterface();
    if (!WeatherManagerInstance || !WeatherManagerInstance->IsDataLoaded() || !graph) return;
    for (const SeriesKey& s : kGraphSeries) graph->set_TimeSeriesProperty(s.first, s.second, 0, win::Variant(false));
    if (!GraphParams.empty()) {
        const bool periods = GraphParams.back().Shown;
        // The last entry is a switch row whenever wind or waves are loaded; it switches no series.
        for (size_t i = 0; i + 1 < GraphParams.size(); ++i) {
            const TWGraphParam& p = GraphParams[i];
            // "(Rel.Dir)" can stand before the last entry, so the loop bound alone does not keep
            // switch rows out.
            if (!p.Shown || IsPseudo(p)) continue;
            if (p.CurveCount >= 1) graph->set_TimeSeriesProperty(p.Class1, p.Attribute1, 0, win::Variant(true));
            if (p.CurveCount >= 2) graph->set_TimeSeriesProperty(p.Class2, p.Attribute2, 0, win::Variant(true));
            if (p.CurveCount == 3 && (!IsWaves(p.Class3) || periods))
                graph->set_TimeSeriesProperty(p.Class3, p.Attribute3, 0, win::Variant(true));
        }
    }
    graph->Repaint();
}

// Fills the value column with the graph's values under its own cursor. Clearing ChartCursorValues
// returns the column to the normal text colour. A series whose value or format cannot be read
// keeps the text its cell had.
void TWeatherDlg2::CMWGraphMouseAction(double time)
{
    IWeatherGraph* graph = GraphInterface();
    if (!graph) return;
    ChartCursorValues = false;
    const int rows = sgParams->RowCount();
    if (time > kNoChartValue) {
        for (int r = 0; r < rows; ++r) sgParams->SetCells(2, r, "");
        return;
    }
    // Allows one row more than the list has, as with the "No Data!" row and an empty list, where
    // the loop then runs zero times. A larger gap means grid and list are out of step, and the
    // cells are left alone.
    if (int(GraphParams.size()) < rows - 1) return;
    const bool periods = !GraphParams.empty() && IsPseudo(GraphParams.back()) && GraphParams.back().Shown;
    for (int r = 0; r < rows && r < int(GraphParams.size()); ++r) {
        const TWGraphParam& p = GraphParams[r];
        const QString label = sgParams->Cells(0, r);
        if (p.CurveCount == 0 || label == kPeriods || label == kRelDir) continue;
        double v = 0;
        if (graph->get_ValueUnderCursor(p.Class1, p.Attribute1, v) < 0) continue;
        if (p.Class1 == kAlarmZone) {
            if (const std::optional<QString> text = AlarmText(v)) sgParams->SetCells(2, r, *text);
            continue;
        }
        const std::optional<std::string> format = SeriesNumberFormat(*graph, p.Class1, p.Attribute1);
        if (!format) continue;
        // Wave heights get one decimal because the series' own format is used for the period
        // below: 2.34 m and 7.2 s with "%.0f" read "2.3 m  7 s".
        QString t = Formatted(IsWaves(p.Class1) ? "%.1f %s" : *format + " %s", v, p.UnitName);
        if (periods && IsWaves(p.Class1)) {
            double period = 0;
            if (graph->get_ValueUnderCursor(p.Class3, p.Attribute3, period) < 0) {
                sgParams->SetCells(2, r, t);
                continue;
            }
            t += "  " + Formatted(*format + " s", period);
            // From here v is the last value read, and the range test at the end judges the whole
            // text by it: a missing period blanks the height too, unless a direction is read after
            // it.
            v = period;
        }
        if (RelativeDirections && p.CurveCount >= 2 && (p.Attribute2 == 14 || p.Attribute2 == 24)) {
            double d = 0;
            if (graph->get_ValueUnderCursor(p.Class2, p.Attribute2, d) < 0) {
                sgParams->SetCells(2, r, t);
                continue;
            }
            // A missing direction is left as it is; turned and reduced to 360 it would look like a
            // real angle and pass the range test below.
            if (d > -kNoValue && d < kNoValue) {
                // The direction is reversed and then given as port or starboard: 90 becomes 270
                // and reads 90° P, 270 becomes 90 and reads 90° S. fmod keeps the sign, so -200
                // gives -20 and needs the 360 added to become 340, or 20° P.
                d = std::fmod(d + 180, 360);
                if (d < 0) d += 360;
                t += "  " + (d > 180 ? Formatted("%3.0f° P", 360 - d) : Formatted("%3.0f° S", d));
            }
            v = d;
        }
        if (v >= kNoValue || v <= -kNoValue) t.clear();
        sgParams->SetCells(2, r, t);
    }
}

// Has the manager write the values at the position into GraphParams and puts them in the value
// column. It needs the page open and the graph configured, as the number formats come from the
// graph. If the manager fails, the column is emptied so that no values of an earlier position
// remain.
void TWeatherDlg2::ShowChartCursorValues(const ce::GeoPoint& position)
{
    WeatherManager2* manager = WeatherManagerInstance;
    if (!manager || !manager->IsDataLoaded() || GraphParams.empty() || !GraphConfigured || !GraphPageActive) return;
    // Set ahead of the cell changes, so a repaint they cause already uses the chart cursor's
    // colour.
    ChartCursorValues = true;
    const int rows = sgParams->RowCount();
    if (manager->GetGraphValues(&position, &GraphParams) < 0) {
        for (int r = 0; r < rows; ++r) sgParams->SetCells(2, r, "");
        return;
    }
    IWeatherGraph* graph = GraphInterface();
    if (!graph || int(GraphParams.size()) < rows - 1) return;
    const bool periods = IsPseudo(GraphParams.back()) && GraphParams.back().Shown;
    for (int r = 0; r < rows && r < int(GraphParams.size()); ++r) {
        const TWGraphParam& p = GraphParams[r];
        const QString label = sgParams->Cells(0, r);
        if (p.CurveCount == 0 || label == kPeriods || label == kRelDir) continue;
        if (p.Value1 > kNoChartValue) {
            sgParams->SetCells(2, r, "");
            continue;
        }
        if (p.Class1 == kAlarmZone) {
            if (const std::optional<QString> text = AlarmText(p.Value1)) sgParams->SetCells(2, r, *text);
            continue;
        }
        const std::optional<std::string> format = SeriesNumberFormat(*graph, p.Class1, p.Attribute1);
        if (!format) continue;
        QString t = Formatted((IsWaves(p.Class1) ? std::string("%.1f") : *format) + " %s", p.Value1, p.UnitName);
        // A missing period is left out here and the height still shows, unlike the values under
        // the graph's cursor.
        if (periods && IsWaves(p.Class1) && p.Value3 <= kNoChartValue) t += "  " + Formatted(*format + " s", p.Value3);
        sgParams->SetCells(2, r, t);
    }
}

// Paints a whole cell, background included, since the grid's default drawing is off. The painter's
// state is saved and restored, so font and pen do not leak into the next cell.
void TWeatherDlg2::sgParamsDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state)
{
    if (!sgParams) return;
    canvas.save();
    canvas.setFont(sgParams->font());
    const QString text = sgParams->Cells(col, row);
    // Read again for each cell, so a change of colour scheme shows at the next repaint.
    AlarmColour = core::ToQColor(core::CurrentColours().WarningText);
    AlarmRowColour = sgParams->palette().color(QPalette::Base);
    const QColor fontColour = sgParams->palette().color(QPalette::Text);
    // Null for the "No Data!" row, whose middle cell then takes the text branch instead of the
    // legend branch.
    const TWGraphParam* param = row >= 0 && row < int(GraphParams.size()) ? &GraphParams[row] : nullptr;
    QColor background = sgParams->CellColor(), pen = fontColour;
    if (param && param->Name == "Alarm Zone") {
        background = AlarmRowColour;
        if (col == 0 || (col == 2 && (text == "Alarm" || text == "Cyclone!"))) pen = AlarmColour;
    } else if (col == 2 && ChartCursorValues) {
        pen = ChartCursorColour;
    }
    canvas.fillRect(rect, background);
    canvas.setPen(pen);

    if (col == 1 && param) {
        IWeatherGraph* graph = GraphInterface();
        const bool periods = !GraphParams.empty() && GraphParams.back().Shown && IsPseudo(GraphParams.back());
        // The last row gets no legend, in line with ApplyCurveVisibility, which skips the last
        // entry.
        if (graph && row + 1 < int(GraphParams.size())) DrawRowLegends(*graph, canvas, *param, rect, periods);
    } else {
        int textLeft = rect.left() + 2;
        if (IsGridCellCheckable(*sgParams, col, row))
            textLeft = DrawCellCheckBox(*sgParams, canvas, rect, IsGridCellChecked(*sgParams, col, row));
        canvas.drawText(QRect(textLeft, rect.top(), rect.right() - textLeft, rect.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    if (state.focused) DrawCellFocus(*sgParams, canvas, rect);
    canvas.restore();
}

// Any mouse button turns the tick, and the click counts as operator activity even when it hits no
// check box. The grid's tick turns first and is then copied to Shown, from which the curves are
// set.
void TWeatherDlg2::sgParamsMouseDown(Qt::MouseButton, int x, int y)
{
    sentences::RegisterOperatorActivity(0);
    int col = -1, row = -1;
    if (!GridCellAtPoint(*sgParams, x, y, col, row) || !IsGridCellCheckable(*sgParams, col, row)) return;
    const bool checked = ToggleGridCellChecked(*sgParams, col, row);
    if (row >= int(GraphParams.size())) return;
    TWGraphParam& p = GraphParams[row];
    p.Shown = checked;
    ApplyCurveVisibility();
    if (p.Name == kPeriods) sgParams->viewport()->update();
    if (p.Name == kRelDir) {
        RelativeDirections = checked;
        // The route series are fetched with RelativeDirections as an argument, so the source has
        // to be loaded again for the switch to reach the graph.
        cmbGraphTypeChange(nullptr);
    }
}

// While the main window shows video, keys do not reach the grid: a key other than kVideoKey
// restores the monitor input and the tick stays as it is. Otherwise the space bar turns the tick
// of the current cell, provided that cell has a check box.
void TWeatherDlg2::sgParamsKeyPress(char16_t& key)
{
    MainWindowForWeatherWindow* main = MainWindow();
    if (main && main->VideoShown()) {
        if (key != kVideoKey) main->RestoreMonitorInput();
        return;
    }
    if (key != u' ') return;
    const int col = sgParams->Col(), row = sgParams->Row();
    if (!IsGridCellCheckable(*sgParams, col, row)) return;
    const bool checked = ToggleGridCellChecked(*sgParams, col, row);
    if (row >= int(GraphParams.size())) return;
    GraphParams[row].Shown = checked;
    ApplyCurveVisibility();
    if (row + 1 == int(GraphParams.size())) sgParams->viewport()->update();
}

}  // namespace korvan::weather
