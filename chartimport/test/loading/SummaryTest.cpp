// The summary of a load from the database's cells and the two file lists.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "chartimport/loading/ChartLoadThread.h"
#include "platform/win/Com.h"

namespace korvan::chartimport {
namespace {

using Lines = std::vector<std::string>;

// Calls BuildSummary with hand-made cells and file lists and compares the complete list of lines,
// so order, blank lines and rules are fixed along with the wording. No medium, log or database
// takes part. The Summary helper passes a callback that turns an agency code such as 540 into
// "Agency 540", which makes the authority headings predictable.
const std::string kRule(73, '-');

S57_VerifyData Cell(int32_t edition, int32_t update, int agency)
{
    S57_VerifyData cell;
    cell.edition = edition;
    cell.update = update;
    cell.producingAgency = agency;
    // The two dates differ so that the output shows which one was used: with update 2 the summary
    // prints 02.04.2024, with update 0 it prints 01.03.2024.
    cell.issueDate = *win::EncodeOleDate({2024, 3, 1, 0, 0, 0, 0});
    cell.updateDate = *win::EncodeOleDate({2024, 4, 2, 0, 0, 0, 0});
    return cell;
}

Lines Summary(const std::map<std::string, S57_VerifyData>& db, const Lines& loaded, const Lines& failed)
{
    Lines lines;
    ChartLoadThread::BuildSummary(db, loaded, failed, lines, [](uint32_t code) { return "Agency " + std::to_string(code); });
    return lines;
}

TEST(ImportSummary, NothingLoadedNothingFailed)
{
    EXPECT_EQ(Summary({}, {}, {}), (Lines{kRule, "SUMMARY", "", "No changes to SENC.", ""}));
}

TEST(ImportSummary, CellsByAuthorityWithdrawnAndNotLoaded)
{
    // GB100002 is in the database but in neither file list, so the summary must not mention it.
    const std::map<std::string, S57_VerifyData> db = {
        {"GB100001", Cell(3, 2, 540)}, {"US200001", Cell(1, 0, 550)}, {"GB100002", Cell(2, 0, 540)}};
    // GB300009 was loaded but is not in the database, so it counts as withdrawn; FR000001 failed
    // and is not there either, so it is "Not present in SENC".
    const Lines lines = Summary(db, {"GB100001.000", "GB100001.001", "US200001.000", "GB300009.001"},
                                {"GB100001.002", "FR000001.000"});
    // Files of one cell share a line ("000,001"), and the failed cells come sorted by name, FR
    // before GB, though they were passed the other way round.
    EXPECT_EQ(lines, (Lines{
                         kRule, "SUMMARY", "",
                         "Issuing authority: Agency 540",
                         "Cell: GB100001  (Edition 3, Update 2, Issue date 02.04.2024) Cells files loaded: 000,001", "",
                         "Issuing authority: Agency 550",
                         "Cell: US200001  (Edition 1, Update 0, Issue date 01.03.2024) Cells files loaded: 000", "",
                         "The following cells have been withdrawn and are no longer available for display:",
                         "GB300009", "",
                         "WARNING! The cell files listed below were NOT LOADED. Review logs for details.", kRule,
                         "Cell: FR000001 (Not present in SENC) Cell files NOT LOADED: 000",
                         "Cell: GB100001  (Edition 3, Update 2, Issue date 02.04.2024) Cells files NOT LOADED: 002",
                         kRule, "WARNING! The cell files listed above were NOT LOADED. Review logs for details."}));
}

TEST(ImportSummary, EightWithdrawnCellsFillALine)
{
    Lines loaded;
    // Nine names are one more than a line takes, so XX000009 must wrap. The single digit keeps the
    // names equally long.
    for (int i = 1; i <= 9; ++i) loaded.push_back("XX00000" + std::to_string(i) + ".000");
    // The unrelated YY000001 keeps the database from being empty and gets no line.
    const Lines lines = Summary({{"YY000001", Cell(1, 0, 1)}}, loaded, {});
    EXPECT_EQ(lines, (Lines{kRule, "SUMMARY", "",
                            "The following cells have been withdrawn and are no longer available for display:",
                            "XX000001, XX000002, XX000003, XX000004, XX000005, XX000006, XX000007, XX000008",
                            "XX000009"}));
}

TEST(ImportSummary, AFileWithoutExtensionIsWithdrawnWithoutALine)
{
    // The database does hold GB100001, yet a loaded name without an extension gets no "files
    // loaded" line and is listed as withdrawn.
    const Lines lines = Summary({{"GB100001", Cell(1, 0, 1)}}, {"GB100001"}, {});
    EXPECT_EQ(lines, (Lines{kRule, "SUMMARY", "",
                            "The following cells have been withdrawn and are no longer available for display:", "GB100001"}));
}

}  // namespace
}  // namespace korvan::chartimport
