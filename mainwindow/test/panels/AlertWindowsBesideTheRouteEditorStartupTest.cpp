// The alert list and the anti-grounding window beside the windows they share the chart with,
// through the program's start-up: the alert list is never taller than the chart panel leaves
// above the shown route editor and follows it when it opens and closes; the chart object
// inspector's "Value descriptions" shows the anti-grounding window's result again; a turn finding
// marks the waypoint of its turn zone; the route walk moves the route editor to the leg walked to
// and frames a leg across the 180th meridian as the leg itself.

#include <gtest/gtest.h>

#include <QToolButton>

#include <vector>

#include "alerts/AlarmManager.h"
#include "alerts/windows/AntiGroundingResults.h"
#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartmanager/Objinspctor.h"
#include "chartview/DangerRecords.h"
#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

constexpr int kOneRowListHeight = 218;  // the list's height for up to six rows
constexpr int kDepthArea = 42;          // DEPARE
constexpr int kSoundings = 129;         // SOUNDG

class AlertWindowsBesideTheRouteEditorTest : public test::StartedWindowTest {
protected:
    TForm1 form;
};

TEST_F(AlertWindowsBesideTheRouteEditorTest, TheAlertListFitsAboveTheShownRouteEditor)
{
    StartShown(form, true);
    ASSERT_NE(form.AlarmList, nullptr);
    ASSERT_NE(form.WpDlg, nullptr);
    alerts::TheAlarmManager->RaiseAlert(1267, tagALARM_TYPES::AT_MARINERS_DANGER, "Mariners danger object");
    form.AlarmList->show();
    form.AlarmList->UpdateList();
    ASSERT_EQ(form.AlarmList->height(), kOneRowListHeight);

    // A route editor taller than the chart panel leaves room for the list above it.
    const int chartPanel = form.MapPanel->height();
    const int editorHeight = chartPanel - kOneRowListHeight + 60;
    form.WpDlg->resize(form.WpDlg->width(), editorHeight);
    form.WpDlg->show();
    ASSERT_EQ(form.WpDlg->height(), editorHeight);
    EXPECT_EQ(form.AlarmList->height(), chartPanel - editorHeight) << "limited to what the editor leaves";
    const QRect editor = form.WpDlg->frameGeometry();
    EXPECT_LE(form.AlarmList->frameGeometry().bottom(), editor.top()) << "above the editor";
    test::KeepDayAndNight(*form.AlarmList, "AlertListAboveTheRouteEditor");
    test::KeepDayAndNight(*form.WpDlg, "RouteEditorBelowTheAlertList");

    form.WpDlg->hide();
    EXPECT_EQ(form.AlarmList->height(), kOneRowListHeight) << "the editor gone, the list takes its height back";
    form.AlarmList->hide();
}

// The anti-grounding window open at the chart's bottom makes room for the route editor when the
// editor opens, and takes its place back when the editor closes.
TEST_F(AlertWindowsBesideTheRouteEditorTest, TheAntiGroundingWindowStandsAboveTheShownRouteEditor)
{
    StartShown(form, true);
    ASSERT_NE(form.AlarmDlg, nullptr);
    ASSERT_NE(form.WpDlg, nullptr);
    form.AlarmDlg->mode = 0;
    form.AlarmDlg->show();
    ASSERT_NE(form.CM93Inspector, nullptr);
    form.CM93Inspector->show();  // beside the window, as a result shown in it puts it
    form.CM93Inspector->setGeometry(QRect(form.AlarmDlg->geometry().right() + 8, form.AlarmDlg->geometry().top(), 300,
                                          form.AlarmDlg->geometry().height()));
    form.WpDlg->show();
    const QRect editor = form.WpDlg->frameGeometry();
    EXPECT_LE(form.AlarmDlg->frameGeometry().bottom(), editor.top()) << "above the editor, not under it";
    EXPECT_GE(form.AlarmDlg->frameGeometry().bottom(), editor.top() - 2) << "and right above it";
    EXPECT_EQ(form.CM93Inspector->geometry().top(), form.AlarmDlg->geometry().top()) << "the inspector goes with it";
    EXPECT_EQ(form.CM93Inspector->geometry().height(), form.AlarmDlg->geometry().height());
    test::KeepDayAndNight(*form.AlarmDlg, "AntiGroundingAboveTheRouteEditor");

    form.WpDlg->hide();
    EXPECT_GT(form.AlarmDlg->frameGeometry().top(), editor.top()) << "back at the chart's bottom";
    EXPECT_EQ(form.CM93Inspector->geometry().top(), form.AlarmDlg->geometry().top()) << "and back with it";
    form.CM93Inspector->hide();
    form.AlarmDlg->hide();
}

