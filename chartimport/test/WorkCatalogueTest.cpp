// The catalogue of the import's work folder, read back with our ISO 8211 reader: the catalogue
// itself, the cell and its support files, with their record identifiers.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/iso8211/Iso8211Reader.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

// Has S63Manager write CATALOG.031 into a work folder and reads it back record by record, so the
// written file is judged by its content and not by its bytes. ReadRows turns each record into one
// CatalogueRow in file order. The test relies on that order: the catalogue's own record first,
// then the cell, then the support files as they were given.
struct CatalogueRow {
    std::string recordId;  // the 0001 field's bytes
    std::map<std::string, std::string> catd;  // subfield texts by name
    double south = 0;
};

std::vector<CatalogueRow> ReadRows(const fs::path& file)
{
    std::vector<CatalogueRow> rows;
    iso8211::Module module;
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(module.Open(file)) << module.error();
    for (iso8211::Record record; module.ReadRecord(record);) {
        CatalogueRow row;
        for (const iso8211::Field& field : record.fields) {
            if (field.tag() == "0001") row.recordId = std::string(field.data());
            if (field.tag() != "CATD") continue;
            iso8211::ForEachSubfield(field, [&](const iso8211::SubfieldDefinition& s, const iso8211::SubfieldValue& v) {
                row.catd[s.name] = v.text;
                if (s.name == "SLAT") row.south = v.real;
            });
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST(WorkCatalogue, TheCellAndItsSupportFiles)
{
    korvan::test::TempProgramFolder home;
    S63Manager manager(home.path());
    // The folder must exist before the catalogue is written. The last check of the test names a
    // missing one and gets an error.
    fs::create_directories(home / "work");
    manager.workFolder = (home / "work").string();
    S63_Cell cell;
    cell.fileName = "GB100001.000";
    cell.implementation = "BIN";
    cell.southLat = 54.1f;
    cell.westLon = 10.0f;
    cell.northLat = 54.2f;
    cell.eastLon = 10.5f;
    cell.crc = "1A2B3C4D";
    cell.comment = "VERSION=1.0,EDTN=5";

    ASSERT_EQ(manager.WriteWorkCatalogue({cell}, {}), kSuccess);
    EXPECT_EQ(ReadRows(home / "work/CATALOG.031").size(), 2u) << "the catalogue and the cell";

    const std::vector<S63_SupportFile> support = {{"/media/ENC_ROOT/GB/GB100001.TXT", "TXT", "00ABCDEF"},
                                                  {"/media/ENC_ROOT/GB/NOTE.HTM", "TXT", "12345678"}};
    // The second writing replaces the first catalogue. Were it appended, there would be 2 + 4 = 6
    // records and not 4.
    ASSERT_EQ(manager.WriteWorkCatalogue({cell}, support), kSuccess);
    const std::vector<CatalogueRow> rows = ReadRows(home / "work/CATALOG.031");
    ASSERT_EQ(rows.size(), 4u);
    const char* files[] = {"CATALOG.031", "GB100001.000", "GB100001.TXT", "NOTE.HTM"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The length is given because the bytes contain zeros, at which a plain literal would end.
        // Only the catalogue's record has 0 here, and the others share the value 1. The running
        // number is in RCID, from 1 to 4.
        EXPECT_EQ(rows[i].recordId, i == 0 ? std::string("\0\0", 2) : std::string("\1\0", 2));
        EXPECT_EQ(std::stol(rows[i].catd.at("RCID")), long(i + 1));
        // The support files were given with their full paths on the medium, but the record holds
        // the bare file name.
        EXPECT_EQ(rows[i].catd.at("FILE"), files[i]);
        EXPECT_EQ(rows[i].catd.at("VOLM"), "V01X01");
        EXPECT_EQ(rows[i].catd.at("RCNM"), "CD");
    }
    EXPECT_EQ(rows[0].catd.at("IMPL"), "ASC");
    EXPECT_EQ(rows[0].catd.at("COMT"), "Exchange Set Catalog file");
    EXPECT_EQ(rows[1].catd.at("CRCS"), "1A2B3C4D");
    EXPECT_EQ(rows[1].catd.at("COMT"), "VERSION=1.0,EDTN=5");
    // 54.1f widened to double is about 54.0999985, too far from the double 54.1 for
    // EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(rows[1].south, double(54.1f)) << "the stored single-precision value";
    EXPECT_EQ(rows[3].catd.at("CRCS"), "12345678");

    manager.workFolder = (home / "missing").string();
    EXPECT_EQ(manager.WriteWorkCatalogue({cell}, {}), kUnspecifiedError);
}

}  // namespace
}  // namespace korvan::chartimport
