/*
 * Builds, empties and hands over a danger set, owns the one shared collection, and decides from a
 * word of highlight flags whether a found class is shown. None of the functions here takes the
 * collection's lock, so code working on the shared set has to hold danger_cs around its calls. The
 * visibility test reads nothing from a set: it needs the flags, a class code and, for restricted
 * areas, the object itself.
 */
#include "chartview/DangerSet.h"

#include <algorithm>
#include <utility>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"

namespace korvan::chartview {

namespace {

constexpr int32_t kClassRestrictedArea = 112;
constexpr int32_t kAttrRestrn = 131;
constexpr int32_t kAttrCatrea = 56;
constexpr int32_t kRestrictionEntry = 14;     // entry prohibited / restricted
constexpr int32_t kCategoryNatureReserve = 28;

// The flag bit that shows danger results of a class; classes not listed use bit 16.
struct ClassBit {
    int32_t classCode;
    int bit;
};
constexpr ClassBit kClassBits[] = {
    {4, 10},  {27, 4},  {42, 17}, {46, 17}, {57, 17}, {65, 17}, {71, 17}, {95, 17}, {122, 17}, {154, 17},
    {68, 2},  {82, 11}, {83, 7},  {88, 5},  {120, 8}, {133, 9}, {150, 1},
};
constexpr int kOtherClassBit = 16;
constexpr int kRestrictedEntryBit = 6, kRestrictedReserveBit = 12, kRestrictedOtherBit = 3;

bool HasAttributeListValue(const ce::ChartObject& object, int32_t attribute, int32_t value)
{
    korvan::win::Variant v;
    if (object.attribute(attribute, v) != korvan::win::S_OK) return false;
    const auto* list = v.Get<std::vector<int32_t>>();
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

}  // namespace

// Drops results only: the check geometry, its bounds, the depth, the distance and the area switch
// stay for the next run.
void ZoneDangerObjects::Clear()
{
    first.clear();
    second.clear();
    pointIndexes.clear();
    dataSetsUsed.clear();
    checkFailure = tooManyObjects = false;
}

void ZoneDangerObjects::Assign(ZoneDangerObjects& source, ZoneDangerObjects& target)
{
    // Without this test a set assigned to itself would be wiped by the reset below.
    if (&source == &target) return;
    target = std::move(source);
    // A move merely copies plain members such as the flags and bounds, so a fresh value is needed
    // to reset them.
    source = ZoneDangerObjects{};
}

void ZoneDangerObjects::SetCheckGeometry(std::vector<GeoPoint> points)
{
    checkGeometry = std::move(points);
    bounds = GeoRect{};
    if (checkGeometry.empty()) return;
    bounds = {checkGeometry[0].lon, checkGeometry[0].lat, checkGeometry[0].lon, checkGeometry[0].lat};
    for (const GeoPoint& p : checkGeometry) {
        // Longitudes taken round the first point, so a zone across 180 degrees stays narrow.
        if (int32_t(uint32_t(p.lon) - uint32_t(bounds.west)) < 0) bounds.west = p.lon;
        // The unsigned difference wraps and is then read as signed: from west 2147483000 to
        // -2147483000 it is +1296, so east moves there and ends up numerically below west.
        if (int32_t(uint32_t(p.lon) - uint32_t(bounds.east)) > 0) bounds.east = p.lon;
        bounds.south = std::min(bounds.south, p.lat);
        bounds.north = std::max(bounds.north, p.lat);
    }
}

MapAGNDData& zoneDangerObjects()
{
    static MapAGNDData collection;
    return collection;
}

bool IsDangerClassShown(const ce::ChartObject* object, uint32_t flags, int32_t classCode)
{
    if (classCode == 0) {
        if (!object) return true;
        classCode = object->classCode();
    }
    auto bit = [&](int b) { return (flags >> b & 1u) != 0; };
    if (classCode == kClassRestrictedArea) {
        if (!object) return true;
        // Entry restriction is tested first: an area that is also a nature reserve follows bit 6
        // alone, even when bit 12 is set.
        if (HasAttributeListValue(*object, kAttrRestrn, kRestrictionEntry)) return bit(kRestrictedEntryBit);
        if (HasAttributeListValue(*object, kAttrCatrea, kCategoryNatureReserve)) return bit(kRestrictedReserveBit);
        return bit(kRestrictedOtherBit);
    }
    for (const ClassBit& c : kClassBits)
        if (c.classCode == classCode) return bit(c.bit);
    // Reached by unlisted classes only; class 27, for example, has already returned bit 4, so
    // flags 0x10 show it.
    return bit(kOtherClassBit);
}

}  // namespace korvan::chartview
