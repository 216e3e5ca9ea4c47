// The route library's windows through the program's start-up, on the NOAA chart: a library
// route with an eastern detour is monitored; the route bar's library button shows "Route
// Options", whose unchecked detour is previewed on the overlay and, checked, spliced into the
// monitored route; near the waypoint where the detour leaves, route monitoring offers "Next WP
// Options", worked with the main window's cursor keys, and forgotten when the object list takes
// the route afresh; Shift+F1 carrying the route options command shows and hides the options;
// deleting the route drops the library route and both windows.

#include <QCoreApplication>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "core/state/WaypointMarkers.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/ViewScale.h"
#include "mainwindow/routes/RouteCopyButton.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/ProgramEntry.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "objects/windows/TDbObjWindow.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/MessageBoxes.h"
#include "routefiles/dialogs/Dlgmrloptions.h"
#include "routefiles/dialogs/Dlgmrlwpalts.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "sentences/decoder/DecodeSentences.h"

namespace korvan::mainwindow {
namespace {

using test::Rmc;

constexpr int kRouteOptionsCommand = 21;
constexpr overlay::Colour kMarkedProbe = 0x00123456;

// An RTZ route through the positions, 0.05 NM turn radius and corridor.
std::string RouteFile(const std::string& name, const std::vector<ce::GeoPoint>& points)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<route version=\"1.0\" xmlns=\"http://www.cirm.org/RTZ/1/0\">\n"
        "<routeInfo routeName=\"" + name + "\"/>\n<waypoints>\n<defaultWaypoint radius=\"0.05\"><leg portsideXTD=\"0.05\" "
        "starboardXTD=\"0.05\" planSpeedMax=\"10\"/></defaultWaypoint>\n";
    for (size_t k = 0; k < points.size(); ++k) {
        char line[160];
        std::snprintf(line, sizeof line, "<waypoint id=\"%zu\"><position lat=\"%.7f\" lon=\"%.7f\"/></waypoint>\n", k + 1,
                      ce::geo::nrm2deg(points[k].lat), ce::geo::nrm2deg(points[k].lon));
        text += line;
    }
    return text + "</waypoints></route>\n";
}

bool SamePosition(const core::WP_typ& wp, const ce::GeoPoint& at)
{
    return std::abs(ce::geo::nrm2deg(wp.lat) - ce::geo::nrm2deg(at.lat)) < 1e-6 &&
           std::abs(ce::geo::nrm2deg(wp.lon) - ce::geo::nrm2deg(at.lon)) < 1e-6;
}

ce::GeoPoint Moved(const ce::GeoPoint& from, double bearingRad, double nm)
{
    ce::GeoPoint to{};
    ce::geo::RL_DirPosComputation(from, to, bearingRad, nm);
    return to;
}

// The position `fraction` of the way along the rhumb line from `a` to `b`.
ce::GeoPoint Along(const ce::GeoPoint& a, const ce::GeoPoint& b, double fraction)
{
    double nm = 0, bearing = 0;
    ce::geo::RL_InvPosComputation(a, b, &nm, &bearing);
    return Moved(a, bearing, nm * fraction);
}

class RouteLibraryDialogsStartupTest : public core::test::StartupTest {
protected:
    RouteLibraryDialogsStartupTest() { sentences::ResetDecoder(); }
    ~RouteLibraryDialogsStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
        form.reset();
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        core::RouteMonitoringActive = false;
        core::IniGlobals.enable_keypad = 0;
    }

