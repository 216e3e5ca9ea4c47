#pragma once
// An object query of one chart database: the area (a cover), the scale range or scale band
// that picks the data sets, an optional restriction to named data sets, the viewing-group
// object and the object filter callback.
//
// Data-set choice: with a scale range (Q, S, L), the data sets whose intended usage is at
// most the usage of the band of the query scale Q (all smaller-scale data under the best
// fitting band), and where these leave part of the area empty, the larger-scale data sets of
// the area, usage by usage, until it is covered; objects whose SCAMIN is below the display
// scale S are left out. With a band
// form (B, B1, B2), the data sets whose usage lies between the usages of bands B1 and B2.
// Either way the data sets come in order of rising usage, so that larger-scale data is drawn
// over smaller-scale data.

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/store/DataSet.h"

namespace ce {

class Query;
class ViewingGroupFilter;
struct DrawContext;

// The object filter callback. Called for every object a query finds in its area and data
// sets while drawing and querying; result in: 0; out: 0 show, 1 hide, 2 stop the query.
class QueryFilter {
public:
    virtual ~QueryFilter() = default;
    virtual HRESULT filter(Query& query, const ChartObject& object, int32_t& result) = 0;
    // Whether filter may be called on several threads at once: a drawing's walk then reads its
    // objects on several threads and asks the callback on each. Otherwise every call comes from
    // the thread that walks.
    virtual bool callableOnAnyThread() const = 0;
};

// A filter callback that can name its choices: equal names, equal answers for every object (apart
// from ending a walk). A drawing through such a callback may be kept and drawn again while the
// name stays the same; through another callback, every drawing reads its objects.
class NamedChoicesFilter : public QueryFilter {
public:
    virtual std::string choices() const = 0;
};

// A layer that is no chart database and draws itself (the weather layer). A query made on it
// carries the layer and the numbered properties of the drawing asked of it (a property number
// may occur more than once); it has no data sets and no objects, and the draw object paints the
// layer over the chart's objects, with the view's properties, each time it plays a scene.
using LayerProperties = std::vector<std::pair<int32_t, korvan::win::Variant>>;
class DrawnLayer {
public:
    virtual ~DrawnLayer() = default;
    // Paints the layer for the query's area and display scale onto ctx.dc. Called on the
    // drawing thread.
    virtual HRESULT paintLayer(const DrawContext& ctx, const std::map<int32_t, korvan::win::Variant>& viewProperties,
                               const Query& query) = 0;
};

inline constexpr int32_t kFilterShow = 0;
inline constexpr int32_t kFilterHide = 1;
inline constexpr int32_t kFilterStop = 2;


class Query {
public:
    explicit Query(std::shared_ptr<Database> db) : db_(std::move(db)) {}
    // A query on a layer that draws itself, with the properties of its drawing.
    Query(std::shared_ptr<DrawnLayer> layer, LayerProperties properties)
        : layer_(std::move(layer)), layerProperties_(std::move(properties)) {}
    static HRESULT create(std::shared_ptr<Database> db, std::shared_ptr<Query>& out);

    // Null for a query on a drawn layer.
    std::shared_ptr<Database> database() const { return db_; }
    // Null for a query on a chart database.
    const std::shared_ptr<DrawnLayer>& drawnLayer() const { return layer_; }
    const LayerProperties& layerProperties() const { return layerProperties_; }

    // Only data sets with these cell names (flag: kept for the callers; 1 = by name).
    HRESULT setDataSetNames(const std::vector<std::string>& names, int32_t flag = 1);
    // Only data sets with these ids (GUID texts of the data-set ids); empty: all.
    HRESULT restrictTo(const std::vector<std::string>& guidTexts);
    // Property 0: 514 or 530 (bit 0x10: the database takes part in mixed-scale drawing).
    HRESULT setProperty(int32_t id, uint32_t value);
    uint32_t property0() const { return property0_; }
    // The view's filter callback; null removes it. The callback must outlive the query's use.
    HRESULT setFilter(QueryFilter* filter);
    QueryFilter* filter() const { return filter_; }
    // The viewing-group object (set by ViewingGroupFilter::applyTo); null for all groups.
    HRESULT setViewingGroups(const ViewingGroupFilter* groups);
    const ViewingGroupFilter* viewingGroups() const { return groups_; }

