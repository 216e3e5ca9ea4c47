#pragma once
// The service engineer's marker files: "sorna.xxx" in the root of one of the drives C: to G:
// (the mount points Platform.ini maps them to, and its ServiceDriveRoots) switches the station
// into service mode, in which the exit action ends only the program; "sorna.yyy" there marks
// testing mode. Outside service mode the station's start/watchdog program is expected to run;
// its start command is kept in the machine's Run key.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvan::mainwindow {

struct ServiceMarkers {
    bool serviceMode = false;
    bool testingMode = false;
    // The first marker of each kind found (empty when none), named when the mode switches.
    std::filesystem::path serviceMarker, testingMarker;
};

// The roots searched, in order: drives C: to G:, then the configured service drive roots.
std::vector<std::filesystem::path> ServiceDriveRoots();

ServiceMarkers FindServiceMarkers(const std::vector<std::filesystem::path>& roots);

// The window titles of the start/watchdog program.
inline constexpr const char* kWatchdogTitles[] = {"Vimostart", "Vimostart7"};

// The replication marker "SetRtReplicateActive.txt" in `programFolder`.
bool ReplicationMarkerPresent(const std::filesystem::path& programFolder);

// The watchdog program's start command: the first non-empty of the values "VIMOStart" and
// "VIMOStart7" of the machine's Run key (the 32-bit view first); nullopt when none is set.
std::optional<std::string> WatchdogStartCommand();

// The command split into the program and its arguments (blanks separate, double quotes group),
// with every "/s" turned into "/x": the watchdog is started without its start-up screen.
std::vector<std::string> WatchdogArguments(const std::string& command);

}  // namespace korvan::mainwindow
