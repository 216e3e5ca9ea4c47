/*
 * Moves drawn data sets between frames through one store shared by the whole process. A frame's
 * keeper cuts the data set it has just read out of its scene, indexes counted from nought, and
 * hands it to the store under a key; a later frame's keeper looks the key up and appends the part,
 * its points moved from the plane it was made in to the frame's own. Safety contour lines travel
 * beside the part through a small helper that the scene calls when it needs them. Kept parts and
 * lines are shared as const, so they are read without the lock, while the entries, the byte total
 * and the use counter change only under it. The byte total has to match the sum over the entries,
 * so whatever adds or drops one adjusts it too.
 */
#include "outside/chartengine/draw/KeptDataSetScenes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "outside/chartengine/draw/PlaneMove.h"
#include "outside/chartengine/draw/pictures/KeptDataSetPictures.h"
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
        // An item points into partEnds and values by index, so both are counted from the cut: with
        // 40 part ends before the data set, a firstPart of 43 becomes 3.
        item.firstPart -= uint32_t(from.partEnds);
        item.firstValue -= uint32_t(from.values);
    }
    part.texts.assign(scene.texts.begin() + ptrdiff_t(from.texts), scene.texts.end());
    for (SceneText& text : part.texts) text.item -= uint32_t(from.items);
    part.points.assign(scene.points.begin() + ptrdiff_t(from.points), scene.points.end());
    part.partEnds.assign(scene.partEnds.begin() + ptrdiff_t(from.partEnds), scene.partEnds.end());
    for (uint32_t& end : part.partEnds) end -= uint32_t(from.points);
    // partRows runs parallel to partEnds, one entry for each part, so it is cut at the same offset
    // and its entries need no shift here.
    part.partRows.assign(scene.partRows.begin() + ptrdiff_t(from.partEnds), scene.partRows.end());
    part.values.assign(scene.values.begin() + ptrdiff_t(from.values), scene.values.end());
    part.items.shrink_to_fit();
    part.texts.shrink_to_fit();
    part.points.shrink_to_fit();
    part.partEnds.shrink_to_fit();
    part.partRows.shrink_to_fit();
    part.values.shrink_to_fit();
    return part;
}

bool nearEnough(const KeptDataSetScenes::Plane& kept, const KeptDataSetScenes::Plane& plane)
{
    return std::abs(plane.pixelsPerMetreX / kept.pixelsPerMetreX - 1) <= KeptDataSetScenes::kMostScaleChange &&
           std::abs(plane.pixelsPerMetreY / kept.pixelsPerMetreY - 1) <= KeptDataSetScenes::kMostScaleChange;
}

size_t bytesOf(const KeptDataSetScenes::ContourLines& lines)
{
    // Counted by capacity, the memory really held. The lines are const once kept, so the same
    // figure comes out when they are added and when they are dropped.
    return sizeof lines + lines.points.capacity() * sizeof(DevicePoint) + lines.partEnds.capacity() * sizeof(uint32_t);
}

// The safety contour lines of a kept part's data set in a frame that draws it: taken as kept
// beside the part and moved to the frame's plane, or kept as the frame made them where it holds
// the data set wholly (`keeps`; else they are cut to its view).
class KeptContourLines : public ContourLinesKeeper {
public:
    KeptContourLines(std::shared_ptr<const KeptDataSetScenes::Part> part, const KeptDataSetScenes::Plane& plane, bool keeps)
        : part_(std::move(part)), plane_(plane), keeps_(keeps)
    {
    }

