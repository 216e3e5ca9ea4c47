// The own-ship danger check through the program's start-up, on the NOAA chart imported into the
// program folder's chart database: own ship heading for the shoal off Thomas Point raises the
// safety contour alarm, turned away it is rectified; the alert list opens from the main window's
// "Show" button, and its own-ship alert opens the anti-grounding window on the check's results.

#include <QComboBox>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "alerts/AlarmManager.h"
#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/CoreNeeds.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

// On the channel east of Thomas Point; west of it the shoal lies within the look-ahead, south
// the channel goes on.
constexpr double kLatDeg = 38.9000, kLonDeg = -76.4050;
constexpr double kTowardsShoalDeg = 270.0, kAwayDeg = 188.0;
constexpr int kLookAheadIndex = 10;  // 600 s: 1.7 NM at 10 kn
constexpr int kCheckWidthIndex = 7;  // 0.1 NM either side

using test::ReviewFolder;

class DangerAlertsStartupTest : public test::NoaaImportedChartTest {
protected:
    bool StartOnTheNoaaChart()
    {
        return NoaaImportedChartTest::StartOnTheNoaaChart(
            [](core::SettingsBlock_typ& block) {
                block.safe_fwd = kLookAheadIndex;
                block.safe_sector = kCheckWidthIndex;
            },
            "[MenuSetup]\nsafety=10\nsafety_depth=10\nsafe_fwd=" + std::to_string(kLookAheadIndex) +
                "\nsafe_sector=" + std::to_string(kCheckWidthIndex));
    }

    // Main loop passes with own ship off Thomas Point until `done` holds (the danger check runs
    // every two seconds on its own thread), at most 30 s.
    bool SailUntil(double cogDeg, const std::function<bool()>& done) { return NoaaImportedChartTest::SailUntil(kLatDeg, kLonDeg, cogDeg, done); }

    // The safety contour alarm is raised (not rectified); with `announced`, also announced.
    static bool ContourAlarm(bool announced = false)
    {
        for (const alerts::TAlarm& a : alerts::TheAlarmManager->Alerts())
            if (a.Type == AlertType::AT_SAFETY_CONTOUR && a.Active && (a.Announced || !announced)) return true;
        return false;
    }

    void Grab(QWidget& window, const char* name)
    {
        std::filesystem::create_directories(ReviewFolder());
        EXPECT_TRUE(window.grab().save(QString::fromStdString((ReviewFolder() / name).string())));
    }
};

TEST_F(DangerAlertsStartupTest, HeadingForTheShoalRaisesTheContourAlarmAndTurningAwayRectifiesIt)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    ASSERT_TRUE(form->OverviewView->dangerCheckRunning()) << "the settings stage starts the overview's check";
    EXPECT_FALSE(ContourAlarm());

    ASSERT_TRUE(SailUntil(kTowardsShoalDeg, [&] { return ContourAlarm(); }));
    ASSERT_NE(form->AlarmDlg, nullptr);
    EXPECT_FALSE(form->AlarmDlg->ownShipList1.empty()) << "the window keeps the check's contour objects";
    EXPECT_NE(core::DangerCheckArea[0], ce::GeoPoint{}) << "the checked area is kept for the painters";

    EXPECT_TRUE(SailUntil(kAwayDeg, [&] { return !ContourAlarm(); }));
    EXPECT_TRUE(form->AlarmDlg->ownShipList1.empty());
}

TEST_F(DangerAlertsStartupTest, TheAlertListOpensFromShowAndItsContourAlertOpensTheAntiGroundingResults)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(SailUntil(kTowardsShoalDeg, [&] { return ContourAlarm(true); }));

    ASSERT_NE(form->btnAlert, nullptr);
    form->btnAlert->click();
    alerts::TAlarmList& list = *form->AlarmList;
    ASSERT_TRUE(list.isVisible());
    EXPECT_TRUE(form->btnAlert->isChecked());
    ASSERT_FALSE(list.Alerts.empty());
    int contourRow = -1;
    for (size_t i = 0; i < list.Alerts.size() && i < size_t(alerts::TAlarmList::kRowsPerPage); ++i)
        if (list.Alerts[i].Type == AlertType::AT_SAFETY_CONTOUR) contourRow = int(i) + 1;
    ASSERT_GT(contourRow, 0);
    Grab(list, "alert-list-day.png");
    Grab(*form->MainPanel, "side-panel-alert-button.png");

    // At night.
    form->Daylight->setCurrentIndex(core::kSchemeNight);
    emit form->Daylight->activated(core::kSchemeNight);
    list.UpdateList();
    Grab(list, "alert-list-night.png");
    ASSERT_NE(core::ConnectedCoreNeeds().chartViews, nullptr);
    EXPECT_EQ(core::ConnectedCoreNeeds().chartViews->DisplayColourMode(), 2) << "night, as the conning output reports it";

    // The contour alert's row opens the anti-grounding window on the own-ship results.
    const QRect row = list.Grid->CellRect(1, contourRow);
    list.GridMouseDown(row.center().x(), row.center().y());
    alerts::TAlarmDlg& dlg = *form->AlarmDlg;
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(form->btnAlert->isChecked()) << "the list's hiding released the button";
    EXPECT_EQ(dlg.mode, 0);
    ASSERT_FALSE(dlg.shownResults.empty());
    EXPECT_EQ(dlg.shownResults.size(), dlg.ownShipList1.size() + dlg.ownShipList2.size());
    Grab(dlg, "anti-grounding-night.png");

    // Picking each result highlights its object in the main chart view.
    for (int r = 1; r < dlg.Grid->RowCount(); ++r) {
        dlg.Grid->SetRow(r);
        dlg.ShowResult(r, false);
        EXPECT_EQ(form->MainView->highlightGuid(), dlg.shownResults[size_t(r - 1)].record.objectId) << "row " << r;
    }

    form->Daylight->setCurrentIndex(core::kSchemeDay);
    emit form->Daylight->activated(core::kSchemeDay);
    dlg.BuildResults(false);  // as the next check does
    Grab(dlg, "anti-grounding-day.png");

    // Released, "Show" closes the window again.
    form->btnAlert->setChecked(true);
    form->btnAlert->click();
    EXPECT_FALSE(dlg.isVisible());
}

}  // namespace
}  // namespace korvan::mainwindow
