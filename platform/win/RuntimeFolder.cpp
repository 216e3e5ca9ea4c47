/*
 * Creates the bus folder if needed and returns its path only after checking that it is a real
 * directory, owned by this user and closed to others.
 */
#include "platform/win/RuntimeFolder.h"

#include "platform/win/PlatformIni.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace korvan::win {
namespace {

[[noreturn]] void Refuse(const fs::path& folder, const std::string& why) {
    throw std::runtime_error("runtime folder " + folder.string() + ": " + why);
}

}  // namespace

fs::path RuntimeFolder() {
    const fs::path folder = LoadPlatformSettings().busFolder;
    std::error_code ec;
    fs::create_directories(folder.parent_path(), ec);  // a cache folder may not exist yet
    // EEXIST is no failure here; whatever already has the name is judged by the checks below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Refuse(folder, std::strerror(errno));
    }
    struct stat st {};
    // lstat does not follow a symbolic link, so a link to a folder is refused as "not a folder".
    if (::lstat(folder.c_str(), &st) != 0) Refuse(folder, std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) Refuse(folder, "not a folder");
    if (st.st_uid != ::getuid()) Refuse(folder, "belongs to another user");
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        Refuse(folder, std::string("open to other users and cannot be closed: ") + std::strerror(errno));
    }
    return folder;
}

}  // namespace korvan::win
