// The graph page: the weather the routing service predicted along the selected route, drawn by
// the weather graph control from the routing manager's series, in the manager's units, from
// the route's departure over the days the route takes; saved as a JPEG picture.

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <span>
#include <string_view>
#include <utility>

#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/KeyPressFilter.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/GraphTimeAxis.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::weatherrouting {

namespace {

using ce::weather::IWeatherGraph;
using win::Variant;

constexpr int kGraphFontPoints = 14;
constexpr int kParamRowHeight = 26;
constexpr int kStartDays = 3;
// Keys of set_GraphProperty that are written again after the setup. ConfigureGraph gives the same
// numbers their first values (3, 2, "%a %d/%m" and false), and SetGraphDays and SetGraphStartTime
// change them later.
enum GraphProperty : int32_t { kDaysShown = 0, kAxisStep = 10, kDateLabels = 21, kTimeChanging = 29 };

// The bits go through the signed type unchanged: 0xFF808080 becomes -8355712, so an opaque colour
// keeps its four bytes.
Variant U32(uint32_t v) { return Variant(int32_t(v)); }

// Class and attribute name a series only together: attribute 15 is in use for class 4 and for
// class 5.
struct Series {
    int32_t cls, attribute;
};

// The series the page enables, once.
constexpr Series kEnabledSeries[] = {{1, 5},   {5, 15},  {5, 14},  {6, 18},  {13, 11}, {8, 25}, {8, 24},
                                     {8, 28},  {10, 25}, {10, 24}, {10, 28}, {4, 15},  {4, 14}, {15, 38}};
// These get series property 4; the direction series are left out and get properties 7 to 10
// instead.
constexpr Series kThickSeries[] = {{1, 5}, {4, 15}, {5, 15}, {8, 25}, {8, 28}, {10, 25}, {13, 11}, {10, 28}};
constexpr Series kDirectionSeries[] = {{4, 14}, {5, 14}, {8, 24}, {10, 24}};
constexpr uint32_t kCurrentColour = 0xFF5FCC5F;  // 0xAABBGGRR: opaque green 95, 204, 95

// Display units of the attributes: the routing manager's default units.
constexpr std::pair<int32_t, const char*> kDisplayUnits[] = {{5, "hPa"}, {11, "celsius"}, {15, "kt"},
                                                             {18, "mm"}, {25, "m"},       {35, "m"}};

// The graph's presentation, given once.
void ConfigureGraph(IWeatherGraph& graph, const QColor& buttonFace)
{
    // Runs once for the window, behind GraphReady in ShowGraph, so showing the page again does not
    // put the days, axis step or labels back to these first values.
    graph.SetFont(QFont("Haettenschweiler", kGraphFontPoints, QFont::Normal));
    for (const Series& s : kEnabledSeries) graph.set_TimeSeriesEnabled(s.cls, s.attribute, true);
    // The graph takes red in the lowest byte and blue in the third, the reverse of QRgb, so the
    // colour is put together by hand: a face of 240, 230, 220 gives 0xFFDCE6F0.
    const uint32_t face = 0xFF000000u | uint32_t(qRed(buttonFace.rgb())) | uint32_t(qGreen(buttonFace.rgb())) << 8 |
                          uint32_t(qBlue(buttonFace.rgb())) << 16;
    const std::pair<int32_t, Variant> graphProperties[] = {
        {0, U32(3)},  {10, U32(2)}, {4, U32(1)},  {5, U32(1)},  {6, U32(2)},  {7, U32(2)},  {9, U32(2)},
        {8, U32(3)},  {1, U32(1)},  {2, U32(6)},  {3, U32(5)},  {12, U32(2)}, {13, U32(3)}, {14, U32(3)},
        {16, U32(0xFF808080)}, {21, Variant("%a %d/%m")}, {15, U32(1)}, {19, U32(face)}, {24, U32(0)},
        {25, U32(0)}, {26, U32(3)}, {28, Variant("%d/%m %H:%M")}, {27, Variant(false)}, {29, Variant(false)},
    };
    for (const auto& [property, value] : graphProperties) graph.set_GraphProperty(property, value);
    for (const Series& s : kThickSeries) graph.set_TimeSeriesProperty(s.cls, s.attribute, 4, U32(2));
    // Both series of the current share one colour.
    for (const Series& s : {Series{5, 15}, Series{5, 14}}) graph.set_TimeSeriesProperty(s.cls, s.attribute, 3, U32(kCurrentColour));
    // Each of the four properties goes to each of the four direction series, 16 calls in all.
    for (const auto& [property, value] : {std::pair{8, 2u}, {7, 4u}, {9, 10u}, {10, 20u}})
        for (const Series& s : kDirectionSeries) graph.set_TimeSeriesProperty(s.cls, s.attribute, property, U32(value));
}

QPushButton* PageButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// Null until BuildGraphPage has made the control, which is why the methods below test the result
// before using it.
IWeatherGraph* TSWRoutingDlg::GraphInterface() const { return CMapWeatherGraph ? CMapWeatherGraph->Interface() : nullptr; }

// Puts the legend panel at its fixed width on the left and gives the graph the rest. A legend that
// grows therefore narrows the graph, whose resize event then works out the time axis again.
void TSWRoutingDlg::BuildGraphPage()
{
    TabSheetGraph = new QWidget;
    TabSheetGraph->setObjectName("TabSheetGraph");
    PageControlMain->addWidget(TabSheetGraph);
    auto* row = new QHBoxLayout(TabSheetGraph);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(BuildGraphLegendPanel());
    CMapWeatherGraph = new ce::weather::TCMapWeatherGraph(TabSheetGraph);
    CMapWeatherGraph->setObjectName("CMapWeatherGraph");
    row->addWidget(CMapWeatherGraph, 1);
    CMapWeatherGraph->OnMouseAction = [this](double time) { CMapWeatherGraphMouseAction(time); };
    // The graph's own width decides the time axis: its resize, after the page's layout.
    CMapWeatherGraph->installEventFilter(this);
}

// Builds the panel from top to bottom: title and days, parameter grid, limits and buttons.
// TabSheetGraph must exist already, as it is the panel's parent.
QWidget* TSWRoutingDlg::BuildGraphLegendPanel()
{
    PanelGraphLegend = new QWidget(TabSheetGraph);
    PanelGraphLegend->setObjectName("PanelGraphLegend");
    PanelGraphLegend->setFixedWidth(kGraphLegendWidth);
    auto* column = new QVBoxLayout(PanelGraphLegend);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    auto* top = new QHBoxLayout;
    lblGraphTitle = new QLabel(PanelGraphLegend);
    lblGraphTitle->setObjectName("lblGraphTitle");
    top->addWidget(lblGraphTitle, 1);
    top->addWidget(new QLabel("Days", PanelGraphLegend));
    WGedtDays = new QLineEdit("3", PanelGraphLegend);
    WGedtDays->setObjectName("WGedtDays");
    // Read-only stops typing but not the up-down, so the text changes from code alone.
    WGedtDays->setReadOnly(true);
    WGedtDays->setFixedWidth(28);
    WGudDays = new vcl::UpDown(PanelGraphLegend);
    WGudDays->setObjectName("WGudDays");
    WGudDays->SetMin(kMinGraphDays);
    WGudDays->SetMax(kMaxGraphDays);
    WGudDays->SetWrap(false);
    WGudDays->SetPosition(kStartDays);
    WGudDays->SetAssociate(WGedtDays);
    top->addWidget(WGedtDays);
    top->addWidget(WGudDays);
    column->addLayout(top);
    // Connected after the up-down has its range, position and partner, so setting these does not
    // call WGedtDaysChange. The signal is textChanged because textEdited would not report changes
    // made from code.
    connect(WGedtDays, &QLineEdit::textChanged, this, [this] { WGedtDaysChange(); });

    sgParams = new vcl::StringGrid(PanelGraphLegend);
    sgParams->setObjectName("sgParams");
    // Column 0 holds the tick box and name, column 1 the legends, column 2 the values under the
    // cursor.
    sgParams->SetColCount(3);
    sgParams->SetRowCount(1);
    sgParams->SetFixedRows(0);
    sgParams->SetFixedCols(0);
    sgParams->SetDefaultRowHeight(kParamRowHeight);
    sgParams->SetRowSelect(true);
    sgParams->SetGridLines(true);
    sgParams->setShowGrid(false);  // horizontal lines only, drawn with the cells
    sgParams->SetScrollBars(vcl::GridScrollBars::Vertical);
    sgParams->DefaultDrawing = false;
    sgParams->OnDrawCell = [this](QPainter& canvas, int col, int r, const QRect& rect, vcl::GridDrawState state) {
        sgParamsDrawCell(canvas, col, r, rect, state);
    };
    connect(sgParams, &vcl::StringGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { sgParamsMouseDown(button, x, y); });
    // The grid is the filter's parent and deletes it along with itself.
    sgParams->installEventFilter(new vcl::KeyPressFilter(sgParams, [this](char16_t& key) { sgParamsKeyPress(key); }));
    column->addWidget(sgParams, 1);

    auto* bottom = PanelGraphLeftBottom = new QWidget(PanelGraphLegend);
    bottom->setObjectName("PanelGraphLeftBottom");
    bottom->setFixedHeight(kBottomPanelHeight);
    auto* rows = new QVBoxLayout(bottom);
    rows->setContentsMargins(2, 2, 2, 2);
    // Comes before the two connects below, which need the up-downs this call is given to set up.
    graphLimitFields_ = BuildLimitFields(*bottom, *rows, edGWindAlarm, udGWindAlarm, edGWaveAlarm, udGWaveAlarm, "G");
    connect(udGWindAlarm, &vcl::UpDown::Click, this, [this] { udGWindAlarmClick(); });
    connect(udGWaveAlarm, &vcl::UpDown::Click, this, [this] { udGWaveAlarmClick(); });
    auto* buttons = new QHBoxLayout;
    rows->addLayout(buttons);
    btnTables = PageButton(bottom, "btnTables", "Tables");
    sbGraphLimits = new QToolButton(bottom);
    sbGraphLimits->setObjectName("sbGraphLimits");
    sbGraphLimits->setText("Limits");
    sbGraphLimits->setCheckable(true);
    btnGraphSave = PageButton(bottom, "btnGraphSave", "Save...");
    buttons->addWidget(btnTables);
    buttons->addWidget(sbGraphLimits);
    buttons->addStretch(1);
    buttons->addWidget(btnGraphSave);
    connect(btnTables, &QPushButton::clicked, this, [this] { btnTablesClick(); });
    // The button is checkable, so its state has already flipped when the click arrives; it is
    // passed along so that the handler can tell which button was used.
    connect(sbGraphLimits, &QToolButton::clicked, this, [this] { sbLimitsClick(sbGraphLimits); });
    connect(btnGraphSave, &QPushButton::clicked, this, [this] { btnGraphSaveClick(); });
    column->addWidget(bottom);
    return PanelGraphLegend;
}

// Only looks on: the base class's answer is returned, so the graph still gets its own resize
// event. Its width() is already the new one at this point, which SetGraphDays relies on.
bool TSWRoutingDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CMapWeatherGraph && event->type() == QEvent::Resize) TabSheetGraphResize();
    return QWidget::eventFilter(watched, event);
}

