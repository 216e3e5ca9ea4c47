#pragma once
// Archives for tests of what must be refused: written with minizip's own writer, entry names
// and kinds taken exactly as given ("../x", "/etc/x", links).

#include <filesystem>
#include <string>
#include <vector>

namespace korvan::test {

struct RawZipEntry {
    std::string name;
    std::string data;     // for a link: its target
    bool symlink = false;
    int level = 6;        // 0 stores the bytes as they are
};

// False when minizip cannot write the archive.
bool MakeRawZip(const std::filesystem::path& file, const std::vector<RawZipEntry>& entries);

}  // namespace korvan::test
