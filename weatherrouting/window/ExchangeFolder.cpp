/*
 * Settles which folder is shared, in a fixed order: the named one, the station's, then the
 * demonstration folder. Drive letters are turned into mount points on the way.
 */
#include "weatherrouting/window/ExchangeFolder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/win/Paths.h"
#include "weatherrouting/TextEdits.h"

namespace korvan::weatherrouting {

std::filesystem::path ExchangeFolderPath(std::string_view setting, const DriveMap& drives)
{
    if (setting.size() >= 2 && setting[1] == ':' && std::isalpha(static_cast<unsigned char>(setting[0]))) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(setting[0])));
        // The map's keys are upper case, so "c:\Data" finds 'C' and resolves "\Data" below its
        // mount point; an unmapped letter falls through to the plain path.
        if (const auto drive = drives.find(letter); drive != drives.end())
            return win::ResolveNoCase(drive->second, setting.substr(2));
    }
    std::string path(setting);
    std::replace(path.begin(), path.end(), '\\', '/');
    return std::filesystem::path(path);
}

ExchangeFolder ChooseExchangeFolder(std::string_view navboxDirSetting, const std::filesystem::path& programFolder,
                                    const DriveMap& drives)
{
    ExchangeFolder choice;
    std::error_code error;
    // A named folder is taken without a look at whether it exists.
    if (!navboxDirSetting.empty()) {
        choice.demoMode = ContainsIgnoringCase(navboxDirSetting, kDemoExchangeFolderName);
        choice.folder = ExchangeFolderPath(navboxDirSetting, drives);
        return choice;
    }
    constexpr std::string_view kStationFolder = "C:\\Navbox\\Routing";
    const std::filesystem::path station = ExchangeFolderPath(kStationFolder, drives);
    // Without a mapping for C the path would be the mere text "C:/Navbox/Routing", so the drive is
    // asked for first.
    if (drives.contains('C') && std::filesystem::is_directory(station, error)) {
        choice.folder = station;
        return choice;
    }
    choice.demoMode = true;
    choice.folder = win::ResolveNoCase(programFolder, kDemoExchangeFolderName);
    std::filesystem::create_directories(choice.folder, error);
    return choice;
}

}  // namespace korvan::weatherrouting
