// The route, symbol and line tool bars and the draught entry on the started main window: a route
// drawn by clicks and finished with the bar's buttons, a one-point route dropped, the two routes
// swapped and the edited one deleted; the symbol and line choices and the line finish in the
// object store; the draught reaching the settings and the safety values.

#include <QDateTime>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <cstring>
#include <memory>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/keys/MainKeyCommands.h"
#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/ForMarinerObjects.h"
#include "mainwindow/ForRouteMonitor.h"
#include "routemonitor/RouteMonitor.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/NoaaChartBox.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "objects/windows/TDbObjWindow.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow::test {
namespace {

using chartmanager::clicks::kRouteDrawing;
using chartmanager::clicks::kRouteIdle;
using chartmanager::clicks::kRouteSelected;

// Runs the whole main window and works its edit bars through real button clicks, chart clicks and
// key strokes, then reads the outcome from the global routes, the settings block, the chart
// clicks' state and the object store. StartUp has to come first in a test, because it creates the
// form that the helpers use; ChartOnTheNoaaCell follows it where clicks must land on a chart. The
// routes and settings are globals shared by all tests of the program, so StartUp puts the routes
// into a known state and the destructor clears them again.
class EditToolBarsStartupTest : public StartedWindowTest {
protected:
    // The form is destroyed here in the body, while chartBox still exists. Left to member
    // destruction, chartBox would go first, because it is declared after form. The form is still
    // null when StartUp stopped at its settings assertion, hence the check.
    ~EditToolBarsStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
        form.reset();
        // The route globals outlive the form. ActiveRoute goes back to the primary route as well,
        // since a test may have left it on the secondary one.
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
    }

    // `adjust` changes the stored settings the start-up loads.
    void StartUp(const std::function<void(core::SettingsBlock_typ&)>& adjust = {})
    {
        // The settings file must be written before the form exists, because the start-up loads it
        // from the home folder. `adjust` runs after the defaults are set, so a test names just the
        // values it cares about.
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        if (adjust) adjust(block);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        // Routes left by an earlier test would otherwise be loaded already when the new window
        // starts.
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        ASSERT_NE(form->ChartClicks, nullptr);
    }

    // The chart box on the NOAA cell at 1:15000; false (skipped) without the shared data.
    bool ChartOnTheNoaaCell() { return chartBox.Show(*form); }

    // Clicks as the operator would, so a button on a hidden bar or page counts as a failure
    // instead of being triggered unseen. A failed assertion leaves this helper and not the calling
    // test, which runs on, marked as failed.
    void Press(QToolButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Finds a button by its object name below one bar, so the bar passed in decides which button
    // is meant. The result is null when the bar has no such child, which Press reports.
    QToolButton* Button(QWidget* bar, const char* name) const { return bar->findChild<QToolButton*>(name); }
    // `at` is in pixels of the chart box, not of the window. While a route is drawn, a left click
    // adds a waypoint and a right click finishes the route.
    void ClickChart(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form->MapBox, button, Qt::NoModifier, at);
    }
    // Pictures are written just when KORVAN_KEEP_PNG names a folder. The result of the save is
    // ignored, so a picture that cannot be written does not fail a test.
    void SavePng(const char* name)
    {
        if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) form->grab().save(QString(keep) + "/" + name);
    }

    std::unique_ptr<TForm1> form;
    NoaaChartBox chartBox;
};

// ---- Route tool bar ----

