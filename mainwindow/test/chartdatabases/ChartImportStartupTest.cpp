// The chart import engines through the program's start-up on the NOAA cell: the chart loading
// set-up loads the certificates, the installed media and the list of outdated S-57 cells from
// the program's S63SYS folder and connects the S-57 importer, and the chart legend's check
// raises "Chart information not up-to-date" for a listed cell on the chart. A corrupt file is
// logged and the program runs on.

#include <gtest/gtest.h>

#include <QPixmap>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "chartimport/S63Manager.h"
#include "chartimport/files/FileCrc32.h"
#include "chartimport/importer/S57Importer.h"
#include "chartmanager/Noticemanager.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/TrustedAdministrator.h"
#include "overlay/OverlayPainter.h"
#include "tests/TestSupport.h"
#include "tools/s63gen/ExchangeSet.h"

namespace korvan::mainwindow {
namespace {

constexpr const char* kOutdatedList = "S63SYS/S57 outdated.csv";

// Each test writes its files into S63SYS first and starts the program afterwards, because the
// start-up is what reads them.
class ChartImportStartupTest : public test::NoaaChartStartupTest {
protected:
    ChartImportStartupTest() { programsOwnStartup = true; }
    // NoticeStates is global and outlives the form, so a flag raised by one test would otherwise
    // still be set in the next.
    ~ChartImportStartupTest() override { chartmanager::NoticeStates = chartmanager::SrnNoticeStates{}; }

    void WriteList(const std::string& text)
    {
        std::filesystem::create_directories(home().path() / "S63SYS");
        // Binary mode keeps the line ends as the test gives them; text mode on Windows would turn
        // each "\n" into "\r\n".
        std::ofstream(home().path() / kOutdatedList, std::ios::binary) << text;
    }

    // The scheme administrator's certificate installed and trusted, one installed base medium.
    void PrepareSystemFolder(const std::string& basesDat)
    {
        test::InstallTrustedAdministrator(home().path(), s63gen::WriteTestAuthority(home().path() / "authority"));
        // An ofstream creates no folders, so S63SYS must exist by this point, also in the test
        // that does not call WriteList.
        std::ofstream(home().path() / "S63SYS/bases.dat", std::ios::binary) << basesDat;
    }

    // A notice can be in the list without being shown, so both its id and its shown flag count.
    // Call it after RepaintChart, as the tests check the notice only once the chart has been
    // repainted.
    bool ChartInfoNoticeShown() const
    {
        const auto& notices = chartmanager::GlobalNoticeManager.notices;
        return std::any_of(notices.begin(), notices.end(), [](const chartmanager::SrnNotice& n) {
            return n.id == chartmanager::kNoticeChartInfoNotUpToDate && n.shown;
        });
    }
};

TEST_F(ChartImportStartupTest, AListedCellOnTheChartRaisesTheIndication)
{
    // The row gives edition 3, update 0 for the cell and edition 4, update 0 as seen, so a newer
    // edition is known.
    WriteList("DBName;Cellname;EDTN;UPDN;Seen EDTN;Seen UPDN;\r\n(S57-noaa);US4MD81M;3;0;4;0;\r\n");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    // The view change sets the state flags, and the repaint below is followed by the check of the
    // notice itself; the two steps are checked separately.
    form->ChartViewChanged();
    EXPECT_TRUE(chartmanager::NoticeStates.ChartInfoNotUpToDate);
    EXPECT_FALSE(chartmanager::NoticeStates.EncNotUpToDate) << "no S-63 cell installed";
    form->RepaintChart();
    EXPECT_TRUE(ChartInfoNoticeShown());
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG"))
        form->OverlayPainter_->ChartImage().save(QString(keep) + "/OutdatedCellIndication.png");
}

TEST_F(ChartImportStartupTest, ABadHeaderIsLoggedAndFlagsNothing)
{
    // The header lacks the two "Seen" columns, while the row names the same cell as the valid
    // list. A flag raised here would mean that rows were used despite the bad header.
    WriteList("DBName;Cellname;EDTN;UPDN;\n(S57-noaa);US4MD81M;3;0;4;0;\n");
    ::testing::internal::CaptureStderr();
    const bool started = StartOnTheNoaaCell();
    // The capture ends before the possible skip: GoogleTest allows one stderr capturer at a time,
    // so returning with it active would break the next test that captures.
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (!started) GTEST_SKIP() << "no shared data";
    EXPECT_NE(log.find("Chart Loader Error: Format error loading list of S57 outdated charts."), std::string::npos) << log;
    form->ChartViewChanged();
    EXPECT_FALSE(chartmanager::NoticeStates.ChartInfoNotUpToDate);
    form->RepaintChart();
    EXPECT_FALSE(ChartInfoNoticeShown());
}

TEST_F(ChartImportStartupTest, APreparedSystemFolderIsHeldByTheEngines)
{
    WriteList("DBName;Cellname;EDTN;UPDN;Seen EDTN;Seen UPDN;\r\n(S57-noaa);US4MD81M;3;0;4;0;\r\n");
    PrepareSystemFolder("XY,SETNAME-1,20140306,M,1\r\n");
    ::testing::internal::CaptureStderr();
    const bool started = StartOnTheNoaaCell();
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (!started) GTEST_SKIP() << "no shared data";
    // The log must not mention the set-up function at all, so this fails on any message that
    // carries its name, not just on one known error.
    EXPECT_EQ(log.find("TCIMainWin::InitializeChartLoading"), std::string::npos) << log;
    const chartimport::S63Manager* manager = chartimport::TheS63Manager;
    // The lines below dereference the manager and index its first certificate, so these two checks
    // stop the test rather than let it run on.
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->certificates.size(), 1u);
    EXPECT_EQ(manager->certificates[0].Name, "IHO");
    EXPECT_TRUE(manager->certificates[0].Trusted);
    EXPECT_EQ(manager->installedMedia.entries.size(), 1u);
    // The lookup takes the database name together with the cell name, both spelled as in the
    // list's row.
    EXPECT_TRUE(manager->IsCellOutdated("(S57-noaa)", "US4MD81M"));
    ASSERT_NE(chartimport::TheS57Importer, nullptr);
    EXPECT_TRUE(chartimport::TheS57Importer->Initialized);
}

TEST_F(ChartImportStartupTest, ACorruptBasesDatIsLoggedAndTheProgramRunsOn)
{
    // This differs from the accepted line of the test above in one field, U in place of M, so that
    // field alone makes the file corrupt.
    PrepareSystemFolder("XY,SETNAME-1,20140306,U,1\r\n");
    ::testing::internal::CaptureStderr();
    const bool started = StartOnTheNoaaCell();
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (!started) GTEST_SKIP() << "no shared data";
    EXPECT_NE(log.find("Chart Loader Error: Error in database of installed base media."), std::string::npos) << log;
    ASSERT_NE(chartimport::TheS63Manager, nullptr) << "kept";
    // The manager stays, but without any entry from the refused file.
    EXPECT_TRUE(chartimport::TheS63Manager->installedMedia.entries.empty());
    form->ChartViewChanged();
    form->RepaintChart();
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace korvan::mainwindow
