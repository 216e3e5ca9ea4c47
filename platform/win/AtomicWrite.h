#pragma once
// One way to rewrite a file: write "<name>.tmp" in the same folder, flush and fsync it, then
// rename it over the old file. Readers see either the old or the new contents, never a short
// file; a failure at any step removes the temporary file, leaves the old file as it was and
// says why. The temporary file is created anew (never opened through a link) with the old
// file's permissions, so an owner-only file is owner-only at every moment; one left behind by
// a save that was killed is replaced.

#include <filesystem>
#include <string>
#include <string_view>

namespace korvan::win {

struct WriteResult {
    bool ok = false;
    std::string error;  // empty when ok; otherwise what failed, with the path and the system's text
    explicit operator bool() const { return ok; }
};

// Replaces `file` by `bytes`. The folder must exist. With keepBackup, the previous file (if
// any) is kept as "<name>.bak".
WriteResult AtomicWriteFile(const std::filesystem::path& file, std::string_view bytes,
                            bool keepBackup = false);

}  // namespace korvan::win
