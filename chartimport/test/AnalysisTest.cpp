// The analysis of exchange sets made by tools/s63gen: who signed the cells, which certificates
// came with the set, and the score, confidence and trust lines the operator is shown.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/media/S63CD.h"
#include "chartimport/test/MediaFixture.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;
using test::TestAuthorities;
using test::TrustedCertificate;

// Rates signed, unsigned and altered exchange sets and compares the outcome with the expected
// flags, score, confidence text and trust lines. The seven booleans that explain a score are
// copied out of the analysed set into one value, so that a table row can state them together and a
// mismatch prints them all. For each case the medium is written anew, changed if the case asks for
// it, the trusted certificates are set, and only then is the set read. The manager and the set
// object are shared by the cases within a test.
struct Flags {
    bool signedByIho = false, signedByTrustedCert = false, signedByIncludedCert = false;
    bool signatureFilesMissing = false, ihoCertTrusted = false, dataServerCertProvided = false,
         dataServerCertTrusted = false;
};

// Each field is compared by hand, so a new flag has to be added here, in the output operator and
// in FlagsOf. Left out here, a difference in it would go unnoticed.
bool operator==(const Flags& a, const Flags& b)
{
    return a.signedByIho == b.signedByIho && a.signedByTrustedCert == b.signedByTrustedCert &&
           a.signedByIncludedCert == b.signedByIncludedCert && a.signatureFilesMissing == b.signatureFilesMissing &&
           a.ihoCertTrusted == b.ihoCertTrusted && a.dataServerCertProvided == b.dataServerCertProvided &&
           a.dataServerCertTrusted == b.dataServerCertTrusted;
}

// GoogleTest prints a failing value through this operator. Without it, a mismatch would show as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Flags& f)
{
    return out << "iho " << f.signedByIho << " trusted " << f.signedByTrustedCert << " included "
               << f.signedByIncludedCert << " missing " << f.signatureFilesMissing << " ihoCert " << f.ihoCertTrusted
               << " dsProvided " << f.dataServerCertProvided << " dsTrusted " << f.dataServerCertTrusted;
}

// The values are matched to the fields by position. As they are all booleans, a wrong order would
// still compile.
Flags FlagsOf(const S63_CD& set)
{
    return {set.signedByIho,           set.signedByTrustedCert,    set.signedByIncludedCert,
            set.signatureFilesMissing, set.ihoCertTrusted,         set.dataServerCertProvided,
            set.dataServerCertTrusted};
}

// Flips the lowest bit of the middle byte, so the size stays the same and only the signature check
// can notice. The file must not be empty, and a second call would restore it. The temporary stream
// closes at the end of its statement, so the change is on disk before the set is read.
void TamperWith(const fs::path& file)
{
    std::string bytes = korvan::test::readFile(file);
    bytes[bytes.size() / 2] ^= 0x01;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class Analysis : public ::testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    S63Manager manager{home.path()};
    S63_CD set;
    // The set keeps a pointer to the manager, which is declared before it and therefore outlives
    // it.
    Analysis() { set.manager = &manager; }
    // Gives the path only. The folder does not exist until a set is written into it.
    std::string Folder() const { return (home / "medium").string(); }
};