TEST_F(EditToolBarsStartupTest, ARouteDrawnByClicksIsKeptByFinishAndTheSecondFinishClosesTheBar)
{
    StartUp();
    if (!ChartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    Press(form->RouteBtn);
    ASSERT_TRUE(form->RouteBar->isVisible());
    EXPECT_TRUE(form->btnR1->isChecked());
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute);

    Press(form->btnDrawRt);
    EXPECT_EQ(core::PrimaryRoute.state, kRouteDrawing);
    // Each click adds one waypoint, so three points give a count of 3. The primary route receives
    // them because opening the bar chose route 1.
    for (QPoint at : {QPoint(400, 300), QPoint(600, 420), QPoint(820, 360)}) ClickChart(at);
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    SavePng("RouteBarDrawing.png");

    // What this button does depends on the route's state: while drawing it ends the drawing and
    // keeps the route, and with no drawing under way it closes the bar.
    Press(form->btnRtOk);
    EXPECT_EQ(core::PrimaryRoute.state, kRouteSelected);
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    EXPECT_NE(core::PrimaryRoute.routeId, 0) << "the route is kept";
    EXPECT_FALSE(form->ChartClicks->State.EditToolActive);
    EXPECT_TRUE(form->RouteBar->isVisible()) << "the first Finish ends the drawing only";

    // Drawing goes on at the route's end.
    Press(form->btnDrawPlusRt);
    EXPECT_EQ(core::PrimaryRoute.state, kRouteDrawing);
    ClickChart({700, 700});
    // Going from 3 to 4 shows that the kept waypoints were continued and not started afresh.
    ASSERT_EQ(core::PrimaryRoute.count, 4);
    Press(form->btnRtOk);
    EXPECT_EQ(core::PrimaryRoute.state, kRouteSelected);
    EXPECT_EQ(core::PrimaryRoute.count, 4);

    // The drawing has already ended, so this press closes the bar. The route must survive that
    // with its four waypoints.
    Press(form->btnRtOk);
    EXPECT_FALSE(form->RouteBar->isVisible());
    EXPECT_EQ(core::PrimaryRoute.count, 4);
}

// Covers the two ways to finish besides the Finish button: a right click on the chart and a second
// press of the draw button. One waypoint leaves the route idle with count and id 0; two waypoints
// are enough to keep it as selected.
TEST_F(EditToolBarsStartupTest, FinishingARouteOfOneWaypointDropsItAndPressingNewAgainFinishes)
{
    StartUp();
    if (!ChartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    Press(form->RouteBtn);
    Press(form->btnDrawRt);
    ClickChart({500, 500});
    ASSERT_EQ(core::PrimaryRoute.count, 1);
    ClickChart({700, 600}, Qt::RightButton);  // the chart's own finish
    EXPECT_EQ(core::PrimaryRoute.state, kRouteIdle);
    EXPECT_EQ(core::PrimaryRoute.count, 0);
    EXPECT_EQ(core::PrimaryRoute.routeId, 0) << "a route needs two waypoints";

    Press(form->btnDrawRt);
    ClickChart({300, 300});
    ClickChart({500, 300});
    Press(form->btnDrawRt);  // the pressed draw button again
    EXPECT_EQ(core::PrimaryRoute.state, kRouteSelected);
    EXPECT_EQ(core::PrimaryRoute.count, 2);
}

// Builds a loaded route whose coordinates depend on the index and the id, so a misplaced waypoint
// shows. With id 0xFFFF, waypoint 2 gets lat 1000 * (2 + 65535) = 65537000. The remarks are
// strings that carry the route's name, which lets a test tell whose waypoint it is looking at. The
// name has to fit the record's character array.
core::R_typ NamedRoute(const char* name, int32_t id, int waypoints)
{
    core::R_typ route;
    std::strcpy(route.name, name);
    route.routeId = id;
    route.state = kRouteSelected;
    route.count = waypoints;
    for (int i = 0; i < waypoints; ++i) {
        route.waypoints[i].lat = 1000 * (i + id);
        route.waypoints[i].lon = 2000 * (i + id);
        route.waypoints[i].remarks = std::string(name) + " remark " + std::to_string(i);
    }
    return route;
}

TEST_F(EditToolBarsStartupTest, SwapExchangesTheRoutesWholeAndDeleteAsksAndUnloadsTheChosenRoute)
{
    StartUp();
    // Both routes get the same id, so waypoints of equal index have equal coordinates. Name, count
    // and remarks are what tell the routes apart, and the different lengths (4 and 2) show whether
    // waypoints beyond the shorter route move too.
    core::PrimaryRoute = NamedRoute("Harbour", 0xFFFF, 4);
    core::SecondaryRoute = NamedRoute("Anchorage", 0xFFFF, 2);
    Press(form->RouteBtn);
    Press(form->btnR2);
    EXPECT_EQ(core::ActiveRoute, &core::SecondaryRoute);

    Press(form->btnRx);
    EXPECT_STREQ(core::PrimaryRoute.name, "Anchorage");
    EXPECT_EQ(core::PrimaryRoute.count, 2);
    // Index 3 exists in the four-waypoint route alone, so this fails if the swap copies just as
    // many waypoints as the shorter route has.
    EXPECT_EQ(core::SecondaryRoute.waypoints[3].remarks, "Harbour remark 3");
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute) << "a swap chooses route 1";
    Press(form->btnRx);
    EXPECT_STREQ(core::PrimaryRoute.name, "Harbour");
    EXPECT_EQ(core::PrimaryRoute.count, 4);
    // The second swap must bring back waypoint 2, which the two-waypoint route never filled.
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].lat, core::R_typ(NamedRoute("Harbour", 0xFFFF, 4)).waypoints[2].lat);
    EXPECT_EQ(core::SecondaryRoute.waypoints[1].remarks, "Anchorage remark 1");

    // While the primary route is monitored the swap asks first.
    form->RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = true;
    // Dropping the earlier calls makes the count below stand for this press alone. The answer has
    // to be set before the press, because the question is asked and answered within the click.
    recorder.Clear();
    recorder.Answer(vcl::IDNO);
    Press(form->btnRx);
    EXPECT_STREQ(core::PrimaryRoute.name, "Harbour") << "No keeps the routes";
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "???");
    // Monitoring is switched off again so that the delete steps below run on a route that is not
    // monitored.
    form->RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = false;

    recorder.Clear();
    recorder.Answer(vcl::IDNO);
    Press(form->btnDelRt);
    EXPECT_EQ(core::PrimaryRoute.routeId, 0xFFFF) << "No keeps the route";
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "Harbour");
    // The recorder is not cleared here, since the number of questions is not checked again; what
    // matters is that Yes empties the route.
    recorder.Answer(vcl::IDYES);
    Press(form->btnDelRt);
    EXPECT_EQ(core::PrimaryRoute.routeId, 0);
    EXPECT_EQ(core::PrimaryRoute.count, 0);
    EXPECT_FALSE(form->btnDelRt->isChecked());
    EXPECT_EQ(core::SecondaryRoute.count, 2) << "route 2 is untouched";

    // Closing the bar with route 2 loaded only unloads route 2.
    Press(form->RouteBtn);
    EXPECT_TRUE(form->RouteBar->isVisible());
    EXPECT_EQ(core::SecondaryRoute.routeId, 0);
}