    // Main route: five waypoints about 0.3 NM apart, south to north through the cell's centre,
    // turning at each. The detour leaves it at waypoint 1, swings 0.25 NM east and rejoins it
    // at waypoint 3. The
    // wheel-over lines lie 0.05 NM before the waypoints; the next waypoint's options are offered
    // within 0.15 NM of the line.
    // `f1f2Type`: [RouteLib] route_lib_f1f2_type, what the route options command does.
    // Without `ownPasses` the window's timers stay off after the staged start-up: how many of
    // their passes run while the test waits depends on the machine's load, and they would
    // begin route monitoring with the route the start-up loaded.
    bool StartUp(int f1f2Type = 0, bool ownPasses = true)
    {
        db = chartview::test::noaaDatabase();
        if (!db) return false;
        centre = chartview::test::firstCellCentre(*db);
        for (double nm : {-0.6, -0.3, 0.0, 0.3, 0.6}) {
            const ce::GeoPoint onLine = Moved(centre, nm < 0 ? M_PI : 0.0, std::abs(nm));
            main.push_back(std::abs(nm) == 0.3 ? Moved(onLine, -M_PI / 2, 0.05) : onLine);
        }
        eastA = Moved(Moved(centre, M_PI, 0.15), M_PI / 2, 0.25);
        eastB = Moved(Moved(centre, 0.0, 0.15), M_PI / 2, 0.25);
        home().write("Routes/demo.rtz", RouteFile("Fairway north", main));
        home().write("Routes/alt/detour.rtz", RouteFile("Eastern detour", {main[1], eastA, eastB, main[3]}));

        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        test::PositionFromRmcOnChannelOne(block);
        block.rt_activate = 1;
        block.wol_dist = 5;
        block.F1_sel = kRouteOptionsCommand;
        EXPECT_TRUE(core::SaveSettingsBlock(home().path(), block));
        WriteMainIni("[MenuSetup]\nrt_activate=1\nwol_dist=5\n[RouteLib]\nroute_lib_enabled=1\n"
                                     "route_lib_route_folder=" + (home().path() / "Routes").string() +
                                     "/\nroute_lib_active_route=demo.rtz\nroute_lib_f1f2_type=" + std::to_string(f1f2Type) +
                                     "\nwp_alt_distance=0.15\n");
        test::EnterAsTheProgram();
        form = std::make_unique<TForm1>();
        core::Connect(static_cast<core::ProgramForStartup*>(&startup));
        core::WindowsCreated = true;
        form->iTimers1Timer3(nullptr);
        EXPECT_TRUE(core::StartupComplete);
        if (!ownPasses)
            for (int timer = 1; timer <= vcl::MultiTimer::kTimers; ++timer) form->iTimers1->SetEnabled(timer, false);
        form->show();
        QCoreApplication::processEvents();
        harness = std::make_unique<chartview::test::ViewHarness>(form->MapBox->size());
        harness->start(db, centre, 15000);
        EXPECT_TRUE(harness->waitForScene());
        form->MapBoxView = &harness->view;
        form->ScaleIndex = form->Scales.ScaleStep = loop::ScaleIndexOf(15000);
        dialogs = RouteLibraryDialogsOf(*form);
        return dialogs != nullptr;
    }
    // Main loop passes with own ship at the position, heading north.
    void Sail(const ce::GeoPoint& at, int passes = 25)
    {
        const std::string rmc = Rmc(ce::geo::nrm2deg(at.lat), ce::geo::nrm2deg(at.lon), 0.0);
        for (int pass = 0; pass < passes; ++pass) {
            core::NetworkChannelTexts[0].text = rmc;
            form->iTimers1Timer1(nullptr);
        }
    }
    const routemonitor::RouteMonitorState& Monitor() { return form->RouteMonitoringWork().Monitor().State(); }
    // Pixels of `colour` within 3 pixels of the position on the overlay just painted.
    // Pixels of `colour` within 3 of the screen point of `at`, moved by `offset`.
    int PixelsNear(const ce::GeoPoint& at, const QColor& colour, QPoint offset = {})
    {
        form->RepaintChart();
        form->PaintOverlay(true);
        const QImage image = form->OverlayPainter_->OverlayImage();
        QPoint p;
        if (!harness->view.GeoToScreen(at, p)) return 0;
        p += offset;
        int count = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                count += image.valid(p.x() + dx, p.y() + dy) && image.pixelColor(p.x() + dx, p.y() + dy) == colour;
        return count;
    }
    static QColor Magenta() { return core::ToQColor(core::CurrentColours().samples.magenta); }

