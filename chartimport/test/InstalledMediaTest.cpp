// bases.dat, STATUS.LST and the check of the bases an update requires.
#include <gtest/gtest.h>

#include "chartimport/ImportResults.h"
#include "chartimport/bases/S63BaseListing.h"
#include "platform/win/Com.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

double Day(int year, int month, int day) { return *win::EncodeOleDate({.year = year, .month = month, .day = day}); }

TEST(BaseEntry, KeysAndValidity)
{
    S63_BaseEntry entry{"XY", "SETNAME-1", Day(2014, 3, 6), "B", 12, ""};
    EXPECT_EQ(entry.GetKey(), "XYB12");
    EXPECT_TRUE(entry.IsValid());
    // A key has room for two code characters, a type and two digits. Number 100, number -1, the
    // one-letter code and the empty type do not fit, and all give the same placeholder key.
    for (const auto& [code, type, number] : {std::tuple{"XY", "B", 100}, {"XY", "B", -1}, {"X", "B", 1}, {"XY", "", 1}})
        EXPECT_EQ((S63_BaseEntry{code, "SETNAME-1", 0, type, number, ""}.GetKey()), "??B00") << code << type << number;
    // Only the first two characters of the code enter the key, and the number is padded: XYZ, M
    // and 7 give XYM07.
    EXPECT_EQ((S63_BaseEntry{"XYZ", "SETNAME-1", 0, "M", 7, ""}.GetKey()), "XYM07");
    EXPECT_FALSE((S63_BaseEntry{"XY", "SETNAME-1", 0, "U", 1, ""}.IsValid())) << "an update is never installed";
    // Validity also covers the name and the number: the six-character SHORT6 fails where the
    // nine-character SETNAME-1 passes, and number 0 fails too.
    EXPECT_FALSE((S63_BaseEntry{"XY", "SHORT6", 0, "B", 1, ""}.IsValid()));
    EXPECT_FALSE((S63_BaseEntry{"XY", "SETNAME-1", 0, "B", 0, ""}.IsValid()));
    // The number is written as 1, without the padding it has in the key.
    EXPECT_EQ((S63_BaseEntry{"XY", "SETNAME-1", Day(2014, 3, 6), "M", 1, ""}.Format()), "XY,SETNAME-1,20140306,M,1");
}

