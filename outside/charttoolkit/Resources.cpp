// Files as toolkit resources: "file-system" files to read, "file-system-temporary" files of our own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <filesystem>
#include <optional>
#include <system_error>

#include "outside/charttoolkit/SdkResources.h"

namespace sdk::base {

namespace {

namespace fs = std::filesystem;

SDKString Text(const fs::path& path) { return SDKStringCreateA(path.string()); }

// Holds its own copy of the path, so it still answers after the resource is released, even when a
// temporary file has been removed by then.
class FileInfo final : public ComponentImpl<ISDKResourceInfo> {
public:
    explicit FileInfo(fs::path path) : path_(std::move(path)) {}
    SDKResult GetPath(SDKString* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = Text(path_);
        return SDK_OK;
    }
    SDKResult GetFolder(SDKString* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = Text(path_.parent_path());
        return SDK_OK;
    }

private:
    fs::path path_;
};

// A stream over an open file; it keeps its resource (and so a temporary file) alive.
class FileStream final : public ComponentImpl<ISDKStream> {
public:
    // Takes over `file`, which the destructor closes; `owner` is held by reference for the
    // stream's whole life.
    FileStream(std::FILE* file, bool writable, ISDKResource* owner) : file_(file), writable_(writable), owner_(owner) {}
    // The body runs before the members are destroyed, so the file is closed before `owner_` is
    // released, and that release may delete a temporary file.
    ~FileStream() override { std::fclose(file_); }
    SDKResult Read(void* buffer, uint32_t size, uint32_t* read) override
    {
        if (!buffer || !read) return SDK_E_POINTER;
        *read = static_cast<uint32_t>(std::fread(buffer, 1, size, file_));
        // End of file is no error: with 10 bytes left and `size` 16, the call gives SDK_OK and
        // `*read` 10, and the next one 0.
        return std::ferror(file_) ? SDK_E_INTERNAL : SDK_OK;
    }
    SDKResult Write(const void* buffer, uint32_t size, uint32_t* written) override
    {
        if (!writable_) return SDK_E_CANNOT_PERFORM;
        if (!buffer && size) return SDK_E_POINTER;
        // An empty write may come with a null buffer, so fwrite is not called for it.
        const std::size_t n = size ? std::fwrite(buffer, 1, size, file_) : 0;
        if (written) *written = static_cast<uint32_t>(n);
        // Flushed on every write, so a full disk shows up here and not at close, and another
        // stream on the same file sees the bytes. On failure `*written` still tells how many bytes
        // fwrite took.
        return n == size && std::fflush(file_) == 0 ? SDK_OK : SDK_E_INTERNAL;
    }
    SDKResult Seek(int64_t offset, int32_t origin, uint64_t* position) override
    {
        // An unknown origin becomes -1 and is refused before fseeko sees it.
        const int whence = origin == kSeekSet ? SEEK_SET : origin == kSeekCurrent ? SEEK_CUR : origin == kSeekEnd ? SEEK_END : -1;
        if (whence < 0 || fseeko(file_, offset, whence) != 0) return SDK_E_ARGUMENT;
        if (position) *position = static_cast<uint64_t>(ftello(file_));
        return SDK_OK;
    }
    SDKResult GetSize(uint64_t* size) override
    {
        if (!size) return SDK_E_POINTER;
        // The size is measured by seeking to the end, so the position is remembered here and put
        // back afterwards; otherwise the next Read would find nothing.
        const off_t here = ftello(file_);
        if (fseeko(file_, 0, SEEK_END) != 0) return SDK_E_INTERNAL;
        *size = static_cast<uint64_t>(ftello(file_));
        fseeko(file_, here, SEEK_SET);
        return SDK_OK;
    }

private:
    std::FILE* file_;
    bool writable_;
    SDKRefPtr<ISDKResource> owner_;
};

// `temporary_` decides two things: whether the file may be opened for writing, and whether it is
// deleted with the last reference. Streams hold such a reference, so deletion waits for them.
class FileResource final : public ComponentImpl<ISDKResource> {
public:
    FileResource(fs::path path, bool temporary) : path_(std::move(path)), temporary_(temporary) {}
    ~FileResource() override
    {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing when the file is already
        // gone.
        if (temporary_) fs::remove(path_, ec);
    }
    SDKResult OpenStream(int32_t mode, int32_t reserved, ISDKStream** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (reserved != 0 || (mode != kStreamRead && mode != kStreamWrite)) return SDK_E_ARGUMENT;
        if (mode == kStreamWrite && !temporary_) return SDK_E_CANNOT_PERFORM;
        // Opened without following a link at the last step, and never creating a file.
        const int fd = ::open(path_.c_str(), (mode == kStreamWrite ? O_RDWR | O_TRUNC : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC);
        // Every failure to open is reported this way, a refused permission or a link at the last
        // step included.
        if (fd < 0) return SDK_E_NOT_FOUND;
        // fdopen does not truncate, even with "w+b"; O_TRUNC above has already emptied the file,
        // so each opening for writing starts from nothing. On success the FILE owns `fd`, which is
        // why only the failure branch closes it.
        std::FILE* file = ::fdopen(fd, mode == kStreamWrite ? "w+b" : "rb");
        if (!file) {
            ::close(fd);
            return SDK_E_INTERNAL;
        }
        return HandOut<ISDKStream>(new FileStream(file, mode == kStreamWrite, this), out);
    }
    SDKResult GetResourceInfo(ISDKResourceInfo** out) override
    {
        if (!out) return SDK_E_POINTER;
        return HandOut<ISDKResourceInfo>(new FileInfo(path_), out);
    }

private:
    fs::path path_;
    bool temporary_;
};

// The user's own folder for temporary files, inside the system's temporary folder: made with
// mode 0700 when missing; refused when it is a link, not a folder, another user's or open to
// others.
std::optional<fs::path> PrivateTemporaryFolder()
{
    std::error_code ec;
    const fs::path system = fs::temp_directory_path(ec);
    if (ec) return std::nullopt;
    const fs::path folder = system / ("korvan-toolkit-" + std::to_string(::getuid()));
    // A folder that already exists is no failure, but it proves nothing about who made it, so the
    // checks below run in both cases.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat st {};
    // lstat looks at the link itself where stat would follow it. The mask 077 picks the group's
    // and others' bits: 0700 leaves 0 and passes, 0750 leaves 050 and is refused.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
        return std::nullopt;
    return folder;
}

// A new empty file of ours (mode 0600) in the user's temporary folder, its name beginning with
// `prefix` and ending in characters of our own choice.
std::optional<fs::path> NewTemporaryFile(const std::string& prefix)
{
    const std::optional<fs::path> folder = PrivateTemporaryFolder();
    if (!folder) return std::nullopt;
    std::string name = (*folder / (prefix + "-XXXXXX")).string();
    // mkstemp creates the file under a name not yet in use and writes that name over the six X's
    // in place, so `name` holds the real path afterwards. The descriptor is not kept, as
    // OpenStream opens the file again by its path.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return fs::path(name);
}

}  // namespace

SDKResult SDKGetResource(std::u16string_view type, std::u16string_view kind, std::u16string_view path, int32_t reserved1,
                         int32_t reserved2, ISDKResource** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    if (reserved1 != 0 || reserved2 != 0 || kind != u"entity") return SDK_E_ARGUMENT;
    const std::string narrow = SDKStringToNarrow(path);
    if (type == u"file-system") {
        const fs::path file(narrow);
        std::error_code ec;
        if (!file.is_absolute()) return SDK_E_ARGUMENT;
        // This check follows links while OpenStream does not, so a link to a regular file yields a
        // resource whose OpenStream answers SDK_E_NOT_FOUND.
        if (!fs::is_regular_file(file, ec)) return SDK_E_NOT_FOUND;
        return HandOut<ISDKResource>(new FileResource(file.lexically_normal(), false), out);
    }
    if (type == u"file-system-temporary") {
        // The prefix is joined to the private folder, so it must be a plain name: with a
        // separator, as in "a/b", the file would land in another folder.
        if (narrow.empty() || narrow.find_first_of("/\\") != std::string::npos || narrow == "." || narrow == "..")
            return SDK_E_ARGUMENT;
        const auto file = NewTemporaryFile(narrow);
        if (!file) return SDK_E_INTERNAL;
        return HandOut<ISDKResource>(new FileResource(*file, true), out);
    }
    return SDK_E_ARGUMENT;
}

}  // namespace sdk::base
