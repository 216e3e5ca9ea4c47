// CATALOG.031 into cells, signature references and support files, and cell headers (DSID and
// the files a cell's features name).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/media/S63CD.h"
#include "platform/win/Com.h"
#include "tests/TestSupport.h"
#include "chartimport/iso8211/writer/Iso8211Writer.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;
using iso8211::writer::FieldBuilder;

// One file of the catalogue. The default CRC has six digits on purpose, to show that reading fills
// it up to eight.
struct Entry {
    std::string file;
    std::string comment;
    std::string crc = "1A2B3C";
    std::string impl = "BIN";
};

// A catalogue of the entries, as an exchange set writes it.
std::string Catalog(const std::vector<Entry>& entries)
{
    // The formats have to match the subfield names one for one: 1 + 1 + 3 + 1 + 4 + 2 makes the
    // twelve names of CATD. The builder calls below follow the same order, with fixed for the
    // subfields that have a width and text for the others.
    const iso8211::writer::Iso8211Writer writer({
        {"0001", "0100;&   ", "ISO 8211 Record Identifier", "", "(I(5))"},
        {"CATD", "1600;&   ", "Catalog Directory field", "RCNM!RCID!FILE!LFIL!VOLM!IMPL!SLAT!WLON!NLAT!ELON!CRCS!COMT",
         "(A(2),I(10),3A,A(3),4R,2A)"},
    });
    std::vector<iso8211::writer::Record> records;
    // The records share their record number and their box, 54.0 to 54.1 north and 10.0 to 10.2
    // east. Only the file, implementation, CRC and comment differ.
    for (const Entry& e : entries)
        records.push_back({{"0001", FieldBuilder().fixed("00001", 5).finish()},
                           {"CATD", FieldBuilder()
                                        .fixed("CD", 2)
                                        .fixed("0000000001", 10)
                                        .text(e.file)
                                        .text("")
                                        .text("V01X01")
                                        .fixed(e.impl, 3)
                                        .text("54.0")
                                        .text("10.0")
                                        .text("54.1")
                                        .text("10.2")
                                        .text(e.crc)
                                        .text(e.comment)
                                        .finish()}});
    const std::vector<uint8_t> bytes = writer.encode(records);
    return std::string(bytes.begin(), bytes.end());
}

// The update date stands before the issue date, so a reader that went by position and not by the
// item's name would swap them.
constexpr const char* kComment = "VERSION=1.0,EDTN=5,UPDN=0,UADT=20240115,ISDT=20240110";

class CatalogReading : public ::testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    // Built from home, which therefore has to be declared above it.
    S63Manager manager{home.path()};
    S63_CD set;
    CatalogReading()
    {
        set.manager = &manager;
        // The slash at the end is needed, as the paths of the entries are appended to the root as
        // they are.
        set.catalogRoot = (home / "ENC_ROOT").string() + "/";
    }
    // Writes the entries as CATALOG.031 and reads them into the same set again. What an earlier
    // read left is reset first, so that the counts and contentRead belong to this read alone.
    int32_t Read(const std::vector<Entry>& entries)
    {
        set.cells.clear();
        set.supportFiles.clear();
        set.contentRead = false;
        set.baseCellCount = 0;
        return set.ReadCatalog(home.write("ENC_ROOT/CATALOG.031", Catalog(entries)).string());
    }
};

