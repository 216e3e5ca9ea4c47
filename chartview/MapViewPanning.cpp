// A pan drawn as chart renderers draw it: the last chart shifted by the pan, with only the
// strips the pan uncovered drawn, each clipped to its strip with the same projection as the
// whole screen, so the result is the chart a full drawing gives (the chart texts, placed strip
// by strip, are placed over the whole scene again once the view rests).
#include <QPainter>
#include <cmath>

#include "chartview/MapView.h"
#include "chartview/NoDataBackground.h"

namespace korvan::chartview {

namespace {

// How far the parts of a chart shifted by pans may lie from their true places (the scale at
// the centre changes with the latitude of a vertical pan), pixels.
constexpr double kMostPanDrift = 0.5;

// Device pixels (origin top left, y downwards) to centred coordinates (y upwards) and back.
QPointF centred(const QRect& screen, QPointF device) { return {device.x() + screen.left(), screen.bottom() - device.y()}; }
QRect centred(const QRect& screen, const QRect& device)
{
    return QRect(QPoint(device.left() + screen.left(), screen.bottom() - device.bottom()),
                 QPoint(device.right() + screen.left(), screen.bottom() - device.top()));
}

bool sameDatabases(const std::vector<TMapViewDatabase>& a, const std::vector<TMapViewDatabase>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].database != b[i].database || a[i].dataSets != b[i].dataSets ||
            a[i].firstFlag != b[i].firstFlag || a[i].secondFlag != b[i].secondFlag)
            return false;
    return true;
}

// The compilation scales of the charts at a position, which choose the scales the drawing's
// queries take.
std::vector<uint32_t> chartScalesAt(const std::vector<TMapViewDatabase>& databases, const GeoPoint& p)
{
    std::vector<uint32_t> out;
    for (const TMapViewScaleLevel& l : scaleLevelsAt(databases, p, false)) out.push_back(l.compilationScale);
    return out;
}

}  // namespace

bool MapView::sameExceptCentre(const DrawRequest& a, const DrawRequest& b)
{
    ce::ProjectionInit ia = a.init, ib = b.init;
    ia.center = ib.center = {};
    SceneFrame fa = a.frame, fb = b.frame;
    fa.centre = fb.centre = {};
    // Own ship and the pattern origin are handed to the engine, which draws nothing with them.
    // The AIO layers place their labels and remember their notices for the whole screen: a
    // scene with them is drawn whole.
    return ia == ib && fa == fb && a.rotation == b.rotation && a.properties == b.properties &&
           sameDatabases(a.databases, b.databases) && a.drawScaleLimit == b.drawScaleLimit && a.extended == b.extended &&
           a.mixed == b.mixed && a.weather == b.weather && a.noDataPattern == b.noDataPattern && a.scheme == b.scheme &&
           a.draw == b.draw && a.library == b.library && a.boundary == b.boundary &&
           a.boundaryColours == b.boundaryColours && a.patternAnchor == b.patternAnchor &&
           ViewQueryFilter::choicesOf(a.filter) == ViewQueryFilter::choicesOf(b.filter) && !a.radar && !b.radar &&
           !a.review.on && !b.review.on && !a.catalogue && !b.catalogue && !a.aio && !b.aio;
}

std::optional<QPoint> MapView::panShift(const DrawnChart& last, const DrawRequest& r,
                                        const std::vector<ce::ContentRevision>& revisions, const ce::Projection& projection,
                                        const ce::Viewport& viewport, double& drift)
{
    if (!last.request || last.chart.isNull() || revisions != last.revisions || !sameExceptCentre(*last.request, r))
        return std::nullopt;
    // The centre chooses the queries' scales: the same charts must lie under both centres.
    if (chartScalesAt(r.databases, r.init.center) != chartScalesAt(last.request->databases, last.request->init.center))
        return std::nullopt;
    const QRect screen = projection.screenRect();
    const QSize size = r.frame.client;
    ce::Projection before;
    before.setScreenSize(size);
    before.put(last.request->init);
    const ce::DrawContext now{nullptr, screen, nullptr, &projection, &viewport, nullptr};
    // Where a pixel of the last chart lies on the new view.
    auto moved = [&](QPointF device) {
        return now.toDevice(before.toGeoF(viewport.screenToPlaneF(centred(screen, device))));
    };
    const QPointF middle(size.width() / 2.0, size.height() / 2.0);
    const QPointF offset = moved(middle) - middle;
    const QPoint shift(int(std::lround(offset.x())), int(std::lround(offset.y())));
    if (shift.isNull() || std::abs(shift.x()) >= size.width() || std::abs(shift.y()) >= size.height()) return std::nullopt;
    double error = 0;
    for (const QPointF p : {middle, QPointF(0, 0), QPointF(size.width(), 0), QPointF(0, size.height()),
                            QPointF(size.width(), size.height())}) {
        const QPointF miss = moved(p) - (p + QPointF(shift));
        error = std::max(error, std::hypot(miss.x(), miss.y()));
    }
    if (!(last.drift + error <= kMostPanDrift)) return std::nullopt;
    drift = last.drift + error;
    return shift;
}

QImage MapView::drawShiftedChart(const DrawnChart& last, QPoint shift, const DrawRequest& r, const ce::Projection& projection,
                                 const ce::Viewport& viewport, NoDataBackground& noData, ce::DisplayList& info)
{
    const QRect screen = projection.screenRect();
    QImage image(r.frame.client, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(shift, last.chart);
        if (!last.underArrow.isNull()) painter.drawImage(last.arrowCorner + shift, last.underArrow);  // the arrow taken off
    }
    // What the last scene showed, where it now lies.
    const QRegion shown(image.rect());
    for (ce::DrawnDataSet d : last.info->entries()) {
        d.region = d.region.translated(shift) & shown;
        d.drawnRegion = d.drawnRegion.translated(shift) & shown;
        if (!d.region.isEmpty()) info.add(std::move(d));
    }
    int32_t state = last.info->lastDrawState();
    const QPoint anchor = last.patternAnchor + shift;
    const QColor background = BackgroundColour(r.scheme);
    const QRegion uncovered = shown - QRegion(last.chart.rect().translated(shift));
    for (const QRect& strip : uncovered) {
        // Drawn on a picture of its own, moved so that the whole screen's device pixels fall on
        // it: what lies outside the strip is cut by the picture's edges.
        QImage piece(strip.size(), QImage::Format_RGB32);
        piece.fill(background);
        ce::DisplayList drawn;
        {
            QPainter painter(&piece);
            painter.translate(-strip.topLeft());
            if (r.noDataPattern && !r.databases.empty()) noData.paint(painter, screen, r.library, r.scheme, anchor);
            ce::DrawContext ctx{&painter, screen, r.draw.get(), &projection, &viewport, &drawn};
            BackgroundDraw(painter, centred(screen, strip), ctx, r);
        }
        QPainter onto(&image);
        onto.setCompositionMode(QPainter::CompositionMode_Source);
        onto.drawImage(strip.topLeft(), piece);
        for (ce::DrawnDataSet d : drawn.entries()) info.unite(std::move(d));
        state = std::max(state, drawn.lastDrawState());
    }
    info.setLastDrawState(state);
    return image;
}

}  // namespace korvan::chartview
