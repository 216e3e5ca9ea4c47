// The route the officer chooses in the route bar's Select list, on the started window: a route
// of the route library (one without alternatives, as most are) is taken as the route the program
// starts with is, drawn, activated, monitored, stopped and chosen and activated once more; a
// route imported into the store and picked from the store's list is drawn and can be activated
// and indexed.

#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/test/DemoRoute.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoredRouteLoad.h"
#include "objects/TDbObj.h"
#include "objects/routes/RouteTable.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/StringGrid.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/win/IniFile.h"
#include "platform/win/TextCodec.h"
#include "routefiles/library/RouteLibraryStartup.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::mainwindow::test {
namespace {

// A second library route, some miles west of the demo route: two legs north.
constexpr const char* kWestRoute =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<route version=\"1.0\" xmlns=\"http://www.cirm.org/RTZ/1/0\">\n"
    "<routeInfo routeName=\"West passage\"/>\n<waypoints>\n"
    "<defaultWaypoint radius=\"0.5\"><leg portsideXTD=\"0.1\" starboardXTD=\"0.1\" planSpeedMax=\"10\"/></defaultWaypoint>\n"
    "<waypoint id=\"1\"><position lat=\"45.0\" lon=\"9.9\"/></waypoint>\n"
    "<waypoint id=\"2\"><position lat=\"45.1\" lon=\"9.9\"/></waypoint>\n"
    "<waypoint id=\"3\"><position lat=\"45.2\" lon=\"9.9\"/></waypoint>\n"
    "</waypoints></route>\n";

class RouteChosenInTheListStartupTest : public StartedWindowTest {
protected:
    ~RouteChosenInTheListStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
        form.reset();
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        core::RouteMonitoringActive = false;
    }

    // The demo route and the west passage in the route library, no alternatives folder; the
    // program starts with the demo route, loaded and not monitored (rt_activate off).
    void StartUp()
    {
        sentences::ResetDecoder();
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        PositionFromRmcOnChannelOne(block);
        block.rt_activate = 0;
        block.mmsi = 211000001;  // a configured ship: its settings are saved
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        home().write("Routes/demo.rtz", kDemoRoute);
        home().write("Routes/west.rtz", kWestRoute);
        WriteMainIni("[MenuSetup]\nrt_activate=0\n[RouteLib]\nroute_lib_enabled=1\nroute_lib_route_folder=" +
                                         LibraryFolder() + "\nroute_lib_active_route=demo.rtz\n");
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        ASSERT_NE(form->MarinerObjectStore(), nullptr);
        ASSERT_TRUE(form->MarinerObjectStore()->open);
    }
    std::string LibraryFolder() { return (home().path() / "Routes").string() + "/"; }

    // Main loop passes with own ship at 45 N 10 E heading north, then the one-second pass that
    // sets the route bar's buttons.
    void Sail(int passes = 25)
    {
        const std::string rmc = Rmc(45.0, 10.0, 0.0);
        for (int pass = 0; pass < passes; ++pass) {
            core::NetworkChannelTexts[0].text = rmc;
            form->iTimers1Timer1(nullptr);
        }
        form->iTimers1Timer3(nullptr);
    }
    QToolButton* RouteButton(const char* name) const { return form->RouteBar->findChild<QToolButton*>(name); }
    const routemonitor::RouteMonitorState& Monitor() { return form->RouteMonitoringWork().Monitor().State(); }