TEST_F(CatalogReading, CellsSignaturesAndSupportFilesOfTheFolderLayout)
{
    // A signature can be listed before the cell it belongs to, so the result must not depend on
    // the order.
    for (const bool signatureFirst : {false, true}) {
        SCOPED_TRACE(signatureFirst ? "signature listed first" : "cell listed first");
        // The signature of GB100001 is GBI00001: the third character becomes an I, the rest and
        // the extension stay. The catalogue's entry for itself adds nothing.
        std::vector<Entry> entries = {{"CATALOG.031", ""},
                                      {"GB\\GB100001\\5\\0\\GB100001.000", kComment},
                                      {"GB\\GB100001\\5\\0\\GBI00001.000", "", "DEADBEEF", "ASC"},
                                      {"README.TXT", "", "1234", "TXT"},
                                      {"GB\\GB100001\\5\\0\\README.TXT", "", "", "TXT"},
                                      {"GB\\GB100001\\5\\1\\GB100001.TXT", "", "5", "TXT"}};
        if (signatureFirst) std::swap(entries[1], entries[2]);
        ASSERT_EQ(Read(entries), kSuccess);
        EXPECT_TRUE(set.contentRead);
        EXPECT_TRUE(set.catalogFolderLayout);
        // Counts the files with the extension 000 only. The update read further down leaves it at
        // 0.
        EXPECT_EQ(set.baseCellCount, 1);
        ASSERT_EQ(set.cells.size(), 1u);
        // The key is the file name with its extension, so a base cell and its updates are separate
        // entries.
        const S63_Cell& cell = set.cells.at("GB100001.000");
        EXPECT_EQ(cell.fileName, "GB100001.000");
        EXPECT_EQ(cell.edition, 5);
        EXPECT_EQ(cell.update, 0);
        // The catalogue's backslashes become forward slashes.
        EXPECT_EQ(cell.filePath, set.catalogRoot + "GB/GB100001/5/0/GB100001.000");
        EXPECT_EQ(cell.implementation, "BIN");
        // 1A2B3C is filled up with zeros on the left to eight digits.
        EXPECT_EQ(cell.crc, "001A2B3C");
        EXPECT_FLOAT_EQ(cell.southLat, 54.0f);
        EXPECT_FLOAT_EQ(cell.eastLon, 10.2f);
        // The two dates are five days apart, so a mix-up of ISDT and UADT would show here.
        EXPECT_EQ(cell.issueDate, *win::EncodeOleDate({.year = 2024, .month = 1, .day = 10}));
        EXPECT_EQ(cell.updateDate, *win::EncodeOleDate({.year = 2024, .month = 1, .day = 15}));
        EXPECT_FALSE(cell.noIssueDate);
        EXPECT_FALSE(cell.noUpdateDate);
        EXPECT_EQ(cell.signaturePath, set.catalogRoot + "GB/GB100001/5/0/GBI00001.000");
        // Taken from the signature's own entry, not from that of the cell.
        EXPECT_EQ(cell.signatureCrc, "DEADBEEF");
        // The README of the root is the set's, the other one the cell's; the update's text
        // file has no cell GB100001.001 and goes to the base cell.
        EXPECT_EQ(set.readmePath, set.catalogRoot + "README.TXT");
        ASSERT_EQ(set.supportFiles.size(), 1u);
        EXPECT_EQ(set.supportFiles[0].crc, "00001234");
        ASSERT_EQ(cell.supportFiles.size(), 2u);
        EXPECT_EQ(cell.supportFiles[0].path, set.catalogRoot + "GB/GB100001/5/0/README.TXT");
        // An empty CRC stays empty and is not turned into eight zeros, so "none given" can be told
        // from a value.
        EXPECT_EQ(cell.supportFiles[0].crc, "");
        EXPECT_EQ(cell.supportFiles[1].crc, "00000005");
    }
    // A support file of the update goes to the update when it is listed, and is dropped when
    // neither the update nor its base cell is.
    ASSERT_EQ(Read({{"GB\\GB100001\\5\\1\\GB100001.001", "VERSION=1.0,EDTN=5,UPDN=1"},
                    {"GB\\GB100001\\5\\1\\GB100001.TXT", ""},
                    {"GB\\GB200001\\5\\1\\GB200001.TXT", ""}}),
              kSuccess);
    // With GB100001.001 listed, the text file in folder 5/1 finds its own update and does not fall
    // back to the base cell.
    EXPECT_EQ(set.cells.at("GB100001.001").supportFiles.size(), 1u);
    // The file of GB200001 has no cell to go to. It must not end up among the files of the set,
    // which are those of the root.
    EXPECT_TRUE(set.supportFiles.empty());
    EXPECT_EQ(set.baseCellCount, 0);
}

