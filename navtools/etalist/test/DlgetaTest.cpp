#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/colours/ColourScheme.h"
#include "navtools/etalist/Dlgeta.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Com.h"

using namespace korvan;
using namespace korvan::navtools;

namespace {

// The main window of a ship 5 NM from waypoint 1 of a monitored five-waypoint route.
struct MainWindow final : MainWindowForEtaList {
    // The default speed is in tenths, so 100 means 10 knots and each 10 NM leg takes an hour. No
    // leg has a speed of its own.
    MainWindow()
    {
        route->count = 5;
        route->state = 1;
        route->defaultSpeed = 100;
        for (int i = 0; i < route->count; ++i) route->waypoints[i].legStraight = 10.0;
        route->waypoints[1].remarks = "Pilot";
        route->waypoints[2].stayMinutes = 30;
        route->waypoints[3].remarks = "Scale 1:10000 Berth 4";
    }
    const core::R_typ& PrimaryRoute() const override { return *route; }
    EtaRouteProgress RouteProgress() const override { return progress; }
    uint32_t WaypointChartScale(int32_t waypoint) const override { return waypoint == 3 ? 10000 : 0; }
    EtaCheckPanel CheckPanel() const override { return check; }
    bool UseActualSpeed() const override { return actualSpeed; }
    double SpeedOverGroundKnots() const override { return 8.0; }
    double PcClockNow() const override { return now; }
    // One hour behind the PC clock. With the zone description of -1, zone time equals PC time
    // again.
    double ProgramUtcNow() const override { return now - 1.0 / 24; }
    int32_t ZoneDescription() const override { return -1; }
    std::string SpeedBasisText(bool actual) const override { return actual ? "current spd." : "planned spd."; }
    QRect MainWindowRect() const override { return {0, 0, 1280, 1024}; }
    int TopToolBarHeight() const override { return 40; }
    int RouteEditorHeight() const override { return 0; }
    int BottomPanelsHeight() const override { return bottomPanels; }
    int MainPanelLeft() const override { return 1000; }
    void SelectWaypoint(int32_t waypoint) override
    {
        selected.push_back(waypoint);
        // Written back as the program would do, so the next rebuild reads the new selection
        // through RouteProgress.
        progress.selectedWaypoint = waypoint;
    }
    void PickCheckWaypoint(int32_t waypoint) override { picked.push_back(waypoint); }
    void TimeBaseChanged() override { ++timeBaseChanges; }
    void RowFilterChanged() override { ++filterChanges; }
    void ShownChanged(bool shown) override { this->shown = shown; }

    std::unique_ptr<core::R_typ> route = std::make_unique<core::R_typ>();
    EtaRouteProgress progress{.monitoringOn = true, .currentWaypoint = 1, .distanceToCurrentNm = 5.0, .selectedWaypoint = -1};
    EtaCheckPanel check;
    bool actualSpeed = false;
    double now = *win::EncodeOleDate({.year = 2026, .month = 12, .day = 18, .hour = 6});
    int bottomPanels = 0;
    std::vector<int32_t> selected, picked;
    int timeBaseChanges = 0, filterChanges = 0;
    bool shown = false;
};

class EtaListWindowTest : public ::testing::Test {
protected:
    EtaListWindowTest() { list.show(); }
    ~EtaListWindowTest() override { list.hide(); }

    // Takes grid coordinates, where row 0 is the header and row 1 the first waypoint. The click
    // goes to the viewport, at the centre of the cell.
    void Press(Qt::MouseButton button, int col, int row)
    {
        QTest::mouseClick(list.EtaGrid->viewport(), button, {}, list.EtaGrid->CellRect(col, row).center());
    }
    QStringList Column(int col) const { return list.EtaGrid->Cols(col); }

