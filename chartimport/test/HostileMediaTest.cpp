// Media that try to reach outside themselves or to exhaust the machine: paths with "..",
// absolute paths and links in catalogues and archives, a catalogue of 100,000 records, a zip
// bomb. Each is refused or bounded with its code, and nothing is written outside the target.
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/UnzipArchive.h"
#include "chartimport/media/S63CD.h"
#include "chartimport/test/MediaFixture.h"
#include "tools/s57gen/Iso8211Writer.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;
using s57gen::FieldBuilder;

// Builds media and archives that point outside themselves or are far too large, and checks both
// the returned code and what is left on disk. Catalog encodes a list of paths as an ISO 8211
// catalogue; the fixture puts it into an otherwise good signed set and has the set read. The
// archive test does the same with MakeArchive and UnzipArchive, looking for files both inside and
// outside the target folder.
std::string Catalog(const std::vector<std::string>& files)
{
    const s57gen::Iso8211Writer writer({
        {"0001", "0100;&   ", "ISO 8211 Record Identifier", "", "(I(5))"},
        {"CATD", "1600;&   ", "Catalog Directory field", "RCNM!RCID!FILE!IMPL!CRCS!COMT", "(A(2),I(10),A,A(3),2A)"},
    });
    std::vector<s57gen::Record> records;
    records.reserve(files.size());
    // The records differ in their path alone and share one record number, so a reader must not use
    // that number to tell them apart.
    for (const std::string& file : files)
        records.push_back({{"0001", FieldBuilder().fixed("00001", 5).finish()},
                           {"CATD", FieldBuilder().fixed("CD", 2).fixed("0000000001", 10).text(file).fixed("BIN", 3)
                                        .text("12345678").text("VERSION=1.0,EDTN=1,UPDN=0").finish()}});
    const std::vector<uint8_t> bytes = writer.encode(records);
    return std::string(bytes.begin(), bytes.end());
}

// The order of the members matters: manager and medium are built from home, and set is destroyed
// before the manager it points to.
class Hostile : public ::testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    S63Manager manager{home.path()};
    S63_CD set;
    fs::path medium = home / "medium";
    Hostile()
    {
        set.manager = &manager;
        test::WriteSignedSet(medium);
    }
    // Replaces the catalogue and leaves the rest of the signed set as it was. One test calls this
    // many times on the same set object, so each read has to start from a clean state.
    int32_t ReadWithCatalog(const std::vector<std::string>& files)
    {
        std::ofstream(medium / "ENC_ROOT" / "CATALOG.031", std::ios::binary | std::ios::trunc) << Catalog(files);
        return set.Read(medium.string(), false, false, false);
    }
};

TEST_F(Hostile, CataloguePathsLeavingTheSetAreRefused)
{
    // The file really exists where the first two paths lead: from medium/ENC_ROOT two steps up is
    // the test folder, and then outside/GB100001.000. The refusal therefore cannot come from a
    // missing file.
    home.write("outside/GB100001.000", "a file outside the medium");
    for (const char* file : {"..\\..\\outside\\GB100001.000", "GB\\..\\..\\..\\outside\\GB100001.000", "\\etc\\GB100001.000",
                             "/etc/GB100001.000", "C:\\GB100001.000", "GB\\.\\GB100001.000", "GB\\\\GB100001.000"}) {
        SCOPED_TRACE(file);
        // A good path comes first, so this also shows that a single bad record refuses the whole
        // catalogue and leaves neither content nor analysis marked as done. The paths with "." or
        // a doubled backslash would stay inside the set and are refused all the same.
        EXPECT_EQ(ReadWithCatalog({"KV\\KV500001\\1\\0\\KV500001.000", file}), kCatalogInvalid);
        EXPECT_FALSE(set.contentRead);
        EXPECT_FALSE(set.analysed);
    }
    // A folder of the set that is a link to elsewhere.
    fs::create_directory_symlink(home / "outside", medium / "ENC_ROOT" / "GB");
    // The path itself is harmless in form; it leaves the set through the link, which shows up only
    // when the folders on disk are examined.
    EXPECT_EQ(ReadWithCatalog({"GB\\GB100001.000"}), kCatalogInvalid);
    EXPECT_EQ(ReadWithCatalog({"KV\\KV500001\\1\\0\\KV500001.000"}), kSuccess) << "the set itself is fine";
}

TEST_F(Hostile, LinkedFilesAreNoFilesOfTheMedium)
{
    // The linked file has the content of the real one, so being a link is the one reason for it
    // not to count.
    home.write("outside/SERIAL.ENC", korvan::test::readFile(medium / "SERIAL.ENC"));
    fs::remove(medium / "SERIAL.ENC");
    fs::create_symlink(home / "outside" / "SERIAL.ENC", medium / "SERIAL.ENC");
    EXPECT_EQ(set.Read(medium.string(), false, false, false), kNoValidChartData);
    EXPECT_EQ(set.serialPath, "");
    EXPECT_FALSE(S63Manager::IsS63ExchangeSet(medium.string()));
}

