#pragma once
// The painting of a played scene's items, priority by priority, each data set's items inside
// its clip region: onto the whole frame, or onto one band of its rows through a painter of the
// band's own. A band gets the very pixels inside its rows that the whole frame's painting gives
// there, so bands painted on several threads at once make the same frame.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/ObjectPainter.h"
#include "outside/chartengine/draw/Scene.h"

namespace ce {

class ScenePainting {
public:
    static constexpr int kPriorities = 10;
    static constexpr int kSafetyContourPriority = 8;

    // `clip`: each data set's clip region, device pixels; `cut`: whether a data set is painted
    // through it (else unclipped); `contours`: the data sets whose safety contour lines (made into
    // the scene beforehand) are painted. All outlive the painting and stay unchanged while it runs.
    ScenePainting(const Scene& scene, const std::vector<Presentation>& shown, const std::vector<QRegion>& clip,
                  const std::vector<bool>& cut, const std::vector<bool>& contours, const std::vector<QColor>& colours,
                  const DepthSettings& depths);

    // How many painters, at most `most`, the scene has enough to paint for: one alone below
    // kLeastPointsForBands device points, else one more for each kPointsPerPainter. Each band a
    // painter takes repeats some of the work of the items it meets (the walk of a line or an
    // area's edge up to its rows) and costs its painter's waking, and every core at work runs
    // slower: measured on the NOAA chart, bands cost 0.8-2 ms more processor time a frame at
    // 21 000 and 39 000 points and shortened the frame by nothing, and shortened it by 0.6-2 ms
    // at 47 000 and 55 000.
    size_t paintersWorth(size_t most) const
    {
        const size_t points = scene_.points.size();
        return points < kLeastPointsForBands ? 1 : std::clamp<size_t>(1 + points / kPointsPerPainter, 1, std::max<size_t>(most, 1));
    }
    static constexpr size_t kLeastPointsForBands = 40000;
    static constexpr size_t kPointsPerPainter = 16000;

    // Works out what painting in bands of the frame needs: the rows each item may paint on, and
    // for the symbols a cut changes (ObjectPainter::paintsAlikeInBands), two pixels far from each
    // that give its band's clip the bounds of the whole frame's. False when some symbol has no
    // such pixels (a clip too small round it): the frame is then painted in one piece.
    bool prepareBands(QRect frame);

    // The work of painting each row of the frame, in a unit of its own (prepareBands first): for
    // cutting the frame into bands of about equal work.
    const std::vector<float>& rowWork() const { return rowWork_; }

    // Paints priorities [first, end) through ctx.dc: with `band`, only inside its rows
    // (prepareBands first; the painter unclipped and untransformed), else on the whole frame.
    // Safe from several threads at once, each with a painter of its own over distinct rows.
    void paint(const DrawContext& ctx, int first, int end, const QRect* band) const;

    // Whether the data sets can be painted apart: each is painted through its clip, no two clips
    // share a pixel, and at least two have pixels. Each data set then paints only the pixels of
    // its own clip, whatever the others paint or when.
    bool dataSetsApart() const;
    // A part of the painting of data sets apart: a data set, and with `rows` (not empty) only
    // those rows of the frame.
    struct DataSetPart {
        size_t dataSet = 0;
        QRect rows;
    };
    // The parts for about `painters` painters (dataSetsApart()): a data set of more than a
    // painter's share of the device points is cut into bands of its clip's rows, each at least
    // `leastRows` high (prepareBands here; none is cut when its bands cannot be painted alike),
    // the others are painted whole. A data set with nothing to paint has no part.
    std::vector<DataSetPart> dataSetParts(QRect frame, size_t painters, int leastRows);
    // Paints priorities [first, end) of the part's data set alone (dataSetsApart()), inside the
    // part's rows or on the whole frame, through ctx.dc, a painter of its own (unclipped and
    // untransformed). Safe from several threads at once, each with a painter and a part of its own.
    void paintDataSet(const DrawContext& ctx, int first, int end, const DataSetPart& part) const;

private:
    using Rows = PartRows;
    // paint(), with `dataSet` (not null) that data set's items alone.
    void paintItems(const DrawContext& ctx, int first, int end, const QRect* band, const size_t* dataSet) const;
    // The rows of the parts' points, each part's own kept in partRows_ (prepareBands).
    Rows partsRows(uint32_t firstPart, uint32_t partCount);
    // Adds the work of painting the item, whose points lie in `rows`, to the rows (prepareBands).
    void addWork(const SceneItem& item, const Presentation& shown, Rows rows);
    // Two pixels, as a region of them when a band's clip is given their bounds.
    struct BoundingPixels {
        QPoint first, second;
        bool set = false;
        QRegion region() const { return QRegion(QRect(first, QSize(1, 1))) | QRegion(QRect(second, QSize(1, 1))); }
    };
    // Two pixels on the edges of `bounds`, far enough from `anchor` that no symbol there reaches
    // them, that span `bounds`; false when there are none.
    static bool boundingPixels(const QRect& bounds, QPointF anchor, BoundingPixels& out);
    // Whether a symbol a cut changes, at `anchor`, lies inside `bounds` by more than it reaches:
    // a clip of those bounds then cuts nothing of it.
    static bool symbolInside(const QRect& bounds, DevicePoint anchor);

    const Scene& scene_;
    const std::vector<Presentation>& shown_;
    const std::vector<QRegion>& clip_;
    const std::vector<bool>& cut_;
    const std::vector<bool>& contours_;
    const std::vector<QColor>& colours_;
    DepthSettings depths_;
    std::array<std::vector<uint32_t>, kPriorities> byPriority_;
    std::vector<Rows> itemRows_;     // by item (prepareBands)
    std::vector<Rows> contourRows_;  // by data set (prepareBands)
    std::vector<PartRows> partRows_;  // by part of the items and contours painted (prepareBands)
    std::vector<BoundingPixels> spans_;  // by item: the bounding pixels of a symbol a cut changes (prepareBands)
    std::vector<bool> insideFrameClip_;  // by item: such a symbol lies inside the whole frame's clip bounds (prepareBands)
    std::vector<float> rowWork_;     // by row of the frame (prepareBands)
};

}  // namespace ce
