#pragma once
// The backup of the user data before a repair: the object folders' point, id and info files
// and the AIS info file copied into a folder of the user's choice, under the same folder names.

#include <filesystem>
#include <optional>
#include <string>

namespace korvan::repair {

// The folder dialog of the backup page.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // An existing folder the user chose, or none when cancelled.
    virtual std::optional<std::filesystem::path> BrowseForFolder(const std::string& title) = 0;
};

// Copies the user data of `source` into `destination`; the first failure stops the copy with
// its text (files copied before it stay). Each file is copied whole or not at all.
bool CopyUserData(const std::filesystem::path& source, const std::filesystem::path& destination, std::string& error);

}  // namespace korvan::repair
