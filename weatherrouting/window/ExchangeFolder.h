#pragma once
// The folder the program shares with the weather routing service. The [Settings] NavboxDir
// text of SWRouting.ini names it; empty, the station's "C:\Navbox\Routing" serves when it exists
// (C: is the drive Platform.ini maps), else the program's own demonstration folder
// "Routing Navbox Directory" in the program folder, made when missing. A named folder whose
// text contains "Routing Navbox Directory" (any case) is the demonstration folder too.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace korvan::weatherrouting {

inline constexpr std::string_view kDemoExchangeFolderName = "Routing Navbox Directory";

struct ExchangeFolder {
    std::filesystem::path folder;    // the folder on this machine
    bool demoMode = false;
};

// Platform.ini's [Drives]: drive letter (upper case) to mount point.
using DriveMap = std::map<char, std::filesystem::path>;

// A NavboxDir text as a folder here: "X:\..." below the mount point of drive X (each existing
// component matched without regard to case); any other text, or a drive not mapped, as a path
// with "\" read as "/".
std::filesystem::path ExchangeFolderPath(std::string_view setting, const DriveMap& drives);

// The choice of the exchange folder; creates the demonstration folder when it is chosen and
// missing (a failure to create it is left to the poll, which finds no folder).
ExchangeFolder ChooseExchangeFolder(std::string_view navboxDirSetting, const std::filesystem::path& programFolder,
                                    const DriveMap& drives);

}  // namespace korvan::weatherrouting
