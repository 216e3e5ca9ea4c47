#pragma once
// Alert type codes by name. Every layer that raises, rectifies or looks up an alert names its
// type here; the number is the code that travels in the alert sentences and the definition
// table, and only those boundaries convert (CodeOf, AlertTypeOfCode).
//
// The bit pattern gives the base priority: 0x100 alarms (257..511), 0x200 warnings (512..767),
// 0x400 cautions (1024..1279). 1 and 2 are alerts received from other equipment (2: an
// autopilot alert this station escalates itself).

#include <cstdint>

namespace korvan {

enum class tagALARM_TYPES : int32_t {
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
    AT_LOST_RADAR_ARPA_1 = 530,
    AT_LOST_RADAR_ARPA_2 = 531,
    AT_LOST_RADAR_CURSOR_1 = 532,
    AT_LOST_RADAR_CURSOR_2 = 533,
    AT_LOST_AIS_SENSOR = 534,
    AT_LOST_DEPTH = 535,
    AT_LOST_WIND = 536,
    AT_LOST_ROUTE_SENSOR = 537,
    AT_NAV_HAZARD_WARNING = 538,
    AT_LOST_BACKUP_LINK = 539,
    AT_CHANGE_COURSE_EARLY = 540,
    AT_CHANGE_COURSE_LAST = 541,
    AT_SHIP_CPA_WARNING = 542,
    AT_LOST_ECDIS_NETWORK_LINK = 547,
    AT_TARGET_BUFFER_NEAR_FULL = 548,
    AT_TARGET_BUFFER_FULL = 549,
    AT_AIS_WATCH_WARNING = 550,
    AT_ANCHOR_WATCH_WARNING = 551,
    AT_SOUNDER_POSITION_MISMATCH = 552,
    AT_LOST_CHART_SYNC_LINK = 553,
    AT_LOST_KEYPAD = 555,
    AT_WATCHDOG_OFFLINE = 556,
    AT_LOST_BAM_CONNECTION = 557,
    AT_LOST_POSITION_1_WARNING = 558,
    AT_LOST_POSITION_2_WARNING = 559,
    AT_TRACK_CONTROL_STOPPED = 560,
    AT_BACKUP_NAVIGATOR = 561,
    AT_SWITCH_TO_HEADING_CONTROL = 562,
    AT_COURSE_DIFFERENCE = 563,
    AT_LOW_SPEED_WARNING = 564,
    AT_LOST_AUTOPILOT_WARNING = 565,
    AT_LOST_AUTOPILOT_ALERT_LINK = 566,
    AT_APPROACHING_FINAL_WP = 567,
    AT_VALID_POSITION_AVAILABLE = 568,
    AT_VALID_SPEED_AVAILABLE = 569,
    AT_LOST_AIS_ATON = 570,
    AT_LOST_AIS_LOCATING_DEVICE = 571,
    AT_SWITCH_TO_MANUAL = 572,
    AT_GENERIC_WARNING = 767,
    AT_TIME_LIMITED_OBJECTS_SHOWN = 1025,
    AT_REFER_TO_PAPER_CHARTS = 1026,
    AT_REFER_TO_PAPER_CHARTS_OR_S52 = 1027,
    AT_SLEEPING_AIS_FILTER = 1028,
    AT_SLEEPING_CLASS_B_FILTER = 1029,
    AT_LOST_TARGET_ALERT_DISABLED = 1030,
    AT_REFER_TO_NAVTEX = 1032,
    AT_SPECIAL_AREA_CAUTION = 1033,
    AT_NAV_HAZARD_CAUTION = 1034,
    AT_LOST_HEADING_1_CAUTION = 1035,
    AT_LOST_HEADING_2_CAUTION = 1036,
    AT_LOST_VDR_SCREENSHOT_LINK = 1037,
    AT_LOST_INS_INTEGRITY = 1038,
    AT_GENERIC_CAUTION = 1279,
};

// The code of a type as it travels in sentences and stands in the definition table.
constexpr int32_t CodeOf(tagALARM_TYPES type) { return static_cast<int32_t>(type); }
// A code read from a sentence, a stored file or the definition table.
constexpr tagALARM_TYPES AlertTypeOfCode(int32_t code) { return static_cast<tagALARM_TYPES>(code); }

// Instance key of an alert that exists at most once (and of every per-object chart danger
// alert): its code + 1000.
constexpr int32_t SingleKey(tagALARM_TYPES type) { return CodeOf(type) + 1000; }

}  // namespace korvan
