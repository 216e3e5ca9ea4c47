#pragma once
// The files of a database medium that the signature check and the copy take: the descriptor and
// every file of the database folder, signature files excepted.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "outside/chartengine/cdadmin/MediumDescriptor.h"

namespace ce {

struct MediumContents {
    MediumDescriptor descriptor;
    std::filesystem::path descriptorFile;
    std::filesystem::path databaseFolder;         // <medium>/<name>
    std::vector<std::filesystem::path> files;     // of the database folder, full paths, sorted
    std::uintmax_t bytes = 0;                     // their total size
};

// nullopt when the medium has no readable descriptor, its name is not usable as a database
// name, the database folder has no chart.sqlite, or the folder holds anything but plain files
// and folders (a link is refused: nothing off the medium is taken).
std::optional<MediumContents> ReadMediumContents(const std::filesystem::path& medium);

// The signature file of a medium file: the name with ".SIG" added.
std::filesystem::path SignatureFileOf(const std::filesystem::path& file);

}  // namespace ce