TEST_F(CatalogReading, CommentItemsAndTheirFailures)
{
    // Digits at the start are enough, so 12abc is read as 12, and an empty item or an unknown name
    // is passed over. No digits, seven digits of a date or month 13 make the catalogue invalid. 30
    // February gets past the month check and fails only when the date is encoded, hence its other
    // code. Without EDTN the edition stays -1.
    const struct {
        const char* comment;
        int32_t result;
        int32_t edition;
    } cases[] = {
        {"VERSION=1.0,EDTN=0,UPDN=0", kSuccess, 0},   {"VERSION=2.0,EDTN=5", kUnsupportedS63Version, -1},
        {"EDTN=X", kCatalogInvalid, -1},              {"EDTN=12abc,,UPDN=3", kSuccess, 12},
        {"UADT=2024011", kCatalogInvalid, -1},        {"ISDT=20241301", kCatalogInvalid, -1},
        {"ISDT=20240230", kExceptionOccurred, -1},    {"EDTN=", kCatalogInvalid, -1},
        {"VERSION=", kUnsupportedS63Version, -1},     {"UADT", kCatalogInvalid, -1},
        {"OTHER=anything,EDTN=7", kSuccess, 7},       {"", kSuccess, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        EXPECT_EQ(Read({{"GB100001.000", c.comment}}), c.result);
        // The edition is compared for successful reads only; the -1 beside a failure is not
        // checked.
        if (c.result == kSuccess) EXPECT_EQ(set.cells.at("GB100001.000").edition, c.edition);
        else EXPECT_FALSE(set.contentRead);
    }
}

TEST_F(CatalogReading, EntriesThatAreNoneOfTheKindsAreLeftOut)
{
    // Left out are an extension of two digits, an empty name and a signature name of nine
    // characters before the dot, one too many. None of them makes the read fail.
    ASSERT_EQ(Read({{"CATALOG.031", ""}, {"GB100001.00", ""}, {"", ""}, {"GBI000001.000", ""}, {"PLAIN.TXT", ""}}), kSuccess);
    EXPECT_TRUE(set.cells.empty());
    ASSERT_EQ(set.supportFiles.size(), 1u) << "only the text file";
    // None of these entries has the cell, edition and update folders in its path.
    EXPECT_FALSE(set.catalogFolderLayout);

    // A record without CATD is skipped; a file that is no ISO 8211 file is refused.
    const iso8211::writer::Iso8211Writer other({{"0001", "0100;&   ", "Record", "", "(I(5))"}});
    const std::vector<uint8_t> bytes = other.encode({{{"0001", FieldBuilder().fixed("00001", 5).finish()}}});
    EXPECT_EQ(set.ReadCatalog(home.write("other.031", std::string(bytes.begin(), bytes.end())).string()), kSuccess);
    EXPECT_EQ(set.ReadCatalog(home.write("text.031", "a catalogue of nothing").string()), kCatalogInvalid);
    // A file that is not there has a different code from one that is there but cannot be read as a
    // catalogue.
    EXPECT_EQ(set.ReadCatalog((home / "missing.031").string()), kInvalidArgument);
    // The catalogue written by Read above still exists and is readable. What fails is a set that
    // was given neither a manager nor a root.
    S63_CD orphan;
    EXPECT_EQ(orphan.ReadCatalog((home / "ENC_ROOT" / "CATALOG.031").string()), kUnspecifiedError);
}

TEST(CellHeader, TheDataSetIdentificationOfTheTestCells)
{
    KORVAN_SHARED_DATA_OR_SKIP(cell, "s57/AA500006/ENC_ROOT/AA500006.001");
    S63_CD set;
    S57_VerifyData header;
    // The last argument is null when the names of the text files are not wanted.
    ASSERT_EQ(set.ReadCellHeader(cell.string(), &header, nullptr), kSuccess);
    EXPECT_TRUE(set.contentRead);
    EXPECT_EQ(header.cellName, "AA500006");
    EXPECT_EQ(header.extension, "001");
    EXPECT_EQ(header.edition, 1);
    EXPECT_EQ(header.update, 1);
    EXPECT_EQ(header.issueDate, *win::EncodeOleDate({.year = 2018, .month = 4, .day = 23}));
    EXPECT_EQ(header.updateDate, kDateNotSet) << "the update's UADT is blank";
    // The cell has more records than the one with the DSID; compare the file made by DsidCell,
    // where this is true.
    EXPECT_FALSE(header.singleRecord);

    // The malformed DSID of AA500003 (a two-byte RCNM) shifts the names but keeps the numbers.
    KORVAN_SHARED_DATA_OR_SKIP(odd, "s57/AA500003/ENC_ROOT/AA500003.000");
    // The name is not checked, as the shift spoils it. Edition, update and issue date are still to
    // be relied on.
    S57_VerifyData shifted;
    ASSERT_EQ(set.ReadCellHeader(odd.string(), &shifted, nullptr), kSuccess);
    EXPECT_EQ(shifted.edition, 1);
    EXPECT_EQ(shifted.update, 0);
    EXPECT_EQ(shifted.issueDate, *win::EncodeOleDate({.year = 2018, .month = 3, .day = 20}));
}

TEST(CellHeader, TheTextFilesANoaaCellNames)
{
    KORVAN_SHARED_DATA_OR_SKIP(cell, "enc-noaa/US4MD81M/US4MD81M.000");
    S63_CD set;
    S57_VerifyData header;
    std::vector<std::string> names;
    ASSERT_EQ(set.ReadCellHeader(cell.string(), &header, &names), kSuccess);
    // Sorted because the order in which the features name the files does not matter. The exact
    // comparison also shows that each name comes out once.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"US4MD81A.TXT", "US4MD81B.TXT", "US4MD81C.TXT", "US4MD81D.TXT",
                                               "US4MD81E.TXT", "US4MD81F.TXT"}));
}

