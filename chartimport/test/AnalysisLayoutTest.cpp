// Where the analysis finds a set's files: root and ENC_ROOT layouts, vendor media, the folder
// above a catalogue, unencrypted S-57 folders, and the layout-only analysis of volumes.
#include <gtest/gtest.h>

#include <fstream>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/media/S63CD.h"
#include "chartimport/test/MediaFixture.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

// Writes a signed exchange set into a temporary folder, moves or adds files, and checks which
// paths, flags and cells the analysis reports. The folder is declared before the manager, which is
// built on its path, and the set points to that manager. The three switches of Read accept
// unencrypted S-57 data, accept an AIO set, and limit the analysis to the layout. Several tests
// read again with the same set object, so they also show that a new analysis replaces the last
// one's results.
class Layout : public ::testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    S63Manager manager{home.path()};
    S63_CD set;
    fs::path medium = home / "medium";
    Layout()
    {
        // Read needs a manager: a set without one returns kUnspecifiedError, as the orphan in the
        // first test shows.
        set.manager = &manager;
        // The scheme administrator is the only trusted certificate unless a test adds another,
        // which makes a set with its default signatures signed by the IHO.
        manager.certificates() = {test::TrustedCertificate(test::TestAuthorities().iho.administratorCertificate, "IHO")};
    }
    // Creates the parent folders too. The default text is one byte long, so the file is not empty
    // unless a test asks for that.
    void Touch(const fs::path& file, const std::string& text = "x") const
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(Layout, TheFilesOfTheEncRootAndTheRootLayouts)
{
    test::WriteSignedSet(medium);
    // The writer puts the serial file at the root of the medium. Moved beside the catalogue, it
    // has to be found there as well.
    fs::rename(medium / "SERIAL.ENC", medium / "ENC_ROOT" / "SERIAL.ENC");
    ASSERT_EQ(set.Read(medium.string(), false, false, false), kSuccess);
    const std::string root = (medium / "ENC_ROOT").string();
    EXPECT_EQ(set.serialPath, root + "/SERIAL.ENC");
    EXPECT_EQ(set.catalogPath, root + "/CATALOG.031");
    EXPECT_EQ(set.ihoCertPath, root + "/IHO.CRT");
    // The catalogue root ends in a slash, while the other paths name files.
    EXPECT_EQ(set.catalogRoot, root + "/");
    EXPECT_EQ(set.readmePath, root + "/README.TXT");
    EXPECT_EQ(set.cells.size(), 3u);
    // Two of the three cells are base cells, which leaves one update.
    EXPECT_EQ(set.baseCellCount, 2);
    EXPECT_TRUE(set.catalogFolderLayout);
    EXPECT_TRUE(set.signedS63Medium);
    EXPECT_FALSE(set.plainS57);
    // The key joins the data server code and the medium number, padded to two digits: PM and B1
    // give PMB01.
    EXPECT_EQ(set.MakeBaseEntry().GetKey(), "PMB01");
    EXPECT_EQ(set.MakeBaseEntry().exchangeSetName, "WEEK12-09");

    // The old set is removed first, or its ENC_ROOT folder would remain and the new set would not
    // be a pure root layout.
    fs::remove_all(medium);
    test::WriteSignedSet(medium, [](s63gen::ExchangeSetPlan& s) { s.encRoot = false; });
    fs::rename(medium / "SERIAL.ENC", medium / "serial.enc.old");
    ASSERT_EQ(set.Read(medium.string(), false, false, false), kSuccess);
    EXPECT_EQ(set.serialPath, (medium / "serial.enc.old").string()) << "by containment, in any case";
    EXPECT_EQ(set.catalogRoot, medium.string() + "/");
    EXPECT_TRUE(set.signedByIho);

    // A folder that does not exist and an empty path are refused as arguments, unlike a folder
    // without chart data, which gives kNoValidChartData.
    EXPECT_EQ(set.Read((home / "missing").string(), false, false, false), kInvalidArgument);
    EXPECT_EQ(set.Read("", false, false, false), kInvalidArgument);
    S63_CD orphan;
    EXPECT_EQ(orphan.Read(medium.string(), false, false, false), kUnspecifiedError);
}

TEST_F(Layout, UpdateSetsAndTheirStatusList)
{
    test::WriteSignedSet(medium, [](s63gen::ExchangeSetPlan& s) { s.serial.type = "UPDATE"; });
    ASSERT_EQ(set.Read(medium.string(), false, false, false), kSuccess);
    EXPECT_EQ(set.statusListPath, (medium / "INFO" / "STATUS.LST").string()) << "kept, though missing";
    EXPECT_FALSE(set.statusEntries.loaded);
    EXPECT_EQ(set.MakeBaseEntry().entryType, "U");

    // A status list that exists but cannot be read loses its path, whereas a missing one keeps the
    // path where it was expected.
    Touch(medium / "INFO" / "STATUS.LST", "not a status list");
    ASSERT_EQ(set.Read(medium.string(), false, false, false), kSuccess);
    EXPECT_EQ(set.statusListPath, "");

    // A header line comes first, then one comma-separated line for each medium. B1 and PM are
    // joined to the same padded key as above, PMB01, and the quotes around the description are
    // dropped.
    Touch(medium / "INFO" / "STATUS.LST", "PMWEEK12-09 UPDATE    20240301\nB1,PM,WEEK10-09,'Base one',20240101\n");
    ASSERT_EQ(set.Read(medium.string(), false, false, false), kSuccess);
    EXPECT_TRUE(set.statusEntries.loaded);
    EXPECT_EQ(set.statusEntries.Get("PMB01").description, "Base one");
}

