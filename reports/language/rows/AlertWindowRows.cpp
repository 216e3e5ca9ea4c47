// The bearing list (with its buttons in the maritime calculations window), the anti-grounding
// alerts window and the screenshots window.

#include "reports/language/rows/SectionRows.h"

namespace korvan::reports::language {

namespace {

constexpr Section kBearings{"BrgList", "BrgList"};
constexpr Section kAlarm{"AlarmDlg", "AlarmDlg"};
constexpr Section kScreens{"ScreenDlg", "ScreenDlg"};
constexpr const char* kScreenTexts = "ScreenDlgTexts";  // the window's four stored button texts

constexpr LanguageRow kRows[] = {
    kBearings.Column("1", "Grid", 1, "Note").Or("Note"),
    kBearings.Column("2", "Grid", 2, "Timestamp").Or("Timestamp"),
    kBearings.Column("3", "Grid", 3, "Bearing").Or("Bearing"),
    kBearings.Column("11", "Grid", 4, "Range").Or("Range"),
    kBearings.Column("4", "Grid", 5, "LOP").Or("LOP"),
    kBearings.Caption("5", "btnAll", "All"),
    kBearings.Caption("6", "btnNone", "None"),
    kBearings.Caption("7", "btnDelete", "Delete"),
    kBearings.Caption("8", "btnSaveEP", "Save EP"),
    // The list's stored export caption, which its button shows while it lists bearings; its
    // import caption follows the route library's.
    kBearings.Code("9", "BrgListExportCaptions", "Export"),
    kBearings.Caption("10", "btnReAnchor", "ReAnchor"),
    kBearings.Caption("10", "btnReAnchor", "ReAnchor").In("MarCalc").From("BrgList:btnReAnchor"),
    kBearings.Caption("10", "btnReAnchor2", "ReAnchor").In("MarCalc").From("BrgList:btnReAnchor"),
    kBearings.Caption("11", "btnUseRange", "Range").Or("Range"),

    kAlarm.Column("1", "Grid", 0, "Alert object type (Right click: Center)").Or("Alert object type (Right click: Center)"),
    kAlarm.Column("2", "Grid", 1, "Depth").Or("Depth"),
    kAlarm.Column("3", "Grid", 2, "Chart").Or("Chart"),
    kAlarm.Caption("4", "ButtonFirstLeg", "First"),
    kAlarm.Caption("5", "ButtonPrevLeg", "Prev"),
    kAlarm.Caption("6", "ButtonCurrentLeg", "Zoom to route leg"),
    kAlarm.Caption("7", "ButtonNextLeg", "Next"),
    kAlarm.Caption("8", "ButtonLastLeg", "Last"),

    kScreens.Title("1", "Screenshots"),
    kScreens.Code("2", kScreenTexts, "Show List"),
    kScreens.Code("3", kScreenTexts, "Hide List"),
    kScreens.Code("4", kScreenTexts, "Take Screenshot"),
    kScreens.Code("5", kScreenTexts, "Export"),
    kScreens.Caption("6", "ButtonShowScreen", "Show"),
    kScreens.Caption("7", "ButtonClose", "Close"),
};

}  // namespace

std::span<const LanguageRow> AlertWindowRows() { return kRows; }

}  // namespace korvan::reports::language
