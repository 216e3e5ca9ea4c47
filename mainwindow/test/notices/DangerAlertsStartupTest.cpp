// The own-ship danger check through the program's start-up, on the NOAA chart imported into the
// program folder's chart database: own ship heading for the shoal off Thomas Point raises the
// safety contour alarm, turned away it is rectified; the alert list opens from the main window's
// "Show" button, and its own-ship alert opens the anti-grounding window on the check's results.
// A first finding asks for a chart refresh that the next one-second tick carries out. A manual
// update of the chart reaches the check: an obstruction added ahead in the channel is a hazard
// until it is deleted again, and a restricted area raises its alert where the zone meets its edge,
// not while the ship sails inside it.

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTime>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alerts/AlarmManager.h"
#include "alerts/TAlarm.h"
#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/CoreNeeds.h"
#include "core/helpers/AlertDisplay.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

// On the channel east of Thomas Point; west of it the shoal lies within the look-ahead, south
// the channel goes on.
constexpr double kLatDeg = 38.9000, kLonDeg = -76.4050;
constexpr double kTowardsShoalDeg = 270.0, kAwayDeg = 188.0;
constexpr int kLookAheadIndex = 10;  // 600 s: 1.7 NM at 10 kn
constexpr int kCheckWidthIndex = 7;  // 0.1 NM either side
constexpr double kSpeedKn = 10.0;    // as the fixes say

struct Position {
    double latDeg, lonDeg;
};

