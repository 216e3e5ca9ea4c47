// S-63 keys, certificates, signature files, file digests and DSA verification, checked against
// the openssl command on the same files.
#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/dsa.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdio>

#include "chartimport/ImportResults.h"
#include "chartimport/keys/FileDigest.h"
#include "chartimport/keys/HexBytes.h"
#include "chartimport/keys/S63PublicKey.h"
#include "chartimport/keys/S63Signature.h"
#include "chartimport/test/MediaFixture.h"
#include "tools/s63gen/S63Files.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;
using korvan::test::TempProgramFolder;

// BytesToHex writes capital digits while the openssl command prints lower case, so the text is
// folded before the two are compared.
std::string Hex(const std::array<uint8_t, 20>& bytes)
{
    std::string text;
    BytesToHex(ByteString(bytes.begin(), bytes.end()), text, false);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "SHA1(<file>)= <hex>\n" of `openssl dgst -sha1`.
std::string OpensslSha1(const fs::path& file)
{
    // A failed run gives a text that cannot equal a digest of 40 hex digits, so the comparison
    // fails and its message shows the cause.
    const std::optional<std::string> out = test::RunForOutput({"openssl", "dgst", "-sha1", file.string()});
    if (!out) return "openssl failed";
    // The search runs from the end because the file's own path, printed earlier in the line, could
    // hold the same two characters. The 40 characters after them are the 20 digest bytes, without
    // the line feed.
    const size_t at = out->rfind("= ");
    return at == std::string::npos ? *out : out->substr(at + 2, 40);
}

TEST(HexBytes, ConvertsAsTheKeyFilesWriteThem)
{
    // The starting byte must be gone after the first success, which shows that a conversion
    // replaces the vector's content and does not append to it.
    ByteString bytes{9};
    // The length must be even, counted before blanks and the dot are dropped: "AB CD" has five
    // characters and is refused, "AB CD." has six and gives AB CD, and "ABCD." has five again.
    EXPECT_EQ(HexToBytes("AB CD", bytes), kInvalidArgument) << "five characters as given";
    EXPECT_EQ(HexToBytes("AB CD.", bytes), kSuccess);
    EXPECT_EQ(bytes, (ByteString{0xAB, 0xCD}));
    EXPECT_EQ(HexToBytes("ABCD.", bytes), kInvalidArgument);
    EXPECT_EQ(HexToBytes("", bytes), kSuccess);
    EXPECT_TRUE(bytes.empty());
    // Lower-case digits convert, then XY stops the work. The vector is left half filled, so a
    // caller has to go by the result code and not by whether bytes came back.
    EXPECT_EQ(HexToBytes("0aXY", bytes), kExceptionOccurred);
    EXPECT_EQ(bytes, (ByteString{0x0A})) << "the bytes before the bad pair stay";

    std::string text = "unchanged";
    // Empty input succeeds without touching the target, whereas the calls below replace its
    // earlier content.
    EXPECT_EQ(BytesToHex({}, text, true), kSuccess);
    EXPECT_EQ(text, "unchanged");
    // With grouping on, a blank follows each second byte, even at the end: four bytes give two
    // blanks, three bytes give one.
    BytesToHex({0x01, 0xAB, 0xCD, 0xEF}, text, true);
    EXPECT_EQ(text, "01AB CDEF ");
    BytesToHex({0x01, 0xAB, 0xCD}, text, true);
    EXPECT_EQ(text, "01AB CD");
    BytesToHex({0x01, 0xAB}, text, false);
    EXPECT_EQ(text, "01AB");
}

TEST(PublicKey, KeyTextFilesAreReadAndWrittenInTheirForm)
{
    TempProgramFolder home;
    const test::Authorities& a = test::TestAuthorities();
    const std::string text = s63gen::KeyText(a.iho.administrator);
    S63_PublicKey key;
    ASSERT_EQ(key.LoadKeyFile(home.write("IHO.PUB", text), 0), kSuccess);
    EXPECT_TRUE(key.HasRightShape());
    EXPECT_EQ(key.p, a.iho.administrator.p);
    EXPECT_EQ(key.y, a.iho.administrator.y);
    std::vector<std::string> lines;
    // Each number takes two lines, a header and its digits. A q of 20 bytes is 40 digits, so ten
    // groups with nine blanks and the dot make 50 characters; a p of 64 bytes is 128 digits, so 32
    // groups make 160.
    ASSERT_EQ(key.GetKeyText(lines), kSuccess);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "// BIG p");
    EXPECT_EQ(lines[2], "// BIG q");
    EXPECT_EQ(lines[3].size(), 10u * 5) << "ten groups of four and the final dot";
    EXPECT_EQ(lines[3].back(), '.');
    EXPECT_EQ(lines[1].size(), 32u * 5);

    // Lower-case headers, LF line ends and dots inside the groups are accepted.
    std::string loose = text;
    // The loop ends because the lower-case replacement no longer matches the search.
    for (size_t at; (at = loose.find("BIG")) != std::string::npos;) loose.replace(at, 3, "big");
    for (size_t at; (at = loose.find('\r')) != std::string::npos;) loose.erase(at, 1);
    // The first line feed ends the header of p, so three places on is the gap between the second
    // and third digit of its first group.
    loose.insert(loose.find("\n") + 3, ".");
    S63_PublicKey relaxed;
    ASSERT_EQ(relaxed.LoadKeyFile(home.write("loose.pub", loose), 0), kSuccess);
    EXPECT_TRUE(SameKey(relaxed, key));

    // A y of 127 digits, or a file that ends early, is refused and Loaded stays as it was.
    std::string shortY = text;
    // The last dot in the file closes y, so the character before it is y's final digit.
    shortY.erase(shortY.rfind('.') - 1, 1);
    S63_PublicKey refused;
    EXPECT_EQ(refused.LoadKeyFile(home.write("short.pub", shortY), 0), kUnspecifiedError);
    EXPECT_FALSE(refused.Loaded);
    // The cut leaves p and q complete and drops g and y.
    EXPECT_EQ(refused.LoadKeyFile(home.write("half.pub", text.substr(0, text.find("// BIG g"))), 0), kUnspecifiedError);
    EXPECT_EQ(refused.LoadKeyFile(home / "missing.pub", 0), kDataServerCertNotAvailable);
    EXPECT_EQ(refused.LoadKeyFile("", 0), kDataServerCertNotAvailable);
    // Skipping one line puts the digits of p where its header is expected, so a file that just
    // loaded is refused.
    EXPECT_EQ(key.LoadKeyFile(home.write("IHO.PUB", text), 1), kUnspecifiedError) << "skipping a line";
}

