// The lines of the contents lists and of the list of outdated S-57 cells, and the result texts.
#include <gtest/gtest.h>

#include "chartimport/ImportResults.h"
#include "chartimport/S57Records.h"
#include "platform/win/Com.h"

namespace korvan::chartimport {
namespace {

// Checks the text form of two record types, S57_VerifyData and S57_OutdatedEntry, by parsing a
// line, looking at the fields and formatting it again. A good line must survive this round trip
// unchanged. Bad lines are held to exact result codes, because a line that is too short, a
// malformed field and an impossible date are told apart. The last test covers the table that turns
// such codes into texts.
TEST(S57VerifyData, ALineParsesAndFormatsBackToItself)
{
    const std::string line = "GB100001;5;2;20240131;20240315;5;0;";
    S57_VerifyData cell;
    ASSERT_EQ(cell.Parse(line), kSuccess);
    EXPECT_EQ(cell.cellName, "GB100001");
    // The line has no field for the extension; after parsing it is that of a base cell.
    EXPECT_EQ(cell.extension, "000");
    EXPECT_EQ(cell.edition, 5);
    EXPECT_EQ(cell.update, 2);
    EXPECT_EQ(cell.issueDate, *win::EncodeOleDate({.year = 2024, .month = 1, .day = 31}));
    EXPECT_EQ(cell.updateDate, *win::EncodeOleDate({.year = 2024, .month = 3, .day = 15}));
    EXPECT_EQ(cell.baseEdition, 5);
    EXPECT_EQ(cell.baseUpdate, 0);
    EXPECT_EQ(cell.Format(), line);
}

TEST(S57VerifyData, UnsetDatesAreTheLastDayOf1899BothWays)
{
    S57_VerifyData cell;
    cell.cellName = "US4MD81M";
    cell.edition = 3;
    cell.update = cell.baseEdition = cell.baseUpdate = 0;
    // Formatted with both dates left unset, so the line shows how a missing date is written.
    const std::string line = cell.Format();
    EXPECT_EQ(line, "US4MD81M;3;0;18991231;18991231;0;0;");
    S57_VerifyData back;
    ASSERT_EQ(back.Parse(line), kSuccess);
    EXPECT_EQ(back.issueDate, kDateNotSet);
    EXPECT_EQ(back.updateDate, kDateNotSet);
    EXPECT_EQ(S57_VerifyData{}.Format(), "") << "no cell name";
}

TEST(S57VerifyData, MalformedLinesGiveTheirCodes)
{
    // A month of 13 fails the format check, but 30 February passes it and fails only when the date
    // is made, hence the other code. Fields after the eighth are ignored.
    const struct {
        const char* line;
        int32_t result;
    } cases[] = {
        {"GB100001;5;2;2024013;20240315;5;0;", kContentsListFormatError},   // seven-digit date
        {"GB100001;5;x;20240131;20240315;5;0;", kContentsListFormatError},  // update a letter
        {"GB100001;5;-2;20240131;20240315;5;0;", kContentsListFormatError},
        {";5;2;20240131;20240315;5;0;", kContentsListFormatError},
        {"GB100001;5;2;20241331;20240315;5;0;", kContentsListFormatError},  // month 13
        {"GB100001;5;2;20240230;20240315;5;0;", kExceptionOccurred},        // 30 February
        {"GB100001;5;2;20240131;20240315;5;", kContentsListFormatError},    // base update missing
        {"GB100001;5;2;20240131;20240315;5;z;", kContentsListFormatError},
        {"GB100001;5;2;202401", kInvalidArgument},  // 19 characters
        {"GB100001;5;2;20240131;20240315;5;0;extra;", kSuccess},
    };
    for (const auto& c : cases) {
        S57_VerifyData cell;
        EXPECT_EQ(cell.Parse(c.line), c.result) << c.line;
    }
}

TEST(S57OutdatedEntry, ParsesFormatsAndRefusesBadLines)
{
    S57_OutdatedEntry entry;
    ASSERT_EQ(entry.Parse("ENC_DB;GB100001;5;2;6;0;"), kSuccess);
    EXPECT_EQ(entry.databaseName, "ENC_DB");
    EXPECT_EQ(entry.cellName, "GB100001");
    EXPECT_EQ(entry.seenEdition, 6);
    EXPECT_EQ(entry.Format(), "ENC_DB;GB100001;5;2;6;0;");
    EXPECT_EQ(entry.Key(), "ENC_DBGB100001");

    // An empty name, a negative number, a missing field and a word for a number all give the same
    // code.
    for (const char* bad : {"ENC_DB;;5;2;6;0;", ";GB100001;5;2;6;0;", "ENC_DB;GB100001;5;2;-6;0;",
                            "ENC_DB;GB100001;5;2;6;", "ENC_DB;GB100001;5;two;6;0;"})
        EXPECT_EQ(S57_OutdatedEntry{}.Parse(bad), kOutdatedListFormatError) << bad;
    // Too short to be a line at all, so it is refused as an argument before its fields are
    // examined.
    EXPECT_EQ(S57_OutdatedEntry{}.Parse("A;B;1;2;3"), kInvalidArgument);
    EXPECT_EQ(S57_OutdatedEntry{}.Format(), "");
}

TEST(ImportResults, TextsOfTheTableAndUnknownOtherwise)
{
    EXPECT_EQ(GetS63ResultText(kOutdatedListFormatError), "Format error loading list of S57 outdated charts.");
    EXPECT_EQ(GetS63ResultText(kSkipped), "Skipped");
    // Two codes may share one text, so a text cannot be turned back into its code.
    EXPECT_EQ(GetS63ResultText(-28), GetS63ResultText(-46));
    EXPECT_EQ(GetS63ResultText(2), "Unknown");
    EXPECT_EQ(GetS63ResultText(5), "Unknown");
}

}  // namespace
}  // namespace korvan::chartimport
