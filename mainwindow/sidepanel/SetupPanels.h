#pragma once
// The controls of the setup menus, the check panels, the video switch and the TimeZero view
// switch, each made by its own file and called once by TForm1::CreateSetupPanels.

namespace korvan::core {
struct SettingsRegistry;
}

namespace korvan::mainwindow {

class TForm1;

void InstallVideoSwitch(TForm1& form);        // the press filter: video back on a press, video on the overlay buttons' right button
void CreateTimeZeroPanel(TForm1& form);       // TZPanel with btnTzChart and btnTzRadar
void CreateAlertClassSwitches(TForm1& form);  // the three switches on the safety page
void CreateCheckPanel(TForm1& form);          // the pages of pnChkWp
void CreateCurvedEblPanel(TForm1& form);      // ckCEBL and the contents of CEBLPanel
void CreateSetupMenus(TForm1& form);          // cmbSetup, cmbAux, pnF1F2 and the editors' handlers


// The settings these controls hold: the video inputs ([Options]) and the [CEBL] section.
void RegisterVideoSettings(TForm1& form, core::SettingsRegistry& registry);
void UnregisterVideoSettings(core::SettingsRegistry& registry);
void RegisterCurvedEblSettings(TForm1& form, core::SettingsRegistry& registry);
void UnregisterCurvedEblSettings(core::SettingsRegistry& registry);

}  // namespace korvan::mainwindow
