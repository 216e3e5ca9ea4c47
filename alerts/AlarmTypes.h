#pragma once
// Alert type codes and the small vocabulary every alert operation shares: priorities, the
// state letters and the counter steps.

#include <cstdint>

namespace korvan::alerts {

// Alert type codes. The bit pattern gives the base priority: 0x100 alarms (257..511),
// 0x200 warnings (512..767), 0x400 cautions (1024..1279). 1 and 2 are alerts received from
// other equipment (2: an autopilot alert this station escalates itself).
enum tagALARM_TYPES : int32_t {
    AT_NONE = 0,
    AT_EXTERNAL = 1,
    AT_EXTERNAL_AUTOPILOT = 2,
    AT_SAFETY_CONTOUR = 257,
    AT_LOST_CPA = 258,
    AT_SHIP_CPA = 259,
    AT_CRITICAL_ROUTE_POINT = 260,
    AT_OFF_TRACK = 261,
    AT_NEW_WP_CHANGE_COURSE = 262,
    AT_LOST_POSITION_1 = 263,
    AT_LOST_POSITION_2 = 264,
    AT_INVALID_DATUM_1 = 265,
    AT_INVALID_DATUM_2 = 266,
    AT_MARINERS_DANGER = 267,
    AT_HEADING_DIFFERENCE = 268,
    AT_NAVIGATOR = 269,
    AT_LOST_AUTOPILOT = 270,
    AT_FINAL_WP_PASSED = 271,
    AT_POSITION_DIFFERENCE = 272,
    AT_LOST_MONITOR = 273,
    AT_LOST_HEADING_1 = 274,
    AT_LOST_HEADING_2 = 275,
    AT_LOST_WATER_SPEED = 276,
    AT_LOW_SPEED = 277,
    AT_LOST_AIS = 281,
    AT_AIS_WATCH_ALARM = 282,
    AT_ANCHOR_WATCH_ALARM = 283,
    AT_ALL_POSITIONS_LOST = 284,
    AT_ALL_HEADINGS_LOST = 285,
    AT_WOP_MINUTES_ALARM = 286,
    AT_WOP_SECONDS_ALARM = 287,
    AT_TRACK_CONTROL_STOPPED_ALARM = 288,
    AT_TRACK_END_ALARM = 289,
    AT_GENERIC_ALARM = 511,
    AT_SPECIAL_AREA_WARNING = 524,
    AT_LOST_COGSOG_1 = 525,
    AT_LOST_COGSOG_2 = 526,
    AT_LOST_HEADING_1_WARNING = 527,
    AT_LOST_HEADING_2_WARNING = 528,
    AT_LOST_WATER_SPEED_WARNING = 529,
    AT_LOST_AIS_SENSOR = 534,
    AT_LOST_WIND = 536,
    AT_NAV_HAZARD_WARNING = 538,
    AT_CHANGE_COURSE_EARLY = 540,
    AT_CHANGE_COURSE_LAST = 541,
    AT_SHIP_CPA_WARNING = 542,
    AT_TARGET_BUFFER_NEAR_FULL = 548,
    AT_AIS_WATCH_WARNING = 550,
    AT_ANCHOR_WATCH_WARNING = 551,
    AT_LOST_BAM_CONNECTION = 557,
    AT_LOST_POSITION_1_WARNING = 558,
    AT_LOST_POSITION_2_WARNING = 559,
    AT_TRACK_CONTROL_STOPPED = 560,
    AT_BACKUP_NAVIGATOR = 561,
    AT_SWITCH_TO_HEADING_CONTROL = 562,
    AT_LOST_AUTOPILOT_WARNING = 565,
    AT_LOST_AUTOPILOT_ALERT_LINK = 566,
    AT_APPROACHING_FINAL_WP = 567,
    AT_VALID_POSITION_AVAILABLE = 568,
    AT_VALID_SPEED_AVAILABLE = 569,
    AT_LOST_AIS_ATON = 570,
    AT_LOST_AIS_LOCATING_DEVICE = 571,
    AT_SWITCH_TO_MANUAL = 572,
    AT_GENERIC_WARNING = 767,
    AT_SPECIAL_AREA_CAUTION = 1033,
    AT_NAV_HAZARD_CAUTION = 1034,
    AT_LOST_HEADING_1_CAUTION = 1035,
    AT_LOST_HEADING_2_CAUTION = 1036,
    AT_LOST_VDR_SCREENSHOT_LINK = 1037,
    AT_LOST_INS_INTEGRITY = 1038,
    AT_GENERIC_CAUTION = 1279,
};

// Priorities of TAlarm::Priority.
constexpr int32_t kPriorityNone = 0;
constexpr int32_t kPriorityCaution = 1;
constexpr int32_t kPriorityWarning = 2;
constexpr int32_t kPriorityAlarm = 3;
constexpr int32_t kPriorityEmergency = 4;  // only alerts of other equipment

// Base priority of an own type code from its bit pattern.
constexpr int32_t BasePriorityOfType(int32_t type) {
    if (type & 0x100) return kPriorityAlarm;
    if (type & 0x200) return kPriorityWarning;
    if (type & 0x400) return kPriorityCaution;
    return kPriorityNone;
}

// Instance keys. With the type (and an object key where one is given) the key names one
// alert; a key other than type + 1000 becomes the alert's instance number.
// An alert that exists at most once, and every per-object chart danger alert.
constexpr int32_t SingleKey(int32_t type) { return type + 1000; }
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
