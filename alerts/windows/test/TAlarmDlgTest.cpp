// The anti-grounding alerts window through its handlers: the lists it shows, the route walk,
// picking a result and the outdated-chart question.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPushButton>
#include <filesystem>
#include <vector>

#include "alerts/windows/test/DangerResults.h"
#include "alerts/windows/TAlarmDlg.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "tests/NightColours.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::alerts {
namespace {

// Stands in for the main window: it gives fixed or preset answers and records the calls the tests
// check. The window under test can so be driven without a chart view.
class RecordingWindow final : public MainWindowForAntiGrounding {
public:
    bool MainViewExists() const override { return true; }
    // Hands the preset records over by swapping, as a check that can be taken once. The members
    // then hold what the caller's lists held before, so a test assigns its records again before
    // the next check.
    bool TakeRouteCheckResults(chartview::DangerList& a, chartview::DangerList& b) override
    {
        a.swap(viewDangers);
        b.swap(viewOthers);
        return true;
    }
    bool IsDangerResultShown(const chartview::TDangerObject&, int32_t) const override { return true; }
    int32_t RouteHighlightFlags() const override { return flags; }
    void TurnRouteHighlightOff() override { flags = 0; }
    void SetDangerHighlight(int32_t) override {}
    void SetDangerHighlightOptions(bool r, bool o) override { highlight = {r, o}; }
    void BeginViewUpdate() override {}
    void EndViewUpdate() override {}
    void ShowMessagePanel(const std::string& l1, const std::string&) override { messages.push_back(l1); }
    // Turn marks go to the waypoint with the leg's own index, so the turn of leg 1 is expected on
    // waypoint 1.
    bool TurnMarkAtLegIndex() const override { return true; }
    bool RadarOverlayOn() const override { return false; }
    bool CourseDeviationPanelVisible() const override { return false; }
    int MainWindowHeight() const override { return 1024; }
    std::optional<int> WaypointWindowHeight() const override { return std::nullopt; }
    bool AlertListVisible() const override { return false; }
    void HideAlertList() override {}
    void HideLegendAndForgetChartQuery() override {}
    void LayoutPanels() override {}
    void UpdateHighlightStatus() override {}
    void ReleaseAlertAndRouteDangerButtons() override { ++releases; }
    void RequestOverlayRepaint() override {}
    void RegisterOperatorActivity() override {}
    // Returns the fallback text, so the tests can compare captions without a language file.
    std::string LanguageText(const char*, const char*, const std::string& fallback) const override { return fallback; }
    void ShowResultObject(const ShownResult& r, bool centre, const std::string& caption) override
    {
        shown.push_back({r.record.classCode, centre, caption});
    }
    void ClearResultHighlight() override { ++cleared; }
    void StopFollowingOwnShip() override { ++stopsFollowing; }
    bool ShowRouteSegment(const ce::GeoPoint& a, const ce::GeoPoint& b, bool fit) override
    {
        segments.push_back({a, b, fit});
        return true;
    }
    void FollowLegInWaypointTable(int32_t leg) override { tableLegs.push_back(leg); }
    bool S63ManagerExists() const override { return s63; }
    // Counts each question, so that a test can tell how often a cell is asked about and not only
    // what the answer was.
    bool IsCellOutdated(const std::string&, const std::string& cell) const override
    {
        ++outdatedQuestions;
        return cell == outdatedCell;
    }
    // Only class 159 is named "Wreck"; each other class, also 42 and 112, reads "Restricted area".
    std::string ClassName(int32_t cls) const override { return cls == 159 ? "Wreck" : "Restricted area"; }
    std::optional<ce::GeoPoint> ChartCentre() const override { return centre; }

