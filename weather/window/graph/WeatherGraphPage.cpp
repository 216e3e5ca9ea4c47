// The graph page: opened by "Timeline", it gives the graph control its presentation once, shows
// the series of the chart centre, the vessel, the chart cursor or a route, in the display units,
// over the chosen days with the forecast's current time; Ctrl+S saves the graph as a picture.

#include <QBuffer>
#include <QByteArray>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>

#include <cstring>
#include <exception>
#include <filesystem>
#include <string_view>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "sentences/input/InputReading.h"
#include "weather/VariantTime.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherWindowNeeds.h"

namespace korvan::weather {

namespace {

using namespace ce::weather;
using win::Variant;

constexpr int kGraphHeight = 308;
constexpr double kDefaultLonDeg = 10.52441667, kDefaultLatDeg = 59.02663333;
constexpr int kGraphFontPoints = 14;
// Point sources come before routes, and the comparisons with kRoute1 and kCursorPos depend on that
// order.
enum GraphSourceIndex { kMapCenter = 0, kVesselPos = 1, kCursorPos = 2, kRoute1 = 3, kRoute2 = 4 };

struct SeriesName {
    int32_t cls, attribute;
};
// The graph's series, in the order they are always handled.
constexpr SeriesName kGraphSeries[] = {{1, 5},   {3, 11},  {4, 15},  {4, 14},  {5, 15},  {5, 14},
                                       {6, 18},  {10, 25}, {10, 24}, {10, 28}, {8, 25},  {8, 24},
                                       {8, 28},  {11, 11}, {12, 32}, {14, 35}, {15, 38}};

// Keeps the bit pattern and lets the number turn negative: 0xFF808080 is stored as -8355712.
Variant U32(uint32_t v) { return Variant(int32_t(v)); }

// A starting value for the manager to overwrite, in the normalised units of GeoPoint;
// ShowPointGraph converts back to degrees.
ce::GeoPoint DefaultGraphPosition() { return {ce::geo::deg2nrm(kDefaultLonDeg), ce::geo::deg2nrm(kDefaultLatDeg)}; }

// Sets what does not change while the window lives, so ShowGraphPage calls it once. Properties 0
// and 10 start as 3 days and step 2, the pair SetGraphDays works out for 3 days with the full
// graph off; a new start day count has to change both.
void ConfigureGraph(IWeatherGraph& graph, const QColor& buttonFace)
{
    QFont font("Haettenschweiler", kGraphFontPoints, QFont::Normal);
    graph.SetFont(font);
    for (const SeriesName& s : kGraphSeries) graph.set_TimeSeriesEnabled(s.cls, s.attribute, true);
    const std::pair<int32_t, Variant> graphProperties[] = {
        {0, U32(3)},  {10, U32(2)}, {4, U32(1)},  {5, U32(1)},  {6, U32(2)},  {7, U32(2)},
        {9, U32(2)},  {8, U32(3)},  {1, U32(1)},  {2, U32(6)},  {3, U32(5)},  {12, U32(2)},
        {13, U32(3)}, {14, U32(3)}, {16, U32(0xFF808080)},    {21, Variant("%a %d/%m")},
        {15, U32(1)}, {19, U32(buttonFace.rgb() | 0xFF000000u)}, {24, U32(4)}, {25, U32(2)},
        {26, U32(3)}, {28, Variant("%d/%m %H:%M")}, {27, Variant(false)}, {29, Variant(false)},
    };
    for (const auto& [property, value] : graphProperties) graph.set_GraphProperty(property, value);
    for (const SeriesName& s : {SeriesName{1, 5}, {3, 11}, {4, 15}, {5, 15}, {8, 25}, {8, 28}, {10, 25}, {10, 28}, {11, 11}, {14, 35}})
        graph.set_TimeSeriesProperty(s.cls, s.attribute, 4, U32(2));
    graph.set_TimeSeriesProperty(8, 25, 5, Variant(std::vector<int32_t>{}));
    for (int32_t property : {8, 7, 9, 10})
        for (const SeriesName& s : {SeriesName{4, 14}, {5, 14}, {8, 24}, {10, 24}})
            graph.set_TimeSeriesProperty(s.cls, s.attribute, property, U32(property == 8 ? 2 : property == 7 ? 4 : property == 9 ? 10 : 20));
    graph.set_TimeSeriesProperty(12, 32, 14, U32(10));
    graph.set_TimeSeriesProperty(12, 32, 15, U32(100));
}

// The time-axis step of a day count, with the full graph or beside the pages.
int GraphStep(int days, bool full)
{
    // The full graph has more width, so it takes a finer step for longer spans: 5 days give 2 here
    // and 4 beside the pages.
    if (full) return days <= 2 ? 1 : days <= 5 ? 2 : days <= 8 ? 3 : 4;
    return days <= 1 ? 1 : days <= 3 ? 2 : days == 4 ? 3 : days <= 6 ? 4 : 6;
}

// The graph's unit name of an attribute from the display unit code of its class.
const char* GraphUnitName(int32_t attribute, int32_t unit)
{
    // A unit code that is not named falls to the last choice of its line, so attribute 15 becomes
    // beaufort unless the code is knots, miles per hour or metres per second. Wave heights and the
    // water level, 25 and 35, take the default.
    switch (attribute) {
    case 5: return unit == kUnitHectoPascal ? "hPa" : "mmHg";
    case 11: return unit == kUnitKelvin ? "kelvin" : unit == kUnitFahrenheit ? "fahrenheit" : "celsius";
    case 15: return unit == kUnitKnots ? "kt" : unit == kUnitMilesPerHour ? "mph" : unit == kUnitMetresPerSecond ? "m_s" : "beaufort";
    case 18: return unit == kUnitInches ? "inch" : "mm";
    default: return unit == kUnitFeet ? "ft" : "m";
    }
}

// Callers dereference WeatherManagerInstance without a further check once this has returned true.
bool Ready()
{
    const WeatherManager2* manager = WeatherManagerInstance;
    return manager && manager->IsDataLoaded();
}

}  // namespace

// Null as long as there is no graph control, so callers test the result before using it.
IWeatherGraph* TWeatherDlg2::GraphInterface() const { return CMWGraph ? CMWGraph->Interface() : nullptr; }

void TWeatherDlg2::sbtTimelineClick()
{
    if (sbtTimeline->isChecked())
        ShowGraphPage();
    else
        HideGraphPage();
}

// Opens the page in steps that build on each other: the graph is configured and its providers
// made, a point graph gives it data, the rows are built, the grid is filled from them, and the
// curves follow the ticks. Without loaded data nothing changes. Without a graph interface the page
// is shown and sized, but GraphPageActive stays false.
void TWeatherDlg2::ShowGraphPage()
{
    if (!Ready()) return;
    MainWindowForWeatherWindow* main = MainWindow();
    if (main) ClearChartMarks();
    // setChecked does not emit clicked, so sbtFullGraphClick does not run here.
    sbtFullGraph->setChecked(false);
    PageControlClient->setCurrentWidget(TabSheetGraph);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // The window spans the chart area: with the main panel's left edge at 1600 and the chart area
    // starting at 60 it is 1540 wide. Without a panel the screen width takes the place of the
    // 1600.
    int width = screen ? screen->geometry().width() : kDataWidth;
    if (main) {
        if (const std::optional<int> panel = main->MainPanelLeft()) width = *panel;
        width -= main->ChartAreaLeft();
    }
    SetWindowSize(width, kGraphHeight);

    IWeatherGraph* graph = GraphInterface();
    if (!graph) return;
    // The providers are made once and reused, so later openings keep the same objects and just
    // give them new data.
    if (!GraphConfigured) {
        ConfigureGraph(*graph, palette().color(QPalette::Button));
        FixedPointProvider = std::make_shared<ce::weather::FixedPointProvider>();
        ArrayProvider = std::make_shared<ce::weather::ArrayProvider>();
        GraphConfigured = true;
    }
    ce::GeoPoint position = DefaultGraphPosition();
    WeatherManagerInstance->GetMapCenter(&position);
    ShowPointGraph(&position, true);

    BuildGraphParams();
    FillParamGrid();
    SyncGraphTime();
    ApplyGraphUnits();
    ApplyCurveVisibility();
    if (main) main->UseWeatherDepartures(true);
    pnlRouteTime->show();
    SetupRouteDepartures(true);
    // Set before the source is chosen below, so the page already counts as open while the route or
    // point graph loads.
    GraphPageActive = true;

    if (GraphSource < kRoute1 && !Route1WeatherPoints.empty())
        cmbGraphType->setCurrentIndex(kRoute1);
    else if (GraphSource < kRoute2 && !Route2WeatherPoints.empty())
        cmbGraphType->setCurrentIndex(kRoute2);
    // The index set above does not emit activated, so the handler is called by hand; it also runs
    // when the index has not changed.
    cmbGraphTypeChange(nullptr);
}

// Undoes the opening. GraphPageActive is tested before it is cleared, so the main window is told
// to drop the weather departures just when the opening got as far as asking for them.
void TWeatherDlg2::HideGraphPage()
{
    if (MainWindowForWeatherWindow* main = MainWindow(); main && GraphPageActive) main->UseWeatherDepartures(false);
    pnlRouteTime->hide();
    GraphPageActive = false;
    SetWindowSize(kBaseWidth, kBaseHeight);
    if (GraphSource == kMapCenter) RequestRouteWeatherRepaint();
    if (WtbTime->isEnabled()) WtbTime->setFocus();
}

// Property 29 is on just while the time is set; ConfigureGraph leaves it off and it is off again
// afterwards.
void TWeatherDlg2::SyncGraphTime()
{
    IWeatherGraph* graph = GraphInterface();
    if (!Ready() || !graph) return;
    graph->set_GraphProperty(29, Variant(true));
    graph->SetCurrentTime(WeatherManagerInstance->GetRawCurrentTime());
    graph->set_GraphProperty(29, Variant(false));
}

void TWeatherDlg2::ApplyGraphUnits()
{
    IWeatherGraph* graph = GraphInterface();
    if (!Ready() || !graph) return;
    std::shared_ptr<UnitConvertor> units = graph->get_UnitConvertor();
    if (!units) return;
    // Units are set per attribute, not per series, so one class decides for those that share it:
    // wind, class 4, sets attribute 15 for the current too, and class 8 sets attribute 25 for the
    // total waves.
    constexpr std::pair<int32_t, int32_t> kUnitOfAttribute[] = {{5, 1}, {11, 3}, {15, 4}, {18, 6}, {25, 8}, {35, 14}};
    for (const auto& [attribute, cls] : kUnitOfAttribute) {
        int32_t unit = 0;
        WeatherManagerInstance->GetUnits(cls, &unit);
        units->SetUnit(attribute, GraphUnitName(attribute, unit));
    }
    // The changed convertor is handed back to the graph after all its units are set.
    graph->set_UnitConvertor(units);
}

void TWeatherDlg2::SetGraphDays(int days)
{
    IWeatherGraph* graph = GraphInterface();
    if (!Ready() || !graph) return;
    // Keeps the count within 1 to 10. The unsigned comparison also catches negative numbers: -1
    // turns into a huge value and gives 10.
    const uint32_t d = days == 0 ? 1 : uint32_t(days) > 10 ? 10 : uint32_t(days);
    graph->set_GraphProperty(0, U32(d));
    graph->set_GraphProperty(10, U32(GraphStep(int(d), sbtFullGraph->isChecked())));
    graph->Repaint();
}

void TWeatherDlg2::sbtFullGraphClick()
{
    PageControlLeft->setVisible(!sbtFullGraph->isChecked());
    // The axis step depends on the button as well as on the days, so it is worked out again: at 5
    // days it goes from 4 to 2 when the full graph is switched on.
    SetGraphDays(WGudDays->Position());
}

void TWeatherDlg2::WGedtDaysChange()
{
    if (Ready()) SetGraphDays(WGudDays->Position());
}

// The alarm expression and location go into the provider before the provider goes to the graph. If
// the manager has no data interface, the graph keeps its present provider and is just repainted.
// Nothing happens before ShowGraphPage has made the provider.
void TWeatherDlg2::ShowPointGraph(const ce::GeoPoint* position, bool passAlarmExpression)
{
    IWeatherGraph* graph = GraphInterface();
    if (!Ready() || !graph || !FixedPointProvider || !position) return;
    if (passAlarmExpression) FixedPointProvider->SetAlarmExpression(WeatherManagerInstance->GetAlarmExpression());
    if (std::shared_ptr<WeatherData> data = WeatherManagerInstance->GetDataInterface()) {
        FixedPointProvider->SetLocation(data, ce::geo::nrm2deg(position->lat), ce::geo::nrm2deg(position->lon));
        graph->set_DataProvider(FixedPointProvider);
    }
    graph->Repaint();
}

// Loads the graph for the source chosen in the box. The new index is stored even when no forecast
// is loaded. A point source is shown at once, the chart cursor waits for the mouse, and a route
// goes through routeGraph, with a fall back to a point source when that fails. The argument is not
// used, so callers may pass null.
void TWeatherDlg2::cmbGraphTypeChange(QObject*)
{
    const int old = GraphSource;
    GraphSource = cmbGraphType->currentIndex();
    if (!Ready()) return;
    WeatherManager2& manager = *WeatherManagerInstance;
    ce::GeoPoint position = DefaultGraphPosition();
    // Asked for on entering and on leaving the map centre, the source that sets MarkedPosition; a
    // change from the vessel to a route does not need it.
    if (GraphSource == kMapCenter || old == kMapCenter) RequestRouteWeatherRepaint();
    switch (GraphSource) {
    case kMapCenter:
        manager.GetMapCenter(&position);
        ShowPointGraph(&position, true);
        MarkedPosition = position;
        return;
    case kVesselPos:
        manager.GetVesselPosition(&position);
        ShowPointGraph(&position, true);
        return;
    case kRoute1:
    case kRoute2: break;
    default: return;  // the chart cursor's graph follows the mouse
    }

    // Returns true once the route's series are on the graph. Each false leads to the fall back
    // below, including a negative result from the manager, the provider or the graph.
    const auto routeGraph = [&]() -> bool {
        IWeatherGraph* graph = GraphInterface();
        if (!ArrayProvider || !graph) return false;
        // Emptied first, since series are added one by one and those of the other route would
        // otherwise remain.
        ArrayProvider->Clear();
        std::vector<core::TWRoutePoint>& points = GraphSource == kRoute1 ? Route1WeatherPoints : Route2WeatherPoints;
        // The reference stays on the same list, so the second test sees whether the update has
        // filled it.
        if (points.empty()) UpdateRouteWeather();
        if (points.empty()) return false;
        std::vector<TWAttribute> attributes;
        std::vector<std::vector<s_TimeSeriesPoint>> series;
        if (manager.GetRouteTimeSeries(&points, &attributes, &series, RelativeDirections) < 0) return false;
        const auto add = [&](int32_t cls, int32_t attribute, const std::vector<s_TimeSeriesPoint>& list) {
            // The provider takes a series as the raw bytes of its points. An empty list skips the
            // copy, because its data pointer may be null.
            std::vector<uint8_t> packed(list.size() * sizeof(s_TimeSeriesPoint));
            if (!list.empty()) std::memcpy(packed.data(), list.data(), packed.size());
            return ArrayProvider->AddTimeSeries(cls, attribute, packed);
        };
        try {
            // Stops at the shorter of the two lists, as entry h of one belongs to entry h of the
            // other. Empty series are passed over and do not make the route fail.
            for (size_t h = 0; h < attributes.size() && h < series.size(); ++h)
                if (!series[h].empty() && add(attributes[h].Class, attributes[h].Attribute, series[h]) < 0) return false;
        } catch (const std::exception& e) {
            win::Trace("TWeatherDlg2::cmbGraphTypeChange", e.what());
            return false;
        }
        std::vector<s_TimeSeriesPoint> alarm;
        // One alarm point per route point, with the result as a number so that it can be drawn
        // like the other series.
        for (const core::TWRoutePoint& p : points) alarm.push_back({DateTimeToVariantTime(p.Time), double(p.AlarmResult)});
        // The alarm series is an extra: if adding it fails, the route is still shown without it,
        // whereas a failed weather series above gives up the route.
        try {
            add(kAlarmZone, kAlarmZoneAttribute, alarm);
        } catch (const std::exception&) {
        }
        if (graph->set_DataProvider(ArrayProvider) < 0) return false;
        graph->Repaint();
        return true;
    };
    if (routeGraph()) return;
    // The route cannot be shown: back to the point source chosen before it.
    cmbGraphType->setCurrentIndex(old > kCursorPos ? kMapCenter : old);
    // This second call cannot come back here: the index is now a point source, 0 to 2, and those
    // return from the switch. From route 2 the map centre is taken, from the vessel position the
    // vessel position again.
    cmbGraphTypeChange(nullptr);
}

void TWeatherDlg2::cmbCursorInfoChange() { CursorInfoMode = cmbCursorInfo->currentIndex(); }

// Does nothing unless the page is open, and ends quietly when the user cancels the dialog. The
// picture is what the graph control shows at its present size.
void TWeatherDlg2::SaveGraphPicture()
{
    if (!GraphPageActive || !CMWGraph) return;
    const QDateTime now = QDateTime::currentDateTime();
    SaveGraphDialog.initialDir = win::ProgramPath("Screens").string();
    // The year less 2000, then month, day and time, each padded to two digits, so the names sort
    // in the order they were saved.
    SaveGraphDialog.fileName = QString::asprintf("Weather Graph %02d%02d%02d-%02d%02d.jpg", now.date().year() - 2000, now.date().month(),
                                         now.date().day(), now.time().hour(), now.time().minute())
                           .toStdString();
    const std::optional<std::string> file = vcl::FileDialogService().Save(SaveGraphDialog);
    if (!file) return;
    // Encoded first and written whole: a folder that cannot be written leaves no part of a file.
    const QImage picture = CMWGraph->grab().toImage();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    win::WriteResult written;
    // The steps run in order and stop at the first failure, which shares one message; the file is
    // written when the whole picture is encoded.
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPG"))
        written.error = "the graph could not be made into a picture";
    else
        written = win::AtomicWriteFile(*file, std::string_view(jpeg.constData(), size_t(jpeg.size())));
    // The failure goes to the log and to the user, with the path, so that another folder can be
    // chosen.
    if (!written) {
        win::LogError("TWeatherDlg2::SaveGraphPicture", written.error);
        vcl::ShowMessageBox("The weather graph picture could not be saved to '" + *file + "':\n" + written.error,
                            SaveGraphDialog.title, vcl::MB_OK | vcl::MB_ICONERROR);
    }
}

void TWeatherDlg2::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    sentences::RegisterOperatorActivity(0);
    // The modifier is tested as a bit, so Ctrl+Shift+S saves too.
    if (key == Qt::Key_S && (shift & Qt::ControlModifier)) SaveGraphPicture();
}

void TWeatherDlg2::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key(), event->modifiers());
    // The base class still gets the key, so Qt's normal handling, such as passing it on to the
    // parent, goes on after a save.
    QWidget::keyPressEvent(event);
}

}  // namespace korvan::weather
