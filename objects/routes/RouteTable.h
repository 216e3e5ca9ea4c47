#pragma once
// The route editor's table of the active route: the one recalculation every part of the
// program runs after it changes the active route (totals, waypoint ETAs, rates of turn, the
// lock state and the fourteen texts of each waypoint row), the single-leg refresh while a
// waypoint is dragged or drawn, the caption, the planned-position queries over both routes,
// the commit of an edited cell into the route and the object store, and the insert and delete
// of waypoints with the store's numbering following.
//
// The table works on the route that core::ActiveRoute points to at the time of the call. It
// holds no widgets: the route editor window shows Rows() in its grid and Caption() as its
// title. Main thread only.
//
// Units: route speeds 0.1 kn, lanes and turn radii 0.01 NM, delays minutes, rates of turn
// 0.1 degree per minute, times UTC seconds since 1970, date-time values days since
// 30 December 1899 (the PC clock), zone descriptions whole hours -12..12.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/route/RouteWeatherPoint.h"
#include "core/state/RouteRecord.h"
#include "objects/routes/RouteEditorNeeds.h"

namespace korvan::objects {

class TDbObj;

// Columns of the waypoint grid; row 0 is the title row, grid row r shows waypoint r - 1.
enum GridColumn : int {
    kColNumber = 0,
    kColSymbol = 1,     // leg symbol drawn from kColSymbolCode
    kColLat = 2,
    kColLon = 3,
    kColDistance = 4,   // "%.1f NM"
    kColCourse = 5,     // "%05.1f°"
    kColSpeed = 6,      // "%.1f kn", the speed of the leg leaving the row's waypoint
    kColLane = 7,       // "%.2f NM"
    kColRadius = 8,     // "%.2f NM"
    kColRot = 9,        // "%d°/min"
    kColEta = 10,       // "%02d.  %02d:%02d" zone time
    kColDelay = 11,     // "%d min"
    kColRemarks = 12,   // "IX ", "CP " and the remarks
    kColSymbolCode = 13,
    kGridColumns = 14,
};
using GridRow = std::array<std::string, kGridColumns>;

// Every empty value of the grid.
inline constexpr const char* kNoValue = "---";

// What a waypoint shows beyond the route record: its stored symbol bits (0x01, 0x04, 0x10),
// whether a route index line starts there and in which direction.
struct WaypointMarks {
    std::array<uint8_t, core::kRouteSlots> wpFlags{};
    std::array<uint8_t, core::kRouteSlots> hasIndexLine{};
    std::array<uint8_t, core::kRouteSlots> storedForward{};
};

// The weather window's route point.
using core::TWRoutePoint;

// The route bit set of RoutePositionAtTime: route 1, route 2, both.
enum RouteBits : int { kRouteOneBit = 1, kRouteTwoBit = 2, kBothRoutes = 3 };

// Phases of RoutePositionAtTime.
enum RoutePhase : int {
    kPhaseNotComputed = 0,
    kPhaseBeforeDeparture = 1,
    kPhaseUnderWay = 2,
    kPhaseArrived = 3,
};

class RouteTable {
public:
    explicit RouteTable(ProgramForRouteEditor& program);

    // ---- recalculation
    // Full mode refreshes every cell; quiet mode only the totals, the ETAs and the delay and
    // remarks columns. False when nothing was computed: no route, no route id, or a cell edit
    // in progress.
    bool UpdateRoute(bool full);
    // Recomputes the leg leaving waypoint i and refreshes its row.
    void UpdateGridRow(int i);
    // Caption from the name and the totals.
    void UpdateCaption();

    // ---- timing queries over route 1 (PrimaryRoute) and route 2 (SecondaryRoute)
    // routes: bit 1 route 1, bit 2 route 2; time a PC-clock date-time. The phase of the route
    // handled last; -1 for routes outside 1..3 (0 only clears both valid flags).
    int RoutePositionAtTime(int routes, double time);
    // Earliest first-waypoint and latest last-waypoint times over both routes; false, with
    // both outputs untouched, when neither route could be computed.
    bool GetRoutesTimeSpan(double& start, double& end);
    // Planned positions of route 1 or 2 every 900 s from `from` to `to`; 1 when the route was
    // computed, else 0 (out emptied either way).
    int GetRoutePoints(std::vector<TWRoutePoint>& out, int route, double from, double to);

    // ---- edit commit (the cell editCol/editRow with editText)
    void ApplyCellEdit();
    // The object store the commit writes the route's points and texts to, and the main window's
    // writes that renumber them; connected by the composition root once the store is open.
    // Until then edits stay in the route record, and each skipped write is logged.
    void ConnectStore(TDbObj& store, StoreWritesForRouteEditor& writes);
    bool StoreConnected() const { return store_ != nullptr && writes_ != nullptr; }
    // True while the store is not connected; logged once, naming `where` (a store write that
    // cannot be made).
    bool StoreMissing(const char* where);

    // The symbol bits and index lines of the active route from the store (a route that is not
    // stored has none); without the store connected the marks stay as they are.
    void ReadMarks();

