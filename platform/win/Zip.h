#pragma once
// Zip archives: the one way archives are unpacked and made.
//
// Unpacking trusts nothing in the archive. Every entry must carry a bare file name (no folder
// part with "/" or "\\", not "." or "..", no drive letter or ':', no control characters), must
// not be a symbolic link and must not be encrypted; one bad entry refuses the whole archive
// before anything is written. In the sub-folder layout an entry may instead carry a relative
// path of such names, which is unpacked into the same sub-folders of the target and never
// leaves it: no empty, "." or ".." part, no leading separator, drive or ':', and no folder of
// the target on the way that is a symbolic link. Entries are unpacked to temporary files in
// the target folder, their CRCs checked, and only when all of them are good are they renamed
// to their names, so a refused or broken archive leaves the target folder as it was. Each caller bounds the total
// unpacked size to what its archives can hold; two entries of one name (in any case) refuse the
// archive.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvan::win {

struct ZipResult {
    bool ok = false;
    std::string error;               // empty when ok; what failed, with the archive's path
    std::vector<std::string> files;  // names (relative paths with "/") unpacked or stored, in archive order
    std::vector<std::uint32_t> crcs; // the CRC-32 the archive stores for each unpacked file
    bool crcFailed = false;          // refused because an entry's data fails its stored CRC-32
    explicit operator bool() const { return ok; }
};

enum class UnzipLayout {
    Flat,        // bare file names only, unpacked into the target folder itself
    SubFolders,  // relative paths too, unpacked into sub-folders confined to the target;
                 // folder entries ("name/") make their folders
};

// Unpacks `archive` flat into `targetFolder` (created when missing), overwriting files of the
// same names. With `allowedExtensions` (".rtz" or "rtz", any case) only entries with one of
// them are unpacked and the others are skipped unwritten. Every entry that is unpacked must be
// a bare file name (no folder, drive, "..", absolute path, link or encryption) of its own, and
// all of them together at most `maxTotalBytes` long, else the whole archive is refused and
// nothing is left written. With UnzipLayout::SubFolders the entries' relative paths are kept
// as described above; folders it had to make are removed again when the archive is refused.
ZipResult SafeUnzip(const std::filesystem::path& archive,
                    const std::filesystem::path& targetFolder,
                    std::uint64_t maxTotalBytes,
                    const std::vector<std::string>& allowedExtensions = {},
                    UnzipLayout layout = UnzipLayout::Flat);

// Writes a new archive holding each file under its bare file name (deflate, level 0..9),
// built in memory (the programs' archives are small) and replacing `archive` through
// AtomicWriteFile: the old archive stays whole when anything fails.
// Two files with the same bare name, or a missing file, fail the call.
ZipResult ZipFiles(const std::filesystem::path& archive,
                   const std::vector<std::filesystem::path>& files, int level = 6);

}  // namespace korvan::win
