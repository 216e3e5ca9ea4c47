// The route, symbol and line tool bars and the draught entry on the started main window: a route
// drawn by clicks and finished with the bar's buttons, a one-point route dropped, the two routes
// swapped and the edited one deleted; the symbol and line choices and the line finish in the
// object store; the draught reaching the settings and the safety values.

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <utility>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <span>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <cstring>
#include <memory>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/keys/MainKeyCommands.h"
#include "chartview/MapView.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/RecolorImage.h"
#include "core/helpers/Formatting.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/RouteRecord.h"
#include "objects/windows/TWpDlg.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "routemonitor/RouteMonitor.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EditBarPictures.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "mainwindow/form/SymbolPictures.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/ftp/DataCopyOptions.h"
#include "mainwindow/test/NoaaChartBox.h"
#include "mainwindow/test/SchemePictures.h"
#include "navtools/marcalc/TMarCalc.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/TestRoutes.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TListDlg.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow::test {
namespace {

using chartmanager::clicks::kRouteDrawing;
using chartmanager::clicks::kRouteIdle;
using chartmanager::clicks::kRouteSelected;

// Fixture for the tests that press the edit bars of a started window. The window is built inside
// StartUp, because the settings file has to be in the home folder before the window loads it. The
// two route records and the active route pointer are globals that outlive the window, so they are
// reset both before the start and after the test.
class EditToolBarsStartupTest : public StartedWindowTest {
protected:
    ~EditToolBarsStartupTest() override
    {
        // A test may end before StartUp has built the window, so the pointer is checked. The chart
        // view is detached while the window still exists. Members are destroyed after this body,
        // so chartBox outlives the window that is reset here.
        if (form) form->MapBoxView = nullptr;
        form.reset();
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        // The pointer refers to one of the two global records, and a test that chose route 2 would
        // otherwise leave it there for the next one.
        core::ActiveRoute = &core::PrimaryRoute;
    }

    // `adjust` changes the stored settings the start-up loads.
    void StartUp(const std::function<void(core::SettingsBlock_typ&)>& adjust = {})
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        // The caller's changes come after the defaults, which would otherwise overwrite them, and
        // before the save, which is what hands them to the start-up.
        if (adjust) adjust(block);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        ASSERT_NE(form->ChartClicks, nullptr);
    }

    // The chart box on the NOAA cell at 1:15000; false (skipped) without the shared data.
    bool ChartOnTheNoaaCell() { return chartBox.Show(*form); }

    // The search goes by object name through all the descendants of the bar and gives null when
    // there is none, so a renamed button shows up here and not at compile time.
    QToolButton* Button(QWidget* bar, const char* name) const { return bar->findChild<QToolButton*>(name); }
    void ClickChart(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The point is in the chart box's own coordinates. A click is a press and a release at the
        // same place, so the chart does not see a drag.
        QTest::mouseClick(form->MapBox, button, Qt::NoModifier, at);
    }
    void SavePng(const char* name)
    {
        // Writes a picture only when the environment names a folder to keep it in. The result of
        // the save is not checked, so a test does not depend on it, unlike SaveReview, which
        // writes on every run and fails the test when it can't.
        if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) form->grab().save(QString(keep) + "/" + name);
    }
    // A part of the window for review, in the review folder.
    void SaveReview(const QRect& area, const char* name)
    {
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        // Without the environment variable the folder is made under the current directory.
        const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(review);
        EXPECT_TRUE(form->grab(area).save(QString::fromStdString((review / name).string())));
    }
    QRect SymbolBarArea() const
    {
        // The rectangle spans the bar and the picker together, with 40 pixels more on the right so
        // that the chart's edge is seen beside them.
        return form->SymbBar->geometry().united(form->SymbSelection->geometry()).adjusted(0, 0, 40, 0);
    }
    QRect BarArea(const QWidget* bar) const { return bar->geometry().adjusted(0, 0, 300, 0); }

    // Held by pointer so that StartUp can write the settings before it is constructed and the
    // destructor can take it down before the globals are reset.
    std::unique_ptr<TForm1> form;
    NoaaChartBox chartBox;
};

// ---- Route tool bar ----

TEST_F(EditToolBarsStartupTest, ARouteDrawnByClicksIsKeptByFinishAndTheSecondFinishClosesTheBar)
{
    StartUp();
    if (!ChartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    PressShown(form->RouteBtn);
    ASSERT_TRUE(form->RouteBar->isVisible());
    EXPECT_TRUE(form->btnR1->isChecked());
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute);

    // Pressing New puts the record into the drawing state at once, before there is a waypoint.
    PressShown(form->btnDrawRt);
    EXPECT_EQ(core::PrimaryRoute.state, kRouteDrawing);
    // The clicks lie far apart, so each is a waypoint of its own and the count follows the number
    // of clicks.
    for (QPoint at : {QPoint(400, 300), QPoint(600, 420), QPoint(820, 360)}) ClickChart(at);
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    SavePng("RouteBarDrawing.png");

    PressShown(form->btnRtOk);
    EXPECT_EQ(core::PrimaryRoute.state, kRouteSelected);
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    EXPECT_NE(core::PrimaryRoute.routeId, 0) << "the route is kept";
    EXPECT_FALSE(form->ChartClicks->State.EditToolActive);
    EXPECT_TRUE(form->RouteBar->isVisible()) << "the first Finish ends the drawing only";

    // Drawing goes on at the route's end.
    PressShown(form->btnDrawPlusRt);
    // Going on with a route reuses the record and its waypoints: the next click makes the count 4.
    // A new route would have started again from nothing and shown 1.
    EXPECT_EQ(core::PrimaryRoute.state, kRouteDrawing);
    ClickChart({700, 700});
    ASSERT_EQ(core::PrimaryRoute.count, 4);
    PressShown(form->btnRtOk);
    EXPECT_EQ(core::PrimaryRoute.state, kRouteSelected);
    EXPECT_EQ(core::PrimaryRoute.count, 4);

    // With no drawing under way the same button closes the bar. Closing does not unload the route,
    // so its four waypoints are still there.
    PressShown(form->btnRtOk);
    EXPECT_FALSE(form->RouteBar->isVisible());
    EXPECT_EQ(core::PrimaryRoute.count, 4);
}

