// The Default buttons' window through the program's start-up: made hidden, shown with its reset
// page by a click and with its user settings page by a right press; a saved user settings file
// loads the operator's settings back, and Confirm puts changed settings to their defaults.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>

#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/Noticemanager.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/keys/MainKeyCommands.h"
#include "chartview/MapView.h"
#include "core/frame/FrameDecorator.h"
#include "core/frame/WinXPLook.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/aio/ForAioInspector.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/toolbars/TDefaultsWin.h"
#include "mainwindow/TForm1.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TSymbDlg.h"
#include "objects/windows/test/BayApproachRoute.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Service.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/input/SensorTimeouts.h"
#include "outside/chartengine/geo/Units.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "core/state/GlobalState.h"

namespace korvan::mainwindow {
namespace {

class DefaultsWindowStartupTest : public test::StartedWindowTest {
protected:
    ~DefaultsWindowStartupTest() override
    {
        form.reset();
        chartmanager::NoticeStates = {};
        core::PrimaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        core::IniGlobals.last_sel_r1_route = 0;
        sentences::PositionSensors = {};
        core::SensorTimeouts[size_t(sentences::kTimeoutPosition1)] = -1;
        core::PrimaryPositionSource = 0;
    }
    void Start()
    {
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        window = form->findChild<TDefaultsWin*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(window, nullptr) << "the settings stage makes the window";
    }
    std::unique_ptr<TForm1> form;
    TDefaultsWin* window = nullptr;
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
};

// With [Options] win95_look_enabled the window paints its own frame around its whole client area.
TEST_F(DefaultsWindowStartupTest, WithTheProgramsOwnFrameTheClientAreaKeepsItsSize)
{
    core::SetWin95LookEnabled(true);
    Start();
    core::SetWin95LookEnabled(false);
    form->DefBtn->click();
    ASSERT_TRUE(window->isVisible());
    EXPECT_NE(window->findChild<core::FrameDecorator*>(), nullptr);
    EXPECT_EQ(window->contentsRect().size(), QSize(511, 133));
    EXPECT_EQ(window->pcMain->geometry(), window->contentsRect());
    test::KeepDayAndNight(*window, "defaults-window-framed");
    window->hide();
}

TEST_F(DefaultsWindowStartupTest, TheDefaultButtonsShowEitherPageAndHideTheWindowAgain)
{
    Start();
    EXPECT_FALSE(window->isVisible()) << "made hidden at start-up";
    EXPECT_EQ(window->size(), QSize(511, 133));

    form->DefBtn->click();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->pcMain->currentWidget(), window->tsDefault);
    EXPECT_EQ(window->windowTitle(), "Default control settings");
    EXPECT_TRUE(form->DefBtn->isChecked());
    EXPECT_TRUE(form->DefBtn2->isChecked());
    EXPECT_EQ(window->btnSetDefault->text(), "Confirm");
    EXPECT_EQ(window->btnSetDefault->geometry(), QRect(16, 72, 137, 41));
    EXPECT_EQ(window->btnCancel->geometry(), QRect(352, 72, 137, 41));
    test::KeepDayAndNight(*window, "DefaultsWinReset");

    form->DefBtn->click();
    EXPECT_FALSE(window->isVisible()) << "the same button hides it";
    EXPECT_FALSE(form->DefBtn->isChecked());
    EXPECT_FALSE(form->DefBtn2->isChecked());

    QTest::mousePress(form->DefBtn2, Qt::RightButton);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->pcMain->currentWidget(), window->tsUser);
    EXPECT_EQ(window->windowTitle(), "Load/save user control settings");
    EXPECT_EQ(window->ButtonUserLoad->geometry(), QRect(184, 72, 137, 41));
    test::KeepDayAndNight(*window, "DefaultsWinUser");
    window->Button2->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(form->DefBtn->isChecked()) << "every hiding releases the buttons";
}