TEST_F(Layout, VendorMedia)
{
    test::WriteSignedSet(medium, [](s63gen::ExchangeSetPlan& s) { s.serial.dataServerCode = "GB"; });
    Touch(medium / "INFO" / "NAVTOR" / "OpArea.GML");
    Touch(medium / "INFO" / "NAVTOR" / "InternalDB" / "NavSync.db3");
    Touch(medium / "INFO" / "NAVTOR" / "OpArea.JPG");
    // This medium now carries the folders of two vendors. The first layout that matches decides,
    // so only the Navtor flag is set.
    fs::create_directories(medium / "INFO" / "NAUTISK");
    Touch(medium / "INFO" / "AIO" / "SERIAL.AIO");
    Touch(medium / "INFO" / "AIO" / "ENC_ROOT" / "CATALOG.031");
    ASSERT_EQ(set.Read(medium.string(), false, false, false), kSuccess);
    EXPECT_TRUE(set.isNavtorMedium);
    EXPECT_FALSE(set.isNautiskMedium) << "the first layout only";
    EXPECT_EQ(set.aioFolder, (medium / "INFO" / "AIO").string());
    EXPECT_EQ(set.opAreaPicture, (medium / "INFO" / "NAVTOR" / "OpArea.JPG").string());
    EXPECT_EQ(set.GetDataServerName(), "United Kingdom Hydrographic Office (AVCS)");

    // The catalogue's README at the set's root wins over the one the layout names.
    const fs::path navtor = home / "navtor";
    test::WriteSignedSet(navtor, [](s63gen::ExchangeSetPlan& s) { s.encRoot = false; });
    Touch(navtor / "INFO" / "NAVTOR" / "OpArea.GML");
    // A different database file from the one on the first medium, and still enough to recognise
    // the vendor.
    Touch(navtor / "INFO" / "NAVTOR" / "InternalDB" / "ENCSync.db3");
    // Competes with the README at the root, which the writer placed beside the catalogue.
    Touch(navtor / "ENC_ROOT" / "README.TXT");
    ASSERT_EQ(set.Read(navtor.string(), false, false, false), kSuccess);
    EXPECT_TRUE(set.isNavtorMedium);
    EXPECT_EQ(set.readmePath, (navtor / "README.TXT").string());
    EXPECT_EQ(set.opAreaPicture, "") << "no OpArea.JPG";

    // Nothing inside this set differs from a default one. The folder's own name marks the vendor,
    // whatever the case of its letters.
    const fs::path chartCo = home / "media of CHARTco";
    test::WriteSignedSet(chartCo);
    ASSERT_EQ(set.Read(chartCo.string(), false, false, false), kSuccess);
    EXPECT_TRUE(set.isChartCoMedium);
    EXPECT_FALSE(set.isNavtorMedium) << "nothing of the last analysis is kept";

    const fs::path vdrive = home / "vdrive";
    test::WriteSignedSet(vdrive);
    Touch(vdrive / "INFO" / "VDriveData" / "info.vdrive");
    ASSERT_EQ(set.Read(vdrive.string(), false, false, false), kSuccess);
    EXPECT_TRUE(set.isVDriveMedium);
    EXPECT_EQ(set.aioFolder, "") << "only for data server GB";
}

TEST_F(Layout, ACatalogueChosenInsideASignedSetIsNotPlainS57)
{
    test::WriteSignedSet(medium);
    // Plain S-57 data is allowed here, yet the serial file one level up shows that the folder
    // belongs to a signed set, so it is refused.
    EXPECT_EQ(set.Read((medium / "ENC_ROOT").string(), true, false, false), kNoValidChartData);
    EXPECT_TRUE(set.serialRead) << "the parent's serial file was read";
    // Without a serial file where one is required, a catalogue is not enough.
    fs::remove(medium / "SERIAL.ENC");
    EXPECT_EQ(set.Read(medium.string(), false, false, false), kNoValidChartData);
    EXPECT_EQ(set.GetDataServerName(), "") << "the analysis stopped before its last step";
}

