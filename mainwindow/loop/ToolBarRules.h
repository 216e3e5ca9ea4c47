#pragma once
// Which buttons of the edit tool bars may be used, decided from the state of the routes and the
// object edit alone. The route bar keeps a route from being deleted, copied or changed while it
// is protected by a password, steered by the autopilot under track control, or while another
// edit is under way; the symbol and line bars offer their edit actions only while nothing is
// being edited.

#include <array>
#include <cstdint>

namespace korvan::mainwindow::loop {

// The route bar's view of the active route (the one btnR1 / btnR2 chose).
struct RouteBarState {
    int32_t routeId = 0;                 // 0: no route
    int32_t waypointCount = 0;
    int32_t routeState = 0;              // 0 idle, 1 selected, 2 being drawn, 3 being edited
    bool anyRouteLoaded = false;         // route 1 or route 2 has an id (for the swap)
    bool objectEditActive = false;       // a route, symbol or line edit is under way
    bool deletePick = false;             // Delete waits for the route picked in the object list
    bool passwordProtected = false;      // a route password that was not entered
    bool underTrackControl = false;      // the active route is monitored and the autopilot steers it
    bool autopilotPause = false;         // tc_ap_type 4: the autopilot pause countdown runs
    bool routeGenerationReady = false;   // the route generation engine link is initialised
};

// One route bar button: its name and whether it is enabled in a state.
struct RouteButtonRule {
    const char* name;
    bool (*enabled)(const RouteBarState&);
};
extern const std::array<RouteButtonRule, 18> kRouteButtonRules;

// Enabled state of the named route bar button; true for a button without a rule.
bool RouteButtonEnabled(const char* name, const RouteBarState& state);

// The symbol bar: the edit actions while nothing is edited; the symbol picker and the colours
// while no special symbol (number 50 and above) is chosen.
struct SymbolBarStates {
    bool editActions = false;            // btnSyDel, btnSyDraw, btnSyEdit
    bool pickerAndColours = false;       // SymbSelBtn and its colour buttons
};
SymbolBarStates SymbolBarRules(bool objectEditActive, int symbolNumber);

// The line bar.
struct LineBarInputs {
    bool objectEditActive = false;
    bool lineOrAreaDown = false;         // btnLine or btnPoly
    bool positionLineOrCurrentDown = false;  // btnPosLine, btnCurrent1, btnCurrent2
    int32_t storedLines = 0;             // lines and areas in the object store (0, 1 or more)
    bool listDown = false;               // btnLiList: its list is shown
};
struct LineBarStates {
    bool kindsAndActions = false;        // btnLiDel, btnLiDraw, btnLine, btnPoly, btnCircle, btnRect
    bool edit = false;                   // btnLiEdit
    bool colours = false;                // btnLiRed and the colours that follow it
    bool list = false;                   // btnLiList
};
LineBarStates LineBarRules(const LineBarInputs& in);

}  // namespace korvan::mainwindow::loop
