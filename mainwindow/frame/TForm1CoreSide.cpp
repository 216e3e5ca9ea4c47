// The main window as the core's helpers see it: the chart cursor of the chart clicks, the next
// waypoint's panel and the monitored route's distance to go, the alert list button, the side
// panel's Hide box. The alert counters have no fields on this window: their text is empty and
// the counts go nowhere. The chart set list is ChartSetList (shown in cklDataSet), the own address OwnAddressText, the
// height is the window's own. The danger-list refresh and the chart refresh countdown go to the
// main loop's timers.

#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/keys/MainKeyCommands.h"
#include "mainwindow/TForm1.h"

#include <QCheckBox>
#include <QToolButton>

#include "chartview/MapView.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/loop/MainLoopState.h"
#include "overlay/routes/RouteCheckStarter.h"
#include "platform/vcl/Panel.h"
#include "routemonitor/RouteMonitor.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::mainwindow {

ce::GeoPoint TForm1::ChartCursorPosition() const { return ChartClicks != nullptr ? ChartClicks->State.CursorGeo : ce::GeoPoint{}; }
bool TForm1::WaypointPanelShown() const { return WpPanel != nullptr && WpPanel->isVisible(); }
// The route monitor's distance to go to the waypoint ahead.
float TForm1::DistanceToCurrentWaypointNm() const
{
    return root_ != nullptr ? float(root_->RouteMonitoringWork().Monitor().Outputs().DtgNm) : 0.0f;
}
// The main chart view's category; all objects while there is none.
int32_t TForm1::DisplayCategory() const { return MainView ? MainView->displayCategory() : chartview::kCategoryAll; }
bool TForm1::AlertListButtonPressed() const { return btnAlert != nullptr && btnAlert->isChecked(); }
std::string TForm1::AlarmCounterText() const { return txAlarms != nullptr ? txAlarms->Caption().toStdString() : std::string(); }
void TForm1::SetAlertCounters(int32_t alarms, int32_t warnings, int32_t cautions)
{
    if (txAlarms == nullptr) return;
    txAlarms->SetCaption(QString::number(alarms));
    txCautions->SetCaption(QString::number(warnings));
    txMessages->SetCaption(QString::number(cautions));
}
void TForm1::ShowAlertCounterColours()
{
    const core::DerivedColours& c = core::CurrentColours();
    const struct {
        vcl::Panel* counter;
        core::ColorRef face, text;
    } counters[] = {{txAlarms, c.AlarmCounterFace, c.AlarmCounterText},
                    {txCautions, c.CautionCounterFace, c.CautionCounterText},
                    {txMessages, c.MessageCounterFace, c.MessageCounterText}};
    for (const auto& k : counters) {
        if (k.counter == nullptr) continue;
        k.counter->SetColor(core::ToQColor(k.face));
        k.counter->SetFontColor(core::ToQColor(k.text));
    }
}
bool TForm1::HideBoxChecked() const { return ckHideX != nullptr && ckHideX->isChecked(); }
// An alarm brings the hidden side panel back over the chart, with its Hide box on it.
void TForm1::ShowMainPanel()
{
    if (MainPanel == nullptr || !MainPanel->isHidden()) return;
    MainPanel->show();
    MainPanel->raise();
    if (SlavePanel != nullptr) SlavePanel->hide();
    if (ckHideX != nullptr) PlaceSidePanelHideBox(MainPanel);
}
bool TForm1::StandbyBoxChecked() const { return ckNoAlarm != nullptr && ckNoAlarm->isChecked(); }
// The main view's route check worker reports the end of a check (on its own thread).
void TForm1::SetChartChanged() { RouteChecks().MarkFinished(); }
// The main view shows a new drawing: served on the event loop's next turn rather than at the next
// 100 ms pass, so that a zoom or a band jump is on the screen as soon as it is drawn.
void TForm1::MainViewDrawn()
{
    // The overlay's chart picture takes the drawing the view has just taken, in the same step:
    // no overlay pass composes the new drawing's positions over the previous picture.
    if (core::StartupComplete && !ExitInProgress) RepaintChart();
    mainViewDrawnServe_.Request();
}
// The danger results were handed on: the 100 ms pass runs the mariner danger look-ahead.
void TForm1::RequestDangerListRefresh() { loop::RequestMarinerDangerLookAhead(); }
// The one-second tick draws the main view again when this runs out.
void TForm1::SetChartRefreshCountdown(int32_t seconds) { mainLoop_->chartRefreshCountdown = seconds; }
// On while radar 1 is the reference radar: its antenna is the ship geometry's radar A point.
bool TForm1::RadarSelectionFlag() const { return RadarOneReference; }
std::vector<std::pair<std::string, bool>> TForm1::ChartSetRows() const { return ChartSetList; }
void TForm1::SetOwnAddressText(const std::string& address) { OwnAddressText = address; }
bool TForm1::Position1Available() const { return core::SensorTimeouts[sentences::kTimeoutPosition1] >= 0; }
void TForm1::MainFormKeyDown(int& key, int modifiers)
{
    namespace keys = chartmanager::keys;
    const Qt::KeyboardModifiers shift = Qt::KeyboardModifiers::fromInt(modifiers);
    if (keys_ != nullptr && keys_->FormKeyDown(false, keys::VirtualKeyFromQt(key, shift), keys::ShiftFromQt(shift))) key = 0;
}
void TForm1::ReleaseNmeaDataButton() { btnNmeaData->setChecked(false); }

}  // namespace korvan::mainwindow
