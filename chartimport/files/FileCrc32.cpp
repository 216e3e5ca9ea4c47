// CRC-32 of files. The step is zlib's table-driven CRC-32, which is the reflected 0xEDB88320
// step of core::Crc32Step computed several bytes at a time; zlib inverts at both ends, so the
// running value is inverted around each call.
#include "chartimport/files/FileCrc32.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <vector>

#include "chartimport/ImportResults.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

constexpr size_t kBlockBytes = 64 * 1024;  // stays in the processor's cache between the read and the sum

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

int32_t UpdateCrc32(uint32_t& running, const void* bytes, size_t count)
{
    if (bytes == nullptr) return kInvalidArgument;
    const auto* p = static_cast<const Bytef*>(bytes);
    uLong crc = ~running & 0xFFFFFFFFu;
    while (count > 0) {
        const auto chunk = static_cast<uInt>(std::min<size_t>(count, 1u << 30));
        crc = crc32(crc, p, chunk);
        p += chunk;
        count -= chunk;
    }
    running = ~static_cast<uint32_t>(crc);
    return kSuccess;
}

int32_t CalcFileCrc32(uint32_t& running, const std::filesystem::path& path)
{
    try {
        std::error_code ec;
        if (path.empty() || !std::filesystem::exists(path, ec)) return kInvalidArgument;
        running = kCrc32Start;
        ReadOnlyFile file(path);
        if (file.fd() < 0) return kUnspecifiedError;
        ::posix_fadvise(file.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
        std::vector<unsigned char> block(kBlockBytes);
        size_t total = 0;
        for (;;) {
            const ssize_t n = ::read(file.fd(), block.data(), block.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return kUnspecifiedError;
            if (n == 0) break;
            UpdateCrc32(running, block.data(), static_cast<size_t>(n));
            total += static_cast<size_t>(n);
        }
        return total == 0 ? kUnspecifiedError : kSuccess;
    } catch (const std::exception& e) {
        win::LogError("CalcFileCrc32", e.what());
        return kExceptionOccurred;
    }
}

std::string FormatCrc32(uint32_t running)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", ~running);
    return text;
}

}  // namespace korvan::chartimport
