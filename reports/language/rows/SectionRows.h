#pragma once
// The rows of each group of sections, in reading order; LanguageTable joins them.

#include <span>

#include "reports/language/LanguageRow.h"
#include "reports/language/MessageSlots.h"

namespace korvan::reports::language {

inline constexpr char kMainWindow[] = "Form1";

std::span<const LanguageRow> MainWindowRows();     // PopUps, Nmea, ToolBar
std::span<const LanguageRow> SidePageRows();       // MenuAis .. MenuData
std::span<const LanguageRow> EditBarRows();        // BtnHint, PanelHint
std::span<const LanguageRow> TargetAndListRows();  // ArpaDlg, ListDlg, PosDlg, QueryDlg, SimDlg
std::span<const LanguageRow> MarinerObjectRows();  // SymbolDlg, TrackDlg
std::span<const LanguageRow> RouteToolRows();      // TideDlg, SarDlg, WpDlg, ReplayDlg, MarCalc, SetupPort
std::span<const LanguageRow> OwnWindowRows();      // WeatherDlg, CRoutesDlg, Docking, FormMU
std::span<const LanguageRow> AlertWindowRows();    // BrgList, AlarmDlg, ScreenDlg
std::span<const LanguageRow> MessageRows();        // SornaSync, Notice, AuxText, F1Text
std::span<const LanguageRow> ChartSettingsRows();  // ChartSettings

}  // namespace korvan::reports::language
