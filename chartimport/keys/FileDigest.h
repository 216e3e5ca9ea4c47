#pragma once
// The SHA-1 digest of a file, or of what follows a number of its first lines, as the S-63
// signatures sign: a cell file whole, and a signature file's data server key after its eighth
// line end. The file is streamed.

#include <array>
#include <cstdint>
#include <filesystem>

namespace korvan::chartimport {

struct FileDigest {
    std::array<uint8_t, 20> bytes{};
    bool Computed = false;
};

// Hashes the file after `skipLines` lines, a line ending where LF directly follows CR.
// 0 (sets Computed); kUnspecifiedError for a missing or empty file, a read failure, fewer line
// ends than to skip or nothing left to hash; kInvalidArgument for an empty path;
// kExceptionOccurred.
int32_t CalcFileDigest(FileDigest& digest, const std::filesystem::path& path, int skipLines);

}  // namespace korvan::chartimport