// Drawing a route after the bar's New: the first click, soon after the pointer left the bar's
// edge zone, places the first waypoint without panning the chart; the leg to the pointer is
// measured as the pointer moves; the position list beside the chart lists the waypoint, with
// columns as wide as their texts.
TEST_F(EditToolBarsStartupTest, TheFirstClickAfterNewPlacesAWaypointWhoseLegFollowsThePointerAndIsListed)
{
    StartUp();
    if (!ChartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    PressShown(form->RouteBtn);
    PressShown(form->btnDrawRt);
    // The list is brought up from the event loop and not by the button press itself, so the loop
    // has to run before the click.
    QCoreApplication::processEvents();  // the position list follows the drawing tools
    // This is the cursor of the zone in which a click pans westwards. The click below must be
    // judged by where it lands, at 500,500, and not by the cursor shape left over from the way
    // there.
    form->ChartCursorShown = loop::kCursorMoveW;  // as the pointer crossing the bar left it
    // Taken before the click and compared exactly afterwards, since even a small pan would change
    // the centre.
    const ce::GeoPoint centre = ChartViewCentre();
    const QPoint first(500, 500), pointer(700, 700);
    ClickChart(first);
    ASSERT_EQ(core::PrimaryRoute.count, 1) << "a waypoint, not a pan";
    EXPECT_EQ(ChartViewCentre().lat, centre.lat);
    EXPECT_EQ(ChartViewCentre().lon, centre.lon);

    // The move is built by hand and sent straight to the chart box with no button held, so it
    // counts as hovering and not as a drag, wherever the real pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(pointer), form->MapBox->mapToGlobal(QPointF(pointer)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &move);
    const core::WP_typ& wp = core::PrimaryRoute.waypoints[0];
    // Screen y grows downwards, so 200 pixels right and 200 down from the waypoint is south-east,
    // a course of about 135 on a north-up chart. The ten degrees of tolerance leave room for the
    // projection.
    EXPECT_NEAR(wp.legCourse, 135.0, 10.0) << "towards the pointer, south-east";
    EXPECT_GT(wp.legDistance, 0.0);

    auto* list = ProgramWindow<objects::TListDlg>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), "Route");
    // In the store's units, 1/600000 degree.
    const auto storeUnits = [](int32_t nrm) { return int32_t(std::lround(ce::geo::nrm2deg(nrm) * 600000.0)); };
    // The expected text goes through the same rounding and the same formatter as the store's
    // positions, so the last digit agrees. Half a degree, for example, is 300000 units. The flag
    // tells the formatter that the value is a longitude.
    EXPECT_EQ(list->Cell(1, 1).toStdString(), core::FormatLatLon(storeUnits(wp.lat), false));
    EXPECT_EQ(list->Cell(1, 2).toStdString(), core::FormatLatLon(storeUnits(wp.lon), true));
    // The widths are measured in the grid's own font, because the text needs a different width in
    // another font.
    const QFontMetrics metrics(list->Grid->font());
    for (int column = 1; column <= 2; ++column)
        EXPECT_GE(list->Grid->columnWidth(column), metrics.horizontalAdvance(list->Cell(1, column))) << column;
    // The list is a window of its own with a position on the screen, so the chart box is mapped to
    // screen coordinates before the two are compared. Only the list's top left corner has to lie
    // inside.
    const QRect chart(form->MapBox->mapToGlobal(QPoint(0, 0)), form->MapBox->size());
    EXPECT_TRUE(chart.contains(list->frameGeometry().topLeft())) << "beside the chart, off the tool bar";
    // Ends the drawing before the window is taken down. With a single waypoint this drops the
    // route.
    PressShown(form->btnRtOk);
}

TEST_F(EditToolBarsStartupTest, FinishingARouteOfOneWaypointDropsItAndPressingNewAgainFinishes)
{
    StartUp();
    if (!ChartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    PressShown(form->RouteBtn);
    PressShown(form->btnDrawRt);
    ClickChart({500, 500});
    ASSERT_EQ(core::PrimaryRoute.count, 1);
    // The right click lies away from the waypoint on purpose. Had it added a point there, the
    // route would have two and be kept, and the checks below would fail.
    ClickChart({700, 600}, Qt::RightButton);  // the chart's own finish
    EXPECT_EQ(core::PrimaryRoute.state, kRouteIdle);
    EXPECT_EQ(core::PrimaryRoute.count, 0);
    EXPECT_EQ(core::PrimaryRoute.routeId, 0) << "a route needs two waypoints";

    // The dropped route leaves the record empty, so New begins from the first waypoint again and
    // the two clicks give a count of 2.
    PressShown(form->btnDrawRt);
    ClickChart({300, 300});
    ClickChart({500, 300});
    // While drawing, a press on the button that is down finishes the route. It does not start
    // another, which would have emptied the two waypoints.
    PressShown(form->btnDrawRt);  // the pressed draw button again
    EXPECT_EQ(core::PrimaryRoute.state, kRouteSelected);
    EXPECT_EQ(core::PrimaryRoute.count, 2);
}

TEST_F(EditToolBarsStartupTest, SwapExchangesTheRoutesWholeAndDeleteAsksAndUnloadsTheChosenRoute)
{
    StartUp();
    // The routes are put straight into the records, so this test needs no chart. Four waypoints
    // against two make it visible which route is where after a swap.
    core::PrimaryRoute = NamedRoute("Harbour", 0xFFFF, 4);
    core::SecondaryRoute = NamedRoute("Anchorage", 0xFFFF, 2);
    PressShown(form->RouteBtn);
    // Route 2 is chosen first, so that the swap's return to route 1 shows as a change.
    PressShown(form->btnR2);
    EXPECT_EQ(core::ActiveRoute, &core::SecondaryRoute);

    PressShown(form->btnRx);
    EXPECT_STREQ(core::PrimaryRoute.name, "Anchorage");
    EXPECT_EQ(core::PrimaryRoute.count, 2);
    // The two-waypoint route has no fourth waypoint, so this text can only have come with the
    // other record. It shows that the waypoints and their strings move along with the name and the
    // count.
    EXPECT_EQ(core::SecondaryRoute.waypoints[3].remarks, "Harbour remark 3");
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute) << "a swap chooses route 1";
    PressShown(form->btnRx);
    EXPECT_STREQ(core::PrimaryRoute.name, "Harbour");
    EXPECT_EQ(core::PrimaryRoute.count, 4);
    // NamedRoute builds the same positions for the same arguments, so a freshly built route serves
    // as the expected value after two swaps.
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].lat, core::R_typ(NamedRoute("Harbour", 0xFFFF, 4)).waypoints[2].lat);
    EXPECT_EQ(core::SecondaryRoute.waypoints[1].remarks, "Anchorage remark 1");

    // While the primary route is monitored the swap asks first.
    form->RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = true;
    // Cleared so that the count below covers this press alone. The answer is queued beforehand
    // because the question is asked and answered inside the press.
    recorder.Clear();
    recorder.Answer(vcl::IDNO);
    PressShown(form->btnRx);
    EXPECT_STREQ(core::PrimaryRoute.name, "Harbour") << "No keeps the routes";
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "???");
    // Switched off by hand so that the deletion below is asked about as for a route that is not
    // monitored.
    form->RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = false;

    recorder.Clear();
    // The swap's answer was used up by its question, so the deletion needs one of its own. The
    // caption checked below is the name of the route at stake, which shows that the active route 1
    // is meant and not route 2.
    recorder.Answer(vcl::IDNO);
    PressShown(form->btnDelRt);
    EXPECT_EQ(core::PrimaryRoute.routeId, 0xFFFF) << "No keeps the route";
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "Harbour");
    recorder.Answer(vcl::IDYES);
    PressShown(form->btnDelRt);
    // An id of 0 with a count of 0 is how an unloaded route looks in these records.
    EXPECT_EQ(core::PrimaryRoute.routeId, 0);
    EXPECT_EQ(core::PrimaryRoute.count, 0);
    // The button stands for an action and not for a state, so it has to be up again after the
    // route is gone.
    EXPECT_FALSE(form->btnDelRt->isChecked());
    EXPECT_EQ(core::SecondaryRoute.count, 2) << "route 2 is untouched";

    // Closing the bar with route 2 loaded only unloads route 2.
    PressShown(form->RouteBtn);
    // Route 1 is already empty here, so this press has route 2 to unload. That uses up the press,
    // and the bar stays.
    EXPECT_TRUE(form->RouteBar->isVisible());
    EXPECT_EQ(core::SecondaryRoute.routeId, 0);
}

