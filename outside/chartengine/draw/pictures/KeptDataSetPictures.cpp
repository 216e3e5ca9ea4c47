/*
 * Stores painted pixels as immutable pictures in one process-wide list, and finds, copies and
 * evicts them. KeptPixelsOfDataSet is the side a frame talks to: hold looks a picture up, take
 * copies it and keep stores a new one, each passing on the source, plane and background fixed at
 * construction. The lock covers the list and its counters, while pixels are copied outside it.
 * Where items came without geometry, addGeometry fills it in from the kept part.
 */
#include "outside/chartengine/draw/pictures/KeptDataSetPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "outside/chartengine/draw/PlaneMove.h"

namespace ce {

KeptDataSetPictures& KeptDataSetPictures::instance()
{
    static KeptDataSetPictures pictures;
    return pictures;
}

bool KeptDataSetPictures::shows(const Entry& e, const Source& source)
{
    // An expired part locks to null and so never equals a source's part.
    if (!(e.key == source.key) || e.database.lock() != source.database) return false;
    if (!source.part) return !e.fromPart;
    return e.fromPart && e.part.lock() == source.part;
}

bool KeptDataSetPictures::wholePixelsApart(const Picture& picture, bool fromPart, const KeptDataSetScenes::Plane& plane,
                                           const FrameBackground& background, QPoint& shift)
{
    const PlaneMove move(picture.plane, plane);
    const QRectF b(picture.bounds);
    // The move at the picture's middle, and how far from it the scaled pixels would stray at its edges.
    const QPointF c = b.center();
    // Example: a displacement of 5.01 at the middle rounds to 5, an error of 0.01. A scale off by
    // 0.00001 over a width of 1000 adds 0.005, and 0.015 is still under 1/64.
    const double x = c.x() * move.sx + move.dx - c.x(), y = c.y() * move.sy + move.dy - c.y();
    const double wholeX = std::round(x), wholeY = std::round(y);
    if (std::abs(x - wholeX) + std::abs(move.sx - 1) * b.width() / 2 > kMostPhaseError ||
        std::abs(y - wholeY) + std::abs(move.sy - 1) * b.height() / 2 > kMostPhaseError)
        return false;
    // Items read afresh are cut and thinned for their frame's view: only that view paints them alike.
    if (!fromPart && (wholeX != 0 || wholeY != 0)) return false;
    shift = QPoint(int(wholeX), int(wholeY));
    return background.liesUnderAlike(picture.background, shift);
}

KeptDataSetPictures::Found KeptDataSetPictures::find(const Source& source, uint64_t look, const KeptDataSetScenes::Plane& plane,
                                                     const FrameBackground& background, const QRegion& clip)
{
    if (clip.isEmpty()) return {};
    std::lock_guard g(lock_);
    for (Entry& e : entries_) {
        QPoint shift;
        if (e.picture->look != look || !shows(e, source)) continue;
        if (!wholePixelsApart(*e.picture, e.fromPart, plane, background, shift)) continue;
        // The clip is moved back to where the picture was painted. With a shift of 5 columns,
        // frame columns 5 to 14 need columns 0 to 9 held; anything left over rules the picture
        // out.
        if (!(clip.translated(-shift) - e.picture->held).isEmpty()) continue;
        e.used = ++uses_;
        // The shared pointer keeps the picture alive for the caller even if its entry is evicted
        // once the lock is released.
        return {e.picture, shift};
    }
    return {};
}

void KeptDataSetPictures::copy(const Found& found, const QRegion& clip, const FrameBits& frame)
{
    if (!found.picture || !frame.usable) return;
    {
        // Only the counter needs the lock: the picture is const and owned through found.
        std::lock_guard g(lock_);
        ++taken_;
    }
    const Picture& picture = *found.picture;
    const QRect within(0, 0, frame.width, frame.height);
    const int width = picture.bounds.width();
    for (const QRect& r : clip) {
        const QRect to = r & within;
        if (to.isEmpty()) continue;
        // From frame pixels to the picture's own rows and columns: with a shift of 5 and bounds
        // starting at column 100, frame column 110 is read from column 5.
        const QRect from = to.translated(-found.shift - picture.bounds.topLeft());
        for (int y = 0; y < to.height(); ++y)
            std::memcpy(frame.row(to.top() + y) + to.left(), picture.pixels.data() + size_t(from.top() + y) * size_t(width) + size_t(from.left()),
                        size_t(to.width()) * sizeof(uint32_t));
    }
}

void KeptDataSetPictures::drop(std::vector<Entry>::iterator at)
{
    // The size is taken off first, as erasing invalidates the iterator.
    bytes_ -= at->bytes;
    entries_.erase(at);
}

void KeptDataSetPictures::keep(const Source& source, uint64_t look, const KeptDataSetScenes::Plane& plane,
                               const FrameBackground& background, const QRegion& clip, const FrameBits& frame)
{
    if (!frame.usable || !source.database) return;
    auto picture = std::make_shared<Picture>();
    picture->look = look;
    picture->plane = plane;
    picture->background = background;
    // Cut to the frame so that the row copies below read no pixel outside it.
    picture->held = clip & QRect(0, 0, frame.width, frame.height);
    picture->bounds = picture->held.boundingRect();
    if (picture->bounds.isEmpty()) return;
    const size_t width = size_t(picture->bounds.width());
    const size_t bytes = sizeof(Picture) + width * size_t(picture->bounds.height()) * sizeof(uint32_t) +
                         size_t(picture->held.rectCount()) * sizeof(QRect);
    // The limit is 12 MiB, about 3.1 million pixels of bounding rectangle. It also ensures that
    // evicting others can make room for the new picture.
    if (bytes > kMostBytes / 4) return;
    // Pixels of the bounds outside held stay zero. They are not copied out, because find demands
    // that held covers the whole clip.
    picture->pixels.resize(width * size_t(picture->bounds.height()));
    for (const QRect& r : picture->held) {
        const QRect to = r.translated(-picture->bounds.topLeft());
        for (int y = 0; y < r.height(); ++y)
            std::memcpy(picture->pixels.data() + size_t(to.top() + y) * width + size_t(to.left()), frame.row(r.top() + y) + r.left(),
                        size_t(r.width()) * sizeof(uint32_t));
    }
    std::lock_guard g(lock_);
    for (auto e = entries_.begin(); e != entries_.end();) {
        // An entry whose store or part is gone can serve no frame again, nor can one of an older
        // revision once the new one is in use.
        const bool stale = e->database.expired() || (e->fromPart && e->part.expired()) ||
                           (e->key.database == source.key.database && e->key.revision != source.key.revision);
        QPoint shift;
        const bool replaced = e->picture->look == look && shows(*e, source) && wholePixelsApart(*e->picture, e->fromPart, plane, background, shift);
        if (stale || replaced) {
            bytes_ -= e->bytes;
            e = entries_.erase(e);
        } else {
            ++e;
        }
    }
    // The data set's pictures used longest ago beyond the most kept of one, then anyone's beyond the bytes.
    const auto oldest = [&](bool sameDataSet) {
        // Returns end only when nothing matches. Both loops below make sure of a match before
        // dropping.
        auto found = entries_.end();
        for (auto e = entries_.begin(); e != entries_.end(); ++e)
            if ((!sameDataSet || e->key == source.key) && (found == entries_.end() || e->used < found->used)) found = e;
        return found;
    };
    while (size_t(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == source.key; })) >=
           kMostPerDataSet)
        drop(oldest(true));
    while (!entries_.empty() && bytes_ + bytes > kMostBytes) drop(oldest(false));
    bytes_ += bytes;
    // Whether there was a part is stored separately, because an expired weak pointer looks the
    // same as one never set.
    entries_.push_back({source.key, source.database, source.part, source.part != nullptr, std::move(picture), bytes, ++uses_});
}

