#pragma once
// The objects of one drawing: what the queries found, per data set, each object kept in a
// compact form: its traits (class, geometry kind, the depths the rules read) and its geometry on
// the device, cut to the view, thinned and transformed as it was read. Presentation is resolved
// against the view's depth settings and viewing groups when the scene is played, so the same
// scene serves every colour scheme, depth setting and viewing-group choice of an unchanged view.

#include <QRegion>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "outside/chartengine/draw/DevicePoint.h"
#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/FrameBits.h"
#include "outside/chartengine/draw/Symbolisation.h"
#include "outside/chartengine/view/Query.h"

namespace ce {

class ViewingGroupFilter;
struct Scene;

// Where the lines of a data set's displayed safety contour on the device are kept from one frame
// to a later one that shows the data set alike (KeptDataSetScenes.h), so that they are made once.
class ContourLinesKeeper {
public:
    virtual ~ContourLinesKeeper() = default;
    // Appends the lines kept for the displayed contour (metres) to the scene's parts, moved to
    // its frame: their first part and how many; false (nothing appended) when none are kept.
    virtual bool take(double displayedContour, Scene& scene, uint32_t& firstPart, uint32_t& partCount) = 0;
    // Keeps the lines made for the displayed contour: the scene's parts [firstPart, firstPart + partCount).
    virtual void keep(double displayedContour, const Scene& scene, uint32_t firstPart, uint32_t partCount) = 0;
};

// Where the pixels a frame painted of a data set are kept for a later frame that paints it alike
// (pictures/KeptDataSetPictures.h), so that they are painted once. A look stands for all that
// decides them besides the data set's items and the frame's plane (PaintedLook.h).
class DataSetPixelsKeeper {
public:
    virtual ~DataSetPixelsKeeper() = default;
    // Finds the pixels kept for the look that serve this frame inside `clip` (device pixels) and
    // holds them for it; false when none do.
    virtual bool hold(uint64_t look, const QRegion& clip) = 0;
    // Copies the pixels held for the look (or found now) into the frame, inside `clip`; false
    // (nothing copied) when none serve.
    virtual bool take(uint64_t look, const QRegion& clip, const FrameBits& frame) = 0;
    // Keeps the frame's pixels inside `clip`, which the data set alone painted in the look over
    // the cleared frame.
    virtual void keep(uint64_t look, const QRegion& clip, const FrameBits& frame) = 0;
    // Whether the data set's items came into the scene without their geometry, pixels held for
    // the look it was taken in standing for it; addGeometry gives it to them, for a frame that
    // paints them after all (its look or view changed).
    virtual bool geometryLeftOut() const = 0;
    virtual void addGeometry(Scene& scene, uint32_t dataSet) = 0;
};

struct SceneDataSet {
    std::shared_ptr<Database> database;
    DataSetRecord record;
    const ViewingGroupFilter* groups = nullptr;  // of the query that found it; null for all groups
    QRegion coverage;                            // on the screen, device pixels
    // The depth values of its objects that can carry the safety contour.
    std::vector<double> contours;
    double safetyContour = 0;  // displayed safety contour (resolveScene); NaN when none
    // The displayed safety contour's lines on the device, made for `contourLinesFor` (NaN: none made).
    double contourLinesFor = 0;
    uint32_t contourFirstPart = 0, contourPartCount = 0;
    // Where those lines are kept for later frames; null when they are made for each.
    std::shared_ptr<ContourLinesKeeper> contourLinesKept;
    // Where its painted pixels are kept for later frames; null when they are painted for each.
    std::shared_ptr<DataSetPixelsKeeper> pixelsKept;
};

struct SceneItem {
    ObjectTraits traits;
    uint32_t dataSet = 0;          // index into Scene::dataSets
    int32_t colourCode = 0;        // the first S-57 COLOUR (lights, buoys, beacons); 0 none
    uint32_t incidentType = 0;     // a piracy incident's type (1..8; 0 unknown)
    uint32_t firstPart = 0;        // device geometry: the rings, lines or soundings of the object
    uint32_t partCount = 0;
    uint32_t firstValue = 0;       // the soundings' depths (one per point), a light's two sector limits
    DevicePoint anchor;            // where a symbol goes
};

// A text of an item, worked out as the item was read; drawn when its item is shown.
struct SceneText {
    uint32_t item = 0;             // index into Scene::items
    int32_t group = 0;             // TextGroupFlag
    bool italic = false;
    bool beside = false;           // beside a point symbol, else centred
    DevicePoint at;
    QString text;
};

// The least and greatest y of a part's points, device pixels (the least above the greatest for a
// part of no points).
struct PartRows {
    float top = 0, bottom = 0;
};

struct Scene {
    std::vector<SceneDataSet> dataSets;  // in rising intended usage
    std::vector<SceneItem> items;        // in reading order, data set by data set
    std::vector<SceneText> texts;        // in reading order
    // The items' device geometry: parts of points (each part ends at its entry of partEnds) and
    // the numbers beside them.
    std::vector<DevicePoint> points;
    std::vector<uint32_t> partEnds;
    // The rows of the parts [0, partRows.size()), worked out on the threads that read them.
    std::vector<PartRows> partRows;
    std::vector<double> values;
    // Collected for picking only: each item's object, by item.
    std::vector<std::shared_ptr<ChartObject>> objects;