TEST_F(EditToolBarsStartupTest, AnIdleRouteBarFinishesItselfAfterSixtySecondsButNotDuringAnEdit)
{
    StartUp();
    PressShown(form->RouteBtn);
    // The flag is set by hand, as the countdown looks at whether an edit is under way and needs no
    // real drawing for that.
    form->ChartClicks->State.EditToolActive = true;
    // One call stands for one second. A hundred of them are well past the limit of sixty, yet they
    // use up nothing of it: after the edit the full sixty are still to go, so the 59th call leaves
    // the bar open and the 60th closes it.
    for (int s = 0; s < 100; ++s) form->CountDownRouteBar();
    EXPECT_TRUE(form->RouteBar->isVisible()) << "an edit under way keeps the bar";
    form->ChartClicks->State.EditToolActive = false;
    for (int s = 0; s < 59; ++s) form->CountDownRouteBar();
    EXPECT_TRUE(form->RouteBar->isVisible());
    form->CountDownRouteBar();
    EXPECT_FALSE(form->RouteBar->isVisible());
    EXPECT_FALSE(form->RouteBtn->isChecked()) << "no route is loaded";

    // The route generation window in use keeps the bar open too.
    PressShown(form->RouteBtn);
    QToolButton* generation = Button(form->RouteBar, "btnCRoutes");
    ASSERT_NE(generation, nullptr);
    PressShown(generation);
    for (int s = 0; s < 100; ++s) form->CountDownRouteBar();
    EXPECT_TRUE(form->RouteBar->isVisible()) << "the route generation window keeps the bar";
    // The second press puts the window away. The hundred calls made while it was open don't count
    // either, so it again takes sixty to close the bar.
    PressShown(generation);  // the window goes
    for (int s = 0; s < 60; ++s) form->CountDownRouteBar();
    EXPECT_FALSE(form->RouteBar->isVisible());

    // The operator's Finish closes the bar and the route generation window with it.
    PressShown(form->RouteBtn);
    PressShown(generation);
    QWidget* window = form->findChild<QWidget*>(QStringLiteral("CRoutesDlg"));
    // Checked as visible before Finish is pressed, or the check that it is gone would pass for a
    // window that never opened.
    ASSERT_TRUE(window != nullptr && window->isVisible());
    PressShown(form->btnRtOk);
    EXPECT_FALSE(form->RouteBar->isVisible());
    EXPECT_FALSE(window->isVisible());
}

// ---- Symbol and line tool bars ----

TEST_F(EditToolBarsStartupTest, EveryStartOpensTheBarsOnTheFirstSymbolAndALineInYellow)
{
    // Values that differ from the expected ones are put into the global settings first, so the
    // numbers checked after the start must have been written by it.
    core::SettingsBlock.symb_imsge[0] = 7;
    core::SettingsBlock.symb_btn = 9;
    StartUp();
    EXPECT_EQ(form->EditChoices.SymbolColour, edit::ObjectColour::Yellow);
    EXPECT_EQ(form->EditChoices.SymbolNumber, edit::kFirstFixedSymbol);
    EXPECT_EQ(form->EditChoices.Kind, edit::LineKind::Line);
    EXPECT_EQ(form->EditChoices.LineColour, edit::ObjectColour::Yellow);
    for (const auto& [bar, name] : {std::pair{form->SymbBar, "SyBtn1"}, std::pair{form->SymbBar, "btnSyNinfo"},
                                    std::pair{form->LineBar, "btnLine"}, std::pair{form->LineBar, "btnLiNinfo"}})
        EXPECT_TRUE(Button(bar, name)->isChecked()) << name;
    // The first four entries belong to the buttons with fixed symbols and hold 61, 62, 63 and 64.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(core::SettingsBlock.symb_imsge[i], 61 + i) << "stored with the settings";
    EXPECT_EQ(core::SettingsBlock.symb_btn, 0);
    // Under track control the route editor's leg information stays on.
    ASSERT_NE(core::SettingsBlock.tc_ap_type, 3) << "track control available";
    EXPECT_TRUE(form->WpDlg->ckShowInfo->isChecked());
    // Checked and disabled together: the operator sees the choice but can't turn it off.
    EXPECT_FALSE(form->WpDlg->ckShowInfo->isEnabled());
    // Both route records, holding no route, take the station's route defaults, which under
    // track control are the track control's.
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    // The two settings hold the same speed on different scales: a track control speed of 12
    // becomes a route default of 120.
    EXPECT_EQ(b.wp_spd_std, b.tc_spd_std * 10);
    for (const core::R_typ* route : {&core::PrimaryRoute, &core::SecondaryRoute}) {
        // A record takes the defaults when it holds no route, so this is the condition for the
        // four checks below.
        ASSERT_EQ(route->count, 0);
        EXPECT_EQ(route->defaultSpeed, b.wp_spd_std);
        EXPECT_EQ(route->defaultXtd, b.wp_index_std);
        EXPECT_EQ(route->defaultRadius, b.wp_turn_std);
        EXPECT_EQ(route->extraCount, 0) << "no critical points claimed";
    }
}

