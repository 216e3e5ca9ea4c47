/*
 * Turns two highlight option words and the state of the main window into two notices with hint
 * texts. UpdateHighlightStatus copies the old states, rewrites them in place and asks for a
 * repaint only if they differ, so a call without a change costs no repaint. The helpers word the
 * hints from the bits that are missing, not from those that are set.
 */
#include "chartmanager/HighlightStatus.h"

namespace korvan::chartmanager {

namespace {

enum class Areas { All, Some, None };

Areas areasOn(int32_t mask)
{
    const int32_t on = mask & kHighlightAreaBits;
    return on == kHighlightAreaBits ? Areas::All : on == 0 ? Areas::None : Areas::Some;
}

// Names what is off. For 0x1E the hazard bit is clear and some area bits are set, giving
// "Navigational hazards, some special condition area".
std::string hazardList(int32_t a)
{
    std::string text;
    const bool hazards = a & kHighlightHazards;
    if (!hazards) text = "Navigational hazards";
    switch (areasOn(a)) {
    case Areas::None: text += hazards ? "Special condition area" : ", special condition area"; break;
    case Areas::Some: text += hazards ? "Some special condition area" : ", some special condition area"; break;
    case Areas::All: break;
    }
    return text;
}

std::string routeText(int32_t r)
{
    const bool contour = r & kHighlightSafetyContour, hazards = r & kHighlightHazards;
    const Areas areas = areasOn(r);
    std::string list;
    if (!contour) list = "crossing safety contour";
    if (!hazards) list += (list.empty() ? "" : ", ") + std::string("navigational hazards");
    if (areas != Areas::All) {
        // With all three kinds off, the line break comes here inside the list and the last
        // sentence follows without one, so the hint stays at two lines.
        if (!list.empty()) list += contour || hazards ? ", " : ",\n";
        list += areas == Areas::None ? "special condition area" : "some special condition area";
    }
    if (contour && hazards && areas == Areas::Some) return "Some route special condition area higlights are Off.\nClick to select highlighting";
    if (contour || hazards || areas == Areas::All) return "Route " + list + " higlights are Off.\nClick to select highlighting";
    return "Route " + list + " higlights are Off. Click to select highlighting";
}

}  // namespace

void UpdateHighlightStatus(const HighlightSettings& s, WindowForHighlightStatus& window, SrnNoticeStates& states)
{
    const SrnNoticeStates before = states;
    try {
        states.HighlightsOff = s.agndHighlight != -1;
        if (states.HighlightsOff) states.HighlightsHint = hazardList(s.agndHighlight) + " higlights are Off.\nClick to select highlighting";

        const bool panel = window.RouteDeviationPanelVisible();
        const bool alarms = window.AlertWindowListsResults();
        // With both routes in use the open panel suppresses the notice; with one route the notice
        // needs listed alerts instead. A word of -1 gives neither.
        bool shown = s.bothRoutes && !panel && s.routeHighlight != -1;
        if (!shown) shown = !s.bothRoutes && s.routeHighlight != -1 && alarms;
        // Overrides the choice above, even for a word of -1: nothing on screen is showing route
        // highlights then.
        const bool allOff = !s.bothRoutes && !panel && !alarms && !window.RouteLanesShown();
        if (allOff) {
            shown = true;
            states.RouteHighlightsHint = "All route highlights are Off. Click to turn on route lanes and select highlighting";
        } else if (shown) {
            states.RouteHighlightsHint = routeText(s.routeHighlight);
        }
        states.RouteHighlightsOff = shown;
    } catch (const std::exception&) {
        // The texts stay as they were; the comparison below still decides the repaint.
    }
    if (!(states == before)) window.RequestChartRepaint(kRepaintHighlightStatus);
}

}  // namespace korvan::chartmanager
