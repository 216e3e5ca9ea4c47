// The chart usage log through the program's start-up on the NOAA cell: the minute's tick
// writes the cell at the chart position into the usage ring, the Log page's "12 hr ENC" lists
// it, and saving that report archives the ring for the hour.

#include <algorithm>
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QToolButton>

#include <cstring>

#include "chartmanager/Chartlegend.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/objects/ForTextWindow.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "objects/windows/TDlgFileEdit.h"
#include "platform/vcl/FileDialogs.h"
#include "reports/EncUsageLog.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

class ChartUsageLogStartupTest : public test::NoaaChartStartupTest {};

TEST_F(ChartUsageLogStartupTest, TheMinutesCellIsLoggedListedAndArchived)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    form->ChartViewChanged();  // the data sets at the chart position
    auto* legend = form->findChild<chartmanager::TLegend*>("Legend");
    ASSERT_NE(legend, nullptr);
    ASSERT_FALSE(legend->DataSets.empty());
    const chartview::TMapLegendData cell = legend->DataSets.front();
    ASSERT_TRUE(cell.atPosition);

    form->MainLoopWork().lastMinute = -1;  // the minute's work is due
    form->iTimers1Timer3(nullptr);
    const std::tm now = core::PcDateRecord;
    const std::filesystem::path ring = reports::EncUsageRingFile(home().path());
    const std::string bytes = korvan::test::readFile(ring);
    ASSERT_EQ(bytes.size(), reports::kEncUsageRingBytes);
    reports::EncUsageSlot slot{};
    const int s = reports::EncUsageSlotOf(now);
    std::memcpy(&slot, bytes.data() + s * sizeof slot, sizeof slot);
    EXPECT_EQ(std::string(slot.CellName, 8), "US4MD81M");
    EXPECT_EQ(slot.Agency, cell.dataType);
    EXPECT_EQ(slot.EncFlag, 1);
    EXPECT_EQ(slot.EditionNo, cell.edition);
    EXPECT_EQ(slot.UpdateNo, cell.updateNumber);
    EXPECT_EQ(slot.PmFlag, now.tm_hour >= 12 ? 1 : 0);
    reports::EncUsageSlot next{};
    std::memcpy(&next, bytes.data() + ((s + 1) % reports::kEncUsageSlots) * sizeof next, sizeof next);
    EXPECT_EQ(next.Agency, reports::kNewestMarkerAgency);

    auto* page = form->findChild<LogPage*>("LogPage");
    ASSERT_NE(page, nullptr);
    page->btn12hENC->click();
    objects::TDlgFileEdit* text = TextWindowOf(*form);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->isVisible());
    EXPECT_TRUE(text->EncLogMode);
    EXPECT_EQ(text->HeaderLines, 3);
    // The half day's minutes in clock order after the header: the minute's record, the
    // newest-marker line in the slot after it (the first slot when the record took the last),
    // the minutes without a record as lines of their own.
    const QStringList lines = text->Memo->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 3 + reports::kEncUsageSlots);
    EXPECT_TRUE(lines[0].startsWith("ENC 12 hr.log ")) << lines[0].toStdString();
    const QString record = QString::asprintf("%02d:%02d %6d  US4MD81M  X", now.tm_hour, now.tm_min, cell.dataType);
    EXPECT_TRUE(lines[3 + s].startsWith(record)) << lines[3 + s].toStdString();
    EXPECT_EQ(lines[3 + (s + 1) % reports::kEncUsageSlots], QString(57, '-'));

    // Saving the report stores the ring of this hour, read-only.
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
    dialogs.Answer((home().path() / "usage.txt").string());
    // The hour's archive: the hour at the save, which may turn while it runs.
    const auto archiveOfNow = [this] {
        const std::time_t at = std::time(nullptr);
        std::tm local{};
        localtime_r(&at, &local);
        return reports::EncUsageArchiveFile(home().path(), local);
    };
    const std::filesystem::path before = archiveOfNow();
    text->OKBtn->click();
    const std::filesystem::path archive = std::filesystem::exists(before) ? before : archiveOfNow();
    ASSERT_TRUE(std::filesystem::exists(archive)) << archive;
    EXPECT_EQ(korvan::test::readFile(archive).substr(0, reports::kEncUsageRingBytes), korvan::test::readFile(ring));
    EXPECT_EQ(std::filesystem::status(archive).permissions() & std::filesystem::perms::owner_write, std::filesystem::perms::none);
    text->hide();
    EXPECT_FALSE(text->EncLogMode);
}

}  // namespace
}  // namespace korvan::mainwindow
