#pragma once
// Zipped chart media unpacked into a work folder with the sub-folders they hold, every file's
// CRC-32 checked. Built on the platform's one safe unzip: entries never leave the destination
// (no "..", drive, absolute name or link), the unpacked size is bounded, and an archive that is
// refused or damaged leaves nothing written.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace korvan::chartimport {

// Unpacks `archive` into the existing folder `destination`. `firstFile`, when given, receives
// the path of the first file unpacked. Unless `skipCheck` is set, each unpacked file's CRC-32
// (CalcFileCrc32) is compared with the one the archive stores. `maxTotalBytes` bounds what the
// archive may unpack to; by default the free space of the destination's file system.
// 0; kChecksumIncorrect when a file's data does not match its CRC-32 (a damaged archive writes
// nothing); kUnspecifiedError when the archive or an entry cannot be read or is refused;
// kInvalidArgument for an empty or missing archive or destination; kExceptionOccurred.
int32_t UnzipArchive(const std::filesystem::path& archive, const std::filesystem::path& destination,
                     std::string* firstFile, bool skipCheck,
                     std::optional<std::uint64_t> maxTotalBytes = std::nullopt);

}  // namespace korvan::chartimport
