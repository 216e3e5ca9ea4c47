/*
 * Checks when the two highlight notices appear and what their hints say. Each call passes a hazard
 * word, a route word and a flag, together with a fake window that reports the panel, the alert
 * results and the route lanes; the outcome is left in a state object. That object is kept between
 * calls in the second test, because a repaint is requested just when something in it changes.
 */
#include <gtest/gtest.h>

#include "chartmanager/HighlightStatus.h"

namespace korvan::chartmanager {
namespace {

class Window : public WindowForHighlightStatus {
public:
    bool RouteDeviationPanelVisible() const override { return panel; }
    bool AlertWindowListsResults() const override { return alarms; }
    bool RouteLanesShown() const override { return lanes; }
    void RequestChartRepaint(int32_t reason) override
    {
        ++repaints;
        // Checked inside the fake, so a repaint for a different reason fails the test that caused
        // it.
        EXPECT_EQ(reason, kRepaintHighlightStatus);
    }
    // Lanes start as shown, because hidden lanes raise the route notice by themselves.
    bool panel = false, alarms = false, lanes = true;
    int repaints = 0;
};

TEST(HighlightStatus, HazardNoticeNamesWhatIsOff)
{
    struct {
        int32_t mask;
        bool shown;
        const char* text;
    } cases[] = {
        {-1, false, "before"},
        {0, true, "Navigational hazards, special condition area higlights are Off.\nClick to select highlighting"},
        {kHighlightHazards | kHighlightAreaBits, true, " higlights are Off.\nClick to select highlighting"},
        {kHighlightHazards | 0x2, true, "Some special condition area higlights are Off.\nClick to select highlighting"},
    };
    for (const auto& c : cases) {
        Window w;
        SrnNoticeStates states;
        states.HighlightsHint = "before";
        UpdateHighlightStatus({c.mask, -1, true}, w, states);
        EXPECT_EQ(states.HighlightsOff, c.shown) << c.mask;
        EXPECT_EQ(states.HighlightsHint, c.text) << c.mask;
    }
}

TEST(HighlightStatus, RouteNoticeFollowsTheMonitoredRouteAndTheAlertWindow)
{
    Window w;
    SrnNoticeStates states;
    UpdateHighlightStatus({-1, 0, true}, w, states);
    EXPECT_TRUE(states.RouteHighlightsOff);
    EXPECT_EQ(states.RouteHighlightsHint,
              "Route crossing safety contour, navigational hazards,\nspecial condition area higlights are Off. Click to select highlighting");
    EXPECT_EQ(w.repaints, 1);
    UpdateHighlightStatus({-1, 0, true}, w, states);
    EXPECT_EQ(w.repaints, 1);  // nothing changed

    // The route word is still 0, but the notice goes: a monitored route whose results are not
    // listed has no highlights to miss.
    w.panel = true;  // a monitored route, no results listed
    UpdateHighlightStatus({-1, 0, true}, w, states);
    EXPECT_FALSE(states.RouteHighlightsOff);

    w.panel = false;
    w.lanes = false;
    // The route word has all bits set, so the hidden lanes alone raise the notice, and the hint
    // offers to turn them on.
    UpdateHighlightStatus({-1, -1, false}, w, states);
    EXPECT_TRUE(states.RouteHighlightsOff);
    EXPECT_EQ(states.RouteHighlightsHint, "All route highlights are Off. Click to turn on route lanes and select highlighting");

    w.lanes = true;
    w.alarms = true;
    // The safety contour and hazards are on and just one area bit is set, so only the areas are
    // named. In the next call all area bits are on and the hazards are missing instead.
    UpdateHighlightStatus({-1, kHighlightSafetyContour | kHighlightHazards | 0x4, false}, w, states);
    EXPECT_EQ(states.RouteHighlightsHint, "Some route special condition area higlights are Off.\nClick to select highlighting");
    UpdateHighlightStatus({-1, kHighlightSafetyContour | kHighlightAreaBits, false}, w, states);
    EXPECT_EQ(states.RouteHighlightsHint, "Route navigational hazards higlights are Off.\nClick to select highlighting");
}

}  // namespace
}  // namespace korvan::chartmanager
