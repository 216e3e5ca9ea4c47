// The main window's information panels, sensor panels and tool bars.

#include "reports/language/rows/SectionRows.h"

namespace korvan::reports::language {

namespace {

constexpr Section kPopUps{"PopUps", kMainWindow};
constexpr Section kNmea{"Nmea", kMainWindow};
constexpr Section kToolBar{"ToolBar", kMainWindow};

constexpr LanguageRow kRows[] = {
    kPopUps.Hint("h1", "OffsetPanel", ""),
    kPopUps.Hint("h2", "pnDR", ""),
    kPopUps.Hint("h3", "EtaPanel", ""),
    kPopUps.Hint("h4", "edCross", ""),
    kPopUps.Hint("h5", "CpaPanel", ""),
    kNmea.Hint("1", "GpsPanel", ""),
    kNmea.Hint("1", "GpsPanelX", "").From("GpsPanel"),
    kNmea.Caption("2", "ckHideX", "Hide"),
    kNmea.Hint("h2", "ckHideX", "Hide the side panel"),
    kNmea.Hint("h1", "iKnobEBL", ""),
    kNmea.Hint("h3", "CursPanel", ""),
    kNmea.Hint("h3", "CursPanelB", "").From("CursPanel"),
    kNmea.Hint("h3", "CursPanelX", "").From("CursPanel"),
    kNmea.Hint("h3", "CursPanelY", "").From("CursPanel"),
    kNmea.Hint("h4", "BrgPanel", "").From("CursPanel"),
    kNmea.Hint("h4", "BrgPanelX", "").From("CursPanel"),
    kNmea.Hint("h4", "BrgPanelY", "").From("CursPanel"),
    kNmea.Hint("h3", "SlavePanel", ""),
    kNmea.Caption("4", "txCursor", "Cursor"),
    kNmea.Caption("4", "txCursor2", "Cursor"),
    kNmea.Caption("4", "txCursor3", "Cursor").From("txCursor2"),
    kNmea.Hint("h5", "btnPosition", "Enter a position"),
    kNmea.Hint("h6", "btnBrgNm", "Distances in nautical miles").From("btnBrgNmX"),
    kNmea.Hint("h6", "btnBrgNmB", "Distances in nautical miles").From("btnBrgNmY"),
    kNmea.Hint("h6", "btnBrgNmX", "Distances in nautical miles"),
    kNmea.Hint("h6", "btnBrgNmY", "Distances in nautical miles"),
    kNmea.Hint("h6", "btnVRM1", "Distances in nautical miles"),
    kNmea.Hint("h6", "btnVRM2", "Distances in nautical miles"),
    kNmea.Hint("h7", "DepthPanel", ""),
    kNmea.Caption("8", "btnTide", "Tide"),
    kNmea.Hint("h8", "btnTide", "Tides and tidal streams"),
    kNmea.Caption("9", "txWind", "Wind"),
    kNmea.Hint("h9", "WindPanel", ""),
    kNmea.Hint("h11", "udMiniSpeed", ""),
    kNmea.Hint("h11", "edMiniSpeed", ""),
    kNmea.Hint("h12", "Notice", "Help / message area"),
    kNmea.Caption("13", "txAlert", "Alerts"),
    kNmea.Caption("14", "btnAlert", "Show"),
    kNmea.Hint("h14", "btnAlert", "Alert list"),
    kNmea.Hint("h15", "iOdometer1", ""),
    kToolBar.Hint("h1", "ExitBtn", "Exit program").Also("ExitBtn2"),
    kToolBar.Hint("h2", "Daylight", "Day, dusk or night colours").Also("Daylight2"),
    kToolBar.Item("2a", "Daylight", 0, "Day").Also("Daylight2"),
    kToolBar.Item("2b", "Daylight", 1, "Dusk").Also("Daylight2"),
    kToolBar.Item("2c", "Daylight", 2, "Night").Also("Daylight2"),
    kToolBar.Hint("h3", "DispMode", "Chart orientation").Also("DispMode2"),
    kToolBar.Item("3a", "DispMode", 0, "North up").Also("DispMode2"),
    kToolBar.Item("3b", "DispMode", 1, "Course up").Also("DispMode2"),
    kToolBar.Item("3c", "DispMode", 2, "Head up").Also("DispMode2"),
    kToolBar.Item("3d", "DispMode", 3, "Radar 1").Also("DispMode2"),
    kToolBar.Item("3e", "DispMode", 4, "Radar 2").Also("DispMode2"),
    kToolBar.Hint("h4", "StdBtn", "Left: ECDIS Standard chart settings, Right: Show chart and route only").Also("StdBtnX", "StdBtn2"),
    kToolBar.Hint("h5", "UserBtn", "User display").Also("UserBtn2"),
    kToolBar.Hint("h6", "WeatherBtn", "Weather overlay").Also("WeatherBtn2"),
    kToolBar.Hint("h7c", "RadarBtn", "Radar overlay").Or("Left:Radar overlay, Right:Video toggle").Also("RadarBtn2").Only(Condition::RadarOrVideo),
    kToolBar.Hint("h7", "RadarBtn", "Radar overlay").Also("RadarBtn2").Only(Condition::NoRadarNorVideo),
    kToolBar.Hint("h8", "ZoomInBtn", "Zoom in").Also("ZoomInBtn2"),
    kToolBar.Hint("h9", "ZoomPanel", "Displayed scale").Also("ZoomPanel2"),
    kToolBar.Hint("h10", "ZoomOutBtn", "Zoom out").Also("ZoomOutBtn2"),
    kToolBar.Hint("hW", "Wbtn", "Global").Also("Wbtn2"),
    kToolBar.Hint("hA", "Abtn", "Zone").Also("Abtn2"),
    kToolBar.Hint("hB", "Bbtn", "Overview").Also("Bbtn2"),
    kToolBar.Hint("hC", "Cbtn", "General").Also("Cbtn2"),
    kToolBar.Hint("hD", "Dbtn", "Coastal").Also("Dbtn2"),
    kToolBar.Hint("hE", "Ebtn", "Approach").Also("Ebtn2"),
    kToolBar.Hint("hF", "Fbtn", "Harbour").Also("Fbtn2"),
    kToolBar.Hint("hG", "Gbtn", "Berthing").Also("Gbtn2"),
    kToolBar.Hint("h11", "AutoBtn", "Automatic chart movement").Also("AutoBtn2"),
    kToolBar.Hint("h12", "QueryBtn", "Chart object information").Also("QueryBtn2"),
    kToolBar.Hint("h13", "BearingBtn", "Bearing, EBL and VRM").Also("BearingBtn2"),
    kToolBar.Hint("h14", "Arpa1Btn", "Radar 1 targets").Also("Arpa1Btn2"),
    kToolBar.Hint("h15", "Arpa2Btn", "Radar 2 targets").Also("Arpa2Btn2"),
    kToolBar.Hint("h16", "AisBtn", "AIS targets").Also("AisBtn2"),
    kToolBar.Hint("h17", "EventMarkBtn", "Event mark at own ship").Also("EventMarkBtn2"),
    kToolBar.Hint("h18", "RouteBtn", "Route planning").Also("RouteBtn2"),
    kToolBar.Hint("h19", "TrackBtn", "Past tracks").Also("TrackBtn2"),
    kToolBar.Hint("h20", "SymbolBtn", "Mariner objects").Also("SymbolBtn2"),
    kToolBar.Hint("h21", "ToolBtn", "Tool pages").Also("ToolBtn2", "ToolBtnX"),
    kToolBar.Caption("22", "ckHide", "Hide").Also("ckHide2"),
    kToolBar.Hint("h22", "ckHide", "Hide the tool bar until the pointer comes to it").Also("ckHide2"),
    kToolBar.Hint("h23", "ConningBtn", "Conning and docking display").Also("ConningBtn2"),
    kToolBar.Hint("h24", "CalcBtn", "Maritime calculations").Also("CalcBtn2"),
    kToolBar.Hint("h25", "DefBtn", "Default settings").Also("DefBtn2"),
};

}  // namespace

std::span<const LanguageRow> MainWindowRows() { return kRows; }

}  // namespace korvan::reports::language
