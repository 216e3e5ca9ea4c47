// The main loop's five-second pass: the program's floating windows are kept inside the chart
// area of the main window, and the depth trend graph gets the mean depth of the period.

#include <QWidget>

#include <optional>

#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "chartloading/window/TCIMainWin.h"
#include "chartloading/window/TFormReadme.h"
#include "manualupdates/forms/Unitmu.h"
#include "navtools/layers/TPiracyInfo.h"
#include "navtools/layers/TSupplementaryDlg.h"
#include "reports/windows/TFormReport.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "tides/windows/TTotalTideWin.h"
#include "weather/window/TWeatherDlg2.h"
#include "weatherrouting/window/TSWRoutingDlg.h"
#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartmanager/Chartlegend.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/Dlgviewgroups.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/Unitint1.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "iec450/Manage450Win.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "navtools/docking/TDockingForm.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/loop/FloatingWindows.h"
#include "navtools/Dlgzoc.h"
#include "navtools/aislist/TAisListDlg.h"
#include "navtools/brglist/TBrgList.h"
#include "navtools/etalist/Dlgeta.h"
#include "navtools/marcalc/TMarCalc.h"
#include "objects/windows/TDlgFileEdit.h"
#include "objects/windows/TObjPic.h"
#include "objects/windows/TPositionDlg.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TSymbDlg.h"
#include "objects/windows/TTrackDlg.h"
#include "objects/windows/TWpDlg.h"
#include "replay/window/TReplayDlg.h"
#include "reports/windows/TScreenDlg.h"
#include "sensorinputs/TSetupPort.h"
#include "targets/TAisDbDlg.h"
#include "targets/TArpaDlg.h"
#include "tides/windows/TTideWin.h"