TEST(PublicKey, CertificatesGiveTheirDsaKeyAndTheirExpiry)
{
    TempProgramFolder home;
    const test::Authorities& a = test::TestAuthorities();
    S63_PublicKey key;
    ASSERT_EQ(key.LoadCertificate(a.iho.dataServerCertificate), kSuccess);
    EXPECT_TRUE(key.HasRightShape());
    EXPECT_EQ(key.p, a.iho.dataServer.p);
    EXPECT_EQ(key.q, a.iho.dataServer.q);
    EXPECT_EQ(key.g, a.iho.dataServer.g);
    EXPECT_EQ(key.y, a.iho.dataServer.y);
    // openssl reads the same public value from the certificate.
    const std::optional<std::string> text =
        test::RunForOutput({"openssl", "x509", "-inform", "der", "-in", a.iho.dataServerCertificate.string(), "-noout",
                            "-text"});
    // Stops the test here, since the text is dereferenced on the next line.
    ASSERT_TRUE(text);
    // 512 bits are the 64 bytes, or 128 hex digits, that the key text test expects of p.
    EXPECT_NE(text->find("Public-Key: (512 bit)"), std::string::npos);

    // A valid key whose y has a leading zero byte is taken, left-padded to its 64 bytes.
    S63_PublicKey zero;
    // A big number keeps no leading zero bytes, so this y would come out shorter than 64 bytes.
    // Without the padding it would miss the fixed length and a good certificate would be refused.
    ASSERT_EQ(zero.LoadCertificate(a.leadingZeroCertificate), kSuccess);
    EXPECT_TRUE(zero.HasRightShape());
    EXPECT_EQ(zero.y.front(), 0);
    EXPECT_EQ(zero.y, a.leadingZeroAdministrator.y);

    S63_PublicKey expired;
    // Expiry has its own result code and flag, and Loaded stays false, so callers can tell an old
    // certificate from an unreadable one.
    EXPECT_EQ(expired.LoadCertificate(a.expiredAdministratorCertificate), kCertificateExpired);
    EXPECT_TRUE(expired.Expired);
    EXPECT_FALSE(expired.Loaded);
    EXPECT_FALSE(expired.HasRightShape()) << "so it cannot verify";

    // Not DSA, not a certificate, missing.
    EVP_PKEY* rsa = EVP_RSA_gen(1024);
    ASSERT_NE(rsa, nullptr);
    X509* certificate = X509_new();
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_set_pubkey(certificate, rsa);
    X509_sign(certificate, rsa, EVP_sha256());
    // Given a null pointer, i2d_X509 allocates the buffer itself and the caller must release it
    // with OPENSSL_free, which happens after the bytes are copied into the file text.
    unsigned char* der = nullptr;
    const int length = i2d_X509(certificate, &der);
    const fs::path rsaFile = home.write("RSA.CRT", std::string(reinterpret_cast<char*>(der), size_t(length)));
    OPENSSL_free(der);
    X509_free(certificate);
    EVP_PKEY_free(rsa);
    // One object goes through all the refusals, so the final check on Loaded covers each of them.
    S63_PublicKey other;
    EXPECT_EQ(other.LoadCertificate(rsaFile), kCertificateFormatIncorrect);
    const std::string good = korvan::test::readFile(a.iho.dataServerCertificate);
    EXPECT_EQ(other.LoadCertificate(home.write("cut.crt", good.substr(0, good.size() / 2))), kCertificateFormatIncorrect);
    EXPECT_EQ(other.LoadCertificate(home.write("text.crt", "-----BEGIN nothing-----")), kCertificateFormatIncorrect);
    EXPECT_EQ(other.LoadCertificate(home / "missing.crt"), kDataServerCertNotAvailable);
    EXPECT_FALSE(other.Loaded);
}