    // Route, Select, the tab (0 the store, 1 the route library), the row whose caption holds
    // `name`, Select (or Retour) and OK.
    void Choose(int tab, const std::string& name, bool retour = false)
    {
        if (form->RouteBar->isHidden()) PressShown(form->RouteBtn);
        PressShown(RouteButton("btnPickRt"));
        objects::TDbObjWindow* list = form->MarinerObjectStore()->objectList.get();
        ASSERT_TRUE(list != nullptr && list->isVisible()) << "Select opens the list of routes";
        list->TabControlMain->setCurrentIndex(tab);
        form->iTimers1Timer1(nullptr);  // the chart update collects the routes of the tab
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < list->lbListObj->topLevelItemCount(); ++i)
            if (list->lbListObj->topLevelItem(i)->text(0).toStdString().find(name) != std::string::npos)
                row = list->lbListObj->topLevelItem(i);
        ASSERT_NE(row, nullptr) << name << " is listed";
        list->lbListObj->setCurrentItem(row);
        ASSERT_TRUE(list->btnSelect->isEnabled());
        QTest::mouseClick(retour ? list->btnRetour : list->btnSelect, Qt::LeftButton);
        QTest::mouseClick(list->btnOK, Qt::LeftButton);
        EXPECT_FALSE(list->isVisible());
    }

    // Pixels of the route colour within 3 pixels of the middle of the first leg.
    int RoutePixels()
    {
        const core::WP_typ& a = core::PrimaryRoute.waypoints[0];
        const core::WP_typ& b = core::PrimaryRoute.waypoints[1];
        const ce::GeoPoint middle{a.lon + (b.lon - a.lon) / 2, a.lat + (b.lat - a.lat) / 2};
        form->MapBoxView->SetScale(50000, 0);
        form->MapBoxView->SetCenter(middle);
        Sail(3);  // the main loop follows the view's change
        form->PaintOverlay(true);
        const QImage image = form->OverlayPainter_->OverlayImage();
        const QColor route = overlay::ToQColor(form->OverlayPainter_->Frame().palette.PLRTE);
        QPoint p;
        if (!form->MapBoxView->GeoToScreen(middle, p)) return 0;
        int count = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                count += image.valid(p.x() + dx, p.y() + dy) && image.pixelColor(p.x() + dx, p.y() + dy) == route;
        return count;
    }

    // The route bar shown (Route, when OK closed it) with its buttons as the route allows.
    void ShowRouteBar()
    {
        if (form->RouteBar->isHidden()) PressShown(form->RouteBtn);
        Sail(3);  // the tool-bar rules follow the route's state
    }
    // Activate on the route bar (Route first, when OK closed the bar), and the passes of the
    // main loop that start monitoring.
    void Activate()
    {
        ShowRouteBar();
        QToolButton* activate = RouteButton("btnActivate");
        ASSERT_TRUE(activate != nullptr && activate->isVisible());
        ASSERT_TRUE(activate->isEnabled()) << "Activate for the chosen route";
        QTest::mouseClick(activate, Qt::LeftButton);
        Sail(30);
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(RouteChosenInTheListStartupTest, ALibraryRouteChosenIsTakenActivatedStoppedAndChosenAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartUp());
    ASSERT_EQ(core::PrimaryRoute.count, 3) << "the start-up route";
    Sail();
    ASSERT_FALSE(Monitor().RouteMonitoringOn);

    ASSERT_NO_FATAL_FAILURE(Choose(1, "West passage"));
    form->iTimers1Timer1(nullptr);  // the next pass loads it for monitoring
    const core::R_typ& route = core::PrimaryRoute;
    ASSERT_EQ(route.count, 3) << "the chosen library route is the primary route";
    EXPECT_STREQ(route.name, "West passage");
    EXPECT_EQ(route.alternatives, LibraryFolder() + "west.rtz") << "its library key";
    EXPECT_EQ(route.routeId, core::kRouteIdSkipsBearingTest);
    EXPECT_EQ(route.state, 1) << "loaded for monitoring";
    EXPECT_NEAR(route.waypoints[0].legDistance, 6.0, 0.1) << "its legs are computed";
    EXPECT_GT(RoutePixels(), 0) << "drawn";
    Sail();
    KeepDayAndNight(*form, "route-chosen-in-the-library");

    ASSERT_NO_FATAL_FAILURE(Activate());
    ASSERT_TRUE(Monitor().RouteMonitoringOn);
    EXPECT_EQ(route.alternatives, LibraryFolder() + "west.rtz");

    // Stopped, then the same route chosen again and activated once more.
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    boxes.Answer(vcl::IDYES);
    ASSERT_TRUE(StopRouteMonitoringAsked(*form));
    ASSERT_FALSE(Monitor().RouteMonitoringOn);
    Sail();
    ASSERT_NO_FATAL_FAILURE(Choose(1, "West passage"));
    form->iTimers1Timer1(nullptr);
    ASSERT_EQ(route.count, 3);
    EXPECT_EQ(route.state, 1);
    ASSERT_NO_FATAL_FAILURE(Activate());
    EXPECT_TRUE(Monitor().RouteMonitoringOn) << "a route can be activated again after monitoring stopped";
    EXPECT_TRUE(boxes.Calls().size() <= 1u) << "no question while nothing is monitored";

    // The settings the program saves name the chosen route, and the next start takes it.
    ASSERT_EQ(core::SaveSettings(false), core::SaveOutcome::Saved);
    EXPECT_EQ(win::IniFile(home().path() / "Brisline.ini").ReadString(routefiles::kRouteLibSection, "route_lib_active_route", ""),
              LibraryFolder() + "west.rtz");
    form.reset();
    core::PrimaryRoute = core::R_typ{};
    core::WindowsCreated = core::InitialisationDone = core::StartupComplete = false;
    form = std::make_unique<TForm1>();
    StartShown(*form, true);
    EXPECT_STREQ(core::PrimaryRoute.name, "West passage") << "the route chosen last is the start-up route";
    EXPECT_EQ(core::PrimaryRoute.count, 3);
}

