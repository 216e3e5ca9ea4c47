#pragma once
// Volumes that arrive or leave while the program runs (a stick, a card): the system's mount
// table is read once a second and compared with the last reading. A drive of the drive map
// ([Drives] of Platform.ini) whose root lies at or under a mount point that came or went is
// that volume's drive letter; the window then gets the volume notice it would get from the
// system (kDeviceArrival / kDeviceRemoveComplete with the unit mask). Mounts that touch no
// drive and no service folder ([Folders] ServiceDriveRoots) are none of the program's volumes.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvan::mainwindow {

inline constexpr char kSystemMountTable[] = "/proc/self/mountinfo";

// The mount points of a mount table in /proc/<pid>/mountinfo form (field 5, with its octal
// escapes such as "\040" for a blank undone).
std::set<std::filesystem::path> MountPointsOf(const std::string& mountTable);

// The program's volumes that came or went between two readings; a mask holds bit 0 for drive
// A: .. bit 25 for Z: (0 for a service folder without a drive letter).
struct VolumeChanges {
    bool arrived = false;
    uint32_t arrivedUnits = 0;
    bool removed = false;
    uint32_t removedUnits = 0;
};

class VolumeWatch {
public:
    VolumeWatch(std::filesystem::path mountTable, std::map<char, std::filesystem::path> drives,
                std::vector<std::filesystem::path> serviceRoots);

    // The changes since the last poll; the first poll only takes the reading. An unreadable
    // table changes nothing.
    VolumeChanges Poll();

private:
    uint32_t unitsUnder(const std::set<std::filesystem::path>& mountPoints) const;
    bool serviceRootUnder(const std::set<std::filesystem::path>& mountPoints) const;

    std::filesystem::path mountTable_;
    std::map<char, std::filesystem::path> drives_;
    std::vector<std::filesystem::path> serviceRoots_;
    std::optional<std::set<std::filesystem::path>> last_;
};

// The watch of the system's mount table over the drives and service folders of Platform.ini.
VolumeWatch SystemVolumeWatch();

}  // namespace korvan::mainwindow
