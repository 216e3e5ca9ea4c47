#include "mainwindow/loop/ToolBarRules.h"

#include <cstring>

namespace korvan::mainwindow::loop {

namespace {

constexpr int32_t kSelected = 1, kDrawing = 2, kEditing = 3;
constexpr int kFirstSpecialSymbol = 50;

using S = RouteBarState;

bool HasRoute(const S& s) { return s.routeId != 0 && s.waypointCount > 0; }
// The route may be changed: nothing else is edited, it is not protected and the autopilot does
// not steer it.
bool Changeable(const S& s) { return !s.objectEditActive && !s.passwordProtected && !s.underTrackControl; }
bool Free(const S& s) { return !s.objectEditActive; }

bool R12(const S& s) { return Free(s); }
bool Swap(const S& s) { return Free(s) && s.anyRouteLoaded && !s.underTrackControl; }
bool Print(const S& s) { return HasRoute(s) && Free(s); }
bool Dangers(const S& s) { return HasRoute(s); }
// Delete acts twice when no route is loaded: the second press deletes the route picked.
bool Delete(const S& s) { return !s.autopilotPause && (s.deletePick || Changeable(s)); }
bool Copy(const S& s) { return !s.autopilotPause && HasRoute(s) && Free(s); }
bool Add(const S& s) { return !s.autopilotPause && Free(s) && !s.underTrackControl; }
// Drawing and editing buttons stay usable in their own mode: their second press finishes it.
bool DrawPlus(const S& s) { return !s.autopilotPause && (s.routeState == kDrawing || (HasRoute(s) && Changeable(s))); }
bool Pick(const S& s) { return Free(s); }
bool Undo(const S& s) { return !s.autopilotPause && Free(s) && !s.underTrackControl; }
bool Back(const S& s) { return !s.autopilotPause && HasRoute(s) && !s.underTrackControl && !s.passwordProtected; }
bool Index(const S& s) { return s.routeState == kSelected; }
bool Change(const S& s) { return !s.autopilotPause && (s.routeState == kEditing || (HasRoute(s) && Changeable(s))); }
bool Draw(const S& s) { return s.routeState == kDrawing || (Free(s) && !s.underTrackControl); }
bool Activate(const S& s) { return HasRoute(s) && s.routeState == kSelected && Free(s); }
bool Sar(const S& s) { return Free(s); }
bool RoutingEngine(const S& s) { return s.routeGenerationReady && Free(s); }

}  // namespace

const std::array<RouteButtonRule, 18> kRouteButtonRules = {{
    {"btnR1", R12},
    {"btnR2", R12},
    {"btnRx", Swap},
    {"btnPrintRt", Print},
    {"btnRtDng", Dangers},
    {"btnDelRt", Delete},
    {"btnCopyRt", Copy},
    {"btnAddRt", Add},
    {"btnDrawPlusRt", DrawPlus},
    {"btnPickRt", Pick},
    {"btnRtUndo", Undo},
    {"btnRtBack", Back},
    {"btnRtIndex", Index},
    {"btnChangeRt", Change},
    {"btnDrawRt", Draw},
    {"btnActivate", Activate},
    {"btnSar", Sar},
    {"btnCRoutes", RoutingEngine},
}};

bool RouteButtonEnabled(const char* name, const RouteBarState& state)
{
    for (const RouteButtonRule& rule : kRouteButtonRules)
        if (std::strcmp(rule.name, name) == 0) return rule.enabled(state);
    return true;
}

SymbolBarStates SymbolBarRules(bool objectEditActive, int symbolNumber)
{
    return {.editActions = !objectEditActive, .pickerAndColours = symbolNumber < kFirstSpecialSymbol};
}

LineBarStates LineBarRules(const LineBarInputs& in)
{
    LineBarStates out;
    out.kindsAndActions = !in.objectEditActive;
    out.edit = !in.objectEditActive && in.lineOrAreaDown;
    out.colours = !in.positionLineOrCurrentDown;
    // The list of lines and areas is offered while there is one to list, one line or more (no
    // setting of the program holds back a list of several); a list that is shown can always be
    // put away with its button.
    out.list = in.storedLines > 0 || in.listDown;
    return out;
}

}  // namespace korvan::mainwindow::loop