TEST_F(Layout, UnencryptedS57Data)
{
    // The exchange sets of the IHO test data carry a catalogue but no serial file.
    KORVAN_SHARED_DATA_OR_SKIP(exchangeSet, "s57/AA500006/ENC_ROOT");
    // A catalogue without a serial file is accepted only when plain S-57 data was asked for.
    EXPECT_EQ(set.Read(exchangeSet.string(), false, false, false), kNoValidChartData);
    ASSERT_EQ(set.Read(exchangeSet.string(), true, false, false), kSuccess);
    EXPECT_TRUE(set.plainS57);
    EXPECT_EQ(set.cells.size(), 3u);
    // The CRC is kept as eight hexadecimal digits in text form.
    EXPECT_EQ(set.cells.at("AA500006.000").crc, "77DDA7D3");
    EXPECT_TRUE(set.cells.at("AA500006.001").plainS57);
    // Plain S-57 data carries no signatures or certificates that could earn points.
    EXPECT_EQ(set.trustScore, 0);

    // A folder of cell files without a catalogue: the cells found by name, their headers and
    // CRCs read; signature files, empty files and files that are no ISO 8211 files (encrypted
    // cells) left out.
    KORVAN_SHARED_DATA_OR_SKIP(noaa, "enc-noaa/US4MD81M");
    const fs::path folder = home / "plain";
    fs::create_directories(folder);
    // The shared data is copied because the test adds files of its own, which must not end up in
    // the original folder.
    for (const auto& entry : fs::directory_iterator(noaa)) fs::copy_file(entry.path(), folder / entry.path().filename());
    // An empty file with a valid update name, which must not become a fifth cell.
    Touch(folder / "US4MD81M.004", "");
    // The name is that of a base cell but the content is not ISO 8211, so it is counted as
    // encrypted and kept out of the cells.
    Touch(folder / "US5MD81M.000", "encrypted bytes of a cell");
    // The third character of a signature file's name is a letter where a cell's name has a digit.
    Touch(folder / "USL0001X.000", "a signature file");
    ASSERT_EQ(set.Read(folder.string(), true, false, false), kSuccess);
    // One base cell and three updates. None of the three files added above is among them.
    EXPECT_EQ(set.cells.size(), 4u);
    EXPECT_EQ(set.baseCellCount, 1);
    EXPECT_EQ(set.encryptedCellCount, 1);
    const S63_Cell& base = set.cells.at("US4MD81M.000");
    EXPECT_EQ(base.implementation, "BIN");
    EXPECT_GT(base.edition, 0);
    EXPECT_FALSE(base.noIssueDate);
    // The folder's other files are attached to the base cell as its support files.
    EXPECT_EQ(base.supportFiles.size(), 6u);
    EXPECT_EQ(base.crc.size(), 8u);
    EXPECT_EQ(set.cells.at("US4MD81M.003").update, 3);
    EXPECT_EQ(set.Read(folder.string(), false, false, false), kNoValidChartData) << "not asked for plain S-57 data";
}

TEST_F(Layout, AdmiraltyInformationOverlayMedia)
{
    const fs::path aio = home / "aio";
    Touch(aio / "ENC_ROOT" / "GB800001.000");
    EXPECT_TRUE(S63Manager::HasCellFiles(aio.string(), true));
    EXPECT_TRUE(S63Manager::IsAIOExchangeSet(aio.string()));
    // GBP00001 is the signature name of GB800001: the digit 8 becomes the letter P. Its presence
    // alone changes the answer.
    Touch(aio / "ENC_ROOT" / "GBP00001.000");
    EXPECT_FALSE(S63Manager::HasCellFiles(aio.string(), true)) << "signed: not loose AIO cells";
    EXPECT_FALSE(S63Manager::IsAIOExchangeSet(""));

    // An AIO set: its serial file is SERIAL.AIO, and no SERIAL.ENC is required.
    test::WriteSignedSet(medium, [](s63gen::ExchangeSetPlan& s) { s.serial.dataServerCode = "GB"; });
    // Renaming the serial file is all that makes this an AIO set. The cells and the catalogue stay
    // as written.
    fs::rename(medium / "SERIAL.ENC", medium / "SERIAL.AIO");
    ASSERT_EQ(set.Read(medium.string(), false, true, false), kSuccess);
    EXPECT_TRUE(set.hasAio);
    EXPECT_EQ(set.serialPath, (medium / "SERIAL.AIO").string());
    EXPECT_TRUE(set.serialRead);
    EXPECT_FALSE(set.signedS63Medium) << "no SERIAL.ENC";
    EXPECT_EQ(set.Read(medium.string(), false, false, false), kNoValidChartData) << "not asked for AIO";
}

TEST_F(Layout, LayoutOnlyCountsTheSerialFileAndTheCertificates)
{
    test::WriteSignedSet(medium);
    // With the data server's certificate trusted as well, all three points that need no cell can
    // be earned.
    manager.certificates().push_back(test::TrustedCertificate(test::TestAuthorities().iho.dataServerCertificate, "PRIMAR"));
    ASSERT_EQ(set.Read(medium.string(), false, false, true), kSuccess);
    EXPECT_TRUE(set.cells.empty());
    EXPECT_TRUE(set.analysed);
    // One point each for the known data server, the matching IHO certificate and the trusted data
    // server certificate. The signer's points are absent because no cell was read.
    EXPECT_EQ(set.trustScore, 3);
    // Cells are not examined, so missing signature files are not reported and no point is taken
    // off for them.
    EXPECT_FALSE(set.signatureFilesMissing);
}

}  // namespace
}  // namespace korvan::chartimport
