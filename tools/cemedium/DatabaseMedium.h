#pragma once
// Chart engine database media for tests (the layout the engine's database administration
// reads: outside/chartengine/cdadmin/CDAdmin.h).

#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/s63gen/DsaKeyPair.h"

namespace korvan::cemedium {

// The producer's key and the scheme administrator's key that signs it.
struct MediumSigners {
    s63gen::DsaKeyPair administrator;
    s63gen::DsaKeyPair producer;
};
MediumSigners GenerateSigners();

enum class Tamper {
    None,
    DatabaseFile,  // the database file changes after signing
    Descriptor,    // the descriptor's edition changes after signing
    Unsigned,      // no signature files at all
};

struct MediumPlan {
    std::string name = "CM93 World";
    int32_t edition = 1;
    Tamper tamper = Tamper::None;
    bool withDatabase = true;  // false: a folder with no descriptor and no database
};

// Writes the medium into `folder` (made when missing), signed by `signers`.
void WriteMedium(const std::filesystem::path& folder, const MediumPlan& plan, const MediumSigners& signers);

// Gives the engine whose folder is `engineFolder` the administrator key to check media with.
void WriteEngineSignatureKey(const std::filesystem::path& engineFolder, const MediumSigners& signers);

}  // namespace korvan::cemedium
