// The S-63 authentication of one cell: the certificate's key signed the data server key in the
// cell's signature file (lines 5-8 over the key text from line 9), and that data server key
// signed the cell file (lines 1-4 over the whole file).
#include <exception>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/keys/FileDigest.h"
#include "chartimport/keys/S63PublicKey.h"
#include "chartimport/keys/S63Signature.h"
#include "chartimport/media/S63Cell.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

constexpr int kSignatureLines = 4;   // one signature: R and S with their comment lines
constexpr int kKeyTextFromLine = 8;  // lines skipped before the data server key

// The first state of the key that refuses it, or kSuccess. The scheme administrator's key
// ("IHO") has codes of its own.
int32_t KeyState(const S63_PublicKey& key)
{
    if (key.Name == "IHO") {
        if (key.Expired) return kSaCertificateExpired;
        if (key.FormatError) return kSaKeyFormatIncorrect;
        if (!key.HasRightShape()) return kSaCertificateNotAvailable;
        if (!key.Valid) return kSaCertificateInvalid;
        if (!key.Trusted) return kSaCertificateNotTrusted;
        return kSuccess;
    }
    if (key.Expired) return kCertificateExpired;
    if (key.FormatError) return kCertificateFormatIncorrect;
    if (!key.HasRightShape()) return kDataServerCertNotAvailable;
    if (!key.Valid) return kDataServerCertInvalid;
    if (!key.Trusted) return kCertificateNotTrusted;
    return kSuccess;
}

}  // namespace

int32_t S63_Cell::VerifySignature(const S63_PublicKey* key)
{
    try {
        if (key == nullptr) return kDataServerCertNotAvailable;
        if (const int32_t state = KeyState(*key); state != kSuccess) return state;
        signatureChecked = false;
        signatureValid = false;
        std::error_code ec;
        if (fileName.empty() || filePath.empty() || !std::filesystem::exists(filePath, ec)) return kCellFileNotFound;
        if (edition < 0) return kEditionInvalid;
        if (update < 0) return kUpdateInvalid;
        signatureChecked = true;
        if (signaturePath.empty() || !std::filesystem::exists(signaturePath, ec)) return kSignatureFileNotFound;

        S63_PublicKey dataServerKey;
        S63_Signature keySignature, cellSignature;
        FileDigest keyDigest, cellDigest;
        if (dataServerKey.LoadKeyFile(signaturePath, kKeyTextFromLine) != kSuccess ||
            keySignature.Load(signaturePath, kSignatureLines) != kSuccess ||
            cellSignature.Load(signaturePath, 0) != kSuccess ||
            CalcFileDigest(keyDigest, signaturePath, kKeyTextFromLine) != kSuccess)
            return kSignatureFormatIncorrect;
        if (CalcFileDigest(cellDigest, filePath, 0) != kSuccess) return kCellFileNotFound;

        const int32_t keySigned = keySignature.Verify(key, &keyDigest);
        if (keySigned == kSignatureInvalid) return kSaCertificateInvalid;
        if (keySigned != kSuccess) return keySigned;
        if (const int32_t cellSigned = cellSignature.Verify(&dataServerKey, &cellDigest); cellSigned != kSuccess)
            return cellSigned;
        signatureValid = true;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_Cell::VerifySignature", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