TEST_F(AlertWindowsBesideTheRouteEditorTest, ValueDescriptionsShowTheAntiGroundingResultAgain)
{
    StartShown(form, true);
    ASSERT_NE(form.AlarmDlg, nullptr);
    ASSERT_NE(form.CM93Inspector, nullptr);
    chartview::TDangerObject caution;
    caution.objectId.bytes[0] = 0x11;
    caution.databaseName = "Default";
    caution.classCode = kDepthArea;
    caution.isArea = 1;
    form.AlarmDlg->ownShipList2 = {caution};  // the own-ship check's caution objects

    form.AlarmDlg->mode = 0;
    form.AlarmDlg->show();
    ASSERT_TRUE(form.CM93Inspector->isVisible()) << "the window shows its first result in the inspector";
    const QString caption = form.CM93Inspector->windowTitle();
    EXPECT_TRUE(caption.startsWith("Anti grounding check, ")) << caption.toStdString();

    form.CM93Inspector->setWindowTitle("another object");
    form.CM93Inspector->sbValDescript->click();
    EXPECT_EQ(form.CM93Inspector->windowTitle(), caption) << "the result is shown again in the new format";
    test::KeepDayAndNight(*form.CM93Inspector, "InspectorWithValueDescriptions");

    form.AlarmDlg->hide();
    form.CM93Inspector->setWindowTitle("another object");
    form.CM93Inspector->sbValDescript->click();
    EXPECT_EQ(form.CM93Inspector->windowTitle(), "another object") << "no anti-grounding window: not its result";
    form.CM93Inspector->hide();
}

// A caution's sounding set reaches the chart view with the indexes of its soundings in the
// checked zone, so that only those are marked; a danger is highlighted without them.
TEST_F(AlertWindowsBesideTheRouteEditorTest, ACautionSoundingSetIsHighlightedAtItsCheckedSoundings)
{
    StartShown(form, true);
    ASSERT_NE(form.AlarmDlg, nullptr);
    ASSERT_TRUE(form.MainView && form.MainView->initialized());
    chartview::TDangerObject caution;
    caution.objectId.bytes[0] = 0x21;
    caution.databaseName = "Default";
    caution.classCode = kSoundings;
    caution.highlightParts = {0, 2};
    chartview::TDangerObject danger = caution;
    danger.objectId.bytes[0] = 0x22;
    danger.highlightParts = {1};
    form.AlarmDlg->ownShipList1 = {danger};
    form.AlarmDlg->ownShipList2 = {caution};
    form.AlarmDlg->mode = 0;
    form.AlarmDlg->show();
    ASSERT_EQ(form.AlarmDlg->shownResults.size(), 2u);
    for (int r = 1; r <= 2; ++r) {
        const alerts::ShownResult& shown = form.AlarmDlg->shownResults[size_t(r - 1)];
        form.AlarmDlg->ShowResult(r, false);
        EXPECT_EQ(form.MainView->highlightGuid(), shown.record.objectId) << "row " << r;
        const std::vector<uint32_t> marked = shown.isDanger ? std::vector<uint32_t>() : caution.highlightParts;
        EXPECT_EQ(form.MainView->highlightSoundings(), marked) << "row " << r;
    }
    form.AlarmDlg->hide();
    if (form.CM93Inspector) form.CM93Inspector->hide();
}

// A finding in the turn zone of leg 2 belongs to waypoint 2, where the route check places that
// turn zone.
TEST_F(AlertWindowsBesideTheRouteEditorTest, ARouteTurnFindingMarksTheWaypointOfItsTurnZone)
{
    StartShown(form, true);
    ASSERT_NE(form.AlarmDlg, nullptr);
    const core::R_typ saved = core::PrimaryRoute;
    core::PrimaryRoute.count = 4;
    core::PrimaryRoute.routeId = 1;
    chartview::TDangerObject turn;
    turn.objectId.bytes[0] = 0x33;
    turn.databaseName = "Default";
    turn.classCode = kDepthArea;
    turn.legIndex = 2;
    turn.partIndex = 0;
    turn.isTurn = 1;
    form.AlarmDlg->route1Dangers = {turn};
    form.AlarmDlg->mode = 1;
    form.AlarmDlg->BuildResults(false);
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].checkBits, alerts::kMarkDangerTurn);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].checkBits, 0) << "not the waypoint before";
    form.AlarmDlg->route1Dangers.clear();
    core::PrimaryRoute = saved;
}