TEST_F(EditToolBarsStartupTest, SymbolButtonsChooseTheSymbolAndColourAndFinishWorksInTwoPresses)
{
    StartUp();
    form->SymbBar->show();
    // Red is chosen first so that the change back to yellow by a fixed symbol can be seen.
    PressShown(Button(form->SymbBar, "btnSyRed"));
    EXPECT_EQ(form->EditChoices.SymbolColour, edit::ObjectColour::Red);
    PressShown(Button(form->SymbBar, "SyBtn3"));
    EXPECT_EQ(form->EditChoices.SymbolNumber, 52);
    EXPECT_EQ(form->EditChoices.SymbolColour, edit::ObjectColour::Yellow) << "fixed symbols are yellow";
    // The colour button has to follow the choice, or the bar would show red while yellow is drawn.
    EXPECT_TRUE(Button(form->SymbBar, "btnSyNinfo")->isChecked());

    // A free symbol button places the symbol of its picture.
    PressShown(form->SymbSelBtn);
    ASSERT_TRUE(form->SymbSelection->isVisible());
    // The entry is the button's number less one, so SyBtn7 reads entry 6. It is changed after the
    // start and takes effect on the next press, which shows that the press reads the settings.
    core::SettingsBlock.symb_imsge[6] = 2;  // SyBtn7 shows picture 2
    PressShown(Button(form->SymbBar, "SyBtn7"));
    // The symbol number comes from a table and is not simply the picture number plus one: picture
    // 2 is symbol 3, but picture 12 is symbol 21 and picture 0 is symbol 30.
    EXPECT_EQ(form->EditChoices.SymbolNumber, 3);
    // Here the button's own number is stored, 7 for SyBtn7, and not the index 6 used for its
    // picture.
    EXPECT_EQ(core::SettingsBlock.symb_btn, 7);
    EXPECT_FALSE(form->SymbSelection->isVisible()) << "coming from a fixed symbol the picker closes";
    EXPECT_FALSE(Button(form->SymbBar, "SyBtn3")->isChecked()) << "one symbol button is down";

    PressShown(form->btnSyDraw);
    EXPECT_TRUE(form->EditChoices.SymbolDrawMode);
    // The bar's own draw mode and the chart's edit flag are set together. The flag is what tells
    // the rest of the window, such as the route bar's countdown, that an edit is under way.
    EXPECT_TRUE(form->ChartClicks->State.EditToolActive);
    PressShown(form->btnSyOk);
    EXPECT_FALSE(form->EditChoices.SymbolDrawMode);
    EXPECT_TRUE(form->SymbBar->isVisible()) << "the first Finish ends the edit";
    // With the draw mode over, Finish closes the bar, and the picker goes with it.
    PressShown(form->btnSyOk);
    EXPECT_FALSE(form->SymbBar->isVisible());
    EXPECT_FALSE(form->SymbSelection->isVisible());
}

// Draws the icon at one size and converts it to one pixel format, so that comparing two images
// compares their pixels and not how they happen to be stored.
QImage IconImage(const QToolButton* button) { return button->icon().pixmap(form::kSymbolPictureSize).toImage().convertToFormat(QImage::Format_ARGB32); }

TEST_F(EditToolBarsStartupTest, ThePickerGivesTheChosenSymbolButtonItsPictureInTheSchemesColours)
{
    StartUp();
    form->SymbBar->show();
    // The bar was shown directly and not through its tool button, so the layout is asked for by
    // hand.
    form->LayoutPanels();
    // The picker gives its picture to the symbol button chosen last, so a free button has to be
    // down before it opens. A fixed one would have closed the picker on the change to a free
    // button.
    PressShown(Button(form->SymbBar, "SyBtn9"));
    PressShown(form->SymbSelBtn);
    ASSERT_TRUE(form->SymbSelection->isVisible());
    const QList<QToolButton*> picker = form->SymbSelection->findChildren<QToolButton*>();
    EXPECT_EQ(picker.size(), 50) << "one button per picture";
    // The first picker button has no number in its name and stands for picture 0. The others carry
    // their picture number, so fifty pictures end at SymbToolBtn49.
    EXPECT_NE(Button(form->SymbSelection, "SymbToolBtn"), nullptr);
    EXPECT_NE(Button(form->SymbSelection, "SymbToolBtn49"), nullptr);

    // Picture 12 is symbol 21; SyBtn9, chosen last, takes it and the settings keep it.
    PressShown(Button(form->SymbSelection, "SymbToolBtn12"));
    // Entry 8 belongs to SyBtn9, and it holds the picture number, while the edit choice holds the
    // symbol number.
    EXPECT_EQ(core::SettingsBlock.symb_imsge[8], 12);
    EXPECT_EQ(form->EditChoices.SymbolNumber, 21);
    QToolButton* chosen = Button(form->SymbBar, "SyBtn9");
    EXPECT_TRUE(chosen->isChecked());
    EXPECT_EQ(IconImage(chosen), IconImage(Button(form->SymbSelection, "SymbToolBtn12")));
    // The neighbour's picture differs, so the equality above is not just two blank or identical
    // icons.
    EXPECT_NE(IconImage(chosen), IconImage(Button(form->SymbSelection, "SymbToolBtn13")));
    PressShown(Button(form->SymbSelection, "SymbToolBtn"));
    EXPECT_EQ(form->EditChoices.SymbolNumber, 30);
    // Picture 0 is a valid choice and must be stored as such, not taken for an empty entry.
    EXPECT_EQ(core::SettingsBlock.symb_imsge[8], 0);
    EXPECT_TRUE(form->SymbSelection->isVisible()) << "the picker stays for the next pick";

    // At night the pictures take the scheme's colours (checked before the main loop can pass
    // and bring the window's own scheme back).
    core::SourceColours nightChart;
    // The night needs chart colours to be derived from, while the day below is content with the
    // default ones.
    nightChart.background = 0x080808;
    nightChart.text = 0x405050;
    // The day is applied explicitly, so the picture kept for comparison comes from a known scheme
    // and presentation and not from whatever the start left behind.
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
    const QImage day = IconImage(chosen);
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, nightChart);
    // No events are processed between the change of scheme and this check, so the icon has to
    // follow the scheme within the call.
    EXPECT_NE(IconImage(chosen), day);
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
    EXPECT_EQ(IconImage(chosen), day);
    SetWindowScheme(core::kSchemeDay);
    SaveReview(SymbolBarArea(), "symbol-bar-day.png");
    SetWindowScheme(core::kSchemeNight);
    SaveReview(SymbolBarArea(), "symbol-bar-night.png");
    // The scheme is shared by the whole program, so the test leaves it at day.
    SetWindowScheme(core::kSchemeDay);
}

