#pragma once
// S-63 test exchange sets and multi-volume media written from unencrypted S-57 cells.
//
// An exchange set: SERIAL.ENC, and below ENC_ROOT (or in the set's folder itself) CATALOG.031,
// README.TXT, each cell in <agency>/<cell>/<edition>/<update>/ with its ENC signature file, and
// the certificates IHO.CRT and PRIMAR.CRT when given; INFO/STATUS.LST for an update.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/s63gen/DsaKeyPair.h"
#include "tools/s63gen/S63Files.h"

namespace korvan::s63gen {

enum class Signatures {
    Written,  // a signature file beside each cell, listed in the catalogue
    Missing,  // listed in the catalogue but not written
    None,     // neither listed nor written
};

struct ExchangeSetPlan {
    std::filesystem::path folder;
    bool encRoot = true;             // the set's files below ENC_ROOT
    SerialRecord serial;
    std::vector<std::filesystem::path> cells;  // S-57 cell files (.000 and updates)
    const DsaKeyPair* dataServer = nullptr;    // signs the cells
    const DsaKeyPair* keySigner = nullptr;     // signs the data server key: the scheme administrator or another
    Signatures signatures = Signatures::Written;
    std::filesystem::path ihoCertificate;      // copied as IHO.CRT when given
    std::filesystem::path dataServerCertificate;  // copied as PRIMAR.CRT when given
    std::vector<std::string> statusLines;      // INFO/STATUS.LST (header first) when given
    std::vector<std::string> encryptedCells;   // file names written scrambled, as an encrypted cell looks
};

struct WrittenCell {
    std::string fileName;
    std::filesystem::path cellPath;
    std::filesystem::path signaturePath;
};

// Writes the set; the cells written, in the order given. Throws std::runtime_error.
std::vector<WrittenCell> WriteExchangeSet(const ExchangeSetPlan& plan);

// The S-63 scheme administrator and a data server with their certificates and key files, as a
// medium and a certificate store need them: sa/IHO.CRT, sa/IHO.PUB, ds/PRIMAR.CRT (signed by
// the administrator).
struct TestAuthority {
    DsaKeyPair administrator;
    DsaKeyPair dataServer;
    std::filesystem::path administratorCertificate;
    std::filesystem::path dataServerCertificate;
};
TestAuthority WriteTestAuthority(const std::filesystem::path& folder, bool leadingZeroAdministratorY = false);

// The plan of a set of `cells` in `folder` signed by the authority's data server, with the
// data server's certificate on it.
ExchangeSetPlan SignedSetPlan(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& cells,
                              const TestAuthority& authority);

}  // namespace korvan::s63gen
