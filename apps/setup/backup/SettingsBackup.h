#pragma once
// The settings backup archive on the service drive and its restore. The archive
// "T-setup-<backup id>.tsz" is a zip of the settings files of the program folder under their
// plain names: the ".res" files, every ini file, the three companion programs when present
// and the colour files of the "Color" folder. It is written at every close of Setup to a
// temporary name and renamed, so a failed run keeps the previous archive. The restore trusts
// nothing in the archive: it takes back only the files a backup holds by name, never
// "dta4.res" or the display type, and the programs only after their own confirmation.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvan::win {
struct PlatformSettings;
}

namespace korvan::setup {

inline constexpr const char* kServiceMarker = "sorna.xxx";
inline constexpr const char* kBackupExtension = ".tsz";
// No settings backup holds more than this when unpacked.
inline constexpr std::uint64_t kMaxBackupBytes = 100ull * 1024 * 1024;

// The service drive: the root of the first of the drives C to G whose root holds the marker.
std::optional<std::filesystem::path> FindServiceDrive(const win::PlatformSettings& platform);

// The archive's path on a service drive root.
std::filesystem::path BackupArchivePath(const std::filesystem::path& driveRoot, const std::string& backupId);

// The files of the program folder that a backup holds, in archive order (only those that exist).
std::vector<std::filesystem::path> BackupFiles(const std::filesystem::path& programFolder);

struct BackupResult {
    bool written = false;
    std::filesystem::path archive;  // empty when there is no writable service drive
    std::string error;              // why a write failed
    std::string notWritten;         // why none was written when there is no writable service drive
};
// Writes the archive of `programFolder` onto the service drive. No service drive, or a marker
// that may not be written to: nothing written, no error, and `notWritten` says which drives
// were searched or which marker refused.
BackupResult WriteSettingsBackup(const std::filesystem::path& programFolder, const std::string& backupId,
                                 const win::PlatformSettings& platform);

// The file-type test of the restore dialog: the chosen name contains ".tsz" (case-sensitive).
bool HasBackupExtension(const std::string& fileName);

struct RestoreResult {
    bool restored = false;
    std::string message;                 // why nothing was restored
    std::vector<std::string> files;      // the names put in place
};
// Asked with the names of the programs the archive holds; true restores them.
using ConfirmPrograms = std::function<bool(const std::vector<std::string>& programs)>;

// Restores `archive` into `programFolder` (its "Temp" folder is the working folder, emptied
// first). A broken archive, or one with a name that no backup holds, restores nothing.
RestoreResult RestoreSettingsBackup(const std::filesystem::path& programFolder, const std::filesystem::path& archive,
                                    const ConfirmPrograms& confirmPrograms);

}  // namespace korvan::setup
