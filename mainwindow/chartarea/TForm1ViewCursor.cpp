// The chart cursor (step 23 of the 100 ms pass) and the chart mouse position it reads.

#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"

#include <QAbstractButton>
#include <QCursor>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

#include "chartlibrary/TFormCC.h"
#include "chartmanager/Noticemanager.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/Setupdate.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/ftp/DataCopyOptions.h"
#include "core/colours/SchemeCursors.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/ChartCursor.h"
#include "manualupdates/forms/Unitmu.h"
#include "navtools/brglist/TBrgList.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

namespace {
constexpr int kRouteBarIdleSeconds = 60;
// The test against this is strictly greater and uses Manhattan length: a step of (1, 0) measures 1
// and is ignored, while (1, 1) measures 2 and counts as movement.
constexpr int kMovedPixels = 1;

// Tests the widget's own hidden flag, not whether it is on screen, so a bar inside a hidden parent
// still counts as shown. Null counts as not shown.
bool Shown(const QWidget* w) { return w != nullptr && !w->isHidden(); }

// The top of the highest of the windows docked at the bottom of the chart that show (route
// editor, query window, chart object inspector, chart library, manual update window, chart
// update window, weather window), in `chartPanel` pixels.
std::optional<int> DockedWindowsTop(const QWidget& chartPanel)
{
    const QWidget* const docked[] = {ProgramWindow<objects::TWpDlg>(), ProgramWindow<objects::TQueryDlg>(),
                                     ProgramWindow<chartmanager::TCM93Inspector>(), ProgramWindow<chartlibrary::TFormCC>(),
                                     ProgramWindow<manualupdates::TFormMU>(), ProgramWindow<chartmanager::TCm93Update>(),
                                     ProgramWindow<weather::TWeatherDlg2>()};
    std::optional<int> top;
    for (const QWidget* window : docked) {
        if (window == nullptr || !window->isVisible()) continue;
        // The frame's corner is taken in screen coordinates, title bar included, and mapped into
        // the panel. Smaller y is higher, so tops at 640 and 580 give 580; with no window showing
        // the result stays empty.
        const int y = chartPanel.mapFromGlobal(window->frameGeometry().topLeft()).y();
        top = top ? std::min(*top, y) : y;
    }
    return top;
}

// The cursor of a number: the program's own cursors from the screen cursors, the standard ones
// from Qt. Null when the program's cursor is not loaded.
std::optional<QCursor> CursorOf(int number)
{
    switch (number) {
    case loop::kCursorArrow: return QCursor(Qt::ArrowCursor);
    case loop::kCursorDrag: return QCursor(Qt::DragMoveCursor);
    case loop::kCursorHelp: return QCursor(Qt::WhatsThisCursor);
    default: return core::ScreenCursors().Get(number);
    }
}
}  // namespace

void TForm1::BindChartViewEvents()
{
    // Without tracking, Qt sends MouseMove only while a button is held, and LastChartMouse would
    // go stale as the pointer merely hovers.
    MapBox->setMouseTracking(true);
    new form::EventHook(MapBox, QEvent::MouseMove, [this](QEvent* e) {
        const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
        // The distance is measured from the previous event. The flag is only raised here;
        // UpdateChartCursor lowers it once it has used the movement.
        if ((at - LastChartMouse).manhattanLength() > kMovedPixels) ChartMouseMoved = true;
        LastChartMouse = at;
        // The mouse left the scale panel for the chart: the panel shows the displayed scale again.
        if (ZoomPanelHot) {
            // Cleared first, so the panel is refreshed once per departure and not on every further
            // move over the chart.
            ZoomPanelHot = false;
            UpdateZoomPanel(false);
        }
    });
}