    std::span<const DevicePoint> part(uint32_t index) const
    {
        const uint32_t first = index == 0 ? 0 : partEnds[index - 1];
        return {points.data() + first, partEnds[index] - first};
    }
    // Appends a part of device points; false (nothing appended) when it has fewer than `least`.
    template <class Points, class ToDevice>
    bool addPart(const Points& in, size_t least, ToDevice toDevice)
    {
        if (size_t(in.size()) < least) return false;
        for (const auto& p : in) {
            const QPointF d = toDevice(p);
            points.push_back({float(d.x()), float(d.y())});
        }
        partEnds.push_back(uint32_t(points.size()));
        return true;
    }
    // The rows of part i's points.
    PartRows rowsOfPart(uint32_t index) const;
    // Works out the rows of the parts after those in partRows.
    void noteRows();
    // Appends the items, texts, geometry (with its rows) and objects of a part of the scene read
    // on its own (no data sets), its items given to data set `dataSet`, and leaves the part empty.
    void append(Scene&& part, uint32_t dataSet);
    // The same for parts one after another, each given to its data set, as append() would take
    // them in turn: their lists copied into place at once on the frame threads.
    void appendAll(const std::vector<std::pair<Scene*, uint32_t>>& parts);
    // Appends a copy of the items, texts, geometry and rows of a part of a scene read on its own
    // (no data sets, no objects, every part's rows noted), its items given to data set `dataSet`
    // and each of its points (anchors, texts' places, geometry) mapped by `move`, a DevicePoint to
    // DevicePoint map that keeps the order of y, and the rows by `moveRows`, which maps them so.
    // Without `geometry`, the items come without their parts and values (none), and only their
    // anchors and texts are moved.
    template <class Move, class MoveRows>
    void appendMoved(const Scene& part, uint32_t dataSet, Move move, MoveRows moveRows, bool geometry = true);
    // The memory the scene holds, bytes.
    size_t bytes() const;
};

namespace detail {
// Room for `more` elements, the list growing at least twofold (as appending part after part
// then copies each element a few times only).
template <class T>
void reserveMore(std::vector<T>& list, size_t more)
{
    if (list.size() + more > list.capacity()) list.reserve(std::max(list.size() + more, 2 * list.capacity()));
}
}  // namespace detail

template <class Move, class MoveRows>
void Scene::appendMoved(const Scene& part, uint32_t dataSet, Move move, MoveRows moveRows, bool geometry)
{
    noteRows();
    const uint32_t itemBase = uint32_t(items.size()), partBase = uint32_t(partEnds.size());
    const uint32_t pointBase = uint32_t(points.size()), valueBase = uint32_t(values.size());
    detail::reserveMore(items, part.items.size());
    for (SceneItem item : part.items) {
        item.dataSet = dataSet;
        item.firstPart = geometry ? item.firstPart + partBase : 0;
        item.partCount = geometry ? item.partCount : 0;
        item.firstValue = geometry ? item.firstValue + valueBase : 0;
        item.anchor = move(item.anchor);
        items.push_back(item);
    }
    detail::reserveMore(texts, part.texts.size());
    for (SceneText text : part.texts) {
        text.item += itemBase;
        text.at = move(text.at);
        texts.push_back(std::move(text));
    }
    if (!geometry) return;
    detail::reserveMore(points, part.points.size());
    for (const DevicePoint& p : part.points) points.push_back(move(p));
    detail::reserveMore(partEnds, part.partEnds.size());
    for (const uint32_t end : part.partEnds) partEnds.push_back(end + pointBase);
    detail::reserveMore(partRows, part.partRows.size());
    for (const PartRows& rows : part.partRows) partRows.push_back(moveRows(rows));
    values.insert(values.end(), part.values.begin(), part.values.end());
}

DepthSettings depthSettingsOf(const PropertyTable& properties);

// How far a scene's lists reach: what a part of the scene begins at.
struct SceneReach {
    size_t items = 0, texts = 0, points = 0, partEnds = 0, values = 0, objects = 0;
};
SceneReach reachOf(const Scene& scene);

// Decides on an object as it is read into `item` (its traits set), and fills the rest of the
// item: false leaves the object out.
using ItemReader = std::function<bool(const std::shared_ptr<ChartObject>& object, SceneItem& item)>;
// Makes the reader of the objects that go into `into`, a part of the scene read on a thread of
// its own (each reader is called on one thread at a time; `into` outlives it).
using ItemReaderFor = std::function<ItemReader(Scene& into)>;

// Where a drawing keeps the parts of the scene it read, data set by data set, and takes them
// from for a later drawing instead of reading the data set again. Safe from several threads.
class ScenePartKeeper {
public:
    virtual ~ScenePartKeeper() = default;
    // Appends the data set as the scene's next one with its kept part; false (nothing appended)
    // when no part of it is kept that serves this drawing.
    virtual bool take(const Query& query, const DataSetRecord& set, Scene& scene) = 0;
    // Whether the data set, of which no part is kept, is read whole, not cut to the drawing's
    // view, so that its part serves later drawings: then the cover to read and the readers that
    // make its items (on a device of the keeper's own) are set.
    virtual bool readsWhole(const Query& query, const DataSetRecord& set, geo::GeoCover& cover, ItemReaderFor& readerFor) = 0;
    // The data set just read: the scene's last, its part the scene from `from` on. The keeper
    // may give the data set keepers of its safety contour lines and pixels. A data set read
    // whole (readsWhole), the scene's only one, the keeper moves onto the drawing's device.
    virtual void offer(const Query& query, Scene& scene, const SceneReach& from, bool whole) = 0;
};

// Reads the objects of the queries into the scene (a data set that two queries find is taken
// once): each object the queries hand on and whose presentation is not None, as the readers
// decide. Without a filter callback, each data set's objects are read in runs at once
// (Query::forEachObjectInRuns), each run into a part of its own, and the parts are appended in
// their order: the scene is the one a single reader makes. The data sets are then ordered by
// intended usage. The first failure of a query is returned; the other queries are still read;
// S_FALSE when a filter callback ended a query. With `passOver`, the data sets of a query it
// answers true for are not read. With `drawnAtScale` (not 0) the lines and areas are read at the
// detail a frame at that display scale draws from, without what that level leaves out: such a
// scene is for painting only (its objects do not carry their full geometry).
// With `keeper`, a data set whose part it keeps is taken from it, one it reads whole is read so
// (where the data sets are read on several threads), and each data set read is offered to it.
using DataSetPassOver = std::function<bool(const Query& query, const DataSetRecord& set)>;
HRESULT collectScene(const std::vector<std::shared_ptr<Query>>& queries, Scene& scene, const ItemReaderFor& readerFor,
                     const DataSetPassOver& passOver = {}, uint32_t drawnAtScale = 0, ScenePartKeeper* keeper = nullptr);

// The safety contour a data set of the depth values (sorted) that can carry it displays: the
// shallowest at least the safety contour of the settings; NaN when none is.
double displayedSafetyContour(const std::vector<double>& contours, const DepthSettings& depths);
// The presentation an item of the traits is shown in, in a data set that displays the safety
// contour and shows the viewing groups (null: all): Style::None in a hidden group.
Presentation shownAs(const ObjectTraits& traits, const DepthSettings& depths, double displayedContour, const ViewingGroupFilter* groups);

// Works out each data set's displayed safety contour (the shallowest of its depth-area and
// contour depths that is at least the safety contour) and each item's presentation; an item that
// is not shown (a hidden viewing group) gets Style::None.
std::vector<Presentation> resolveScene(Scene& scene, const DepthSettings& depths);

}  // namespace ce
