#include "mainwindow/root/ProgramLinks.h"



#include "alerts/AlarmManager.h"
#include "alerts/AlertManagerForCore.h"
#include "alerts/SentenceLayerCalls.h"
#include "alerts/windows/TAlertTestWin.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/links/alerts/ForAlerts.h"
#include "mainwindow/links/alerts/ForAlertList.h"
#include "mainwindow/links/alerts/ForAntiGrounding.h"
#include "mainwindow/links/alerts/ForChartDangerAlerts.h"
#include "mainwindow/links/navtools/ForSecureSync.h"
#include "mainwindow/TForm1.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/ins/InsSentences.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/TargetTableLinkImpl.h"

namespace korvan::mainwindow {

namespace {

void HandleHbtForInsAndAlerts(sentences::DecodeContext& context, const sentences::SentenceFields& fields)
{
    sentences::HandleInsHbt(context, fields);
    alerts::HandleAlertHbt(context, fields);
}

}  // namespace

void ProgramLinks::ConnectForManagers()
{
    // The alert manager, with [Setup] alarm_legacy_mode and alarm_legacy_mode_2 as resolved by
    // InitApplication and its sentence mode from alarm_com_type, and everything it needs.
    sentencesForAlerts_ = std::make_unique<alerts::SentenceLayerCalls>();
    windowForAlerts_ = std::make_unique<MainWindowForAlertManager>(form_, videoLink_);
    chartsForAlerts_ = std::make_unique<ChartsForAlertManager>(form_);
    const alerts::AlertManagerNeeds needs{.sentences = sentencesForAlerts_.get(),
                                          .window = windowForAlerts_.get(),
                                          .routeMonitor = &routeMonitoring_,
                                          .charts = chartsForAlerts_.get()};
    form_.alarmManager_ = std::make_unique<alerts::AlarmManager>(
        core::IniGlobals.alarm_legacy_mode, core::IniGlobals.alarm_legacy_mode_2, alerts::AlertSettingsFromGlobals(),
        needs);
    // Wired in this order: the change callback, the sentence mode, the two alert classes.
    form_.alarmManager_->SetChangeCallback([](int32_t kind, int32_t dangerUpdate, int32_t, int32_t, const std::string& text) {
        return core::OnAlertsChanged(kind, dangerUpdate, nullptr, 0, text);
    });
    form_.alarmManager_->SetOutputMode(core::SettingsBlock.alarm_com_type);
    // The alert classes of special areas and navigational hazards as the settings keep them
    // (the table build starts them as special areas warnings, hazards cautions).
    form_.alarmManager_->SetSpecialAreaWarning(core::IniGlobals.warning_special);
    form_.alarmManager_->SetNavHazardWarning(core::IniGlobals.warning_navhazards);
    alerts::TheAlarmManager = form_.alarmManager_.get();

    // The alert sentences and the INS sentences; HBT is wanted by both, so one handler calls
    // the INS side, then the alert manager's.
    alerts::RegisterAlertSentenceHandlers([] { return sentences::SensorSlotPortIndex(sentences::kSlotAutopilot); });
    sentences::RegisterInsSentenceHandlers();
    sentences::RegisterSentenceHandler(sentences::kHBT, &HandleHbtForInsAndAlerts);

    // The sentence layer: the alert manager (with the remote acknowledge of the alarm port),
    // the main window, the GNSS interference monitor (no other equipment managers), the PC clock.
    const sentences::SentenceLayerNeeds sentenceNeeds{.alerts = &alertsForSentences_,
                                                      .window = &windowForSentences_,
                                                      .equipment = GnssMonitorOf(form_),
                                                      .clock = &pcClock_};
    sentences::Connect(sentenceNeeds);
    sentences::ConnectTargetLinks(&programForTargets_);
    // The autopilot panel, hidden until the autopilot input or the operator shows it; the
    // autopilot input answers from the window.
    if (!apPanel_) {
        apPanelLink_ = std::make_unique<ApPanelOfWindow>(form_);
        apPanel_ = std::make_unique<autopilot::TAPForm>(&form_, *apPanelLink_);
        apPanel_->hide();
        autopilotControls_ = std::make_unique<AutopilotControlsOfWindow>(form_, *apPanel_);
    }
    windowForSentences_.apPanel = apPanel_.get();
    sentences::ConnectAutopilotInput(autopilotControls_.get());

    // The core's alert display, acknowledge action and target display filter: the alert
    // manager, whose changes refresh the alert display, the target table, the alarm port and
    // relay, the alert list window and the main window's chart views.
    alertManagerForCore_ = std::make_unique<alerts::AlertManagerForCore>(*form_.alarmManager_);
    core::Connect(static_cast<core::AlertManagerLink*>(alertManagerForCore_.get()));
    core::Connect(&sentences::TargetTableLinkOfTable());
    alertList_ = std::make_unique<AlertListForMainWindow>(form_);
    form_.AlarmList = &alertList_->Window();
    MakeDangerHighlight();
    // Anti-grounding alerts window
    antiGrounding_ = std::make_unique<AntiGroundingForMainWindow>(form_, chartImport_, chartLegends_, *dangerHighlight_);
    form_.AlarmDlg = &antiGrounding_->Window();
    // Alert test window, hidden until testing mode opens it.
    alertTest_ = std::make_unique<alerts::TAlertTestWin>(alerts::TheAlarmManager);
    core::Connect(static_cast<core::AlertListWindowLink*>(alertList_.get()));
    core::Connect(static_cast<core::DevicesForCore*>(&alarmDevices_));
    core::Connect(static_cast<core::ChartViewsForCore*>(&chartViewsForCore_));
    // [SelectedChartDBs] is saved from the chart set list.
    ProgramSettings().SetChartSetList(&form_);

    // Chart manager links: the scale steps on the main window's chart views and controls.
    form_.ConnectScales(&chartViewsForScales_, &windowForScales_);
    ConnectChartImportDialogs();

    std::vector<std::string_view> missing = needs.Missing();
    if (!form_.ScalesConnected()) missing.push_back("main window: scale steps");
    if (!chartImport_.ErrorReportConnected()) missing.push_back("chart import: error report");
    for (std::string_view name : sentences::ConnectedSentenceNeeds().Missing()) missing.push_back(name);
    for (std::string_view name : core::ConnectedCoreNeeds().Missing()) missing.push_back(name);
    if (!sentences::TargetLinksConnected()) missing.push_back("sentences: target links");
    if (!sentences::AutopilotInputConnected()) missing.push_back("sentences: autopilot input");
    RequireConnected("managers", missing);
}

void ProgramLinks::MakeDangerHighlight()
{
    if (dangerHighlight_) return;
    // Danger highlight dialog, hidden; its words start from the settings' and the highlight
    // indications follow them. The on-screen indications' remedies open it.
    dangerHighlight_ = std::make_unique<DangerHighlightOfWindow>(form_, windowForDisplay_);
    noticeRemedies_ = std::make_unique<NoticeRemediesOfWindow>(form_, *dangerHighlight_);
}

bool ProgramLinks::RadarManagerExists() const { return form_.RadarManager != nullptr; }

}  // namespace korvan::mainwindow