    // Appends the kept lines to the scene's geometry as new parts and reports where they begin. On
    // false the scene and both outputs are untouched.
    bool take(double displayedContour, Scene& scene, uint32_t& firstPart, uint32_t& partCount) override
    {
        const std::shared_ptr<const KeptDataSetScenes::ContourLines> lines =
            KeptDataSetScenes::instance().contourLines(part_.get(), displayedContour, plane_);
        if (!lines) return false;
        // The lines have a plane of their own: a later frame than the one that made the part may
        // have made them, so the part's plane would put them in the wrong place.
        const PlaneMove move(lines->plane, plane_);
        // Read before points are added, as the kept ends count from the lines' own first point:
        // with 500 points in the scene, an end of 12 becomes 512.
        const uint32_t base = uint32_t(scene.points.size());
        firstPart = uint32_t(scene.partEnds.size());
        partCount = uint32_t(lines->partEnds.size());
        scene.points.reserve(scene.points.size() + lines->points.size());
        for (const DevicePoint& p : lines->points) scene.points.push_back(move(p));
        for (const uint32_t end : lines->partEnds) scene.partEnds.push_back(base + end);
        return true;
    }

    void keep(double displayedContour, const Scene& scene, uint32_t firstPart, uint32_t partCount) override
    {
        if (!keeps_) return;
        auto lines = std::make_shared<KeptDataSetScenes::ContourLines>();
        lines->contour = displayedContour;
        lines->plane = plane_;
        // Part ends are running totals, so a part begins where the one before it ends. With ends
        // 10, 25, 40, firstPart 1 and partCount 2, points 10 to 39 are copied and the ends are
        // kept as 15 and 30.
        const uint32_t first = firstPart == 0 ? 0 : scene.partEnds[firstPart - 1];
        // A contour without lines is kept as well, as an empty set, so that later frames take that
        // answer instead of working it out again.
        const uint32_t end = partCount == 0 ? first : scene.partEnds[firstPart + partCount - 1];
        lines->points.assign(scene.points.begin() + first, scene.points.begin() + end);
        for (uint32_t i = 0; i < partCount; ++i) lines->partEnds.push_back(scene.partEnds[firstPart + i] - first);
        KeptDataSetScenes::instance().keepContourLines(part_.get(), std::move(lines));
    }

private:
    const std::shared_ptr<const KeptDataSetScenes::Part> part_;
    const KeptDataSetScenes::Plane plane_;
    const bool keeps_;
};

}  // namespace

KeptDataSetScenes& KeptDataSetScenes::instance()
{
    static KeptDataSetScenes scenes;
    return scenes;
}

void KeptDataSetScenes::dropClosed()
{
    // The predicate runs once for each entry, so the bytes can be taken off in it.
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
        // The key holds the database as a bare address, which a new database may get once the old
        // one is gone. The weak pointer tells the two apart: an expired one gives null, which is
        // not the caller's database.
        if (!(e.key == key) || e.database.lock() != database) continue;
        // The search can stop here, since keep() leaves one entry at most for a key.
        if (!nearEnough(e.part->plane, plane)) return nullptr;
        // A counter serves as the clock: the entry with the smallest number was used longest ago.
        e.used = ++uses_;
        ++taken_;
        return e.part;
    }
    return nullptr;
}

void KeptDataSetScenes::keep(const Key& key, const std::shared_ptr<Database>& database, std::shared_ptr<const Part> part)
{
    const size_t bytes = part->scene.bytes() + sizeof(Part) + part->set.contours.capacity() * sizeof(double);
    // Larger than the whole allowance, it would push out every other entry and still not fit.
    if (bytes > kMostBytes) return;
    std::lock_guard g(lock_);
    dropClosed();
    std::erase_if(entries_, [&](const Entry& e) {
        // What another revision of the same store made is of no use again.
        const bool stale = e.key.database == key.database && (e.key.revision != key.revision || e.key == key);
        if (stale) bytes_ -= e.bytes;
        return stale;
    });
    // Room is made before the entry is added, so the new part cannot be chosen for dropping. With
    // 60 MiB held and 6 MiB to come, the oldest go until 58 MiB or less is left.
    makeRoom(bytes, nullptr);
    bytes_ += bytes;
    entries_.push_back({key, database, std::move(part), {}, bytes, ++uses_});
}

