/*
 * Turns the result of a signature check, and the reason why a key could not be used, into
 * sentences for the operator.
 */
#include "chartloading/cm93/DatabaseJobTexts.h"

#include "chartloading/setup/SetupTypes.h"

namespace korvan::chartloading {

// The views refer to string literals and so stay valid for the whole run. A code without a case of
// its own gets the general sentence.
std::string_view SignatureResultSentence(int32_t result)
{
    switch (result) {
    case kSetupSuccess: return "Chart database signature is ok.";
    case kSetupPathError: return "The directory name for the chart database is invalid (Path error).";
    case kSetupWindowsError:
        return "An unknown Windows error occurred during the chart database signature check process (Windows error).";
    case kSetupSignatureFailed: return "Signature check of the chart database failed, and it can not be loaded.";
    case kSetupSignatureUnchecked: return "Signature check of the chart database cannot be performed.";
    default: return "An unknown error occurred during the signature check of the chart database.";
    }
}

// Meant for a key that has already failed to load: a file that exists is reported as unreadable
// without being opened. "/keys/a.pub" is named as "a.pub" in "/keys".
std::string SignatureKeySentence(const std::filesystem::path& keyFile)
{
    std::error_code ec;
    const std::string key = keyFile.filename().string(), folder = keyFile.parent_path().string();
    // If the lookup itself fails, exists returns false and the key is reported as missing.
    if (std::filesystem::exists(keyFile, ec))
        return "Chart signatures cannot be checked: the key " + key + " in " + folder + " cannot be read.";
    return "Chart signatures cannot be checked: the key " + key + " is missing from " + folder + ".";
}

}  // namespace korvan::chartloading