uint64_t KeptDataSetPictures::taken() const
{
    std::lock_guard g(lock_);
    return taken_;
}

}  // namespace ce

namespace ce {

bool KeptPixelsOfDataSet::hold(uint64_t look, const QRegion& clip)
{
    // Only a successful search is remembered; after a miss the next call searches again.
    if (held_.picture && heldLook_ == look && heldClip_ == clip) return true;
    held_ = KeptDataSetPictures::instance().find(source_, look, plane_, background_, clip);
    heldLook_ = look;
    heldClip_ = clip;
    return held_.picture != nullptr;
}

bool KeptPixelsOfDataSet::take(uint64_t look, const QRegion& clip, const FrameBits& frame)
{
    // Only the look is compared with what is held, so clip has to be the one hold was given.
    if (!frame.usable || ((!held_.picture || heldLook_ != look) && !hold(look, clip))) return false;
    KeptDataSetPictures::instance().copy(held_, clip, frame);
    return true;
}

void KeptPixelsOfDataSet::keep(uint64_t look, const QRegion& clip, const FrameBits& frame)
{
    KeptDataSetPictures::instance().keep(source_, look, plane_, background_, clip, frame);
}

void KeptPixelsOfDataSet::addGeometry(Scene& scene, uint32_t dataSet)
{
    // The flag lets the geometry be added once; a second call would append it again.
    if (!geometryLeftOut_ || !source_.part) return;
    geometryLeftOut_ = false;
    const Scene& part = source_.part->scene;
    const PlaneMove move(source_.part->plane, plane_);
    scene.noteRows();
    // The bases are read before anything is appended. With 10 part ends and 50 points in the
    // scene, a part's index 2 becomes 12 and its end 7 becomes 57.
    const uint32_t partBase = uint32_t(scene.partEnds.size()), pointBase = uint32_t(scene.points.size());
    const uint32_t valueBase = uint32_t(scene.values.size());
    // The data set's items are the part's, in its order.
    size_t k = 0;
    for (SceneItem& item : scene.items) {
        // Items are paired by order alone: k advances only on items of this data set.
        if (item.dataSet != dataSet || k >= part.items.size()) continue;
        const SceneItem& from = part.items[k++];
        item.firstPart = partBase + from.firstPart;
        item.partCount = from.partCount;
        item.firstValue = valueBase + from.firstValue;
    }
    scene.points.reserve(scene.points.size() + part.points.size());
    for (const DevicePoint& p : part.points) scene.points.push_back(move(p));
    for (const uint32_t end : part.partEnds) scene.partEnds.push_back(end + pointBase);
    for (const PartRows& rows : part.partRows) scene.partRows.push_back(move(rows));
    scene.values.insert(scene.values.end(), part.values.begin(), part.values.end());
}

}  // namespace ce