TEST(BaseListing, BasesDatLinesAndTheirFailures)
{
    korvan::test::TempProgramFolder home;
    const struct {
        const char* content;
        // The code tells the kind of damage: a line that is too short gives kInvalidArgument, a
        // bad field such as month 13 gives kInstalledBasesError, and February 31, with each part
        // in range but no such day, gives kExceptionOccurred.
        int32_t result;
        size_t records;
    } cases[] = {
        {"XY,SETNAME-1,20140306,M,1\r\nXY,OTHER-22,20140307,B,2\r\n", kSuccess, 2},
        {"XY,SETNAME-1,20140306,M,1\nXY,LATER-NAME,20150101,M,1\n", kSuccess, 1},  // one key, the later line
        {"XY,SHORT6,20140306,B,12\r", kSuccess, 1},      // loaded, though not valid for Add
        {"XY,SHRT,20140306,B,12\r\n", kInvalidArgument, 0},  // 22 characters
        {"XY,SETNAME-1,20140306,U,1\r\n", kInstalledBasesError, 0},
        {"XY,SETNAME-1,20140231,B,1\r\n", kExceptionOccurred, 0},
        {"XY,SETNAME-1,20141306,B,1\r\n", kInstalledBasesError, 0},
        {"XY,SETNAME-1,00000306,B,1\r\n", kInstalledBasesError, 0},
        {"XY,SETNAME-1,20140306,B,x\r\n", kInstalledBasesError, 0},
        {"XY,SETNAME-1,20140306,B\r\n", kInstalledBasesError, 0},
        {"XY,SETNAME-1,20140306,B,1\r\nXY,BAD\r\nXY,SETNAME-2,20140306,B,2\r\n", kInvalidArgument, 1},
        {"", kSuccess, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        S63_BaseListing listing;
        // This record must be gone after every case, which shows that Load empties the listing
        // before reading, even when the first line then fails.
        listing.entries["old"] = {};
        EXPECT_EQ(listing.Load(home.write("S63SYS/bases.dat", c.content)), c.result);
        // Reading stops at the bad line: with XY,BAD in the middle, the record before it stays and
        // the good line after it is never reached.
        EXPECT_EQ(listing.entries.size(), c.records);
    }
    S63_BaseListing listing;
    // Picks its case by position, so a row inserted above it in the table would change what is
    // tested here.
    ASSERT_EQ(listing.Load(home.write("S63SYS/bases.dat", cases[1].content)), kSuccess);
    EXPECT_EQ(listing.Get("XYM01").exchangeSetName, "LATER-NAME");
    EXPECT_EQ(listing.Get("none").entryType, "B") << "a default record";
    listing.entries["stays"] = {};
    EXPECT_EQ(listing.Load(home / "S63SYS" / "missing.dat"), kInvalidArgument);
    // XYM01 and "stays" make two, so asking for an unknown key added no record either. A file that
    // is missing leaves the map alone, while one with bad content has already emptied it.
    EXPECT_EQ(listing.entries.size(), 2u) << "unchanged";
}

TEST(BaseListing, SavedAtomicallyInKeyOrder)
{
    korvan::test::TempProgramFolder home;
    S63_BaseListing listing;
    EXPECT_TRUE(listing.Add({"XY", "SETNAME-2", Day(2014, 3, 7), "M", 2, ""}));
    // Added after XY but expected first in the file, and its description must not appear there.
    EXPECT_TRUE(listing.Add({"AB", "SETNAME-1", Day(2014, 3, 6), "B", 1, "not stored"}));
    EXPECT_FALSE(listing.Add({"AB", "SETNAME-1", Day(2014, 3, 6), "U", 3, ""}));
    const fs::path file = home / "S63SYS" / "bases.dat";
    // Save does not create the folder; a missing one gives kWriteFailed, as checked further down.
    fs::create_directories(file.parent_path());
    ASSERT_EQ(listing.Save(file), kSuccess);
    EXPECT_EQ(korvan::test::readFile(file), "AB,SETNAME-1,20140306,B,1\r\nXY,SETNAME-2,20140307,M,2\r\n");
    S63_BaseListing back;
    ASSERT_EQ(back.Load(file), kSuccess);
    EXPECT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.CountByCode("XY"), 1);
    // Codes are compared with regard to case.
    EXPECT_EQ(back.CountByCode("xy"), 0);
    EXPECT_EQ(S63_BaseListing{}.CountByCode("XY"), 0);

    // Saving an empty listing is a success and replaces the old content with an empty file.
    ASSERT_EQ(S63_BaseListing{}.Save(file), kSuccess);
    EXPECT_EQ(korvan::test::readFile(file), "");
    // A write that cannot be made leaves the old file as it was.
    ASSERT_EQ(listing.Save(file), kSuccess);
    EXPECT_EQ(S63_BaseListing{}.Save(home / "no-such-folder" / "bases.dat"), kWriteFailed);
    fs::create_directories(home / "S63SYS" / "bases.dat.tmp");  // the temporary file cannot be made
    EXPECT_EQ(S63_BaseListing{}.Save(file), kWriteFailed);
    // The failed saves were made with an empty listing, so the two old lines would be gone if
    // either had touched the file.
    EXPECT_EQ(korvan::test::readFile(file), "AB,SETNAME-1,20140306,B,1\r\nXY,SETNAME-2,20140307,M,2\r\n");
}

// The header is read by position. The refused variant with two leading spaces has the same 30
// characters and the same parts, only shifted. The word UPDATE may be in lower case.
constexpr const char* kStatusHeader = "GBWEEK12-09 UPDATE    20240301";