TEST_F(EditToolBarsStartupTest, AnIdleRouteBarFinishesItselfAfterSixtySecondsButNotDuringAnEdit)
{
    StartUp();
    Press(form->RouteBtn);
    form->ChartClicks->State.EditToolActive = true;
    // Each call stands for one second, so nothing has to wait. A hundred calls exceed the
    // sixty-second limit, yet the bar stays while an edit is active.
    for (int s = 0; s < 100; ++s) form->CountDownRouteBar();
    EXPECT_TRUE(form->RouteBar->isVisible()) << "an edit under way keeps the bar";
    form->ChartClicks->State.EditToolActive = false;
    // The hundred calls made during the edit used up none of the time: 59 more leave the bar open
    // and the 60th closes it.
    for (int s = 0; s < 59; ++s) form->CountDownRouteBar();
    EXPECT_TRUE(form->RouteBar->isVisible());
    form->CountDownRouteBar();
    EXPECT_FALSE(form->RouteBar->isVisible());
    EXPECT_FALSE(form->RouteBtn->isChecked()) << "no route is loaded";
}

// ---- Symbol and line tool bars ----

TEST_F(EditToolBarsStartupTest, SymbolButtonsChooseTheSymbolAndColourAndFinishWorksInTwoPresses)
{
    StartUp();
    form->SymbBar->show();
    // Red is chosen first so that the fixed symbol's change to yellow below is visible as a
    // change.
    Press(Button(form->SymbBar, "btnSyRed"));
    EXPECT_EQ(form->EditChoices.SymbolColour, edit::ObjectColour::Red);
    Press(Button(form->SymbBar, "SyBtn3"));
    EXPECT_EQ(form->EditChoices.SymbolNumber, 52);
    EXPECT_EQ(form->EditChoices.SymbolColour, edit::ObjectColour::Yellow) << "fixed symbols are yellow";
    EXPECT_TRUE(Button(form->SymbBar, "btnSyNinfo")->isChecked());

    Press(form->SymbSelBtn);
    ASSERT_TRUE(form->SymbSelection->isVisible());
    // The picture list counts from 0 and the buttons from 1, so SyBtn7 reads entry 6. Picture 2
    // then becomes symbol number 3, one more than the picture, while symb_btn keeps the button
    // number 7. The entry must be set before the press that reads it.
    core::SettingsBlock.symb_imsge[6] = 2;  // SyBtn7 shows picture 2
    Press(Button(form->SymbSelection, "SyBtn7"));
    EXPECT_EQ(form->EditChoices.SymbolNumber, 3);
    EXPECT_EQ(core::SettingsBlock.symb_btn, 7);
    SavePng("SymbolBar.png");

    Press(form->btnSyDraw);
    EXPECT_TRUE(form->EditChoices.SymbolDrawMode);
    EXPECT_TRUE(form->ChartClicks->State.EditToolActive);
    // The first press leaves draw mode and keeps the bar; the second one, with no edit open,
    // closes the bar together with the symbol selection.
    Press(form->btnSyOk);
    EXPECT_FALSE(form->EditChoices.SymbolDrawMode);
    EXPECT_TRUE(form->SymbBar->isVisible()) << "the first Finish ends the edit";
    Press(form->btnSyOk);
    EXPECT_FALSE(form->SymbBar->isVisible());
    EXPECT_FALSE(form->SymbSelection->isVisible());
}

