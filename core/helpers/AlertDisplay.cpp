/*
 * Each update pulls counts and the panel state from the alert manager into globals, then drives
 * the counters, indicator, alarm contact, relay and chart settings from them. Several outputs act
 * on changes only, so old values must be read before they are overwritten. UpdateAlertDisplay can
 * start a short pause of the alarm contact, which TickAlarmContactCountdown ends over later timer
 * calls. RefreshDangerObjects takes the pending danger check and compares it with the one before.
 */
#include "core/helpers/AlertDisplay.h"

#include <charconv>

#include "core/CoreNeeds.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/helpers/ManagerLinks.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"

namespace korvan::core {

int32_t AlarmCount = 0;
int32_t WarningCount = 0;
int32_t CautionCount = 0;
int32_t UnacknowledgedAlertCount = 0;
bool TopAlertIsAlarm = false;
bool TopAlertAcknowledged = true;
std::string TopAlertText;
int32_t TopAlertTextSize = 28;
int32_t TopAlertPriority = 0;
int32_t TopAlertStateCode = 0;
int32_t AlertIndicatorState = 0;
bool AlarmSoundActive = false;
bool AlarmContactState = false;
int32_t AlarmContactCountdown = 0;
bool HazardAlertActive = false;
int32_t PreviousDangerCheckValue = 0;
void* PreviousDangerCheckView = nullptr;

namespace {

constexpr int32_t kRepaintDangerCheck = 38;

// The number an alert counter shows; an empty or non-numeric text counts as 0.
int32_t CounterValue(const std::string& text) {
    int32_t value = 0;
    // The whole text must be a number: "12" gives 12, while "12 " or a value beyond int32_t gives
    // 0.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

void SetAlarmPortBreak(bool on) {
    if (DevicesForCore* devices = DevicesFor("SetAlarmPortBreak")) devices->SetPortBreak(SettingsBlock.port_alarm, on);
}

}  // namespace

void UpdateAlertDisplay() {
    AlertManagerLink* alerts = AlertManagerFor(__func__);
    if (!alerts) return;
    MainWindowForCore* main = MainWindowFor(__func__);
    AlertListWindowLink* list = AlertListFor(__func__);
    DevicesForCore* devices = DevicesFor(__func__);
    ChartViewsForCore* views = ChartViewsFor(__func__);

    // Lets the list be hidden only when the sum falls to 0 in this update; a list opened while
    // already empty stays open.
    const int32_t previousSum = AlarmCount + WarningCount + CautionCount;
    alerts->CopyAnnouncedAlertsToList();
    const AlertCounts counts = alerts->CountActiveAlerts();
    AlarmCount = counts.alarms;
    WarningCount = counts.warnings;
    CautionCount = counts.cautions;
    UnacknowledgedAlertCount = counts.unacknowledged;

    AlertPanelState panel;
    const bool shown = alerts->GetAlertPanelState(panel);
    TopAlertIsAlarm = panel.topIsAlarm;
    bool soundWanted = panel.alarmSoundWanted;
    TopAlertAcknowledged = panel.topAcknowledged;
    const bool hazard = panel.hazardActive;
    TopAlertText = panel.text;
    TopAlertTextSize = panel.textSize;
    TopAlertPriority = panel.priority;
    TopAlertStateCode = panel.stateCode;

    const bool keypad = IniGlobals.enable_keypad > 0;
    if (keypad && devices)
        devices->ScrollBlinkerSetPattern(UnacknowledgedAlertCount > 0 && TopAlertIsAlarm ? 2 : (AlarmCount > 0 ? 1 : 0));

    if (!shown) {
        soundWanted = false;
        TopAlertIsAlarm = false;
        TopAlertAcknowledged = true;
        TopAlertText.clear();
        if (list && list->Visible() && AlarmCount + WarningCount + CautionCount == 0 && previousSum != 0) list->Hide();
    }
    if (keypad && devices) devices->ScrollBlinkerBlink();

    // Computed before standby clears soundWanted, so a sounding alarm still gives 3 in standby. An
    // alarm without sound gives 2, a non-alarm alert with text 1.
    AlertIndicatorState = TopAlertIsAlarm && soundWanted ? 3
                          : TopAlertIsAlarm              ? 2
                          : (!TopAlertAcknowledged || !TopAlertText.empty()) ? 1
                                                                             : 0;

    // A new alarm while the contact is on opens it for a moment, so that the alarm is heard anew.
    const int32_t shownAlarms = main ? CounterValue(main->AlarmCounterText()) : 0;
    // Compares with the number still on screen, so it must run before SetAlertCounters. If the
    // counter shows 1, AlarmCount is 2 and the contact is on, the port goes off for 25 ticks, 2.5
    // s at 100 ms. AlarmContactState stays true meanwhile, which keeps the check further down from
    // switching the port back on at once.
    if (shownAlarms < AlarmCount && AlarmContactState) {
        SetAlarmPortBreak(false);
        AlarmContactCountdown = kAlarmContactRetriggerTicks;
    }

    if (main) {
        main->PaintAlertIndicator();
        main->SetAlertCounters(AlarmCount, WarningCount, CautionCount);
    }
    if (list && list->Visible()) list->UpdateList();
    if (main && TopAlertIsAlarm && main->HideBoxChecked()) main->ShowMainPanel();

    bool contact = AlarmCount > 0 || soundWanted;
    if (main && main->StandbyBoxChecked()) {
        soundWanted = false;
        contact = false;
    }
    if (contact != AlarmContactState) {
        SetAlarmPortBreak(contact);
        AlarmContactState = contact;
    }

    // Acts only when the sound goes from on to off: AlarmSoundActive still holds the previous
    // update's value here.
    if (!SettingsBlock.remote_silence && !soundWanted && AlarmSoundActive && devices) devices->SetAlarmRelay(true);
    AlarmSoundActive = soundWanted;

    if (views) views->AdpSetShowAllowed(!((TopAlertIsAlarm && AlarmSoundActive) || views->DisplayColourMode() != 0));

    if (hazard != HazardAlertActive) {
        HazardAlertActive = hazard;
        const int autoSafe = SettingsBlock.auto_safe_haz;
        const bool toggleOn = views && views->SafetyToggleOn();
        if (main && views) {
            // With auto_safe_haz at 1 the safety toggle goes on with the hazard and stays on
            // afterwards; with 2 it also goes off when the hazard ends.
            if (autoSafe > 0 && !toggleOn && hazard) {
                views->SetSafetyToggle(true);
                main->UpdateChartSettingsControls();
            } else if (autoSafe == 2 && toggleOn && !hazard) {
                views->SetSafetyToggle(false);
                main->UpdateChartSettingsControls();
            }
        }
        if (main) main->RequestApplyDisplaySettings();
    }
}

void TickAlarmContactCountdown() {
    if (AlarmContactCountdown <= 0) return;
    // If the alarms ended during the wait, AlarmContactState is false and the contact stays off.
    if (--AlarmContactCountdown == 0 && AlarmContactState) SetAlarmPortBreak(true);
}

void RefreshDangerObjects() {
    // exchange reads and clears in one step, so a result is taken once, and it is used up even
    // when the alert manager is missing.
    const int32_t value = DangerCheckValue.exchange(0);
    void* const view = DangerCheckView.exchange(nullptr);
    AlertManagerLink* alerts = AlertManagerFor(__func__);
    if (!alerts) return;
    MainWindowForCore* main = MainWindowFor(__func__);
    ChartViewsForCore* views = ChartViewsFor(__func__);

    if (views) views->PassOverviewDangerObjects(SettingsBlock.ag_world != 0);

    if (value != 0 || view || (views && views->MainViewDangerHighlight()))
        RequestOverlayRepaint(kRepaintDangerCheck);
    // Only a change between zero and non-zero refreshes the chart: 0 to 5 or 5 to 0 does, 5 to 7
    // does not.
    if (value != PreviousDangerCheckValue && (value == 0 || PreviousDangerCheckValue == 0) && main)
        main->SetChartRefreshCountdown(1);
    PreviousDangerCheckValue = value;
    PreviousDangerCheckView = view;

    if (views) {
        const std::vector<ce::GeoPoint> area = views->OverviewDangerCheckArea();
        // A shorter area leaves the previous points in place, and surplus points are ignored.
        if (area.size() >= DangerCheckArea.size()) std::copy_n(area.begin(), DangerCheckArea.size(), DangerCheckArea.begin());
    }
    if (main) main->RequestDangerListRefresh();
}

}  // namespace korvan::core
