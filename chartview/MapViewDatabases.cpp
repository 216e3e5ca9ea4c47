// The chart databases of a view and the object queries built over them.
#include <algorithm>
#include <cstdio>

#include "chartview/DatabaseOrder.h"
#include "chartview/MapView.h"
#include "chartview/QueriesShuffle.h"
#include "outside/chartengine/draw/FramePreparation.h"
#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/view/ScaleBands.h"

namespace korvan::chartview {

using korvan::win::E_INVALIDARG;
using korvan::win::E_NOINTERFACE;
using korvan::win::E_UNEXPECTED;
using korvan::win::S_OK;

namespace {

constexpr int32_t kGroupDisplayBase = 10000;
constexpr int32_t kGroupLights = 27070;
constexpr int32_t kDangerGroups[] = {12410, 14010, 14050, 24020, 34050, 34051, 33020};
// Takes the query's scale a sixth below the view's: 60000 gives 50000.
constexpr double kQueryScaleFactor = 0.83333333333333336;
constexpr uint32_t kMixedScaleLimit = 5000000;
constexpr uint32_t kExtendedLimitFloor = 7200001;
constexpr uint32_t kProperty0Plain = 514;
constexpr uint32_t kProperty0Mixed = 530;
constexpr double kLevelReach = 2.5;
// The largest 32-bit value, so that the first official chart's scale replaces it in the minimum.
constexpr uint32_t kNoChartScale = 0xFFFFFFFF;

}  // namespace

HRESULT MapView::AddDatabase(const TMapViewDatabase& entry)
{
    if (!entry.database) return E_INVALIDARG;
    ce::prepareFrames(entry.database);  // its first frames find made what they can
    BeginUpdate();
    highlightGuid_ = ce::GeoId{};
    // Taken before the erase, so replacing the only database under its own name does not count as
    // filling an empty list.
    const bool wasEmpty = databases_.empty();
    std::erase_if(databases_, [&](const TMapViewDatabase& d) { return d.name == entry.name; });
    // Worked out after the erase, so that the index fits the list the entry is inserted into.
    const size_t at = databaseInsertIndex(entry.name, DatabaseNames());
    TMapViewDatabase added = entry;
    // The caption and data set names of the caller's entry are not taken over. With no names,
    // SetupQuery does not narrow the query to particular data sets.
    added.caption.clear();
    added.dataSets.clear();
    databases_.insert(databases_.begin() + std::ptrdiff_t(at), std::move(added));
    if (wasEmpty && !presentationObject) {
        auto make = [&](std::shared_ptr<ce::ViewingGroupFilter>& filter) {
            filter = std::make_shared<ce::ViewingGroupFilter>();
            // Two different resets: on a failed attach the pointer is dropped, while the next line
            // calls the filter's own reset. A dropped filter stays null, so the set-up below tests
            // for it.
            if (filter->attach(entry.database) != S_OK) filter.reset();
            if (filter) filter->reset();
        };
        make(presentationObject);
        make(lightsFilter);
        make(dangerFilter);
        if (lightsFilter) {
            lightsFilter->setGroup(0, kGroupDisplayBase, ce::kGroupCategory);
            lightsFilter->setGroup(1, kGroupLights, 0);
        }
        if (dangerFilter) {
            dangerFilter->setGroup(0, kGroupDisplayBase, ce::kGroupCategory);
            for (int32_t g : kDangerGroups) dangerFilter->setGroup(1, g, 0);
        }
    }
    // Must follow the list change and precede EndUpdate, which copies both the list and this flag
    // into the drawing request.
    recomputeMixed();
    EndUpdate();
    return S_OK;
}

HRESULT MapView::RemoveDatabase(const std::string& name)
{
    try {
        BeginUpdate();
        // An unknown name removes nothing, yet still redraws and returns S_OK.
        std::erase_if(databases_, [&](const TMapViewDatabase& d) { return d.name == name; });
        recomputeMixed();
        EndUpdate();
        return S_OK;
    } catch (const std::exception&) {
        return E_UNEXPECTED;
    }
}

std::vector<std::string> MapView::DatabaseNames() const
{
    std::vector<std::string> names;
    for (const TMapViewDatabase& d : databases_) names.push_back(d.name);
    return names;
}

void MapView::recomputeMixed()
{
    // Comparing with the first entry is enough: flags of 1, 1, 0 differ from it once and give
    // true, while a single database gives false.
    mixedDatabases_ = databases_.size() >= 2 &&
                      std::any_of(databases_.begin(), databases_.end(),
                                  [&](const TMapViewDatabase& d) { return d.secondFlag != databases_.front().secondFlag; });
}

HRESULT MapView::createQueries(TMapViewQueries& out, const QRect& rect,
                               const ce::Projection& projection, int32_t kind)
{
    // Built from the view's present members and without a place for the scale levels. The draw
    // thread calls buildQueries with the copies in its request instead.
    QueryParams params{databases_, drawScaleLimit_, extendedScaleLimit, mixedDatabases_, weatherLayer_, nullptr};
    return buildQueries(out, rect, projection, kind, params);
}

HRESULT MapView::buildQueries(TMapViewQueries& out, const QRect& rect,
                              const ce::Projection& projection, int32_t kind, const QueryParams& params)
{
    // The window and draw threads can both get here, and they share the scale levels, the search
    // rectangle and the main filter.
    std::lock_guard g(queryLock);
    if (params.databases.empty()) {
        queryScaleLevels_.clear();
        return E_NOINTERFACE;
    }
    GeoRect area = ce::kWorldRect;
    projection.planeToRect(rect, area);
    // Kept for DrawObjectHighlight, which marks the soundings inside the latest search when none
    // are named.
    if (kind == kQuerySearch) searchRect_ = area;
    uint32_t s = uint32_t(projection.scale());
    int64_t limit = -1;
    int32_t band = 0;
    // A draw scale limit takes the place of the view's scale and selects the band; without one,
    // the limit stays -1 and the band 0.
    if (params.drawScaleLimit != 0) {
        s = params.drawScaleLimit;
        limit = params.drawScaleLimit;
        band = ce::scaleBandOf(params.drawScaleLimit);
    }
    uint32_t q = uint32_t(s * kQueryScaleFactor);
    const bool merging = params.databases.size() > 1;
    // The smallest scale of the official charts at the centre, halved: where the merge of
    // databases stops preferring official data (none: no limit).
    uint32_t largestChartScale = kNoChartScale;
    // A drawing takes the scale levels afresh: at own ship when the view follows it for them,
    // else at the centre. The other kinds keep those of the last drawing.
    if (kind == kQueryDrawing) {
        const GeoPoint levelsAt = params.levelsAt != nullptr ? *params.levelsAt : projection.get().center;
        queryScaleLevels_ = scaleLevelsAt(params.databases, levelsAt, false);
    }
    {
        // Near a chart's own scale the query takes that chart's band: the largest level scale
        // below the view's scale, when the view is closer to it than to the next level up.
        const double viewScale = projection.scale();
        // Zero means no level above was found. Starting at 1 makes the ratio to the level below
        // large when there is none, so the query scale is then left alone.
        double up = 0, down = 1;
        for (const TMapViewScaleLevel& l : queryScaleLevels_) {
            if (l.compilationScale >= viewScale && (up == 0 || l.compilationScale < up)) up = l.compilationScale;
            if (l.compilationScale < viewScale && l.compilationScale > down) down = l.compilationScale;
            if (l.official) largestChartScale = std::min(largestChartScale, l.compilationScale);
        }
        const double r1 = viewScale / down, r2 = up > 0 ? up / viewScale : 1e300;
        // With a view at 50000 and levels at 40000 and 90000 the ratios are 1.25 and 1.8, so the
        // query takes 50000 / 1.25 = 40000. A nearest lower level of 10000 has ratio 5, beyond the
        // reach, and changes nothing.
        if (r1 < r2 && r1 < kLevelReach) q = uint32_t(s / r1);
    }
    largestChartScale >>= 1;

    size_t added = 0;
    auto setUp = [&](const std::shared_ptr<ce::Query>& query, const TMapViewDatabase& db) {
        // Queries for purposes other than drawing are handed over unopened. One whose set-up fails
        // is left out without failing the rest.
        if (SetupQuery(*query, db, area, q, s, limit, band, kind != kQueryDrawing, kind, params) < 0) return;
        if (out.AddQuery(query)) ++added;
    };
    // Enabled databases are queried on their own; the others' data sets are merged into one
    // order across the databases first.
    std::vector<std::shared_ptr<ce::Query>> merged;
    for (const TMapViewDatabase& db : params.databases) {
        auto query = std::make_shared<ce::Query>(db.database);
        // A single database needs no merging, enabled or not. Those to be merged are opened at
        // once and set up as drawing queries whatever the kind; the ordered ones get the real kind
        // afterwards.
        if (!merging || db.database->enabled())
            setUp(query, db);
        else if (SetupQuery(*query, db, area, q, s, limit, band, false, kQueryDrawing, params) >= 0)
            merged.push_back(std::move(query));
    }
    if (!merged.empty()) {
        std::vector<std::shared_ptr<ce::Query>> ordered;
        const HRESULT hr = CM93v3_QueriesShuffle(&merged, &ordered, largestChartScale, params.mixed);
        if (hr < 0) {
            char text[96];
            std::snprintf(text, sizeof text, "CM93v3_QueriesShuffle FAILED (cQueries=%d Result=0x%8x)", int(merged.size()),
                          unsigned(hr));
            trace("createQueries", text);
        }
        // Closed whether or not the merge succeeded. The ordered queries are then set up with the
        // last database's entry, so its data set names and flag apply to them.
        for (const auto& query : merged) query->close();
        if (hr >= 0)
            for (const auto& query : ordered) setUp(query, params.databases.back());
    }

    if (kind == kQueryDrawing && viewKind_ == kMainView && projection.scale() > kWeatherScaleFloor && params.weather &&
        params.weather->OverlayShown()) {
        if (std::shared_ptr<ce::Query> weather = params.weather->LayerQuery(area, uint32_t(projection.scale()))) {
            out.AddQueryForKey(params.weather->LayerKey(), std::move(weather));
            ++added;
        }
    }
    // One query is enough for success. BackgroundDraw draws no chart objects on any other result.
    return added > 0 ? S_OK : E_NOINTERFACE;
}

HRESULT MapView::SetupQuery(ce::Query& query, const TMapViewDatabase& db, const GeoRect& area, uint32_t q, uint32_t s,
                            int64_t limit, int32_t band, bool noOpen, int32_t kind, const QueryParams& params)
{
    if (!db.dataSets.empty()) query.setDataSetNames(db.dataSets, 1);
    // A database's own flag counts at every scale, the mixture of databases only up to 5000000.
    const bool mixed = db.secondFlag || (params.mixed && s <= kMixedScaleLimit);
    query.setProperty(0, mixed ? kProperty0Mixed : kProperty0Plain);
    const ce::ViewingGroupFilter* groups =
        kind == kQueryLights ? lightsFilter.get() : kind == kQueryDanger ? dangerFilter.get() : presentationObject.get();
    query.setViewingGroups(groups);
    // Drawing queries get the drawing's own filter face; the others the view's while the class
    // filter is on, and a search always (the piracy incidents it finds are the ones drawn).
    if (kind != kQueryDrawing && (filterSettings_.classFilterActive || kind == kQuerySearch)) {
        // Made once and shared by later queries. Its generation of 0 makes it stop on the view's
        // stop flag, not on a newer drawing request.
        if (!mainFilter_) mainFilter_ = std::make_unique<ViewQueryFilter>(*this, 0, filterSettings_);
        query.setFilter(mainFilter_.get());
    }
    const ce::geo::GeoCover cover(area);
    HRESULT hr = S_OK;
    if (params.drawScaleLimit == 0)
        hr = query.setScaleRange(cover, q, s, limit);
    else if (params.extended && params.drawScaleLimit > kExtendedLimitFloor)
        hr = query.setScaleRange(cover, q, params.drawScaleLimit, params.drawScaleLimit);
    else {
        // Reached with a draw limit that is not extended, or is at most 7200001: a limit of 50000
        // selects by band, an extended one of 8000000 by scale range.
        const BandForm f = bandFormOf(params.drawScaleLimit);
        hr = query.setBandRange(cover, band, f.low, f.high);
    }
    // A query whose range was refused is not opened.
    if (hr < 0) return hr;
    if (!noOpen) hr = query.open();
    return hr;
}

void MapView::ReleaseQueries(TMapViewQueries& queries, bool keepOpen, ce::ViewingGroupFilter* groups)
{
    std::lock_guard g(queryLock);
    // Detached while the queries are still held, before FinishQueries deals with them.
    if (groups)
        for (const TMapViewQueryEntry& e : queries.entries())
            for (const auto& query : e.queries) groups->detach(*query);
    queries.FinishQueries(!keepOpen, nullptr);
}

}  // namespace korvan::chartview
