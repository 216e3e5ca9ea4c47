// The chart's cursor in the middle of the chart of the started window follows the editing mode
// in force: the data transfer's area, the delete and hook tools, the track cut and colour
// tools, the calculator's estimated position, the bearing list's re-anchoring, route and line
// drawing; the arrow of a mode shows as the drag cursor except while a route is edited with
// nothing in hand.

#include <gtest/gtest.h>

#include <functional>

#include <QPushButton>
#include <QToolButton>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/brglist/TBrgList.h"
#include "navtools/marcalc/TMarCalc.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

// Holds the window under test and clears the one piece of global state that a failed ASSERT could
// leave set. The test body works as a table: each row sets one mode on the started form,
// UpdateChartCursor is called directly, and the cursor it leaves in ChartCursorShown is compared
// with the row's.
class ChartCursorModesTest : public test::StartedWindowTest {
protected:
    ~ChartCursorModesTest() override
    {
        // Runs even when an ASSERT leaves the test early, so a route state of 3 from a row can't
        // reach the next test through the global. The pointer is still null if start-up never set
        // it.
        if (core::ActiveRoute != nullptr) core::ActiveRoute->state = 0;
    }
    TForm1 form;
};

TEST_F(ChartCursorModesTest, TheModeInForceGivesTheCursorInTheChart)
{
    // Start-up comes before the lookups below; their ASSERTs end the test before a row's lambda
    // could dereference a null pointer.
    StartShown(form, true);
    ASSERT_NE(form.ChartClicks, nullptr);
    ASSERT_NE(core::ActiveRoute, nullptr);
    navtools::brglist::TBrgList* bearings = BearingListOf(form);
    ASSERT_NE(bearings, nullptr);
    navtools::TMarCalc* calc = form.findChild<navtools::TMarCalc*>("MarCalc");
    ASSERT_NE(calc, nullptr);
    auto* pickRoute = form.findChild<QToolButton*>("btnPickRt");
    ASSERT_NE(pickRoute, nullptr);
    chartmanager::clicks::ChartClickState& tools = form.ChartClicks->State;
    // A copy, while `tools` is a reference to the live state: assigning `idle` back undoes
    // whatever click-state fields a row changed.
    const chartmanager::clicks::ChartClickState idle = tools;
    using namespace loop;
    const struct {
        const char* mode;
        // Captures by reference and runs only inside the loop, after the reset, so building the
        // table changes nothing.
        std::function<void()> set;
        // Near-identical rows isolate one condition: route state 3 alone expects the arrow, but
        // with MovedWaypoint at 2 it expects the drag cursor.
        int cursor;
    } rows[] = {
        {"no mode", [] {}, kCursorEcdis},
        {"the transfer's area for copying", [&] { form.DataAreaSelectionPending = true; core::SettingsBlock.data_selection = 0; }, kCursorDrag},
        {"the transfer's area for deleting", [&] { form.DataAreaSelectionPending = true; core::SettingsBlock.data_selection = 3; }, kCursorDeleteArea},
        {"route generation's second point", [&] { tools.RestrictionPointState = 2; }, kCursorDeleteArea},
        {"deleting symbols", [&] { tools.ObjectDeleteMode = 5; }, kCursorDelete},
        {"deleting routes", [&] { tools.ObjectDeleteMode = 2; }, kCursorHook},
        {"cutting a track", [&] { tools.TrackCutMode = true; }, kCursorCut},
        {"colouring a track", [&] { tools.TrackColourMode = true; }, kCursorDrag},
        {"selecting a track", [&] { tools.ObjectSelectKind = 1; }, kCursorHook},
        {"picking a route on the chart", [&] { tools.ObjectSelectKind = 2; pickRoute->setChecked(true); tools.PickRouteOnChart = true; }, kCursorHook},
        {"route pick from the list: not on the chart", [&] { tools.ObjectSelectKind = 2; pickRoute->setChecked(true); }, kCursorEcdis},
        {"drawing a line: the arrow shows as the drag cursor", [&] { tools.LineEditMode = 2; }, kCursorDrag},
        {"editing a route with nothing in hand", [&] { core::ActiveRoute->state = 3; }, kCursorArrow},
        {"editing a route with a waypoint in hand", [&] { core::ActiveRoute->state = 3; tools.MovedWaypoint = 2; }, kCursorDrag},
        {"marking an estimated position with the calculator", [&] { calc->btnMarkEP->setChecked(true); }, kCursorDrag},
        {"moving symbols, none picked: the arrow shows as the drag cursor", [&] { form.EditChoices.SymbolEditMode = true; }, kCursorDrag},
        // Last: the bearing list stays shown and re-anchoring.
        {"re-anchoring a bearing of the bearing list", [&] {
             bearings->show();
             // Qt ignores click() on a disabled button, so it is enabled first.
             bearings->btnReAnchor->setEnabled(true);
             bearings->btnReAnchor->click();
         }, kCursorDrag},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        // `idle` covers only the click state; flags kept elsewhere are cleared one by one below.
        // data_selection is not among them and stays at 3 after the deleting row.
        tools = idle;
        form.DataAreaSelectionPending = false;
        core::ActiveRoute->state = 0;
        calc->btnMarkEP->setChecked(false);
        form.EditChoices.SymbolEditMode = false;
        pickRoute->setChecked(false);
        row.set();
        // The cursor is worked out from this stored position, so no mouse event is needed.
        form.LastChartMouse = QPoint(form.MapPanel->width() / 2, form.MapPanel->height() / 2);
        form.ChartMouseMoved = false;
        form.UpdateChartCursor();
        // EXPECT rather than ASSERT lets the remaining rows run, with the trace naming the one
        // that failed.
        EXPECT_EQ(form.ChartCursorShown, row.cursor);
    }
    // Shows that the last row's click really took hold, before the button is released.
    EXPECT_TRUE(bearings->ReanchorDown());
    bearings->ReleaseReanchor();
    bearings->hide();
    pickRoute->setChecked(false);
    tools = idle;
    form.DataAreaSelectionPending = false;
    form.EditChoices.SymbolEditMode = false;
    // The settings block is global and outlives the form, so the 3 must not stay in it.
    core::SettingsBlock.data_selection = 1;
}

}  // namespace
}  // namespace korvan::mainwindow
