// S-63 public keys from key text files and X.509 certificates.
#include "chartimport/keys/S63PublicKey.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/param_build.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <optional>

#include "chartimport/ImportResults.h"
#include "chartimport/text/TextFields.h"
#include "chartimport/text/TextLines.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

// Key and certificate files are a few kilobytes.
constexpr std::uintmax_t kMaxKeyFileBytes = 1 << 20;

// A value line: trimmed, without its blanks and dots, `digits` hexadecimal digits.
bool ReadValueLine(std::string_view line, size_t digits, ByteString& value)
{
    // The digits are counted after blanks and dots are gone, so the grouping does not matter:
    // "ABCD EF01." counts as 8 digits.
    std::string text;
    for (const char c : Trim(line))
        if (c != '.' && c != ' ') text += c;
    return text.size() == digits && HexToBytes(text, value) == kSuccess && value.size() == digits / 2;
}

// The values of the certificate's key, each left-padded to its width; nullopt when one is
// missing or longer.
std::optional<ByteString> KeyValue(EVP_PKEY* key, const char* name, size_t width)
{
    // libcrypto allocates the number because the pointer is null, and the caller then owns it;
    // BignumPtr takes it over before any further return.
    BIGNUM* raw = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &raw) != 1) return std::nullopt;
    const BignumPtr value(raw);
    // Tested before the conversion, so that a number which does not fit its width is refused: 64
    // bytes hold at most 512 bits.
    if (BN_is_negative(value.get()) || BN_num_bits(value.get()) > static_cast<int>(width * 8)) return std::nullopt;
    ByteString bytes(width);
    // Fills up with zero bytes on the left. A q that needs 19 bytes still comes out as 20, which
    // HasRightShape requires.
    if (BN_bn2binpad(value.get(), bytes.data(), static_cast<int>(width)) != static_cast<int>(width)) return std::nullopt;
    return bytes;
}

std::string ValueText(const ByteString& bytes)
{
    // Grouping leaves a blank after an even count of bytes, and it must go before the dot is
    // added: 12 34 AB CD becomes "1234 ABCD.".
    std::string text;
    BytesToHex(bytes, text, true);
    return std::string(Trim(text)) + ".";
}

}  // namespace

// Looks at Loaded and the sizes alone; Valid, Trusted and Expired are left to IsUsableCertificate.
bool S63_PublicKey::HasRightShape() const
{
    return Loaded && p.size() == kDsaPBytes && q.size() == kDsaQBytes && g.size() == kDsaPBytes && y.size() == kDsaPBytes;
}