TEST_F(AlertWindowsBesideTheRouteEditorTest, TheRouteWalkMovesTheRouteEditorToTheLegWalkedTo)
{
    StartShown(form, true);
    ASSERT_NE(form.AlarmDlg, nullptr);
    ASSERT_NE(form.WpDlg, nullptr);
    const core::R_typ saved = core::PrimaryRoute;
    core::R_typ* const savedActive = core::ActiveRoute;
    core::PrimaryRoute.count = 6;
    core::PrimaryRoute.routeId = 1;
    for (int i = 0; i < 6; ++i)
        core::PrimaryRoute.waypoints[i] = core::WP_typ{core::PrimaryRoute.waypoints[0].lon + i * 20000,
                                                       core::PrimaryRoute.waypoints[0].lat};
    core::ActiveRoute = &core::PrimaryRoute;
    form.WpDlg->show();
    form.WpDlg->Grid->SetRowCount(8);  // the table's rows of the six waypoints (header and totals)
    form.WpDlg->Grid->SetRow(1);
    chartview::TDangerObject danger;
    danger.objectId.bytes[0] = 0x34;
    danger.databaseName = "Default";
    danger.classCode = kDepthArea;
    danger.legIndex = 3;
    danger.partIndex = 1;
    form.AlarmDlg->route1Dangers = {danger};
    form.AlarmDlg->mode = 1;
    form.AlarmDlg->BuildResults(false);
    form.AlarmDlg->currentLeg = 2;
    form.AlarmDlg->ButtonNextLegMouseDown(Qt::LeftButton);
    EXPECT_EQ(form.AlarmDlg->currentLeg, 3);
    EXPECT_EQ(form.WpDlg->Grid->Row(), 4) << "the row of waypoint 4, where leg 4 ends";
    form.WpDlg->hide();
    form.WpDlg->Grid->SetRow(1);
    form.AlarmDlg->ButtonFirstLegMouseDown(Qt::LeftButton);
    EXPECT_EQ(form.WpDlg->Grid->Row(), 1) << "a hidden route editor is left as it is";
    form.AlarmDlg->route1Dangers.clear();
    core::ActiveRoute = savedActive;
    core::PrimaryRoute = saved;
}

TEST_F(AlertWindowsBesideTheRouteEditorTest, TheRouteWalkFramesALegAcrossTheDateLineAsItself)
{
    StartShown(form, true);
    ASSERT_NE(form.AlarmDlg, nullptr);
    const core::R_typ saved = core::PrimaryRoute;
    struct Case {
        const char* legend;
        double fromLon, toLon, centreLon;
    };
    const Case cases[] = {
        {"a leg east over the 180th meridian", 179.9, -179.9, 180.0},
        {"the same leg sailed west", -179.9, 179.9, 180.0},
        {"a leg of the same length at the prime meridian", -0.1, 0.1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        core::PrimaryRoute.count = 2;
        core::PrimaryRoute.routeId = 1;
        core::PrimaryRoute.waypoints[0] = core::WP_typ{ce::geo::deg2nrm(c.fromLon), ce::geo::deg2nrm(-17.0)};
        core::PrimaryRoute.waypoints[1] = core::WP_typ{ce::geo::deg2nrm(c.toLon), ce::geo::deg2nrm(-17.0)};
        form.AlarmDlg->mode = 1;
        form.AlarmDlg->ButtonFirstLegMouseDown(Qt::LeftButton);
        const ce::GeoPoint centre = form.MainView->center();
        // Degrees east of the expected centre, the short way round.
        const double off = ce::geo::nrm2deg(int32_t(uint32_t(centre.lon) - uint32_t(ce::geo::deg2nrm(c.centreLon))));
        EXPECT_NEAR(off, 0.0, 0.05);
        EXPECT_LT(form.MainView->GetScale(), 2000000.0) << "a 12 NM leg is framed close up";
    }
    core::PrimaryRoute = saved;
}

}  // namespace
}  // namespace korvan::mainwindow
