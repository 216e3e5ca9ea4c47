// The controls of the setup menus, the check panels, the video switch, the TimeZero view switch
// and the track-control panel, made once the tool bars and side pages exist.

#include "mainwindow/sidepanel/SetupPanels.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/trackcontrol/TrackControlPanel.h"

namespace korvan::mainwindow {

void TForm1::CreateSetupPanels()
{
    InstallVideoSwitch(*this);
    CreateTimeZeroPanel(*this);
    CreateTrackControlPanel(*this);
    CreateAlertClassSwitches(*this);
    CreateCheckPanel(*this);
    CreateCurvedEblPanel(*this);
    CreateSetupMenus(*this);
}


void TForm1::ConnectSetupPanelSettings(core::SettingsRegistry& registry)
{
    RegisterVideoSettings(*this, registry);
    RegisterCurvedEblSettings(*this, registry);
}

void TForm1::DisconnectSetupPanelSettings(core::SettingsRegistry& registry)
{
    UnregisterVideoSettings(registry);
    UnregisterCurvedEblSettings(registry);
}

}  // namespace korvan::mainwindow
