#include "outside/chartengine/draw/KeptDataSetScenes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/KeptLevelRecords.h"
#include "outside/chartengine/store/PiracyCodes.h"

namespace ce {

namespace {

// A part of `from`'s scene on to its end, its indexes counted from the part's beginning.
Scene partFrom(const Scene& scene, const SceneReach& from)
{
    Scene part;
    part.items.assign(scene.items.begin() + ptrdiff_t(from.items), scene.items.end());
    for (SceneItem& item : part.items) {
        item.dataSet = 0;
        item.firstPart -= uint32_t(from.partEnds);
        item.firstValue -= uint32_t(from.values);
    }
    part.texts.assign(scene.texts.begin() + ptrdiff_t(from.texts), scene.texts.end());
    for (SceneText& text : part.texts) text.item -= uint32_t(from.items);
    part.points.assign(scene.points.begin() + ptrdiff_t(from.points), scene.points.end());
    part.partEnds.assign(scene.partEnds.begin() + ptrdiff_t(from.partEnds), scene.partEnds.end());
    for (uint32_t& end : part.partEnds) end -= uint32_t(from.points);
    part.values.assign(scene.values.begin() + ptrdiff_t(from.values), scene.values.end());
    part.items.shrink_to_fit();
    part.texts.shrink_to_fit();
    part.points.shrink_to_fit();
    part.partEnds.shrink_to_fit();
    part.values.shrink_to_fit();
    return part;
}

// Maps device points of the plane `from` to those of `to`: x and y each scaled and moved.
struct PlaneMove {
    double sx = 1, sy = 1, dx = 0, dy = 0;  // x' = x * sx + dx; y' = y * sy + dy

    PlaneMove(const KeptDataSetScenes::Plane& from, const KeptDataSetScenes::Plane& to)
    {
        constexpr double metresPerUnit = 2.0 * std::numbers::pi / geo::kUnitsPerTurn * kEarthRadiusMetres;
        // Where `from`'s centre lies east and north of `to`'s, Mercator metres.
        const double east = int32_t(uint32_t(from.centre.lon) - uint32_t(to.centre.lon)) * metresPerUnit;
        const double north = mercatorNorthing(geo::nrm2rad(from.centre.lat)) - mercatorNorthing(geo::nrm2rad(to.centre.lat));
        sx = to.pixelsPerMetreX / from.pixelsPerMetreX;
        sy = to.pixelsPerMetreY / from.pixelsPerMetreY;
        // x' = (x + from.left) * sx + east * kx - to.left; y' = to.bottom - ((from.bottom - y) * sy + north * ky)
        dx = double(from.rect.left()) * sx + east * to.pixelsPerMetreX - double(to.rect.left());
        dy = double(to.rect.bottom()) - double(from.rect.bottom()) * sy - north * to.pixelsPerMetreY;
    }
    DevicePoint operator()(DevicePoint p) const { return {float(p.x * sx + dx), float(p.y * sy + dy)}; }
};

}  // namespace

KeptDataSetScenes& KeptDataSetScenes::instance()
{
    static KeptDataSetScenes scenes;
    return scenes;
}

void KeptDataSetScenes::dropClosed()
{
    std::erase_if(entries_, [this](const Entry& e) {
        if (!e.database.expired()) return false;
        bytes_ -= e.bytes;
        return true;
    });
}

std::shared_ptr<const KeptDataSetScenes::Part> KeptDataSetScenes::find(const Key& key, const std::shared_ptr<Database>& database,
                                                                        const Plane& plane)
{
    std::lock_guard g(lock_);
    for (Entry& e : entries_) {
        if (!(e.key == key) || e.database.lock() != database) continue;
        const Plane& kept = e.part->plane;
        if (std::abs(plane.pixelsPerMetreX / kept.pixelsPerMetreX - 1) > kMostScaleChange ||
            std::abs(plane.pixelsPerMetreY / kept.pixelsPerMetreY - 1) > kMostScaleChange)
            return nullptr;
        e.used = ++uses_;
        ++taken_;
        return e.part;
    }
    return nullptr;
}

void KeptDataSetScenes::keep(const Key& key, const std::shared_ptr<Database>& database, std::shared_ptr<const Part> part)
{
    const size_t bytes = part->scene.bytes() + sizeof(Part) + part->set.contours.capacity() * sizeof(double);
    if (bytes > kMostBytes) return;
    std::lock_guard g(lock_);
    dropClosed();
    std::erase_if(entries_, [&](const Entry& e) {
        // What another revision of the same store made is of no use again.
        const bool stale = e.key.database == key.database && (e.key.revision != key.revision || e.key == key);
        if (stale) bytes_ -= e.bytes;
        return stale;
    });
    while (!entries_.empty() && bytes_ + bytes > kMostBytes) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
        bytes_ -= oldest->bytes;
        entries_.erase(oldest);
    }
    bytes_ += bytes;
    entries_.push_back({key, database, std::move(part), bytes, ++uses_});
}

