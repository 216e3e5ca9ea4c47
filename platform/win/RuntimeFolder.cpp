#include "platform/win/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace korvan::win {
namespace {

fs::path DefaultRuntimeFolder() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg != nullptr && *xdg == '/') return fs::path(xdg) / "korvan-bus";
    return fs::path("/tmp") / ("korvan-bus-" + std::to_string(::getuid()));
}

[[noreturn]] void Refuse(const fs::path& folder, const std::string& why) {
    throw std::runtime_error("runtime folder " + folder.string() + ": " + why);
}

}  // namespace

fs::path RuntimeFolder() {
    const fs::path folder = DefaultRuntimeFolder();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Refuse(folder, std::strerror(errno));
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) Refuse(folder, std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) Refuse(folder, "not a folder");
    if (st.st_uid != ::getuid()) Refuse(folder, "belongs to another user");
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        Refuse(folder, std::string("open to other users and cannot be closed: ") + std::strerror(errno));
    }
    return folder;
}

}  // namespace korvan::win