// The position `nm` from off Thomas Point on the course (plane sailing: a mile or less).
Position OnTheCourse(double courseDeg, double nm)
{
    const double course = courseDeg * M_PI / 180.0;
    return {kLatDeg + nm / 60.0 * std::cos(course), kLonDeg + nm / 60.0 * std::sin(course) / std::cos(kLatDeg * M_PI / 180.0)};
}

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

    // Main loop passes until `done` holds or `ms` have gone by, with a one-second tick every ten
    // passes, own ship sailing on the course at the fixes' 10 kn from off Thomas Point since
    // `sailing` began (the check searches again only once own ship has moved).
    bool SailOnUntil(double cogDeg, const QElapsedTimer& sailing, const std::function<bool()>& done, int ms = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        for (int pass = 1; !done() && clock.elapsed() < ms; ++pass) {
            const Position at = OnTheCourse(cogDeg, kSpeedKn * double(sailing.elapsed()) / 3.6e6);
            core::NetworkChannelTexts[0].text = test::Rmc(at.latDeg, at.lonDeg, cogDeg);
            form->iTimers1Timer1(nullptr);
            if (pass % 10 == 0) form->iTimers1Timer3(nullptr);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return done();
    }

    static bool HazardAlert()
    {
        for (const alerts::TAlarm& a : alerts::TheAlarmManager->Alerts())
            if ((a.Type == tagALARM_TYPES::AT_NAV_HAZARD_WARNING || a.Type == tagALARM_TYPES::AT_NAV_HAZARD_CAUTION) && a.Active) return true;
        return false;
    }

    // The safety contour alarm is raised (not rectified); with `announced`, also announced.
    static bool ContourAlarm(bool announced = false)
    {
        for (const alerts::TAlarm& a : alerts::TheAlarmManager->Alerts())
            if (a.Type == tagALARM_TYPES::AT_SAFETY_CONTOUR && a.Active && (a.Announced || !announced)) return true;
        return false;
    }

    // Serves events for up to `ms` and answers whether the main view showed a drawing after the
    // count of drawings `before`.
    bool MainViewDrawnSince(uint64_t before, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (form->MainView->committedScenes() == before && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return form->MainView->committedScenes() != before;
    }
    uint64_t Drawings() const { return form->MainView->committedScenes(); }
    // Waits until the main view shows the scene of everything asked of it so far and has stopped
    // drawing (a loaded machine may take longer than a pause between two drawings).
    void LetTheViewSettle()
    {
        QElapsedTimer clock;
        clock.start();
        while (!form->MainView->IsSceneCurrent(1) && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int i = 0; i < 20 && MainViewDrawnSince(Drawings(), 500); ++i) {}
    }

    // Runs the alert manager's ticks alone until every alert it holds is announced: an alert is
    // announced a few seconds on the clock after it was raised, and the display settings follow a
    // hazard alert then, drawing the main view again. A loaded machine reaches that moment at any
    // later one-second tick of a test, however the test's steps are spaced.
    static void AnnounceTheRaisedAlerts()
    {
        const auto announced = [] {
            for (const alerts::TAlarm& a : alerts::TheAlarmManager->Alerts())
                if (!a.Announced) return false;
            return true;
        };
        QElapsedTimer clock;
        clock.start();
        while (!announced() && clock.elapsed() < 30000) {
            alerts::TheAlarmManager->AlertTick();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        }
    }

    // The one-second tick, not at the turn of a minute (whose work gives the views a new date).
    void OneSecondTick()
    {
        while (QTime::currentTime().second() >= 58) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        form->iTimers1Timer3(nullptr);
    }

    // The manual-update layer the chart manager put on the first database it opened.
    std::shared_ptr<ce::IManualUpdate> ManualUpdateLayer() const
    {
        const std::vector<std::string> names = form->ChartManager->openDatabaseNames();
        const std::shared_ptr<ce::Database> db = names.empty() ? nullptr : form->ChartManager->GetBaseInterfaces(names.front());
        return db ? db->manualUpdate() : nullptr;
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

// The check's results turn from none to some: the 100 ms pass hands them to the anti-grounding
// window's list and asks for a chart refresh in one second; the next one-second tick draws the
// main view again, and a countdown of two waits for the second tick.
TEST_F(DangerAlertsStartupTest, AFirstFindingReachesTheAntiGroundingListAndRedrawsTheChartOnTheNextSecond)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    for (int timer = 1; timer <= vcl::MultiTimer::kTimers; ++timer) form->iTimers1->SetEnabled(timer, false);
    core::PreviousDangerCheckValue = 0;  // no finding before
    int& countdown = form->MainLoopWork().chartRefreshCountdown;

    // 100 ms passes only, until the window lists the check's contour objects.
    const std::string rmc = test::Rmc(kLatDeg, kLonDeg, kTowardsShoalDeg);
    QElapsedTimer clock;
    clock.start();
    while (form->AlarmDlg->ownShipList1.empty() && clock.elapsed() < 30000) {
        core::NetworkChannelTexts[0].text = rmc;
        form->iTimers1Timer1(nullptr);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_FALSE(form->AlarmDlg->ownShipList1.empty());
    EXPECT_EQ(countdown, 1);
    // The alerts of the finding are announced first, so that the only drawing the ticks below
    // ask for is the chart refresh.
    AnnounceTheRaisedAlerts();
    LetTheViewSettle();

    // The once-a-minute work runs in the first tick below, so that the chart takes the fix's
    // date there, in the drawing that tick asks for anyway, and not in a later tick that a
    // minute of the clock happens to turn in.
    form->MainLoopWork().lastMinute = -1;
    uint64_t before = Drawings();
    OneSecondTick();
    EXPECT_EQ(countdown, 0);
    EXPECT_TRUE(MainViewDrawnSince(before, 15000)) << "the main view is drawn again";
    LetTheViewSettle();
    before = Drawings();
    OneSecondTick();
    EXPECT_FALSE(MainViewDrawnSince(before, 1000)) << "once";

    form->SetChartRefreshCountdown(2);
    before = Drawings();
    OneSecondTick();
    EXPECT_EQ(countdown, 1);
    EXPECT_FALSE(MainViewDrawnSince(before, 1000)) << "not before the second tick";
    OneSecondTick();
    EXPECT_TRUE(MainViewDrawnSince(before, 15000));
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
    // The row of the contour alert on the list's first page: alerts come and go while the ship
    // sails on, so it is looked for again right before its row is used.
    const auto contourRowOnThePage = [&] {
        int row = -1;
        for (size_t i = 0; i < list.Alerts.size() && i < size_t(alerts::TAlarmList::kRowsPerPage); ++i)
            if (list.Alerts[i].Type == tagALARM_TYPES::AT_SAFETY_CONTOUR) row = int(i) + 1;
        return row;
    };
    ASSERT_GT(contourRowOnThePage(), 0);
    Grab(list, "alert-list-day.png");
    Grab(*form->MainPanel, "side-panel-alert-button.png");

    // At night: the open list follows the scheme once the chart has been drawn in it.
    const QColor dayList = list.Grid->palette().color(QPalette::Base);
    form->Daylight->setCurrentIndex(core::kSchemeNight);
    emit form->Daylight->activated(core::kSchemeNight);
    ASSERT_TRUE(SailUntil(kTowardsShoalDeg, [&] { return core::CurrentColours().scheme == core::kSchemeNight; }));
    EXPECT_NE(list.Grid->palette().color(QPalette::Base), dayList);
    Grab(list, "alert-list-night.png");
    ASSERT_NE(core::ConnectedCoreNeeds().chartViews, nullptr);
    EXPECT_EQ(core::ConnectedCoreNeeds().chartViews->DisplayColourMode(), 2) << "night, as the conning output reports it";

    // The contour alert's row opens the anti-grounding window on the own-ship results.
    const int contourRow = contourRowOnThePage();
    ASSERT_GT(contourRow, 0);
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

    // Picking each result highlights its object in the main chart view; a pick without centring
    // leaves the chart where it is.
    const ce::GeoPoint centre = form->MainView->center();
    const double scale = form->MainView->GetScale();
    for (int r = 1; r < dlg.Grid->RowCount(); ++r) {
        dlg.Grid->SetRow(r);
        dlg.ShowResult(r, false);
        EXPECT_EQ(form->MainView->highlightGuid(), dlg.shownResults[size_t(r - 1)].record.objectId) << "row " << r;
        EXPECT_TRUE(form->MainView->center() == centre) << "row " << r;
        EXPECT_DOUBLE_EQ(form->MainView->GetScale(), scale) << "row " << r;
    }

    form->Daylight->setCurrentIndex(core::kSchemeDay);
    const QColor nightResults = dlg.Grid->palette().color(QPalette::Base);
    emit form->Daylight->activated(core::kSchemeDay);
    ASSERT_TRUE(SailUntil(kTowardsShoalDeg, [&] { return core::CurrentColours().scheme == core::kSchemeDay; }));
    EXPECT_NE(dlg.Grid->palette().color(QPalette::Base), nightResults) << "the open window follows the scheme";
    Grab(dlg, "anti-grounding-day.png");

    // Released, "Show" closes the window again.
    form->btnAlert->setChecked(true);
    form->btnAlert->click();
    EXPECT_FALSE(dlg.isVisible());
}

// The update goes through the manual-update layer the chart manager put on the database it opened.
TEST_F(DangerAlertsStartupTest, AnObstructionAddedAheadByAManualUpdateIsAHazardUntilItIsDeleted)
{
    constexpr double kAheadNm = 0.5;
    constexpr int32_t kObstruction = 86, kValueOfSounding = 179;
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    const std::shared_ptr<ce::IManualUpdate> layer = ManualUpdateLayer();
    ASSERT_NE(layer, nullptr);
    QElapsedTimer sailing;
    sailing.start();
    // Checks on the course first (one each two seconds): nothing ahead.
    SailOnUntil(kAwayDeg, sailing, &HazardAlert, 6000);
    ASSERT_FALSE(HazardAlert()) << "the channel ahead is clear";

    // 2 m deep, half a mile ahead; a few hundred metres are sailed in all, and it stays ahead.
    const Position ahead = OnTheCourse(kAwayDeg, kAheadNm);
    ce::AttributeArrays attributes;
    attributes.codes = {kValueOfSounding, ce::kAttrUpdateUserCode};
    attributes.values = {win::Variant(2.0), win::Variant(std::string("Officer of the watch"))};
    const std::vector<uint8_t> at = ce::packPointMetrics({ce::geo::deg2nrm(ahead.lonDeg), ce::geo::deg2nrm(ahead.latDeg)});
    ce::GeoId added;
    ASSERT_EQ(layer->apply(nullptr, ce::GeoId{}, ce::UpdateOperation::Add, kObstruction, &attributes, ce::kGeomPoint, at, &added), 0);
    ASSERT_EQ(layer->finish(ce::makeDatasetKey(ce::cellNameOf(added))), 0);
    EXPECT_TRUE(SailOnUntil(kAwayDeg, sailing, &HazardAlert)) << "the added obstruction is found ahead";

    ASSERT_EQ(layer->apply(nullptr, added, ce::UpdateOperation::Delete, 0, nullptr, 0, {}, nullptr), 0);
    ASSERT_EQ(layer->finish(ce::makeDatasetKey(ce::cellNameOf(added))), 0);
    EXPECT_TRUE(SailOnUntil(kAwayDeg, sailing, [] { return !HazardAlert(); })) << "deleted, it is no hazard";
}

// A restricted area is a danger where the look-ahead zone meets its edge, not while the ship sails
// inside it with the edge out of reach.
TEST_F(DangerAlertsStartupTest, ARestrictedAreaRoundTheWholeZoneRaisesNoAlertAndItsEdgeAheadDoes)
{
    constexpr int32_t kRestrictedArea = 112;
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    const std::shared_ptr<ce::IManualUpdate> layer = ManualUpdateLayer();
    ASSERT_NE(layer, nullptr);
    const auto areaAlert = [] {
        for (const alerts::TAlarm& a : alerts::TheAlarmManager->Alerts())
            if ((a.Type == tagALARM_TYPES::AT_SPECIAL_AREA_WARNING || a.Type == tagALARM_TYPES::AT_SPECIAL_AREA_CAUTION) && a.Active)
                return true;
        return false;
    };
    // A box 1.4 NM either side of the course, from `northNm` north to `southNm` south of the
    // start off Thomas Point; the ship sails south a few hundred metres in all.
    const auto addArea = [&](double northNm, double southNm) {
        const double west = kLonDeg - 0.03, east = kLonDeg + 0.03;
        const double north = kLatDeg + northNm / 60.0, south = kLatDeg - southNm / 60.0;
        const ce::GeoChain ring = [&] {
            ce::GeoChain r;
            for (auto [lon, lat] : {std::pair{west, south}, {west, north}, {east, north}, {east, south}, {west, south}})
                r.push_back({ce::geo::deg2nrm(lon), ce::geo::deg2nrm(lat)});
            return r;
        }();
        const std::vector<ce::GeoFace> faces{{ring}};
        ce::AttributeArrays attributes;
        attributes.codes = {ce::kAttrUpdateUserCode};
        attributes.values = {win::Variant(std::string("Officer of the watch"))};
        ce::GeoId added;
        ASSERT_EQ(layer->apply(nullptr, ce::GeoId{}, ce::UpdateOperation::Add, kRestrictedArea, &attributes, ce::kGeomArea,
                               ce::packAreaMetrics(faces), &added),
                  0);
        ASSERT_EQ(layer->finish(ce::makeDatasetKey(ce::cellNameOf(added))), 0);
    };
    QElapsedTimer sailing;
    sailing.start();
    SailOnUntil(kAwayDeg, sailing, areaAlert, 6000);
    ASSERT_FALSE(areaAlert()) << "no special area on the course";

    addArea(1.0, 3.0);  // the zone (1.7 NM ahead) lies inside, its edge far off
    EXPECT_FALSE(SailOnUntil(kAwayDeg, sailing, areaAlert, 8000)) << "the ship sails inside the area";

    addArea(-0.5, 3.0);  // its northern edge half a mile ahead, within the zone
    EXPECT_TRUE(SailOnUntil(kAwayDeg, sailing, areaAlert)) << "the zone meets the edge ahead";
}

}  // namespace
}  // namespace korvan::mainwindow