// A cell file of one DSID record: its edition, update date 1 January 2024 and issue date.
std::string DsidCell(const std::string& edition, const std::string& isdt)
{
    // The binary formats fix the widths: b12 is the two bytes of u16, b11 the one of u8 and b14
    // the four of u32. Both dates are eight characters wide, so isdt has to be eight characters
    // long.
    const iso8211::writer::Iso8211Writer writer({{"0001", "0500;&   ", "Record", "", "(b12)"},
                                        {"DSID", "1600;&   ", "DSID", "RCNM!RCID!EDTN!UPDN!UADT!ISDT", "(b11,b14,2A,2A(8))"}});
    const std::vector<uint8_t> bytes = writer.encode({{{"0001", FieldBuilder().u16(1).finish()},
                                                       {"DSID", FieldBuilder().u8(10).u32(1).text(edition).text("0")
                                                                    .fixed("20240101", 8).fixed(isdt, 8).finish()}}});
    return std::string(bytes.begin(), bytes.end());
}

TEST(CellHeader, DatesThatAreNoDayStayUnsetAndBrokenFilesAreRefused)
{
    korvan::test::TempProgramFolder home;
    // Each call writes over the same file, so the cell has to be read before the next call.
    const auto cell = [&](const std::string& edition, const std::string& isdt) {
        return home.write("GB100001.000", DsidCell(edition, isdt)).string();
    };
    S63_CD set;
    S57_VerifyData header;
    ASSERT_EQ(set.ReadCellHeader(cell("3", "20240230"), &header, nullptr), kSuccess);
    // A day that does not exist is tolerated in a cell's header, while the same date in a
    // catalogue comment makes the whole read fail.
    EXPECT_EQ(header.issueDate, kDateNotSet) << "30 February";
    EXPECT_EQ(header.updateDate, *win::EncodeOleDate({.year = 2024, .month = 1, .day = 1}));
    EXPECT_EQ(header.edition, 3);
    EXPECT_TRUE(header.singleRecord);
    S57_VerifyData letters;
    ASSERT_EQ(set.ReadCellHeader(cell("x", "20240101"), &letters, nullptr), kSuccess);
    // An edition that is no number leaves -1 and is not an error of the file.
    EXPECT_EQ(letters.edition, -1);

    EXPECT_EQ(set.ReadCellHeader(home.write("GB100002.000", "encrypted bytes").string(), &header, nullptr), kCatalogInvalid);
    EXPECT_EQ(set.ReadCellHeader((home / "missing.000").string(), &header, nullptr), kInvalidArgument);
    // The file is a good one here, so the null header alone is refused.
    EXPECT_EQ(set.ReadCellHeader(cell("3", "20240101"), nullptr, nullptr), kInvalidArgument);
}