TEST_F(DefaultsWindowStartupTest, ASavedFileLoadsTheSettingsBack)
{
    Start();
    core::SettingsBlock_typ& b = core::SettingsBlock;
    if (!form->ckShipsign->isChecked()) form->ckShipsign->click();
    form->tbBoatOff->setValue(7);
    b.trk_show_timestep = 4;
    chartmanager::AgndHighlightFlags = 0x30;
    core::IniGlobals.route_highlight_always = false;
    if (!form->ckAisRelCrs->isChecked()) form->ckAisRelCrs->click();
    ASSERT_TRUE(b.shipsign);
    ASSERT_EQ(b.boat_off, 7);

    QTest::mousePress(form->DefBtn, Qt::RightButton);
    const std::filesystem::path chosen = home().path() / "night";
    dialogs.Answer(chosen.string());
    window->ButtonUserSave->click();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].request.title, "Save user settings file");
    const std::filesystem::path file = home().path() / "night.srncfg";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the extension is added";
    EXPECT_FALSE(window->isVisible());
    ASSERT_FALSE(recorder.Calls().empty());
    EXPECT_EQ(recorder.Calls().back().caption, "User settings saved");

    form->ckShipsign->click();
    ASSERT_FALSE(b.shipsign);
    form->tbBoatOff->setValue(2);
    b.trk_show_timestep = 1;
    chartmanager::AgndHighlightFlags = -1;
    core::IniGlobals.route_highlight_always = true;
    form->ckAisRelCrs->click();
    ASSERT_FALSE(chartmanager::NoticeStates.RelativeVectors);
    {
        // The box shows on while the setting is off: the load runs its handler all the same.
        const QSignalBlocker quiet(form->ckAisRelCrs);
        form->ckAisRelCrs->setChecked(true);
    }
    // A line being drawn is finished by the load.
    form->LiDrawExecute(nullptr);
    ASSERT_EQ(form->ChartClicks->State.LineEditMode, chartmanager::clicks::kLineDrawing);

    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_TRUE(form->Keys()->ScreenTestMode);

    // The load closes the symbol window, which is found by its type, and the query tool with the
    // overlay's inspector it opened.
    objects::TSymbDlg* symbols = ProgramWindow<objects::TSymbDlg>();
    ASSERT_NE(symbols, nullptr);
    symbols->show();
    AioInspectorOfWindow* aio = AioInspectorOf(*form);
    ASSERT_TRUE(aio != nullptr && aio->window != nullptr);
    form->QueryBtn->setChecked(true);
    aio->window->show();

    QTest::mousePress(form->DefBtn, Qt::RightButton);
    dialogs.Answer(file.string());
    window->ButtonUserLoad->click();
    EXPECT_FALSE(window->isVisible()) << "a completed load hides the window";
    EXPECT_FALSE(symbols->isVisible());
    EXPECT_FALSE(form->QueryBtn->isChecked());
    EXPECT_FALSE(aio->window->isVisible());
    EXPECT_FALSE(form->Keys()->ScreenTestMode) << "the load leaves the screen test mode";
    EXPECT_TRUE(form->MainPanel->isVisible());
    EXPECT_TRUE(b.shipsign);
    EXPECT_TRUE(form->ckShipsign->isChecked());
    EXPECT_EQ(b.boat_off, 7);
    EXPECT_EQ(form->tbBoatOff->value(), 7);
    EXPECT_EQ(b.trk_show_timestep, 4);
    EXPECT_EQ(chartmanager::AgndHighlightFlags, 0x30);
    EXPECT_FALSE(core::IniGlobals.route_highlight_always) << "kept by the file";
    EXPECT_TRUE(chartmanager::NoticeStates.RelativeVectors) << "relative vectors loaded: their indication is up";
    EXPECT_TRUE(core::IniGlobals.targets_show_relcrs);
    EXPECT_EQ(form->ChartClicks->State.LineEditMode, chartmanager::clicks::kLineIdle) << "the line drawing is finished";

    // A file that is gone: the message, nothing applied, the window stays.
    QTest::mousePress(form->DefBtn, Qt::RightButton);
    dialogs.Answer((home().path() / "gone.srncfg").string());
    form->tbBoatOff->setValue(3);
    window->ButtonUserLoad->click();
    EXPECT_EQ(recorder.Calls().back().text, "Could not find specified file.");
    EXPECT_EQ(recorder.Calls().back().caption, "Load settings error");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(b.boat_off, 3);
}

