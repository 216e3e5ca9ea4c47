/*
 * Takes down the links that tie the main window to the alert, sentence, chart, core and weather
 * routing code. Each user of a link is pointed at nothing before the object behind it is
 * destroyed, so nobody is left holding a dangling pointer. Links that another owner may have
 * replaced are dropped only if they still point at this object's own part.
 */
#include "mainwindow/root/ProgramLinks.h"

#include "aio/AioNeeds.h"



#include "alerts/AlarmManager.h"
#include "alerts/AlertManagerForCore.h"
#include "alerts/SentenceLayerCalls.h"
#include "mainwindow/links/alerts/ForAlerts.h"
#include "mainwindow/links/alerts/ForAlertList.h"
#include "mainwindow/messages/MainOutputLinks.h"
#include "mainwindow/TForm1.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/targets/TargetTableLinkImpl.h"
#include "weatherrouting/window/RoutingWindowNeeds.h"

namespace korvan::mainwindow {

void ProgramLinks::DisconnectOutput()
{
    if (!outputLinks_) return;
    // Must come before the reset, which destroys what the sentence code was pointed at.
    sentences::ConnectOutputLinks(nullptr);
    outputLinks_.reset();
}

void ProgramLinks::DisconnectManagers()
{
    // The routing window outlives the main window's links.
    if (weatherrouting::RoutingWindowConnections().mainWindow == &routingWindow_) weatherrouting::ConnectRoutingWindow({});
    form_.ConnectScales(nullptr, nullptr);
    // Chart manager links
    if (navtor::ConnectedNeeds().chart == &chartForAio_) navtor::Connect({});
    form_.ConnectDisplaySettings(nullptr);
    form_.ConnectBlinkTimer(nullptr);
    // Everything below belongs to the alarm manager. A repeated call stops here, because the
    // manager is reset further down.
    if (!form_.alarmManager_) return;
    alerts::UnregisterAlertSentenceHandlers();
    sentences::RegisterSentenceHandler(sentences::kNSR, nullptr);
    sentences::Connect(sentences::SentenceLayerNeeds{});
    sentences::ConnectTargetLinks(nullptr);
    sentences::ConnectAutopilotInput(nullptr);
    const core::CoreNeeds& core = core::ConnectedCoreNeeds();
    // The cast selects the overload of core::Connect, as a bare nullptr would fit several pointer
    // types.
    if (core.targets == &sentences::TargetTableLinkOfTable()) core::Connect(static_cast<core::TargetTableLink*>(nullptr));
    if (core.alertManager == alertManagerForCore_.get()) core::Connect(static_cast<core::AlertManagerLink*>(nullptr));
    if (core.alertList == alertList_.get()) core::Connect(static_cast<core::AlertListWindowLink*>(nullptr));
    form_.AlarmList = nullptr;
    // RouteCheckButton reads a null AlarmDlg as a route without results.
    form_.AlarmDlg = nullptr;  // Anti-grounding alerts window
    if (core.devices == &alarmDevices_) core::Connect(static_cast<core::DevicesForCore*>(nullptr));
    if (core.chartViews == &chartViewsForCore_) core::Connect(static_cast<core::ChartViewsForCore*>(nullptr));
    ProgramSettings().SetChartSetList(nullptr);
    form_.alarmManager_->SetChangeCallback(nullptr);
    alertManagerForCore_.reset();
    // Cleared before the reset, so the global pointer never names a destroyed manager.
    alerts::TheAlarmManager = nullptr;
    form_.alarmManager_.reset();
    sentencesForAlerts_.reset();
    windowForAlerts_.reset();
}

}  // namespace korvan::mainwindow
