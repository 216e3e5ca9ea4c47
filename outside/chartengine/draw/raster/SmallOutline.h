#pragma once
// A small outline of closed rings of straight edges round an origin, made once, filled straight
// into a frame's pixels at many anchors with the very pixels QPainter's aliased fill gives for
// the path of those rings with the anchor's coordinates added to each point (in double), on an
// untransformed painter with a solid, opaque brush: the moved points rounded to 26.6 fixed point,
// each edge filling the rows whose centres lie inside its height, its column on its first row
// worked out from its start and on each further row one step of its slope on (16.16 fixed point),
// and a pixel filled where the crossings at or left of its column give a winding the path's fill
// rule fills.
//
// The painter cuts edges at the columns of its clip's bounds and starts them at its first row,
// which changes the columns it works out for them. An outline that comes within a pixel of the
// columns of the bounds of the clip's pixels in the frame is refused; one reaching above their
// first row is taken where its columns in the rows filled are the same from every row its edges
// may start on there (the painter's clip may be a larger one, see fill), else refused. An anchor
// not finite or far away is refused too; the caller fills what is refused with the painter. An
// outline wholly beyond those bounds fills nothing. The pixels written are those of the clip.

#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "outside/chartengine/draw/FrameBits.h"
#include "outside/chartengine/draw/RegionRows.h"

namespace ce {

class SmallOutline {
public:
    // `path`: subpaths of straight lines only, each ending exactly on its first point, of at most
    // kMostPoints points in all and within kMostReach pixels of the origin; else the outline is
    // not usable and fills nothing.
    explicit SmallOutline(const QPainterPath& path);

    bool usable() const { return usable_; }

    // Fills the outline moved to `at` (device pixels) in `argb` (opaque) into the frame, inside
    // `clip` (a clip over that frame), whose pixels in the frame lie in `box` (boxOf). The painter
    // it stands in for may be clipped to a region of larger bounds that holds no more pixels within
    // kMostReach of the anchor. False, filling nothing, where it is refused (see above).
    bool fill(const FrameBits& frame, const RegionRows& clip, const QRect& box, QPointF at, uint32_t argb) const;
    // The bounds of the pixels of the region (null: the whole frame) inside a frame of the size.
    static QRect boxOf(const QRegion* region, int width, int height);

    static constexpr int kMostPoints = 256;
    static constexpr double kMostReach = 24;
    // Anchors farther than this from the origin are left to the painter, pixels.
    static constexpr double kLimitPixels = 16384;

private:
    std::vector<QPointF> points_;     // the rings one after the other
    std::vector<uint32_t> ringEnds_;  // the end of each ring in points_
    bool winding_ = true;             // the fill rule: winding, else odd-even
    bool usable_ = false;
};

}  // namespace ce
