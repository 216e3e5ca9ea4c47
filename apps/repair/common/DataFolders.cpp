/*
 * Turns a folder index into a name, the name into a path and the path into a test for user data;
 * an index out of range travels along as an empty name and path and ends as false.
 */
#include "apps/repair/common/DataFolders.h"

#include "platform/win/Paths.h"

namespace korvan::repair {

namespace fs = std::filesystem;

std::string DataFolderName(int index) {
    if (index == kReplayFolder) return "Replay";
    if (index < kFirstObjectFolder || index > kLastObjectFolder) return {};
    // Index 2 gives 'A' + 2, so "Data_C".
    return std::string("Data_") + static_cast<char>('A' + index);
}

fs::path DataFolderPath(int index, const fs::path& base) {
    const std::string name = DataFolderName(index);
    if (name.empty()) return {};
    return win::ResolveNoCase(base, name);
}

bool HasUserData(int index, const fs::path& base) {
    const fs::path folder = DataFolderPath(index, base);
    if (folder.empty()) return false;
    // With an error code exists does not throw; a file that cannot be examined counts as absent.
    std::error_code ec;
    if (index == kReplayFolder) return fs::exists(folder / (std::string(kReplayFile) + ".dat"), ec);
    for (const char* file : kObjectFolderFiles) {
        if (fs::exists(folder / (std::string(file) + ".dat"), ec)) return true;
    }
    return false;
}

bool HasAnyUserData(const fs::path& base) {
    for (int index = kFirstObjectFolder; index <= kLastObjectFolder; ++index) {
        if (HasUserData(index, base)) return true;
    }
    return HasUserData(kReplayFolder, base);
}

}  // namespace korvan::repair
