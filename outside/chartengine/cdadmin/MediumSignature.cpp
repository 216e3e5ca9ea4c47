/*
 * Loads the administrator key, then verifies the descriptor and each database file against its own
 * signature file, stopping at the first that fails. A medium that is unsigned or holds no database
 * is a completed check with a negative result, so it returns S_OK with `valid` false.
 */
#include "outside/chartengine/cdadmin/MediumSignature.h"

#include "chartimport/ImportResults.h"
#include "chartimport/keys/S63PublicKey.h"
#include "chartimport/media/S63Cell.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "outside/chartengine/cdadmin/MediumFiles.h"

namespace ce {

namespace fs = std::filesystem;
using korvan::chartimport::S63_Cell;
using korvan::chartimport::S63_PublicKey;

namespace {

// The file verifies with its signature file under `key`.
bool signedBy(const fs::path& file, const S63_PublicKey& key)
{
    S63_Cell signedFile;
    signedFile.fileName = file.filename().string();
    signedFile.filePath = file.string();
    signedFile.edition = 0;
    signedFile.update = 0;
    signedFile.signaturePath = SignatureFileOf(file).string();
    return signedFile.VerifySignature(&key) == korvan::chartimport::kSuccess;
}

}  // namespace

korvan::win::HRESULT CheckMediumSignatures(const fs::path& medium, const fs::path& keyFile, bool& valid)
{
    // Cleared first, so that each early return below leaves it false.
    valid = false;
    S63_PublicKey key;
    // The key comes before the medium: without a usable one the answer is kCdAdminCannotCheck,
    // whatever the medium holds.
    if (key.LoadKeyFile(keyFile, 0) != korvan::chartimport::kSuccess || !key.HasRightShape()) return kCdAdminCannotCheck;
    // The engine's own key: trusted by its installation.
    key.Name = "CDADMIN";
    key.Valid = key.Trusted = true;

    const auto contents = ReadMediumContents(medium);
    if (!contents || !signedBy(contents->descriptorFile, key)) return korvan::win::S_OK;
    for (const fs::path& file : contents->files)
        if (!signedBy(file, key)) return korvan::win::S_OK;
    valid = true;
    return korvan::win::S_OK;
}

}  // namespace ce
