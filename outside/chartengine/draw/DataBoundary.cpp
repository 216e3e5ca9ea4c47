/*
 * Draws the edge of the chart data as one outline: it finds the data sets around the rectangle in
 * each attached database, unites their coverage paths and strokes the result in layers. The casing
 * goes down first, split by clipping when its two sides differ in colour, and the line goes over
 * it. The painter's state is saved and restored around the drawing.
 */
#include "outside/chartengine/draw/DataBoundary.h"

#include "outside/chartengine/store/PiracyCodes.h"

#include <QPainterPath>
#include <cmath>

#include "outside/chartengine/draw/CoverageRegion.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"

namespace ce {

using korvan::win::E_POINTER;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

void DataBoundary::attach(std::vector<std::shared_ptr<Database>> databases) { databases_ = std::move(databases); }

HRESULT DataBoundary::draw(const DrawContext& ctx, const QRect& rect, QColor line, QColor dataSide, QColor noDataSide) const
{
    if (!ctx.dc || !ctx.projection) return E_POINTER;
    GeoRect area;
    // The data sets whose edges may reach into the rectangle with the casing.
    const int reach = int(std::ceil(kCasingWidth));
    const QRect around = rect.adjusted(-reach, -reach, reach, reach);
    const QRect plane = ctx.viewport ? ctx.viewport->screenRectToPlane(around) : around;
    // A rectangle that cannot be turned into a geographic area gives S_FALSE, the same answer as
    // one without data.
    if (ctx.projection->planeToRect(plane, area) != S_OK) return S_FALSE;
    QPainterPath data;
    for (const std::shared_ptr<Database>& db : databases_) {
        if (!db) continue;
        DataSetIterator sets(db);
        if (sets.setFilter(geo::GeoCover(area), 0, 0xFFFFFFFFu) != S_OK) continue;
        std::shared_ptr<DataSet> set;
        uint32_t got = 0;
        while (sets.next(1, &set, &got) >= 0 && got == 1) {
            if (set->record().info.kind == kDataSetKindPiracy) continue;  // reports, no chart data
            const QPainterPath cover = coveragePath(set->record(), ctx);
            // Uniting the paths is what removes the edges shared by neighbouring cells; stroking
            // each path alone would draw them.
            data = data.isEmpty() ? cover : data.united(cover);
        }
    }
    if (data.isEmpty()) return S_FALSE;
    QPainter& dc = *ctx.dc;
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setBrush(Qt::NoBrush);
    // The casing: a wide stroke under the line, each half on its own side of the edge (one stroke
    // when both sides have the same colour).
    const QPen casing(dataSide, kCasingWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (dataSide == noDataSide) {
        dc.strokePath(data, casing);
    } else {
        QPainterPath around;
        around.addRect(data.boundingRect().adjusted(-kCasingWidth, -kCasingWidth, kCasingWidth, kCasingWidth));
        dc.save();
        dc.setClipPath(data, Qt::IntersectClip);
        dc.strokePath(data, casing);
        dc.restore();
        // The first clip must be undone before this one is set: both intersect with the clip in
        // force, and inside and outside the data together would leave nothing to paint.
        dc.save();
        dc.setClipPath(around.subtracted(data), Qt::IntersectClip);
        dc.strokePath(data, QPen(noDataSide, kCasingWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        dc.restore();
    }
    // Drawn last, over the middle of the casing: of its 4 pixels the line covers 2, which leaves 1
    // visible on each side.
    dc.strokePath(data, QPen(line, kLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    dc.restore();
    return S_OK;
}

}  // namespace ce
