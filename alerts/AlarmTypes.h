#pragma once
// Alert type codes and the small vocabulary every alert operation shares: priorities, the
// state letters and the counter steps.

#include <cstdint>

#include "core/AlertType.h"

namespace korvan::alerts {

// The alert type codes by name, unqualified within the alert manager.
using korvan::tagALARM_TYPES;
using korvan::CodeOf;
using korvan::AlertTypeOfCode;
using korvan::SingleKey;
using enum tagALARM_TYPES;

// Priorities of TAlarm::Priority.
constexpr int32_t kPriorityNone = 0;
constexpr int32_t kPriorityCaution = 1;
constexpr int32_t kPriorityWarning = 2;
constexpr int32_t kPriorityAlarm = 3;
constexpr int32_t kPriorityEmergency = 4;  // only alerts of other equipment

// Base priority of an own type code from its bit pattern.
constexpr int32_t BasePriorityOfType(tagALARM_TYPES alertType) {
    const int32_t type = CodeOf(alertType);
    if (type & 0x100) return kPriorityAlarm;
    if (type & 0x200) return kPriorityWarning;
    if (type & 0x400) return kPriorityCaution;
    return kPriorityNone;
}

// Instance keys. With the type (and an object key where one is given) the key names one
// alert; a key other than type + 1000 becomes the alert's instance number.
// Route-point alerts 260, 262 and 271 of the route monitor (waypoint index from 0).
constexpr int32_t RoutePointKey(int32_t waypointIndex) { return waypointIndex + 1; }
// AIS vessel-watch alerts 282 and 550 of one target slot.
constexpr int32_t VesselWatchKey(int32_t slot) { return 1000 + slot; }
// Alerts about one target slot (570, 571); keys 3000..5000 name a target to the acknowledge.
constexpr int32_t TargetKey(int32_t slot) { return 3000 + slot; }
constexpr int32_t kLostAisSensorKey = 3534;
constexpr int32_t kHeadingCaution1Key = 2035;
constexpr int32_t kHeadingCaution2Key = 2036;

// Revision counter 1..99: 99 is followed by 1.
constexpr int32_t NextRevision(int32_t revision) { return revision >= 99 ? 1 : revision + 1; }
// Escalation counter 0..9: 9 (or more) is followed by 1.
constexpr int32_t NextEscalation(int32_t escalation) { return escalation >= 9 ? 1 : escalation + 1; }

// Time spans as fractions of a day (alert times are date-times in days).
constexpr double kSecond = 1.0 / 86400.0;

}  // namespace korvan::alerts