void KeptDataSetScenes::makeRoom(size_t more, const Part* spare)
{
    // Each round finds the oldest entry other than the spare one and drops it if the total is
    // still too large. When only the spare is left the loop ends, even if the total is then above
    // the limit.
    for (;;) {
        auto oldest = entries_.end();
        for (auto e = entries_.begin(); e != entries_.end(); ++e)
            if (e->part.get() != spare && (oldest == entries_.end() || e->used < oldest->used)) oldest = e;
        if (oldest == entries_.end() || bytes_ + more <= kMostBytes) return;
        bytes_ -= oldest->bytes;
        entries_.erase(oldest);
    }
}

std::shared_ptr<const KeptDataSetScenes::ContourLines> KeptDataSetScenes::contourLines(const Part* part, double contour,
                                                                                      const Plane& plane)
{
    std::lock_guard g(lock_);
    for (const Entry& e : entries_) {
        // The part is known by its address. The caller holds a shared pointer to it, so the
        // address cannot pass to another part meanwhile.
        if (e.part.get() != part) continue;
        for (const auto& lines : e.contours)
            if (lines->contour == contour && nearEnough(lines->plane, plane)) {
                ++contourLinesTaken_;
                return lines;
            }
        return nullptr;
    }
    return nullptr;
}

void KeptDataSetScenes::keepContourLines(const Part* part, std::shared_ptr<const ContourLines> lines)
{
    // Measured before the pointer is moved into the entry below.
    const size_t bytes = bytesOf(*lines);
    std::lock_guard g(lock_);
    const auto e = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.part.get() == part; });
    // The part may have been dropped while the frame was drawing; its lines then go with it.
    if (e == entries_.end()) return;
    const auto drop = [&](auto at) {
        // Both totals are reduced while the iterator is still valid; erasing comes last.
        e->bytes -= bytesOf(**at);
        bytes_ -= bytesOf(**at);
        e->contours.erase(at);
    };
    // Lines for the same contour go first, whatever their plane. That frees a place, so replacing
    // one of four does not cost another contour its lines.
    if (const auto same = std::find_if(e->contours.begin(), e->contours.end(),
                                       [&](const auto& kept) { return kept->contour == lines->contour; });
        same != e->contours.end())
        drop(same);
    if (e->contours.size() >= kMostContours) drop(e->contours.begin());
    e->contours.push_back(std::move(lines));
    e->bytes += bytes;
    bytes_ += bytes;
    // The entry just extended is spared, or its own lines could push it out. Other entries may be
    // erased, which makes `e` invalid, so nothing uses it after this.
    makeRoom(0, part);
}

uint64_t KeptDataSetScenes::taken() const
{
    std::lock_guard g(lock_);
    return taken_;
}

uint64_t KeptDataSetScenes::contourLinesTaken() const
{
    std::lock_guard g(lock_);
    return contourLinesTaken_;
}

KeptPartsOfFrame::KeptPartsOfFrame(const DrawContext& ctx, const ScreenCoverages& coverages, ItemReaderWithin readerWithin,
                                   const FrameLook* look)
    : ctx_(ctx), coverages_(coverages), readerWithin_(std::move(readerWithin)), look_(look),
      screen_(0, 0, ctx.rect.width(), ctx.rect.height())
{
    // The projection is used unchecked, so a keeper may be made only for a context that has one,
    // as serves() requires.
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
    // The revision is written straight into `out`, so after a false return the key is partly
    // filled and must not be used.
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
    // A coverage that reaches the edge may go on beyond it, so it does not count as whole. On a
    // screen of 1000 by 800 it has to lie in columns 1 to 998 and rows 1 to 798. An empty one does
    // not count either.
    return !coverage.isEmpty() && screen_.boundingRect().adjusted(1, 1, -1, -1).contains(coverage.boundingRect());
}