TEST_F(RouteChosenInTheListStartupTest, AStoredRoutePickedFromTheStoreIsDrawnAndCanBeActivatedAndIndexed)
{
    ASSERT_NO_FATAL_FAILURE(StartUp());
    Sail();
    objects::TDbObjWindow* list = form->MarinerObjectStore()->objectList.get();
    ASSERT_NE(list, nullptr);
    core::PrimaryRoute = core::R_typ{};
    const std::filesystem::path file = home().path() / "Data" / "west.rtz";
    home().write("Data/west.rtz", kWestRoute);
    ASSERT_TRUE(list->ImportRtzFile(file)) << "the route is imported into the store";
    core::PrimaryRoute = core::R_typ{};
    Sail();

    ASSERT_NO_FATAL_FAILURE(Choose(0, "West passage"));
    const core::R_typ& route = core::PrimaryRoute;
    ASSERT_EQ(route.count, 3);
    EXPECT_NE(route.routeId, 0);
    EXPECT_NE(route.routeId, core::kRouteIdSkipsBearingTest);
    EXPECT_EQ(route.state, 1) << "shown and ready to be activated";
    EXPECT_GT(RoutePixels(), 0) << "drawn";
    // Its legs are measured as the list measures them: 6 NM each in the route's table, 12 NM
    // in all, and the second waypoint is reached before the third.
    ASSERT_NE(form->WpDlg, nullptr);
    objects::RouteTable& table = form->WpDlg->Table();
    ASSERT_TRUE(table.UpdateRoute(true));
    EXPECT_EQ(form->WpDlg->Grid->Cells(4, 1).toStdString(), "6.0 NM");
    EXPECT_EQ(form->WpDlg->Grid->Cells(4, 2).toStdString(), "6.0 NM");
    EXPECT_NEAR(table.totalDist, 12.0, 0.05);
    EXPECT_GT(route.waypoints[2].eta, route.waypoints[1].eta);
    ShowRouteBar();
    for (const char* name : {"btnActivate", "btnRtIndex", "btnChangeRt", "btnCopyRt", "btnPrintRt"}) {
        ASSERT_NE(RouteButton(name), nullptr) << name;
        EXPECT_TRUE(RouteButton(name)->isEnabled()) << name;
    }
    ASSERT_NO_FATAL_FAILURE(Activate());
    EXPECT_TRUE(Monitor().RouteMonitoringOn);
}

// A route with a great-circle leg of about 650 NM.
constexpr const char* kOceanRoute =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<route version=\"1.0\" xmlns=\"http://www.cirm.org/RTZ/1/0\">\n"
    "<routeInfo routeName=\"Ocean passage\"/>\n<waypoints>\n"
    "<waypoint id=\"1\"><position lat=\"45.0\" lon=\"9.9\"/></waypoint>\n"
    "<waypoint id=\"2\"><position lat=\"55.8\" lon=\"9.9\"/><leg geometryType=\"Orthodrome\"/></waypoint>\n"
    "<waypoint id=\"3\"><position lat=\"55.9\" lon=\"9.9\"/></waypoint>\n"
    "</waypoints></route>\n";

