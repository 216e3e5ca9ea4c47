// The enabling rules of the edit tool bars: a table over the route bar's states, and the started
// main window whose tool bars follow a route being protected, drawn and edited, a special
// symbol and the line kinds after its once-a-second tick.

#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "objects/StoreRecords.h"
#include "outside/chartengine/geo/Units.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/AutopilotPause.h"
#include "mainwindow/loop/ToolBarRules.h"
#include "sentences/output/OutputRequests.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow::test {
namespace {

using loop::RouteBarState;
using loop::RouteButtonEnabled;

// Checks which buttons of the route, symbol and line bars are usable, first through the rule
// functions alone and then on a started window. The plain tests pass hand-made states to the rules
// and need no form. The fixture tests change the global route record, a setting, the object store
// or a bar's choice, call OnceASecond, and then read the buttons by object name. That order
// matters, because the new enabling is expected only after the pass. The route records are globals
// which the form works on, so the fixture resets them before and after each test.
RouteBarState Selected()
{
    RouteBarState s;
    s.routeId = 7;
    s.waypointCount = 3;
    // 1 is the resting state of these tests; the cases below set 2 for drawing and 3 for editing.
    s.routeState = 1;
    s.anyRouteLoaded = true;
    return s;
}

// One row of the rule table: `what` is printed when the row fails, and `button` is the object name
// by which the rule is looked up.
struct RouteCase {
    const char* what;
    RouteBarState state;
    const char* button;
    bool enabled;
};

// Takes the state by value, so a change never reaches another row. The parameter is a plain
// function pointer, so only lambdas without captures fit.
RouteBarState With(RouteBarState s, void (*change)(RouteBarState&))
{
    change(s);
    return s;
}

TEST(ToolBarRules, RouteBarKeepsProtectedSteeredAndBusyRoutesFromChange)
{
    // Rows change the selected route by one condition, or start from an empty state, so a failing
    // row points at its cause. Drawing and editing mirror each other: with an edit active, state 2
    // keeps btnDrawRt usable and blocks btnChangeRt, while state 3 keeps btnChangeRt usable, since
    // the button that began the edit also ends it. The btnRtIndex row sets state 3 without
    // objectEditActive, so the state alone must disable it.
    const RouteCase cases[] = {
        {"a selected route may be changed", Selected(), "btnChangeRt", true},
        {"a selected route may be deleted", Selected(), "btnDelRt", true},
        {"a password protects it from change", With(Selected(), [](auto& s) { s.passwordProtected = true; }), "btnChangeRt", false},
        {"a password protects it from deletion", With(Selected(), [](auto& s) { s.passwordProtected = true; }), "btnDelRt", false},
        {"a password leaves it to be copied", With(Selected(), [](auto& s) { s.passwordProtected = true; }), "btnCopyRt", true},
        {"track control keeps it from deletion", With(Selected(), [](auto& s) { s.underTrackControl = true; }), "btnDelRt", false},
        {"track control keeps it from a new drawing", With(Selected(), [](auto& s) { s.underTrackControl = true; }), "btnDrawRt", false},
        {"track control keeps the routes from the swap", With(Selected(), [](auto& s) { s.underTrackControl = true; }), "btnRx", false},
        {"the autopilot pause stops the undo", With(Selected(), [](auto& s) { s.autopilotPause = true; }), "btnRtUndo", false},
        {"the autopilot pause stops going back", With(Selected(), [](auto& s) { s.autopilotPause = true; }), "btnRtBack", false},
        {"the autopilot pause leaves the route choice", With(Selected(), [](auto& s) { s.autopilotPause = true; }), "btnR2", true},
        {"drawing: its own button finishes", With(Selected(), [](auto& s) { s.routeState = 2; s.objectEditActive = true; }), "btnDrawRt", true},
        {"drawing: no other route is chosen", With(Selected(), [](auto& s) { s.routeState = 2; s.objectEditActive = true; }), "btnR2", false},
        {"drawing: editing waits", With(Selected(), [](auto& s) { s.routeState = 2; s.objectEditActive = true; }), "btnChangeRt", false},
        {"editing: its own button finishes", With(Selected(), [](auto& s) { s.routeState = 3; s.objectEditActive = true; }), "btnChangeRt", true},
        {"the picked route is deleted by the second press", With(Selected(), [](auto& s) { s.objectEditActive = s.deletePick = true; }), "btnDelRt", true},
        {"index lines only on a selected route", With(Selected(), [](auto& s) { s.routeState = 3; }), "btnRtIndex", false},
        {"index lines on a selected route", Selected(), "btnRtIndex", true},
        {"no route: nothing to continue", RouteBarState{}, "btnDrawPlusRt", false},
        {"no route: nothing to swap", RouteBarState{}, "btnRx", false},
        {"no route: a new one may be drawn", RouteBarState{}, "btnDrawRt", true},
        {"a button without a rule is left usable", Selected(), "btnRtOk", true},
    };
    for (const RouteCase& c : cases) EXPECT_EQ(RouteButtonEnabled(c.button, c.state), c.enabled) << c.what;
}

TEST(ToolBarRules, SymbolAndLineBarsFollowTheEditAndTheChoices)
{
    EXPECT_FALSE(loop::SymbolBarRules(true, 3).editActions);
    // 49 and 50 are the two sides of the limit: 49 still has picker and colours, 50 has neither.
    EXPECT_TRUE(loop::SymbolBarRules(false, 49).pickerAndColours);
    EXPECT_FALSE(loop::SymbolBarRules(false, 50).pickerAndColours) << "a special symbol has its own colour";
    // The same inputs are carried through the checks below, so each step adds to the flags already
    // set: a line chosen, then an edit begun, then a position line or current as well.
    loop::LineBarInputs in;
    EXPECT_FALSE(loop::LineBarRules(in).edit) << "only lines and areas are edited point by point";
    in.lineOrAreaDown = true;
    EXPECT_TRUE(loop::LineBarRules(in).edit);
    in.objectEditActive = true;
    EXPECT_FALSE(loop::LineBarRules(in).edit);
    EXPECT_FALSE(loop::LineBarRules(in).kindsAndActions);
    in.positionLineOrCurrentDown = true;
    EXPECT_FALSE(loop::LineBarRules(in).colours) << "position lines and currents have fixed colours";
}

// Holds a started main window for the tests that need the real bars, together with clean route
// globals.
class ToolBarStatesStartupTest : public StartedWindowTest {
protected:
    // The form is destroyed first, while the route records are still as the test left them. Left
    // to the member's own destruction it would go only after this body, when the records under it
    // had already been replaced.
    ~ToolBarStatesStartupTest() override
    {
        form.reset();
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
    }
    void SetUp() override
    {
        // The records are cleared before the form is built, so the window does not start on a
        // route left by an earlier test in the same process.
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        ASSERT_NE(form->ChartClicks, nullptr);
    }
    // A misspelt name fails the test here and returns false, so an EXPECT_FALSE on it cannot pass
    // unnoticed. isEnabled also reports false when a parent widget is disabled.
    bool Enabled(QWidget* bar, const char* name) const
    {
        auto* button = bar->findChild<QToolButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return button != nullptr && button->isEnabled();
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(ToolBarStatesStartupTest, RouteBarAndQueryToolFollowTheRouteAndItsEdit)
{
    form->RouteExecute(nullptr);
    ASSERT_FALSE(form->RouteBar->isHidden());
    core::R_typ& route = core::PrimaryRoute;
    route.routeId = 0xFFFF;  // not stored
    route.count = 2;
    route.state = 1;
    // The id, two waypoints and state 1 make this a selected route, so the password is the only
    // thing holding back change and deletion; btnRtIndex stays usable beside them.
    route.routePassword = "harbour";
    // Called directly instead of waiting for the timer, so the test controls how many passes have
    // run.
    form->OnceASecond();
    EXPECT_FALSE(Enabled(form->RouteBar, "btnChangeRt")) << "protected by its password";
    EXPECT_FALSE(Enabled(form->RouteBar, "btnDelRt"));
    EXPECT_TRUE(Enabled(form->RouteBar, "btnRtIndex"));
    route.routePassword.clear();
    form->OnceASecond();
    EXPECT_TRUE(Enabled(form->RouteBar, "btnChangeRt"));
    EXPECT_TRUE(Enabled(form->RouteBar, "btnDelRt"));

    // Drawing a new route: only its own button (to finish) and the finish stay; the query tool
    // is switched off.
    form->QueryBtn->setChecked(true);
    // Both query buttons are put down first; otherwise finding them up after the pass would prove
    // nothing.
    form->QueryBtn2->setChecked(true);
    form->RtDrawExecute(form->btnDrawRt);
    // Stops here if drawing did not begin, since the checks below all rest on state 2.
    ASSERT_EQ(route.state, 2);
    form->OnceASecond();
    EXPECT_TRUE(Enabled(form->RouteBar, "btnDrawRt"));
    EXPECT_FALSE(Enabled(form->RouteBar, "btnR2"));
    EXPECT_FALSE(Enabled(form->RouteBar, "btnRtIndex"));
    EXPECT_FALSE(form->QueryBtn->isEnabled());
    EXPECT_FALSE(form->QueryBtn2->isEnabled());
    EXPECT_FALSE(form->QueryBtn->isChecked());
    EXPECT_FALSE(form->QueryBtn2->isChecked());

    form->RtOkExecute(nullptr);  // the edit ends
    form->OnceASecond();
    EXPECT_TRUE(form->QueryBtn->isEnabled());
    EXPECT_TRUE(Enabled(form->RouteBar, "btnR2"));
}

// Covers the two halves of the pause apart from any window: the countdown step and the decision
// whether it holds the route.
TEST(AutopilotPause, CountsDownToZeroAndHoldsRouteChangesOnlyForTheMonitoringTypeFourAutopilot)
{
    std::atomic<int32_t> countdown{2};
    loop::CountDownAutopilotPause(countdown);
    EXPECT_EQ(countdown.load(), 1);
    loop::CountDownAutopilotPause(countdown);
    // The third step meets 0 and must not pass it: 2 goes to 1, to 0, and stays 0.
    loop::CountDownAutopilotPause(countdown);
    EXPECT_EQ(countdown.load(), 0) << "stops at 0";
    countdown = -1;
    loop::CountDownAutopilotPause(countdown);
    EXPECT_EQ(countdown.load(), -1) << "a countdown below 0 is left alone";

    struct Case {
        int type;
        bool monitoring;
        int32_t countdown;
        bool holds;
    } cases[] = {{4, true, 1, true}, {4, true, 0, false}, {4, false, 1, false}, {2, true, 1, false}, {1, true, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(loop::AutopilotPauseHoldsRouteChanges(c.type, c.monitoring, c.countdown), c.holds)
            << c.type << " " << c.monitoring << " " << c.countdown;
}

TEST_F(ToolBarStatesStartupTest, AutopilotPauseHoldsTheRouteChangesUntilItRunsOut)
{
    form->RouteExecute(nullptr);
    core::R_typ& route = core::PrimaryRoute;
    route.routeId = 0xFFFF;
    route.count = 3;
    route.state = 1;
    // The settings block is global, so the old type is kept and put back at the end. The checks in
    // between are EXPECTs, which do not leave the test early and skip that.
    const int type = core::SettingsBlock.tc_ap_type;
    core::SettingsBlock.tc_ap_type = 4;
    form->RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = true;
    sentences::RouteChangeCountdown = 2;  // a type-4 autopilot dropped out of the requested track
    // With a start value of 2 the buttons are held for two passes: the first decides on 2 and
    // leaves 1, the second decides on 1 and leaves 0, and the third decides on 0 and frees them.
    form->OnceASecond();
    EXPECT_EQ(sentences::RouteChangeCountdown.load(), 1);
    EXPECT_FALSE(Enabled(form->RouteBar, "btnDelRt"));
    EXPECT_FALSE(Enabled(form->RouteBar, "btnChangeRt"));
    EXPECT_TRUE(Enabled(form->RouteBar, "btnR2")) << "the route choice stays";
    form->OnceASecond();  // the tool bars are refreshed before the countdown steps
    EXPECT_EQ(sentences::RouteChangeCountdown.load(), 0);
    EXPECT_FALSE(Enabled(form->RouteBar, "btnDelRt"));
    form->OnceASecond();
    EXPECT_EQ(sentences::RouteChangeCountdown.load(), 0) << "stays at 0";
    EXPECT_TRUE(Enabled(form->RouteBar, "btnDelRt")) << "the pause ran out";
    EXPECT_TRUE(Enabled(form->RouteBar, "btnChangeRt"));
    form->RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = false;
    core::SettingsBlock.tc_ap_type = type;
}

// turnProblem stays 1 throughout, so the panel must go because the route id became 0, not because
// the problem was solved.
TEST_F(ToolBarStatesStartupTest, RouteWarningPanelFollowsTheActiveRoute)
{
    core::R_typ& route = core::PrimaryRoute;
    route.routeId = 0xFFFF;
    route.count = 2;
    route.turnProblem = 1;
    form->OnceASecond();
    EXPECT_FALSE(form->WpErrPanel->isHidden()) << "a turn without room";
    route.routeId = 0;  // the route deleted
    form->OnceASecond();
    EXPECT_TRUE(form->WpErrPanel->isHidden());
}

TEST_F(ToolBarStatesStartupTest, SymbolAndLineBarsFollowTheirChoices)
{
    form->SymbBar->show();
    // The first number without a choice of colour, as in the rule test above; drawing stays
    // possible.
    form->EditChoices.SymbolNumber = 50;
    form->OnceASecond();
    EXPECT_FALSE(Enabled(form->SymbBar, "SymbSelBtn"));
    EXPECT_FALSE(Enabled(form->SymbBar, "btnSyBlue"));
    EXPECT_TRUE(Enabled(form->SymbBar, "btnSyDraw"));
    form->sy_drawExecute(nullptr);
    form->OnceASecond();
    EXPECT_FALSE(Enabled(form->SymbBar, "btnSyDel")) << "one edit at a time";
    // Ends the symbol edit, so that the line bar below is judged without an active edit.
    form->SyOkExecute(nullptr);
    form->SymbBar->hide();

    form->LineBar->show();
    // setChecked does not emit clicked, so the kind is chosen as a state of the button and the
    // pass has to read it from there.
    form->LineBar->findChild<QToolButton*>("btnCircle")->setChecked(true);
    form->OnceASecond();
    EXPECT_FALSE(Enabled(form->LineBar, "btnLiEdit"));
    form->LineBar->findChild<QToolButton*>("btnLine")->setChecked(true);
    form->OnceASecond();
    EXPECT_TRUE(Enabled(form->LineBar, "btnLiEdit"));
    EXPECT_TRUE(Enabled(form->LineBar, "btnLiRed"));
    form->LineBar->findChild<QToolButton*>("btnPosLine")->setChecked(true);
    form->OnceASecond();
    EXPECT_FALSE(Enabled(form->LineBar, "btnLiRed"));
    EXPECT_FALSE(Enabled(form->LineBar, "btnLiBlack"));
}

// The list button depends on two things, a stored line or area and its own checked state, and the
// test takes them through their combinations.
TEST_F(ToolBarStatesStartupTest, LineListIsOfferedOnlyWhileALineIsStored)
{
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open);
    form->LineBar->show();
    form->OnceASecond();
    EXPECT_FALSE(Enabled(form->LineBar, "btnLiList")) << "no line or area to list";
    test::KeepDayAndNight(*form->LineBar, "line-bar-no-lines");

    overlay::StoreDrawingState& drawing = objects->window.drawing;
    // The point number is set by hand before each store call; points 1 and 2 together make one
    // line, whose id is later read from currentObjectId.
    drawing.pointNumber = 1;
    ASSERT_TRUE(objects->writes.StoreObjectPoint(ce::geo::toGeoPoint(10.0, 54.0), objects::kKindLine, false));
    drawing.pointNumber = 2;
    ASSERT_TRUE(objects->writes.StoreObjectPoint(ce::geo::toGeoPoint(10.1, 54.1), objects::kKindLine, false));
    form->OnceASecond();
    EXPECT_TRUE(Enabled(form->LineBar, "btnLiList"));
    test::KeepDayAndNight(*form->LineBar, "line-bar-one-line");

    // The list shown, its last line deleted: the button still puts the list away.
    form->btnLiList->click();
    ASSERT_TRUE(form->btnLiList->isChecked());
    objects->store.DeleteObject(objects::kKindLine, drawing.currentObjectId);
    form->OnceASecond();
    // The store is empty again, but the button is still down. Qt ignores click() on a disabled
    // button, so disabling it now would leave the list with no way to be put away here.
    EXPECT_TRUE(Enabled(form->LineBar, "btnLiList"));
    form->btnLiList->click();
    EXPECT_FALSE(form->btnLiList->isChecked());
    // Once the button is up, the next pass finds neither a line nor an open list and disables it.
    form->OnceASecond();
    EXPECT_FALSE(Enabled(form->LineBar, "btnLiList"));
}

}  // namespace
}  // namespace korvan::mainwindow::test