TEST(FileDigest, AgreesWithOpensslAfterTheLinesItSkips)
{
    TempProgramFolder home;
    const test::Authorities& a = test::TestAuthorities();
    const std::vector<s63gen::WrittenCell> cells = test::WriteSignedSet(home / "set");
    const fs::path signature = cells.front().signaturePath;
    FileDigest digest;
    ASSERT_EQ(CalcFileDigest(digest, cells.front().cellPath, 0), kSuccess);
    EXPECT_TRUE(digest.Computed);
    EXPECT_EQ(Hex(digest.bytes), OpensslSha1(cells.front().cellPath));

    // From line 9 on: the data server key text exactly as stored.
    const std::string bytes = korvan::test::readFile(signature);
    const fs::path keyPart = home.write("key-part.txt", bytes.substr(bytes.find("// BIG p")));
    EXPECT_EQ(korvan::test::readFile(keyPart), s63gen::KeyText(a.iho.dataServer));
    FileDigest tail;
    ASSERT_EQ(CalcFileDigest(tail, signature, 8), kSuccess);
    EXPECT_EQ(Hex(tail.bytes), OpensslSha1(keyPart));

    FileDigest none;
    // Line skipping is stricter here than in the key reader, which takes LF alone: nine lines are
    // present, yet none counts as ended, so there is nothing to skip to.
    EXPECT_EQ(CalcFileDigest(none, home.write("lf.txt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n"), 8), kUnspecifiedError)
        << "bare line feeds end no line";
    // Skipping all eight lines leaves no bytes. That is an error and not the digest of empty
    // input, as is the empty file below.
    EXPECT_EQ(CalcFileDigest(none, home.write("eight.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n"), 8),
              kUnspecifiedError)
        << "nothing left to hash";
    EXPECT_EQ(CalcFileDigest(none, home.write("empty.txt", ""), 0), kUnspecifiedError);
    EXPECT_EQ(CalcFileDigest(none, home / "missing.txt", 0), kUnspecifiedError);
    EXPECT_EQ(CalcFileDigest(none, "", 0), kInvalidArgument);
    EXPECT_FALSE(none.Computed);
    // 512 bytes are exactly eight SHA-1 blocks of 64, so the padding needs a block of its own.
    // Reusing the digest object also shows that an old result is replaced.
    const fs::path block = home.write("block.bin", std::string(512, 'b'));
    ASSERT_EQ(CalcFileDigest(digest, block, 0), kSuccess);
    EXPECT_EQ(Hex(digest.bytes), OpensslSha1(block));
}

TEST(Signature, ReadsTheSignatureLinesOfASignatureFile)
{
    TempProgramFolder home;
    const std::vector<s63gen::WrittenCell> cells = test::WriteSignedSet(home / "set");
    S63_Signature first, second;
    ASSERT_EQ(first.Load(cells.front().signaturePath, 0), kSuccess);
    // Skipping four lines passes over the first signature and reads the second, so the two R
    // values must differ.
    ASSERT_EQ(second.Load(cells.front().signaturePath, 4), kSuccess);
    EXPECT_EQ(first.R.size(), 20u);
    EXPECT_NE(first.R, second.R);
    const std::string bytes = korvan::test::readFile(cells.front().signaturePath);
    // Searching from offset 10 passes the header at the start of the file, so the cut falls at the
    // second signature and leaves four lines.
    const fs::path fourLines = home.write("four.txt", bytes.substr(0, bytes.find("// Signature part R:", 10)));
    EXPECT_EQ(first.Load(fourLines, 0), kSuccess);
    EXPECT_EQ(first.Load(fourLines, 4), kUnspecifiedError);
    EXPECT_EQ(first.Load(home / "missing.txt", 0), kSignatureFileNotFound);
    EXPECT_EQ(first.Load("", 0), kInvalidArgument);
    std::string shortR = bytes;
    shortR.erase(shortR.find('.'), 1);
    shortR.erase(shortR.find('.') - 1, 1);
    EXPECT_EQ(first.Load(home.write("short.txt", shortR), 0), kUnspecifiedError);
}

