// Unpacking of zipped chart media.
#include "chartimport/files/UnzipArchive.h"

#include <exception>

#include "chartimport/ImportResults.h"
#include "chartimport/files/FileCrc32.h"
#include "platform/win/Trace.h"
#include "platform/win/Zip.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

// Paths that cannot be examined count as missing and give kInvalidArgument, while a failing
// fs::space throws and ends in the catch below.
int32_t UnzipArchive(const fs::path& archive, const fs::path& destination, std::string* firstFile, bool skipCheck,
                     std::optional<std::uint64_t> maxTotalBytes)
{
    try {
        std::error_code ec;
        if (archive.empty() || !fs::is_regular_file(archive, ec) || destination.empty() ||
            !fs::is_directory(destination, ec))
            return kInvalidArgument;
        const std::uint64_t bound = maxTotalBytes ? *maxTotalBytes : fs::space(destination).available;
        const win::ZipResult unzipped = win::SafeUnzip(archive, destination, bound, {}, win::UnzipLayout::SubFolders);
        if (!unzipped) return unzipped.crcFailed ? kChecksumIncorrect : kUnspecifiedError;
        // Set before the check, so the caller has the name even when the result is
        // kChecksumIncorrect; an archive without files leaves it untouched.
        if (firstFile != nullptr && !unzipped.files.empty()) *firstFile = (destination / unzipped.files.front()).string();
        if (skipCheck) return kSuccess;
        int32_t result = kSuccess;
        // A mismatch does not end the loop, so each damaged file gets its own log line; the
        // unpacked files stay in place.
        for (size_t i = 0; i < unzipped.files.size(); ++i) {
            uint32_t crc = 0;
            const fs::path file = destination / unzipped.files[i];
            const int32_t computed = CalcFileCrc32(crc, file);
            // An empty file has no CRC of its own to compute: it matches when the archive's is 0.
            const bool empty = computed == kUnspecifiedError && fs::file_size(file, ec) == 0 && !ec;
            // The conditional binds more loosely than ||, so the whole part after the colon is the
            // test of a non-empty file. CalcFileCrc32's value is complemented before it is
            // compared with the stored one.
            if (empty ? unzipped.crcs[i] != 0 : computed != kSuccess || ~crc != unzipped.crcs[i]) {
                win::LogError("UnzipArchive", file.string() + " does not match its CRC-32 in " + archive.string());
                result = kChecksumIncorrect;
            }
        }
        return result;
    } catch (const std::exception& e) {
        win::LogError("UnzipArchive", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