    // Declared before the list, which holds a reference to it: members are built in this order and
    // destroyed in reverse.
    MainWindow main;
    TEtaList list{main};
};

TEST_F(EtaListWindowTest, ShowsTheWaypointsAheadBesideTheMainPanel)
{
    EXPECT_TRUE(main.shown);
    EXPECT_EQ(list.windowTitle(), "WP ETAs");
    EXPECT_EQ(list.PanelEtaType->Caption(), "planned spd.");
    // The list starts at index 1, the current waypoint, shown as number 2. The scale text is taken
    // out of the fourth remark.
    EXPECT_EQ(Column(0), (QStringList{"All", "2:Pilot", "3", "4:Berth 4", "5(end)"}));
    // From 06:00, 5 NM at 10 kn gives 06:30 and the next leg 07:30. The 30 minute stop there
    // delays departure to 08:00, hence 09:00 and not 08:30.
    EXPECT_EQ(Column(1), (QStringList{"ETA", "18. 06:30", "18. 07:30", "18. 09:00", "18. 10:00"}));
    EXPECT_EQ(list.EtaGrid->Row(), 1);
    const QRect outer = list.frameGeometry();
    // QRect::right() and bottom() lie one pixel inside the edge, hence the + 1.
    EXPECT_EQ(outer.right() + 1, 1000);
    EXPECT_EQ(outer.bottom() + 1, 1024);
    EXPECT_LE(outer.height(), 1024 - 85 - 40);
    EXPECT_EQ(list.EtaGrid->ColWidths(1), 70);

    list.hide();
    EXPECT_FALSE(main.shown);
    main.bottomPanels = 150;  // the route editor stands below it
    list.show();
    EXPECT_EQ(list.frameGeometry().bottom() + 1, 1024 - 150);
}

TEST_F(EtaListWindowTest, HeaderClicksChangeTheTimeBaseTheValueAndTheFilter)
{
    Press(Qt::LeftButton, 1, 0);
    EXPECT_EQ(list.EtaTimeBase, EtaClock::Utc);
    EXPECT_EQ(list.EtaGrid->Cells(1, 0), "ETA (UTC)");
    // UTC starts at 05:00, and the first waypoint is half an hour away.
    EXPECT_EQ(list.EtaGrid->Cells(1, 1), "18. 05:30");
    EXPECT_EQ(main.timeBaseChanges, 1);
    Press(Qt::LeftButton, 1, 0);
    EXPECT_EQ(list.EtaGrid->Cells(1, 0), "ETA (-1)");
    EXPECT_EQ(list.EtaGrid->Cells(1, 1), "18. 06:30");  // zone time: UTC less the description

    // In ETA mode the left button steps the time base and the right button the value.
    Press(Qt::RightButton, 1, 0);
    EXPECT_EQ(list.windowTitle(), "WP TTGs");
    EXPECT_EQ(list.EtaGrid->ColWidths(1), 85);
    Press(Qt::LeftButton, 1, 0);  // out of ETA mode either button advances the value
    EXPECT_EQ(list.windowTitle(), "WP DTGs");
    // The last row sums 5 + 10 + 10 + 10 NM; the stop adds no distance.
    EXPECT_EQ(list.EtaGrid->Cells(1, 4), "35.00 NM");
    Press(Qt::LeftButton, 1, 0);
    EXPECT_EQ(list.windowTitle(), "WP ETAs");
    // The time base survives the round through the other values, and those clicks did not count as
    // time base changes.
    EXPECT_EQ(list.EtaTimeBase, EtaClock::ZoneTime);
    EXPECT_EQ(main.timeBaseChanges, 2);

    Press(Qt::LeftButton, 0, 0);
    EXPECT_EQ(list.EtaRowFilter, EtaRows::Texts);
    // Waypoint 3 has no remark and drops out; the last one has none either but stays listed.
    EXPECT_EQ(Column(0), (QStringList{"Texts", "2:Pilot", "4:Berth 4", "5(end)"}));
    EXPECT_EQ(main.filterChanges, 1);
}

TEST_F(EtaListWindowTest, RowClicksSelectAndPickWaypoints)
{
    Press(Qt::LeftButton, 0, 3);
    // With waypoint index 1 as the first row, grid row and waypoint index happen to be equal here.
    EXPECT_EQ(main.selected, (std::vector<int32_t>{3}));
    EXPECT_EQ(list.EtaGrid->Row(), 3);
    Press(Qt::RightButton, 0, 2);
    EXPECT_EQ(main.picked, (std::vector<int32_t>{2}));
    EXPECT_EQ(list.EtaGrid->Row(), 3) << "a right click does not select";

    // Only a monitored route (state 1) lets a row be selected.
    main.route->state = 3;
    Press(Qt::LeftButton, 0, 1);
    EXPECT_EQ(main.selected, (std::vector<int32_t>{3}));
    // Without a list there is nothing to pick.
    main.progress.monitoringOn = false;
    list.Update();
    EXPECT_EQ(Column(0), (QStringList{"All", "---"}));
    Press(Qt::RightButton, 0, 1);
    EXPECT_EQ(main.picked, (std::vector<int32_t>{2}));
}

TEST_F(EtaListWindowTest, GrabbedAtDayAndNight)
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    core::SourceColours night;
    night.background = 0x080808;
    night.text = 0x405050;
    const struct {
        const char* name;
        int scheme;
        core::SourceColours source;
    } looks[] = {{"day", core::kSchemeDay, {}}, {"night", core::kSchemeNight, night}};
    // Marks a waypoint on either side of the selected one, so the pictures show emphasised and
    // selected rows together.
    main.check = {.visible = true, .etaPageVisible = false, .etaSpeedTenths = 0, .waypointA = 2, .waypointB = 4};
    main.progress.selectedWaypoint = 3;
    main.actualSpeed = true;
    for (const auto& look : looks) {
        core::ApplyColourScheme(look.scheme, core::kPresS52, look.source);
        list.Update();
        QApplication::processEvents();
        const QImage image = list.grab().toImage();
        // Only the existence of an image is asserted; its look is left to whoever opens the saved
        // files.
        EXPECT_FALSE(image.isNull());
        image.save(QString::fromStdString((folder / (std::string("etalist-") + look.name + ".png")).string()));
    }
    EXPECT_EQ(list.PanelEtaType->Caption(), "current spd.");
    // The scheme is set outside the list window, so the day scheme is put back for tests that run
    // later in the same process.
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
}

}  // namespace