TEST_F(Hostile, ACatalogueOfAHundredThousandRecordsIsRead)
{
    // One record written, then repeated with its cell name counted up (the records have the
    // same length, so only the digits change).
    const std::string one = Catalog({"GB\\GB000000\\1\\0\\GB000000.000"});
    // An ISO 8211 record begins with its length in five digits. The first record is the
    // descriptive one, so this length is where the data record starts.
    const size_t descriptive = std::stoul(one.substr(0, 5));
    const std::string record = one.substr(descriptive);
    std::string catalogue = one.substr(0, descriptive);
    catalogue.reserve(descriptive + record.size() * 100'000);
    // The cell name stands in the path twice, as folder and as file name; the second search starts
    // 8 characters on, just behind the first hit.
    const size_t first = record.find("GB000000"), second = record.find("GB000000", first + 8);
    char digits[8];
    for (int i = 0; i < 100'000; ++i) {
        std::string copy = record;
        std::snprintf(digits, sizeof digits, "%06d", i);
        // Skips the letters GB and replaces six digits with six, so the lengths stored in the
        // record stay true: 42 becomes 000042 and the name GB000042.
        copy.replace(first + 2, 6, digits);
        copy.replace(second + 2, 6, digits);
        catalogue += copy;
    }
    std::ofstream(medium / "ENC_ROOT" / "CATALOG.031", std::ios::binary | std::ios::trunc) << catalogue;
    EXPECT_EQ(set.Read(medium.string(), false, false, false), kSuccess);
    // The cells are kept by file name, so the full count shows that no two records fell together.
    EXPECT_EQ(set.cells.size(), 100'000u);
    EXPECT_EQ(set.baseCellCount, 100'000);
    // The backslashes of the catalogue have become slashes in the path.
    EXPECT_EQ(set.cells.at("GB099999.000").filePath, (medium / "ENC_ROOT" / "GB/GB099999/1/0/GB099999.000").string());
    EXPECT_FALSE(set.signedByIho) << "none of them is on the medium";
}

// A zip archive of the entries, stored or deflated.
void MakeArchive(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries, int level = 6)
{
    zipFile zf = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const auto& [name, data] : entries) {
        zip_fileinfo info{};
        // Months count from 0 here, so the 0 before the year is January.
        info.tmz_date = {0, 0, 12, 1, 0, 2024};
        ASSERT_EQ(zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, level, 1), ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, data.data(), unsigned(data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

TEST(HostileArchives, UnpackingStaysInsideItsFolderAndWithinItsBound)
{
    korvan::test::TempProgramFolder home;
    const fs::path target = home / "S63SYS" / "TEMP";
    fs::create_directories(target);
    const fs::path archive = home / "media.zip";

    MakeArchive(archive, {{"ENC_ROOT/", ""}, {"ENC_ROOT/CATALOG.031", "catalogue"}, {"SERIAL.ENC", "serial"},
                          {"empty.txt", ""}});
    std::string first;
    ASSERT_EQ(UnzipArchive(archive, target, &first, false), kSuccess) << "folder and empty entries are no CRC failures";
    // The folder entry comes first in the archive, but the name given back is that of the first
    // file.
    EXPECT_EQ(first, (target / "ENC_ROOT" / "CATALOG.031").string());
    EXPECT_EQ(korvan::test::readFile(target / "SERIAL.ENC"), "serial");

    for (const char* name : {"../escaped.txt", "ENC_ROOT/../../escaped.txt", "/tmp/escaped.txt", "C:/escaped.txt"}) {
        SCOPED_TRACE(name);
        // The target is emptied for each name, because the check below wants it empty after the
        // refusal: the good entry standing before the bad one must not be left there either.
        fs::remove_all(target);
        fs::create_directories(target);
        MakeArchive(archive, {{"ENC_ROOT/CATALOG.031", "catalogue"}, {name, "escaped"}});
        EXPECT_EQ(UnzipArchive(archive, target, nullptr, false), kUnspecifiedError);
        EXPECT_TRUE(fs::is_empty(target));
        EXPECT_FALSE(fs::exists(home / "S63SYS" / "escaped.txt"));
        EXPECT_FALSE(fs::exists(home / "escaped.txt"));
    }

    // A bomb: 64 MB of zeros in some 64 KB, refused at its bound before it fills the disk.
    MakeArchive(archive, {{"bomb.bin", std::string(64u << 20, '\0')}}, 9);
    EXPECT_LT(fs::file_size(archive), 1u << 20);
    // The bound is 16 MB against 64 MB of content. The archive itself is under 1 MB, so its own
    // size gives no warning, and nothing of the partial output may remain.
    EXPECT_EQ(UnzipArchive(archive, target, nullptr, false, 16u << 20), kUnspecifiedError);
    EXPECT_TRUE(fs::is_empty(target));

    // A stored entry changed in the archive fails its CRC and is not installed.
    MakeArchive(archive, {{"GB100001.000", "0123456789abcdef"}}, 0);
    std::string bytes = korvan::test::readFile(archive);
    // Level 0 leaves the data uncompressed, so the text can be found in the archive and changed
    // there, while the CRC stored beside it is still that of the old data.
    bytes[bytes.find("0123456789")] = 'X';
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(UnzipArchive(archive, target, nullptr, false), kChecksumIncorrect);
    EXPECT_EQ(UnzipArchive(archive, target, nullptr, true), kChecksumIncorrect) << "a damaged entry is never installed";
    EXPECT_TRUE(fs::is_empty(target));

    EXPECT_EQ(UnzipArchive(home / "missing.zip", target, nullptr, false), kInvalidArgument);
    // The archive is still the damaged one, yet the answer is about the argument: the missing
    // folder is noticed before any entry is checked, and it is not created.
    EXPECT_EQ(UnzipArchive(archive, home / "no-folder", nullptr, false), kInvalidArgument);
    EXPECT_EQ(UnzipArchive(home.write("text.zip", "no archive"), target, nullptr, false), kUnspecifiedError);
}

}  // namespace
}  // namespace korvan::chartimport
