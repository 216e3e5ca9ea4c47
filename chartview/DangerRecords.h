#pragma once
// Danger records: what the own-ship danger check and the route check report for one chart
// object, how a result item of the engine's safety check becomes an identifier of a danger set
// and a record, and the orders in which route check records are de-duplicated and shown.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chartview/DangerSet.h"
#include "platform/win/Com.h"

namespace ce::safety {
class SafetyResultItem;
class SafetyResults;
}

namespace korvan::chartview {

// Class codes of the records that report a check that failed.
inline constexpr int32_t kClassCheckFailure = 27270;     // "Check failure"
inline constexpr int32_t kClassTooManyObjects = 27274;   // "Check failure (too many objects)"

// One danger record; texts and index list owned.
struct TDangerObject {
    ce::GeoId objectId{};
    std::string databaseName;
    int32_t classCode = -1;
    uint8_t safetyContourObject = 0;  // class in neither class list: found by the contour test
    uint8_t pointDanger = 0;          // class in the danger class list
    uint8_t isArea = 0;                 // geometry type 3
    uint8_t expired = 0;              // end date before now
    uint8_t notYetValid = 0;          // start date after now
    uint8_t dataSetFlagged = 0;
    uint8_t isS63 = 0, isS57 = 0;
    std::string valueText;            // depth, depth range or clearance (clearances negative)
    int32_t value1 = 0, value2 = 0;
    double foundTime = 0;             // OLE date
    int32_t legIndex = -1;            // route check: leg of the finding
    int32_t partIndex = -1;          // route check: part of the leg (0: turn area)
    uint8_t isTurn = 0;
    int32_t spareIndex = -1;
    std::vector<uint32_t> highlightParts;  // sounding point indexes
};
using DangerList = std::vector<TDangerObject>;

// A view database as the checks see its name.
struct DangerDatabase {
    std::string name;
    bool s63 = false, s57 = false, nonEnc = false;
    static DangerDatabase Named(const std::string& name);
};

// Geometry types of the engine's chart objects that the rules tell apart.
inline constexpr int32_t kGeometryArea = 3;
inline constexpr int32_t kGeometryPoints = 6;

// The danger class list or the caution-area class list.
bool IsListedDangerClass(int32_t classCode);

// The current time as an OLE date.
double DangerNow();

// A record's object fields from the object: id, class, area flag, value text, dates.
void FillDangerObject(TDangerObject& record, const ce::ChartObject& object, double now);
// Whether an object's cell is superseded or outdated, each cell read once in the cache's life
// (one filing of findings, or a route check pass: the cells do not change within it).
class CellFlagCache {
public:
    bool flagged(const ce::ChartObject& object);

private:
    std::map<std::pair<const ce::Database*, ce::GeoId>, bool> flags_;
};
// The chart objects a check pass has in hand, by database and identity, so that filing its
// findings reads none of them again.
using KnownObjects = std::map<std::pair<const ce::Database*, ce::GeoId>, std::shared_ptr<ce::ChartObject>>;
// What filling a record from a reference found.
enum class DangerFill {
    Filled,             // the object was read
    NotFound,           // the database does not give the object: name and database flags only
    OverviewDataSet,    // an object of an overview data set the checks leave out: marked not valid
};
// The same from a reference, its object taken from `known` when it is there; a reference whose
// object cannot be read leaves the fields as they are.
DangerFill FillDangerObject(TDangerObject& record, const goGUID& reference, double now);
DangerFill FillDangerObject(TDangerObject& record, const goGUID& reference, double now, CellFlagCache& cells,
                            const KnownObjects& known = {});

// Whether a record with that value text is dropped because the clearance it gives (written
// negative) lies above the ship's height in metres.
bool DroppedByClearance(const std::string& valueText, int32_t shipHeightMetres);

// Where one item of the own-ship check went.
enum class DangerListChoice { None, A, B };

// One result item of database `db`: its identifier goes into the set (listed classes into
// `second`, others into `first`; areas appended, points and lines in front), its sounding
// indexes into the set's map, and the record is returned with the list it belongs to (None: no
// record, the identifier may still be in the set). An item whose object cannot be read, and a
// caution area that holds the set's whole check geometry, add nothing.
DangerListChoice ClassifyDangerItem(const ce::safety::SafetyResultItem& item, const DangerDatabase& db,
                                    ZoneDangerObjects& set, int32_t shipHeightMetres, double now,
                                    TDangerObject& record);

// Adds a record to list A or B as the own-ship check keeps them: with keep time 0 or an empty
// list it is appended; otherwise a record of the same object stays (list A: refreshed to `now`)
// and the new one is not added. Expired and not yet valid records are never added.
void AddDangerRecord(DangerList& list, TDangerObject record, int32_t keepTimeSeconds, bool listA, double now);

// The items of one run of the route check over a piece (its closed outline), in their order,
// without the caution areas that hold the whole piece without their edge crossing it: those
// are not findings of the piece. Each share of a piece's search takes its own out on the
// thread that ran it.
std::shared_ptr<ce::safety::SafetyResults> WithoutHoldingCautionAreas(ce::safety::SafetyResults& results,
                                                                       std::span<const ce::GeoPoint> outline);

// The route check's reading of one run, its holding caution areas taken out, into the set's
// lists: listed classes into `second`, others into `first` (areas appended, points and lines in
// front), sounding indexes into the map. E_FAIL when the lists together exceed kMaxLegObjects
// (both are then emptied and the too-many flag is set).
inline constexpr size_t kMaxLegObjects = 10000;
korvan::win::HRESULT CheckLegDangers(ce::safety::SafetyResults& results, ZoneDangerObjects& set);

// The markers of a piece's listed identifiers: a null reference with sixteen equal bytes.
goGUID FailureMarker();
goGUID TooManyMarker();

// Route check orders.
bool RouteCheckIdentityOrder(const TDangerObject& a, const TDangerObject& b);
bool SameRouteCheckFinding(const TDangerObject& a, const TDangerObject& b);
bool RouteCheckDisplayOrder(const TDangerObject& a, const TDangerObject& b);
// Sorts both lists by identity, removes repeated findings, then sorts them for display.
void OrderRouteCheckResults(DangerList& a, DangerList& b);

}  // namespace korvan::chartview
