#pragma once
// The key, certificate, signature and serial files of S-63 test media.

#include <filesystem>
#include <string>

#include "tools/s63gen/DsaKeyPair.h"

namespace korvan::s63gen {

// Validity of a certificate relative to now, in days: an expired one ends before now.
struct Validity {
    int fromDays = -1;
    int toDays = 3650;
};

// A DER-encoded X.509 certificate of `subject`'s public key named `commonName`, signed (with
// SHA-1) by `issuer`'s key, whose name `issuerName` it carries.
void WriteCertificate(const std::filesystem::path& file, const DsaKeyPair& subject, const std::string& commonName,
                      const DsaKeyPair& issuer, const std::string& issuerName, Validity validity = {});

// The S-63 key text form of the public key, lines ending in CR LF.
std::string KeyText(const DsaKeyPair& key);
void WriteKeyTextFile(const std::filesystem::path& file, const DsaKeyPair& key);

// The ENC signature file of `cellFile`: `dataServer`'s signature of the cell, `signer`'s (the
// scheme administrator's, or another's) signature of the data server key text, and that key.
void WriteSignatureFile(const std::filesystem::path& file, const std::filesystem::path& cellFile,
                        const DsaKeyPair& dataServer, const DsaKeyPair& signer);

// SERIAL.ENC (or SERIAL.AIO): code, name, yyyymmdd, type, version ("01.00" or "02.00"; 02.00
// carries the set's number and the number of sets), framed by 0x0B 0x0D 0x0A.
struct SerialRecord {
    std::string dataServerCode = "PM";
    std::string name = "WEEK12_09";
    std::string date = "20240301";
    std::string type = "BASE";
    std::string version = "02.00";
    int number = 1;
    int count = 1;
};
std::string SerialBytes(const SerialRecord& serial);

// Writes bytes to a file, making its folder; throws std::runtime_error when it cannot.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace korvan::s63gen
