// SHA-1 digests of files.
#include "chartimport/keys/FileDigest.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <memory>
#include <vector>

#include "chartimport/ImportResults.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

constexpr size_t kBlockBytes = 64 * 1024;  // stays in the processor's cache between the read and the sum

// Closes the descriptor on every way out, exceptions included; a failed open leaves a negative
// one, which is passed over. A copy would close the same descriptor twice.
struct FileCloser {
    int fd;
    ~FileCloser()
    {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// Reads block by block, first using up the lines to skip and then feeding the rest to the hash.
// Computed is not cleared on failure, so pass a fresh digest.
int32_t CalcFileDigest(FileDigest& digest, const std::filesystem::path& path, int skipLines)
{
    try {
        if (path.empty()) return kInvalidArgument;
        const FileCloser file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
        if (file.fd < 0) return kUnspecifiedError;
        ::posix_fadvise(file.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> sha(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        if (!sha || EVP_DigestInit_ex(sha.get(), EVP_sha1(), nullptr) != 1) {
            ERR_clear_error();
            return kUnspecifiedError;
        }
        std::vector<unsigned char> block(kBlockBytes);
        int linesLeft = std::max(skipLines, 0);
        // Kept across blocks, so that a CR at the end of one block and the LF at the start of the
        // next still count as a line end.
        bool afterCr = false;
        size_t fed = 0;
        for (;;) {
            const ssize_t n = ::read(file.fd, block.data(), block.size());
            // A read interrupted by a signal is repeated and does not count as a failure.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return kUnspecifiedError;
            if (n == 0) break;
            size_t from = 0;
            // Leaves `from` at the first byte after the last skipped line end. With one line to
            // skip, "A\r\nB\nC" is hashed from "B" on; the lone LF after it would not have counted
            // as a line end.
            while (linesLeft > 0 && from < static_cast<size_t>(n)) {
                const unsigned char c = block[from++];
                if (c == '\n' && afterCr) --linesLeft;
                afterCr = c == '\r';
            }
            if (from < static_cast<size_t>(n)) {
                if (EVP_DigestUpdate(sha.get(), block.data() + from, static_cast<size_t>(n) - from) != 1) {
                    ERR_clear_error();
                    return kUnspecifiedError;
                }
                fed += static_cast<size_t>(n) - from;
            }
        }
        // Without the test on `fed`, an empty remainder would yield the valid SHA-1 of no data.
        if (linesLeft > 0 || fed == 0) return kUnspecifiedError;
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(sha.get(), digest.bytes.data(), &length) != 1 || length != digest.bytes.size()) {
            ERR_clear_error();
            return kUnspecifiedError;
        }
        digest.Computed = true;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("CalcFileDigest", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
