#pragma once
// The service engineer's marker files: "sorna.xxx" in the root of one of the drives C: to G:
// (the mount points Platform.ini maps them to, and its ServiceDriveRoots) switches the station
// into service mode, in which the exit action ends only the program; "sorna.yyy" there marks
// testing mode.

#include <filesystem>
#include <vector>

namespace korvan::mainwindow {

struct ServiceMarkers {
    bool serviceMode = false;
    bool testingMode = false;
};

// The roots searched, in order: drives C: to G:, then the configured service drive roots.
std::vector<std::filesystem::path> ServiceDriveRoots();

ServiceMarkers FindServiceMarkers(const std::vector<std::filesystem::path>& roots);

}  // namespace korvan::mainwindow