    // Scale range: query scale q, display scale s, limit (-1 none).
    HRESULT setScaleRange(const geo::GeoCover& cover, uint32_t q, uint32_t s, int64_t limit);
    // Band form: band, lowest band, highest band (bands of ScaleBands.h).
    HRESULT setBandRange(const geo::GeoCover& cover, int32_t band, int32_t band1, int32_t band2);
    uint32_t displayScale() const { return displayScale_; }
    const geo::GeoCover& cover() const { return cover_; }

    HRESULT open();
    HRESULT close();
    bool isOpen() const { return open_; }
    // Starts the enumeration again; the arguments are kept for the callers (0, 0).
    HRESULT reset(int32_t a = 0, int32_t b = 0);

    // The chosen data sets, in drawing order (opens the query when needed).
    HRESULT dataSets(std::vector<DataSetRecord>& out);

    // Walks the objects of the chosen data sets within the cover, in drawing order (data set by
    // data set). Objects above their SCAMIN are skipped; the filter callback is called for
    // every other object: 1 skips it, 2 ends the walk. `visit` returns false to end the walk.
    // S_OK when the walk ran to its end, S_FALSE when the callback or the visitor ended it.
    // With `passOver`, the chosen data sets it answers true for are not walked.
    using Visitor = std::function<bool(const std::shared_ptr<ChartObject>& object, const DataSetRecord& dataSet)>;
    using DataSetTest = std::function<bool(const DataSetRecord& set)>;
    HRESULT forEachObject(const Visitor& visit, const DataSetTest& passOver = {});
    // The same walk, each data set's objects read in runs at once (Database::forEachObjectInRuns):
    // visit(run, object, set) and finished(run) are called on the run's thread, and done(set) on
    // the calling thread once the data set's objects are all handed (it may come for a data set
    // none of whose objects was handed). A filter callback callable on any thread is asked on the
    // runs' threads; when it ends the walk (S_FALSE), no further object is read or handed and
    // done comes for the data set it ended in. With another filter callback the walk is
    // forEachObject's, on the calling thread, every object in run 0 (finished is not called), and
    // the callback may end it in the same way. With `drawnAtScale` (not 0) the lines and areas
    // come at the detail that display scale draws from, for drawing only, without the objects
    // its level leaves out (Database::forEachObjectInRuns). With `cover`, the objects within it
    // come in place of those within the query's.
    using RunVisitor = std::function<void(size_t run, const std::shared_ptr<ChartObject>& object, const DataSetRecord& set)>;
    HRESULT forEachObjectInRuns(const RunVisitor& visit, const std::function<void(size_t run)>& finished,
                                const std::function<void(const DataSetRecord& set)>& done, const DataSetTest& passOver = {},
                                uint32_t drawnAtScale = 0, const geo::GeoCover* cover = nullptr);

private:
    HRESULT load();
    bool chosen(const DataSetRecord& r) const;
    bool chosenApartFromUsage(const DataSetRecord& r) const;
    // Whether the object's SCAMIN leaves it out at the display scale.
    bool belowScamin(const ChartObject& object) const;
    // What the filter callback says of the object (kFilterShow without a callback, or when it fails).
    int32_t filterResult(const ChartObject& object);
    // The cover a walk goes through: the query's, or the whole world.
    geo::GeoCover walkedCover() const;

    std::shared_ptr<Database> db_;
    std::shared_ptr<DrawnLayer> layer_;
    LayerProperties layerProperties_;
    std::mutex lock_;
    std::vector<std::string> names_;
    std::vector<GeoId> ids_;
    uint32_t property0_ = 514;
    QueryFilter* filter_ = nullptr;
    const ViewingGroupFilter* groups_ = nullptr;
    geo::GeoCover cover_;
    bool banded_ = false;
    int32_t usageLow_ = 1, usageHigh_ = 6;
    uint32_t displayScale_ = 0;
    bool open_ = false;
    std::vector<DataSetRecord> chosen_;
};

// The intended usage of a data set (1..6): its S-57 usage, else from its level (level - 1).
int32_t usageOf(const DataSetRecord& r);

}  // namespace ce
