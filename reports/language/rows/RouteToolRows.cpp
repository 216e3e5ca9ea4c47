// The tide window, the search and rescue window, the route editor, the replay window with the
// AIS data window, the maritime calculations window and the data inputs window.

#include "reports/language/rows/SectionRows.h"

namespace korvan::reports::language {

namespace {

// Section TideDlg, window TideWin: the only pair in this group whose names differ. Twelve rows use
// nine keys, 2 to 10, because three keys fill two controls each.
constexpr Section kTide{"TideDlg", "TideWin"};
// Each radio group takes its own caption first and then its items, and the item numbers start
// again at 0: key 4 is item 2 of rgType, while key 6 is item 0 of rgStart.
constexpr Section kSar{"SarDlg", "SarDlg"};
// Grid columns follow the keys with a shift that changes once: key 15 is column 8 (15 - 7), but
// key 16 is column 10 (16 - 6), because column 9 has no row.
constexpr Section kWp{"WpDlg", "WpDlg"};
// Two rows move to the window AisDbDlg through In, yet their keys 2 and 8 stay in this section and
// count among its nine reads. The hints here have keys without an h, so the method called, not the
// key, decides what a row sets.
constexpr Section kReplay{"ReplayDlg", "ReplayDlg"};
// Key 19 reaches six Move buttons with one row, since Also adds btnMove2 to btnMove6, and so
// counts as one read. Keys 16, 17 and 18 use two rows each instead, the second naming the first
// button through From.
constexpr Section kCalc{"MarCalc", "MarCalc"};
// Key 1 is a Code row and not a Title row, unlike the titles of the replay and calculations
// windows.
constexpr Section kPorts{"SetupPort", "SetupPort"};

// The table test counts rows, not distinct keys, for each section, and expects one English text
// wherever a key repeats. MarCalc's key 1 is both the window title and the caption of gbCalc, so
// the two must be reworded together.
constexpr LanguageRow kRows[] = {
    // Keys 4, 6 and 7 name the same caption on the tide page and on the stream page.
    kTide.Caption("2", "m_lblMaxTide", "Next High"),
    kTide.Caption("3", "m_lblMinTide", "Next Low"),
    kTide.Caption("4", "m_lblTime", "Time"),
    kTide.Caption("4", "m_lblTime2", "Time"),
    kTide.Caption("5", "m_lblTide", "Tide"),
    kTide.Caption("6", "m_lblDate", "Start Date"),
    kTide.Caption("6", "m_lblDate2", "Start Date"),
    kTide.Caption("7", "m_btnClose", "Close"),
    kTide.Caption("7", "m_btnClose2", "Close"),
    kTide.Caption("8", "m_lblFloodEbb", "Type"),
    kTide.Caption("9", "m_lblStreamDirection", "Direction"),
    kTide.Caption("10", "m_lblStreamSpeed", "Speed"),

    kSar.Caption("1", "rgType", " Type "),
    kSar.Item("2", "rgType", 0, "Sector"),
    kSar.Item("3", "rgType", 1, "Extended square"),
    kSar.Item("4", "rgType", 2, "Parallell"),
    kSar.Caption("5", "rgStart", " Start from "),
    kSar.Item("6", "rgStart", 0, "Own position"),
    kSar.Item("7", "rgStart", 1, "Chart centre"),
    kSar.Caption("8", "txCourse", "Course"),
    kSar.Caption("9", "txDistance", "Distance"),
    kSar.Caption("10", "txIterations", "Iterations"),
    kSar.Caption("11", "txWidth", "Track spacing"),
    kSar.Caption("12", "btnRoute", "Route"),
    kSar.Caption("13", "btnLine", "Line"),
    kSar.Caption("14", "btnCancel", "Cancel"),

    // Column 9 of the grid keeps its fixed title "ROT".
    kWp.Caption("3", "ckEditWp", " Edit wayp."),
    kWp.Caption("6", "gbDefault", "Default"),
    kWp.Caption("7", "txSpd", "Spd."),
    kWp.Caption("8", "txLane", "Lane"),
    kWp.Caption("8", "ckShowLanes", "Lane").From("txLane"),
    kWp.Caption("9", "txTurn", "Turn"),
    kWp.Caption("10", "txZone", "Zone"),
    kWp.Column("11", "Grid", 4, "Dist."),
    kWp.Column("12", "Grid", 5, "Course"),
    kWp.Column("13", "Grid", 6, "Speed"),
    kWp.Column("14", "Grid", 7, "Lane"),
    kWp.Column("15", "Grid", 8, "Turn"),
    kWp.Column("16", "Grid", 10, "ETA"),
    kWp.Column("17", "Grid", 11, "Delay"),
    kWp.Column("18", "Grid", 12, "Remarks"),

    kReplay.Caption("1", "btnStart", "Show positions"),
    kReplay.Hint("2", "btnStart", ""),
    kReplay.Hint("2", "btnShow", "").In("AisDbDlg"),
    kReplay.Hint("3", "tbSpd", ""),
    kReplay.Hint("4", "ckDR", ""),
    kReplay.Hint("5", "btnSpd", ""),
    kReplay.Title("6", "Replay"),
    kReplay.Caption("7", "ckDR", "Use DR"),
    kReplay.Title("8", "Ais data").In("AisDbDlg"),

    kCalc.Caption("1t", "TabSheet1", "Calculations"),
    kCalc.Title("1", "Maritime calculations"),
    kCalc.Caption("1", "gbCalc", "Maritime calculations"),
    kCalc.Caption("2", "gbFrom", "From"),
    kCalc.Caption("2c", "btnShowFrom", "Pan to pos."),
    kCalc.Caption("2d", "btnCenterFrom", "Chart center"),
    kCalc.Caption("3", "gbTo", "To"),
    kCalc.Caption("3c", "btnShowTo", "Pan"),
    kCalc.Caption("3d", "btnCenterTo", "Center"),
    kCalc.Caption("3e", "btnCalcTo", "Calculate"),
    kCalc.Caption("4", "gbTime", "Time"),
    kCalc.Caption("4c", "txSpeed", "Speed"),
    kCalc.Caption("5", "gbDatum", "Datum"),
    kCalc.Caption("6", "gbDist", "Dist / brg."),
    kCalc.Caption("6h", "btnCalcDist", "Calculate"),
    kCalc.Caption("10", "txHeading", "Heading"),
    kCalc.Caption("11", "gbBearing", "Bearing"),
    kCalc.Caption("12", "gbDistance", "Distance"),
    kCalc.Caption("13", "ckAutoDr", "Auto DR"),
    kCalc.Caption("14", "btnMarkEP", "Mark EP"),
    kCalc.Caption("15", "btnSetDR", "Select EP for DR"),
    kCalc.Caption("16", "btnAutoDR", "Auto DR"),
    kCalc.Caption("16", "btnAutoDR2", "Auto DR").From("btnAutoDR"),
    kCalc.Caption("17", "btnDrOff", "DR off"),
    kCalc.Caption("17", "btnDrOff2", "DR off").From("btnDrOff"),
    kCalc.Caption("18", "btnClearLop", "Clear"),
    kCalc.Caption("18", "btnClearLop2", "Clear").From("btnClearLop"),
    kCalc.Caption("19", "btnMove1", "Move").Also("btnMove2", "btnMove3", "btnMove4", "btnMove5", "btnMove6"),

    // The title is composed with the own address and the replication state.
    kPorts.Code("1", "SetupPortTitle", "Data inputs", kTextMissingFromFile),
    kPorts.Caption("2", "tx1", "Use"),
    kPorts.Caption("3", "tx2", "as primary position"),
    kPorts.Caption("4", "ckBoth", "Display both primary and secondary position"),
};

}  // namespace

// Views 12 + 14 + 15 + 9 + 28 + 4 = 82 rows of the static array above.
std::span<const LanguageRow> RouteToolRows() { return kRows; }

}  // namespace korvan::reports::language
