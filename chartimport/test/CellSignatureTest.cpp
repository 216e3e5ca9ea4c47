// The check of one cell against its signature file with a given certificate.
#include <gtest/gtest.h>

#include <fstream>

#include "chartimport/ImportResults.h"
#include "chartimport/media/S63Cell.h"
#include "chartimport/test/MediaFixture.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;
using Outcome = std::pair<int32_t, bool>;  // the result and signatureChecked

// Sets what the check needs by hand, without a catalogue. Edition and update must not be negative,
// or the check ends before it looks at any file.
S63_Cell CellOf(const s63gen::WrittenCell& written)
{
    S63_Cell cell;
    cell.fileName = written.fileName;
    cell.filePath = written.cellPath.string();
    cell.signaturePath = written.signaturePath.string();
    cell.edition = 1;
    cell.update = 0;
    return cell;
}

TEST(CellSignature, CodesOfTheKeyTheCellAndTheSignatures)
{
    korvan::test::TempProgramFolder home;
    const test::Authorities& a = test::TestAuthorities();
    const std::vector<s63gen::WrittenCell> cells = test::WriteSignedSet(home / "iho");
    // The same cells, but with the data server's key signed by an administrator that the first
    // certificate does not belong to.
    const std::vector<s63gen::WrittenCell> other =
        test::WriteSignedSet(home / "other", [&](s63gen::ExchangeSetPlan& s) { s.keySigner = &a.otherAdministrator; });
    // The name given to the key picks the set of codes: with IHO a failure is one of the kSa
    // codes, with another name one of the certificate or data server codes.
    const S63_PublicKey iho = test::TrustedCertificate(a.iho.administratorCertificate, "IHO");

    S63_Cell cell = CellOf(cells.front());
    EXPECT_EQ(cell.VerifySignature(&iho), kSuccess);
    EXPECT_TRUE(cell.signatureChecked);
    EXPECT_TRUE(cell.signatureValid);

    // The key's state is looked at first; the cell's flags stay as they were.
    const auto withKey = [&](auto change) {
        S63_PublicKey key = iho;
        change(key);
        S63_Cell fresh = CellOf(cells.front());
        // Both flags start as true, so a check that reset them before looking at the key would be
        // noticed.
        fresh.signatureChecked = fresh.signatureValid = true;
        const int32_t result = fresh.VerifySignature(&key);
        EXPECT_TRUE(fresh.signatureChecked && fresh.signatureValid) << "untouched";
        return result;
    };
    EXPECT_EQ(withKey([](S63_PublicKey& k) { k.Expired = true; }), kSaCertificateExpired);
    EXPECT_EQ(withKey([](S63_PublicKey& k) { k.FormatError = true; }), kSaKeyFormatIncorrect);
    EXPECT_EQ(withKey([](S63_PublicKey& k) { k.Loaded = false; }), kSaCertificateNotAvailable);
    EXPECT_EQ(withKey([](S63_PublicKey& k) { k.Valid = false; }), kSaCertificateInvalid);
    EXPECT_EQ(withKey([](S63_PublicKey& k) { k.Trusted = false; }), kSaCertificateNotTrusted);
    EXPECT_EQ(withKey([](S63_PublicKey& k) { k.Name = "PRIMAR", k.Expired = true; }), kCertificateExpired);
    EXPECT_EQ(withKey([](S63_PublicKey& k) { k.Name = "PRIMAR", k.FormatError = true; }), kCertificateFormatIncorrect);
    // Loaded is still true here. A key whose q is a byte short counts as not available all the
    // same.
    EXPECT_EQ(withKey([](S63_PublicKey& k) { k.Name = "PRIMAR", k.q.pop_back(); }), kDataServerCertNotAvailable);
    EXPECT_EQ(withKey([](S63_PublicKey& k) { k.Name = "PRIMAR", k.Valid = false; }), kDataServerCertInvalid);
    EXPECT_EQ(withKey([](S63_PublicKey& k) { k.Name = "PRIMAR", k.Trusted = false; }), kCertificateNotTrusted);
    // Without a key there is no name to go by, and the data server's code is used.
    EXPECT_EQ(cell.VerifySignature(nullptr), kDataServerCertNotAvailable);

    // The data server key of another administrator: refused by the IHO's key, taken with the
    // certificate on the medium marked valid and trusted.
    S63_Cell foreign = CellOf(other.front());
    // The cell's own signature is intact. It is the signature over the data server's key that the
    // administrator's key does not confirm.
    EXPECT_EQ(foreign.VerifySignature(&iho), kSaCertificateInvalid);
    S63_PublicKey included = test::TrustedCertificate(a.iho.dataServerCertificate, "");
    // Here the data server has signed its own key, so its certificate confirms both the key and
    // the cell.
    S63_Cell selfSigned = CellOf(test::WriteSignedSet(home / "self", [&](s63gen::ExchangeSetPlan& s) {
                                     s.keySigner = &a.iho.dataServer;
                                 }).front());
    EXPECT_EQ(selfSigned.VerifySignature(&included), kSuccess);

    // The key is good in all of these, so the result depends on the cell. The second value tells
    // how far the check came: false when the cell itself was refused, true once its signature was
    // at issue.
    const auto withCell = [&](auto change) {
        S63_Cell c = CellOf(cells.front());
        change(c);
        const int32_t result = c.VerifySignature(&iho);
        EXPECT_FALSE(c.signatureValid);
        return Outcome(result, c.signatureChecked);
    };
    EXPECT_EQ(withCell([](S63_Cell& c) { c.edition = -1; }), Outcome(kEditionInvalid, false)) << "even with its signature file";
    EXPECT_EQ(withCell([](S63_Cell& c) { c.update = -1; }), Outcome(kUpdateInvalid, false));
    EXPECT_EQ(withCell([](S63_Cell& c) { c.filePath += ".gone"; }), Outcome(kCellFileNotFound, false));
    // The path still leads to the file, but an empty file name is treated as if the cell were
    // missing.
    EXPECT_EQ(withCell([](S63_Cell& c) { c.fileName.clear(); }), Outcome(kCellFileNotFound, false));
    EXPECT_EQ(withCell([](S63_Cell& c) { c.signaturePath += ".gone"; }), Outcome(kSignatureFileNotFound, true));
    EXPECT_EQ(withCell([](S63_Cell& c) { c.signaturePath.clear(); }), Outcome(kSignatureFileNotFound, true));

    // A cell changed after signing, and a signature file cut short.
    const fs::path copy = home / "copy.000";
    // Works on a copy, as the cells of the set are used again below.
    fs::copy_file(cells.front().cellPath, copy);
    // The stream is a temporary that closes at the end of the statement, so the extra byte is on
    // disk before the check reads the file.
    std::ofstream(copy, std::ios::app) << "x";
    EXPECT_EQ(withCell([&](S63_Cell& c) { c.filePath = copy.string(); }), Outcome(kSignatureInvalid, true));
    const std::string signature = korvan::test::readFile(cells.front().signaturePath);
    // Without its last 40 characters the file can no longer be taken apart, which is a format
    // error and not a signature that fails to match.
    const fs::path cut = home.write("cut.sig", signature.substr(0, signature.size() - 40));
    EXPECT_EQ(withCell([&](S63_Cell& c) { c.signaturePath = cut.string(); }), Outcome(kSignatureFormatIncorrect, true));
}

}  // namespace
}  // namespace korvan::chartimport