void TSWRoutingDlg::btnGraphClick() { ShowGraph(); }

// Refills the whole page for the selected slot. The order matters: the grid and the visibility
// need the rows from BuildGraphParams, and FitGraphDays measures the series that LoadGraphData has
// just put into the provider. Without a graph interface the page is shown but left unfilled.
void TSWRoutingDlg::ShowGraph()
{
    ShowDisplayPage(TabSheetGraph);
    if (!isVisible()) show();
    IWeatherGraph* graph = GraphInterface();
    if (!graph) return;
    // The provider is made here once and then reused; LoadGraphData empties and refills it rather
    // than making another.
    if (!GraphReady) {
        ConfigureGraph(*graph, palette().color(QPalette::Button));
        TimeSeriesProvider = std::make_shared<ce::weather::ArrayProvider>();
        GraphReady = true;
    }
    BuildGraphParams();
    FillParamsGrid();
    SetGraphStartTime();
    ApplyGraphUnits();
    ApplyGraphVisibility();
    LoadGraphData();
    FitGraphDays();
}

// Hands the manager's series to the graph through the provider. Runs on each ShowGraph and again
// when "(Rel.Dir)" is clicked, because RelDirShown goes into BuildTimeSeries and changes the
// points themselves, not just their display. Without route data it returns before the Clear, so
// the provider keeps what it holds.
void TSWRoutingDlg::LoadGraphData()
{
    SWRoutingManager* manager = Manager();
    IWeatherGraph* graph = GraphInterface();
    if (!manager || !manager->HasRouteData(SelectedSlot) || !TimeSeriesProvider || !graph) return;
    TimeSeriesProvider->Clear();
    std::vector<weather::TWAttribute> attributes;
    std::vector<std::vector<weather::s_TimeSeriesPoint>> series;
    if (!manager->BuildTimeSeries(&attributes, &series, RelDirShown)) return;
    // Attributes and series are paired by index; the shorter list ends the loop.
    for (size_t i = 0; i < attributes.size() && i < series.size(); ++i) {
        const std::vector<weather::s_TimeSeriesPoint>& points = series[i];
        if (points.empty()) continue;
        // The points as they are: 16 bytes each, time then value.
        const std::span<const uint8_t> packed(reinterpret_cast<const uint8_t*>(points.data()),
                                              points.size() * sizeof(weather::s_TimeSeriesPoint));
        // A refused series ends the loading, but those added before it are still shown.
        if (TimeSeriesProvider->AddTimeSeries(attributes[i].Class, attributes[i].Attribute, packed) < 0) break;
    }
    graph->set_DataProvider(TimeSeriesProvider);
    graph->Repaint();
}