// The speed basis of the waypoint ETAs loads with the file and the route panel's button shows it.
TEST_F(DefaultsWindowStartupTest, ALoadedSpeedBasisIsShownOnTheRoutePanel)
{
    Start();
    auto* button = form->WpPanel->findChild<vcl::Panel*>(QStringLiteral("btnWpSpd"));
    ASSERT_NE(button, nullptr);
    core::SettingsBlock.wp_eta_curr = 0;
    btnWpSpdClick(*form, button);  // the operator's click: current speed
    ASSERT_EQ(core::SettingsBlock.wp_eta_curr, 1);
    QTest::mousePress(form->DefBtn, Qt::RightButton);
    dialogs.Answer((home().path() / "speed").string());
    window->ButtonUserSave->click();
    btnWpSpdClick(*form, button);
    ASSERT_EQ(button->Caption(), "planned spd.");

    QTest::mousePress(form->DefBtn, Qt::RightButton);
    dialogs.Answer((home().path() / "speed.srncfg").string());
    window->ButtonUserLoad->click();
    EXPECT_EQ(core::SettingsBlock.wp_eta_curr, 1) << "loaded, not turned over by the button's handler";
    EXPECT_EQ(button->Caption(), "current spd.");
}

TEST_F(DefaultsWindowStartupTest, ConfirmPutsChangedSettingsToTheirDefaults)
{
    Start();
    core::SettingsBlock_typ& b = core::SettingsBlock;
    form->tbBoatOff->setValue(8);
    if (form->ckAisClassB->isChecked()) form->ckAisClassB->click();
    ASSERT_FALSE(b.ais_hideB);
    core::IniGlobals.warning_repeat_60s = false;
    b.trk_show_timestep = 6;
    core::IniGlobals.route_highlight_always = false;
    // Indications up: highlights off, relative vectors; the main view in the base category.
    chartmanager::NoticeStates.HighlightsOff = chartmanager::NoticeStates.RouteHighlightsOff = true;
    if (!form->ckAisRelCrs->isChecked()) form->ckAisRelCrs->click();
    ASSERT_TRUE(chartmanager::NoticeStates.RelativeVectors);
    form->MainView->SetDisplayCategory(chartview::kCategoryBase);
    ASSERT_EQ(form->DisplayCategory(), chartview::kCategoryBase) << "the main window answers the main view's category";
    ASSERT_EQ(b.boat_off, 8);

    form->DefBtn->click();
    ASSERT_TRUE(window->isVisible());
    window->btnSetDefault->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(form->DefBtn->isChecked());
    EXPECT_EQ(b.boat_off, 5);
    EXPECT_EQ(form->tbBoatOff->value(), 5);
    EXPECT_TRUE(b.ais_hideB);
    EXPECT_TRUE(form->ckAisClassB->isChecked());
    EXPECT_TRUE(core::IniGlobals.warning_repeat_60s);
    EXPECT_EQ(b.trk_show_timestep, 3);
    EXPECT_TRUE(core::IniGlobals.route_highlight_always);
    EXPECT_EQ(b.safe_fwd, 9);
    EXPECT_FALSE(chartmanager::NoticeStates.HighlightsOff);
    EXPECT_FALSE(chartmanager::NoticeStates.RouteHighlightsOff);
    EXPECT_FALSE(chartmanager::NoticeStates.RelativeVectors);
    EXPECT_FALSE(core::IniGlobals.targets_show_relcrs);
    EXPECT_EQ(form->MainView->displayCategory(), chartview::kCategoryStandard);
    EXPECT_EQ(form->DisplayCategory(), chartview::kCategoryStandard);
}

