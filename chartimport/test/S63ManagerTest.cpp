// The import manager's list of outdated S-57 cells, read from the program's S63SYS folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

// Each test fills a temporary program folder, starts an S63Manager on it and checks the result
// codes together with the state the manager then reports. The outdated list is read by Initialize,
// or by LoadS57OutdatedList alone, and is asked through IsCellOutdated. The verifier test starts
// two managers on one folder, so that only what lies on disk passes from the first to the second.
constexpr const char* kList = "S63SYS/S57 outdated.csv";

TEST(S63Manager, TheListNamesOutdatedCellsByDatabaseAndCell)
{
    test::TempProgramFolder home;
    // A row closes each of its six fields with a semicolon. Lines end with CR LF here and with LF
    // alone in the next test, and both are read.
    home.write(kList, "DBName;Cellname;EDTN;UPDN;Seen EDTN;Seen UPDN;\r\n(S57-noaa);US4MD81M;3;0;4;0;\r\n"
                      "(S57-other);US5AB12M;1;2;1;3;\r\n");
    S63Manager manager(home.path());
    EXPECT_EQ(manager.Initialize(), kSuccess);
    EXPECT_EQ(manager.S57Outdated()->size(), 2u);
    EXPECT_TRUE(manager.IsCellOutdated("(S57-noaa)", "US4MD81M"));
    EXPECT_TRUE(manager.IsCellOutdated("(S57-other)", "US5AB12M"));
    EXPECT_FALSE(manager.IsCellOutdated("(S57-other)", "US4MD81M")) << "another database";
    EXPECT_FALSE(manager.IsCellOutdated("(S57-noaa)", ""));
    EXPECT_FALSE(manager.IsCellOutdated("", "US4MD81M"));
}

TEST(S63Manager, AMissingListIsSkippedAndABadOneRefused)
{
    test::TempProgramFolder home;
    S63Manager manager(home.path());
    EXPECT_EQ(manager.Initialize(), kSystemFilesNotFound) << "no S63SYS folder";
    std::filesystem::create_directory(home / "S63SYS");
    EXPECT_EQ(manager.LoadS57OutdatedList(), kSkipped);
    EXPECT_EQ(manager.Initialize(), kSuccess) << "no list is no failure";
    EXPECT_TRUE(std::filesystem::exists(home / "S63SYS/bases.dat")) << "made empty";

    std::filesystem::remove_all(home / "S63SYS");
    // This header has five names and lacks Seen UPDN, while the row below it is complete, so the
    // refusal comes from the header.
    home.write("s63sys/s57 OUTDATED.csv", "DBName;Cellname;EDTN;UPDN;Seen EDTN;\n(S57-noaa);US4MD81M;3;0;4;0;\n");
    EXPECT_EQ(manager.Initialize(), kOutdatedListFormatError) << "found without regard to case; header refused";
    EXPECT_TRUE(manager.S57Outdated()->empty());

    // A bad row ends the reading; the rows before it stay listed.
    home.write("s63sys/s57 OUTDATED.csv", "DBName;Cellname;EDTN;UPDN;Seen EDTN;Seen UPDN;\n(S57-noaa);US4MD81M;3;0;4;0;\n"
                                          "(S57-noaa);;3;0;4;0;\n(S57-noaa);US5MD11M;3;0;4;0;\n");
    // The second row has an empty cell name and fails the load, so the third row is never listed.
    EXPECT_EQ(manager.LoadS57OutdatedList(), kOutdatedListFormatError);
    EXPECT_TRUE(manager.IsCellOutdated("(S57-noaa)", "US4MD81M"));
    EXPECT_FALSE(manager.IsCellOutdated("(S57-noaa)", "US5MD11M"));
}

TEST(S63Manager, SimpleDatChoosesTheSimpleVerifierOnAFirstStartOnly)
{
    test::TempProgramFolder home;
    // The file is empty: its presence counts, not its content.
    home.write("S63SYS/simple.dat", "");
    S63Manager manager(home.path());
    EXPECT_FALSE(manager.IsSimpleVerifierActive());
    ASSERT_EQ(manager.Initialize(), kSuccess);
    EXPECT_TRUE(manager.IsSimpleVerifierActive()) << "first start with simple.dat";
    EXPECT_TRUE(manager.SetFullVerification(false));
    // This stands for the next program start. simple.dat still lies in the folder and would turn
    // the simple verifier on again if the stored choice did not win.
    S63Manager next(home.path());
    ASSERT_EQ(next.Initialize(), kSuccess);
    EXPECT_FALSE(next.IsSimpleVerifierActive()) << "the operator's stored choice stands";
    EXPECT_TRUE(std::filesystem::exists(home / "S63SYS/simple.dat")) << "no program file is replaced";
}

}  // namespace
}  // namespace korvan::chartimport
