// The message texts, the chart update service's button, the on-screen indications and the
// F1 key help panel.

#include "reports/language/rows/SectionRows.h"

namespace korvan::reports::language {

namespace {

// Four sections share the main window, so the section name is what keeps their keys apart: key 3
// occurs in all four of them.
constexpr Section kSync{"SornaSync", kMainWindow};
// Notice rows give two texts. The first is the English text; the second usually repeats it, but
// under key 2 it reads "Not official presentation" against "Non-ECDIS presentation, non SOLAS
// mode". Treat them as two values when rewording a row.
constexpr Section kNotice{"Notice", kMainWindow};
// AuxText rows name a message slot instead of a control. The table test lets no slot be filled
// twice and looks each one up again by section and key. The 30 rows here and the one of kSync take
// 31 of the 35 slots it expects, so a new message needs a free slot and a higher count there.
constexpr Section kAux{"AuxText", kMainWindow};
// Key 1 is the heading and has an English text; keys 2 to 43 have an empty one.
constexpr Section kF1{"F1Text", kMainWindow};
// Eleven rows carry this name. Their keys jump from 4 to 7, which does no harm, since a text is
// found by its key and not by its place.
constexpr const char* kNotices = "Notices";  // the notice manager's indications
// All 43 rows of kF1 carry this one name, so only the key tells one line of the panel from
// another.
constexpr const char* kF1Panel = "F1Panel";  // the help panel's heading and lines, rebuilt

// KORVAN_F1_LINE(2) expands to kF1.Code("2", kF1Panel, "", kTextMissingFromFile). The # operator
// quotes its argument as written, so the argument has to be a bare number: the name of a constant
// would itself become the key. The blank at the end of AuxText 42 belongs to the text, and the
// table test reads it back with that blank; keep it in both copies.
constexpr LanguageRow kRows[] = {
    kSync.Message("3", kTextUpdateNow, "Update now", "Update now"),

    kNotice.Code("1", kNotices, "No ENC available", "No ENC available"),
    kNotice.Code("2", kNotices, "Non-ECDIS presentation, non SOLAS mode", "Not official presentation"),
    kNotice.Code("3", kNotices, "Better ENC is available", "Better ENC is available"),
    kNotice.Code("4", kNotices, "REPLAY MODE. Present position and status not monitored !",
                 "REPLAY MODE. Present position and status not monitored !"),
    kNotice.Code("7", kNotices, "Overlap", "Overlap"),
    kNotice.Code("8", kNotices, "Non-ENC data", "Non-ENC data"),
    kNotice.Code("9", kNotices, "Display not real time", "Display not real time"),
    kNotice.Code("10", kNotices, "Chart information not up-to-date", "Chart information not up-to-date"),
    kNotice.Code("11", kNotices, "ECS : NOT TO BE USED FOR NAVIGATION", "ECS : NOT TO BE USED FOR NAVIGATION"),
    kNotice.Code("12", kNotices, "Uncalibrated brightness (+)", "Uncalibrated brightness (+)"),
    kNotice.Code("13", kNotices, "Uncalibrated brightness (-)", "Uncalibrated brightness (-)"),

    kAux.Message("1", kTextDistanceInMetresHint, "Distances in metres"),
    kAux.Message("2", kTextDistanceInMilesHint, "Distances in nautical miles"),
    kAux.Message("3", kTextOverwriteBackup, "A backup of the user data exists already. Overwrite it?"),
    kAux.Message("4", kTextChartClickQuestion, "Make a route of own ship, the measurement's origin and this point?"),
    kAux.Message("5", kTextTransferUnreadable, "The received data file cannot be read."),
    kAux.Message("8", kTextMarkTheArea, "Draw the area on the chart."),
    kAux.Message("9", kTextDeleteRoute, "Delete the route?"),
    kAux.Message("10", kTextTideZoneSuffix, "(local time)"),
    kAux.Message("13", kTextCopyRoute, "Copy the route?"),
    kAux.Message("14", kTextAlertWindowRoute, "Antigrounding alerts ahead of own ship"),
    kAux.Message("15", kTextAlertWindowOwnShip, "Antigrounding alerts of the route"),
    kAux.Message("16", kTextRouteEditorWarning, "The turn radius is smaller than track control allows."),
    kAux.Message("17", kTextStopMonitoring, "Stop route monitoring?"),
    kAux.Message("18", kTextReplaySpeedStart, "Start"),
    kAux.Message("19", kTextReplaySpeedStop, "Stop"),
    kAux.Message("20", kTextMonitoringQuestionCaption, "Route monitoring"),
    kAux.Message("21", kTextMonitoringQuestion,
                 "Own ship is far off the route.|Click the waypoint or leg of the route where it should be joined."),
    kAux.Message("22", kTextLibraryDelete, "Tracks younger than three months are kept."),
    kAux.Message("28", kTextTransferFailed, "Transfer failed"),
    kAux.Message("29", kTextTransferRoutesReceived, "A received route has replaced the route in use."),
    kAux.Message("31", kTextPlannedSpeed, "planned spd."),
    kAux.Message("32", kTextCurrentSpeed, "current spd."),
    kAux.Message("33", kTextFinalWaypoint, "WP end"),
    kAux.Message("34", kTextBearingRelativeHint, "Bearings relative to the heading"),
    kAux.Message("35", kTextBearingTrueHint, "True bearings"),
    kAux.Message("37", kTextWindKnotsHint, "Wind speed in knots"),
    kAux.Message("38", kTextWindMetresHint, "Wind speed in metres per second"),
    kAux.Message("40", kTextRouteSavedAs, "The route has been saved as", "The route has been saved as"),
    kAux.Message("41", kTextRouteImportedAs, "The route has been imported as", "The route has been imported as"),
    kAux.Message("42", kTextNoRoutesToImport, "No valid routes were found to import in ",
                 "No valid routes were found to import in "),

    kF1.Code("1", kF1Panel, "Function keys"),
#define KORVAN_F1_LINE(n) kF1.Code(#n, kF1Panel, "", kTextMissingFromFile)
    KORVAN_F1_LINE(2),  KORVAN_F1_LINE(3),  KORVAN_F1_LINE(4),  KORVAN_F1_LINE(5),  KORVAN_F1_LINE(6),
    KORVAN_F1_LINE(7),  KORVAN_F1_LINE(8),  KORVAN_F1_LINE(9),  KORVAN_F1_LINE(10), KORVAN_F1_LINE(11),
    KORVAN_F1_LINE(12), KORVAN_F1_LINE(13), KORVAN_F1_LINE(14), KORVAN_F1_LINE(15), KORVAN_F1_LINE(16),
    KORVAN_F1_LINE(17), KORVAN_F1_LINE(18), KORVAN_F1_LINE(19), KORVAN_F1_LINE(20), KORVAN_F1_LINE(21),
    KORVAN_F1_LINE(22), KORVAN_F1_LINE(23), KORVAN_F1_LINE(24), KORVAN_F1_LINE(25), KORVAN_F1_LINE(26),
    KORVAN_F1_LINE(27), KORVAN_F1_LINE(28), KORVAN_F1_LINE(29), KORVAN_F1_LINE(30), KORVAN_F1_LINE(31),
    KORVAN_F1_LINE(32), KORVAN_F1_LINE(33), KORVAN_F1_LINE(34), KORVAN_F1_LINE(35), KORVAN_F1_LINE(36),
    KORVAN_F1_LINE(37), KORVAN_F1_LINE(38), KORVAN_F1_LINE(39), KORVAN_F1_LINE(40), KORVAN_F1_LINE(41),
    KORVAN_F1_LINE(42), KORVAN_F1_LINE(43),
#undef KORVAN_F1_LINE
};

}  // namespace

// Views 1 + 11 + 30 + 43 = 85 rows in static storage; the span stays valid after the call and owns
// nothing.
std::span<const LanguageRow> MessageRows() { return kRows; }

}  // namespace korvan::reports::language
