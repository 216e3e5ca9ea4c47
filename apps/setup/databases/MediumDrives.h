#pragma once
// The drives C to H that a chart database medium is read from (a disc, a stick or a folder of
// the hard disk mapped to a drive letter in Platform.ini [Drives]), their kinds as the drive
// list names them, and the search of a drive for a database.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/PlatformIni.h"

namespace korvan::chartloading {
class SetupManager;
}

namespace korvan::setup {

enum class DriveKind { Unknown, NotPresent, Removable, Fixed, Network, CdDvd, RamDisk };

// "unknown type", "not present", "USB - stick", "harddisk", "network", "CD/DVD", "RAM - disk".
const char* DriveKindText(DriveKind kind);

struct MediumDrive {
    char letter = 'C';
    DriveKind kind = DriveKind::NotPresent;
    std::filesystem::path root;  // empty when the letter is not mapped
};

// The drives C to H with their kinds.
std::vector<MediumDrive> ListMediumDrives(const win::PlatformSettings& platform);
// The kind of the file system that holds `root`; NotPresent when it does not exist.
DriveKind KindOfDriveRoot(const std::filesystem::path& root);

// Reads the database at `root`; when none is found there, each entry of `root` in name order
// until one holds a database. The set-up's medium path and state tell what was found.
void ScanDriveForDatabase(chartloading::SetupManager& setup, const std::filesystem::path& root);

}  // namespace korvan::setup