uint64_t KeptDataSetScenes::taken() const
{
    std::lock_guard g(lock_);
    return taken_;
}

KeptPartsOfFrame::KeptPartsOfFrame(const DrawContext& ctx, const ScreenCoverages& coverages)
    : ctx_(ctx), coverages_(coverages), screen_(0, 0, ctx.rect.width(), ctx.rect.height())
{
    plane_.centre = ctx.projection->get().center;
    plane_.pixelsPerMetreX = ctx.projection->pixelsPerMercatorMetreX();
    plane_.pixelsPerMetreY = ctx.projection->pixelsPerMercatorMetreY();
    plane_.rect = ctx.rect;
}

bool KeptPartsOfFrame::serves(const DrawContext& ctx)
{
    return ctx.projection && (!ctx.viewport || ctx.viewport->rotationDeg() == 0.0) &&
           store::detailLevelFor(ctx.detailScale()) >= store::kKeptFromLevel;
}

bool KeptPartsOfFrame::keyOf(const Query& query, const DataSetRecord& set, KeptDataSetScenes::Key& out) const
{
    const std::shared_ptr<Database> db = query.database();
    if (!db || db->contentRevision(out.revision) != korvan::win::S_OK) return false;
    if (QueryFilter* filter = query.filter()) {
        const auto* named = dynamic_cast<const NamedChoicesFilter*>(filter);
        if (!named) return false;
        out.filterChoices = named->choices();
    }
    out.database = db.get();
    out.dataSet = set.id;
    out.displayScale = query.displayScale();
    const ProjectionInit p = ctx_.projection->get();
    out.pixelsPerMetreX = p.pixelsPerMetreX;
    out.pixelsPerMetreY = p.pixelsPerMetreY;
    return true;
}

bool KeptPartsOfFrame::wholeOnScreen(const Query& query, const DataSetRecord& set) const
{
    // A data set is drawn within its coverage: one whose coverage lies inside the screen, off its
    // edge rows and columns, has nothing drawn that the view cut.
    if (set.info.kind == kDataSetKindPiracy) return false;  // lies over the charts, uncut
    const QRegion coverage = screenCoverage(query.database().get(), set, ctx_, screen_, coverages_);
    return !coverage.isEmpty() && screen_.boundingRect().adjusted(1, 1, -1, -1).contains(coverage.boundingRect());
}

bool KeptPartsOfFrame::take(const Query& query, const DataSetRecord& set, Scene& scene)
{
    KeptDataSetScenes::Key key;
    if (!keyOf(query, set, key) || !wholeOnScreen(query, set)) return false;
    const std::shared_ptr<const KeptDataSetScenes::Part> kept = KeptDataSetScenes::instance().find(key, query.database(), plane_);
    if (!kept) return false;
    const PlaneMove move(kept->plane, plane_);
    Scene part;
    part.items = kept->scene.items;
    for (SceneItem& item : part.items) item.anchor = move(item.anchor);
    part.texts = kept->scene.texts;
    for (SceneText& text : part.texts) text.at = move(text.at);
    part.points.reserve(kept->scene.points.size());
    for (const DevicePoint& p : kept->scene.points) part.points.push_back(move(p));
    part.partEnds = kept->scene.partEnds;
    part.values = kept->scene.values;
    SceneDataSet s{query.database(), set, query.viewingGroups()};
    s.contours = kept->set.contours;
    s.safetyContour = s.contourLinesFor = std::numeric_limits<double>::quiet_NaN();
    scene.dataSets.push_back(std::move(s));
    scene.append(std::move(part), uint32_t(scene.dataSets.size() - 1));
    return true;
}

void KeptPartsOfFrame::offer(const Query& query, const Scene& scene, const SceneReach& from)
{
    const SceneDataSet& s = scene.dataSets.back();
    KeptDataSetScenes::Key key;
    if (!keyOf(query, s.record, key) || !wholeOnScreen(query, s.record)) return;
    auto part = std::make_shared<KeptDataSetScenes::Part>();
    part->scene = partFrom(scene, from);
    part->set.contours = s.contours;
    part->plane = plane_;
    KeptDataSetScenes::instance().keep(key, query.database(), std::move(part));
}

}  // namespace ce