// Chosen in the store's list, a route has its long great-circle leg cut in legs of at most
// 300 NM, and, reversed, is named with the list's own Retour caption.
TEST_F(RouteChosenInTheListStartupTest, AStoredRouteChosenCutsItsLongGreatCircleLegAndNamesItsReverseByTheList)
{
    ASSERT_NO_FATAL_FAILURE(StartUp());
    Sail();
    objects::TDbObjWindow* list = form->MarinerObjectStore()->objectList.get();
    ASSERT_NE(list, nullptr);
    core::PrimaryRoute = core::R_typ{};
    home().write("Data/ocean.rtz", kOceanRoute);
    ASSERT_TRUE(list->ImportRtzFile(home().path() / "Data" / "ocean.rtz"));
    const int32_t id = core::PrimaryRoute.routeId;
    core::PrimaryRoute = core::R_typ{};
    core::R_typ stored{};
    objects::RouteLoadOutcome outcome;
    ASSERT_TRUE(form->MarinerObjectStore()->store.LoadStoredRoute(id, stored, {}, outcome));
    ASSERT_EQ(stored.count, 3) << "stored as imported";
    Sail();

    ASSERT_NO_FATAL_FAILURE(Choose(0, "Ocean passage"));
    const core::R_typ& route = core::PrimaryRoute;
    EXPECT_EQ(route.count, 5) << "the 650 NM leg in three";

    core::PrimaryRoute = core::R_typ{};
    list->btnRetour->setText("Zur\u00fcck");
    ASSERT_NO_FATAL_FAILURE(Choose(0, "Ocean passage", true));
    EXPECT_EQ(win::LoadFixedText(core::PrimaryRoute.name, sizeof core::PrimaryRoute.name), "Ocean passage (Zur\u00fcck)");
}

// Delete with no stored route opens the route list, which offers neither Import nor Retour
// while a route is picked for deletion; the route picked there and refused at the question
// leaves the editor and the list closes: the store keeps it.
TEST_F(RouteChosenInTheListStartupTest, ARoutePickedForDeletionAndRefusedEndsThePick)
{
    ASSERT_NO_FATAL_FAILURE(StartUp());
    Sail();
    objects::TDbObjWindow* list = form->MarinerObjectStore()->objectList.get();
    ASSERT_NE(list, nullptr);
    const std::filesystem::path file = home().path() / "Data" / "west.rtz";
    home().write("Data/west.rtz", kWestRoute);
    ASSERT_TRUE(list->ImportRtzFile(file));
    core::PrimaryRoute = core::R_typ{};
    Sail();

    ShowRouteBar();
    form->RtDelExecute(nullptr);
    ASSERT_TRUE(list->isVisible()) << "Delete without a route opens the route list";
    list->TabControlMain->setCurrentIndex(0);
    form->iTimers1Timer1(nullptr);
    EXPECT_FALSE(list->btnImport->isEnabled()) << "no import while a route is being deleted";
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < list->lbListObj->topLevelItemCount(); ++i)
        if (list->lbListObj->topLevelItem(i)->text(0).toStdString().find("West passage") != std::string::npos)
            row = list->lbListObj->topLevelItem(i);
    ASSERT_NE(row, nullptr);
    list->lbListObj->setCurrentItem(row);
    EXPECT_TRUE(list->btnSelect->isEnabled());
    EXPECT_FALSE(list->btnRetour->isEnabled()) << "no reversed pick of a route to delete";
    KeepDayAndNight(*list, "route-list-picked-for-deletion");
    QTest::mouseClick(list->btnSelect, Qt::LeftButton);
    const int32_t picked = core::PrimaryRoute.routeId;
    ASSERT_NE(picked, 0);
    EXPECT_FALSE(list->btnExport->isEnabled()) << "no export of a route picked for deletion";

    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> use(boxes);
    boxes.Answer(vcl::IDNO);
    form->RtDelExecute(nullptr);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(core::PrimaryRoute.routeId, 0);
    EXPECT_EQ(core::PrimaryRoute.count, 0);
    EXPECT_FALSE(list->isVisible());
    core::R_typ stored{};
    objects::RouteLoadOutcome outcome;
    EXPECT_TRUE(form->MarinerObjectStore()->store.LoadStoredRoute(picked, stored, {}, outcome)) << "not deleted";
}

