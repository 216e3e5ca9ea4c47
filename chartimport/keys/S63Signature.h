#pragma once
// A DSA signature (R, S) of an S-63 ENC signature file, and its verification with a public key
// over a SHA-1 digest (FIPS 186).
//
// An ENC signature file (lines ending in CR LF):
//   lines 1-4  "// Signature part R:", R as 40 hexadecimal digits, "// Signature part S:", S:
//              the data server's signature of the cell file;
//   lines 5-8  the same four lines: the scheme administrator's signature of the data server key;
//   lines 9-16 the data server's public key in the key text form (S63_PublicKey).

#include <cstdint>
#include <filesystem>

#include "chartimport/keys/FileDigest.h"
#include "chartimport/keys/HexBytes.h"
#include "chartimport/keys/S63PublicKey.h"

namespace korvan::chartimport {

inline constexpr size_t kSignaturePartBytes = 20;

struct S63_Signature {
    ByteString R, S;

    // Reads the four signature lines after `skipLines` lines (0 for the cell's signature, 4 for
    // the signature of the data server key). 0; kUnspecifiedError when the file cannot be read,
    // a line does not fit or the file ends early; kSignatureFileNotFound for a missing file;
    // kInvalidArgument for an empty path; kExceptionOccurred.
    int32_t Load(const std::filesystem::path& path, int skipLines);

    // 0 when the signature verifies over `digest` with `key`; kSignatureInvalid when it does
    // not; kSignatureFormatIncorrect when the inputs cannot be used (no key or digest, a key of
    // the wrong shape, a digest not computed, R or S not 20 bytes) or the check fails;
    // kExceptionOccurred.
    int32_t Verify(const S63_PublicKey* key, const FileDigest* digest) const;
};

}  // namespace korvan::chartimport
