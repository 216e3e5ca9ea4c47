/*
 * Drives the legend tool window, a tab bar above a grid of captions and values. Showing the window
 * runs FormShow, which asks the main chart view for the data sets at a position; UpdateDataSets
 * then rebuilds the tabs and the window size, and ShowDataSet writes one record into the grid and
 * outlines its coverage on the chart. A tab change goes straight to ShowDataSet. Keys pressed on
 * the grid or the tabs are caught by the event filter and offered to the main window first.
 * FormKeyDown uses window_ unchecked, so its callers test it beforehand.
 */
#include "chartmanager/Chartlegend.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>
#include <array>
#include <cstdio>
#include <exception>

#include "chartview/MapView.h"
#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Com.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::chartmanager {

namespace {

// The position in this list is the grid row. The first 16 captions must keep the order of the
// values array in ShowDataSet, and the last two rows are filled separately there.
constexpr std::array<const char*, 18> kCaptions{
    "Cell name",      "Edition",      "Issue date",     "Compilation scale", "Displayed scale", "Database",
    "Quality",        "Pos. accuracy", "Magnetic variation", "Safety contour", "Safety depth",  "Depth units",
    "Height units",   "Sounding datum", "Vertical datum", "Horizontal datum", "Libraries",       "KORVAN software"};
// kRowValuesEnd is one past the last row taken from a data set record, so it equals kRowLibraries:
// rows 0 to 15 are record values, 16 and 17 describe the program.
enum Row { kRowQuality = 6, kRowValuesEnd = 16, kRowLibraries = 16, kRowVersion = 17 };
constexpr const char* kProgramVersion = "Ver. 4.8.3.9";
// The two heights differ by 29, the fixed height of the tab bar, so the grid keeps its size
// whether or not the tabs show.
constexpr int kHeightWithTabs = 516, kHeightWithoutTabs = 487;
constexpr int kWidth = 360;
constexpr double kOverscaleTwoDecimals = 1.1;
constexpr double kNoContour = 100000.0;
constexpr int32_t kAioLegendVersion = 150;

// The values pass through C varargs: each must match its conversion in the pattern, and a
// std::string has to be given as c_str(). Text beyond 255 characters is cut off.
std::string Printf(const char* pattern, auto... values)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// Takes out each ".000" wherever it stands, searching again from the start after each removal:
// "US4MD81M.000" becomes "US4MD81M", while "US4MD81M.001" stays as it is.
std::string WithoutZeroExtension(std::string name)
{
    for (size_t at; (at = name.find(".000")) != std::string::npos;) name.erase(at, 4);
    return name;
}

// Month names follow the system locale. A date that can't be decoded leaves the row empty.
std::string LegendDate(double oleDate)
{
    const auto parts = korvan::win::DecodeOleDate(oleDate);
    if (!parts) return {};
    return QLocale::system().toString(QDate(parts->year, parts->month, parts->day), QStringLiteral("dd. MMM yyyy")).toStdString();
}

}  // namespace

// A point at index 4 or later cuts the name there. Unlike WithoutZeroExtension this drops whatever
// extension follows, not just ".000".
std::string LegendTabCaption(const std::string& cellName)
{
    const auto point = cellName.find('.');
    return point != std::string::npos && point >= 4 ? cellName.substr(0, point) : cellName;
}

// Gives text only when the chart is shown larger than it was compiled for. With 1:21000 shown at
// 1:20000 the factor is 1.05 and gets two decimals, since one decimal could print a slight
// overscale as x1.0; 1:50000 at 1:20000 gives " (x2.5 overscale)". A display scale of 0 or less
// returns empty before the division.
std::string OverscaleSuffix(int32_t compilation, int32_t display)
{
    if (!(compilation > display && display > 0)) return {};
    const double f = double(compilation) / double(display);
    return f < kOverscaleTwoDecimals ? Printf(" (x%.2f overscale)", f) : Printf(" (x%.1f overscale)", f);
}

