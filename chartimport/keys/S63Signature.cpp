// ENC signatures: reading and DSA verification.
#include "chartimport/keys/S63Signature.h"

#include <openssl/dsa.h>
#include <openssl/err.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/text/TextFields.h"
#include "chartimport/text/TextLines.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

constexpr std::uintmax_t kMaxSignatureFileBytes = 1 << 20;

bool ReadPart(std::string_view line, ByteString& value)
{
    std::string text;
    for (const char c : Trim(line))
        if (c != '.' && c != ' ') text += c;
    // 2 * 20 = 40 digits, counted without blanks and dots.
    return text.size() == 2 * kSignaturePartBytes && HexToBytes(text, value) == kSuccess &&
           value.size() == kSignaturePartBytes;
}

// The DER form of the signature that libcrypto verifies; empty when it cannot be made.
std::vector<unsigned char> DerSignature(const ByteString& r, const ByteString& s)
{
    std::unique_ptr<DSA_SIG, decltype(&DSA_SIG_free)> signature(DSA_SIG_new(), &DSA_SIG_free);
    // Plain pointers, because DSA_SIG_set0 takes over both numbers when it succeeds. When it
    // fails, or was not reached, they still belong to this function and are freed below; BN_free
    // accepts null.
    BIGNUM* br = BN_bin2bn(r.data(), static_cast<int>(r.size()), nullptr);
    BIGNUM* bs = BN_bin2bn(s.data(), static_cast<int>(s.size()), nullptr);
    if (!signature || br == nullptr || bs == nullptr || DSA_SIG_set0(signature.get(), br, bs) != 1) {
        BN_free(br);
        BN_free(bs);
        return {};
    }
    // The first call measures and the second writes. The length varies with the values: two
    // 20-byte numbers take 2 + 2 * 22 = 46 bytes, and one more for each whose top bit is set, as
    // DER then puts a zero byte in front.
    const int length = i2d_DSA_SIG(signature.get(), nullptr);
    if (length <= 0) return {};
    std::vector<unsigned char> der(static_cast<size_t>(length));
    // i2d_DSA_SIG advances the pointer it writes through, so it gets a copy of the start address.
    unsigned char* out = der.data();
    if (i2d_DSA_SIG(signature.get(), &out) != length) return {};
    return der;
}

}  // namespace

int32_t S63_Signature::Load(const std::filesystem::path& path, int skipLines)
{
    try {
        if (path.empty()) return kInvalidArgument;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return kSignatureFileNotFound;
        const std::optional<std::vector<std::string>> lines = ReadTextLines(path, LineEnds::Lf, kMaxSignatureFileBytes);
        if (!lines) return kUnspecifiedError;
        const size_t at = static_cast<size_t>(std::max(skipLines, 0));
        // Covers the indexes at to at + 3 used below: with 4 lines skipped, the file needs at
        // least 8.
        if (at + 4 > lines->size()) return kUnspecifiedError;
        // R is stored before the lines of S are looked at, so a failure can leave a new R beside
        // an old S; use neither after an error.
        if (!ContainsNoCase(Trim((*lines)[at]), "// Signature part R:") || !ReadPart((*lines)[at + 1], R) ||
            !ContainsNoCase(Trim((*lines)[at + 2]), "// Signature part S:") || !ReadPart((*lines)[at + 3], S))
            return kUnspecifiedError;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_Signature::Load", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63_Signature::Verify(const S63_PublicKey* key, const FileDigest* digest) const
{
    try {
        // The null tests must come first, as the later ones go through the pointers. A signature
        // that was never loaded has empty parts and stops here too. The key's Valid, Trusted and
        // Expired flags are not consulted.
        if (key == nullptr || digest == nullptr || !key->HasRightShape() || !digest->Computed ||
            R.size() != kSignaturePartBytes || S.size() != kSignaturePartBytes)
            return kSignatureFormatIncorrect;
        const EvpPkeyPtr dsa = key->MakeDsaKey();
        const std::vector<unsigned char> der = DerSignature(R, S);
        // Without a key there is no context either, so the one test below covers both.
        const EvpPkeyCtxPtr context(dsa ? EVP_PKEY_CTX_new(dsa.get(), nullptr) : nullptr);
        if (!context || der.empty() || EVP_PKEY_verify_init(context.get()) != 1) {
            ERR_clear_error();
            return kSignatureFormatIncorrect;
        }
        // EVP_PKEY_verify takes the finished digest and does no hashing of its own, so the file's
        // bytes must not be passed here.
        const int verified =
            EVP_PKEY_verify(context.get(), der.data(), der.size(), digest->bytes.data(), digest->bytes.size());
        ERR_clear_error();
        if (verified == 1) return kSuccess;
        // 0 means that the signature does not match; a negative result means that the check itself
        // could not be carried out.
        return verified == 0 ? kSignatureInvalid : kSignatureFormatIncorrect;
    } catch (const std::exception& e) {
        win::LogError("S63_Signature::Verify", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
