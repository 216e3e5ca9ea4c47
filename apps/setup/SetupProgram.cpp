/*
 * Builds Setup's windows, links them to each other and to the services, and shows the main window.
 * The constructor only creates the objects; Start hands out the links, checks that none is absent
 * and throws before anything is shown if one is. WinMain catches that error and puts it into an
 * error box.
 */
#include "apps/setup/SetupProgram.h"

#include <stdexcept>

#include "apps/setup/window/Nmeatest.h"
#include "apps/setup/window/Rtzconfigunit.h"
#include "apps/setup/window/Waitwindow.h"
#include "core/startup/DriverLibraries.h"
#include "iec450/Manage450Win.h"
#include "netconfig/TNetConfigWin.h"

namespace korvan::setup {

SetupProgram::SetupProgram(SetupServices services) : services_(std::move(services))
{
    // A caller may leave a service unset and gets the system's own; one that is set, as by a test,
    // is kept.
    if (!services_.serialPorts) services_.serialPorts = SystemSerialOpener();
    if (services_.drivers == nullptr) services_.drivers = &core::SystemDriverLoader();
    if (!services_.hostAddresses) services_.hostAddresses = SystemHostAddresses();
    setupManager_.ConnectEvents();
    Form1 = std::make_unique<TForm1>();
    WaitWin = std::make_unique<TWaitWin>();
    NmeaLog = std::make_unique<TNmeaLog>();
    NetConfigWin = std::make_unique<netconfig::TNetConfigWin>(netConfigHost_);
    Manage450Win = std::make_unique<iec450::TManage450Win>();
    RTZConfigWin = std::make_unique<TRTZConfigWin>();
}

SetupProgram::~SetupProgram()
{
    // The main window first: it uses the others until it is gone.
    Form1.reset();
    RTZConfigWin.reset();
    Manage450Win.reset();
    NetConfigWin.reset();
    NmeaLog.reset();
    WaitWin.reset();
}

// Tells only after the connecting in Start whether the windows have what they need; before that
// the links are still open.
std::vector<std::string> SetupProgram::Missing() const
{
    std::vector<std::string> missing;
    if (!NmeaLog->Connected()) missing.push_back("TNmeaLog: main window");
    if (!Manage450Win->ServesSetup()) missing.push_back("TManage450Win: Setup link");
    if (!Form1->TestReader) missing.push_back("TForm1: serial test reader");
    if (!setupManager_.ProgressShown()) missing.push_back("SetupManager: wait window");
    return missing;
}

void SetupProgram::Start()
{
    TForm1Links links;
    links.nmeaLog = NmeaLog.get();
    links.manage450 = Manage450Win.get();
    links.waitWin = WaitWin.get();
    links.rtzConfig = RTZConfigWin.get();
    links.setupManager = &setupManager_;
    // Must come before Missing() below, which reports the wait window as absent otherwise.
    setupManager_.ShowProgressOn(WaitWin.get());
    links.drivers = services_.drivers;
    links.serialPorts = services_.serialPorts;
    links.hostAddresses = services_.hostAddresses;
    // Asked before the links are moved into the main window, as they are not to be read
    // afterwards.
    std::vector<std::string> missing = links.Missing();
    Form1->Connect(std::move(links));
    NmeaLog->Connect(*Form1);
    manage450Link_ = std::make_unique<Manage450SetupLink>(*NetConfigWin, *Form1, *Manage450Win);
    Manage450Win->ServeSetup(*manage450Link_);
    RTZConfigWin->SetNetworkWindow(NetConfigWin.get());
    for (std::string& m : Missing()) missing.push_back(std::move(m));
    // All gaps are gathered first, so that one error names them together, separated by commas.
    if (!missing.empty()) {
        std::string names;
        for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
        throw std::logic_error("Setup: not connected: " + names);
    }
    Form1->show();
}

}  // namespace korvan::setup