TEST(StatusList, HeadersAndEntryLines)
{
    korvan::test::TempProgramFolder home;
    const struct {
        std::string content;
        // Beyond a good header, at least one entry is needed. An impossible day gives
        // kStatusListInvalid here, not the kExceptionOccurred of bases.dat.
        int32_t result;
        size_t records;
    } cases[] = {
        {std::string(kStatusHeader) + "\nB1,GB,WEEK10_09,'Base media 1',20240101\r\nM2,GB,MEDIA-01,Plain text,20240102\n",
         kSuccess, 2},
        {"GBWEEK12-09 update    20240301\nB1,GB,WEEK10-09,'Base 1',20240101\n", kSuccess, 1},
        {"  GBWEEK12-09 UPDATE  20240301\nB1,GB,WEEK10-09,'Base 1',20240101\n", kStatusListInvalid, 0},
        {"GBWEEK12-09 BASE      20240301\nB1,GB,WEEK10-09,'Base 1',20240101\n", kStatusListInvalid, 0},
        {std::string(kStatusHeader) + "\n", kStatusListInvalid, 0},
        {std::string(kStatusHeader) + "\nU1,GB,WEEK10-09,'Base 1',20240101\n", kStatusListInvalid, 0},
        {std::string(kStatusHeader) + "\nB0,GB,WEEK10-09,'Base 1',20240101\n", kStatusListInvalid, 0},
        {std::string(kStatusHeader) + "\nB1,GBX,WEEK10-09,'Base 1',20240101\n", kStatusListInvalid, 0},
        {std::string(kStatusHeader) + "\nB1,GB,WEEK10-09-AB,'Base 1',20240101\n", kStatusListInvalid, 0},
        {std::string(kStatusHeader) + "\nB1,GB,WEEK10-09,'Base 1',20240230\n", kStatusListInvalid, 0},
        {std::string(kStatusHeader) + "\nB1,GB,WEEK10-09,'Base 1',20240101\n\nB2,GB,WEEK11-09,'Base 2',20240101\n",
         kStatusListInvalid, 1},
        {std::string(kStatusHeader) + "\nB1,GB,WEEK10-09,'Base 1',20240101\nB1,GB,WEEK10-10,'Again',20240201\n",
         kSuccess, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        S63_BaseListing listing;
        EXPECT_EQ(listing.ReadStatusList(home.write("INFO/STATUS.LST", c.content)), c.result);
        EXPECT_EQ(listing.entries.size(), c.records);
        // The blank-line case keeps one record and is still not loaded, so callers must go by the
        // flag and not by the number of entries.
        EXPECT_EQ(listing.loaded, c.result == kSuccess);
    }
    S63_BaseListing listing;
    ASSERT_EQ(listing.ReadStatusList(home.write("INFO/STATUS.LST", cases[0].content)), kSuccess);
    const S63_BaseEntry base = listing.Get("GBB01");
    // The file says WEEK10_09: the underscore is turned into a hyphen, so the name can match the
    // form used in bases.dat.
    EXPECT_EQ(base.exchangeSetName, "WEEK10-09");
    // The enclosing apostrophes are dropped; a description without them is taken as it stands.
    EXPECT_EQ(base.description, "Base media 1");
    EXPECT_EQ(base.issueDate, Day(2024, 1, 1));
    EXPECT_EQ(listing.Get("GBM02").description, "Plain text");
    ASSERT_EQ(listing.ReadStatusList(home.write("INFO/STATUS.LST", cases[11].content)), kSuccess);
    EXPECT_EQ(listing.Get("GBB01").description, "Again") << "the later line wins";

    // A missing status list is reported as skipped, whereas Load calls a missing bases.dat an
    // invalid argument.
    EXPECT_EQ(listing.ReadStatusList(home / "INFO" / "MISSING.LST"), kSkipped);
    EXPECT_EQ(listing.entries.size(), 1u) << "a missing list leaves the listing";
    EXPECT_EQ(listing.ReadStatusList(""), kInvalidArgument);
    S63_BaseEntry entry;
    EXPECT_EQ(entry.ParseStatusLine("B1,GB,WEEK1,'x',2024010"), kInvalidArgument) << "24 characters";
    EXPECT_EQ(entry.ParseStatusLine("B1,GB,WEEK10-09,Base, one,20240101"), kStatusListInvalid)
        << "a comma in a description without apostrophes cuts it";
}

TEST(BaseListing, RequiredBasesAgainstTheInstalledOnes)
{
    S63_BaseListing installed;
    installed.Add({"GB", "WEEK10-09", Day(2024, 1, 1), "B", 1, ""});
    installed.Add({"GB", "MEDIA-OLD", Day(2023, 1, 1), "M", 2, ""});
    S63_BaseListing required;
    // The old text must vanish even when nothing is required, so callers may reuse the vector.
    std::vector<std::string> missing{"stale"};
    EXPECT_TRUE(installed.CheckRequired(required, missing, {"B1"})) << "a list never read requires nothing";
    EXPECT_TRUE(missing.empty());

    // B1 passes on its name alone, although the required date is later than the installed one.
    required.entries["GBB01"] = {"GB", "WEEK10-09", Day(2024, 6, 1), "B", 1, "same name, later date"};
    // M2 passes on its date: the installed base has another name, but its 2023 date is not older
    // than the required 2022.
    required.entries["GBM02"] = {"GB", "MEDIA-NEW", Day(2022, 1, 1), "M", 2, "earlier date, other name"};
    required.entries["GBB03"] = {"GB", "WEEK11-09", Day(2024, 1, 1), "B", 3, "not installed"};
    required.entries["GBM04"] = {"GB", "MEDIA-4", Day(2024, 1, 1), "M", 4, "not installed, not asked for"};
    // Set by hand because the entries were put straight into the map, without ReadStatusList.
    required.loaded = true;
    // Bases are asked for by type and unpadded number, so B1 stands for the entry GBB01. Only B3
    // is missing, and it is reported by its description; M4 is absent too but was not asked for.
    EXPECT_FALSE(installed.CheckRequired(required, missing, {"B1", "M2", "B3"}));
    EXPECT_EQ(missing, (std::vector<std::string>{"not installed"}));
    installed.Add({"GB", "WEEK11-09", Day(2024, 1, 1), "B", 3, ""});
    EXPECT_TRUE(installed.CheckRequired(required, missing, {"B1", "M2", "B3"}));
}

}  // namespace
}  // namespace korvan::chartimport