    chartview::DangerList viewDangers, viewOthers;
    // -1 has every bit set, so all route highlighting counts as on until TurnRouteHighlightOff
    // clears it.
    int32_t flags = -1;
    std::pair<bool, bool> highlight;
    std::vector<std::string> messages;
    int releases = 0, cleared = 0, stopsFollowing = 0;
    struct Shown {
        int32_t cls;
        bool centre;
        std::string caption;
    };
    std::vector<Shown> shown;
    struct Segment {
        ce::GeoPoint a, b;
        bool fit;
    };
    std::vector<Segment> segments;
    bool s63 = true;
    std::string outdatedCell;
    // Mutable because IsCellOutdated is const but has to count.
    mutable int outdatedQuestions = 0;
    std::optional<ce::GeoPoint> centre;
    std::vector<int32_t> tableLegs;
};

using test::Result;

// The window works on the global routes, so SetUp fills the primary route anew for each test. Four
// waypoints from longitude 10.0 to 10.3 at latitude 54 give the legs 0, 1 and 2.
struct AntiGroundingWindow : ::testing::Test {
    void SetUp() override
    {
        core::PrimaryRoute = core::R_typ{};
        core::PrimaryRoute.routeId = 7;
        core::PrimaryRoute.count = 4;
        for (int i = 0; i < 4; ++i)
            core::PrimaryRoute.waypoints[i] = core::WP_typ{ce::geo::deg2nrm(10.0 + 0.1 * i), ce::geo::deg2nrm(54.0)};
        // Set again for every test, because one of them points the active route elsewhere for a
        // while.
        core::ActiveRoute = &core::PrimaryRoute;
        dlg = std::make_unique<TAlarmDlg>(main);
    }
    RecordingWindow main;
    // Declared after main and so destroyed before it; the window is built on a reference to main
    // and must not outlive it.
    std::unique_ptr<TAlarmDlg> dlg;
};

TEST_F(AntiGroundingWindow, ARouteCheckIsTakenMarkedListedAndCounted)
{
    dlg->mode = 1;
    // With true the window takes a new check from the main window. Both lists are empty here,
    // which gives the heading and the clear row: two grid rows, one result.
    dlg->BuildResults(true);
    ASSERT_EQ(dlg->Grid->RowCount(), 2);
    EXPECT_EQ(dlg->Grid->Cells(0, 1), "Route clear, no results.");
    EXPECT_EQ(dlg->route1ResultCount, 1);

    main.viewDangers = {Result(2, 1, 159, 1)};
    main.viewOthers = {Result(1, 0, 112, 2)};
    dlg->BuildResults(true);
    EXPECT_EQ(dlg->route1ResultCount, 2);
    ASSERT_EQ(dlg->Grid->RowCount(), 3);
    // The leg decides the order before the kind of result does: the turn at leg 1 comes from the
    // second list but stands above the danger on leg 2. The shown numbers are one higher than the
    // leg indexes, and "+" stands for the turn, "=" for the leg.
    EXPECT_EQ(dlg->Grid->Cells(0, 1), "2 +  Restricted area");
    EXPECT_EQ(dlg->Grid->Cells(0, 2), "3 =  Wreck");
    EXPECT_EQ(dlg->Grid->Cells(2, 2), "(S57-gen)");
    // The two marks land on different waypoints, so each can be compared as a whole value without
    // masking.
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].checkBits, kMarkDangerLeg);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].checkBits, kMarkOtherTurn);
    EXPECT_TRUE(dlg->PanelRouteWalk->isVisibleTo(dlg.get()));

    // A left press on the caution row opens the inspector with the route caption.
    dlg->ShowResult(2, false);
    ASSERT_EQ(main.shown.size(), 1u);
    // Leg index 2 appears as WP 3, the same number as in the grid row.
    EXPECT_EQ(main.shown[0].caption, "Route 1, WP 3 leg Wreck");
}

// A centring pick stops the chart following own ship, also on a row without an object (the clear
// row, a check failure); a pick without centring leaves the following on.
TEST_F(AntiGroundingWindow, ACentringPickStopsFollowingOwnShipOnEveryRow)
{
    dlg->mode = 1;
    dlg->BuildResults(true);
    ASSERT_EQ(dlg->Grid->Cells(0, 1), "Route clear, no results.");
    const struct {
        bool centre;
        int stops;
    } picks[] = {{false, 0}, {true, 1}};
    for (const auto& pick : picks) {
        // Set back before each pick, so that the count belongs to this pick alone.
        main.stopsFollowing = 0;
        dlg->ShowResult(1, pick.centre);
        EXPECT_EQ(main.stopsFollowing, pick.stops) << "centre " << pick.centre;
        EXPECT_TRUE(main.shown.empty()) << "the clear row shows no object";
    }
    main.viewDangers = {Result(2, 1, 159, 1)};
    dlg->BuildResults(true);
    main.stopsFollowing = 0;
    // The same centring pick on a row with an object: the chart stops following, and the object is
    // shown centred too.
    dlg->ShowResult(1, true);
    EXPECT_EQ(main.stopsFollowing, 1);
    ASSERT_EQ(main.shown.size(), 1u);
    EXPECT_TRUE(main.shown[0].centre);
}

