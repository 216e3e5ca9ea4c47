// The certificate store of S63SYS\CERT and the start-up of the import engines on a prepared
// S63SYS folder: what the manager then holds and the start-up message of each failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "chartimport/ChartImportStartup.h"
#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/FileCrc32.h"
#include "chartimport/importer/S57Importer.h"
#include "chartimport/test/MediaFixture.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

// Temporary program folders are filled with certificates, marker files and list files, and what
// S63Manager and StartChartImport make of them is compared with fixed result codes, flags and
// message texts. Install writes a certificate before its markers, because CrcTextOf computes the
// marker text from the file on disk. The store tests drive the manager directly. The start-up
// tests lay down a complete S63SYS with Prepare, spoil one part of it and then pass a new manager
// to StartChartImport, so Prepare has to run before the spoiling write.
std::string CrcTextOf(const fs::path& file)
{
    uint32_t crc = 0;
    EXPECT_EQ(CalcFileCrc32(crc, file), kSuccess) << file;
    return FormatCrc32(crc);
}

// Installs the certificate `crt` as `name`; the markers hold `marker` (the CRC text of the
// installed file when empty).
void Install(const korvan::test::TempProgramFolder& home, const std::string& name, const std::string& crt,
             bool loaded, bool trusted, std::string marker = {})
{
    const fs::path file = home.write("S63SYS/CERT/" + name + ".CRT", crt);
    // Spoiled contents get matching markers too, so the truncated case fails because of the
    // certificate itself and not because of its CRC.
    if (marker.empty()) marker = CrcTextOf(file);
    if (loaded) home.write("S63SYS/CERT/" + name + ".LOADED", marker + "\r\n");
    if (trusted) home.write("S63SYS/CERT/" + name + ".TRUSTED", marker + "\r\n");
}

std::string Administrator() { return korvan::test::readFile(test::TestAuthorities().iho.administratorCertificate); }
// PRIMAR, UNTRUSTED and NOTLOADED all carry this one certificate; the tests tell them apart by
// name and markers alone.
std::string DataServer() { return korvan::test::readFile(test::TestAuthorities().iho.dataServerCertificate); }