// The line and route bars show a picture on every button, each its own, in the colours of the
// scheme; the route-check button shows the check to run while the route has no results.
TEST_F(EditToolBarsStartupTest, TheLineAndRouteBarsShowTheirPicturesInTheSchemesColours)
{
    StartUp();
    PressShown(form->RouteBtn);
    ASSERT_TRUE(form->RouteBar->isVisible());
    // The line bar is shown directly. Pressing its tool would have to deal with the open route bar
    // first, and this test needs both at once.
    form->LineBar->show();
    core::SourceColours nightChart;
    nightChart.background = 0x080808;
    nightChart.text = 0x405050;
    // The day's pictures of the S-52 presentation (the start may have built them for another).
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, nightChart);
    // Going through the night first makes the day a real change of scheme, so the pictures
    // collected below are made by this call.
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
    QApplication::processEvents();
    const struct {
        form::ToolBarStrip* bar;
        std::span<const form::BarPicture> pictures;
    } bars[] = {{form->LineBar, form::LineBarPictures()}, {form->RouteBar, form::RouteBarPictures()}};
    // Both the day and the night images go through this one conversion, otherwise a difference in
    // size or format would count as a difference in picture.
    const auto picture = [](const QIcon& icon) {
        return icon.pixmap(form::kEditBarPictureSize).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    std::map<QToolButton*, QImage> day;
    for (const auto& b : bars) {
        SCOPED_TRACE(b.bar->objectName().toStdString());
        // This direction finds pictures whose button is gone, and the loop below finds buttons
        // without a picture. The name is copied into a string because the lookup wants a
        // terminated one.
        for (const form::BarPicture& p : b.pictures) EXPECT_NE(Button(b.bar, std::string(p.button).c_str()), nullptr) << p.button;
        for (QToolButton* button : b.bar->findChildren<QToolButton*>()) {
            // Tests for a button hidden on its own account, which needs no picture.
            if (button->isHidden()) continue;
            const std::string name = button->objectName().toStdString();
            EXPECT_TRUE(std::any_of(b.pictures.begin(), b.pictures.end(), [&](const auto& p) { return p.button == name; }))
                << name << " has no picture";
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
            ASSERT_FALSE(button->icon().isNull()) << name;
            for (const auto& [other, seen] : day) {
                // Pictures must differ within a bar only, as the two bars may well share one, such
                // as that of Finish. The map fills as the loop goes, so a button is compared with
                // those before it: the third with the first and the second.
                if (other->parentWidget() == b.bar) {
                    EXPECT_NE(picture(button->icon()), seen) << name << " looks like " << other->objectName().toStdString();
                }
            }
            day[button] = picture(button->icon());
        }
    }
    QToolButton* check = Button(form->RouteBar, "btnRtDng");
    ASSERT_NE(check, nullptr);
    // The expected icon is taken from the image list by number and put through the same
    // conversion, which ties the button to that one picture and not merely to a picture unlike the
    // others.
    EXPECT_EQ(day[check], picture(form->ImageList4.Icon(form::kRouteCheckToRunPicture))) << "no results yet: the check to run";

    // At night every picture is drawn in the night's colours only, and the day's come back.
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, nightChart);
    // The permitted colours: those the scheme offers for images and its magenta, which is added
    // separately. qRgb makes them fully opaque, so they can be compared directly with opaque
    // pixels.
    std::set<QRgb> night;
    for (core::ColorRef c : core::SchemeImageColours(core::CurrentColours()))
        night.insert(qRgb(core::RedOf(c), core::GreenOf(c), core::BlueOf(c)));
    const core::ColorRef magenta = core::CurrentColours().samples.magenta;
    night.insert(qRgb(core::RedOf(magenta), core::GreenOf(magenta), core::BlueOf(magenta)));
    // The buttons are the ones collected by day. Only fully opaque pixels are looked at, since a
    // transparent one has no colour to judge. A single opaque pixel left in a day colour, or
    // blended between two colours, stops the test with its place and value.
    for (const auto& [button, seen] : day) {
        const QImage shown = picture(button->icon());
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qAlpha(shown.pixel(x, y)) == 255) {
                    ASSERT_TRUE(night.count(shown.pixel(x, y)) == 1)
                        << button->objectName().toStdString() << " " << x << "," << y << std::hex << " " << shown.pixel(x, y);
                }
    }
    SetWindowScheme(core::kSchemeNight);
    SaveReview(form->RouteBar->geometry().united(form->LineBar->geometry()).adjusted(0, 0, 70, 0), "route-line-bars-night.png");
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
    // Exact equality shows that the day pictures do not suffer from the change. Recolouring the
    // night pictures back could not separate colours that had become one at night.
    for (const auto& [button, seen] : day) EXPECT_EQ(picture(button->icon()), seen) << button->objectName().toStdString();
    SetWindowScheme(core::kSchemeDay);
    SaveReview(form->RouteBar->geometry().united(form->LineBar->geometry()).adjusted(0, 0, 70, 0), "route-line-bars-day.png");
}

// ---- The edit bars by key ----

TEST_F(EditToolBarsStartupTest, FunctionKeysOpenTheEditBarsReadyToDrawAndFinishThem)
{
    StartUp();
    form->activateWindow();
    // F7 and F8 open their bar from the mariner objects window with its draw tool pressed; the
    // same key again finishes the bar in two presses.
    struct Case {
        // Pointers to members let one table name the parts of a window for both keys. They are
        // applied to form.get(), because the smart pointer has no such operator of its own.
        Qt::Key key;
        form::ToolBarStrip* TForm1::*bar;
        QToolButton* TForm1::*draw;
    } cases[] = {{Qt::Key_F7, &TForm1::SymbBar, &TForm1::btnSyDraw}, {Qt::Key_F8, &TForm1::LineBar, &TForm1::btnLiDraw}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QTest::keyClick(form.get(), c.key);
        EXPECT_TRUE((form.get()->*c.bar)->isVisible());
        EXPECT_TRUE((form.get()->*c.draw)->isChecked());
        // The key does more than show the bar: the edit flag proves that the draw tool was really
        // started and not only shown as pressed.
        EXPECT_TRUE(form->ChartClicks->State.EditToolActive);
        QTest::keyClick(form.get(), c.key);
        // One key press is enough here although the tool was down, whereas the Finish button takes
        // two: the first for the edit and the second for the bar.
        EXPECT_FALSE((form.get()->*c.bar)->isVisible());
        EXPECT_FALSE(form->ChartClicks->State.EditToolActive);
    }
    // F6 opens the route bar; with the bar shown it presses Finish, which closes a bar without a
    // route.
    QTest::keyClick(form.get(), Qt::Key_F6);
    ASSERT_TRUE(form->RouteBar->isVisible());
    QTest::keyClick(form.get(), Qt::Key_F6);
    EXPECT_FALSE(form->RouteBar->isVisible());
}

