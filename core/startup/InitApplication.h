#pragma once
// The one-time start-up routine of the main program, run by the main window's first
// one-second tick after every window exists: it fixes the program folder, checks the screen,
// creates the working folders, gives the shared state its start values, loads the optional
// driver libraries, opens the object store, loads the settings (settings block, then every
// section of the main ini file over it, the network settings and the display monitor
// configuration), loads the chart display configurations and sets InitialisationDone.
// Main thread only; not called again during the run.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/IniKeyTable.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/ProgramForSettings.h"
#include "core/startup/StartupNeeds.h"

namespace korvan::core {

// With the program's start-up side connected to the core. On return InitialisationDone tells
// whether start-up went through (it stays clear when the program is ending).
void InitApplication();
void InitApplication(ProgramForStartup& program, const ProgramForSettings& settings);

// The primary screen's size (empty without a screen).
ScreenSize PrimaryScreenSize();

// The working folders made in the program folder at start.
inline constexpr const char* kWorkingFolders[] = {"Log", "Temp", "Data", "Info", "Screens", "Replay", "Data_A"};

// Creates the working folders; an existing folder stays as it is, a failure is logged and
// does not stop start-up.
void CreateWorkingFolders(const std::filesystem::path& programFolder);

// A screen narrower than 1280 or lower than 1024 pixels is not supported (start-up warns and
// goes on).
bool ScreenBelowMinimum(ScreenSize screen);

// The object id base of an installation: the number, plus 50000 when it is below 50000, times
// 10000. A number whose base does not fit 32 bits takes the base of installation 0 (logged).
int32_t ObjectIdBaseOf(int32_t installationNumber);

// The own address from the host's addresses in list order: the first that contains
// "172.31.3", else the last; empty for an empty list.
std::string ChooseOwnAddress(const std::vector<std::string>& addresses);

// The host's IPv4 addresses in dotted form, as the resolver lists them for the host name;
// empty when the host name or its addresses cannot be read.
std::vector<std::string> HostAddresses();

// The main window's safety edit texts from the settings block.
SafetyEditTexts MakeSafetyEditTexts(const SettingsBlock_typ& block);

// Puts back the system colours saved at start.
void RestoreSystemColours();

}  // namespace korvan::core