    // ---- insert and delete (not while locked; false when nothing changed)
    // A waypoint halfway along the leg that arrives at slot `slot` (1..count - 1) takes that
    // slot; the waypoints from there move up by one.
    bool InsertWaypoint(int slot);
    // The waypoint in slot `slot` (1..count - 1) is removed; the first waypoint stays.
    bool DeleteWaypoint(int slot);

    // The route in hand was taken or picked anew: the next full UpdateRoute reports it changed
    // also when its content is the one it had before.
    void NoteRouteTaken() { lastFullRoute_ = nullptr; }

    // ---- view of the table
    const std::vector<GridRow>& Rows() const { return rows_; }
    const std::string& Caption() const { return caption_; }
    int RotX10(int waypoint) const { return rotX10_.at(size_t(waypoint)); }

    // ---- window state (owned by the route editor window, read and written by the program)
    bool editPending = false;      // typing started; the next commit takes it
    bool editInProgress = false;   // the in-place editor holds an uncommitted value
    bool defaultsChanged = false;  // the route defaults are to be rewritten into the store
    bool locked = false;           // recomputed by every UpdateRoute
    int editCol = -1;
    int editRow = -1;
    std::string editText;
    int etaAnchorRow = -1;         // grid row whose ETA the officer typed, -1 none
    int64_t EtaAnchorTime = -1;    // UTC seconds of the anchor row
    int EtaZone = 0;               // hours, -12..12
    bool departuresSet = false;    // planned departures of the weather window
    double Route1Departure = 1.0;
    double Route2Departure = 1.0;
    int noStoreWrite = 0;          // the editor's mode: non-zero, edits are not written to the
                                   // store; 2 once the monitored route was restarted at own ship
                                   // by a pick on the chart, 1 when its monitoring started again
    bool editWaypoints = false;    // " Edit wayp." is checked
    bool routeModified = false;    // a lane or turn radius was edited
    bool storeRouteOnHide = false; // rewrite the route header's time when the window hides
    std::string lockText;          // the route's lock text (a loaded route carries none)
    WaypointMarks marks;
    float totalDist = 0;           // NM
    float totalTime = 0;           // hours
    // Route default boxes of the window (0.1 kn, 0.01 NM, 0.01 NM), written with a default change.
    int16_t boxSpeed = 0, boxLane = 0, boxTurn = 0;
    // Shows a default speed (0.1 kn) that two typed ETAs worked out in the window's default
    // speed box; empty while no window shows the table.
    std::function<void(int16_t)> showNeededDefaultSpeed;
    // The planned positions the overlay draws.
    ce::GeoPoint PlannedPos1{}, PlannedPos2{};
    bool PlannedPos1Valid = false, PlannedPos2Valid = false;

    // The turn radius entered below the track-control minimum was refused (the window shows
    // its warning); cleared by the next commit.
    bool turnRadiusRefused = false;

private:
    void Commit();
    void ConvertEdit(core::R_typ& route, int w);
    void CommitEta(const core::R_typ& route);
    void WriteStore(core::R_typ& route, int w, int number);
    void WriteRemarks(const core::R_typ& route, int number);
    // Every leg, turn and the grid after the waypoint table changed.
    void Reshaped(core::R_typ& route);
    int Locate(const core::R_typ& route, int64_t s, ce::GeoPoint& at, int& leg, double& runNm) const;
    int64_t DepartureOffset(int route) const;
    void Resize(int rows);
    void PositionCells(GridRow& row, const core::WP_typ& wp);
    void TurnCells(const core::R_typ& route, int i, double knots);
    GridRow& RowAt(int r);

    ProgramForRouteEditor& program_;
    TDbObj* store_ = nullptr;
    StoreWritesForRouteEditor* writes_ = nullptr;
    bool storeMissingLogged_ = false;
    std::vector<GridRow> rows_;
    std::vector<GridRow> quietRows_;            // the rows of a quiet pass over another route
    const core::R_typ* rowsRoute_ = nullptr;    // the route rows_ were last filled for
    std::array<int32_t, core::kRouteSlots> rotX10_{};
    std::string caption_;
    // The route and its content at the last full UpdateRoute: a route recalculated as it was is
    // not reported changed (and so not sent to the other stations again).
    const core::R_typ* lastFullRoute_ = nullptr;
    std::string lastFullContent_;
};

// Leg distance (NM) and course (degrees) from waypoint i to i + 1 of `route`: rhumb line, or
// great circle when the leg is marked so; both written into waypoint i.
void ComputeLegDistCourse(core::R_typ& route, int i);

// Opens slot `index` (0..count) of the route for a waypoint at `position`, or removes the
// waypoint at `index`; false, with the route unchanged, for an index outside the route or a
// route that is full. The route record alone: the store's points are not touched.
bool InsertWaypointSlot(core::R_typ& route, int index, const ce::GeoPoint& position);
bool DeleteWaypointSlot(core::R_typ& route, int index);

// A latitude or longitude (chart units) in the store's 1/600000 degree, to the nearest unit.
int32_t NearestStoreUnits(int32_t geoUnits);

// The point halfway between two positions, the short way round in longitude.
ce::GeoPoint MidPoint(const ce::GeoPoint& a, const ce::GeoPoint& b);

// "%02d.  %02d:%02d" (day of month, hour, minute) of the UTC seconds, or "---".
std::string FormatEtaCell(int64_t utcSeconds);

}  // namespace korvan::objects
