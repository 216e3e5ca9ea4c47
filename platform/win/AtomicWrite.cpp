#include "platform/win/AtomicWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace korvan::win {
namespace {

std::string Failure(std::string_view what, const fs::path& path, int err) {
    std::string text(what);
    text += ' ';
    text += path.string();
    text += ": ";
    text += std::strerror(err);
    return text;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// "<name>.bak" becomes a second name of the current file (a copy where links are refused).
std::string KeepBackup(const fs::path& file) {
    fs::path bak = file;
    bak += ".bak";
    std::error_code ec;
    fs::remove(bak, ec);
    if (::link(file.c_str(), bak.c_str()) == 0) return {};
    if (!fs::copy_file(file, bak, fs::copy_options::overwrite_existing, ec))
        return "cannot keep the backup " + bak.string() + ": " + ec.message();
    return {};
}

}  // namespace

WriteResult AtomicWriteFile(const fs::path& file, std::string_view bytes, bool keepBackup) {
    WriteResult result;
    fs::path temp = file;
    temp += ".tmp";

    struct stat old {};
    const bool hadFile = ::stat(file.c_str(), &old) == 0;
    if (hadFile && S_ISDIR(old.st_mode)) {
        result.error = Failure("cannot replace", file, EISDIR);
        return result;
    }

    // A temporary left by a save that was killed goes first; a link in its place is removed,
    // never followed. The new file is created with the old file's permissions from the start, so
    // an owner-only file is never readable by others, not even while it is written.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) {
        result.error = Failure("cannot remove the stale", temp, errno);
        return result;
    }
    const mode_t mode = hadFile ? (old.st_mode & 07777) : 0666;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
    if (fd < 0) {
        result.error = Failure("cannot create", temp, errno);
        return result;
    }
    auto fail = [&](std::string_view what, const fs::path& path, int err) {
        result.error = Failure(what, path, err);
        ::unlink(temp.c_str());
        return result;
    };
    // The umask may have taken bits that the old file had; the new file gets them back.
    if (hadFile && ::fchmod(fd, mode) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("cannot set the permissions of", temp, err);
    }
    if (!WriteAll(fd, bytes)) {
        const int err = errno;
        ::close(fd);
        return fail("cannot write", temp, err);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("cannot flush", temp, err);
    }
    if (::close(fd) != 0) return fail("cannot close", temp, errno);

    if (keepBackup && hadFile) {
        std::string backupError = KeepBackup(file);
        if (!backupError.empty()) {
            ::unlink(temp.c_str());
            result.error = std::move(backupError);
            return result;
        }
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot rename over", file, errno);
    SyncFolder(file.parent_path());
    result.ok = true;
    return result;
}

}  // namespace korvan::win