// A depth range of a depth area is shown whole; the object column gives the room.
TEST_F(AntiGroundingWindow, ADepthRangeIsShownWhole)
{
    dlg->mode = 1;
    chartview::TDangerObject area = Result(1, 1, 42, 3, true);
    area.valueText = "9.1 to 10.9";
    main.viewDangers = {Result(2, 1, 159, 1), area};
    dlg->BuildResults(true);
    // The row is found by its depth text, so the test does not depend on how the two results are
    // sorted.
    const int row = dlg->Grid->Cells(1, 1) == "9.1 to 10.9" ? 1 : 2;
    ASSERT_EQ(dlg->Grid->Cells(1, row), "9.1 to 10.9");
    // Measured in the window's own font, so the expected width holds for whatever font the test
    // machine supplies.
    const int needed = QFontMetrics(dlg->font()).horizontalAdvance("9.1 to 10.9");
    EXPECT_GE(dlg->Grid->ColWidths(1), needed);
    // The two columns share 349 pixels: what the object column gains for a long depth range is
    // taken from the first column.
    EXPECT_EQ(dlg->Grid->ColWidths(0) + dlg->Grid->ColWidths(1), 283 + 66) << "the window keeps its width";
}

TEST_F(AntiGroundingWindow, OwnShipResultsAreListedInTheirOrderWithoutLegPrefix)
{
    // Own ship results belong to no leg, hence leg and part -1.
    chartview::DangerList a{Result(-1, -1, 42, 5)}, b{Result(-1, -1, 159, 3), Result(-1, -1, 112, 4)};
    dlg->SetDangerObjects(a, b);
    // The window takes the records over and leaves the caller's lists empty.
    EXPECT_TRUE(a.empty() && b.empty());
    // With false nothing is fetched from the main window; the records given just before are
    // listed.
    dlg->BuildResults(false);
    ASSERT_EQ(dlg->shownResults.size(), 3u);
    // Dangers come first, then the others, each list in its given order. Identifier 5 stays ahead
    // of 3 and 4, so nothing is sorted by identifier here.
    EXPECT_TRUE(dlg->shownResults[0].isDanger);
    EXPECT_EQ(dlg->shownResults[1].record.objectId.bytes[0], 3);
    EXPECT_EQ(dlg->Grid->Cells(0, 2), "Wreck");
    // -1 means no current leg, and without a route there is no walk panel.
    EXPECT_EQ(dlg->currentLeg, -1);
    EXPECT_FALSE(dlg->PanelRouteWalk->isVisibleTo(dlg.get()));
}

TEST_F(AntiGroundingWindow, TheRouteWalkStepsLegByLegAndTheListFollows)
{
    // Results on legs 0 and 2 only. Leg 1 is left empty on purpose, to see which row the list
    // selects for a leg without results.
    main.viewDangers = {Result(0, 1, 159, 1), Result(2, 1, 159, 2)};
    dlg->mode = 1;
    dlg->BuildResults(true);
    dlg->currentLeg = 0;
    // Already on the first leg: the press must neither wrap round to the last leg nor show a
    // segment again.
    dlg->ButtonPrevLegMouseDown(Qt::LeftButton);
    EXPECT_TRUE(main.segments.empty());
    dlg->ButtonLastLegMouseDown(Qt::LeftButton);
    // Four waypoints make leg 2 the last one, from waypoint 2 to waypoint 3.
    EXPECT_EQ(dlg->currentLeg, 2);
    ASSERT_EQ(main.segments.size(), 1u);
    EXPECT_EQ(main.segments[0].a.lon, core::PrimaryRoute.waypoints[2].lon);
    EXPECT_TRUE(main.segments[0].fit);
    EXPECT_EQ(dlg->Grid->Row(), 2);  // the list follows to the result of leg 3
    // The same limit at the other end: no further segment is recorded.
    dlg->ButtonNextLegMouseDown(Qt::LeftButton);
    EXPECT_EQ(main.segments.size(), 1u);
    dlg->ButtonPrevLegMouseDown(Qt::RightButton);
    EXPECT_EQ(dlg->currentLeg, 1);
    EXPECT_FALSE(main.segments.back().fit);  // a right press only centres
    EXPECT_EQ(dlg->Grid->Row(), 2);          // leg 2 has no result: the next later one
    dlg->ButtonFirstLegMouseDown(Qt::LeftButton);
    EXPECT_EQ(dlg->Grid->Row(), 1);
    // The waypoint table follows each leg of the active route walked to.
    EXPECT_EQ(main.tableLegs, (std::vector<int32_t>{2, 1, 0}));
    // The window still lists the primary route while another one is active. The walk itself goes
    // on, but the table shows the active route and must not be moved, so the number of table calls
    // stays at 3.
    core::ActiveRoute = &core::SecondaryRoute;
    dlg->ButtonLastLegMouseDown(Qt::LeftButton);
    EXPECT_EQ(main.tableLegs.size(), 3u) << "the listed route is not the one in the table";
    // The pointer is global and would otherwise still name the secondary route after this test.
    core::ActiveRoute = &core::PrimaryRoute;
}