// Collects the state of bars, buttons, tools and route into two input records, lets the loop
// functions choose, and then either pops up the route bar or sets the cursor. The choice itself is
// made in ChooseChartCursor; this method only reads state and applies the result.
void TForm1::UpdateChartCursor()
{
    loop::ChartCursorInputs in;
    in.x = LastChartMouse.x();
    in.y = LastChartMouse.y();
    in.width = MapPanel->width();
    in.height = MapPanel->height();
    in.routeBarVisible = Shown(RouteBar);
    in.symbolBarVisible = Shown(SymbBar);
    in.lineBarVisible = Shown(LineBar);
    in.routeButtonDown = RouteBtn->isChecked();
    in.horizontalToolBar = !VerticalToolBarMode();
    in.onScreenIndication =
        chartmanager::GlobalNoticeManager.HitTest(in.x - MapBox->x(), in.y - MapBox->y());
    in.dockedTop = DockedWindowsTop(*MapPanel);
    loop::ChartModeInputs mode;
    mode.areaSelectionPending = DataAreaSelectionPending;
    mode.deletingArea = core::SettingsBlock.data_selection == kDataDelete;
    // Finds the button by object name at each call; a name that matches no button reads as not
    // pressed.
    const auto down = [this](const char* name) {
        const auto* button = findChild<QAbstractButton*>(QString::fromLatin1(name));
        return button != nullptr && button->isChecked();
    };
    mode.queryDown = QueryBtn->isChecked();
    mode.routeIndexDown = down("btnRtIndex");
    // Without ChartClicks these fields keep the defaults of ChartModeInputs, as if no chart tool
    // were active.
    if (ChartClicks != nullptr) {
        const chartmanager::clicks::ChartClickState& tools = ChartClicks->State;
        mode.routeGenerationSecondPoint = tools.RestrictionPointState == 2;
        mode.objectDeleteMode = tools.ObjectDeleteMode;
        mode.trackCut = tools.TrackCutMode;
        mode.trackColour = tools.TrackColourMode;
        mode.objectSelectKind = tools.ObjectSelectKind;
        mode.lineEditState = tools.LineEditMode;
        // The two "nothing pending" values differ: MovedWaypoint needs 1 or more, whereas
        // PendingInsertLeg is idle only at -1, so leg 0 counts as pending.
        mode.pendingPick = tools.MovedWaypoint >= 1 || tools.PendingInsertLeg != -1;
        if (EditChoices.SymbolEditMode) mode.symbolEditPick = tools.PickedSymbolId != 0;
        const MarinerObjects* objects = MarinerObjectStore();
        const bool listOffered = objects != nullptr && Shown(objects->objectList.get());
        // A route is picked on the chart only while the object list is not showing, even if one of
        // the pick buttons is down.
        mode.routePickOnChart = (down("btnPickRt") || down("btnAddRt")) && tools.PickRouteOnChart && !listOffered;
    }
    // Index 0 is a valid pick; a negative one means none. The list must also be visible with its
    // re-anchor button down.
    if (const navtools::brglist::TBrgList* bearings = BearingListOf(*this);
        bearings != nullptr && bearings->isVisible() && bearings->ReanchorDown())
        mode.bearingListPick = bearings->ReanchorPick() >= 0;
    if (const MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(*this)) {
        mode.calculatorMarksEp = calc->Window().MarkEpDown();
        mode.calculatorCursor = calc->LopCursor();
    }
    mode.routeEditState = core::ActiveRoute != nullptr ? core::ActiveRoute->state : 0;
    // Both calls read the finished `mode`, so every mode field has to be filled before this point.
    in.modeCursor = loop::ModeCursorOf(mode);
    in.keepArrow = loop::KeepsArrow(mode);
    in.mouseMoved = ChartMouseMoved;
    Scales.CursorPoint = LastChartMouse;  // where a zoom preview centres

    const loop::ChartCursorChoice choice = loop::ChooseChartCursor(in);
    // Returning here leaves ChartMouseMoved set and the cursor unchanged, so the next pass still
    // sees the movement, now with the route bar showing.
    if (choice.popRouteBar) {
        RouteBarIdleCountdown = kRouteBarIdleSeconds;
        RouteBar->show();
        RouteBar->raise();
        LayoutPanels();
        return;
    }
    ChartMouseMoved = false;
    // Most of the work ends here when the choice is the same as last time, which keeps the
    // widget's cursor from being set again on each pass.
    if (choice.cursor == ChartCursorShown) return;
    // Recorded before the lookup, so a cursor that is not loaded is traced once per change of
    // choice and not on every pass. The chart box then keeps its previous cursor.
    ChartCursorShown = choice.cursor;
    const std::optional<QCursor> cursor = CursorOf(choice.cursor);
    if (!cursor) {
        win::Trace("UpdateChartCursor", "cursor " + std::to_string(choice.cursor) + " is not loaded");
        return;
    }
    MapBox->setCursor(*cursor);
    QCursor::setPos(QCursor::pos());
}

}  // namespace korvan::mainwindow
