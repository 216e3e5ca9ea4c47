#include "apps/repair/wizard/UserDataBackup.h"

#include "apps/repair/common/DataFolders.h"

#include <array>

namespace korvan::repair {

namespace fs = std::filesystem;

namespace {

// Copies through a temporary name, so that a failed copy leaves no short file behind.
bool CopyWhole(const fs::path& from, const fs::path& to) {
    const fs::path temp = to.string() + ".tmp";
    std::error_code ec;
    if (!fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, to, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

}  // namespace

bool CopyUserData(const fs::path& source, const fs::path& destination, std::string& error) {
    error.clear();
    static constexpr std::array<const char*, 6> kFiles = {"point.dat", "point.idx", "id.dat", "id.idx", "info.dat", "info.idx"};
    std::error_code ec;
    for (int index = kFirstObjectFolder; index <= kLastObjectFolder; ++index) {
        if (!HasUserData(index, source)) continue;
        const std::string name = DataFolderName(index);
        const fs::path from = DataFolderPath(index, source);
        const fs::path to = DataFolderPath(index, destination);
        if (!fs::is_directory(to, ec) && !fs::create_directory(to, ec)) {
            error = "Failed to create '\\" + name + "' subdirectory.";
            return false;
        }
        for (const char* file : kFiles) {
            if (!fs::exists(from / file, ec)) continue;
            if (!CopyWhole(from / file, to / file)) {
                error = name + ": Failed to copy '" + file + "'.";
                return false;
            }
        }
    }
    const fs::path replay = DataFolderPath(kReplayFolder, source);
    if (fs::exists(replay / "aisinfo.dat", ec)) {
        const fs::path to = DataFolderPath(kReplayFolder, destination);
        if (!fs::is_directory(to, ec) && !fs::create_directory(to, ec)) {
            error = "Failed to create '\\Replay' subdirectory.";
            return false;
        }
        if (!CopyWhole(replay / "aisinfo.dat", to / "aisinfo.dat")) {
            error = "Failed to copy 'aisinfo.dat'.";
            return false;
        }
        if (fs::exists(replay / "aisinfo.idx", ec) && !CopyWhole(replay / "aisinfo.idx", to / "aisinfo.idx")) {
            error = "Failed to copy 'aisinfo.idx'.";
            return false;
        }
    }
    return true;
}

}  // namespace korvan::repair
