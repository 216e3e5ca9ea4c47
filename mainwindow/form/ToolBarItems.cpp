/*
 * Holds the main tool bar as one constant table, with pointers to TForm1 members instead of
 * widgets, so it can exist before any form does. Whoever walks it applies a row's member pointers
 * to a form to reach the button, its twin and the handler. The order of the rows also numbers the
 * pictures: ToolBarPictures counts the rows that have a button and skips the two markers, which
 * makes ExitBtn picture 0, StdBtn 1 and ToolBtn 29.
 */
#include "mainwindow/form/ToolBarItems.h"

#include "mainwindow/TForm1.h"

namespace korvan::mainwindow::form {

namespace {
using K = ToolKind;
using F = TForm1;
// A row's name is also the name of its drawing, and StdBtn, AutoBtn, Arpa1Btn and Arpa2Btn are
// looked up by name for their changing pictures, so a renamed row loses its picture. The band rows
// must stay in order from Global to Plan, as their position among the bands is the level used for
// the pictures without ENC. ZoomInBtn, ZoomOutBtn, BearingBtn and EventMarkBtn name no handler, so
// test the pointer before calling through it.
constexpr ToolItem kItems[] = {
    {K::Push, "ExitBtn", &F::ExitBtn, &F::ExitBtn2, "Exit", "Exit program", &F::ExitExecute},
    {K::ViewCombos, "", nullptr, nullptr, "", ""},
    {K::Push, "StdBtn", &F::StdBtn, &F::StdBtn2, "Std", "Standard display", &F::StdExecute},
    {K::Toggle, "UserBtn", &F::UserBtn, &F::UserBtn2, "User", "User display", &F::UserExecute},
    {K::Toggle, "ConningBtn", &F::ConningBtn, &F::ConningBtn2, "Conning", "Conning and docking display", &F::ConningBtnClick},
    {K::Toggle, "WeatherBtn", &F::WeatherBtn, &F::WeatherBtn2, "Weather", "Weather overlay", &F::WeatherExecute},
    {K::Toggle, "RadarBtn", &F::RadarBtn, &F::RadarBtn2, "Radar", "Radar overlay", &F::RadarExecute},
    {K::Push, "ZoomInBtn", &F::ZoomInBtn, &F::ZoomInBtn2, "Zoom in", "Zoom in"},
    {K::ScalePanel, "", nullptr, nullptr, "", ""},
    {K::Push, "ZoomOutBtn", &F::ZoomOutBtn, &F::ZoomOutBtn2, "Zoom out", "Zoom out"},
    {K::Band, "Wbtn", &F::Wbtn, &F::Wbtn2, "Global", "Global", &F::GlobalExecute},
    {K::Band, "Abtn", &F::Abtn, &F::Abtn2, "World", "Zone", &F::WorldExecute},
    {K::Band, "Bbtn", &F::Bbtn, &F::Bbtn2, "Overview", "Overview", &F::OverviewExecute},
    {K::Band, "Cbtn", &F::Cbtn, &F::Cbtn2, "Crossing", "General", &F::CrossingExecute},
    {K::Band, "Dbtn", &F::Dbtn, &F::Dbtn2, "Coastal", "Coastal", &F::CoastalExecute},
    {K::Band, "Ebtn", &F::Ebtn, &F::Ebtn2, "Approach", "Approach", &F::ApproachExecute},
    {K::Band, "Fbtn", &F::Fbtn, &F::Fbtn2, "Harbour", "Harbour", &F::HarbourExecute},
    {K::Band, "Gbtn", &F::Gbtn, &F::Gbtn2, "Plan", "Berthing", &F::PlanExecute},
    {K::Toggle, "AutoBtn", &F::AutoBtn, &F::AutoBtn2, "Auto", "Automatic chart movement", &F::AutoExecute},
    {K::Toggle, "QueryBtn", &F::QueryBtn, &F::QueryBtn2, "Query", "Chart object information", &F::QueryExecute},
    {K::Toggle, "BearingBtn", &F::BearingBtn, &F::BearingBtn2, "Bearing", "Bearing, EBL and VRM"},
    {K::Toggle, "Arpa1Btn", &F::Arpa1Btn, &F::Arpa1Btn2, "ARPA 1", "Radar 1 targets", &F::Arpa1Execute},
    {K::Toggle, "Arpa2Btn", &F::Arpa2Btn, &F::Arpa2Btn2, "ARPA 2", "Radar 2 targets", &F::Arpa2Execute},
    {K::Toggle, "AisBtn", &F::AisBtn, &F::AisBtn2, "AIS", "AIS targets", &F::AisExecute},
    {K::Toggle, "EventMarkBtn", &F::EventMarkBtn, &F::EventMarkBtn2, "Event", "Event mark at own ship"},
    {K::Toggle, "RouteBtn", &F::RouteBtn, &F::RouteBtn2, "Route", "Route planning", &F::RouteExecute},
    {K::Toggle, "TrackBtn", &F::TrackBtn, &F::TrackBtn2, "Track", "Past tracks", &F::TrackExecute},
    {K::Toggle, "SymbolBtn", &F::SymbolBtn, &F::SymbolBtn2, "Symbol", "Mariner objects", &F::SymbolExecute},
    {K::Toggle, "CalcBtn", &F::CalcBtn, &F::CalcBtn2, "Calc", "Maritime calculations", &F::CalcBtnClick},
    {K::Toggle, "NavtexBtn", &F::NavtexBtn, &F::NavtexBtn2, "NAVTEX", "NAVTEX messages", &F::NavtexBtnClick},
    {K::Toggle, "DefBtn", &F::DefBtn, &F::DefBtn2, "Defaults", "Default settings", &F::DefBtnClick},
    {K::Toggle, "ToolBtn", &F::ToolBtn, &F::ToolBtn2, "Tools", "Tool pages", &F::ToolsExecute},
};
}  // namespace

// The view stays valid for the whole run, because the table has static storage.
std::span<const ToolItem> MainToolItems() { return kItems; }

}  // namespace korvan::mainwindow::form
