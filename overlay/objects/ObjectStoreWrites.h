#pragma once
// The main window's writes into the mariner object store: a mark placed with its time, each
// point of the object or route being drawn, the renumbering when a waypoint is inserted into or
// deleted from a stored route or object (with the point texts, the route's extra entries and
// its route index lines following), and the recolouring of a stored object. Positions are kept
// in the store's 1/600000 degree. Every write of one call runs in one store transaction: when a
// write fails the transaction is rolled back, so nothing is half-stored, and the operator is
// told once. Main thread only.

#include <QPoint>

#include <cstdint>
#include <optional>
#include <string>

#include "core/state/RouteRecord.h"
#include "objects/TDbObj.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::overlay {

// The colour part of the "Mariner Objects" display selection (colour k is bit k - 1 of the
// shown colours; the marks flag shows the symbols).
struct ObjectColourFilter {
    bool on = false;
    bool marksShown = false;
    uint32_t shownColours = 0;
};

// The drawing state of the window while an object or route is being drawn.
struct StoreDrawingState {
    int drawingColour = 1;           // 1 red .. 6 black, of the main window's tools
    int sarDrawingColour = 1;        // of the search-and-rescue window
    bool polygonTool = false;        // line tool 1
    int drawingMode = 0;             // 2 drawing a line or area object, 3 editing a stored object
    int pointNumber = 1;             // of the point being drawn, 1 = the first
    int16_t pointTableValue = 0;     // the drawing's point table entry of this point
    int32_t currentObjectId = 0;     // the non-route object being drawn or edited
    bool routeOrder = false;         // waypoints counted from the start when deleting
    int currentWaypointIndex = 0;    // written with a route stored under its name
    ce::GeoPoint insertPosition{};   // where an inserted waypoint goes
};

// The route settings that fill a new route's defaults.
struct NewRouteDefaults {
    double standardSpeedKn = 0;   // "tc_spd_std"
    int standardIndex = 0;        // "tc_index_std"
    double standardTurn = 0;      // "tc_turn_std"
    int safetyContourM = 0;       // "safety"
    bool worldCheck = false;      // ckWorldCheck: the non-ENC test is on
};

class WindowForStoreWrites {
public:
    virtual ~WindowForStoreWrites() = default;
    virtual uint32_t Now() const = 0;  // the main loop's time, seconds since 1970
    // A date-time value (days since 30 December 1899, local) as seconds since 1970.
    virtual uint32_t DateTimeToTimeValue(double dateTime) const = 0;
    virtual StoreDrawingState DrawingState() const = 0;
    virtual void SetCurrentObjectId(int32_t id) = 0;
    virtual NewRouteDefaults RouteDefaults() const = 0;
    // The display selection the chart draws by, read and written back.
    virtual ObjectColourFilter ColourFilter() const = 0;
    virtual void SetColourFilter(const ObjectColourFilter& filter) = 0;
    virtual bool ChartRepaintRequested() const = 0;
    virtual void RequestChartRepaint() = 0;
    // An EP placed by the calculation window's automatic two-LOP fix (no information window).
    virtual bool AutomaticDeadReckoningFix() const = 0;
    virtual bool WaypointDialogVisible() const = 0;
    // The information window on the store's information-window copy of the header.
    virtual bool InformationWindowVisible() const = 0;
    virtual void ShowInformationWindow() = 0;
    virtual void HideInformationWindow() = 0;
    // The main window's last stored point and last click point (chart box pixels).
    virtual void RememberStoredPoint(const ce::GeoPoint& position, QPoint clickPoint) = 0;
    virtual QPoint ClickPoint() const = 0;
    // The colour chosen in the past tracks window.
    virtual int TrackWindowColour() const = 0;
    // A failed store write, once per call, as the operator reads it.
    virtual void StoreWriteFailed(const std::string& text) = 0;
};

// Object kind codes of StoreObjectPoint besides the store's kinds.
inline constexpr int kRouteUnderItsName = 9;  // a route written under the active route's name
inline constexpr int kSarKindOffset = 10;     // kind + 10: a search-and-rescue object
inline constexpr int kNoRouteId = 0xFFFF;

class ObjectStoreWrites {
public:
    ObjectStoreWrites(objects::TDbObj& store, WindowForStoreWrites& window) : store_(store), window_(window) {}

