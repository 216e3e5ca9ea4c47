#pragma once
// The CRC-32 of chart files (the checksums of exchange-set catalogues and of the certificate
// store's marker files): IEEE 802.3, reflected, polynomial 0xEDB88320, the step of
// core::Crc32Step. A running value starts at 0xFFFFFFFF; its text is the one's complement as
// eight upper-case hexadecimal digits ("123456789" gives CBF43926).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace korvan::chartimport {

inline constexpr uint32_t kCrc32Start = 0xFFFFFFFFu;

// Feeds `count` bytes into `running`, without inversion at the start or the end. 0, or
// kInvalidArgument when no bytes are given.
int32_t UpdateCrc32(uint32_t& running, const void* bytes, size_t count);

// Sets `running` to kCrc32Start and feeds the whole file into it, streamed. 0; kUnspecifiedError
// for an empty file or one that cannot be opened or read; kInvalidArgument for an empty path or
// a missing file; kExceptionOccurred.
int32_t CalcFileCrc32(uint32_t& running, const std::filesystem::path& path);

// The eight-digit text of the final value (the one's complement of `running`).
std::string FormatCrc32(uint32_t running);

}  // namespace korvan::chartimport
