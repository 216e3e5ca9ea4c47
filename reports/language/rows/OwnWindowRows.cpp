// The weather window, the route generator window, the docking window and the manual updates
// window.

#include "reports/language/rows/SectionRows.h"

namespace korvan::reports::language {

namespace {

// The window's name ends in 2, the section's does not. Language files use the section name, so a
// change to the window's name must leave the first string alone.
constexpr Section kWeather{"WeatherDlg", "WeatherDlg2"};
constexpr Section kRoutes{"CRoutesDlg", "CRoutesDlg"};
// A caption and a hint of one control need two keys, as "4" and "h4" do for slMode. The hints h4
// to h9 have an empty English text, yet they are still rows: the table test reads them from the
// English file with a default that is not empty, so their keys have to be present there.
constexpr Section kDocking{"Docking", "DockingForm"};
// Several controls share a key here: 8 and 9 serve two each, and 10 serves five Cancel buttons.
// Their rows must agree in the English text. OK (20 and 28) and Find (22 and 23) have a key for
// each control instead, so a translator can word those apart.
constexpr Section kMu{"FormMU", "FormMU"};
// Five Code rows, 1a to 1e, carry this name. Some of their words return on buttons under other
// keys: "Wind" is 1b here, 3 on the easy button and 25 on the custom box, so changing one leaves
// the others as they are.
constexpr const char* kGraphTypes = "WeatherGraphTypes";  // the graph type list, rebuilt
// Both captions belong to one button and share this name; 10c is "Custom" and 10e is "Easy".
// Unlike the rows of the two lists, these pass no kTextMissingFromFile.
constexpr const char* kViewMode = "WeatherViewMode";      // the view mode button's two captions
// Carried by 11a to 11e, in the order None, Cyclone, Visible, All, Detailed.
constexpr const char* kCursorInfo = "WeatherCursorInfo";  // the cursor information list, rebuilt

// Key 4 fills three controls, and one of its rows, chbCustomAlarms, also names sbtEasyAlarms
// through From, a control whose own row stands just before it. Key 5 fills two controls without
// From, so the two groups are not alike and a change to one should not be copied blindly to the
// other. Docking's key 3 is a single caption holding three headings set apart by runs of blanks;
// the blanks are part of the text.
constexpr LanguageRow kRows[] = {
    kWeather.Title("0", "Weather").Or(kTextMissingFromFile),
    kWeather.Code("1a", kGraphTypes, "Pressure", kTextMissingFromFile),
    kWeather.Code("1b", kGraphTypes, "Wind", kTextMissingFromFile),
    kWeather.Code("1c", kGraphTypes, "Waves", kTextMissingFromFile),
    kWeather.Code("1d", kGraphTypes, "Temperature", kTextMissingFromFile),
    kWeather.Code("1e", kGraphTypes, "Precipitation", kTextMissingFromFile),
    kWeather.Caption("2", "sbtEasyPres", "Pressure"),
    kWeather.Caption("3", "sbtEasyWind", "Wind"),
    kWeather.Caption("4", "sbtAlarms", "Alarms"),
    kWeather.Caption("4", "sbtEasyAlarms", "Alarms"),
    kWeather.Caption("4", "chbCustomAlarms", "Alarms").From("sbtEasyAlarms"),
    kWeather.Caption("5", "sbtEasyCyclones", "Cyclones"),
    kWeather.Caption("5", "chbCustomCyclones", "Cyclones"),
    kWeather.Caption("6", "sbtEasyWaves", "Waves"),
    kWeather.Caption("7", "sbtEasyTemp", "Temp."),
    kWeather.Caption("8", "sbtEasyClouds", "Clouds"),
    kWeather.Caption("9", "sbtEasyRain", "Rain/Snow"),
    kWeather.Code("10c", kViewMode, "Custom"),
    kWeather.Code("10e", kViewMode, "Easy"),
    kWeather.Code("11a", kCursorInfo, "None", kTextMissingFromFile),
    kWeather.Code("11b", kCursorInfo, "Cyclone", kTextMissingFromFile),
    kWeather.Code("11c", kCursorInfo, "Visible", kTextMissingFromFile),
    kWeather.Code("11d", kCursorInfo, "All", kTextMissingFromFile),
    kWeather.Code("11e", kCursorInfo, "Detailed", kTextMissingFromFile),
    kWeather.Caption("13", "sbtUnits", "Units"),
    kWeather.Caption("14", "sbtTimeline", "Timeline"),
    kWeather.Caption("15", "lblRoute1Time", "Depart Rt.1"),
    kWeather.Caption("16", "lblRoute2Time", "Rt.2"),
    kWeather.Caption("17", "LabelGraphDays", "Days"),
    kWeather.Caption("18", "WbtnTimeNow", "Now"),
    kWeather.Caption("19", "lblCursorInfo", "Cursor Info"),
    kWeather.Caption("20", "lblCustomArea", "Area"),
    kWeather.Caption("21", "lblCustomValues", "Values"),
    kWeather.Caption("22", "lblCustomLines1", "Lines"),
    kWeather.Caption("23", "lblCustomLines2", "Lines"),
    kWeather.Caption("24", "lblCustomArrows", "Arrows"),
    kWeather.Caption("25", "chbCustomWind", "Wind"),
    kWeather.Caption("26", "chbCustomTotalWaves", "Waves"),
    kWeather.Caption("27", "chbCustomSwell", "Swell"),

    kRoutes.Title("1", "Create new route with C-Routes"),
    kRoutes.Caption("4", "RadioButtonToCurrent", "Present Vessel Position"),
    kRoutes.Caption("6", "RadioButtonToPort", "Country"),
    kRoutes.Caption("7", "LabelToPort", "Port"),
    kRoutes.Caption("8", "SpeedButtonMore", "More Options..."),
    kRoutes.Caption("9", "ButtonGenerate", "CREATE ROUTE"),
    kRoutes.Caption("10", "CheckBoxInshore", "Allow inshore route legs"),
    kRoutes.Caption("11", "CheckBoxRivers", "Allow river route legs"),
    kRoutes.Caption("12", "CheckBoxDeepwater", "Prioritize deep water route legs").Or(kTextMissingFromFile),
    kRoutes.Caption("13", "CheckBoxIgnoreDraft", "Ignore vessel draught"),
    kRoutes.Caption("14", "CheckBoxDefaultDev", "Use default lane width"),
    kRoutes.Caption("15", "LabelPassages", "Passages Allowed"),
    kRoutes.Caption("16", "ButtonCancel", "Cancel"),
    kRoutes.Caption("17", "LabelRouteName", "Route Name"),
    kRoutes.Caption("18", "PanelGenWait", "Generating Preview..."),

    kDocking.Hint("h1", "sArrow", "Click to toggle True / Relative"),
    kDocking.Hint("h1", "iLabel2", "Click to toggle True / Relative"),
    kDocking.Hint("h2", "iWind", "Click to toggle m/s / knots / Beaufort"),
    kDocking.Caption("3", "iLabel3", "Drag(m)       Wind     Circle(m)"),
    kDocking.Caption("4", "slMode", "Anchor watch"),
    kDocking.Hint("h4", "slMode", ""),
    kDocking.Hint("h5", "ssRange", ""),
    kDocking.Hint("h6", "btnClear", ""),
    kDocking.Hint("h7", "btnMove", ""),
    kDocking.Hint("h8", "iDrift", ""),
    kDocking.Hint("h9", "iRange", ""),

    kMu.Title("1", "Manual updates"),
    kMu.Caption("2", "BtnMUAddNew", "Add new"),
    kMu.Caption("3", "BtnMUAttributesEdit", "Edit attributes"),
    kMu.Caption("4", "BtnMUMetricsEdit", "Edit position"),
    kMu.Caption("5", "BtnMUDeleteObject", "Delete object"),
    kMu.Caption("6", "BtnMUHighlight", "Highlight"),
    kMu.Caption("7", "BtnMUReject", "Reject"),
    kMu.Caption("8", "LblMUAttrCaption", "Attributes"),
    kMu.Caption("8", "LblMUAttrComplexCaption", "Attributes"),
    kMu.Caption("9", "BtnMUAttrSave", "Save"),
    kMu.Caption("9", "BtnMUMetricsSave", "Save"),
    kMu.Caption("10", "BtnMUAttrCancel", "Cancel"),
    kMu.Caption("10", "BtnMUMetricsCancel", "Cancel"),
    kMu.Caption("10", "BtnMUAddCancel", "Cancel"),
    kMu.Caption("10", "BtnMUMarinerCancel", "Cancel"),
    kMu.Caption("10", "BtnMultiAttrCancel", "Cancel"),
    kMu.Caption("11", "BtnMUAttrComplexAdd", "Add"),
    kMu.Caption("12", "BtnMUAttrComplexDel", "Delete"),
    kMu.Caption("13", "LabelMUAttrValues", "Values"),
    kMu.Caption("14", "BtnMUAttrValueEdit", "Edit value"),
    kMu.Caption("15", "LabelMUMetrics", "Position"),
    kMu.Caption("16", "LabelMUAddCaption", "New object"),
    kMu.Caption("17", "RadioMUAddPoint", "Point"),
    kMu.Caption("18", "RadioMUAddLine", "Line"),
    kMu.Caption("19", "RadioMUAddArea", "Area"),
    kMu.Caption("20", "BtnMUAddOk", "OK"),
    kMu.Caption("21", "CheckMUAddFromNotice", "From notice"),
    kMu.Caption("22", "LabelMUAddFind", "Find"),
    kMu.Caption("23", "BtnMUAddFind", "Find"),
    kMu.Caption("24", "LabelMUMarinerCaption", "Mariner object"),
    kMu.Caption("25", "LabelMUMarinerDatabase", "Database"),
    kMu.Caption("26", "LabelMUMarinerNotice", "Notice"),
    kMu.Caption("27", "LabelMUMarinerSource", "Source Producing Agency"),
    kMu.Caption("28", "BtnMUMarinerOk", "OK"),
    kMu.Caption("29", "BtnMUMarinerShow", "Show"),
    kMu.Caption("30", "LblMultiAttrCaption", "Attributes of the selected objects"),
    kMu.Caption("31", "LblMultiAttrAvailable", "Available"),
    kMu.Caption("32", "LblMultiAttrSelected", "Selected"),
};

}  // namespace

// Views 39 + 15 + 11 + 38 = 103 rows, the four counts the table test holds for these sections. The
// array is static, so the span outlives the call.
std::span<const LanguageRow> OwnWindowRows() { return kRows; }

}  // namespace korvan::reports::language
