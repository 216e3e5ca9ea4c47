#pragma once
// What tells whether another program replaced or changed a file since it was read: whether it
// exists, its inode (an atomic rewrite makes a new one), size and modification time.

#include <cstdint>
#include <filesystem>

namespace korvan::win {

struct FileStamp {
    bool exists = false;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    static FileStamp Of(const std::filesystem::path& file);
    bool operator==(const FileStamp&) const = default;
};

}  // namespace korvan::win
