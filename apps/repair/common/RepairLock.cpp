#include "apps/repair/common/RepairLock.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

namespace korvan::repair {

namespace {

// A name of the folder that is the same in every process: FNV-1a of its full path.
std::string FolderKey(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::weakly_canonical(folder, ec);
    if (ec) full = std::filesystem::absolute(folder, ec);
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : full.string()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

std::unique_ptr<win::NamedMutex> TakeRepairLock(std::string_view program, const std::filesystem::path& programFolder)
{
    return win::NamedMutex::TryAcquire(std::string(program) + "-" + FolderKey(programFolder));
}

}  // namespace korvan::repair