// A route taken reversed from the list, then forward: a stop typed for the first waypoint of
// the route in hand is stored on the point that waypoint is, the stored last one while it is
// reversed, the stored first one once it is forward again.
TEST_F(RouteChosenInTheListStartupTest, AnEditOfARouteTakenByRetourIsStoredOnItsOwnPoint)
{
    ASSERT_NO_FATAL_FAILURE(StartUp());
    Sail();
    objects::TDbObjWindow* list = form->MarinerObjectStore()->objectList.get();
    ASSERT_NE(list, nullptr);
    home().write("Data/west.rtz", kWestRoute);
    ASSERT_TRUE(list->ImportRtzFile(home().path() / "Data" / "west.rtz"));
    const int32_t id = core::PrimaryRoute.routeId;
    core::PrimaryRoute = core::R_typ{};
    Sail();

    const auto storedStops = [&] {
        core::R_typ stored;
        objects::RouteLoadOutcome outcome;
        EXPECT_TRUE(form->MarinerObjectStore()->store.LoadStoredRoute(id, stored, {}, outcome));
        return std::vector<int>{stored.waypoints[0].stayMinutes, stored.waypoints[1].stayMinutes,
                                stored.waypoints[2].stayMinutes};
    };
    const auto typeStopOfRowOne = [&](const char* minutes) {
        objects::RouteTable& table = form->WpDlg->Table();
        table.editRow = 1;
        table.editCol = objects::kColDelay;
        table.editText = minutes;
        table.editInProgress = true;
        table.ApplyCellEdit();
    };
    ASSERT_NE(form->WpDlg, nullptr);

    ASSERT_NO_FATAL_FAILURE(Choose(0, "West passage", true));
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    ASSERT_NEAR(ce::geo::nrm2deg(core::PrimaryRoute.waypoints[0].lat), 45.2, 1e-4) << "reversed";
    typeStopOfRowOne("7");
    EXPECT_EQ(core::PrimaryRoute.waypoints[0].stayMinutes, 7);
    EXPECT_EQ(storedStops(), (std::vector<int>{0, 0, 7})) << "the reversed route's first waypoint is the stored last point";

    ASSERT_NO_FATAL_FAILURE(Choose(0, "West passage"));
    ASSERT_NEAR(ce::geo::nrm2deg(core::PrimaryRoute.waypoints[0].lat), 45.0, 1e-4) << "forward";
    typeStopOfRowOne("3");
    EXPECT_EQ(storedStops(), (std::vector<int>{3, 0, 7})) << "forward again, the first waypoint is the stored first point";
}

// Import in the list, as the officer does it: the route file is stored, the list closes, and
// the imported route is the route in hand, drawn and ready to be activated.
TEST_F(RouteChosenInTheListStartupTest, ARouteImportedInTheListIsDrawnAndReadyToBeActivated)
{
    ASSERT_NO_FATAL_FAILURE(StartUp());
    Sail();
    home().write("Data/west.rtz", kWestRoute);
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
    dialogs.Answer((home().path() / "Data" / "west.rtz").string());
    if (form->RouteBar->isHidden()) PressShown(form->RouteBtn);
    PressShown(RouteButton("btnPickRt"));
    objects::TDbObjWindow* list = form->MarinerObjectStore()->objectList.get();
    ASSERT_TRUE(list != nullptr && list->isVisible());
    ASSERT_TRUE(list->btnImport->isEnabled());
    QTest::mouseClick(list->btnImport, Qt::LeftButton);
    EXPECT_FALSE(list->isVisible()) << "the list closes after an import";
    const core::R_typ& route = core::PrimaryRoute;
    ASSERT_EQ(route.count, 3);
    EXPECT_STREQ(route.name, "West passage");
    Sail();
    EXPECT_EQ(route.state, 1) << "shown and ready to be activated";
    EXPECT_GT(RoutePixels(), 0) << "drawn";
    ShowRouteBar();
    EXPECT_TRUE(RouteButton("btnActivate")->isEnabled());
    // The pick has ended: Select opens the list again.
    PressShown(RouteButton("btnPickRt"));
    EXPECT_TRUE(list->isVisible()) << "Select after an import opens the list";
    QTest::mouseClick(list->btnOK, Qt::LeftButton);
}

}  // namespace
}  // namespace korvan::mainwindow::test
