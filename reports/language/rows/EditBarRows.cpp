// The main window's edit bars (route, line and symbol buttons) and waypoint panels.

#include "reports/language/rows/SectionRows.h"

namespace korvan::reports::language {

namespace {

constexpr Section kBtnHint{"BtnHint", kMainWindow};
constexpr Section kPanelHint{"PanelHint", kMainWindow};

constexpr LanguageRow kRows[] = {
    kBtnHint.Hint("1", "btnPosLine", "Position line"),
    kBtnHint.Hint("2", "btnCurrent1", "Current 1"),
    kBtnHint.Hint("3", "btnCurrent2", "Current 2"),
    kBtnHint.Hint("4", "btnLine", "Line"),
    kBtnHint.Hint("5", "btnPoly", "Area"),
    kBtnHint.Hint("6", "btnCircle", "Circle"),
    kBtnHint.Hint("7", "btnRect", "Rectangle"),
    kBtnHint.Hint("8", "btnLiRed", "Red"),
    kBtnHint.Hint("9", "btnPrintRt", "Print the route"),
    kBtnHint.Hint("10", "btnAddRt", "Route library options"),
    kBtnHint.Hint("11", "btnPickRt", "Select a stored route").Only(Condition::NoTrackToRoute),
    kBtnHint.Hint("11b", "btnPickRt", "Select a stored route").Only(Condition::TrackToRoute),
    kBtnHint.Hint("12", "btnDelRt", "Delete"),
    kBtnHint.Hint("12", "btnSyDel", "Delete"),
    kBtnHint.Hint("12", "btnLiDel", "Delete"),
    kBtnHint.Hint("13", "btnChangeRt", "Edit the route's waypoints"),
    kBtnHint.Hint("14", "btnDrawRt", "Draw a new route"),
    kBtnHint.Hint("15", "btnRtOk", "Finish"),
    kBtnHint.Hint("15", "btnSyOk", "Finish"),
    kBtnHint.Hint("15", "btnLiOk", "Finish"),
    kBtnHint.Hint("16", "LineBar", ""),
    kBtnHint.Hint("17", "btnLiDraw", "Draw a new line or area"),
    kBtnHint.Hint("18", "SymbBar", ""),
    kBtnHint.Hint("19", "btnSyEdit", "Move or change a symbol"),
    kBtnHint.Hint("20", "btnSyDraw", "Place new symbols"),
    kBtnHint.Hint("21", "btnSar", "Search and rescue pattern"),
    kBtnHint.Hint("22", "btnCopyRt", "Copy the route"),
    kBtnHint.Hint("23", "btnRtDng", "Route check results"),
    kBtnHint.Message("23", kTextRouteCheckResultsHint, "Route check results"),
    kBtnHint.Message("23b", kTextRouteCheckHint, "Check the route for dangers"),
    kBtnHint.Hint("24", "btnR1", "Route 1 (monitored route)"),
    kBtnHint.Hint("25", "btnR2", "Route 2 (alternate route)"),
    kBtnHint.Hint("26", "btnRx", "Swap route 1 and route 2"),
    kBtnHint.Hint("27", "btnLiEdit", "Edit a line or area"),
    kBtnHint.Hint("28", "btnCalcRt", "Waypoint table"),
    kBtnHint.Hint("29", "btnDrawPlusRt", "Continue drawing at the route's end"),
    kBtnHint.Hint("30", "btnLiList", "List of lines and areas").Or(kTextMissingFromFile),
    kBtnHint.Hint("31", "btnCRoutes", "Create new route with C-Routes").Or(kTextMissingFromFile),
    kBtnHint.Hint("32", "btnActivate", "Activate the route for monitoring").Or(kTextMissingFromFile),
    kBtnHint.Hint("33", "btnRtIndex", "Parallel index lines of the route").Or(kTextMissingFromFile),
    kBtnHint.Hint("34", "btnRtBack", "Drop the unsaved changes").Or(kTextMissingFromFile),
    kBtnHint.Hint("35", "btnRtUndo", "Undo the last route operation").Or(kTextMissingFromFile),
    kPanelHint.Hint("1", "WpPanel", ""),
    kPanelHint.Hint("2", "boxETA", "ETA at the next waypoint"),
    kPanelHint.Hint("4", "boxCTS", "Course to steer"),
    kPanelHint.Hint("4", "boxCTSX", "Course to steer").From("boxCTS"),
    kPanelHint.Hint("5", "btnWpEta", "ETA at the next or the last waypoint"),
    kPanelHint.Hint("6", "btnWpSpd", ""),
};

}  // namespace

std::span<const LanguageRow> EditBarRows() { return kRows; }

}  // namespace korvan::reports::language