namespace korvan::mainwindow {

namespace {

using FindWindow = QWidget* (*)();

// The target window and the position entry window, which may be parked at the left screen edge.
constexpr FindWindow kParkableWindows[] = {&FindProgramWindow<targets::TArpaDlg>,
                                           &FindProgramWindow<objects::TPositionDlg>};

// The other floating windows, in the order they are kept in place; a window class added to
// the program joins this table at its place in that order.
constexpr FindWindow kFloatingWindows[] = {
    &FindProgramWindow<navtools::TDockingForm>,          &FindProgramWindow<autopilot::TAPForm>,
    &FindProgramWindow<tides::windows::TTideWin>,        &FindProgramWindow<chartmanager::TInt1Dic>,
    &FindProgramWindow<navtools::TMarCalc>,              &FindProgramWindow<objects::TTrackDlg>,
    &FindProgramWindow<objects::TSymbDlg>,               &FindProgramWindow<replay::TReplayDlg>,
    &FindProgramWindow<targets::TAisDbDlg>,              &FindProgramWindow<objects::TDlgFileEdit>,
    &FindProgramWindow<sensorinputs::TSetupPort>,        &FindProgramWindow<chartmanager::TLegend>,
    &FindProgramWindow<alerts::TAlarmDlg>,               &FindProgramWindow<alerts::TAlarmList>,
    &FindProgramWindow<navtools::TAisListDlg>,           &FindProgramWindow<navtools::brglist::TBrgList>,
    &FindProgramWindow<objects::TWpDlg>,                 &FindProgramWindow<objects::TQueryDlg>,
    &FindProgramWindow<chartmanager::TCM93Inspector>,    &FindProgramWindow<navtools::TSupplementaryDlg>,
    &FindProgramWindow<routeexchange::TCRoutesDlg>,      &FindProgramWindow<objects::TObjPic>,
    &FindProgramWindow<weather::TWeatherDlg2>,           &FindProgramWindow<navtools::TPiracyInfo>,
    &FindProgramWindow<weatherrouting::TSWRoutingDlg>,   &FindProgramWindow<navtor::TNavtorAIOInspector>,
    &FindProgramWindow<navtools::TZocDlg>,               &FindProgramWindow<reports::TScreenDlg>,
    &FindProgramWindow<navtools::TEtaList>,              &FindProgramWindow<chartloading::TCIMainWin>,
    &FindProgramWindow<chartloading::TFormReadme>,       &FindProgramWindow<chartmanager::TViewGroupsDlg>,
    &FindProgramWindow<chartmanager::TDngHighlightDlg>,  &FindProgramWindow<reports::TFormReport>,
    &FindProgramWindow<tides::windows::TTotalTideWin>,   &FindProgramWindow<iec450::TManage450Win>,
    &FindProgramWindow<routeexchange::TRTZTransferDlg>,  &FindProgramWindow<manualupdates::TFormMU>,
};

// The widget's own area without any window frame, in screen coordinates. The panels are child
// widgets, whose geometry() would be relative to their parent, while the frameGeometry() of a
// floating window is in screen coordinates; the two can be compared only after this conversion.
QRect ScreenRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// Puts the window's outer rectangle, its frame included, at `outer`.
void Place(QWidget& window, const QRect& outer)
{
    // What the frame adds to the client size, needed because resize() takes the client size and
    // `outer` includes the frame. With a client area of 400 x 300 and an outer size of 416 x 339
    // the frame is 16 x 39, so an `outer` of 416 x 239 asks for a client area of 400 x 200.
    const QSize frame = window.frameGeometry().size() - window.size();
    // For a window, pos() and move() both refer to the corner of the frame, so the position needs
    // no frame correction as the size does. The comparisons leave a window that is already in
    // place without a move or resize on each pass.
    if (outer.topLeft() != window.pos()) window.move(outer.topLeft());
    // Qt bounds resize() by the window's minimum and maximum size, so a window that can't shrink
    // that far stays larger and is asked again on the next pass.
    if (outer.size() - frame != window.size()) window.resize(outer.size() - frame);
}

}  // namespace

void TForm1::iTimers1Timer5(QObject*)
{
    // The 200 ms pass has the same guard, so until startup is complete no depth samples are
    // gathered there and no period is closed here.
    if (!core::StartupComplete) return;
    const QWidget* mapPanel = findChild<QWidget*>(QStringLiteral("MapPanel"));
    // Without the map panel there is no area to keep the windows in, and only that part is
    // skipped; the depth period below is still handed over.
    if (mapPanel != nullptr) {
        const QRect map = ScreenRect(*mapPanel);
        const QWidget* mainPanel = findChild<QWidget*>(QStringLiteral("MainPanel"));
        // The left edge of the main panel counts only while the panel is on screen. An empty
        // optional stands for "no panel", since 0 is itself a possible screen coordinate.
        const std::optional<int> mainLeft =
            mainPanel != nullptr && mainPanel->isVisible() ? std::optional<int>(ScreenRect(*mainPanel).left()) : std::nullopt;
        for (const FindWindow find : kParkableWindows) {
            // A parked window has its top corrected also while it is hidden, so that it opens
            // below the tool bar.
            QWidget* window = find();
            if (window == nullptr) continue;
            const QRect outer = window->frameGeometry();
            // The parked test comes first and doesn't look at visibility: a left edge of 0 or -300
            // is parked, shown or hidden. From 1 upwards the window is treated like the other
            // floating windows, and left alone while hidden.
            if (outer.left() <= 0) Place(*window, loop::KeepParkedForm(outer, map));
            else if (window->isVisible()) Place(*window, loop::KeepFormInMapArea(outer, map, mainLeft));
        }
        for (const FindWindow find : kFloatingWindows) {
            QWidget* window = find();
            // A hidden window keeps its geometry and is corrected by the first pass after it is
            // shown.
            if (window != nullptr && window->isVisible())
                Place(*window, loop::KeepFormInMapArea(window->frameGeometry(), map, mainLeft));
        }
    }
    MainLoopParts& parts = *mainLoop_;
    // The 200 ms pass adds each depth to the sum of these same samples and one to their count, so
    // five seconds bring about 25 of them; a sum of 250 over 25 samples is a mean of 10.
    parts.depthTrend.AddPeriod(parts.depthSamples, Series3);
}

}  // namespace korvan::mainwindow