TEST_F(AntiGroundingWindow, WheelKeysAndDoubleClicksPickResultsAndTheRouteLegFollows)
{
    main.viewDangers = {Result(0, 1, 159, 1), Result(2, 1, 159, 2)};
    dlg->mode = 1;
    dlg->BuildResults(true);
    dlg->Grid->SetRow(1);
    QWidget* viewport = dlg->Grid->viewport();
    // Sends one wheel notch, 120 units of angle, straight to the grid's viewport, where a real
    // wheel event would arrive. Negative values turn the wheel down.
    const auto wheel = [viewport](int delta) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &e);
    };
    main.shown.clear();
    wheel(-120);  // down: the next row, not centred
    EXPECT_EQ(dlg->Grid->Row(), 2);
    ASSERT_EQ(main.shown.size(), 1u);
    EXPECT_FALSE(main.shown[0].centre);
    // Row 2 holds the result on leg 2, so picking it moves the route walk to that leg as well.
    EXPECT_EQ(dlg->currentLeg, 2);
    wheel(-120);  // already the last row
    // At the last row the notch changes nothing and must not pick the same result again, which
    // would show its object a second time.
    EXPECT_EQ(main.shown.size(), 1u);
    wheel(120);
    EXPECT_EQ(dlg->Grid->Row(), 1);
    EXPECT_EQ(dlg->currentLeg, 0);
    // Row 0 is the heading, so row 1 is the upper end; the count stays at the two picks made so
    // far.
    wheel(120);  // row 1 is the first
    EXPECT_EQ(main.shown.size(), 2u);

    // The grid answers to the release of a key. Enter picks the selected row with centring,
    // whereas the release of an arrow key picks it without.
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg->Grid, &enter);
    ASSERT_EQ(main.shown.size(), 3u);
    EXPECT_TRUE(main.shown.back().centre);
    QKeyEvent down(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg->Grid, &down);
    EXPECT_FALSE(main.shown.back().centre);

    // -1 stands for no pressed row. The double click then has nothing to pick, and the count stays
    // at the 4 reached with the arrow key.
    dlg->lastClickedRow = -1;
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &twice);
    EXPECT_EQ(main.shown.size(), 4u) << "no row pressed since the list was built";
    // Set by hand in place of a real press. With a remembered row the same event picks a result,
    // now with centring.
    dlg->lastClickedRow = 2;
    QCoreApplication::sendEvent(viewport, &twice);
    ASSERT_EQ(main.shown.size(), 5u);
    EXPECT_TRUE(main.shown.back().centre);

    // A right press on a walk button only centres on the leg.
    dlg->currentLeg = 0;
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // Sent to the button and not to the handler, which also proves that the right press is
    // connected. The walk goes from leg 0 to leg 1, and the segment is centred without being
    // fitted.
    QCoreApplication::sendEvent(dlg->ButtonNextLeg, &right);
    EXPECT_EQ(dlg->currentLeg, 1);
    ASSERT_FALSE(main.segments.empty());
    EXPECT_FALSE(main.segments.back().fit);
}