// Sets a unit for the six attributes of the table only, for instance "kt" for attribute 15; the
// others keep the convertor's own. Without a convertor nothing changes.
void TSWRoutingDlg::ApplyGraphUnits()
{
    const SWRoutingManager* manager = Manager();
    IWeatherGraph* graph = GraphInterface();
    if (!manager || !manager->HasRouteData(SelectedSlot) || !graph) return;
    std::shared_ptr<ce::weather::UnitConvertor> units = graph->get_UnitConvertor();
    if (!units) return;
    for (const auto& [attribute, name] : kDisplayUnits) units->SetUnit(attribute, name);
    graph->set_UnitConvertor(units);
}

// Moves the graph to the route's departure. A departure of 0 counts as none and leaves the graph's
// time as it is.
void TSWRoutingDlg::SetGraphStartTime()
{
    const SWRoutingManager* manager = Manager();
    IWeatherGraph* graph = GraphInterface();
    double departure = 0;
    if (!manager || !manager->HasRouteData(SelectedSlot) || !graph || !manager->GetDepartureVariantTime(&departure) ||
        departure == 0)
        return;
    // The flag must be taken back after the time is set, so no return may come between these three
    // calls.
    graph->set_GraphProperty(kTimeChanging, Variant(true));
    graph->SetCurrentTime(departure);
    graph->set_GraphProperty(kTimeChanging, Variant(false));
}