QRect KeptPartsOfFrame::wholeRect(const DataSetRecord& set) const
{
    const GeoRect& b = set.info.bounds;
    double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
    for (const GeoPoint corner : {GeoPoint{b.west, b.south}, GeoPoint{b.east, b.south}, GeoPoint{b.east, b.north}, GeoPoint{b.west, b.north}}) {
        const QPointF p = ctx_.projection->toPlaneF(corner);
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        bottom = std::min(bottom, p.y());
        top = std::max(top, p.y());
    }
    // Still at their starting infinities when no corner gave a usable number; the empty rectangle
    // then makes readsWhole() decline.
    if (!(left <= right && bottom <= top)) return {};
    // Some pixels round it, as the view is cut with a margin.
    constexpr int kMargin = 4;
    // Rounded outwards before the margin: from 10.3 to 50.2 the rectangle runs from 6 to 55, both
    // included.
    return QRect(QPoint(int(std::floor(left)) - kMargin, int(std::floor(bottom)) - kMargin),
                 QPoint(int(std::ceil(right)) + kMargin, int(std::ceil(top)) + kMargin));
}

bool KeptPartsOfFrame::take(const Query& query, const DataSetRecord& set, Scene& scene)
{
    KeptDataSetScenes::Key key;
    if (set.info.kind == kDataSetKindPiracy || !keyOf(query, set, key)) return false;
    const std::shared_ptr<const KeptDataSetScenes::Part> kept = KeptDataSetScenes::instance().find(key, query.database(), plane_);
    // Up to here the scene is untouched, so after false the data set can be read in the ordinary
    // way.
    if (!kept) return false;
    const PlaneMove move(kept->plane, plane_);
    SceneDataSet s{query.database(), set, query.viewingGroups()};
    s.contours = kept->set.contours;
    // NaN equals no contour, not even itself, so neither field can pass for a contour already
    // worked out.
    s.safetyContour = s.contourLinesFor = std::numeric_limits<double>::quiet_NaN();
    s.contourLinesKept = std::make_shared<KeptContourLines>(kept, plane_, wholeOnScreen(query, set));
    const KeptDataSetPictures::Source source{key, query.database(), kept};
    const FrameBackground cleared = ctx_.clearedTo.value_or(FrameBackground{});
    // Where the pixels kept for the data set's look in this frame serve it, they stand for its geometry.
    bool pictured = false;
    if (look_) {
        auto pixels = std::make_shared<KeptPixelsOfDataSet>(source, plane_, cleared, true);
        const QRegion clip = screenCoverage(query.database().get(), set, ctx_, screen_, coverages_);
        pictured = pixels->hold(lookOf(*kept, s.groups, !clip.isEmpty()), clip);
        if (pictured) s.pixelsKept = std::move(pixels);
    }
    if (!pictured) s.pixelsKept = std::make_shared<KeptPixelsOfDataSet>(source, plane_, cleared);
    // Added before its items, which refer to it by its index, the last one.
    scene.dataSets.push_back(std::move(s));
    // Copied once, straight into the scene, its rows moved with it.
    scene.appendMoved(kept->scene, uint32_t(scene.dataSets.size() - 1), [&move](DevicePoint p) { return move(p); },
                      [&move](PartRows r) { return move(r); }, !pictured);
    return true;
}

uint64_t KeptPartsOfFrame::lookOf(const KeptDataSetScenes::Part& part, const ViewingGroupFilter* groups, bool anyPixels) const
{
    const double contour = displayedSafetyContour(part.set.contours, look_->depths);
    // The presentations are gathered first because the look needs to know at its start whether any
    // item shows; they are then added in the items' order.
    std::vector<Presentation> shown;
    shown.reserve(part.scene.items.size());
    bool any = false;
    for (const SceneItem& item : part.scene.items) {
        shown.push_back(shownAs(item.traits, look_->depths, contour, groups));
        any = any || shown.back().style != Style::None;
    }
    DataSetLook look(*look_, contour, showsContourLines(contour, anyPixels, any, groups));
    for (const Presentation& p : shown) look.add(p);
    return look.value();
}