// The outline is on when the beam spans 6 mm of the screen as the chart measures it: the main
// view's pixels per millimetre, which the own-ship symbol goes by too.
TEST_F(DefaultsWindowStartupTest, ConfirmSwitchesTheShipOutlineByTheBeamOnTheChartsScreen)
{
    Start();
    ASSERT_TRUE(form->OverlayPainter_ != nullptr);
    form->PaintOverlay(false);  // the overlay takes the main view's density
    const double pixelsPerMm = form->OverlayPainter_->Frame().pixelsPerMm;
    const int sixMm = int(6.0 * pixelsPerMm);
    ASSERT_NEAR(pixelsPerMm, form->MainView->pixelsPerMetreX() / 1000.0, 1e-3);
    const int16_t beam = core::SettingsBlock.boat_width;
    core::SettingsBlock.boat_width = 30;
    for (const int beamPixels : {sixMm - 1, sixMm}) {
        // The beam spans `beamPixels` and a half at the scale the reset finds.
        form->PixelsPerNm = float((beamPixels + 0.5) * 1852.0 / 30.0);
        form->DefBtn->click();
        window->btnSetDefault->click();
        EXPECT_EQ(core::SettingsBlock.shipoutline != 0, beamPixels >= sixMm) << beamPixels << " pixels, " << pixelsPerMm << " per mm";
        EXPECT_EQ(form->ckShipoutline->isChecked(), beamPixels >= sixMm);
    }
    core::SettingsBlock.boat_width = beam;
}

TEST_F(DefaultsWindowStartupTest, ConfirmRestoresAnEmptyRoute1FromTheRouteLastSelected)
{
    home().write("Import/bay.rtz", objects::test::kBayApproachRtz);
    Start();
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners && mariners->objectList);
    // A route in the object store, taken in by the route list's import.
    mariners->ShowObjectList(objects::kListRoutes);
    dialogs.Answer((home().path() / "Import/bay.rtz").string());
    mariners->objectList->btnImport->click();
    const int32_t id = core::PrimaryRoute.routeId;
    ASSERT_NE(id, 0);
    EXPECT_EQ(core::IniGlobals.last_sel_r1_route, id) << "loaded as route 1: remembered";

    // Route 1 empty, route 2 active: the reset makes route 1 active and loads the remembered route.
    core::PrimaryRoute = core::R_typ{};
    form->Rt2Execute(nullptr);
    form->DefBtn->click();
    window->btnSetDefault->click();
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute);
    EXPECT_EQ(core::PrimaryRoute.routeId, id);
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    EXPECT_EQ(core::PrimaryRoute.state, chartmanager::clicks::kRouteSelected);
    EXPECT_TRUE(form->RouteBtn->isChecked());
    EXPECT_TRUE(form->RouteBtn2->isChecked());

    // Route 1 holding a route keeps it; a remembered route the store lost leaves route 1 empty.
    core::PrimaryRoute.count = 2;
    form->DefBtn->click();
    window->btnSetDefault->click();
    EXPECT_EQ(core::PrimaryRoute.count, 2) << "route 1 already held a route";
    core::PrimaryRoute = core::R_typ{};
    core::IniGlobals.last_sel_r1_route = id + 1000;
    form->DefBtn->click();
    window->btnSetDefault->click();
    EXPECT_EQ(core::PrimaryRoute.routeId, 0);
    EXPECT_EQ(core::PrimaryRoute.count, 0);
}

// Confirm takes own ship off dead reckoning when position 1 delivers with a fix, and with a
// fixed position in use the chart follows own ship again.
TEST_F(DefaultsWindowStartupTest, ConfirmGoesBackToAPositionSensorWithAFixAndFollowsOwnShip)
{
    Start();
    sentences::PositionSensors[0].quality = sentences::kFixDifferential;
    sentences::PositionSensors[0].position = ce::geo::toGeoPoint(-76.4, 38.9);
    core::SensorTimeouts[size_t(sentences::kTimeoutPosition1)] = 5;
    core::PrimaryPositionSource = 2;  // dead reckoning
    form->DefBtn->click();
    window->btnSetDefault->click();
    EXPECT_EQ(core::PrimaryPositionSource, 0) << "position 1 delivers with a fix";

    core::PrimaryPositionSource = 0;
    form->MainLoopWork().ownShip.UpdateOwnShip();
    ASSERT_EQ(form->MainLoopWork().ownShip.PositionQuality(), sentences::kFixDifferential);
    form->AutoBtn->setChecked(false);
    form->DefBtn->click();
    window->btnSetDefault->click();
    EXPECT_TRUE(form->AutoBtn->isChecked()) << "the position in use has a fix";
}

}  // namespace
}  // namespace korvan::mainwindow