// The single place where the time axis is set, reached from a change of the days and from a
// resize. Label format and step depend on the days and on the graph's width in pixels, so both
// events have to come through here. The three properties are set before the one repaint.
void TSWRoutingDlg::SetGraphDays(int days)
{
    const SWRoutingManager* manager = Manager();
    IWeatherGraph* graph = GraphInterface();
    if (!manager || !manager->HasRouteData(SelectedSlot) || !graph) return;
    const GraphTimeAxis axis = TimeAxisFor(days, CMapWeatherGraph->width());
    graph->set_GraphProperty(kDateLabels, Variant(std::string(axis.dateLabels)));
    graph->set_GraphProperty(kDaysShown, U32(uint32_t(axis.days)));
    graph->set_GraphProperty(kAxisStep, U32(uint32_t(axis.step)));
    graph->Repaint();
}

// Chooses the days from the time the loaded series cover. It does not touch the axis itself: the
// new position changes the text of WGedtDays, which calls WGedtDaysChange and from there
// SetGraphDays.
void TSWRoutingDlg::FitGraphDays()
{
    const SWRoutingManager* manager = Manager();
    if (!manager || !manager->HasRouteData(SelectedSlot) || !GraphInterface() || !TimeSeriesProvider) return;
    double first = 0, span = 0;
    // With no extent to measure, the days stay as they were.
    if (TimeSeriesProvider->TimeExtent(first, span) < 0) return;
    WGudDays->SetPosition(FittedGraphDays(span));  // a changed position shows in WGedtDays, which applies it
}