    // A mark; `dateTime` 0 takes the main loop's time.
    void StoreMarkerPoint(const ce::GeoPoint& position, int symbolCode, int colour, double dateTime);
    // One point of the object or route being drawn. False only when `failOnDuplicate` is set and
    // the first record's place is taken (or a write failed).
    bool StoreObjectPoint(const ce::GeoPoint& position, int kindCode, bool failOnDuplicate);
    // The mark `id` moved to `position` with a new symbol number, colour and the main loop's
    // time; false when it is not stored or the write failed.
    bool MoveMarkerPoint(int32_t id, const ce::GeoPoint& position, int symbolCode, int colour);
    // A two-point shape (circle, rectangle, position line, current arrows) with its rhumb-line
    // bearing from the first point to the second in 0.1 degree; a shown colour the object
    // filter hides is shown again. False when the write failed (nothing is stored).
    bool StoreShape(int16_t kind, const ce::GeoPoint& first, const ce::GeoPoint& second, int colour, int16_t bearingTenths);
    // A route index line from `first` to `second` on leg `leg` (0-based, stored order) of route
    // `routeId`, with the leg's course in whole degrees and the line's distance from the leg in
    // 1/100 NM. With `replicateRoute` the route's own record is marked for the partner station
    // (type 27) in the same write. False when the write failed (nothing is stored).
    bool StoreIndexLine(const ce::GeoPoint& first, const ce::GeoPoint& second, int32_t routeId, int16_t leg,
                        int16_t bearingDeg, int16_t offsetHundredths, bool replicateRoute);
    // Route `routeId` marked for the partner station (type 27); false when it is not stored or
    // the write failed.
    bool MarkRouteForPartner(int32_t routeId);
    // Inserts after or deletes point n (1-based) of the edited object or the active route.
    void InsertDeleteWaypoint(int n, bool insert);
    void SetStoredPointType();

    // A route waypoint moved by the edit tool: its leg geometry and that of the stored point
    // before it (rewritten when it differs). The two stored legs that meet at the moved point
    // lose their route index lines.
    struct RoutePointMove {
        uint8_t legGeometry = 0;
        std::optional<uint8_t> previousLegGeometry;
    };
    // Point `number` of object `id` takes the position `at`; for a route point also what `route`
    // says. False when the point is not stored (nothing is written) or a write failed.
    bool MoveStoredPoint(int32_t id, int number, const ce::GeoPoint& at, const RoutePointMove* route);
    // Point `number` of route `id` takes a turn radius and a lane (0.01 NM each); false when it
    // is not stored or the write failed.
    bool RewriteLegValues(int32_t id, int number, uint16_t turnRadius, uint16_t lane);

    // Moves the text of point `oldNumber` to `newNumber` (-1 deletes it); texts longer than the
    // record's 4800 bytes keep their first bytes, still terminated.
    bool MoveWaypointText(int32_t id, int oldNumber, int newNumber);
    bool RenumberExtraEntries(int32_t id, int n, bool insert);
    // Closes the gaps in the stored numbering of route `id`: its waypoints are numbered 1, 2, ...
    // and its extra entries 501, 502, ... in their stored order, each point's text moving with
    // it. The first number given to a renumbered point; 0 when the numbering was whole.
    int RepairPointNumbers(int32_t id);

private:
    class Transaction;
    rec::Status MarkRoute(int32_t routeId);
    bool UpdateColourFilter(int colour);
    bool AddFirstHeader(bool failOnDuplicate, bool& duplicate);
    bool MoveIndexLines(int32_t routeId, int n, bool insert);
    bool RemoveIndexLines(int32_t routeId, int firstLeg, int lastLeg);
    bool RenumberPoints(int32_t id, int n, bool insert, bool skipExtras);
    // Point `from` of object `id` renumbered `to`, with its text.
    bool MovePointNumber(int32_t id, uint16_t from, int to);
    bool ObjectPointNumbers(int32_t id, std::vector<uint16_t>& numbers);
    void MoveRouteTable(int n, bool insert, const ce::GeoPoint& at);

    objects::TDbObj& store_;
    WindowForStoreWrites& window_;
};

// A store position (1/600000 degree, the nearest unit) of a chart position.
int32_t StoreLatitude(const ce::GeoPoint& p);
int32_t StoreLongitude(const ce::GeoPoint& p);
ce::GeoPoint ChartPositionOf(int32_t storeLat, int32_t storeLon);

}  // namespace korvan::overlay