TEST_F(EditToolBarsStartupTest, ShiftF6OpensRouteEditingWhenReleasedSoonAndStopsMonitoringWhenHeld)
{
    StartUp();
    // A global setting that is off again at the end of the test, so that other tests see the keys
    // without it.
    core::IniGlobals.enable_keypad = 1;
    form->activateWindow();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->objectList);
    // Plays one press of the key combination from down to up. The decision falls at two places:
    // the timer pass acts on a long hold while the key is down, and the release acts on a short
    // one.
    const auto shiftF6 = [&](bool heldLong) {
        QTest::keyPress(form.get(), Qt::Key_F6, Qt::ShiftModifier);
        if (heldLong) {
            // The limit is a time in days. With -1 any time since the press exceeds it, so the
            // next timer pass sees a long hold without the test having to wait for one.
            form->Keys()->LongPressTime = -1.0;  // already held long enough
            form->iTimers1Timer2(nullptr);
            // Two seconds as a part of a day, about 0.000023. It is put back before the release,
            // so the release is judged under the usual limit and must remember by itself that the
            // hold was dealt with.
            form->Keys()->LongPressTime = 2.0 / 86400.0;
        }
        QTest::keyRelease(form.get(), Qt::Key_F6, Qt::ShiftModifier);
    };

    // Released soon: the route bar comes up and the route pick opens the object list...
    shiftF6(false);
    EXPECT_TRUE(form->RouteBar->isVisible());
    EXPECT_TRUE(form->RouteBtn->isChecked() && form->RouteBtn2->isChecked());
    EXPECT_TRUE(objects->objectList->isVisible());
    EXPECT_TRUE(Button(form->RouteBar, "btnPickRt")->isChecked());
    // ... and again, the open list is finished and closes.
    shiftF6(false);
    // The second short press takes back the list but leaves the bar, so the keys do not simply
    // switch both on and off together.
    EXPECT_FALSE(objects->objectList->isVisible());
    EXPECT_TRUE(form->RouteBar->isVisible());

    // Held long while the route is monitored: monitoring stops without a question (the silent
    // stop). The release does nothing more.
    core::PrimaryRoute = NamedRoute("Harbour", 0xFFFF, 3);
    routemonitor::RouteMonitorState& monitor = form->RouteMonitoringWork().Monitor().MutableState();
    monitor.RouteMonitoringOn = true;
    // The bar is still open from the short presses, so the state is remembered and compared and
    // not assumed to be closed.
    const bool barShown = form->RouteBar->isVisible();
    recorder.Clear();
    // Were a question asked after all, it would be answered with No and monitoring would stay on,
    // so the check on the monitor would fail as well as the one on the calls.
    recorder.Answer(vcl::IDNO);
    shiftF6(true);
    EXPECT_TRUE(recorder.Calls().empty()) << "no question";
    EXPECT_FALSE(monitor.RouteMonitoringOn);
    EXPECT_EQ(form->RouteBar->isVisible(), barShown) << "the release after a long press opens nothing";
    EXPECT_FALSE(objects->objectList->isVisible());
    core::IniGlobals.enable_keypad = 0;
}

// Points of the line being drawn, as the chart clicks store them.
void StoreDrawnPoints(MarinerObjects& objects, TForm1& form, int n)
{
    // Points are numbered from 1. The positions lie on a parabola, 1000,700 then 2000,2800 then
    // 3000,6300, so no two coincide and the last is far from the first. That matters for an area,
    // whose closing point would otherwise prove nothing.
    for (int i = 1; i <= n; ++i) {
        objects.window.drawing.pointNumber = i;
        ASSERT_TRUE(objects.writes.StoreObjectPoint({int32_t(1000 * i), int32_t(700 * i * i)}, objects::kKindLine, false));
    }
    // Finish goes by this count, so it has to agree with the number of points just stored. Without
    // it the line would be in the store while the chart still believed that nothing was drawn.
    form.ChartClicks->State.DrawPointIndex = n;
}

int StoredPoints(MarinerObjects& objects, int32_t id, objects::PointRecord& last)
{
    // Counts the points of one object by reading them by key, from 1 upwards, until a read fails.
    // The count therefore ends at the first gap in the numbering. `last` keeps the last record
    // read and is left as it was when the object has no points.
    rec::RecordEngine& engine = objects.store.Engine();
    int n = 0;
    objects::PointRecord p;
    for (uint16_t k = 1; engine.ReadEqual(objects::PointIndex, objects::StoreKey::Point(engine, id, k), rec::Bytes(p)) == rec::kNoError; ++k) {
        last = p;
        ++n;
    }
    return n;
}