TEST(CellHeader, AnOlderFileIsReadOnceForItselfAndItsLinksAndAgainWhenItChanges)
{
    korvan::test::TempProgramFolder home;
    const fs::path file = home.write("cells/GB100001.000", DsidCell("3", "20240101"));
    // The editions used are single digits, so the size never changes and the file's time is all
    // that can give a rewrite away. Writing in place also keeps the hard link below on the same
    // file.
    const auto rewrite = [&](const std::string& edition) {  // in place: the same file
        std::ofstream(file, std::ios::binary | std::ios::trunc) << DsidCell(edition, "20240101");
    };
    const auto edition = [](S63_CD& set, const fs::path& path) {
        S57_VerifyData header;
        EXPECT_EQ(set.ReadCellHeader(path.string(), &header, nullptr), kSuccess);
        // The DSID written here has no name subfield, so the name comes from the file's own name.
        // The link below therefore has to be called the same.
        EXPECT_EQ(header.cellName, "GB100001");
        return header.edition;
    };
    S63_CD set;
    // Written just now: a change within the same tick of the file system's clock is still seen.
    EXPECT_EQ(edition(set, file), 3);
    rewrite("4");
    // Size and perhaps even time are equal to those of the first read. A header taken from a file
    // changed so recently must not be relied on.
    EXPECT_EQ(edition(set, file), 4);

    // Last changed an hour ago: kept. Rewritten with its size and time as they were (which no
    // change does), the kept header shows that it is not read again, also through a link.
    const fs::file_time_type hourAgo = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, hourAgo);
    // This read is the one that is kept, now that the file's time is well in the past.
    EXPECT_EQ(edition(set, file), 4);
    rewrite("5");
    fs::last_write_time(file, hourAgo);
    // The file says 5 by now, so the 4 can only come from the kept header.
    EXPECT_EQ(edition(set, file), 4);
    fs::create_directories(home / "work");
    fs::create_hard_link(file, home / "work" / "GB100001.000");
    // Another path to the same file: what is kept goes with the file and not with its path.
    EXPECT_EQ(edition(set, home / "work" / "GB100001.000"), 4);

    // Its time changed: read again; a new analysis keeps nothing from before.
    fs::last_write_time(file, hourAgo + std::chrono::seconds(1));
    EXPECT_EQ(edition(set, file), 5);
    // The file is again the same in size and time, so without Clear the kept 5 would come back
    // instead of 6.
    rewrite("6");
    fs::last_write_time(file, hourAgo + std::chrono::seconds(1));
    set.Clear();
    EXPECT_EQ(edition(set, file), 6);
}

}  // namespace
}  // namespace korvan::chartimport
