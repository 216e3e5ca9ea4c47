#pragma once
// The names "Load Certificate" derives from the chosen file, and the checksum markers of the
// certificate store (N.LOADED, N.TRUSTED: the CRC-32 of N.CRT as eight upper-case hexadecimal
// digits, no line end), written atomically.

#include <cstdint>
#include <filesystem>
#include <string>

namespace korvan::chartloading {

struct CertificateNames {
    std::string baseName;                   // the file name with every ".CRT" removed, upper case
    std::filesystem::path sourceFolder;
    std::filesystem::path keyTextCandidate;  // source folder / B.TXT
    std::filesystem::path keyPubCandidate;   // source folder / B.PUB
    std::filesystem::path storeCertificate;  // store / the file name in upper case
    std::filesystem::path storeKeyText;      // store / B.TXT
    std::filesystem::path loadedMarker;      // store / the upper-case file name, ".CRT" -> ".LOADED"
    std::filesystem::path trustedMarker;     // ... ".CRT" -> ".TRUSTED"
};

CertificateNames NamesOfCertificate(const std::filesystem::path& chosen, const std::filesystem::path& store);

// The same folder, after resolving links and "..".
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes the checksum of `certificate` into `marker`. 0; the checksum's negative result code;
// kFilesystemError when the marker cannot be written (nothing said, as the store expects).
int32_t WriteChecksumMarker(const std::filesystem::path& certificate, const std::filesystem::path& marker);

// Copies `from` over `to` (a new file, writable by its owner). False when it cannot.
bool CopyIntoStore(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace korvan::chartloading
