#pragma once
// A danger set: what an anti-grounding or route check found. The check geometry (the zone round
// own ship or a leg's corridor), the chart objects found in it in two lists, the dangerous
// points of point-set objects, the safety depth and the distance whose screen length decides
// whether a route check is highlighted.

#include <cfloat>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "chartview/DataSetRegions.h"
#include "chartview/MapViewTypes.h"

namespace ce {
class ChartObject;
class Database;
class DataSetIterator;
}

namespace korvan::chartview {

struct ZoneDangerObjects {
    std::vector<GeoPoint> checkGeometry;
    GeoRect bounds = ce::kWorldRect;  // covers checkGeometry; the whole world in a new set
    std::vector<goGUID> first, second;
    std::map<ce::GeoId, std::vector<int32_t>> pointIndexes;
    double safetyDepth = 0;        // metres
    double highlightDistance = 0;  // nautical miles
    bool area = false;             // draw the check area itself, not the objects
    bool checkFailure = false;     // a database or the area could not be checked
    bool tooManyObjects = false;   // the lists outgrew their limit and were emptied
    // The data sets each database's check searched, as kept copies (PackGeoDataSetIterator): the
    // highlights are drawn only inside their regions.
    DataSetsInPlay dataSetsUsed;

    size_t objectCount() const { return first.size() + second.size(); }
    void Clear();
    // Hands a check's results over: `target` ends with everything `source` held, `source`
    // ends empty.
    static void Assign(ZoneDangerObjects& source, ZoneDangerObjects& target);
    // Sets the check geometry and its bounding rectangle.
    void SetCheckGeometry(std::vector<GeoPoint> points);
};

// The program's one collection of the own-ship check, filled by the danger-check worker, read
// by the views under its lock.
struct MapAGNDData {
    std::mutex danger_cs;
    ZoneDangerObjects set;
    bool showZoneOutline = false;
};
MapAGNDData& zoneDangerObjects();

// Whether a danger result of that class is shown under the highlight flags; class 0 reads the
// class from the object (none: shown).
bool IsDangerClassShown(const ce::ChartObject* object, uint32_t flags, int32_t classCode);

}  // namespace korvan::chartview
