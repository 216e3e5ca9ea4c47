#pragma once
// Whether a target of the target table is shown now (from its own data, the AIS object
// filters, the sleeping-target filters and the display category), the removal of lost targets,
// and the two caution notices that tell the operator that a range filter hides targets.
// Main thread only.

#include <cstdint>

namespace korvan::core {

inline constexpr int32_t kTargetSlots = 2000;      // slots 0..1999; 2000 is the own ship's AIS record
inline constexpr int32_t kTargetAlertKeyBase = 3000;
inline constexpr int32_t kScreenTestPixels = 8000;

// The AIS display range (NM) of the main window's range box, from the index `ais_range`.
int32_t AisDisplayRangeNm();

// False for a free slot or one outside 0..2000. The painter, the click handler, the AIS target
// list and the one-second timer test the screen position (targets more than 8000 pixels off
// the view are not shown, even dangerous ones); the information panels pass skipScreenTest to
// judge targets wherever the chart view is. When a filter hides the target, *filtered becomes
// true (it is never set false).
bool IsTargetDisplayed(int32_t slot, bool skipScreenTest, bool* filtered = nullptr);

// Dangerous (1) becomes acknowledged (5). A lost target (2, 3, -2) has its lost-target alerts
// rectified and its slot freed, its AIS text messages deleted (locating devices and stations
// with messages), the target window hidden when it shows the slot, and the overlay repainted.
void RemoveLostTarget(int32_t slot);

// The caution notices "Sleeping AIS targets hidden (DIST above %d NM)" (2028/1028) and
// "Sleeping AIS class B hidden (DIST above %d NM)" (2029/1029): raised afresh with the current
// range while their filter is on, rectified while it is off.
void UpdateSleepingAisNotice();
void UpdateSleepingClassBNotice();

}  // namespace korvan::core