bool KeptPartsOfFrame::readsWhole(const Query& query, const DataSetRecord& set, geo::GeoCover& cover, ItemReaderFor& readerFor)
{
    KeptDataSetScenes::Key key;
    // A data set wholly on the screen needs no device of its own: the ordinary reading gives all
    // of it.
    if (set.info.kind == kDataSetKindPiracy || !keyOf(query, set, key) || wholeOnScreen(query, set)) return false;
    const QRect rect = wholeRect(set);
    if (rect.isEmpty() || rect.width() > ctx_.rect.width() || rect.height() > ctx_.rect.height()) return false;
    const DrawContext* within = nullptr;
    {
        std::lock_guard g(wholeLock_);
        // A deque keeps its elements in place as it grows, so the reader may hold a pointer to
        // this context after the lock is released, while other threads add theirs. It lives as
        // long as the keeper, which therefore has to outlive the reader.
        DrawContext& own = wholeContexts_.emplace_back(ctx_);
        own.rect = rect;
        own.dc = nullptr;
        own.info = nullptr;
        within = &own;
    }
    cover = geo::GeoCover(set.info.bounds);
    readerFor = [this, within](Scene& into) { return readerWithin_(into, *within); };
    return true;
}

void KeptPartsOfFrame::offer(const Query& query, Scene& scene, const SceneReach& from, bool whole)
{
    // The data set offered is the last one in the scene, and `from` is how far the scene reached
    // before its items.
    SceneDataSet& s = scene.dataSets.back();
    KeptDataSetScenes::Key key;
    const bool keyed = keyOf(query, s.record, key);
    if (!whole) {
        if (!keyed) return;
        // Read afresh for this frame, its pixels serve a frame of this view again.
        s.pixelsKept = std::make_shared<KeptPixelsOfDataSet>(KeptDataSetPictures::Source{key, query.database(), nullptr}, plane_,
                                                              ctx_.clearedTo.value_or(FrameBackground{}));
        if (!wholeOnScreen(query, s.record)) return;
    }
    auto part = std::make_shared<KeptDataSetScenes::Part>();
    scene.noteRows();  // the part keeps its rows, and a frame that takes it moves them
    part->scene = partFrom(scene, from);
    part->set.contours = s.contours;  // sorted once, as the scene's are when it is read
    std::sort(part->set.contours.begin(), part->set.contours.end());
    // unique() removes only neighbours that are equal, hence the sort before it: 10, 5, 10 becomes
    // 5, 10.
    part->set.contours.erase(std::unique(part->set.contours.begin(), part->set.contours.end()), part->set.contours.end());
    part->plane = plane_;
    // Centre and scale are the frame's; only the rectangle differs, and it has to be the one the
    // data set was read in for the move to come out right.
    if (whole) part->plane.rect = wholeRect(s.record);
    s.contourLinesKept = std::make_shared<KeptContourLines>(part, plane_, !whole);
    // The part is the very items read: its pixels serve the frames that take it.
    if (keyed) s.pixelsKept = std::make_shared<KeptPixelsOfDataSet>(KeptDataSetPictures::Source{key, query.database(), part}, plane_,
                                                                      ctx_.clearedTo.value_or(FrameBackground{}));
    // This is done even without a key: the points lie on the other device and would be drawn out
    // of place. The scene is replaced by one holding this data set alone, at index 0, and `s` is
    // not to be used after it is moved out.
    if (whole) {
        // Read on its own device: moved onto the frame's, as a later frame takes it.
        const PlaneMove move(part->plane, plane_);
        Scene moved;
        moved.dataSets.push_back(std::move(s));
        moved.appendMoved(part->scene, 0, [&move](DevicePoint p) { return move(p); }, [&move](PartRows r) { return move(r); });
        scene = std::move(moved);
    }
    // Last, because the pointer is given away and other threads can find the part from here on.
    if (keyed) KeptDataSetScenes::instance().keep(key, query.database(), std::move(part));
}

}  // namespace ce