// The data server's signature of a cell verifies with our check exactly when it does with
// `openssl pkeyutl -verify` on the same key, digest and signature.
TEST(Signature, VerificationAgreesWithOpenssl)
{
    TempProgramFolder home;
    const test::Authorities& a = test::TestAuthorities();
    const std::vector<s63gen::WrittenCell> cells = test::WriteSignedSet(home / "set");
    S63_Signature signature;
    ASSERT_EQ(signature.Load(cells.front().signaturePath, 0), kSuccess);
    FileDigest digest;
    ASSERT_EQ(CalcFileDigest(digest, cells.front().cellPath, 0), kSuccess);
    const S63_PublicKey dataServer = a.iho.dataServer.PublicKey("PRIMAR");
    const S63_PublicKey wrongKey = a.otherAdministrator.PublicKey("other");
    EXPECT_EQ(signature.Verify(&dataServer, &digest), kSuccess);
    // The other key has the right shape, so the refusal comes from the DSA check itself and not
    // from the format check.
    EXPECT_EQ(signature.Verify(&wrongKey, &digest), kSignatureInvalid);

    // The same check by openssl: the public key as PEM, the digest and the DER signature.
    const EvpPkeyPtr key = dataServer.MakeDsaKey();
    ASSERT_TRUE(key);
    std::FILE* pem = std::fopen((home / "ds.pem").c_str(), "w");
    ASSERT_NE(pem, nullptr);
    PEM_write_PUBKEY(pem, key.get());
    // Closing flushes the PEM text, which the openssl command reads later from another process.
    std::fclose(pem);
    DSA_SIG* sig = DSA_SIG_new();
    // DSA_SIG_set0 takes ownership of both numbers, so DSA_SIG_free releases them and they must
    // not be freed separately.
    DSA_SIG_set0(sig, BN_bin2bn(signature.R.data(), 20, nullptr), BN_bin2bn(signature.S.data(), 20, nullptr));
    unsigned char* der = nullptr;
    const int length = i2d_DSA_SIG(sig, &der);
    home.write("sig.der", std::string(reinterpret_cast<char*>(der), size_t(length)));
    OPENSSL_free(der);
    DSA_SIG_free(sig);
    home.write("digest.bin", std::string(digest.bytes.begin(), digest.bytes.end()));
    // The command reads the files anew at each call, so overwriting digest.bin is enough to test
    // another digest. A refused signature ends in a non-zero exit status, which RunForOutput turns
    // into an empty result.
    const auto opensslVerifies = [&] {
        return test::RunForOutput({"openssl", "pkeyutl", "-verify", "-pubin", "-inkey", (home / "ds.pem").string(), "-in",
                                   (home / "digest.bin").string(), "-sigfile", (home / "sig.der").string()})
            .has_value();
    };
    EXPECT_TRUE(opensslVerifies());
    FileDigest changed = digest;
    // One flipped bit keeps the length and the Computed flag, so both checks must refuse on the
    // arithmetic alone.
    changed.bytes[0] ^= 1;
    EXPECT_EQ(signature.Verify(&dataServer, &changed), kSignatureInvalid);
    home.write("digest.bin", std::string(changed.bytes.begin(), changed.bytes.end()));
    EXPECT_FALSE(opensslVerifies());

    // Inputs of the wrong shape.
    S63_PublicKey shortY = dataServer;
    // One byte short gives 63 for y here and 19 for R below. Both count as format errors, reported
    // apart from a signature that does not match.
    shortY.y.pop_back();
    EXPECT_EQ(signature.Verify(&shortY, &digest), kSignatureFormatIncorrect);
    EXPECT_EQ(signature.Verify(nullptr, &digest), kSignatureFormatIncorrect);
    EXPECT_EQ(signature.Verify(&dataServer, nullptr), kSignatureFormatIncorrect);
    // The byte array has a fixed size, so its length cannot show that nothing was hashed; the
    // Computed flag has to.
    FileDigest notComputed;
    EXPECT_EQ(signature.Verify(&dataServer, &notComputed), kSignatureFormatIncorrect);
    S63_Signature shortR = signature;
    shortR.R.pop_back();
    EXPECT_EQ(shortR.Verify(&dataServer, &digest), kSignatureFormatIncorrect);
}

}  // namespace
}  // namespace korvan::chartimport
