/*
 * Tells what sort of storage stands behind each drive letter and searches a drive for a chart
 * database. The kind comes from the file system's magic number or, for other file systems, from
 * the device's removable flag in sysfs. The search works through the set-up object: it sets
 * m_sMediumPath, calls ReadMediumDatabase and then looks at m_nMediumState, so the path must be
 * set before each read.
 */
#include "apps/setup/databases/MediumDrives.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "chartloading/setup/SetupManager.h"

namespace korvan::setup {

namespace fs = std::filesystem;

namespace {

constexpr char kFirstDrive = 'C';
constexpr char kLastDrive = 'H';

// File system magic numbers (statfs f_type).
constexpr long kIso9660 = 0x9660;
constexpr long kUdf = 0x15013346;
constexpr long kTmpfs = 0x01021994;
// Too large for a signed 32-bit long, hence the explicit cast; KindOfDriveRoot casts f_type in the
// same way, so the two compare equal.
constexpr long kRamfs = static_cast<long>(0x858458f6);
constexpr long kNfs = 0x6969;
constexpr long kSmb = 0x517B;
constexpr long kCifs = static_cast<long>(0xFF534D42);
constexpr long kSmb2 = static_cast<long>(0xFE534D42);

// The block device's (or its parent disk's) "removable" flag in sysfs.
bool OnRemovableDevice(dev_t device)
{
    const std::string block = "/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
    // A partition has no flag of its own, so the parent disk's is read next. The ".." must be
    // resolved by the system through the sysfs link, not shortened in the text of the path. With
    // neither file readable the device counts as not removable.
    for (const fs::path& flag : {fs::path(block) / "removable", fs::path(block) / ".." / "removable"}) {
        std::ifstream in(flag);
        char c = '0';
        if (in >> c) return c == '1';
    }
    return false;
}

std::string MediumPathOf(const fs::path& folder)
{
    std::string path = folder.string();
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

const char* DriveKindText(DriveKind kind)
{
    switch (kind) {
        case DriveKind::Unknown: return "unknown type";
        case DriveKind::NotPresent: return "not present";
        case DriveKind::Removable: return "USB - stick";
        case DriveKind::Fixed: return "harddisk";
        case DriveKind::Network: return "network";
        case DriveKind::CdDvd: return "CD/DVD";
        case DriveKind::RamDisk: return "RAM - disk";
    }
    return "unknown type";
}

DriveKind KindOfDriveRoot(const fs::path& root)
{
    struct statfs info {};
    struct stat st {};
    // A root that exists but is not a folder is also reported as not present.
    if (root.empty() || ::statfs(root.c_str(), &info) != 0 || ::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return DriveKind::NotPresent;
    switch (static_cast<long>(info.f_type)) {
        case kIso9660:
        case kUdf: return DriveKind::CdDvd;
        case kTmpfs:
        case kRamfs: return DriveKind::RamDisk;
        case kNfs:
        case kSmb:
        case kCifs:
        case kSmb2: return DriveKind::Network;
        default: return OnRemovableDevice(st.st_dev) ? DriveKind::Removable : DriveKind::Fixed;
    }
}

std::vector<MediumDrive> ListMediumDrives(const win::PlatformSettings& platform)
{
    std::vector<MediumDrive> drives;
    // Unmapped letters stay in the list with an empty root, which gives NotPresent, so there are
    // always six entries.
    for (char letter = kFirstDrive; letter <= kLastDrive; ++letter) {
        MediumDrive drive;
        drive.letter = letter;
        if (const auto it = platform.drives.find(letter); it != platform.drives.end()) drive.root = it->second;
        drive.kind = KindOfDriveRoot(drive.root);
        drives.push_back(std::move(drive));
    }
    return drives;
}

void ScanDriveForDatabase(chartloading::SetupManager& setup, const fs::path& root)
{
    // An unmapped drive has no path: the read finds nothing.
    setup.m_sMediumPath = root.empty() ? std::string() : MediumPathOf(root);
    setup.ReadMediumDatabase();
    // Any state other than NoDatabase ends the search, and an unmapped drive has no entries to
    // try.
    if (setup.m_nMediumState != chartloading::MediumState::NoDatabase || root.empty()) return;
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    // Directory order is unspecified; sorting makes the same entry win each time when several hold
    // a database.
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
        // If no entry holds a database, the set-up is left with the path of the last one tried.
        setup.m_sMediumPath = MediumPathOf(entry);
        setup.ReadMediumDatabase();
        if (setup.m_nMediumState != chartloading::MediumState::NoDatabase) return;
    }
}

}  // namespace korvan::setup
