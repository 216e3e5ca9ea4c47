/*
 * Turns one acknowledge request into an action that depends on whether the alert list is open.
 * With the list visible, a local key acknowledges the first alert or, once the top alert counts as
 * acknowledged, hides the list. Otherwise the number of unacknowledged alerts decides whether the
 * list opens or alerts are acknowledged directly. These decisions read globals that
 * UpdateAlertDisplay fills, so they reflect its last run.
 */
#include "core/helpers/AcknowledgeAction.h"

#include "core/helpers/AlertDisplay.h"
#include "core/CoreNeeds.h"
#include "core/helpers/ManagerLinks.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/helpers/TargetDisplayFilter.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"

namespace korvan::core {

int32_t ApproachAckWaypoint = 0;

namespace {

constexpr int32_t kRepaintApproachAcknowledged = 33;

void PurgeLostTargets() {
    for (int32_t slot = 0; slot < kTargetSlots; ++slot) RemoveLostTarget(slot);
}

void AlarmRelayOn() {
    if (DevicesForCore* devices = DevicesFor("AlarmRelayOn")) devices->SetAlarmRelay(true);
}

}  // namespace

bool HandleAcknowledgeKey(bool offerList, bool remote, int32_t alarmNumber) {
    AlertManagerLink* alerts = AlertManagerFor(__func__);
    AlertListWindowLink* list = AlertListFor(__func__);
    const MainWindowForCore* main = MainWindowFor(__func__);
    const bool remoteSilence = SettingsBlock.remote_silence != 0;
    bool result = false;

    // Cautions do not count here: with 0 alarms, 0 warnings and 2 cautions the flag becomes true,
    // so a local key can hide the visible list instead of acknowledging.
    if (AlarmCount == 0 && WarningCount == 0) TopAlertAcknowledged = true;

    if (list && list->Visible() && !remote) {
        const bool listButtonPressed = main && main->AlertListButtonPressed();
        if (!listButtonPressed && TopAlertAcknowledged) {
            list->Hide();
            result = true;
        }
        if (!TopAlertAcknowledged) {
            AlertCounts counts;
            if (alerts) {
                alerts->AcknowledgeFirstAlert();
                counts = alerts->CountActiveAlerts();
            }
            result = true;
            if (remoteSilence && counts.unacknowledged == 0) AlarmRelayOn();
        }
        if (ApproachAckWaypoint != 0) {
            // An index below 0 or from kRouteSlots upwards is cleared without touching the route.
            if (ApproachAckWaypoint > 0 && ApproachAckWaypoint < kRouteSlots)
                PrimaryRoute.waypoints[ApproachAckWaypoint].approachAck = 1;
            ApproachAckWaypoint = 0;
            RequestOverlayRepaint(kRepaintApproachAcknowledged);
        }
    } else if (UnacknowledgedAlertCount > 0 && alerts) {
        if (remote && offerList) {
            alerts->AcknowledgeAllAnnounced();
            PurgeLostTargets();
        }
        if (remoteSilence) AlarmRelayOn();
        // With 2 or more unacknowledged alerts a local call only opens the list and acknowledges
        // nothing; a count of 1 goes on to the direct acknowledgement below.
        if (offerList && UnacknowledgedAlertCount >= 2) {
            if (list) list->Show();
            return true;
        }
        if (remote) {
            if (remoteSilence) alerts->SilenceAlarm(alarmNumber);
            else alerts->AcknowledgeAlertsOfType(AlertTypeOfCode(alarmNumber));
            return true;
        }
        if (remoteSilence && AlarmContactState) AlarmRelayOn();
        alerts->AcknowledgeFirstAlert();
        return true;
    }
    PurgeLostTargets();
    return result;
}

}  // namespace korvan::core