TEST_F(Analysis, RatesEachKindOfSignedMedium)
{
    const test::Authorities& a = TestAuthorities();
    const S63_PublicKey iho = TrustedCertificate(a.iho.administratorCertificate, "IHO");
    const S63_PublicKey primar = TrustedCertificate(a.iho.dataServerCertificate, "PRIMAR");
    const S63_PublicKey other = TrustedCertificate(a.otherCertificate, "Other administrator");
    // Carries the same name as the valid administrator certificate, so only its validity period
    // can make the result differ.
    S63_PublicKey expiredIho = TrustedCertificate(a.expiredAdministratorCertificate, "IHO");

    // The adjust function edits the plan before the set is written, and afterwards changes the
    // written files. Flags a row does not name stay false. The score adds 7 points for the
    // administrator's signature, 4 for another trusted signer or 2 for the included certificate,
    // and one each for a known data server, a matching IHO certificate and a trusted data server
    // certificate. Missing signature files cost one: the unsigned set gets 0 - 1 + 1 + 1 = 1.
    const struct Case {
        const char* what;
        std::vector<S63_PublicKey> trusted;
        std::function<void(s63gen::ExchangeSetPlan&)> adjust;
        std::function<void(const std::vector<s63gen::WrittenCell>&)> afterwards;
        Flags flags;
        int score;
        const char* confidence;
    } cases[] = {
        {"signed by the scheme administrator", {iho}, [](auto&) {}, nullptr,
         {.signedByIho = true, .ihoCertTrusted = true, .dataServerCertProvided = true}, 9, "High (9)"},
        {"signed by the administrator, the data server certificate trusted too", {iho, primar}, [](auto&) {}, nullptr,
         {.signedByIho = true, .ihoCertTrusted = true, .dataServerCertProvided = true, .dataServerCertTrusted = true},
         10, "High (10)"},
        {"signed by a trusted data server certificate", {iho, other},
         [&](auto& s) { s.keySigner = &a.otherAdministrator; }, nullptr,
         {.signedByTrustedCert = true, .ihoCertTrusted = true, .dataServerCertProvided = true}, 6, "High (6)"},
        {"signed by the included certificate only", {iho}, [&](auto& s) { s.keySigner = &a.iho.dataServer; }, nullptr,
         {.signedByIncludedCert = true, .ihoCertTrusted = true, .dataServerCertProvided = true}, 4, "Medium (4)"},
        {"unsigned", {iho}, [](auto& s) { s.signatures = s63gen::Signatures::None; }, nullptr,
         {.signatureFilesMissing = true, .ihoCertTrusted = true, .dataServerCertProvided = true}, 1, "Low (1)"},
        {"signature files listed but missing", {iho}, [](auto& s) { s.signatures = s63gen::Signatures::Missing; },
         nullptr, {.signatureFilesMissing = true, .ihoCertTrusted = true, .dataServerCertProvided = true}, 1,
         "Low (1)"},
        {"every cell changed after signing", {iho}, [](auto&) {},
         [](const auto& cells) {
             // With every cell altered, no signature verifies, but the signature files are there,
             // so nothing is taken off: 1 + 1 = 2. In the next row one altered cell is not enough
             // to lose the 7 points.
             for (const auto& c : cells) TamperWith(c.cellPath);
         },
         {.ihoCertTrusted = true, .dataServerCertProvided = true}, 2, "Low (2)"},
        {"the first cell changed after signing: another cell rates the set", {iho}, [](auto&) {},
         [](const auto& cells) { TamperWith(cells.front().cellPath); },
         {.signedByIho = true, .ihoCertTrusted = true, .dataServerCertProvided = true}, 9, "High (9)"},
        {"the trusted administrator certificate has expired", {expiredIho}, [](auto&) {}, nullptr,
         {.dataServerCertProvided = true}, 1, "Low (1)"},
        {"the data server certificate on the medium has expired", {iho},
         [&](auto& s) { s.dataServerCertificate = a.expiredDataServerCertificate; }, nullptr,
         {.signedByIho = true, .ihoCertTrusted = true}, 9, "High (9)"},
        {"an administrator key whose y has a leading zero byte",
         {TrustedCertificate(a.leadingZeroCertificate, "IHO")},
         [&](auto& s) {
             // The signer and the certificate on the medium are exchanged together, and the same
             // certificate is the trusted one. The key must verify although its y is shorter when
             // written without the leading zero byte.
             s.keySigner = &a.leadingZeroAdministrator;
             s.ihoCertificate = a.leadingZeroCertificate;
         },
         nullptr, {.signedByIho = true, .ihoCertTrusted = true, .dataServerCertProvided = true}, 9, "High (9)"},
        {"no trusted certificates at all", {}, [](auto&) {}, nullptr, {.dataServerCertProvided = true}, 1, "Low (1)"},
    };
    // The cases share one set object, so a flag left over from the case before would show up as a
    // mismatch.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, signature files of an earlier case would still lie on the medium and the
        // unsigned set would seem to have some.
        fs::remove_all(Folder());
        const std::vector<s63gen::WrittenCell> cells = test::WriteSignedSet(Folder(), c.adjust);
        // Most rows pass nullptr here, and calling an empty std::function throws.
        if (c.afterwards) c.afterwards(cells);
        // Replaces the whole list, so no certificate trusted in an earlier case carries over.
        manager.certificates() = c.trusted;
        ASSERT_EQ(set.Read(Folder(), false, false, false), kSuccess);
        EXPECT_TRUE(set.analysed);
        EXPECT_TRUE(set.knownDataServer);
        EXPECT_EQ(FlagsOf(set), c.flags);
        EXPECT_EQ(set.trustScore, c.score);
        // The rows place the levels: 1 and 2 are low, 4 is medium, and 6 and above are high.
        EXPECT_EQ(set.GetConfidenceText(), c.confidence);
        EXPECT_EQ(set.GetDataServerName(), "Primar");
    }
}

