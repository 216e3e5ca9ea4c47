#pragma once
// The pixels that frames painted of each data set, kept for the frames after them. Far below a
// cell's compilation scale its many small areas, lines and symbols cost a frame most of its time
// to paint, while a frame drawn again unchanged, or moved by whole pixels, paints each cell with
// the very pixels of the frame before. So where a frame paints its data sets apart (no two share
// a pixel) over a frame cleared to one colour, the pixels each painted inside its clip are kept,
// and a later frame copies them in place of painting the data set, where all of these hold:
//  - it is the same data set of the same store and contents, read for the same display scale,
//    screen density and filter choices (KeptDataSetScenes::Key), its items those of the same
//    kept part of the scene moved to the frame (KeptDataSetScenes.h), or read afresh for the
//    plane of the first frame itself;
//  - the frame's plane lies whole pixels from the first frame's where the data set lies: the
//    move from the one to the other at the kept pixels' middle, with what a change of the pixels
//    per metre (a pan north or south) adds to it at their edges, is within kMostPhaseError of
//    whole pixels;
//  - its look is the same (PaintedLook.h): the colours, that of the cleared frame, the depth
//    settings, its displayed safety contour and lines, the presentation of each of its items (the
//    viewing groups) and the priorities painted;
//  - the pixels kept hold all of the frame's clip of the data set;
//  - they lie over the same background as they were painted over: the same plain colour, or the
//    same tile whose phase the shift moves with them (FrameBackground::liesUnderAlike).
// Up to kMostPerDataSet pictures are kept of each data set (views of it, or looks), and no more
// than kMostBytes in all: past them the pictures used longest ago go, as do those of a store
// closed since or of another revision of it (when one of the new revision is kept). Safe from
// several threads.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/FrameBits.h"
#include "outside/chartengine/draw/KeptDataSetScenes.h"

namespace ce {

class KeptDataSetPictures {
public:
    static constexpr size_t kMostBytes = size_t(48) << 20;
    static constexpr size_t kMostPerDataSet = 4;
    static constexpr double kMostPhaseError = 1.0 / 64;  // pixels

    static KeptDataSetPictures& instance();

    // Whose items a frame paints of a data set: the key its scene parts are kept under, and the
    // kept part they were taken from (null: read afresh for the frame).
    struct Source {
        KeptDataSetScenes::Key key;
        std::shared_ptr<Database> database;
        std::shared_ptr<const KeptDataSetScenes::Part> part;
    };

    struct Picture {
        uint64_t look = 0;
        KeptDataSetScenes::Plane plane;  // of the frame that painted it
        FrameBackground background;      // the one it was painted over
        QRegion held;                    // the pixels kept, device pixels of that frame
        QRect bounds;                    // held's bounding rectangle
        std::vector<uint32_t> pixels;    // bounds' pixels, row by row from its top left
    };
    // A picture found for a frame, and how far its pixels lie from where they were, device pixels.
    struct Found {
        std::shared_ptr<const Picture> picture;
        QPoint shift;
    };
    // The picture kept of the source in the look that serves a frame of the plane over the
    // background inside `clip` (its device pixels); none (a null picture) when none does.
    Found find(const Source& source, uint64_t look, const KeptDataSetScenes::Plane& plane, const FrameBackground& background,
               const QRegion& clip);
    // Copies the picture's pixels into the frame, inside `clip` (which it serves).
    void copy(const Found& found, const QRegion& clip, const FrameBits& frame);
    // Keeps the frame's pixels inside `clip` (within the frame), painted of the source alone in the
    // look over the frame of the plane cleared to the background: it replaces a picture of the
    // same look whole pixels apart over the same background, else the one of the data set used
    // longest ago once kMostPerDataSet are kept.
    void keep(const Source& source, uint64_t look, const KeptDataSetScenes::Plane& plane, const FrameBackground& background,
              const QRegion& clip, const FrameBits& frame);

    // How many pictures were copied into frames since the program started (for tests).
    uint64_t taken() const;

private:
    struct Entry {
        KeptDataSetScenes::Key key;
        std::weak_ptr<Database> database;
        std::weak_ptr<const KeptDataSetScenes::Part> part;
        bool fromPart = false;
        std::shared_ptr<const Picture> picture;
        size_t bytes = 0;
        uint64_t used = 0;
    };
    // Whether the entry shows the source's items (under lock_).
    static bool shows(const Entry& e, const Source& source);
    // How far a frame of `plane` over `background` lies from the picture's, whole device pixels,
    // where the source allows it; false when not whole pixels apart there, or where the picture
    // moved so would lie over another background.
    static bool wholePixelsApart(const Picture& picture, bool fromPart, const KeptDataSetScenes::Plane& plane,
                                 const FrameBackground& background, QPoint& shift);
    void drop(std::vector<Entry>::iterator at);  // under lock_

    mutable std::mutex lock_;
    std::vector<Entry> entries_;
    uint64_t uses_ = 0, taken_ = 0;
    size_t bytes_ = 0;
};

// The keeper of a data set's painted pixels in a frame (SceneDataSet::pixelsKept). Given the part
// the data set's items were taken from, and how they were moved onto the frame, it gives them the
// geometry they were taken without (addGeometry).
class KeptPixelsOfDataSet : public DataSetPixelsKeeper {
public:
    // `background`: what the frame of the plane was cleared to.
    KeptPixelsOfDataSet(KeptDataSetPictures::Source source, const KeptDataSetScenes::Plane& plane, const FrameBackground& background,
                        bool geometryLeftOut = false)
        : source_(std::move(source)), plane_(plane), background_(background), geometryLeftOut_(geometryLeftOut)
    {
    }
    bool hold(uint64_t look, const QRegion& clip) override;
    bool take(uint64_t look, const QRegion& clip, const FrameBits& frame) override;
    void keep(uint64_t look, const QRegion& clip, const FrameBits& frame) override;
    bool geometryLeftOut() const override { return geometryLeftOut_; }
    void addGeometry(Scene& scene, uint32_t dataSet) override;

private:
    const KeptDataSetPictures::Source source_;
    const KeptDataSetScenes::Plane plane_;
    const FrameBackground background_;
    bool geometryLeftOut_;
    uint64_t heldLook_ = 0;
    QRegion heldClip_;
    KeptDataSetPictures::Found held_;
};

}  // namespace ce
