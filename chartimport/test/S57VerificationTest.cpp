// The sequence rules between the installed S-57 cell and a new base cell, re-issue or update,
// and their texts.
#include <gtest/gtest.h>

#include <optional>

#include "chartimport/S63Manager.h"
#include "chartimport/text/TextFields.h"
#include "chartimport/verify/S57Verification.h"

namespace korvan::chartimport {
namespace {

// Feeds pairs of cell records, the installed one and the new one, to
// S63Manager::VerifyCellSequence and compares the result code. Cell builds the records from plain
// numbers, with Day turning yyyymmdd into a date. No files or database are involved, as the
// function is static and sees only the two records and a flag. Dates must be real calendar days,
// because Day dereferences the result unchecked: 20200110 splits into 2020, 1 and 10.
double Day(int32_t yyyymmdd)
{
    return *CalendarDate(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
}

// A cell record: name, extension, edition, update, issue date and update application date
// (0: none); the base cell numbers of an installed cell follow its own.
S57_VerifyData Cell(const char* name, const char* extension, int32_t edition, int32_t update, int32_t issued,
                    int32_t applied, int32_t baseEdition = -1, int32_t baseUpdate = -1)
{
    S57_VerifyData cell;
    cell.cellName = name;
    cell.extension = extension;
    cell.edition = edition;
    cell.update = update;
    cell.issueDate = issued ? Day(issued) : kDateNotSet;
    cell.updateDate = applied ? Day(applied) : kDateNotSet;
    // A negative value means "same as the cell's own number". Zero cannot serve for that, because
    // 0 is a valid base update: the installed cell `updated` stands at update 2 on a base of
    // update 0.
    cell.baseEdition = baseEdition < 0 ? edition : baseEdition;
    cell.baseUpdate = baseUpdate < 0 ? update : baseUpdate;
    return cell;
}

TEST(S57Verification, SequenceRules)
{
    // Installed: edition 4 as base cell (update 0), then updates 1 and 2.
    const S57_VerifyData base = Cell("GB100001", "000", 4, 0, 20200110, 20200110);
    const S57_VerifyData updated = Cell("GB100001", "002", 4, 2, 20200301, 0, 4, 0);
    // A re-issue is a base cell, extension 000, that already contains updates, here up to 5. Its
    // base update is therefore 5 as well, and a re-issue at update 3 is older.
    const S57_VerifyData reissued = Cell("GB100001", "000", 4, 5, 20200601, 20200601, 4, 5);
    // An update must follow the installed cell by exactly one: with update 0 present, 1 is
    // accepted and 2 is out of sequence. The extension is checked too: 003 after 001 fails
    // although the update number 2 fits. An update needs an issue date and must have no
    // application date, while a base cell needs both.
    const struct {
        const char* what;
        std::optional<S57_VerifyData> present;
        S57_VerifyData next;
        int32_t result;
    } cases[] = {
        {"first base cell", std::nullopt, base, kVerifySuccess},
        {"new edition", base, Cell("GB100001", "000", 5, 0, 20210101, 20210101), kVerifySuccess},
        {"older edition", base, Cell("GB100001", "000", 3, 0, 20190101, 20190101), kAlreadyNewerEditionLoaded},
        {"base without UADT", std::nullopt, Cell("GB100001", "000", 4, 0, 20200110, 0), kS58ImproperUsage},
        {"base of edition 0", std::nullopt, Cell("GB100001", "000", 0, 0, 20200110, 20200110), kS58ImproperUsage},
        {"ISDT before UADT", std::nullopt, Cell("GB100001", "000", 4, 0, 20200101, 20200110), kS58ImproperUsage},
        {"re-issue", updated, Cell("GB100001", "000", 4, 2, 20200401, 20200401), kVerifySuccess},
        {"re-issue older than installed re-issue", reissued, Cell("GB100001", "000", 4, 3, 20200401, 20200401),
         kAlreadyNewerUpdateLoaded},
        {"re-issue of another name", base, Cell("GB100002", "000", 4, 1, 20200401, 20200401), kS58NamesDiffer},
        {"next update", base, Cell("GB100001", "001", 4, 1, 20200201, 0), kVerifySuccess},
        {"update after update", updated, Cell("GB100001", "003", 4, 3, 20200401, 0), kVerifySuccess},
        {"missing update", base, Cell("GB100001", "002", 4, 2, 20200201, 0), kS58UpdateOutOfSequence},
        {"extension out of sequence", Cell("GB100001", "001", 4, 1, 20200201, 0), Cell("GB100001", "003", 4, 2, 20200301, 0),
         kS58ExtensionOutOfSequence},
        {"repeated update", updated, Cell("GB100001", "002", 4, 2, 20200301, 0), kAlreadyNewerUpdateLoaded},
        {"update of an older edition", base, Cell("GB100001", "001", 3, 1, 20200201, 0), kAlreadyNewerEditionLoaded},
        {"update of a newer edition", base, Cell("GB100001", "001", 5, 1, 20200201, 0), kS58UpdateEditionOutOfSequence},
        {"update with UADT", base, Cell("GB100001", "001", 4, 1, 20200201, 20200201), kS58ImproperUsage},
        {"update issued before the base", base, Cell("GB100001", "001", 4, 1, 20200105, 0), kS58ImproperUsage},
        {"update without base", std::nullopt, Cell("GB100001", "001", 4, 1, 20200201, 0), kS58ExtensionOutOfSequence},
        {"same base twice", base, base, kLoadedPreviously},
        {"new cell without ISDT", base, Cell("GB100001", "001", 4, 1, 0, 0), kVerifyNewCellMissing},
        {"installed cell without ISDT", Cell("GB100001", "000", 4, 0, 0, 20200110),
         Cell("GB100001", "001", 4, 1, 20200201, 0), kVerifyPresentCellMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty `present` becomes a null pointer, which is how the function is told that no
        // cell is installed. The call is repeated for the message, so a failure shows the text of
        // the code.
        EXPECT_EQ(S63Manager::VerifyCellSequence(c.present ? &*c.present : nullptr, &c.next, false), c.result)
            << GetS57VerifyResultText(S63Manager::VerifyCellSequence(c.present ? &*c.present : nullptr, &c.next, false));
    }
    EXPECT_EQ(S63Manager::VerifyCellSequence(&base, nullptr, false), kVerifyInvalidArgument);
    // The same dates as in the row "ISDT before UADT", which is refused with kS58ImproperUsage.
    // Only the third argument differs, so it alone turns the order check off.
    const S57_VerifyData early = Cell("GB100001", "000", 4, 0, 20200101, 20200110);
    EXPECT_EQ(S63Manager::VerifyCellSequence(nullptr, &early, true), kVerifySuccess) << "date order skipped";
}

TEST(S57Verification, SingleRecordUpdatesAnswerBeforeTheRules)
{
    // Edition 0 and no dates would not pass as an ordinary update. The singleRecord flag makes the
    // function answer before those checks, and even without an installed cell.
    S57_VerifyData cancellation = Cell("GB100001", "003", 0, 3, 0, 0);
    cancellation.singleRecord = true;
    EXPECT_EQ(S63Manager::VerifyCellSequence(nullptr, &cancellation, false), kVerifyCancellation);
    const S57_VerifyData base = Cell("GB100001", "000", 4, 0, 20200110, 20200110);
    // Also a single record, but with edition 5 above the installed 4 and update 0: it announces a
    // new edition and does not cancel the cell.
    S57_VerifyData announcing = Cell("GB100001", "003", 5, 0, 0, 0);
    announcing.singleRecord = true;
    EXPECT_EQ(S63Manager::VerifyCellSequence(&base, &announcing, false), kVerifyNewEdition);
}

TEST(S57Verification, Texts)
{
    EXPECT_EQ(GetS57VerifyResultText(kS58UpdateOutOfSequence), "[S58-1001] Update number is out of sequence");
    EXPECT_EQ(GetS57VerifyResultText(kS58UpdateEditionOutOfSequence),
              "[S58-1003] Update edition number is out of sequence. A newer edition of this ENC is available.");
    EXPECT_EQ(GetS57VerifyResultText(kAlreadyNewerEditionLoaded), "A more recent cell has already been loaded");
    EXPECT_EQ(GetS57VerifyResultText(kLoadedPreviously), "The data set has been loaded previously");
    // A code without an entry still gets a text, so callers can print the result for any value.
    EXPECT_EQ(GetS57VerifyResultText(-7), "Uknown error");
    // Separates "nothing new to load" from real sequence errors such as differing names.
    EXPECT_TRUE(IsAlreadyLoaded(kLoadedPreviously));
    EXPECT_FALSE(IsAlreadyLoaded(kS58NamesDiffer));
}

}  // namespace
}  // namespace korvan::chartimport