// ---- The edit bars by key ----

TEST_F(EditToolBarsStartupTest, FunctionKeysOpenTheEditBarsReadyToDrawAndFinishThem)
{
    StartUp();
    form->activateWindow();
    // F7 and F8 open their bar from the mariner objects window with its draw tool pressed; the
    // same key again finishes the bar in two presses.
    struct Case {
        // Pointers to members let one loop check both keys against their own bar and draw button.
        Qt::Key key;
        form::ToolBarStrip* TForm1::*bar;
        QToolButton* TForm1::*draw;
    } cases[] = {{Qt::Key_F7, &TForm1::SymbBar, &TForm1::btnSyDraw}, {Qt::Key_F8, &TForm1::LineBar, &TForm1::btnLiDraw}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QTest::keyClick(form.get(), c.key);
        EXPECT_TRUE((form.get()->*c.bar)->isVisible());
        EXPECT_TRUE((form.get()->*c.draw)->isChecked());
        EXPECT_TRUE(form->ChartClicks->State.EditToolActive);
        // One key stroke does the work of both Finish presses: the edit has ended and the bar is
        // hidden after it.
        QTest::keyClick(form.get(), c.key);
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
    // This setting is global, so the test switches it off again at its end.
    core::IniGlobals.enable_keypad = 1;
    form->activateWindow();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->objectList);
    const auto shiftF6 = [&](bool heldLong) {
        QTest::keyPress(form.get(), Qt::Key_F6, Qt::ShiftModifier);
        if (heldLong) {
            // A limit below zero is exceeded by any press, so the test need not hold the key. The
            // timer pass is run by hand while the key is still down, as the long press acts before
            // the release. The limit then goes back to two seconds, written as a fraction of a
            // day.
            form->Keys()->LongPressTime = -1.0;  // already held long enough
            form->iTimers1Timer2(nullptr);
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
    EXPECT_FALSE(objects->objectList->isVisible());
    EXPECT_TRUE(form->RouteBar->isVisible());

    // Held long while the route is monitored: the operator is asked; No keeps monitoring, Yes
    // stops it. The release does nothing more.
    core::PrimaryRoute = NamedRoute("Harbour", 0xFFFF, 3);
    routemonitor::RouteMonitorState& monitor = form->RouteMonitoringWork().Monitor().MutableState();
    monitor.RouteMonitoringOn = true;
    // The bar's state is remembered because the releases after the two long presses must leave it
    // as it was.
    const bool barShown = form->RouteBar->isVisible();
    recorder.Clear();
    recorder.Answer(vcl::IDNO);
    shiftF6(true);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_TRUE(monitor.RouteMonitoringOn);
    recorder.Answer(vcl::IDYES);
    shiftF6(true);
    // The calls were not cleared after the No, so this is the total of both questions.
    EXPECT_EQ(recorder.Calls().size(), 2u);
    EXPECT_FALSE(monitor.RouteMonitoringOn);
    EXPECT_EQ(form->RouteBar->isVisible(), barShown) << "the release after a long press opens nothing";
    EXPECT_FALSE(objects->objectList->isVisible());
    core::IniGlobals.enable_keypad = 0;
}

// Points of the line being drawn, as the chart clicks store them.
void StoreDrawnPoints(MarinerObjects& objects, TForm1& form, int n)
{
    // Point numbers start at 1, the first key StoredPoints looks for. The longitude grows with the
    // square of the number, giving (1000, 700), (2000, 2800) up to (5000, 17500) for five points,
    // so the last one lies well away from the first and an area is not closed by chance.
    for (int i = 1; i <= n; ++i) {
        objects.window.drawing.pointNumber = i;
        ASSERT_TRUE(objects.writes.StoreObjectPoint({int32_t(1000 * i), int32_t(700 * i * i)}, objects::kKindLine, false));
    }
    // The points bypass the chart clicks, so their point index is set by hand to match what was
    // stored.
    form.ChartClicks->State.DrawPointIndex = n;
}

int StoredPoints(MarinerObjects& objects, int32_t id, objects::PointRecord& last)
{
    // Counts by reading the keys 1, 2, 3 and so on until one is not found, so a gap in the
    // numbering would end the count. `last` receives the highest point read and stays unchanged
    // when the object has none.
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

    Press(Button(form->LineBar, "btnLine"));
    Press(form->btnLiDraw);
    EXPECT_EQ(form->ChartClicks->State.LineEditMode, chartmanager::clicks::kLineDrawing);
    StoreDrawnPoints(*objects, *form, 1);
    // The id is taken before Finish, so that the store can still be asked about this object once
    // the drawing has ended.
    const int32_t line = objects->window.drawing.currentObjectId;
    ASSERT_NE(line, 0);
    Press(form->btnLiOk);
    EXPECT_EQ(StoredPoints(*objects, line, last), 0) << "a one-point line is not kept";
    EXPECT_TRUE(form->LineBar->isVisible());

    Press(Button(form->LineBar, "btnPoly"));
    Press(Button(form->LineBar, "btnLiBlue"));
    Press(form->btnLiDraw);
    StoreDrawnPoints(*objects, *form, 5);
    const int32_t area = objects->window.drawing.currentObjectId;
    Press(form->btnLiOk);
    // Five points were drawn; the sixth is the closing point that Finish adds, and the checks
    // below compare it with point 1 to within one unit.
    ASSERT_EQ(StoredPoints(*objects, area, last), 6);
    objects::PointRecord first;
    rec::RecordEngine& engine = objects->store.Engine();
    ASSERT_EQ(engine.ReadEqual(objects::PointIndex, objects::StoreKey::Point(engine, area, 1), rec::Bytes(first)), rec::kNoError);
    EXPECT_NEAR(last.lat, first.lat, 1);
    EXPECT_NEAR(last.lon, first.lon, 1);
    objects::IdRecord header;
    ASSERT_EQ(objects->store.ReadHeader(objects::kKindLine, area, header), rec::kNoError);
    EXPECT_EQ(header.type, 2 + 10) << "a blue area";
    EXPECT_EQ(form->ChartClicks->State.LineEditMode, chartmanager::clicks::kLineIdle);

    // Position lines take yellow whatever colour was chosen.
    Press(Button(form->LineBar, "btnPosLine"));
    // Blue was chosen for the area above, so yellow here proves that the button overrides the
    // choice. The store's drawing colour has to follow as well.
    EXPECT_EQ(form->EditChoices.LineColour, edit::ObjectColour::Yellow);
    EXPECT_EQ(objects->window.drawing.drawingColour, 4);
    SavePng("LineBar.png");
    // No drawing is under way, so a single press closes the bar.
    Press(form->btnLiOk);
    EXPECT_FALSE(form->LineBar->isVisible());
}

TEST_F(EditToolBarsStartupTest, StartingToDrawOpensADateFilterThatWouldHideTheNewObject)
{
    StartUp();
    form->LineBar->show();
    auto& block = core::SettingsBlock;
    // Dates are day counts from 30 December 1899. daysTo compares whole dates and ignores the time
    // of day, so this is the coming midnight.
    const double tomorrow = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).daysTo(QDateTime::currentDateTime()) + 1.0;
    // Today lies after the from..to span, which ended about three weeks ago, and before `after`,
    // so an object drawn now would pass neither condition.
    block.obj_sel_from = tomorrow - 30;
    block.obj_sel_to = tomorrow - 20;
    block.obj_sel_after = tomorrow;
    Press(form->btnLiDraw);
    // The filter is expected to move to about the present, which lies between the last midnight
    // (tomorrow - 1) and the next. The lower bound leaves a day to spare.
    EXPECT_LT(block.obj_sel_after, tomorrow);
    EXPECT_GT(block.obj_sel_after, tomorrow - 2);
}

// ---- Draught ----

TEST_F(EditToolBarsStartupTest, TheDraughtRaisesTheSafetyContourAndIsLimited)
{
    // Draughts are kept in tenths of a metre, so 50 is 5.0 m and the upper limit of 600 is 60.0 m.
    StartUp([](core::SettingsBlock_typ& b) {
        b.draught_min = 10;
        b.draught_max = 600;
        b.draught = 50;
    });
    // With a smaller maximum the up-down could not take the 123 set further down, and the later
    // checks would fail for the wrong reason.
    ASSERT_GE(form->udDraught->Max(), 123) << "the start-up takes the draught range from the settings";
    auto& block = core::SettingsBlock;
    block.draught_max = 600;
    block.safe_depth = 5;
    block.safety = 10;
    block.safety_depth = 10;
    form->LastNumericEditTime = {};
    // 123 is 12.3 m, which rounds up to 13 whole metres. Both safety values stand at 10, below
    // that, so they are raised to 13.
    form->udDraught->SetPosition(123);
    EXPECT_EQ(block.draught, 123);
    EXPECT_EQ(form->edDraught->text(), " 12.3 m");
    EXPECT_EQ(block.safety, 13);
    EXPECT_EQ(block.safety_depth, 13);
    EXPECT_EQ(form->edSafetyContour->text(), " 13 m");
    EXPECT_EQ(form->udSafetyContour->Position(), 13);
    form->udSafetyContour->SetPosition(11);
    EXPECT_EQ(form->udSafetyContour->Position(), 13) << "never below the draught in whole metres";

    bool allow = true;
    // The handler is called directly with 580, which is within the draught_max of 600, so it is
    // the handler's own limit of 500 that shows here.
    form->udDraughtChangingEx(nullptr, allow, 580, vcl::UpDownDirection::Up);
    EXPECT_EQ(block.draught, 500) << "at most 50.0 m";
    block.safe_depth = 60;
    // At 20, that is 2.0 m, the draught would allow a contour of 2 m, but safe_depth is 60. The
    // larger of the two becomes the minimum.
    form->udDraughtChangingEx(nullptr, allow, 20, vcl::UpDownDirection::Down);
    EXPECT_EQ(form->udSafetyContour->Min(), 60) << "nor below the lowest contour allowed";
}

TEST_F(EditToolBarsStartupTest, ThePositionOffsetButtonIsDownWhileItsPanelIsShown)
{
    StartUp();
    form->ToolDlg->show();
    // The button sits on the setup page, and Press accepts visible buttons only, so the dialog and
    // this page must be shown first.
    form->ToolDlg->setCurrentWidget(form->TabSetup);
    Press(form->btnPosOffset);
    EXPECT_TRUE(form->OffsetPanel->isVisible());
    EXPECT_TRUE(form->btnPosOffset->isChecked());
    SavePng("SetupPage.png");
    Press(form->btnPosOffset);
    EXPECT_FALSE(form->OffsetPanel->isVisible());
    EXPECT_FALSE(form->btnPosOffset->isChecked());
}

// Checks the rule on its own, without a window: `after` moves to now when it lies in the future
// and now is also outside from..to. For 990..995 with after 1001 and now 1000, both hold and after
// becomes 1000; for 990..1005, now is inside the span and 1001 stays.
TEST(EditBarChoices, TheDateFilterOpensOnlyWhenItWouldHideTheNewObject)
{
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
    // Each case is taken by value because the call changes the filter in place.
    for (Case c : cases) {
        edit::OpenDateFilterForNewObject(c.filter, now);
        EXPECT_EQ(c.filter.after, c.afterExpected) << c.filter.from << ".." << c.filter.to;
    }
}

}  // namespace
}  // namespace korvan::mainwindow::test