TEST_F(Analysis, TrustLinesExplainTheScore)
{
    const test::Authorities& a = TestAuthorities();
    test::WriteSignedSet(Folder());
    manager.certificates() = {TrustedCertificate(a.iho.administratorCertificate, "IHO")};
    ASSERT_EQ(set.Read(Folder(), false, false, false), kSuccess);
    std::vector<std::string> lines;
    set.GetTrustDetails(&lines);
    // The points in brackets add up to the score: 7 + 0 + 1 + 1 = 9, the same as in the table's
    // first row. A line that earns nothing is still listed.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "ENCs are signed by IHO, confirmed with trusted certificate. (+7)",
                         "Data Server certificate is provided, but does not match any trusted certificates. (+0)",
                         "Data is provided by a known data server. (+1)",
                         "IHO certificate is provided and matches trusted IHO certificate. (+1)",
                     }));

    // An unknown data server signed by another trusted administrator is named after that
    // certificate; the set's own certificates left out.
    fs::remove_all(Folder());
    test::WriteSignedSet(Folder(), [&](s63gen::ExchangeSetPlan& s) {
        s.serial.dataServerCode = "ZZ";
        s.keySigner = &a.otherAdministrator;
        // Clearing both certificates leaves the signer's own trusted certificate as the only
        // source of points and of a name.
        s.ihoCertificate.clear();
        s.dataServerCertificate.clear();
        s.signatures = s63gen::Signatures::Written;
    });
    // Added after the IHO certificate, so it stands at index 1 of the manager's list, which is the
    // index the analysis reports.
    manager.certificates().push_back(TrustedCertificate(a.otherCertificate, "Other administrator"));
    ASSERT_EQ(set.Read(Folder(), false, false, false), kSuccess);
    EXPECT_EQ(set.signingCertIndex, 1);
    EXPECT_EQ(set.GetDataServerName(), "Other administrator");
    EXPECT_EQ(set.GetConfidenceText(), "Medium (4)");  // the signer's 4 points only
    // Emptied so that the comparison sees the lines of this set only.
    lines.clear();
    set.GetTrustDetails(&lines);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "ENCs are signed by Other administrator, confirmed with trusted certificate. (+4)",
                         "Data Server certificate is not provided. (+0)",
                         "Data is not provided by a known data server. (+0)",
                         "IHO certificate is not provided. (+0)",
                     }));

    fs::remove_all(Folder());
    test::WriteSignedSet(Folder(), [](s63gen::ExchangeSetPlan& s) { s.signatures = s63gen::Signatures::None; });
    ASSERT_EQ(set.Read(Folder(), false, false, false), kSuccess);
    lines.clear();
    set.GetTrustDetails(&lines);
    // Missing signature files add a fifth line of their own, worth -1. The length is asserted
    // first because single lines are indexed below.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "No certificates verify ENC signatures, data authenticity cannot be confirmed! (+0)");
    EXPECT_EQ(lines[1], "ENC signature files are not present. (-1)");
}

}  // namespace
}  // namespace korvan::chartimport
