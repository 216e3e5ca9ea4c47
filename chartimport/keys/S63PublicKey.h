#pragma once
// An S-63 DSA public key: the scheme administrator's (the IHO's) or a data server's, 512-bit p,
// g and y and 160-bit q as unsigned big-endian bytes, read from the S-63 key text form or from
// an X.509 certificate, with the flags the certificate store sets.
//
// Key text form, eight lines (CR LF or LF; blanks and control characters at the ends ignored):
//   // BIG p            followed by p as 128 hexadecimal digits
//   // BIG q            followed by q as 40 digits
//   // BIG g, // BIG y  followed by 128 digits each
// The digits stand in groups of four with single blanks, the value ending in "."; blanks and
// dots may stand anywhere.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chartimport/keys/HexBytes.h"
#include "chartimport/keys/OpenSsl.h"

namespace korvan::chartimport {

inline constexpr size_t kDsaPBytes = 64;  // also g and y
inline constexpr size_t kDsaQBytes = 20;

struct S63_PublicKey {
    ByteString p, q, g, y;
    std::string Name;          // the name in the certificate store; "IHO" is the scheme administrator
    bool Loaded = false;       // the four values were read
    bool Valid = false;        // the certificate passed the store's checks
    bool Trusted = false;      // the operator trusts it
    bool FormatError = false;  // its key text file cannot be read
    bool Expired = false;      // its validity has ended

    // Loaded, with p, g, y of 64 bytes and q of 20.
    bool HasRightShape() const;

    // Reads the key text form after `skipLines` lines. 0 (sets Loaded); kUnspecifiedError when
    // the file cannot be read, a line does not fit or the file ends early (the values read so
    // far stay, Loaded as it was); kDataServerCertNotAvailable for an empty path or a missing
    // file; kExceptionOccurred.
    int32_t LoadKeyFile(const std::filesystem::path& path, int skipLines);

    // Reads a DER-encoded X.509 certificate with a DSA key. Each value is kept left-padded to
    // its full width, so a key whose value has a leading zero byte is taken; a value longer than
    // 512 bits (160 for q) is refused. 0 (sets Loaded); kCertificateExpired when its validity
    // ended before now (sets Expired, leaves Loaded clear); kCertificateFormatIncorrect when the
    // file is no such certificate; kDataServerCertNotAvailable for an empty path or a missing
    // file; kExceptionOccurred. The certificate's own signature is not examined: trust comes
    // from the certificate store.
    int32_t LoadCertificate(const std::filesystem::path& path);

    // A libcrypto DSA public key of these values; empty when the key does not have the right
    // shape or libcrypto refuses it.
    EvpPkeyPtr MakeDsaKey() const;

    // Appends the eight lines of the key text form ("// BIG p", p, ...), each value as groups of
    // four upper-case digits followed by ".". 0; kExceptionOccurred.
    int32_t GetKeyText(std::vector<std::string>& lines) const;
};

// A trusted certificate that the analysis may use: the right shape, Valid and Trusted, neither
// Expired nor FormatError.
bool IsUsableCertificate(const S63_PublicKey& key);

// Two keys are equal when p, q, g and y are equal byte for byte.
bool SameKey(const S63_PublicKey& a, const S63_PublicKey& b);

}  // namespace korvan::chartimport
