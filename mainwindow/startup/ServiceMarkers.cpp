/*
 * Finds out from marker files and the Run key how the station is to run. The folders from
 * ServiceDriveRoots are what FindServiceMarkers searches, and a command found by
 * WatchdogStartCommand has the form WatchdogArguments splits. Nothing is kept between calls, so
 * each call sees the current state of disk and registry.
 */
#include "mainwindow/startup/ServiceMarkers.h"

#include "chartsupport/ChartSupportHelpers.h"
#include "platform/win/PlatformIni.h"

#include <array>

namespace korvan::mainwindow {

namespace {
constexpr const char* kServiceMarker = "sorna.xxx";
constexpr const char* kTestingMarker = "sorna.yyy";
constexpr const char* kReplicationMarker = "SetRtReplicateActive.txt";
constexpr std::array<const char*, 2> kRunKeys = {"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run",
                                                 "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"};
constexpr std::array<const char*, 2> kWatchdogValues = {"VIMOStart", "VIMOStart7"};

}  // namespace

std::vector<std::filesystem::path> ServiceDriveRoots()
{
    const win::PlatformSettings settings = win::LoadPlatformSettings();
    std::vector<std::filesystem::path> roots;
    for (char drive = 'C'; drive <= 'G'; ++drive)
        if (auto it = settings.drives.find(drive); it != settings.drives.end()) roots.push_back(it->second);
    roots.insert(roots.end(), settings.serviceDriveRoots.begin(), settings.serviceDriveRoots.end());
    return roots;
}

ServiceMarkers FindServiceMarkers(const std::vector<std::filesystem::path>& roots)
{
    ServiceMarkers markers;
    std::error_code ec;
    for (const std::filesystem::path& root : roots) {
        // With an error code exists does not throw, so a root that cannot be read counts as one
        // without the marker. Once a marker is found, later roots are not asked for it again.
        if (!markers.serviceMode && std::filesystem::exists(root / kServiceMarker, ec)) {
            markers.serviceMode = true;
            markers.serviceMarker = root / kServiceMarker;
        }
        if (!markers.testingMode && std::filesystem::exists(root / kTestingMarker, ec)) {
            markers.testingMode = true;
            markers.testingMarker = root / kTestingMarker;
        }
    }
    return markers;
}

bool ReplicationMarkerPresent(const std::filesystem::path& programFolder)
{
    std::error_code ec;
    return std::filesystem::exists(programFolder / kReplicationMarker, ec);
}

std::optional<std::string> WatchdogStartCommand()
{
    // Both value names are tried under the first key before the second key is read, so VIMOStart7
    // in the 32-bit view wins over VIMOStart in the other.
    for (const char* keyPath : kRunKeys)
        for (const char* valueName : kWatchdogValues)
            if (std::string command = chartsupport::ReadHklmString(keyPath, valueName); !command.empty()) return command;
    return std::nullopt;
}

std::vector<std::string> WatchdogArguments(const std::string& command)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (const char c : command) {
        if (c == '"') {
            quoted = !quoted;
            // A quote alone already starts a word, so an empty pair of quotes yields an empty
            // argument instead of vanishing.
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    // Only the arguments: a program path of this system may well hold "/s" ("/srv", "/sbin").
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::string& w = words[i];
        // The pair is replaced wherever it occurs in an argument, not only when it stands alone:
        // "/s" becomes "/x" and "/show" becomes "/xhow".
        for (std::size_t at = w.find("/s"); at != std::string::npos; at = w.find("/s", at + 2)) w[at + 1] = 'x';
    }
    return words;
}

}  // namespace korvan::mainwindow
