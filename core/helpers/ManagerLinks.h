#pragma once
// What the core's alert display, acknowledge action and target filter need of the managers and
// windows of higher layers (alert manager, alert list window, target table, chart views, alarm
// port, keypad blinker, ...): pure interfaces that the program connects to the core from its
// composition root (CoreNeeds.h). Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/AlertType.h"
#include "core/helpers/ChartManagerLink.h"
#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

// What the alert manager tells of the alert shown first in the alert panel.
struct AlertPanelState {
    bool topIsAlarm = false;
    bool alarmSoundWanted = false;  // an active alarm neither acknowledged nor silenced
    bool warningSoundWanted = false;
    bool topAcknowledged = true;    // true when none is shown
    bool hazardActive = false;      // an alert of type 257, 538 or 1034 is active
    std::string text;
    int32_t textSize = 28;
    int32_t priority = 0;           // 3 and above alarm, 2 warning, 1 and below caution
    int32_t stateCode = 0;          // 'V' 5, 'S' 4, 'U' 3, 'A' 2, 'O' 1, other 0
};

struct AlertCounts {
    int32_t alarms = 0;
    int32_t warnings = 0;
    int32_t cautions = 0;
    int32_t unacknowledged = 0;
};

// The alert manager. Alerts are named by (instance key, alert type).
class AlertManagerLink {
public:
    virtual ~AlertManagerLink() = default;
    virtual void RaiseAlert(int32_t instanceKey, tagALARM_TYPES alertType, const std::string& text) = 0;
    virtual void RectifyAlert(int32_t instanceKey, tagALARM_TYPES alertType) = 0;
    virtual void AcknowledgeFirstAlert() = 0;
    virtual void AcknowledgeAllAnnounced() = 0;  // no time limit given
    virtual int32_t AcknowledgeAlertsOfType(tagALARM_TYPES alertType) = 0;
    virtual int32_t SilenceAlarm(int32_t alertType) = 0;
    virtual AlertCounts CountActiveAlerts() = 0;
    // Empties the alert list window's copy of the alerts and refills it with the announced ones.
    virtual void CopyAnnouncedAlertsToList() = 0;
    // False when no alert is shown in the alert panel.
    virtual bool GetAlertPanelState(AlertPanelState& state) = 0;
};

// The alert list window.
class AlertListWindowLink {
public:
    virtual ~AlertListWindowLink() = default;
    virtual bool Visible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void UpdateList() = 0;
};

// What the target display filter reads of one slot of the target table.
struct TargetFilterView {
    int32_t targetId = -1;        // -1: the slot is free
    PixelPoint screenPoint;       // in the main chart view
    int8_t alertState = 0;        // 0 normal, 1 dangerous, 5 acknowledged, 2, 3, -2 lost
    int8_t kind = 0;              // 0 radar, 3 simulated, 4 AIS vessel/SAR, 7 AIS station/AtoN, 8 proprietary
    bool activated = false;
    float distanceNm = 0;
    uint32_t mmsi = 0;
    uint16_t headingTenths = 4095;  // 4095 and above: no heading
    uint8_t targetClass = 0;        // 1 A, 2 B, 22 SAR aircraft, 23 base station, 30-39 SART/MOB/EPIRB, 41-46 AtoN
    uint8_t messageState = 0;       // AIS text messages: 0 none, 1 read, 2 unread
    int8_t linkState = 0;           // above 0: part of a radar/AIS association
    uint8_t radarFlags = 0;         // bit 5: the radar reports a CPA alarm
};

// The target table and its windows.
class TargetTableLink {
public:
    virtual ~TargetTableLink() = default;
    // Slot 0..2000; false when the slot cannot be read.
    virtual bool ReadTarget(int32_t slot, TargetFilterView& view) const = 0;
    virtual void SetAlertState(int32_t slot, int8_t alertState) = 0;
    // Frees the slot of a lost target: target id -1, repeat indicator 3 (the next report is
    // taken whatever its repeat), alert state 0; the rest stays for the store to find by MMSI.
    virtual void FreeLostSlot(int32_t slot) = 0;
    virtual bool PassesAssociationFilter(int32_t slot) const = 0;
    virtual void DeleteAisMessages(uint32_t mmsi, bool alsoKept) = 0;
    virtual int32_t TargetWindowSelection() const = 0;  // -1 none
    virtual void HideTargetWindow() = 0;
};

// The alarm port (its port number as the settings block keeps it), the alarm relay and the
// keypad's Scroll Lock blinker.
class DevicesForCore {
public:
    virtual ~DevicesForCore() = default;
    virtual void SetPortBreak(int32_t port, bool on) = 0;
    virtual void SetAlarmRelay(bool on) = 0;
    virtual void ScrollBlinkerSetPattern(int32_t pattern) = 0;
    virtual void ScrollBlinkerBlink() = 0;
};

// The chart views and the managers beside them.
class ChartViewsForCore {
public:
    virtual ~ChartViewsForCore() = default;
    // Outside publication programs may be shown.
    virtual void AdpSetShowAllowed(bool allowed) = 0;
    // Toggle 1 of the current chart display configuration (safety highlight).
    virtual bool SafetyToggleOn() const = 0;
    virtual void SetSafetyToggle(bool on) = 0;
    // DisplayColourMode: 0 day, 1 dusk, 2 night.
    virtual int32_t DisplayColourMode() const = 0;
    // The overview view's danger objects of its last danger check handed to the alert manager's
    // danger alerts (`includeWorld`: ag_world) and, when it exists, to the anti-grounding window.
    virtual void PassOverviewDangerObjects(bool includeWorld) = 0;
    // The overview view's danger check area; the main view's danger-highlight flag.
    virtual std::vector<ce::GeoPoint> OverviewDangerCheckArea() const = 0;
    virtual bool MainViewDangerHighlight() const = 0;
    // Whether the radar overlay manager exists.
    virtual bool RadarOverlayManagerExists() const = 0;
    // The chart manager's chart databases in order; none without a chart manager.
    virtual std::optional<std::vector<ChartDatabaseEntry>> ChartDatabases() const = 0;
};

}  // namespace korvan::core
