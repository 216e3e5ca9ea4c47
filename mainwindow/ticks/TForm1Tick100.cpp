// The main loop's 100 ms pass: the pass itself (loop/MainTick), then the sentence output's
// share: the tick's values published and the periodic output thread woken.

#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/links/navtools/ForRouteController.h"
#include "mainwindow/links/weather/WeatherGraphFromChart.h"
#include "chartmanager/Objinspctor.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/targets/ForTargetWindow.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/links/aio/ForAioInspector.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ticks/TargetInputsOfWindow.h"
#include "mainwindow/loop/MainTick.h"
#include "sentences/ins/InsSentences.h"
#include "sentences/output/OutputThreads.h"

#include <utility>

namespace korvan::mainwindow {

void TForm1::ServeMainViewDrawn()
{
    // Before start-up is complete and while the program exits the 100 ms pass takes the flag.
    if (!core::StartupComplete || ExitInProgress) return;
    if (!core::MainViewImageReady.exchange(false)) return;
    ++MainViewDrawingsTaken;
    loop::RequestViewChanged();
    // The overlay holds the chart image it was composed over: the new drawing reaches the screen
    // with the next pass's overlay, whether or not own ship moves.
    loop::RequestOverlayRepaint();
    loop::ServeViewChange(loop::MainLoop, mainLoop_->tickNeeds);
}

void TForm1::iTimers1Timer1(QObject*)
{
    loop::MainTickInputs inputs;
    inputs.MainLoopEnabled = core::StartupComplete && !ExitInProgress;
    inputs.standbyAvailable = core::SettingsBlock.alarm_lane != 0;
    inputs.standbySpeedLimitKnots = core::IniGlobals.harbour_mode_max_speed;
    inputs.standbyTimeLimitMinutes = core::IniGlobals.harbour_mode_max_time;
    // The settings stage has applied the settings once start-up is complete.
    if (core::StartupComplete) loop::MainLoop.shared.SettingsLoaded = true;
    // The main view's notices of a drawing shown become this pass's requests.
    if (core::MainViewImageReady.exchange(false)) {
        ++MainViewDrawingsTaken;
        loop::RequestViewChanged();
        loop::RequestOverlayRepaint();
    }
    if (core::MainViewOverlayPending.exchange(false)) loop::RequestOverlayRepaint();
    // The program's own requests for a new overlay (a freed lost-target slot, an acknowledged
    // approach, the danger highlight) become this pass's overlay repaint.
    if (std::exchange(core::OverlayRepaintPending, false)) loop::RequestOverlayRepaint();
    // The third view has drawn: a client's chart picture may be ready to go out.
    if (core::ThirdViewReady.exchange(false)) loop::RequestThirdViewImage();
    if (core::OverviewViewReady.exchange(false)) loop::RequestOverviewRepaint();
    // The chart databases changed (the chart manager or the main view said so).
    if (core::ChartSetListPending.exchange(false)) loop::RequestChartSetListRefresh();
    // The radar overlay lost its radar: the overlay buttons go up and the overlay off.
    if (core::RadarOverlayLost.exchange(false)) loop::RequestRadarOverlayOff();
    // The overview view's own-ship danger check finished a pass (reported on its worker).
    if (core::DangerCheckPending.exchange(false)) loop::RequestDangerResults();
    if (inputs.MainLoopEnabled) PublishTargetInputs(*this);
    // The INS integrity veto judges this pass's sentences by the letters as they stand now.
    sentences::TakeInsIntegritySnapshot();
    const auto lastOwnShipUpdate = mainLoop_->ownShip.State().lastUpdate;
    loop::RunMainTick(loop::MainLoop, mainLoop_->tickNeeds, inputs);
    if (!inputs.MainLoopEnabled) return;
    UpdateTideMapData();
    WeatherGraphTenthSecond(*this);
    // Each own-ship update ages the lines of position of the calculations window.
    if (mainLoop_->ownShip.State().lastUpdate != lastOwnShipUpdate)
        if (MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(*this)) calc->OwnShipUpdated();
    if (CM93Inspector) CM93Inspector->RefreshSelection();  // Chart manager links
    if (AioInspectorOfWindow* aio = AioInspectorOf(*this)) aio->window->RefreshPicture();
    // The route controller's totals and own-ship values, before the output takes its copy.
    if (RouteControllerOfWindow* controller = RouteControllerOf(*this)) controller->PollAcrManager();
    PublishOutputTick();
    TargetWindowTenthSecond();
    sentences::SignalComOut();
}

}  // namespace korvan::mainwindow
