#pragma once
// The alert display update: copies the announced alerts into the alert list window, counts
// them, asks the alert manager which alert the alert panel shows, and drives from that the alert
// counters and indicator, the keypad's Scroll Lock blinker, the alarm contact and relay of the
// alarm port, and the chart settings that follow a navigational hazard. Also the take-over of
// the overview view's danger check. Main thread only.

#include <cstdint>
#include <string>

namespace korvan::core {

// Counts of the listed alerts.
extern int32_t AlarmCount;
extern int32_t WarningCount;
extern int32_t CautionCount;
extern int32_t UnacknowledgedAlertCount;
// The alert shown first in the alert panel.
extern bool TopAlertIsAlarm;
extern bool TopAlertAcknowledged;  // true when none is shown
extern std::string TopAlertText;
extern int32_t TopAlertTextSize;
extern int32_t TopAlertPriority;
extern int32_t TopAlertStateCode;
// 0 nothing; 1 a non-alarm alert or an alert text; 2 the first alert is an alarm; 3 and an
// unacknowledged alarm sounds.
extern int32_t AlertIndicatorState;
extern bool AlarmSoundActive;        // as of the last update
extern bool AlarmContactState;       // break state of the alarm port
extern int32_t AlarmContactCountdown;  // 100-ms ticks until the contact goes on again
extern bool HazardAlertActive;       // as of the last update

// Ticks the contact stays off when a new alarm comes while it is on.
inline constexpr int32_t kAlarmContactRetriggerTicks = 25;

// Nothing without the alert manager.
void UpdateAlertDisplay();

// Takes the overview view's danger check into the alert manager and the anti-grounding window;
// called by the 100-ms timer after DangerCheckPending.
void RefreshDangerObjects();

// The previous danger-check value and view, kept for the painters.
extern int32_t PreviousDangerCheckValue;
extern void* PreviousDangerCheckView;

}  // namespace korvan::core

namespace korvan::core {

// The 100-ms timer's part of the re-trigger: counts AlarmContactCountdown down while above 0
// and, when it reaches 0 while the contact is still on, switches the contact on again.
void TickAlarmContactCountdown();

}  // namespace korvan::core
