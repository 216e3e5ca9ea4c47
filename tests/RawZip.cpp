/*
 * Writes a zip archive through minizip, entry by entry; after one failed step no later entry is
 * written, but the archive is still closed.
 */
#include "tests/RawZip.h"

#include <sys/stat.h>
#include <zip.h>

namespace korvan::test {

bool MakeRawZip(const std::filesystem::path& file, const std::vector<RawZipEntry>& entries)
{
    zipFile zf = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    bool ok = true;
    for (const RawZipEntry& e : entries) {
        zip_fileinfo info{};
        info.tmz_date = {0, 0, 12, 1, 0, 2020};
        // The Unix mode sits in the upper 16 bits: a link, 0120777, becomes 0xA1FF0000.
        info.external_fa = static_cast<uLong>((e.symlink ? S_IFLNK | 0777 : S_IFREG | 0644)) << 16;
        // The 3 in the high byte marks the entry as made on Unix, so that readers take those bits
        // as a mode.
        ok = ok && zipOpenNewFileInZip4_64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, e.level,
                                           0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 0, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
    }
    // zipClose stands first so that it runs, and releases zf, even when ok is false.
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

}  // namespace korvan::test