    std::shared_ptr<ce::Database> db;
    ce::GeoPoint centre{}, eastA{}, eastB{};
    std::vector<ce::GeoPoint> main;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<chartview::test::ViewHarness> harness;
    RouteLibraryDialogs* dialogs = nullptr;
};

TEST_F(RouteLibraryDialogsStartupTest, TheLibraryButtonShowsTheOptionsWhoseDetourIsPreviewedAndSplicedIn)
{
    if (!StartUp()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_EQ(core::PrimaryRoute.count, 5);
    Sail(Along(main[0], main[1], 0.2));
    ASSERT_TRUE(Monitor().RouteMonitoringOn);
    routefiles::TMrlOptionsDlg& options = *dialogs->Options;
    EXPECT_FALSE(options.isVisible());
    const ce::GeoPoint detourMiddle = Moved(centre, M_PI / 2, 0.25);
    EXPECT_EQ(PixelsNear(detourMiddle, Magenta()), 0) << "nothing there before the window shows";

    ASSERT_NE(dialogs->btnAddRt, nullptr);
    dialogs->btnAddRt->click();
    ASSERT_TRUE(options.isVisible());
    EXPECT_TRUE(dialogs->btnAddRt->isChecked());
    EXPECT_EQ(options.windowTitle(), "Route Options");
    ASSERT_EQ(options.CheckListBoxAlts->count(), 1);
    EXPECT_EQ(options.CheckListBoxAlts->item(0)->text(), "Eastern detour");
    EXPECT_EQ(options.CheckListBoxAlts->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(options, "route-options-started"));

    // The detour under the cursor, not in use: previewed on the overlay (layer 50).
    options.CheckListBoxAlts->setCurrentRow(0);
    EXPECT_GT(PixelsNear(detourMiddle, Magenta()), 3);
    std::filesystem::create_directories(test::ReviewFolder());
    form->OverlayPainter_->OverlayImage().save(QString::fromStdString((test::ReviewFolder() / "route-options-preview.png").string()));
    form->RouteBar->grab().save(QString::fromStdString((test::ReviewFolder() / "route-bar-options.png").string()));

    // A marked waypoint of the monitored route is ringed in the marked colour, an unmarked one
    // is not.
    overlay::OverlayPalette& palette = form->OverlayPainter_->Frame().palette;
    const overlay::Colour markedColour = palette.UINFM;
    palette.UINFM = kMarkedProbe;
    ASSERT_NE(Monitor().EtaWaypoint, 3) << "the ETA waypoint has a box in place of its ring";
    core::WaypointMarkers = {3, core::kNoWaypointMarker};
    EXPECT_GT(PixelsNear(main[3], overlay::ToQColor(kMarkedProbe), {0, 8}), 0) << "the marked waypoint's ring";
    EXPECT_EQ(PixelsNear(main[2], overlay::ToQColor(kMarkedProbe), {0, 8}), 0);

    // Checked: spliced into the monitored route, which now runs east through the detour. The
    // route taken from the library has no marked waypoints.
    options.CheckListBoxAlts->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(core::WaypointMarkers[0], core::kNoWaypointMarker);
    EXPECT_EQ(PixelsNear(main[3], overlay::ToQColor(kMarkedProbe), {0, 8}), 0);
    palette.UINFM = markedColour;
    ASSERT_EQ(core::PrimaryRoute.count, 6);
    EXPECT_TRUE(SamePosition(core::PrimaryRoute.waypoints[2], eastA));
    EXPECT_TRUE(SamePosition(core::PrimaryRoute.waypoints[3], eastB));
    EXPECT_GT(core::PrimaryRoute.waypoints[1].legDistance, 0.2) << "the legs are computed again";
    EXPECT_EQ(core::PrimaryRoute.alternatives, (home().path() / "Routes").string() + "/demo.rtz");
    EXPECT_TRUE(Monitor().RouteMonitoringOn);
    EXPECT_EQ(options.CheckListBoxAlts->item(0)->checkState(), Qt::Checked);
    const QColor routeColour = overlay::ToQColor(form->OverlayPainter_->Frame().palette.PLRTE);
    if (routeColour != Magenta()) {
        EXPECT_EQ(PixelsNear(detourMiddle, Magenta()), 0) << "in use: no preview";
    }
    EXPECT_GT(PixelsNear(detourMiddle, routeColour), 0) << "the monitored route runs there";

    // The 200 ms pass moves the selection a refill left pending.
    options.CheckListBoxAlts->setCurrentRow(-1);
    options.PendingSelect = true;
    options.PendingIndex = 0;
    form->iTimers1Timer2(nullptr);
    EXPECT_FALSE(options.PendingSelect);
    EXPECT_EQ(options.CheckListBoxAlts->currentRow(), 0);

    // Pressed again: hidden, the button up.
    dialogs->btnAddRt->click();
    EXPECT_FALSE(options.isVisible());
    EXPECT_FALSE(dialogs->btnAddRt->isChecked());
}

TEST_F(RouteLibraryDialogsStartupTest, NearTheDetourMonitoringOffersTheNextWaypointOptionsWorkedWithTheCursorKeys)
{
    if (!StartUp()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    routefiles::TMrlWpAltsDlg& alternatives = *dialogs->WpAlts;
    // Still 0.2 NM from waypoint 1's wheel-over line: nothing offered yet.
    Sail(Along(main[0], main[1], 0.2));
    ASSERT_TRUE(Monitor().RouteMonitoringOn);
    ASSERT_EQ(Monitor().ToWaypoint, 1);
    EXPECT_FALSE(alternatives.isVisible());

    Sail(Along(main[0], main[1], 0.6));
    ASSERT_EQ(Monitor().ToWaypoint, 1);
    ASSERT_TRUE(alternatives.isVisible()) << "offered near the waypoint where the detour leaves";
    EXPECT_EQ(alternatives.windowTitle(), "Next WP Options");
    EXPECT_EQ(alternatives.WaypointIndex, 1);
    ASSERT_EQ(alternatives.ListBoxWPAlts->count(), 2);
    EXPECT_EQ(alternatives.ListBoxWPAlts->item(0)->text(), "Main route");
    EXPECT_EQ(alternatives.ListBoxWPAlts->item(1)->text(), "Eastern detour");
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(alternatives, "next-wp-options-started"));

    // Switching the offers off takes nothing away that is shown.
    routefiles::MultiRouteLibrary& library = form->RouteMonitoringWork().Library();
    library.WPAltEnabled = false;
    Sail(Along(main[0], main[1], 0.62));
    EXPECT_TRUE(alternatives.isVisible()) << "the offer stays until the officer answers it";
    library.WPAltEnabled = true;

    // The main window's Down moves to the detour, which is previewed (layer 51); Right takes it.
    QTest::keyClick(form.get(), Qt::Key_Down);
    EXPECT_EQ(alternatives.ListBoxWPAlts->currentRow(), 1);
    EXPECT_GT(PixelsNear(Moved(centre, M_PI / 2, 0.25), Magenta()), 3);
    QTest::keyClick(form.get(), Qt::Key_Right);
    EXPECT_FALSE(alternatives.isVisible());
    EXPECT_EQ(core::PrimaryRoute.count, 6);
    EXPECT_TRUE(SamePosition(core::PrimaryRoute.waypoints[2], eastA));

    // Not offered again for the waypoint it showed.
    Sail(Along(main[0], main[1], 0.7));
    ASSERT_EQ(Monitor().ToWaypoint, 1);
    EXPECT_FALSE(alternatives.isVisible());

    // Taken afresh from the object list's library tab: the detour goes and the window forgets
    // the waypoint it showed.
    MarinerObjects& mariners = *form->MarinerObjectStore();
    mariners.ShowObjectList(objects::kListRoutes);
    objects::TDbObjWindow& list = *mariners.objectList;
    list.TabControlMain->setCurrentIndex(1);
    ASSERT_EQ(list.lbListObj->topLevelItemCount(), 1);
    list.lbListObj->setCurrentItem(list.lbListObj->topLevelItem(0));
    list.btnSelect->click();
    EXPECT_EQ(core::PrimaryRoute.count, 5);
    EXPECT_EQ(alternatives.WaypointIndex, -1);
    list.hide();
}

TEST_F(RouteLibraryDialogsStartupTest, ChoosingARouteWithTheLibraryRouteLoadedTurnsAnOpenObjectListBackToRoutes)
{
    if (!StartUp()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(form->RouteMonitoringWork().Library().Current.Loaded);
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->objectList);
    objects::TDbObjWindow& list = *mariners->objectList;
    for (QToolButton* choice : {form->btnR2, form->btnR1}) {
        mariners->ShowObjectList(objects::kListLines);
        ASSERT_TRUE(list.isVisible());
        choice->click();
        EXPECT_EQ(list.ObjectListKind, objects::kListedOffset + objects::kListRoutes) << choice->objectName().toStdString();
        EXPECT_TRUE(list.isVisible());
    }
    list.hide();
    mariners->ShowObjectList(objects::kListLines);
    list.hide();
    form->btnR2->click();  // a closed list stays closed
    EXPECT_FALSE(list.isVisible());
}

TEST_F(RouteLibraryDialogsStartupTest, ShiftF1ShowsAndHidesTheOptionsAndDeletingTheRouteDropsTheLibraryRoute)
{
    if (!StartUp()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    Sail(Along(main[0], main[1], 0.2));
    routefiles::TMrlOptionsDlg& options = *dialogs->Options;
    core::IniGlobals.enable_keypad = 1;  // F1 runs its command with Shift
    QTest::keyClick(form.get(), Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(options.isVisible()) << "Shift+F1 carries the route options command";
    EXPECT_TRUE(dialogs->btnAddRt->isChecked());
    QTest::keyClick(form.get(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_FALSE(options.isVisible());
    EXPECT_FALSE(dialogs->btnAddRt->isChecked());

    // The route is deleted: the library forgets it and its windows go.
    QTest::keyClick(form.get(), Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(options.isVisible());
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> use(boxes);
    boxes.Answer(vcl::IDYES);
    form->RtDelExecute(nullptr);
    EXPECT_FALSE(options.isVisible());
    EXPECT_TRUE(core::PrimaryRoute.alternatives.empty());
    EXPECT_FALSE(form->RouteMonitoringWork().Library().Current.Loaded);
    EXPECT_EQ(dialogs->WpAlts->WaypointIndex, -1);
    // Without a library route the command shows nothing.
    QTest::keyClick(form.get(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_FALSE(options.isVisible());
}

TEST_F(RouteLibraryDialogsStartupTest, WithTheLibraryDisabledTheCommandShowsNoOptions)
{
    if (!StartUp()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_FALSE(core::PrimaryRoute.alternatives.empty());
    form->RouteMonitoringWork().Library().Enabled = false;
    form->RouteMonitoringWork().Monitor().MutableState().ActivationRequest = false;
    dialogs->RouteOptionsCommand();
    EXPECT_FALSE(dialogs->Options->isVisible()) << "a disabled library offers no options";
    EXPECT_FALSE(dialogs->btnAddRt->isChecked());
    EXPECT_FALSE(Monitor().ActivationRequest) << "the route options command never activates the route";
}

TEST_F(RouteLibraryDialogsStartupTest, WithTheStepTypeTheCommandAndShiftF3StepThroughTheWaypointAheadsAlternatives)
{
    if (!StartUp(1)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    Sail(Along(main[0], main[1], 0.2));
    ASSERT_EQ(Monitor().ToWaypoint, 1);
    dialogs->RouteOptionsCommand();
    EXPECT_FALSE(dialogs->Options->isVisible());
    ASSERT_EQ(core::PrimaryRoute.count, 6) << "the detour leaving at the waypoint ahead is taken";
    EXPECT_TRUE(SamePosition(core::PrimaryRoute.waypoints[2], eastA));
    EXPECT_TRUE(Monitor().RouteMonitoringOn);

    // A short Shift+F3 with the keypad steps on: back to the main route there.
    core::IniGlobals.enable_keypad = 1;
    QTest::keyPress(form.get(), Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyRelease(form.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(core::PrimaryRoute.count, 5);
    EXPECT_TRUE(SamePosition(core::PrimaryRoute.waypoints[2], main[2]));

    // With the alternatives window open, Shift+F3 closes it and still steps on.
    dialogs->WpAlts->show();
    QTest::keyPress(form.get(), Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyRelease(form.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_FALSE(dialogs->WpAlts->isVisible());
    EXPECT_EQ(core::PrimaryRoute.count, 6);
    EXPECT_TRUE(SamePosition(core::PrimaryRoute.waypoints[2], eastA));
}

// Copying route 2 leaves route 1's library route alone, since route 1 still follows it. Once
// route 1 no longer comes from the library (here the swap gave the library route to route 2),
// the copy of route 2 belongs to no library entry and the library drops its route and windows.
TEST_F(RouteLibraryDialogsStartupTest, CopyingRoute2DropsTheLibraryRouteOnlyWhenRoute1DoesNotFollowIt)
{
    if (!StartUp(0, false)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_FALSE(Monitor().RouteMonitoringOn) << "the swap below asks nothing";
    const routefiles::MultiRouteLibrary& library = form->RouteMonitoringWork().Library();
    ASSERT_TRUE(library.Current.Loaded);
    ASSERT_FALSE(core::PrimaryRoute.alternatives.empty());
    auto* copy = form->findChild<RouteCopyButton*>("RouteCopyButton");
    ASSERT_NE(copy, nullptr);
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> use(boxes);

    core::SecondaryRoute = core::PrimaryRoute;
    core::SecondaryRoute.alternatives.clear();
    core::SecondaryRoute.routeId = 0;
    form->btnR2->click();
    ASSERT_EQ(core::ActiveRoute, &core::SecondaryRoute);
    boxes.Answer(vcl::IDOK);
    copy->RtCopyExecute(copy->btnCopyRt);
    ASSERT_NE(core::SecondaryRoute.routeId, 0) << "the copy was stored";
    EXPECT_TRUE(library.Current.Loaded) << "route 1 keeps its library route";
    EXPECT_FALSE(core::PrimaryRoute.alternatives.empty());

    boxes.Clear();
    form->RtSwapExecute(form->btnRx);  // route monitoring is off: no question
    ASSERT_TRUE(core::PrimaryRoute.alternatives.empty());
    ASSERT_FALSE(core::SecondaryRoute.alternatives.empty());
    dialogs->WpAlts->show();
    form->btnR2->click();
    ASSERT_EQ(core::ActiveRoute, &core::SecondaryRoute);
    boxes.Answer(vcl::IDOK);
    copy->RtCopyExecute(copy->btnCopyRt);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_TRUE(core::SecondaryRoute.alternatives.empty());
    EXPECT_FALSE(library.Current.Loaded) << "no route follows the library route any more";
    EXPECT_FALSE(dialogs->WpAlts->isVisible());
    EXPECT_EQ(dialogs->WpAlts->WaypointIndex, -1);
}

}  // namespace
}  // namespace korvan::mainwindow
