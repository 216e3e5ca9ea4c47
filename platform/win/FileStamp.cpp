/*
 * Fills a stamp from one stat call; when that fails, for whatever reason, the defaults stay and
 * the file counts as not existing.
 */
#include "platform/win/FileStamp.h"

#include <sys/stat.h>

namespace korvan::win {

FileStamp FileStamp::Of(const std::filesystem::path& file) {
    struct stat st {};
    FileStamp stamp;
    if (::stat(file.c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace korvan::win