TEST_F(EditToolBarsStartupTest, FinishingALineDropsAOnePointLineAndClosesAnArea)
{
    StartUp();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open);
    form->LineBar->show();
    objects::PointRecord last;

    PressShown(Button(form->LineBar, "btnLine"));
    PressShown(form->btnLiDraw);
    EXPECT_EQ(form->ChartClicks->State.LineEditMode, chartmanager::clicks::kLineDrawing);
    StoreDrawnPoints(*objects, *form, 1);
    // The id is taken now because Finish can set it to 0, and the store is asked about this object
    // afterwards. It being nonzero shows that storing the first point created the object.
    const int32_t line = objects->window.drawing.currentObjectId;
    ASSERT_NE(line, 0);
    PressShown(form->btnLiOk);
    EXPECT_EQ(StoredPoints(*objects, line, last), 0) << "a one-point line is not kept";
    // As with routes, the first Finish ends the drawing and leaves the bar open.
    EXPECT_TRUE(form->LineBar->isVisible());

    PressShown(Button(form->LineBar, "btnPoly"));
    PressShown(Button(form->LineBar, "btnLiBlue"));
    PressShown(form->btnLiDraw);
    StoreDrawnPoints(*objects, *form, 5);
    const int32_t area = objects->window.drawing.currentObjectId;
    PressShown(form->btnLiOk);
    // Five points were drawn, and the sixth was added by Finish to close the area.
    ASSERT_EQ(StoredPoints(*objects, area, last), 6);
    objects::PointRecord first;
    rec::RecordEngine& engine = objects->store.Engine();
    // Point 1 is read separately, as the count above hands back only the last record.
    ASSERT_EQ(engine.ReadEqual(objects::PointIndex, objects::StoreKey::Point(engine, area, 1), rec::Bytes(first)), rec::kNoError);
    // The closing point repeats the first. One store unit of difference is allowed for rounding.
    EXPECT_NEAR(last.lat, first.lat, 1);
    EXPECT_NEAR(last.lon, first.lon, 1);
    objects::IdRecord header;
    ASSERT_EQ(objects->store.ReadHeader(objects::kKindLine, area, header), rec::kNoError);
    // The header keeps the shape and the colour in one number, here 12, so this one check covers
    // both buttons pressed above.
    EXPECT_EQ(header.type, 2 + 10) << "a blue area";
    EXPECT_EQ(form->ChartClicks->State.LineEditMode, chartmanager::clicks::kLineIdle);

    // Position lines take yellow whatever colour was chosen.
    PressShown(Button(form->LineBar, "btnPosLine"));
    // Blue was the colour in force until here, so yellow shows that choosing a position line
    // changed it.
    EXPECT_EQ(form->EditChoices.LineColour, edit::ObjectColour::Yellow);
    // The drawing state keeps the colour under a number of its own, which must follow the choice
    // too, or the next line would be stored in blue.
    EXPECT_EQ(objects->window.drawing.drawingColour, 4);
    SavePng("LineBar.png");
    PressShown(form->btnLiOk);
    EXPECT_FALSE(form->LineBar->isVisible());
}

TEST_F(EditToolBarsStartupTest, TheListButtonShowsTheListBesideTheBarAndFinishPutsItAway)
{
    StartUp();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->objectList);
    objects::TDbObjWindow& list = *objects->objectList;
    StoreDrawnPoints(*objects, *form, 2);  // the list is offered while a line is stored
    // Back to no point being drawn, so that the bar is handled as one without a line under way
    // although the two points stay in the store.
    form->ChartClicks->State.DrawPointIndex = 0;
    form->LineBar->show();
    form->LayoutPanels();
    PressShown(form->btnLiList);
    ASSERT_TRUE(list.isVisible());
    // The list is a separate window, so its place is worked out in the main window's coordinates
    // and then mapped to the screen. With a bar at x 10 and 60 wide, the list begins at x 70.
    EXPECT_EQ(list.pos(), form->mapToGlobal(QPoint(form->LineBar->x() + form->LineBar->width(), form->MapPanel->y())))
        << "at the top of the chart, right of the bar";
    SaveReview(BarArea(form->LineBar), "line-bar-day.png");
    SetWindowScheme(core::kSchemeNight);
    SaveReview(BarArea(form->LineBar), "line-bar-night.png");
    SetWindowScheme(core::kSchemeDay);
    PressShown(form->btnLiList);
    EXPECT_FALSE(list.isVisible());

    // Finish puts the list and the bearing entry away; the search and rescue window keeps the
    // line it works with.
    auto* sar = form->findChild<QWidget*>("SarDlg");
    auto* cross = form->MapPanel->findChild<QWidget*>("CrossPanel");
    ASSERT_TRUE(sar != nullptr && cross != nullptr);
    // The search and rescue window is shown in the first round and hidden in the second, with
    // everything else the same, so any difference in the line kept comes from that window alone.
    for (const bool sarShown : {true, false}) {
        SCOPED_TRACE(sarShown);
        PressShown(form->btnLiList);
        cross->show();
        sar->setVisible(sarShown);
        PressShown(form->btnLiDraw);
        // Two points are the least for which Finish keeps a line. With one, the line would be
        // dropped and the id checked below would say nothing about the window.
        StoreDrawnPoints(*objects, *form, 2);
        const int32_t line = objects->window.drawing.currentObjectId;
        ASSERT_NE(line, 0);
        PressShown(form->btnLiOk);
        EXPECT_FALSE(list.isVisible());
        EXPECT_FALSE(form->btnLiList->isChecked());
        EXPECT_FALSE(cross->isVisible());
        // What is kept or cleared is the choice of the current object: the line's id in the first
        // round and 0 in the second.
        EXPECT_EQ(objects->window.drawing.currentObjectId, sarShown ? line : 0);
    }
    sar->hide();
}

TEST_F(EditToolBarsStartupTest, TheSymbolToolFinishesAnOpenBarAndTheToolsReachTheDataTab)
{
    StartUp();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->objectList);
    // Only shown, with no draw tool pressed, so there is no edit for the symbol tool to end and
    // one press of the tool closes the bar.
    form->LineBar->show();
    objects->objectList->show();
    form->QueryBtn->click();
    ASSERT_TRUE(form->QueryBtn->isChecked());
    // Goes through the entries until the delete function is found, so the test does not depend on
    // their order. If no entry gives it, the loop stops at the end of the list and the check below
    // fails.
    for (int entry = 0; entry < int(form->rgDataData->Items().size()) && form->DataTransferFunction() != kDataDelete; ++entry)
        form->rgDataData->SetItemIndex(entry);
    ASSERT_EQ(form->DataTransferFunction(), kDataDelete);

    form->SymbolBtn->click();
    EXPECT_FALSE(form->LineBar->isVisible()) << "the line bar without an edit closes";
    EXPECT_FALSE(objects->objectList->isVisible());
    // Delete was chosen on purpose above, so falling back to copying from a file shows that the
    // tool resets the function.
    EXPECT_EQ(form->DataTransferFunction(), kDataFromFile);
    // A tool can have two buttons, and both must show the same state, whichever of them was
    // clicked.
    EXPECT_FALSE(form->QueryBtn->isChecked() || form->QueryBtn2->isChecked());
    EXPECT_TRUE(form->SymbolBtn->isChecked() && form->SymbolBtn2->isChecked());

    // Copying out only what is on the display: past tracks are offered once the track tool is on.
    form->rgDataData->SetItemIndex(0);
    form->rgDataDataClick(form->rgDataData);
    form->rbDataShown->click();
    ASSERT_EQ(form->DataTransferFunction(), kDataToFile);
    // Reads the flag of the list entry anew on each call, so the same expression serves before and
    // after the track tool is switched on.
    const auto tracksOffered = [&] { return (form->cklDataCopy->item(kDataTracks)->flags() & Qt::ItemIsEnabled) != 0; };
    EXPECT_FALSE(tracksOffered());
    form->TrackBtn->click();
    EXPECT_TRUE(tracksOffered());

    // The query tool released also releases the calculations window's pick of a DR fix.
    navtools::TMarCalc& calc = CompositionRoot::MarCalcOf(*form)->Window();
    // The pick is set by hand, as if the operator were about to choose a position on the chart.
    calc.btnSetDR->setChecked(true);
    // The query tool was released earlier by the symbol tool, so the first click presses it and
    // the second releases it. The release is what must take the pick with it.
    form->QueryBtn->click();
    form->QueryBtn->click();
    EXPECT_FALSE(form->QueryBtn->isChecked());
    EXPECT_FALSE(calc.btnSetDR->isChecked());
}

