// Keys, certificates, signature and serial files.
#include "tools/s63gen/S63Files.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/x509.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "chartimport/keys/FileDigest.h"
#include "chartimport/keys/OpenSsl.h"

namespace korvan::s63gen {

namespace fs = std::filesystem;
using chartimport::BignumPtr;
using chartimport::EvpPkeyCtxPtr;
using chartimport::EvpPkeyPtr;
using chartimport::X509Ptr;

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        ERR_clear_error();
        throw std::runtime_error(std::string("libcrypto: ") + what);
    }
}

// The pair as a libcrypto key (private part included) to sign a certificate with.
EvpPkeyPtr MakeKey(const DsaKeyPair& pair)
{
    const auto bn = [](const ByteString& b) { return BignumPtr(BN_bin2bn(b.data(), int(b.size()), nullptr)); };
    const BignumPtr p = bn(pair.p), q = bn(pair.q), g = bn(pair.g), y = bn(pair.y), x = bn(pair.x);
    std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> build(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
    Check(build && OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_FFC_P, p.get()) &&
              OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_FFC_Q, q.get()) &&
              OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_FFC_G, g.get()) &&
              OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_PUB_KEY, y.get()) &&
              OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_PRIV_KEY, x.get()),
          "DSA key parameters");
    std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(build.get()), &OSSL_PARAM_free);
    const EvpPkeyCtxPtr context(EVP_PKEY_CTX_new_from_name(nullptr, "DSA", nullptr));
    EVP_PKEY* key = nullptr;
    Check(params && context && EVP_PKEY_fromdata_init(context.get()) == 1 &&
              EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_KEYPAIR, params.get()) == 1,
          "DSA key");
    return EvpPkeyPtr(key);
}

std::string Grouped(const ByteString& bytes)
{
    std::string text;
    chartimport::BytesToHex(bytes, text, true);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text + ".";
}

std::string SignatureLines(const chartimport::S63_Signature& signature)
{
    return "// Signature part R:\r\n" + Grouped(signature.R) + "\r\n// Signature part S:\r\n" + Grouped(signature.S) + "\r\n";
}

std::array<uint8_t, 20> Digest(const fs::path& file)
{
    chartimport::FileDigest digest;
    if (chartimport::CalcFileDigest(digest, file, 0) != 0) throw std::runtime_error("cannot digest " + file.string());
    return digest.bytes;
}

std::array<uint8_t, 20> Digest(const std::string& bytes)
{
    std::array<uint8_t, 20> out{};
    unsigned int length = 0;
    Check(EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, EVP_sha1(), nullptr) == 1, "SHA-1");
    return out;
}

std::string Padded(const std::string& text, size_t width)
{
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

}  // namespace

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteCertificate(const fs::path& file, const DsaKeyPair& subject, const std::string& commonName,
                      const DsaKeyPair& issuer, const std::string& issuerName, Validity validity)
{
    const EvpPkeyPtr subjectKey = MakeKey(subject);
    const EvpPkeyPtr issuerKey = MakeKey(issuer);
    const X509Ptr certificate(X509_new());
    Check(certificate != nullptr, "certificate");
    Check(X509_set_version(certificate.get(), X509_VERSION_3) == 1, "certificate version");
    Check(ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1) == 1, "certificate serial");
    Check(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), long(validity.fromDays) * 86400) != nullptr, "validity");
    Check(X509_gmtime_adj(X509_getm_notAfter(certificate.get()), long(validity.toDays) * 86400) != nullptr, "validity");
    const auto name = [](const std::string& cn) {
        X509_NAME* n = X509_NAME_new();
        X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
        return n;
    };
    X509_NAME* subjectName = name(commonName);
    X509_NAME* issuedBy = name(issuerName);
    Check(X509_set_subject_name(certificate.get(), subjectName) == 1 && X509_set_issuer_name(certificate.get(), issuedBy) == 1,
          "certificate names");
    X509_NAME_free(subjectName);
    X509_NAME_free(issuedBy);
    Check(X509_set_pubkey(certificate.get(), subjectKey.get()) == 1, "certificate key");
    Check(X509_sign(certificate.get(), issuerKey.get(), EVP_sha1()) > 0, "certificate signature");
    unsigned char* der = nullptr;
    const int length = i2d_X509(certificate.get(), &der);
    Check(length > 0, "certificate encoding");
    const std::string bytes(reinterpret_cast<const char*>(der), size_t(length));
    OPENSSL_free(der);
    WriteBytes(file, bytes);
}

std::string KeyText(const DsaKeyPair& key)
{
    std::vector<std::string> lines;
    key.PublicKey("").GetKeyText(lines);
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

void WriteKeyTextFile(const fs::path& file, const DsaKeyPair& key) { WriteBytes(file, KeyText(key)); }

void WriteSignatureFile(const fs::path& file, const fs::path& cellFile, const DsaKeyPair& dataServer,
                        const DsaKeyPair& signer)
{
    const std::string keyText = KeyText(dataServer);
    WriteBytes(file, SignatureLines(dataServer.Sign(Digest(cellFile))) + SignatureLines(signer.Sign(Digest(keyText))) +
                         keyText);
}

std::string SerialBytes(const SerialRecord& serial)
{
    std::string record = Padded(serial.dataServerCode, 2) + Padded(serial.name, 10) + Padded(serial.date, 8) +
                         Padded(serial.type, 10) + Padded(serial.version, 5);
    if (serial.version == "02.00") {
        char numbers[16];
        std::snprintf(numbers, sizeof numbers, " %02d %02d", serial.number, serial.count);
        record += numbers;
    }
    return record + "\x0b\x0d\x0a";
}

}  // namespace korvan::s63gen
