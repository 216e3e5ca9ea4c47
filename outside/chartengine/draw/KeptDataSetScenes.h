#pragma once
// What the frames at the small scales' detail levels (store/KeptLevelRecords.h) made of each
// data set, kept for the frames after them. A frame there shows a whole cell in a small part of
// the screen, and reading, cutting, thinning and transforming its objects costs it more than
// painting them. So the part of the scene a data set gave a frame is kept where it holds the
// whole data set (it lay wholly on the screen, or was read whole: KeptPartsOfFrame), and a later
// frame that shows the data set, wholly or cut by its screen's edge, takes it, moved and scaled
// from the first frame's plane to its own, instead of reading the data set: a frame panned over
// the same cells, or one with another colour scheme, safety contour or choice of viewing groups
// (the scene is resolved against those when it is played).
//
// A part serves a frame of the same store and contents (any write drops it), data set, display
// scale, screen density and filter choices, without rotation, whose plane pixel is within
// kMostScaleChange of the first frame's (true scale lies at the view's centre, so a pan to the
// north or south changes it a little): the part's points, thinned to half a pixel of the first
// frame, then lie within half a pixel and that share of it on this one. Beside a part, the lines
// of its data set's displayed safety contour are kept as the frames that showed it made them (the
// kMostContours contours made last), and taken alike. Bounded: past kMostBytes the parts used
// longest ago go, with their lines. Safe from several threads.

#include <QRect>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "outside/chartengine/draw/CoverageRegion.h"
#include "outside/chartengine/draw/Scene.h"
#include "outside/chartengine/draw/pictures/PaintedLook.h"

namespace ce {

class KeptDataSetScenes {
public:
    static constexpr size_t kMostBytes = size_t(64) << 20;
    static constexpr double kMostScaleChange = 0.01;
    static constexpr size_t kMostContours = 4;

    static KeptDataSetScenes& instance();

    // What a part was made for: the frame it serves besides its plane.
    struct Key {
        const Database* database = nullptr;
        ContentRevision revision;
        GeoId dataSet;
        uint32_t displayScale = 0;
        int32_t pixelsPerMetreX = 0, pixelsPerMetreY = 0;
        std::string filterChoices;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // Where the frame that made a part put the plane on its device.
    struct Plane {
        GeoPoint centre{};
        double pixelsPerMetreX = 0, pixelsPerMetreY = 0;  // plane pixels per Mercator metre
        QRect rect;                                        // the drawing's centred rectangle
    };
    struct Part {
        Scene scene;        // the data set's items (as data set 0), texts, geometry and its parts' rows
        SceneDataSet set;   // its depths that can carry the safety contour
        Plane plane;
    };
    // The lines of a displayed safety contour on the device, as a frame in `plane` made them.
    struct ContourLines {
        double contour = 0;  // metres
        Plane plane;
        std::vector<DevicePoint> points;
        std::vector<uint32_t> partEnds;  // each part's end in points
    };

    // The part kept for the key whose plane is near enough to `plane`; null when none is.
    std::shared_ptr<const Part> find(const Key& key, const std::shared_ptr<Database>& database, const Plane& plane);
    // Keeps a part (one for each key: a later one replaces it); the parts used longest ago, and
    // those of stores closed since, go while more than kMostBytes are kept.
    void keep(const Key& key, const std::shared_ptr<Database>& database, std::shared_ptr<const Part> part);
    // The lines kept beside the part for the displayed contour whose plane is near enough to
    // `plane`; null when none are (or the part is no longer kept).
    std::shared_ptr<const ContourLines> contourLines(const Part* part, double contour, const Plane& plane);
    // Keeps the lines beside the part while it is kept (those for the same contour replaced).
    void keepContourLines(const Part* part, std::shared_ptr<const ContourLines> lines);
    // How many parts, and how many sets of contour lines, were taken since the program started
    // (for tests).
    uint64_t taken() const;
    uint64_t contourLinesTaken() const;

private:
    struct Entry {
        Key key;
        std::weak_ptr<Database> database;
        std::shared_ptr<const Part> part;
        std::vector<std::shared_ptr<const ContourLines>> contours;  // the one made last at the end
        size_t bytes = 0;  // the part's and its lines'
        uint64_t used = 0;
    };
    void dropClosed();  // under lock_
    // Drops the entries used longest ago, but that of the part `spare`, until `more` bytes fit
    // (under lock_).
    void makeRoom(size_t more, const Part* spare);

    mutable std::mutex lock_;
    std::vector<Entry> entries_;
    uint64_t uses_ = 0, taken_ = 0, contourLinesTaken_ = 0;
    size_t bytes_ = 0;
};

// The keeper of a drawing: takes the kept parts that serve it and offers those it reads, when
// its frame draws from a kept level without rotation. A part serves the frame whether its data set
// lies wholly on the screen or is cut by its edge. A data set cut by the screen's edge, no larger
// on the screen than the screen (a cell far below its scale), is read whole, on a device of its
// own round it, and its part kept: a pan, or the same view again, then takes it as the cells
// wholly in view are taken. The lines of its safety contour are kept only from a frame that holds
// it wholly (a frame's own are cut to its view).
class KeptPartsOfFrame : public ScenePartKeeper {
public:
    // Makes the reader of the objects that go into `into` on the device of `within`.
    using ItemReaderWithin = std::function<ItemReader(Scene& into, const DrawContext& within)>;
    // `coverages` as hiddenDataSets worked them out for this drawing; both outlive the keeper, as
    // does `look`. With `look` (the frame's, where its data sets' pixels are kept), a data set
    // whose pixels are kept for its look in this frame is taken without its geometry, the pixels
    // held for it (DataSetPixelsKeeper).
    KeptPartsOfFrame(const DrawContext& ctx, const ScreenCoverages& coverages, ItemReaderWithin readerWithin,
                     const FrameLook* look = nullptr);
    // Whether a frame in the context keeps and takes parts.
    static bool serves(const DrawContext& ctx);

    bool take(const Query& query, const DataSetRecord& set, Scene& scene) override;
    bool readsWhole(const Query& query, const DataSetRecord& set, geo::GeoCover& cover, ItemReaderFor& readerFor) override;
    void offer(const Query& query, Scene& scene, const SceneReach& from, bool whole) override;

private:
    // The key of the query's data set in this frame; false when its parts cannot be kept (a
    // filter that does not name its choices, a store that cannot tell its revision).
    bool keyOf(const Query& query, const DataSetRecord& set, KeptDataSetScenes::Key& out) const;
    // Whether the data set lies wholly on this screen (nothing of it was cut to the view).
    bool wholeOnScreen(const Query& query, const DataSetRecord& set) const;
    // The look (PaintedLook.h) of the part's data set in this frame, shown in the viewing groups,
    // with pixels on the screen or none (look_ given).
    uint64_t lookOf(const KeptDataSetScenes::Part& part, const ViewingGroupFilter* groups, bool anyPixels) const;
    // The rectangle of the plane (centred, y upwards, as DrawContext::rect) that holds the data
    // set's bounds with a margin: where it is read whole.
    QRect wholeRect(const DataSetRecord& set) const;

    const DrawContext& ctx_;
    const ScreenCoverages& coverages_;
    const ItemReaderWithin readerWithin_;
    const FrameLook* look_;
    KeptDataSetScenes::Plane plane_;
    QRegion screen_;
    std::mutex wholeLock_;
    std::deque<DrawContext> wholeContexts_;  // the devices of the data sets read whole (under wholeLock_)
};

}  // namespace ce