TLegend::TLegend(LegendWindow* window, QWidget* parent) : QWidget(parent), window_(window)
{
    setObjectName("Legend");
    setWindowTitle("Chart legend");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing this tool window must not count towards Qt ending the program when its last window
    // closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(korvan::vcl::FormFont("Haettenschweiler", 20));
    tcDataSet = new QTabBar(this);
    tcDataSet->setObjectName("tcDataSet");
    tcDataSet->setFixedHeight(29);
    tcDataSet->setUsesScrollButtons(true);
    Grid = new korvan::vcl::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(2);
    Grid->SetRowCount(static_cast<int>(kCaptions.size()));
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(1);
    Grid->SetColWidths(0, 123);
    Grid->SetColWidths(1, 233);
    Grid->SetDefaultRowHeight(24);
    Grid->SetGridLines(true);
    Grid->SetEditing(false);
    Grid->SetScrollBars(korvan::vcl::GridScrollBars::None);
    Grid->setMouseTracking(true);
    // Without tracking, Qt sends move events only while a button is held, and GridMouseMove could
    // not set the tooltip under a hovering mouse.
    Grid->viewport()->setMouseTracking(true);
    for (size_t row = 0; row < kCaptions.size(); ++row) Grid->SetRowText(static_cast<int>(row), {kCaptions[row]});
    Grid->OnDrawCell = [this](QPainter& canvas, int, int, const QRect& rect, korvan::vcl::GridDrawState) {
        canvas.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(rect.adjusted(-1, -1, 0, 0));
    };
    // The viewport is watched for mouse events, the grid and the tab bar for keys; eventFilter
    // tells them apart by the watched object.
    Grid->viewport()->installEventFilter(this);
    Grid->installEventFilter(this);
    tcDataSet->installEventFilter(this);
    connect(tcDataSet, &QTabBar::currentChanged, this, [this] { tcDataSetChange(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tcDataSet);
    layout->addWidget(Grid);
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    resize(kWidth, kHeightWithoutTabs);
}

// The contents, size and place are settled before the base class handles the event.
void TLegend::showEvent(QShowEvent* event)
{
    FormShow();
    QWidget::showEvent(event);
}

// Chooses the source of the data. With a picked position in pick report mode only PickData is
// filled and DataSets is left alone; otherwise DataSets is fetched again for own ship or the chart
// centre. Both ways end in UpdateDataSets.
void TLegend::FormShow()
{
    auto* view = window_ ? window_->MainView() : nullptr;
    // Cleared first, so that a query that fails or finds nothing at the position does not leave
    // the previous pick on display.
    PickData.atPosition = false;
    if (PickReportMode && window_ && window_->PickPosition().lat != 0 && window_->PickPosition().lon != 0) {
        std::vector<TMapLegendData> list;
        const ce::GeoPoint at = window_->PickPosition();
        if (view && view->GetLegendData(&list, &at, true, true))
            for (const auto& record : list)
                if (record.atPosition) {
                    // The first record lying at the position wins; later ones are not looked at.
                    PickData = record;
                    break;
                }
    } else {
        // Also in pick report mode while nothing was picked: the list stays the chart position's.
        const ce::GeoPoint at = window_ && window_->FollowsOwnShip() ? window_->OwnShipGeoPoint() : (view ? view->center() : ce::GeoPoint{});
        // A missing view or a failed query empties the list, so data sets of an earlier position
        // do not linger.
        if (!view || !view->GetLegendData(&DataSets, &at, true, false)) DataSets.clear();
    }
    UpdateDataSets();
}

// Rebuilds the tabs from DataSets or PickData, fits the window to them and shows the selected
// record. The size is set before the window is placed, because its lower edge is computed from the
// new frame height.
void TLegend::UpdateDataSets()
{
    DataSetCount = 0;
    // Removing and adding tabs changes the current index. Unblocked, each such change would call
    // ShowDataSet in the middle of the rebuild; the one call at the end replaces them.
    const QSignalBlocker block(tcDataSet);
    while (tcDataSet->count()) tcDataSet->removeTab(0);
    int selected = 0;
    if (!PickReportMode) {
        for (size_t i = 0; i < DataSets.size(); ++i) {
            tcDataSet->addTab(QString::fromStdString(LegendTabCaption(DataSets[i].cellName)));
            // When several data sets are marked as lying at the position, the last of them is
            // selected.
            if (DataSets[i].atPosition) selected = static_cast<int>(i);
            ++DataSetCount;
        }
    } else if (PickData.atPosition) {
        tcDataSet->addTab(QString::fromStdString(LegendTabCaption(PickData.cellName)));
        ++DataSetCount;
    }
    // A single data set needs no tab to choose it, so the bar is hidden and the window gets the
    // lower height.
    const bool tabs = DataSetCount >= 2;
    tcDataSet->setVisible(tabs);
    if (tabs) tcDataSet->setCurrentIndex(selected);
    resize(width(), tabs ? kHeightWithTabs : kHeightWithoutTabs);
    if (window_) {
        // It first stands at the chart area's right edge, beside the main panel, leaving the
        // chart's width to the windows along the bottom; afterwards it keeps its left edge.
        const QRect main = window_->MainWindowRect();
        if (!placed_) move(main.left() + window_->MapPanelWidth() - frameGeometry().width(), y());
        placed_ = true;
        StandOnBottomLine();
    }
    ShowDataSet(selected);
}

// move() places the frame, title bar included, so the frame height and not the client height is
// subtracted: a bottom line at 1000 and a frame 520 high put the top at 480.
void TLegend::StandOnBottomLine()
{
    if (window_) move(x(), window_->LegendBottomPx() - frameGeometry().height());
}

// Fills the grid from DataSets[index], or from PickData in pick report mode, where the index is
// not used. An index outside DataSets makes at() throw, so callers pass the current tab or the
// selection made in UpdateDataSets.
void TLegend::ShowDataSet(int index)
{
    const bool nothing = PickReportMode ? !PickData.atPosition : DataSets.empty();
    if (nothing) {
        // Only the record rows are blanked; the libraries and version rows are written below in
        // either case.
        for (int row = 0; row < kRowValuesEnd; ++row) Grid->SetCells(1, row, {});
    } else {
        const TMapLegendData r = PickReportMode ? PickData : DataSets.at(static_cast<size_t>(index));
        std::string caption = PickReportMode ? "Pick report legend"
                              : r.atPosition && !r.positionText.empty() ? Printf("Legend (%s)", r.positionText.c_str())
                                                                          : std::string("Legend");
        if (!PickReportMode && DataSets.size() > 1) caption += ", Graphical index";
        setWindowTitle(QString::fromStdString(caption));
        std::string contour = Printf("%gm", r.safetyContour);
        // The contour actually drawn is added only when it differs from the one set: 10 set and 15
        // displayed give "10m (displayed 15m)". Zero, negative values and kNoContour or more add
        // nothing.
        if (r.displayedSafetyContour > 0 && r.displayedSafetyContour < kNoContour && r.displayedSafetyContour != r.safetyContour)
            contour += Printf(" (displayed %gm)", r.displayedSafetyContour);
        // One entry for each of rows 0 to 15, in the order of kCaptions. The date row shows the
        // update's date once an update has been applied, and the issue date while the update
        // number is 0.
        const std::array<std::string, kRowValuesEnd> values{
            WithoutZeroExtension(r.cellName) + (r.usable ? "" : " (Non-ENC)"),
            Printf("Edition %d, Update %d", r.edition, r.updateNumber),
            LegendDate(r.updateNumber != 0 ? r.updateDate : r.issueDate),
            Printf("1:%d", r.compilationScale),
            Printf("1:%d", r.displayedScale) + OverscaleSuffix(r.compilationScale, r.displayedScale),
            r.databaseName, r.quality, r.positionAccuracy, r.magneticVariation, contour,
            Printf("%gm", r.safetyDepth), r.depthUnits, r.heightUnits, r.soundingDatum, r.verticalDatum, r.horizontalDatum};
        for (int row = 0; row < kRowValuesEnd; ++row) Grid->SetCells(1, row, QString::fromStdString(values[static_cast<size_t>(row)]));
    }
    using namespace korvan::viewinggroups;
    std::string libraries = "Preslib " + (presLib_ ? presLib_->PresLibVersion() : std::string());
    if (CMapEngineVersion != kEngineVersionUnknown) libraries += ", CMap " + CMapEngineVersionText;
    if (AioSdkVersion >= kAioLegendVersion) libraries += ", AIO";
    Grid->SetCells(1, kRowLibraries, QString::fromStdString(libraries));
    Grid->SetCells(1, kRowVersion, kProgramVersion);
    // In pick report mode the outline on the chart is left as it is. Otherwise it follows the
    // selected tab, and goes away when there are fewer than two data sets to tell apart.
    if (!PickReportMode) {
        if (DataSetCount < 2)
            ClearHighlight();
        else
            HighlightCoverage(DataSets.at(static_cast<size_t>(index)).coverageGuid);
    }
    if (window_) window_->RequestChartRedraw();
}

void TLegend::tcDataSetChange() { ShowDataSet(tcDataSet->currentIndex()); }

void TLegend::HighlightCoverage(const ce::GeoId& coverageObject)
{
    if (auto* view = window_ ? window_->MainView() : nullptr) view->HighlightObject(coverageObject, false);
}

void TLegend::ClearHighlight()
{
    if (auto* view = window_ ? window_->MainView() : nullptr) view->HighlightObjectByGuid("", true);
}

// Gives the main window its legend button back and removes the outline that ShowDataSet drew,
// which would otherwise stay on the chart with no legend to explain it.
void TLegend::hideEvent(QHideEvent* event)
{
    if (window_) {
        window_->ReleaseLegendButton();
        if (!PickReportMode) {
            ClearHighlight();
            window_->RequestChartRedraw();
        }
    }
    QWidget::hideEvent(event);
}

// Tries the handlers in order: bringing back the chart picture, closing the legend, then the main
// window's commands. Escape therefore needs a second press when another video input was showing.
bool TLegend::FormKeyDown(const QKeyEvent& event)
{
    window_->RegisterOperatorActivity();
    // While another video input shows, a key only brings the chart back; Scroll Lock goes on.
    if (window_->VideoInputShown() && event.key() != Qt::Key_ScrollLock) {
        window_->RestoreMonitorInput();
        return true;
    }
    if (event.key() == Qt::Key_Escape || event.key() == Qt::Key_F4) {
        hide();
        return true;
    }
    // MainFormKeyDown reports through this copy: it sets it to 0 when it has used the key.
    int key = event.key();
    window_->MainFormKeyDown(key, event.modifiers());
    return key == 0;
}

void TLegend::keyPressEvent(QKeyEvent* event)
{
    // A key the window saw first and handed on to the grid or the tabs comes back here when they
    // leave it.
    if (!window_ || handingOn_) return QWidget::keyPressEvent(event);
    FormKeyDown(*event);
}

bool TLegend::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees every key before its grid and tabs: chart shortcuts keep working while
    // they have the focus, and a key the main window takes goes no further.
    if ((watched == Grid || watched == tcDataSet) && event->type() == QEvent::KeyPress && window_ && !handingOn_) {
        if (FormKeyDown(*static_cast<QKeyEvent*>(event))) return true;
        // sendEvent passes through this same filter again. The flag lets the event by the second
        // time, and also makes keyPressEvent leave it to the base class if the grid or the tabs
        // ignore it; without it the key would be handled over and over.
        handingOn_ = true;
        QCoreApplication::sendEvent(watched, event);
        handingOn_ = false;
        // The watched widget has already had the event through sendEvent, so Qt must not deliver
        // it once more.
        return true;
    }
    if (watched == Grid->viewport()) {
        if (event->type() == QEvent::MouseMove) GridMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress) GridMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

// Offers the full text as a tooltip only where a value is wider than its column. Moving to a cell
// that fits clears the tooltip again.
void TLegend::GridMouseMove(const QPoint& pos)
{
    if (window_) window_->RegisterOperatorActivity();
    const int col = Grid->columnAt(pos.x()), row = Grid->rowAt(pos.y());
    if (col < 0 || row < 0) return;
    const QString text = Grid->Cells(col, row);
    const bool wide = col == 1 && QFontMetrics(Grid->font()).horizontalAdvance(text) > Grid->ColWidths(1);
    Grid->setToolTip(wide ? text : QString());
}

void TLegend::GridMouseDown(const QPoint& pos)
{
    if (window_) window_->RegisterOperatorActivity();
    // A press on either column of the quality row opens the zone of confidence display.
    if (Grid->rowAt(pos.y()) == kRowQuality && window_) window_->ShowZoneOfConfidence();
}

}  // namespace korvan::chartmanager