TEST(CertificateStore, TheSchemeAdministratorsCertificateAndItsFailures)
{
    const struct {
        const char* what;
        std::string crt;
        bool loaded, trusted;
        // The same text goes into both markers. With 0BADC0DE the expected result is "not
        // available" rather than "not trusted", so a wrong LOADED marker outweighs a wrong TRUSTED
        // one.
        std::string marker;
        int32_t result;
    } cases[] = {
        {"installed and trusted", Administrator(), true, true, {}, kSuccess},
        {"not trusted", Administrator(), true, false, {}, kSaCertificateNotTrusted},
        {"not installed", Administrator(), false, false, {}, kSaCertificateNotAvailable},
        {"markers of another file", Administrator(), true, true, "0BADC0DE", kSaCertificateNotAvailable},
        {"truncated", Administrator().substr(0, 120), true, true, {}, kSaCertificateNotAvailable},
        {"not a certificate", std::string(600, 'x'), true, true, {}, kSaCertificateNotAvailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the markers of the case before from counting.
        korvan::test::TempProgramFolder home;
        Install(home, "IHO", c.crt, c.loaded, c.trusted, c.marker);
        S63Manager manager(home.path());
        // GoogleTest evaluates the streamed text only when the check fails, so a passing case
        // loads the certificate once.
        EXPECT_EQ(manager.LoadCertificate("IHO"), c.result) << GetS63ResultText(manager.LoadCertificate("IHO"));
        ASSERT_EQ(manager.certificates.size(), 1u) << "kept with the flags it reached";
        EXPECT_EQ(manager.certificates[0].Name, "IHO");
        // The flag depends on the whole result: the truncated certificate has a matching TRUSTED
        // marker and still ends up untrusted.
        EXPECT_EQ(manager.certificates[0].Trusted, c.result == kSuccess);
    }
}

TEST(CertificateStore, InstalledCertificatesFollowTheSchemeAdministrator)
{
    korvan::test::TempProgramFolder home;
    Install(home, "IHO", Administrator(), true, true);
    Install(home, "PRIMAR", DataServer(), true, true);
    Install(home, "UNTRUSTED", DataServer(), true, false);
    Install(home, "NOTLOADED", DataServer(), false, false);
    S63Manager manager(home.path());
    // PRIMAR is asked for before IHO, yet IHO is expected in the first place below, so the order
    // of these calls does not decide the administrator's position.
    EXPECT_EQ(manager.LoadCertificate("PRIMAR"), kSuccess);
    EXPECT_EQ(manager.LoadCertificate("IHO"), kSuccess);
    std::string errors;
    // One untrusted certificate sets the result although the others load. NOTLOADED has no LOADED
    // marker and is passed over: it adds neither an error line nor an entry.
    EXPECT_EQ(manager.LoadInstalledCertificates(errors), kCertificateNotTrusted);
    EXPECT_EQ(errors, "UNTRUSTED: " + GetS63ResultText(kCertificateNotTrusted) + "\n");
    // Two certificates were held before the call and UNTRUSTED makes three, so a certificate
    // reported as an error is still kept.
    ASSERT_EQ(manager.certificates.size(), 3u) << "reloading keeps a certificate's place";
    EXPECT_EQ(manager.certificates[0].Name, "IHO");
    EXPECT_EQ(manager.certificates[1].Name, "PRIMAR");
    EXPECT_EQ(manager.certificates[2].Name, "UNTRUSTED");

    EXPECT_EQ(manager.LoadCertificate(""), kInvalidArgument);
    EXPECT_EQ(manager.LoadCertificate("../IHO"), kInvalidArgument) << "names files of the store only";
}

// GoogleTest builds a new fixture for each TEST_F, so the folder and the importer are not shared
// between tests, only between the cases inside one test.
class ImportStartup : public ::testing::Test {
protected:
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed installation is
    // recorded here and the test body still runs.
    ImportStartup() { EXPECT_GE(ce::EngineInstall::ensureInstalled(), 0); }
    // Writes a system folder that starts up without a message. It is not part of the constructor
    // because the failure cases delete the folder and need it built again.
    void Prepare()
    {
        Install(home, "IHO", Administrator(), true, true);
        home.write("S63SYS/bases.dat", "XY,SETNAME-1,20140306,M,1\r\n");
        home.write("S63SYS/S57 outdated.csv",
                   "DBName;Cellname;EDTN;UPDN;Seen EDTN;Seen UPDN;\r\n(S57-noaa);US4MD81M;3;0;4;0;\r\n");
    }
    korvan::test::TempProgramFolder home;
    // One importer serves all cases of the failure table while the manager is new each time, so a
    // case must not rely on an importer that was never used.
    S57Importer importer;
};

TEST_F(ImportStartup, APreparedSystemFolderIsHeldByTheManager)
{
    Prepare();
    S63Manager manager(home.path());
    std::string status;
    // The separator after each status text lets one comparison fix the number, wording and order
    // of the steps: both lists, then the certificates, then the importer.
    const ChartImportStartup started = StartChartImport(manager, importer, [&](const std::string& s) { status += s + "|"; });
    EXPECT_EQ(started.message, "");
    EXPECT_FALSE(started.failed);
    EXPECT_FALSE(started.showCertificates);
    EXPECT_FALSE(started.hasUnfinalizedDatabase);
    EXPECT_EQ(status, "Initializing S-63 Manager...|Loading installed base media list...|Loading S57 database records...|"
                      "Validating Scheme Administrator certificate...|"
                      "Loading additional installed certificates...|Initializing S-57 Importer...|"
                      "Checking for unfinalized databases...|");
    EXPECT_TRUE(importer.Initialized);
    ASSERT_EQ(manager.certificates.size(), 1u);
    EXPECT_TRUE(manager.certificates[0].Trusted);
    EXPECT_EQ(manager.installedMedia.entries.size(), 1u);
    EXPECT_TRUE(manager.IsCellOutdated("(S57-noaa)", "US4MD81M"));
}

TEST_F(ImportStartup, EachFailureHasItsMessage)
{
    const struct {
        const char* what;
        const char* file;
        const char* content;
        std::string message;
        bool failed;
        bool untrustedOther = false;  // an installed data server certificate not trusted
    } cases[] = {
        {"corrupt bases.dat", "S63SYS/bases.dat", "XY,SETNAME-1,20140306,U,1\r\n",
         "Chart Loader Error: Error in database of installed base media.\n", true},
        {"bad outdated list", "S63SYS/S57 outdated.csv", "DBName;Cellname;\r\n",
         "Chart Loader Error: Format error loading list of S57 outdated charts.\n", true},
        {"untrusted administrator alone: the other certificates load", "S63SYS/CERT/IHO.TRUSTED", "0BADC0DE\r\n", "",
         false},
        {"untrusted administrator and another", "S63SYS/CERT/IHO.TRUSTED", "0BADC0DE\r\n",
         GetS63ResultText(kSaCertificateNotTrusted) + "\n", false, true},
        {"untrusted other", "S63SYS/README.TXT", "",
         "The following errors occurred while loading certificates:\n\nPRIMAR: " +
             GetS63ResultText(kCertificateNotTrusted) +
             "\n\nThese certificates will not be used in S-63 chart loading until resolved.\n",
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the PRIMAR files of one case would still be in the store for the next.
        fs::remove_all(home / "S63SYS");
        Prepare();
        // Written after Prepare so that it replaces the good file of the same name. README.TXT
        // replaces nothing; that case gets its failure from the PRIMAR certificate installed next.
        home.write(c.file, c.content);
        if (c.untrustedOther) Install(home, "PRIMAR", DataServer(), true, false);
        S63Manager manager(home.path());
        const ChartImportStartup started = StartChartImport(manager, importer);
        EXPECT_EQ(started.message, c.message);
        // Certificates that are not trusted produce a message but do not count as a failed
        // start-up; a damaged list does.
        EXPECT_EQ(started.failed, c.failed);
        // The chart loader's stop box names the failure as its start-up error.
        if (c.failed) {
            // Both texts share a core behind different prefixes: "Startup Error: X" becomes "Chart
            // Loader Error: X" plus a line break. substr throws if the failure text is shorter
            // than its 15-character prefix.
            EXPECT_EQ("Chart Loader Error: " + started.failure.substr(std::string("Startup Error: ").size()) + "\n", c.message);
        }
        // An untrusted administrator alone does not ask for the certificate display; the untrusted
        // PRIMAR does, with or without it.
        EXPECT_EQ(started.showCertificates, c.untrustedOther);
    }

    fs::remove_all(home / "S63SYS");
    S63Manager manager(home.path());
    EXPECT_EQ(StartChartImport(manager, importer).message, "Chart Loader Error: System files not found!\n");

    // No certificate in the store at all: the scheme administrator's is said missing.
    korvan::test::TempProgramFolder withoutEngine;
    // The folder exists but is empty, which gets past the "System files not found!" stop. The
    // absent bases.dat and outdated list add nothing to the message.
    std::filesystem::create_directory(withoutEngine / "S63SYS");
    S63Manager other(withoutEngine.path());
    S57Importer unconnected;
    const ChartImportStartup started = StartChartImport(other, unconnected);
    // Two lines are expected because start-up goes on to the importer after the certificate
    // failure and appends the second error to the first.
    EXPECT_EQ(started.message, GetS63ResultText(kSaCertificateNotAvailable) + "\nS-57 importer initialization error: 0x80040154\n");
    EXPECT_TRUE(started.showCertificates);
    EXPECT_TRUE(started.failed);
}

}  // namespace
}  // namespace korvan::chartimport