void TSWRoutingDlg::WGedtDaysChange()
{
    const SWRoutingManager* manager = Manager();
    // The number is read from the up-down, not parsed from the text, so it is an integer already.
    if (manager && manager->HasRouteData(SelectedSlot)) SetGraphDays(WGudDays->Position());
}

void TSWRoutingDlg::TabSheetGraphResize()
{
    // The test covers a resize that comes before the legend panel has made the up-down;
    // SetGraphDays does its own test for route data.
    if (WGudDays) SetGraphDays(WGudDays->Position());
}

// Writes the graph as it looks on the screen, and so only while its page is the one in view. Shows
// no message: failures in making or writing the picture go to the log, and the result tells the
// caller. The content is JPEG whatever the extension of `file`.
bool TSWRoutingDlg::SaveGraphImage(const std::filesystem::path& file)
{
    if (!isVisible() || PageControlMain->currentWidget() != TabSheetGraph || !CMapWeatherGraph) return false;
    // Encoded first and written whole: a folder that cannot be written leaves no part of a file.
    const QImage picture = CMapWeatherGraph->grab().toImage();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // The tests run in this order: an empty picture is caught before the buffer is opened, and
    // saving needs the open buffer.
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPG")) {
        win::LogError("TSWRoutingDlg::SaveGraphImage", "the graph could not be made into a picture");
        return false;
    }
    // The view points into `jpeg`, which must stay unchanged until the write is done.
    const win::WriteResult written = win::AtomicWriteFile(file, std::string_view(jpeg.constData(), size_t(jpeg.size())));
    if (!written) win::LogError("TSWRoutingDlg::SaveGraphImage", written.error);
    return written.ok;
}

// Leaves without a word when there is no route data or the graph is not in view, the same
// conditions on visibility that SaveGraphImage has.
void TSWRoutingDlg::btnGraphSaveClick()
{
    const SWRoutingManager* manager = Manager();
    if (!isVisible() || !manager || !manager->HasRouteData(SelectedSlot) || PageControlMain->currentWidget() != TabSheetGraph)
        return;
    SaveDialog.title = "Save weather graph image";
    SaveDialog.filter = "JPEG Image (*.jpg)|*.jpg";
    SaveDialog.initialDir = win::ProgramPath("Screens").string();
    // The C locale keeps the month in English on any system: a route "North" saved on 5 March
    // suggests "North weather graph 5.Mar.jpg".
    SaveDialog.fileName = manager->GetRouteName() + " weather graph " +
                          QLocale::c().toString(QDate::currentDate(), "d.MMM").toStdString() + ".jpg";
    const std::optional<std::string> chosen = vcl::FileDialogService().Save(SaveDialog);
    if (!chosen) return;
    // The file is written while the message is being chosen, so the notice appears after the work
    // is done.
    ShowNotice(SaveGraphImage(*chosen) ? "Weather graph image has been saved successfully." : "Failed to save weather graph image!",
               "", kNoticeSeconds);
}

}  // namespace korvan::weatherrouting