int32_t S63_PublicKey::LoadKeyFile(const fs::path& path, int skipLines)
{
    try {
        std::error_code ec;
        if (path.empty() || !fs::exists(path, ec)) return kDataServerCertNotAvailable;
        const std::optional<std::vector<std::string>> lines = ReadTextLines(path, LineEnds::Lf, kMaxKeyFileBytes);
        if (!lines) return kUnspecifiedError;
        // The order is that of the file, and `digits` is twice the byte count: 128 for 64 bytes,
        // 40 for 20. GetKeyText writes the same headers in the same order, so change both
        // together.
        const struct {
            const char* header;
            ByteString* value;
            size_t digits;
        } parts[] = {{"// BIG p", &p, 128}, {"// BIG q", &q, 40}, {"// BIG g", &g, 128}, {"// BIG y", &y, 128}};
        // For the key in a signature file 8 lines are skipped, and the headers are then looked for
        // at the indexes 8, 10, 12 and 14. A negative count is taken as 0.
        size_t at = static_cast<size_t>(std::max(skipLines, 0));
        for (const auto& part : parts) {
            // The index is tested before the line is read. The header may stand anywhere in the
            // line, in upper or lower case.
            if (at >= lines->size() || !ContainsNoCase(Trim((*lines)[at]), part.header)) return kUnspecifiedError;
            if (at + 1 >= lines->size() || !ReadValueLine((*lines)[at + 1], part.digits, *part.value))
                return kUnspecifiedError;
            at += 2;
        }
        // Reached after all four values fitted; an earlier return can leave a mix of new and old
        // values.
        Loaded = true;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_PublicKey::LoadKeyFile", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63_PublicKey::LoadCertificate(const fs::path& path)
{
    try {
        std::error_code ec;
        if (path.empty() || !fs::exists(path, ec)) return kDataServerCertNotAvailable;
        // A missing file has returned by now and leaves the old values. From here on, a failure
        // before the new values are assigned leaves them empty, so HasRightShape is false whatever
        // Loaded says.
        p.clear();
        q.clear();
        g.clear();
        y.clear();
        // The size is limited before the whole file is read into memory.
        const std::uintmax_t size = fs::file_size(path, ec);
        if (ec || size == 0 || size > kMaxKeyFileBytes) return kCertificateFormatIncorrect;
        std::ifstream in(path, std::ios::binary);
        const std::string der((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // d2i_X509 moves the pointer it is given, hence a separate cursor.
        const auto* cursor = reinterpret_cast<const unsigned char*>(der.data());
        const X509Ptr certificate(d2i_X509(nullptr, &cursor, static_cast<long>(der.size())));
        // The key belongs to the certificate: it must not be freed here and is valid as long as
        // `certificate` lives.
        EVP_PKEY* key = certificate ? X509_get0_pubkey(certificate.get()) : nullptr;
        if (key == nullptr || !EVP_PKEY_is_a(key, "DSA")) {
            ERR_clear_error();
            return kCertificateFormatIncorrect;
        }
        // Collected in locals first, so the members receive all four values or none. A certificate
        // that leaves out the DSA parameters p, q and g is refused.
        std::optional<ByteString> values[4] = {KeyValue(key, OSSL_PKEY_PARAM_FFC_P, kDsaPBytes),
                                               KeyValue(key, OSSL_PKEY_PARAM_FFC_Q, kDsaQBytes),
                                               KeyValue(key, OSSL_PKEY_PARAM_FFC_G, kDsaPBytes),
                                               KeyValue(key, OSSL_PKEY_PARAM_PUB_KEY, kDsaPBytes)};
        ERR_clear_error();
        for (const auto& value : values)
            if (!value) return kCertificateFormatIncorrect;
        p = *values[0];
        q = *values[1];
        g = *values[2];
        y = *values[3];
        // The values are already stored at this point, so SameKey can still compare an expired
        // certificate.
        if (X509_cmp_current_time(X509_get0_notAfter(certificate.get())) < 0) {
            Expired = true;
            return kCertificateExpired;
        }
        ERR_clear_error();
        Loaded = true;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_PublicKey::LoadCertificate", e.what());
        return kExceptionOccurred;
    }
}

// Goes from bytes to numbers, from these to a parameter list and from that to the key. Each step's
// result is owned by a smart pointer, so the early returns release whatever exists by then.
EvpPkeyPtr S63_PublicKey::MakeDsaKey() const
{
    if (!HasRightShape()) return nullptr;
    // The builder refers to these numbers until OSSL_PARAM_BLD_to_param has run, so they must
    // outlive that call.
    const BignumPtr bp(BN_bin2bn(p.data(), static_cast<int>(p.size()), nullptr));
    const BignumPtr bq(BN_bin2bn(q.data(), static_cast<int>(q.size()), nullptr));
    const BignumPtr bg(BN_bin2bn(g.data(), static_cast<int>(g.size()), nullptr));
    const BignumPtr by(BN_bin2bn(y.data(), static_cast<int>(y.size()), nullptr));
    std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> build(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
    if (!bp || !bq || !bg || !by || !build ||
        OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_FFC_P, bp.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_FFC_Q, bq.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_FFC_G, bg.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_PUB_KEY, by.get()) != 1) {
        ERR_clear_error();
        return nullptr;
    }
    std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(build.get()), &OSSL_PARAM_free);
    const EvpPkeyCtxPtr context(EVP_PKEY_CTX_new_from_name(nullptr, "DSA", nullptr));
    // Stays null unless EVP_PKEY_fromdata succeeds; the returned EvpPkeyPtr then takes ownership.
    EVP_PKEY* key = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
        ERR_clear_error();
        return nullptr;
    }
    return EvpPkeyPtr(key);
}

// The shape is not tested: an empty value gives a line with just ".". Lines that `lines` already
// holds are kept.
int32_t S63_PublicKey::GetKeyText(std::vector<std::string>& lines) const
{
    try {
        for (const auto& [header, value] : {std::pair{"// BIG p", &p}, {"// BIG q", &q}, {"// BIG g", &g}, {"// BIG y", &y}}) {
            lines.emplace_back(header);
            lines.push_back(ValueText(*value));
        }
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_PublicKey::GetKeyText", e.what());
        return kExceptionOccurred;
    }
}

bool IsUsableCertificate(const S63_PublicKey& key)
{
    return key.HasRightShape() && key.Valid && key.Trusted && !key.Expired && !key.FormatError;
}

// Name and the flags do not count, so two keys that were never loaded compare equal. Test the
// shape first where that matters.
bool SameKey(const S63_PublicKey& a, const S63_PublicKey& b)
{
    return a.p == b.p && a.q == b.q && a.g == b.g && a.y == b.y;
}

}  // namespace korvan::chartimport
