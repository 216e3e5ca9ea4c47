#pragma once
// The safety navigation object: searches one chart database for the objects inside a check area
// that endanger the ship, with the limits of its safety contour object.
//
// One check pass:  setQueryFilter(contour) [, setNavigationFilter(contour)]  ->  setArea(zone)
//   -> for each database: setDatabase(db) -> run(results) -> results.next(item) until S_FALSE
//   -> dataSetsUsed(iterator)  ->  reset().
// Results:
//   setArea    E_INVALIDARG below 3 points; S_FALSE for an area without extent (nothing is
//              checked: run then gives no items); S_OK.
//   setDatabase  E_POINTER for none.
//   run        E_UNEXPECTED without contour object, area or database; E_NOINTERFACE when the
//              database has no data set in the area (the caller skips it); E_FAIL when the
//              database cannot be read; S_OK with the items, in the store's order.
// The GEOS shapes of the objects checked are kept from one area to the next until reset(): a
// pass over many areas builds each object's shape once.
//
// One search may be shared out among several objects on as many threads (run with a Share):
// each object checks the objects of its share of the storage rows only, so that every object
// is read, shaped and tested by one checker of the pass, exactly as one checker alone would;
// SafetyResults::merged puts the shares' items back in the order one run would hand them. The
// checkers of one pass may share the places of the objects (usePlaces): the store is then
// searched once for the pass rather than once for each area and checker.
// Each object owns its GEOS context: use one object per thread (the database may be shared).

#include <map>
#include <memory>
#include <vector>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/geo/GeoPolygon.h"
#include "outside/chartengine/safety/PassPlaces.h"
#include "outside/chartengine/safety/SafetyContour.h"
#include "outside/chartengine/store/DataSet.h"

namespace ce::safety {

class GeosContext;
class ObjectShapes;

// One reported object; value 1 of a sounding group holds the indexes of its dangerous points.
class SafetyResultItem {
public:
    SafetyResultItem(std::shared_ptr<ChartObject> object, std::vector<uint32_t> pointIndexes, size_t order = 0)
        : object_(std::move(object)), pointIndexes_(std::move(pointIndexes)), order_(order)
    {
    }
    std::shared_ptr<ChartObject> object() const { return object_; }
    // 1: the point indexes (a list) for a sounding group, S_FALSE (empty) for other objects;
    // E_INVALIDARG for any other value number.
    HRESULT value(int32_t n, korvan::win::Variant& out) const;
    const std::vector<uint32_t>& pointIndexes() const { return pointIndexes_; }
    // Where the run found the object among the places it searched: its order in the results.
    size_t order() const { return order_; }

private:
    std::shared_ptr<ChartObject> object_;
    std::vector<uint32_t> pointIndexes_;
    size_t order_ = 0;
};

class SafetyResults {
public:
    explicit SafetyResults(std::vector<std::shared_ptr<SafetyResultItem>> items) : items_(std::move(items)) {}
    // S_OK with the next item, S_FALSE (out null) after the last.
    HRESULT next(std::shared_ptr<SafetyResultItem>& out);
    // Back to the first item, for another reading of them.
    void rewind() { pos_ = 0; }
    size_t size() const { return items_.size(); }
    // The items of the shares of one search, in the order one run over all of it hands them.
    static std::shared_ptr<SafetyResults> merged(const std::vector<std::shared_ptr<SafetyResults>>& shares);

private:
    std::vector<std::shared_ptr<SafetyResultItem>> items_;
    size_t pos_ = 0;
};

// The part of a search one checker takes: the objects whose storage rows leave `part` when
// divided by `parts`. Part 0 alone finds whether the database has data in the area (E_NOINTERFACE)
// and which data sets (dataSetsUsed): its answer stands for every part.
struct Share {
    uint32_t part = 0, parts = 1;
};

class SafetyNavigation {
public:
    SafetyNavigation();
    ~SafetyNavigation();
    SafetyNavigation(const SafetyNavigation&) = delete;
    SafetyNavigation& operator=(const SafetyNavigation&) = delete;

    HRESULT setQueryFilter(std::shared_ptr<SafetyContour> contour);
    // The navigation filter face of the contour object (the engine's property 3).
    HRESULT setNavigationFilter(std::shared_ptr<SafetyContour> contour);
    HRESULT setArea(const geo::TGeoPolygone& area);
    HRESULT setDatabase(std::shared_ptr<Database> database);
    HRESULT run(std::shared_ptr<SafetyResults>& out, Share share = {});
    // The data sets of the current database that the last run searched.
    HRESULT dataSetsUsed(std::shared_ptr<DataSetIterator>& out);
    // The places of the objects are taken from `places` until reset(), not from the store for
    // each area; null: from the store.
    void usePlaces(std::shared_ptr<PassPlaces> places) { places_ = std::move(places); }
    void reset();

private:
    HRESULT search(std::vector<std::shared_ptr<SafetyResultItem>>& items, Share share);

    std::unique_ptr<GeosContext> geos_;
    std::unique_ptr<ObjectShapes> shapes_;  // made in geos_
    struct Area;
    std::unique_ptr<Area> area_;
    std::shared_ptr<SafetyContour> contour_;
    std::shared_ptr<Database> database_;
    std::shared_ptr<DataSetIterator> used_;
    std::shared_ptr<PassPlaces> places_;
    // The objects read in this pass by database and storage row: a large object that many
    // areas of a route meet is read once (the objects keep their databases, so the addresses
    // stay unique).
    std::map<std::pair<const Database*, int64_t>, std::shared_ptr<ChartObject>> objects_;
};

}  // namespace ce::safety
