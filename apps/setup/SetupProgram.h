#pragma once
// The Setup program's composition root: makes the main window and the secondary windows in
// the program's order (TForm1, TWaitWin, TNmeaLog, TNetConfigWin, TManage450Win,
// TRTZConfigWin) with the chart database set-up, connects every interface between them and the services they use, checks
// that nothing is left unconnected, and shows the main window. main() and the tests start the
// program through it.

#include <memory>
#include <string>
#include <vector>

#include "apps/setup/SetupNetConfigHost.h"
#include "apps/setup/live/SerialTestReader.h"
#include "apps/setup/window/SetupManager.h"
#include "apps/setup/window/Unit1.h"

namespace korvan::core {
class DriverLibraryLoader;
}
namespace korvan::iec450 {
class TManage450Win;
}
namespace korvan::netconfig {
class TNetConfigWin;
}

namespace korvan::setup {

class TNmeaLog;
class TRTZConfigWin;
class TWaitWin;

// The services the program uses; each empty one takes the system's.
struct SetupServices {
    SerialOpener serialPorts;
    core::DriverLibraryLoader* drivers = nullptr;
    HostAddressLookup hostAddresses;
};

class SetupProgram {
public:
    explicit SetupProgram(SetupServices services = {});
    ~SetupProgram();

    // Connects and checks every interface, then shows the main window. Throws
    // std::logic_error naming what is unconnected.
    void Start();
    // What is still unconnected, by name.
    std::vector<std::string> Missing() const;

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TWaitWin> WaitWin;
    std::unique_ptr<TNmeaLog> NmeaLog;
    std::unique_ptr<netconfig::TNetConfigWin> NetConfigWin;
    std::unique_ptr<iec450::TManage450Win> Manage450Win;
    std::unique_ptr<TRTZConfigWin> RTZConfigWin;

private:
    SetupServices services_;
    SetupManager setupManager_;
    SetupNetConfigHost netConfigHost_;
    std::unique_ptr<Manage450SetupLink> manage450Link_;
};

}  // namespace korvan::setup