TEST_F(AntiGroundingWindow, OutdatedChartsAreAskedOncePerCellAndFlaggedSetsDecide)
{
    // A flagged S-63 record alone does not make the charts outdated. The same flag on an S-57
    // record, set at the end of this test, does.
    chartview::TDangerObject flaggedS63 = Result(-1, -1, 159, 1);
    flaggedS63.isS63 = 1;
    flaggedS63.dataSetFlagged = 1;
    chartview::DangerList a{flaggedS63}, b;
    dlg->SetDangerObjects(a, b);
    EXPECT_FALSE(dlg->HasOutdatedResultCharts());

    chartview::TDangerObject s57 = Result(-1, -1, 159, 2);
    s57.isS57 = 1;
    // Two records of the same cell, to show that the cell is asked about once and not once per
    // record.
    chartview::DangerList c{s57, s57}, d;
    dlg->SetDangerObjects(c, d);
    main.outdatedCell = "GB000001";
    main.outdatedQuestions = 0;
    EXPECT_FALSE(dlg->HasOutdatedResultCharts());
    EXPECT_EQ(main.outdatedQuestions, 1);
    main.s63 = false;
    EXPECT_FALSE(dlg->HasOutdatedResultCharts());
    main.s63 = true;
    main.outdatedCell.clear();  // the cell of the records now counts as outdated
    EXPECT_TRUE(dlg->HasOutdatedResultCharts());
    main.outdatedCell = "GB000001";
    // The flag is set on the window's own copy of the record. It decides before any question is
    // asked: the result turns true although the named cell does not match, and the question count
    // stays 0.
    dlg->ownShipList1[0].dataSetFlagged = 1;
    main.outdatedQuestions = 0;
    EXPECT_TRUE(dlg->HasOutdatedResultCharts());
    EXPECT_EQ(main.outdatedQuestions, 0);
}

TEST_F(AntiGroundingWindow, GrabbedAtDayAndNight)
{
    main.viewDangers = {Result(1, 1, 159, 1)};
    main.viewOthers = {Result(1, 0, 112, 2), Result(2, 1, chartview::kClassCheckFailure, 0)};
    dlg->mode = 1;
    dlg->show();
    dlg->BuildResults(true);
    // The pictures go below the test binary folder, or below the current folder when the variable
    // is not set.
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    const core::SourceColours night = korvan::test::NightChartColours();
    for (int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        core::ApplyColourScheme(scheme, core::kPresS52, scheme == core::kSchemeDay ? core::SourceColours{} : night);
        // The list is rebuilt under the new colours without taking another check, since the preset
        // records were already handed over by the first build.
        dlg->BuildResults(false);
        dlg->Grid->SetRow(2);
        QCoreApplication::processEvents();
        const QImage image = dlg->grab().toImage();
        ASSERT_FALSE(image.isNull());
        // Reads the background of a cell 3 pixels in from its top right corner, to keep clear of
        // the text at the left. The cell rectangle is in viewport coordinates while the picture
        // covers the whole window, hence the mapping.
        const auto lightness = [&](int row) {
            const QRect cell = dlg->Grid->CellRect(1, row);
            const QPoint inside = dlg->Grid->viewport()->mapTo(dlg.get(), cell.topLeft() + QPoint(cell.width() - 3, 3));
            return QColor(image.pixel(inside)).lightness();
        };
        const core::DerivedColours& colours = core::CurrentColours();
        // The heading, the danger row and the selected row follow the scheme: dark at night.
        for (int row : {0, 1, dlg->Grid->Row()}) {
            SCOPED_TRACE(row);
            // Lightness runs from 0 to 255. At night each row must stay below 80; by day rows must
            // exceed 120, but the selected one only 60, as its highlight colour may be darker.
            if (scheme == core::kSchemeNight) EXPECT_LT(lightness(row), 80);
            else EXPECT_GT(lightness(row), row == dlg->Grid->Row() ? 60 : 120);
        }
        const QRect selected = dlg->Grid->CellRect(1, dlg->Grid->Row());
        const QPoint corner = dlg->Grid->viewport()->mapTo(dlg.get(), selected.topLeft() + QPoint(selected.width() - 3, 3));
        // Compares the exact colour, which the lightness limits above would not pin down.
        EXPECT_EQ(image.pixel(corner), core::ToQColor(colours.Sys(core::COLOR_HIGHLIGHT)).rgb()) << "the selection colour";
        image.save(QString::fromStdString(
            (folder / (scheme == core::kSchemeDay ? "antigrounding-day.png" : "antigrounding-night.png")).string()));
        // An optional second copy for whoever sets the variable; the folder must already exist, as
        // it is not created here.
        if (const char* keep = std::getenv("KORVAN_SHOT_FOLDER"))
            image.save(QString(keep) + (scheme == core::kSchemeDay ? "/antigrounding-day.png" : "/antigrounding-night.png"));
    }
    // The colour scheme is global, so day is put back for the tests that follow.
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
    dlg->hide();
    // Hiding the window releases the buttons, exactly once; showing it and rebuilding the list
    // must not have done so.
    EXPECT_EQ(main.releases, 1);
}

}  // namespace
}  // namespace korvan::alerts
