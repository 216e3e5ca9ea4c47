/*
 * Takes the program from its own folder to a ready state in one fixed sequence: folder, chart
 * loading, screen check, drivers, object store, settings, then the displays and texts that depend
 * on those settings. Work belonging to higher layers is reached through ProgramForStartup and
 * mostly wrapped in RunStep, while results are left in global state. The order matters, because
 * later steps read what earlier ones stored. The smaller functions compute single values for the
 * sequence, and RestoreSystemColours later undoes colour changes using the copy taken during it.
 */
#include "core/startup/InitApplication.h"

#include <netdb.h>
#include <sys/socket.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <limits>
#include <system_error>

#include "core/CoreNeeds.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/SysColours.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/MainIni.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/Splash.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::core {

namespace fs = std::filesystem;

ScreenSize PrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the caller gets a default ScreenSize rather than a null access.
    if (screen == nullptr) return ScreenSize{};
    return ScreenSize{screen->geometry().width(), screen->geometry().height()};
}

namespace {

constexpr const char* kWhere = "InitApplication";

void RunStep(const std::string& name, const std::function<void()>& step)
{
    RunSettingsStep(kWhere, name, step);
}

// The warning of a screen below 1280 x 1024; start-up goes on without the splash window.
void WarnSmallScreen(const ProgramForStartup& program, ScreenSize screen)
{
    // The splash goes first so that it cannot compete with the topmost message box. The cursor is
    // then put near the box: a main window centre of (512, 384) gives (487, 444). Without a centre
    // it stays where it is.
    DestroySplash();
    if (const std::optional<QPoint> centre = program.MainWindowCentre()) QCursor::setPos(centre->x() - 25, centre->y() + 60);
    char caption[64];
    std::snprintf(caption, sizeof caption, "Detecded screen resolution = %dx%d", screen.width, screen.height);
    vcl::ShowMessageBox("Resolution below 1280x1024 is not supported !", caption,
                        vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
}

// The sensor slots are not fed by the IEC 61162-450 receiver until its settings say so.
void ClearSensorIecSources()
{
    for (int i = 0; i < kSensorSlots; ++i) {
        IniGlobals.sensor_iec_port[i] = 0;
        IniGlobals.sensor_iec_sfi[i].clear();
        // -1 marks the slot as having no queue, since 0 would be a valid index.
        SensorIecQueueIndex[i] = -1;
    }
}

void SaveSystemColours()
{
    // Index i of the saved array belongs to element i of kSchemeSysColourElements;
    // RestoreSystemColours depends on this pairing.
    for (std::size_t i = 0; i < kSchemeSysColourElements.size(); ++i)
        SavedSystemColours[i] = GetSysColor(kSchemeSysColourElements[i]);
}

void SetObjectStorePaths(const fs::path& folder)
{
    ObjectStorePaths.id = win::ResolveNoCase(folder, "Data_A/id");
    ObjectStorePaths.point = win::ResolveNoCase(folder, "Data_A/point");
    ObjectStorePaths.info = win::ResolveNoCase(folder, "Data_A/info");
    ObjectStorePaths.aisinfo = win::ResolveNoCase(folder, "Replay/aisinfo");
}

void SetOwnAddress(ProgramForStartup& program)
{
    const std::vector<std::string> addresses = program.HostAddresses();
    const std::string address = ChooseOwnAddress(addresses);
    if (address.empty()) return;  // the text keeps its value
    win::Trace(kWhere, "own address " + address);
    program.SetOwnAddress(address);
}

}  // namespace

void InitApplication()
{
    ProgramForStartup* program = StartupFor(kWhere);
    const ProgramForSettings* settings = SettingsFor(kWhere);
    // Both records must be connected; if either is null, nothing of the start-up sequence runs.
    if (program && settings) InitApplication(*program, *settings);
}

void InitApplication(ProgramForStartup& program, const ProgramForSettings& settings)
{
    // The program folder becomes the current folder.
    const fs::path folder = win::ProgramFolder();
    std::error_code ec;
    fs::current_path(folder, ec);
    // A failure here is only logged, and the steps below that work on files are given the folder
    // explicitly.
    if (ec) win::LogError(kWhere, "cannot enter the program folder " + folder.string() + ": " + ec.message());
    if (StartupAborted) return;

    RunStep("chart loading", [&] { program.InitializeChartLoading(); });
    // Tested again because the flag may have changed during chart loading. Either early return
    // leaves InitialisationDone untouched.
    if (StartupAborted) return;
    // (There is no COM runtime to initialise here.)

    ObjectIdBase = ObjectIdBaseOf(InstallationNumber);
    RefreshPcClock();
    ClearSensorIecSources();
    RunStep("track selection", [&] { program.ClearTrackSelection(); });

    const ScreenSize screen = program.Screen();
    ScreenWidth = screen.width;
    ScreenHeight = screen.height;
    if (ScreenBelowMinimum(screen)) WarnSmallScreen(program, screen);

    CreateWorkingFolders(folder);
    for (const auto& [name, step] : program.StartValues()) RunStep(name, step);

    SetSplashStatus("Load libraries");
    LoadDriverLibraries(program.DriverLoader(), ApplicationWindow);
    // Must come before anything applies a colour scheme, or the scheme's colours would be saved as
    // the system's own.
    SaveSystemColours();
    SetObjectStorePaths(folder);

    SetSplashStatus("Init Db");
    RunStep("object store", [&] { program.OpenObjectStore(); });

    // The block is loaded before the main ini, because a key that no window holds keeps its value
    // from the block.
    LoadSettingsBlock(folder, SettingsBlock);
    RunStep("bearing list", [&] { program.LoadBearings(); });
    LoadMainIni(folder, settings, screen);

    // Each of the five configurations, 0 to 4, is its own step, so the log names the one that
    // failed.
    if (CurrentChartEngineVersion() >= 502) {
        for (int i = 0; i <= 4; ++i)
            RunStep("display configuration " + std::to_string(i), [&] { program.LoadDisplayConfiguration(i); });
    }
    // Built only after both the block and the ini are loaded, so the texts show the final values.
    const SafetyEditTexts texts = MakeSafetyEditTexts(SettingsBlock);
    RunStep("safety texts", [&] { program.ShowSafetyTexts(texts); });
    FinishSettingsLoad();
    SetOwnAddress(program);
    RunStep("docking colours", [&] { program.ApplyDockingColours(); });

    InitialisationDone = true;
}

void CreateWorkingFolders(const fs::path& programFolder)
{
    for (const char* name : kWorkingFolders) {
        // A fresh error code for each folder lets the loop go on after a failure. A folder that
        // already exists is not an error, and missing parents are created too.
        std::error_code ec;
        const fs::path folder = win::ResolveNoCase(programFolder, name);
        fs::create_directories(folder, ec);
        if (ec) win::LogError(kWhere, "cannot create " + folder.string() + ": " + ec.message());
    }
}

// Either side alone is enough: 1280 x 1024 passes, 1920 x 1000 does not.
bool ScreenBelowMinimum(ScreenSize screen) { return screen.width < 1280 || screen.height < 1024; }

int32_t ObjectIdBaseOf(int32_t installationNumber)
{
    // Numbers below 50000 are shifted up by 50000, and each number spans 10000 ids. Installation
    // 12 becomes 50012 and gives 500120000. The product is formed in 64 bits so that the range
    // check sees the true value: 214748 still fits, 214749 does not.
    const int64_t number = installationNumber < 50000 ? int64_t{installationNumber} + 50000 : installationNumber;
    const int64_t base = number * 10000;
    if (base < std::numeric_limits<int32_t>::min() || base > std::numeric_limits<int32_t>::max()) {
        win::LogError(kWhere, "installation number " + std::to_string(installationNumber) +
                                  " gives no 32-bit object id base; the base of installation 0 is used");
        return 50000 * 10000;
    }
    return static_cast<int32_t>(base);
}

std::string ChooseOwnAddress(const std::vector<std::string>& addresses)
{
    std::string chosen;
    for (const std::string& address : addresses) {
        // Each address overwrites the last, so without a match the final one in the list is used;
        // the first match ends the search. An empty list gives an empty text, which SetOwnAddress
        // treats as no change.
        chosen = address;
        if (address.find("172.31.3") != std::string::npos) break;
    }
    return chosen;
}

std::vector<std::string> HostAddresses()
{
    std::vector<std::string> list;
    char host[256] = {};
    // The last byte is held back so that a truncated host name still ends in zero.
    if (gethostname(host, sizeof host - 1) != 0) return list;
    addrinfo hints{};
    // Asking for IPv4 only makes the sockaddr_in cast below valid; naming one socket type avoids
    // the same address being listed once per type.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &result) != 0) return list;
    for (const addrinfo* a = result; a != nullptr; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) list.emplace_back(text);
    }
    // The texts were copied into the list, so the result can be released; both earlier returns
    // happen before there is one to free.
    freeaddrinfo(result);
    return list;
}

SafetyEditTexts MakeSafetyEditTexts(const SettingsBlock_typ& block)
{
    const int32_t draught = block.draught;
    const int safety = block.safety;
    const int safetyDepth = block.safety_depth;
    char text[64];
    SafetyEditTexts texts;
    // The draught is held in tenths of a metre, so 85 becomes " 8.5 m"; the two safety values are
    // whole metres, so 10 becomes " 10 m".
    std::snprintf(text, sizeof text, " %.1f m", draught / 10.0);
    texts.edDraught = text;
    std::snprintf(text, sizeof text, " %d m", safety);
    texts.edSafetyContour = text;
    std::snprintf(text, sizeof text, " %d m", safetyDepth);
    texts.edSafetyDepth = text;
    return texts;
}

void RestoreSystemColours()
{
    // Relies on InitApplication having filled SavedSystemColours beforehand.
    SetSysColors(kSchemeSysColourElements, SavedSystemColours);
}

}  // namespace korvan::core