TEST_F(EditToolBarsStartupTest, StartingToDrawOpensADateFilterThatWouldHideTheNewObject)
{
    StartUp();
    form->LineBar->show();
    auto& block = core::SettingsBlock;
    // The filter keeps its dates as days since 30 December 1899, on which 1 January 2000 is day
    // 36526. daysTo counts whole days, so adding 1 gives the coming midnight, later than any
    // moment of today.
    const double tomorrow = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).daysTo(QDateTime::currentDateTime()) + 1.0;
    // The range ended about three weeks ago and the limit below it lies in the future. Both are
    // needed: with now inside the range, or with a limit already past, the filter would be left
    // alone.
    block.obj_sel_from = tomorrow - 30;
    block.obj_sel_to = tomorrow - 20;
    block.obj_sel_after = tomorrow;
    PressShown(form->btnLiDraw);
    EXPECT_LT(block.obj_sel_after, tomorrow);
    // The limit becomes the present moment, whose exact value the test can't know. A span of two
    // days takes in any time of day, and also a midnight passing during the test.
    EXPECT_GT(block.obj_sel_after, tomorrow - 2);
}

// ---- Draught ----

TEST_F(EditToolBarsStartupTest, TheDraughtRaisesTheSafetyContourAndIsLimited)
{
    // The draught is kept in tenths of a metre, so these are a range of 1.0 to 60.0 m and a
    // draught of 5.0 m.
    StartUp([](core::SettingsBlock_typ& b) {
        b.draught_min = 10;
        b.draught_max = 600;
        b.draught = 50;
    });
    // The control limits positions to its range, so with a smaller maximum the 123 set below would
    // not arrive.
    ASSERT_GE(form->udDraught->Max(), 123) << "the start-up takes the draught range from the settings";
    auto& block = core::SettingsBlock;
    // The stored maximum is kept above 500, so that the limit of 50.0 m tested further down is the
    // one that takes effect.
    block.draught_max = 600;
    block.safe_depth = 5;
    // Both safety values start below the new draught, so each of them has to be raised.
    block.safety = 10;
    block.safety_depth = 10;
    form->LastNumericEditTime = {};
    // Setting the position is all the test does. The settings, the texts and the contour control
    // must follow from it.
    form->udDraught->SetPosition(123);
    EXPECT_EQ(block.draught, 123);
    EXPECT_EQ(form->edDraught->text(), " 12.3 m");
    // 123 tenths are 12.3 m, rounded up to 13. Rounding to the nearest metre would give 12, less
    // than the ship draws.
    EXPECT_EQ(block.safety, 13);
    EXPECT_EQ(block.safety_depth, 13);
    EXPECT_EQ(form->edSafetyContour->text(), " 13 m");
    EXPECT_EQ(form->udSafetyContour->Position(), 13);
    // 11 m is less than the 13 m the draught asks for, so the control goes back to 13.
    form->udSafetyContour->SetPosition(11);
    EXPECT_EQ(form->udSafetyContour->Position(), 13) << "never below the draught in whole metres";

    bool allow = true;
    // The handler is called directly with the proposed value, so the test can try one that a
    // single step would not reach. The 580 stands for 58.0 m and is cut to 500.
    form->udDraughtChangingEx(nullptr, allow, 580, vcl::UpDownDirection::Up);
    EXPECT_EQ(block.draught, 500) << "at most 50.0 m";
    block.safe_depth = 60;
    form->udDraughtChangingEx(nullptr, allow, 20, vcl::UpDownDirection::Down);
    // A draught of 2.0 m alone would allow a contour of 2 m. The settings ask for at least 60, and
    // the larger of the two becomes the minimum.
    EXPECT_EQ(form->udSafetyContour->Min(), 60) << "nor below the lowest contour allowed";
}

TEST_F(EditToolBarsStartupTest, ThePositionOffsetButtonIsDownWhileItsPanelIsShown)
{
    StartUp();
    form->ToolDlg->show();
    // The button is on this tab, and a press needs it to be shown.
    form->ToolDlg->setCurrentWidget(form->TabSetup);
    PressShown(form->btnPosOffset);
    EXPECT_TRUE(form->OffsetPanel->isVisible());
    EXPECT_TRUE(form->btnPosOffset->isChecked());
    SavePng("SetupPage.png");
    PressShown(form->btnPosOffset);
    EXPECT_FALSE(form->OffsetPanel->isVisible());
    EXPECT_FALSE(form->btnPosOffset->isChecked());
}

// Works on plain numbers without a window, so each condition can be tried alone. The limit moves
// only when both hold: it lies in the future, and now is outside the range from..to.
TEST(EditBarChoices, TheDateFilterOpensOnlyWhenItWouldHideTheNewObject)
{
    // A round day number, so the cases can lie a few days before and after it.
    constexpr double now = 1000;
    struct Case {
        edit::ObjectDateFilter filter;
        double afterExpected;
    } cases[] = {
        {{990, 995, 1001}, now},   // after in the future, now past "to"
        {{1002, 1005, 1001}, now}, // after in the future, now before "from"
        {{990, 1005, 1001}, 1001}, // now inside from..to: kept
        {{990, 995, 999}, 999},    // after not in the future: kept
    };
    // Each case is copied, because the function changes the filter in place and the table stays as
    // written.
    for (Case c : cases) {
        edit::OpenDateFilterForNewObject(c.filter, now);
        EXPECT_EQ(c.filter.after, c.afterExpected) << c.filter.from << ".." << c.filter.to;
    }
}

}  // namespace
}  // namespace korvan::mainwindow::test
